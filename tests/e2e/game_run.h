// Fixture of the end-to-end tests: a game folder written by makeworld, the real game run
// headless in it with a script, and its captured frames read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // 0xAARRGGBB

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// False when the file is not a readable PNG.
bool ReadPng(const std::filesystem::path& path, Image& image);

// The colours of a full unit of the status band's health row: red, and the blue of a unit
// that health upgrades have raised above the row.
inline constexpr uint32_t kHealthRed = 0xFFE03040;
inline constexpr uint32_t kHealthBlue = 0xFF40C0FF;

// The pixels near the colour in unit k (from 0, left to right) of the health row.
int HealthUnit(const Image& f, int k, uint32_t colour = kHealthRed);
// A file's whole contents; empty when it cannot be read.
std::string ReadAll(const std::filesystem::path& path);
// A script file of several runs, cut before each line that starts with `marker`: what comes
// before the first such line is the first run.
std::vector<std::string> SplitRuns(const std::string& script, const std::string& marker);
// Appends the low `bytes` bytes of v, little-endian.
void Put(std::string& s, int32_t v, int bytes);
// The first 100 cells of a sector's map file: its visited row as a new game saves it.
std::string VisitedRow(const std::filesystem::path& mapFile);

// Colours match within a tolerance per channel (JPEG art is not exact).
bool Near(uint32_t a, uint32_t b, int tolerance = 24);
// Pixels of the block (x0, y0)-(x1, y1) near the colour.
int CountNear(const Image& image, int x0, int y0, int x1, int y1, uint32_t colour);
// The same with a tolerance of one's own, the block clipped to the image.
int CountWithin(const Image& image, int x0, int y0, int x1, int y1, uint32_t colour,
                int tolerance);
// Pixels of the frame's w x h block at (fx, fy) that differ from the image's block at
// (ix, iy); the image's transparent pixels (alpha below 255 or the magenta key) are skipped.
int Differences(const Image& frame, int fx, int fy, const Image& image, int ix, int iy, int w,
                int h);

// The way into the adventure by input alone, on the scripted clock of 16 ms a frame: the cursor
// pinned top-left, then the thrown hand chooses "Profile 1" (frame 50) and, in the profile
// room, "Adventure Mode" (frame 385); the hero walks into sector 1 room 0 by about frame 520,
// and the cursor ends up out of the way at (900, 50) of the menu plane.
inline const std::string kIntoTheAdventure = "tick 16\n"
                                             "45 move -3000 -3000\n"
                                             "46 move 224 176\n"
                                             "50 mouse 0 down\n"
                                             "53 mouse 0 up\n"
                                             "380 move 96 48\n"
                                             "385 mouse 0 down\n"
                                             "388 mouse 0 up\n"
                                             "540 move 580 -174\n";

// A person's pace: 13 frames of 16 ms are 208 ms, the least time a player takes between one
// input (a key or button pressed or released, a cursor move) and the next.
inline constexpr int kPersonsPace = 13;
// The first input line of the script at frame `from` or later that follows the input before it
// (at any frame) by fewer than `frames` frames, named with that one; empty when none does.
std::string PaceFault(const std::string& script, int from, int frames = kPersonsPace);
// The script with every line of frame `from` or later moved `by` frames later.
std::string ShiftedFrom(const std::string& script, int from, int by);

// What a save file holds that the runs set; the rest is a new game's (default bindings and
// options, the map files' visited rows).
struct SavedGame {
    uint16_t sector = 1;
    uint16_t room = 0;
    int16_t door = -1; // -1: at the room's save station
    uint8_t keys[4] = {};
    bool readMeBeaten = false, soundBossBeaten = false, videoBossBeaten = false;
    bool armUpgrade = false, fireSuit = false;
    uint8_t healthUpgrades = 0; // one bit per upgrade taken
    uint16_t armSlots = 1;
};

// A save at sector 3 room 0's station as a player has it who beat the first two bosses: keys 0
// and 1, the large hand and three arm slots.
inline SavedGame AtSectorThreesStation()
{
    SavedGame save;
    save.sector = 3;
    save.room = 0;
    save.keys[0] = save.keys[1] = 1;
    save.readMeBeaten = save.soundBossBeaten = true;
    save.armUpgrade = true;
    save.armSlots = 3;
    return save;
}

// The frames a test reads, in the form Run takes: single frames and inclusive ranges.
class FrameList {
public:
    FrameList& Add(size_t n) { return Add(n, n); }
    FrameList& Add(size_t first, size_t last);
    std::string Text() const { return text; }

private:
    std::string text;
};

// A player who watches a run as it goes: shown a captured frame, answers with script lines
// (key, mouse and move lines of a script, each ending in a newline) for frames at least the
// run's reaction delay after the one seen.
class LivePlayer {
public:
    virtual ~LivePlayer() = default;
    virtual std::string Look(size_t n, const Image& frame) = 0;
};

class GameRunTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the game in its folder with the script; returns its exit code (-1 when it did not
    // exit normally) and keeps its standard error in stderrText. The frames of an earlier run
    // are removed first. Every frame is captured, or only those `frames` lists, in the form of
    // VANTRO_CAPTURE_FRAMES ("850,900,1000-1100"): encoding each frame is most of a long run's
    // time under the sanitizers.
    int Run(const std::string& script, const std::string& frames = "");
    // Run with a player who looks at every `every`th frame from `from` to `last` and whose
    // answers come `delay` frames or more after the frame seen: the game waits for them, so a
    // slow machine plays as a fast one. The frames looked at are captured with `frames`.
    int RunLive(const std::string& script, LivePlayer& player, size_t from, size_t last,
                size_t every, size_t delay, const std::string& frames = "");
    // Presented frame n, counted from 1; the last one with n = 0 (only when every frame is
    // captured). Reading a presented frame that the run's list left out fails the test.
    Image Frame(size_t n);
    // The number of frames the run presented.
    size_t FrameCount() const;
    // An image of the generated folder, found by its lower-case file name.
    Image Art(const std::string& lowerName);
    void ExpectNoSanitizerReport() const;
    // Writes profile 1's save file into the game folder, as the game writes it.
    void WriteSave(const SavedGame& save);

    std::filesystem::path root, game, capture;
    std::string stderrText;
    // More variables for Run, as "NAME=value NAME=value".
    std::string environment;

private:
    // Clears the capture folder and writes the script; the shell command that runs the game
    // on them, with `more` variables (" NAME=value", each with its space before it).
    std::string StartRun(const std::string& script, const std::string& frames,
                         const std::string& more = "");
    // Reads what the run left (standard error, the frames presented); its exit code.
    int EndRun(int status);

    bool capturingAll = true; // the last run captured every frame
    size_t frameCount = 0;
};

} // namespace e2e
