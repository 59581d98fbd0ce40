// The key-name table: filled once with every bindable code.
#include "game/input/input.h"

#include <gtest/gtest.h>

TEST(KeyNames, TableHoldsEveryBindableCodeOnce)
{
    BuildKeyNames();
    BuildKeyNames();
    EXPECT_EQ(KeyNames.size(), 102u);
    for (int code = 1; code <= 83; ++code)
        EXPECT_EQ(KeyNames.count(code), 1u) << code;

    struct Case {
        int code;
        const char* name;
    } const cases[] = {
        {1, "Esc"},         {11, "0"},          {41, "`"},          {43, "\\"},
        {55, "Pad-*"},      {74, "Pad--"},      {156, "Pad-Enter"}, {183, "Print Screen"},
        {200, "Up Arrow"},  {211, "Delete"},    {256, "Left Mouse"}, {257, "Right Mouse"},
        {258, "Middle Mouse"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyNames.at(c.code), c.name) << c.code;

    // F11, F12, the Windows keys and the menu key cannot be bound.
    for (int code : {0, 87, 88, 219, 220, 221, 255, 259})
        EXPECT_EQ(KeyNames.count(code), 0u) << code;
}
