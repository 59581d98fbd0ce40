// Input scripts and the virtual input devices they drive.
//
// Script format (VANTRO_SCRIPT=FILE), one statement per line, '#' starts a comment:
//
//   tick <ms>                      scripted clock: GetTickCount advances <ms> per presented
//                                  frame (and 1 ms per call in loops that spin on it)
//   <frame> key <dik> down|up      hold or release a key by DirectInput code (1-255,
//                                  decimal or 0x hex)
//   <frame> mouse <button> down|up hold or release mouse button 0 left, 1 right, 2 middle
//   <frame> move <dx> <dy>         move the mouse by a relative amount
//   <frame> close                  close the window (as the window manager's close button)
//   <frame> focus lost|gained      take the input focus away or give it back
//   <frame> sync                   in a live script (VANTRO_LIVE_SCRIPT=FIFO): every event up
//                                  to this frame has been written; elsewhere it does nothing
//
// Frame N is the frame being built after N-1 presents: its events apply at the first event
// pump after the (N-1)th present, so frame 1 events apply at the very first pump. Bad lines
// are reported on standard error and skipped.
#include "platform/core/script.h"

#include "platform/core/internal.h"
#include "platform/win32/win32.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace plat {
namespace {

bool scriptKeys[256] = {};
bool scriptButtons[3] = {};
int scriptMotionX = 0;
int scriptMotionY = 0;

std::vector<ScriptLine> pending; // sorted by frame
size_t nextEvent = 0;

std::FILE* live = nullptr;
uint32_t liveSynced = 0; // every live event up to this frame has been read

bool ParseNumber(const std::string& word, long minimum, long maximum, long& value)
{
    if (word.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtol(word.c_str(), &end, 0);
    return errno == 0 && *end == '\0' && value >= minimum && value <= maximum;
}

bool ParseState(const std::string& word, const char* on, const char* off, bool& state)
{
    if (word == on) state = true;
    else if (word == off) state = false;
    else return false;
    return true;
}

void Apply(const ScriptLine& line)
{
    switch (line.action) {
    case ScriptAction::Key: SetScriptKey(line.code, line.down); break;
    case ScriptAction::Mouse: SetScriptMouseButton(line.code, line.down); break;
    case ScriptAction::Move: AddScriptMouseMotion(line.dx, line.dy); break;
    case ScriptAction::Close:
        if (MainWindow()) PostWindowMessage(MainWindow(), WM_CLOSE, 0, 0);
        break;
    case ScriptAction::Focus: SetFocusOverride(line.down ? 1 : 0); break;
    case ScriptAction::Tick:
    case ScriptAction::Sync: break;
    }
}

} // namespace

ParseResult ParseScriptLine(const std::string& text, ScriptLine& line, std::string& error)
{
    std::istringstream in(text.substr(0, text.find('#')));
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    if (words.empty()) return ParseResult::Blank;

    line = ScriptLine{};
    long value = 0;
    if (words[0] == "tick") {
        if (words.size() != 2 || !ParseNumber(words[1], 0, 1000000, value)) {
            error = "tick needs one step in milliseconds";
            return ParseResult::Error;
        }
        line.action = ScriptAction::Tick;
        line.code = static_cast<int>(value);
        return ParseResult::Line;
    }
    if (!ParseNumber(words[0], 1, 0x7FFFFFFF, value)) {
        error = "expected a frame number from 1 or 'tick'";
        return ParseResult::Error;
    }
    line.frame = static_cast<uint32_t>(value);
    const std::string what = words.size() > 1 ? words[1] : "";
    const size_t args = words.size() - 2;
    bool ok = false;
    if (what == "key" && args == 2) {
        line.action = ScriptAction::Key;
        ok = ParseNumber(words[2], 1, 255, value) && ParseState(words[3], "down", "up", line.down);
        line.code = static_cast<int>(value);
    } else if (what == "mouse" && args == 2) {
        line.action = ScriptAction::Mouse;
        ok = ParseNumber(words[2], 0, 2, value) && ParseState(words[3], "down", "up", line.down);
        line.code = static_cast<int>(value);
    } else if (what == "move" && args == 2) {
        long dy = 0;
        line.action = ScriptAction::Move;
        ok = ParseNumber(words[2], -100000, 100000, value) &&
             ParseNumber(words[3], -100000, 100000, dy);
        line.dx = static_cast<int>(value);
        line.dy = static_cast<int>(dy);
    } else if (what == "close" && args == 0) {
        line.action = ScriptAction::Close;
        ok = true;
    } else if (what == "focus" && args == 1) {
        line.action = ScriptAction::Focus;
        ok = ParseState(words[2], "gained", "lost", line.down);
    } else if (what == "sync" && args == 0) {
        line.action = ScriptAction::Sync;
        ok = true;
    }
    if (!ok) {
        error = "expected key <1-255> down|up, mouse <0-2> down|up, move <dx> <dy>, close, "
                "focus lost|gained or sync";
        return ParseResult::Error;
    }
    return ParseResult::Line;
}

Script ParseScript(const std::string& text, std::vector<std::string>& errors)
{
    Script script;
    std::istringstream in(text);
    std::string row;
    for (int number = 1; std::getline(in, row); ++number) {
        if (!row.empty() && row.back() == '\r') row.pop_back();
        ScriptLine line;
        std::string error;
        const ParseResult result = ParseScriptLine(row, line, error);
        if (result == ParseResult::Error) {
            errors.push_back("line " + std::to_string(number) + ": " + error + ": " + row);
        } else if (result == ParseResult::Line && line.action == ScriptAction::Tick) {
            script.hasTick = true;
            script.tickStep = static_cast<uint32_t>(line.code);
        } else if (result == ParseResult::Line) {
            script.events.push_back(line);
        }
    }
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const ScriptLine& a, const ScriptLine& b) { return a.frame < b.frame; });
    return script;
}

void InstallLiveScript(std::FILE* stream)
{
    if (live) std::fclose(live);
    live = stream;
    liveSynced = 0;
}

void InstallScript(const Script& script)
{
    pending = script.events;
    nextEvent = 0;
    if (script.hasTick) UseVirtualClock(script.tickStep);
}

void StartSession()
{
    static bool started = false;
    if (started) return;
    started = true;
    const char* path = std::getenv("VANTRO_SCRIPT");
    if (!path || !*path) return;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "VANTRO_SCRIPT: cannot read %s\n", path);
        return;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::vector<std::string> errors;
    const Script script = ParseScript(text.str(), errors);
    for (const std::string& error : errors) std::fprintf(stderr, "VANTRO_SCRIPT %s\n", error.c_str());
    InstallScript(script);
    // Opening a FIFO waits for its writer.
    if (const char* livePath = std::getenv("VANTRO_LIVE_SCRIPT"); livePath && *livePath) {
        if (std::FILE* stream = std::fopen(livePath, "r")) InstallLiveScript(stream);
        else std::fprintf(stderr, "VANTRO_LIVE_SCRIPT: cannot read %s\n", livePath);
    }
}

namespace {

// Waits for the live script to reach the frame.
void ReadLiveScript(uint32_t frame)
{
    char text[256];
    while (live && liveSynced < frame) {
        if (!std::fgets(text, sizeof text, live)) {
            std::fclose(live); // the player has gone: nothing more to wait for
            live = nullptr;
            break;
        }
        std::string row(text);
        while (!row.empty() && (row.back() == '\n' || row.back() == '\r')) row.pop_back();
        ScriptLine line;
        std::string error;
        const ParseResult result = ParseScriptLine(row, line, error);
        if (result == ParseResult::Error) {
            std::fprintf(stderr, "VANTRO_LIVE_SCRIPT: %s: %s\n", error.c_str(), row.c_str());
        } else if (result == ParseResult::Line && line.action == ScriptAction::Sync) {
            liveSynced = std::max(liveSynced, line.frame);
        } else if (result == ParseResult::Line && line.action != ScriptAction::Tick) {
            const auto at = std::upper_bound(
                pending.begin() + static_cast<std::ptrdiff_t>(nextEvent), pending.end(), line,
                [](const ScriptLine& a, const ScriptLine& b) { return a.frame < b.frame; });
            pending.insert(at, line);
        }
    }
}

} // namespace

void ApplyDueScriptEvents()
{
    const uint32_t frame = FramesPresented() + 1;
    ReadLiveScript(frame);
    while (nextEvent < pending.size() && pending[nextEvent].frame <= frame)
        Apply(pending[nextEvent++]);
}

void SetScriptKey(int dikCode, bool down)
{
    if (dikCode > 0 && dikCode < 256) scriptKeys[dikCode] = down;
}

void SetScriptMouseButton(int button, bool down)
{
    if (button >= 0 && button < 3) scriptButtons[button] = down;
}

void AddScriptMouseMotion(int dx, int dy)
{
    scriptMotionX += dx;
    scriptMotionY += dy;
}

bool ScriptKeyDown(int dikCode) { return dikCode > 0 && dikCode < 256 && scriptKeys[dikCode]; }

bool ScriptMouseButton(int button) { return button >= 0 && button < 3 && scriptButtons[button]; }

void TakeScriptMouseMotion(int& dx, int& dy)
{
    dx = scriptMotionX;
    dy = scriptMotionY;
    scriptMotionX = scriptMotionY = 0;
}

void ResetScriptDevices()
{
    std::fill(std::begin(scriptKeys), std::end(scriptKeys), false);
    std::fill(std::begin(scriptButtons), std::end(scriptButtons), false);
    scriptMotionX = scriptMotionY = 0;
    pending.clear();
    nextEvent = 0;
    InstallLiveScript(nullptr);
    SetFocusOverride(-1);
}

} // namespace plat
