// The key-name table: the names shown on the controls pages for each bindable code.
#include "game/input/input.h"

// This table decides which keys can be bound: GetBindingName looks codes up here, and TryBind
// refuses any code that has no entry.
std::map<int, std::string> KeyNames;

namespace {

// One table row: a DirectInput key code, or a mouse code 256-258, together with the name shown for
// it.
struct KeyName {
    int code;
    const char* name;
};

// Every keyboard code from 1 to 83, the extended keys that have a name, and the three
// mouse buttons. Keys missing here (F11, F12, the Windows and menu keys) cannot be bound.
const KeyName kKeyNames[] = {
    {1, "Esc"},          {2, "1"},            {3, "2"},            {4, "3"},
    {5, "4"},            {6, "5"},            {7, "6"},            {8, "7"},
    {9, "8"},            {10, "9"},           {11, "0"},           {12, "-"},
    {13, "="},           {14, "Backspace"},   {15, "Tab"},         {16, "Q"},
    {17, "W"},           {18, "E"},           {19, "R"},           {20, "T"},
    {21, "Y"},           {22, "U"},           {23, "I"},           {24, "O"},
    {25, "P"},           {26, "["},           {27, "]"},           {28, "Enter"},
    {29, "L-Ctrl"},      {30, "A"},           {31, "S"},           {32, "D"},
    {33, "F"},           {34, "G"},           {35, "H"},           {36, "J"},
    {37, "K"},           {38, "L"},           {39, ";"},           {40, "'"},
    {41, "`"},           {42, "L-Shift"},     {43, "\\"},          {44, "Z"},
    {45, "X"},           {46, "C"},           {47, "V"},           {48, "B"},
    {49, "N"},           {50, "M"},           {51, ","},           {52, "."},
    {53, "/"},           {54, "R-Shift"},     {55, "Pad-*"},       {56, "L-Alt"},
    {57, "Space"},       {58, "Caps Lock"},   {59, "F1"},          {60, "F2"},
    {61, "F3"},          {62, "F4"},          {63, "F5"},          {64, "F6"},
    {65, "F7"},          {66, "F8"},          {67, "F9"},          {68, "F10"},
    {69, "Num Lock"},    {70, "Scroll Lock"}, {71, "Pad-7"},       {72, "Pad-8"},
    {73, "Pad-9"},       {74, "Pad--"},       {75, "Pad-4"},       {76, "Pad-5"},
    {77, "Pad-6"},       {78, "Pad-+"},       {79, "Pad-1"},       {80, "Pad-2"},
    {81, "Pad-3"},       {82, "Pad-0"},       {83, "Pad-."},       {156, "Pad-Enter"},
    {157, "R-Ctrl"},     {181, "Pad-/"},      {183, "Print Screen"}, {184, "R-Alt"},
    {197, "Pause"},      {199, "Home"},       {200, "Up Arrow"},   {201, "Page Up"},
    {203, "Left Arrow"}, {205, "Right Arrow"}, {207, "End"},       {208, "Down Arrow"},
    {209, "Page Down"},  {210, "Insert"},     {211, "Delete"},     {256, "Left Mouse"},
    {257, "Right Mouse"}, {258, "Middle Mouse"},
};

} // namespace

// Called from every CInput constructor. The emptiness check stops a second instance, created after
// Shutdown, from inserting everything again; on a code already present, emplace would leave the
// existing name in place anyway.
void BuildKeyNames()
{
    if (!KeyNames.empty())
        return;
    // Code 259 has no row, so ReadDevices accepts it but TryBind never assigns it.
    for (const KeyName& k : kKeyNames)
        KeyNames.emplace(k.code, k.name);
}
