// Input scripts: a line-based text of input and window events by frame number, read from
// VANTRO_SCRIPT or given by tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace plat {

enum class ScriptAction { Tick, Key, Mouse, Move, Close, Focus, Sync };

struct ScriptLine {
    ScriptAction action = ScriptAction::Close;
    uint32_t frame = 0; // 1 = before the first present; unused for Tick
    int code = 0;       // Key: DirectInput code; Mouse: button 0-2; Tick: milliseconds
    bool down = false;  // Key, Mouse: held; Focus: gained
    int dx = 0;         // Move
    int dy = 0;
};

enum class ParseResult { Blank, Line, Error };

// Parses one line: Blank for empty and comment lines, Error with a reason otherwise wrong.
ParseResult ParseScriptLine(const std::string& text, ScriptLine& line, std::string& error);

struct Script {
    bool hasTick = false;
    uint32_t tickStep = 0;
    std::vector<ScriptLine> events; // by frame, in file order within a frame
};

// Parses a whole script; each bad line adds "line N: reason: text" to errors and is skipped.
Script ParseScript(const std::string& text, std::vector<std::string>& errors);

// Makes the script the one in force (replacing any other); a tick line selects the scripted
// clock. Events of frames already presented apply at the next pump.
void InstallScript(const Script& script);

// Adds a live script to the one in force: lines that a player writes while the game runs,
// having watched the captured frames. Before it builds frame N the game reads the stream until
// a "<frame> sync" line of N or later says that every event up to that frame has come, or the
// stream ends. Events are added in frame order; one for a frame already built applies at once.
// The stream is the layer's from then on (it closes it at its end).
void InstallLiveScript(std::FILE* stream);

} // namespace plat
