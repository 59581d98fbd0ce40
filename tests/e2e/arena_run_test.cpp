// The real game, run headless on the generated world and driven only by scripted input: from
// the front end's main menu through Profile 1 and Multiplayer Mode into the arena, where
// player 2 boosts into the right wall round after round while player 1 turns and fires, until
// blue has won five rounds; keypad 0 then leaves for the front end's room 7, whose "Start
// Multiplayer>" leads into a new match, and the window is closed. A second run leaves the
// match through the pause page's "Go to Main Menu" and comes back to a fresh one.
#include "tests/e2e/game_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace e2e;

constexpr int kBand = 96;
constexpr uint32_t kWallTile = 0xFF9098A8;
constexpr uint32_t kBlueText = 0xFF0000FF;
constexpr uint32_t kRedText = 0xFFFF0000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlueBike = 0xFF3C8CFF;
constexpr uint32_t kRedBike = 0xFFFF4040;
constexpr uint32_t kAdventureLabel = 0xFFB0C0E0; // the adventure's words in the band, black-rimmed
constexpr uint32_t kBlack = 0xFF000000;

// Keys by DirectInput code.
constexpr int kEnter = 28, kKeypad0 = 82, kUp = 200, kDown = 208, kD = 32, kS = 31;

// Frames of 40 ms, the longest step of the game clock. The profile room is reached by frame
// 200, the arena at about 274; a round then lasts about 124 frames (three seconds of
// countdown, then red's boosted run into the wall). Enter is pressed every 16 frames up to
// the middle of the fifth round and keypad 0 from then on: both keys do nothing while a
// round counts down or runs, so the presses need no exact timing.
std::string Script()
{
    std::string s = "tick 40\n"
                    "45 move -3000 -3000\n"
                    "46 move 224 176\n" // onto Profile 1
                    "50 mouse 0 down\n"
                    "53 mouse 0 up\n"
                    "200 move 480 48\n" // onto Multiplayer Mode
                    "205 mouse 0 down\n"
                    "208 mouse 0 up\n"
                    "300 move 0 -300\n"
                    "280 key 200 down\n"; // player 2 boosts all match
    auto press = [&s](int frame, int key, int length) {
        s += std::to_string(frame) + " key " + std::to_string(key) + " down\n";
        s += std::to_string(frame + length) + " key " + std::to_string(key) + " up\n";
    };
    for (int f = 300; f < 890; f += 16)
        press(f, kEnter, 2);
    for (int f = 890; f < 930; f += 16)
        press(f, kKeypad0, 2);
    for (int f = 300; f < 950; f += 20)
        press(f, kS, 2); // player 1's lasers
    for (int f = 370; f < 950; f += 60)
        press(f, kD, 2); // player 1 turns up, at most once a round
    for (int f = 310; f < 950; f += 30)
        press(f, kDown, 2); // player 2's lasers
    s += "930 key 200 up\n";
    // Room 7 from about frame 922: the cursor onto "Start Multiplayer>" (736-992 x 512-544)
    // and a click; the hero walks into the arena again.
    s += "940 move 156 528\n"
         "945 mouse 0 down\n"
         "948 mouse 0 up\n"
         "1060 close\n";
    return s;
}

bool InArena(const Image& f)
{
    return Near(f.At(8, 200), kWallTile, 4) && Near(f.At(1015, 500), kWallTile, 4);
}

// Result text pixels where the arena's result stands.
std::vector<bool> ResultMask(const Image& f, uint32_t colour)
{
    std::vector<bool> mask;
    for (int y = 380; y < 470; ++y)
        for (int x = 440; x < 590; ++x)
            mask.push_back(Near(f.At(x, y), colour));
    return mask;
}

// Pixels set in one mask and not in the other.
int Differing(const std::vector<bool>& a, const std::vector<bool>& b)
{
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        n += a[i] != b[i];
    return n;
}

int Count(const std::vector<bool>& mask)
{
    int n = 0;
    for (bool b : mask)
        n += b;
    return n;
}

// Score icons in the status band: rightwards from x 96 for blue, leftwards from 904 for red.
int Icons(const Image& f, bool blue)
{
    int n = 0;
    for (int k = 0; k < 8; ++k) {
        const int x = blue ? 96 + 16 * k : 904 - 16 * k;
        n += CountNear(f, x, 10, x + 16, 26, blue ? kBlueBike : kRedBike) > 5;
    }
    return n;
}

// The arena's band carries none of the adventure's words, and where red's score ticks go
// (leftwards from x 904, the fifth at 840) it is the bare band, whose colour changes only from
// row to row: a tick there reads against it.
void ExpectArenaBand(const Image& f, size_t n)
{
    EXPECT_EQ(CountNear(f, 0, 0, f.width, kBand, kAdventureLabel), 0)
        << "an adventure label in the arena's band, frame " << n;
    EXPECT_EQ(CountNear(f, 96, 0, 920, kBand, kBlack), 0)
        << "a label's rim between the arena's own labels, frame " << n;
    const int ticks = 920 - 16 * Icons(f, false);
    EXPECT_EQ(Differences(f, 800, 0, f, 700, 0, ticks - 800, 40), 0)
        << "the band where red's further ticks go, frame " << n;
}

// Red's lasers left, leftwards from x 904 on the row below the score ticks.
int RedLasers(const Image& f)
{
    int n = 0;
    for (int k = 0; k < 8; ++k)
        n += Differences(f, 904 - 16 * k, 40, f, 700, 40, 16, 16) > 5;
    return n;
}

double Luminance(uint32_t argb)
{
    auto linear = [](uint32_t c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(argb >> 16 & 0xFF) + 0.7152 * linear(argb >> 8 & 0xFF) +
           0.0722 * linear(argb & 0xFF);
}

// The contrast ratio of a result text's colour against the box behind it: the middle
// luminance of the result line's pixels that are neither the text nor a bike's trail.
double ResultContrast(const Image& f, uint32_t colour)
{
    std::vector<double> ground;
    for (int y = 396; y < 432; ++y)
        for (int x = 420; x < 604; ++x) {
            const uint32_t p = f.At(x, y);
            if (!Near(p, colour, 80) && !Near(p, kBlueBike, 60) && !Near(p, kRedBike, 60))
                ground.push_back(Luminance(p));
        }
    if (ground.empty())
        return 0;
    std::nth_element(ground.begin(), ground.begin() + ground.size() / 2, ground.end());
    const double a = ground[ground.size() / 2], b = Luminance(colour);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

int CountdownPixels(const Image& f)
{
    return CountNear(f, 480, 320 + kBand, 544, 360 + kBand, kWhite);
}

// Where the pixels of a bike's colour lie in the play area: its trail and its head.
struct Spread {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, pixels = 0;
};

Spread BikePixels(const Image& f, uint32_t colour)
{
    Spread s;
    for (int y = kBand + 8; y < f.height - 8; ++y)
        for (int x = 16; x < f.width - 16; ++x)
            if (Near(f.At(x, y), colour, 30)) {
                s.left = std::min(s.left, x);
                s.right = std::max(s.right, x);
                s.top = std::min(s.top, y);
                s.bottom = std::max(s.bottom, y);
                ++s.pixels;
            }
    return s;
}

// Red wins the first round (blue boosts into the left wall); Escape opens the pause page, the
// cursor goes onto "Go to Main Menu" (menu plane 160-320 x 344-408) and clicks, then onto
// "Yes." (446-606 x 392-456) and clicks: the profile room from about frame 428, where
// "Multiplayer Mode" leads into the arena again at about frame 506.
const std::string kMainMenuScript = "tick 40\n"
                                    "45 move -3000 -3000\n"
                                    "46 move 224 176\n"
                                    "50 mouse 0 down\n"
                                    "53 mouse 0 up\n"
                                    "200 move 480 48\n"
                                    "205 mouse 0 down\n"
                                    "208 mouse 0 up\n"
                                    "280 key 17 down\n"
                                    "400 key 17 up\n"
                                    "404 key 1 down\n"
                                    "406 key 1 up\n"
                                    "410 move -3000 -3000\n"
                                    "411 move 240 376\n"
                                    "414 mouse 0 down\n"
                                    "416 mouse 0 up\n"
                                    "420 move 286 48\n"
                                    "424 mouse 0 down\n"
                                    "426 mouse 0 up\n"
                                    "434 move -3000 -3000\n"
                                    "435 move 704 224\n"
                                    "438 mouse 0 down\n"
                                    "441 mouse 0 up\n"
                                    "600 close\n";

class ArenaRunTest : public GameRunTest {
protected:
    // Captured frame n without listing the folder again (the run keeps a thousand frames).
    Image Captured(size_t n)
    {
        char name[16];
        std::snprintf(name, sizeof(name), "%06zu.png", n);
        Image image;
        EXPECT_TRUE(ReadPng(capture / name, image)) << name;
        return image;
    }
};

TEST_F(ArenaRunTest, AMatchToFiveFromTheFrontEndAndBackWithKeypadZero)
{
    ASSERT_EQ(Run(Script()), 0) << stderrText;
    ExpectNoSanitizerReport();
    const size_t frames = FrameCount();
    ASSERT_GE(frames, 1050u);

    // One pass: into the arena through the profile room, where the count starts at once;
    // round after round the result in blue with one more point each time; then the front end
    // until the arena comes back.
    struct Episode {
        size_t first;
        int icons;
        std::vector<bool> text;
    };
    std::vector<Episode> results;
    size_t entry = 0, left = 0, again = 0;
    bool showing = false;
    for (size_t n = 150; n <= frames && !again; ++n) {
        const Image f = Captured(n);
        const bool arena = InArena(f);
        if (!entry) {
            if (arena) {
                entry = n;
                const Image count = Captured(n + 1);
                EXPECT_GT(CountdownPixels(count), 10) << "\"3...\"";
                ExpectArenaBand(count, n + 1);
                EXPECT_EQ(RedLasers(count), 5);
            }
            continue;
        }
        if (!left) {
            if (!arena) {
                left = n;
                continue;
            }
            EXPECT_LT(Count(ResultMask(f, kRedText)), 20) << "red never wins, frame " << n;
            std::vector<bool> text = ResultMask(f, kBlueText);
            const bool shown = Count(text) > 40 &&
                               CountNear(f, 384, 340 + kBand, 640, 368 + kBand, kWhite) > 100;
            if (shown && !showing)
                results.push_back({n, Icons(f, true), std::move(text)});
            if (shown) {
                EXPECT_EQ(Icons(f, false), 0) << "red has no point, frame " << n;
            }
            showing = shown;
            continue;
        }
        if (arena)
            again = n;
    }
    ASSERT_GT(entry, 0u) << "never reached the arena";
    ASSERT_EQ(results.size(), 5u);
    for (size_t i = 0; i < results.size(); ++i)
        EXPECT_EQ(results[i].icons, int(i + 1)) << "after round " << i + 1;
    // The same text each round (a trail under the result's panel shades a few of its edge
    // pixels), another one at the end.
    for (size_t i = 1; i < 4; ++i)
        EXPECT_LT(Differing(results[i].text, results[0].text), 12)
            << "\"Round: Blue!\" each time, frame " << results[i].first;
    EXPECT_GT(Differing(results[4].text, results[0].text), 40) << "\"Game: Blue!\" at the end";
    EXPECT_GE(ResultContrast(Captured(results[0].first), kBlueText), 3.0)
        << "\"Round: Blue!\" against its box, frame " << results[0].first;
    ExpectArenaBand(Captured(results[4].first), results[4].first);

    // Keypad 0 after the final result: the front end's room 7 with its labels.
    ASSERT_GT(left, results[4].first);
    const Image room7 = Captured(left + 2);
    EXPECT_GT(CountNear(room7, 736, 512 + kBand, 992, 544 + kBand, kGreen), 50)
        << "\"Start Multiplayer>\"";
    EXPECT_GT(CountNear(room7, 32, 512 + kBand, 288, 544 + kBand, kGreen), 50)
        << "\"<Back to Profile\"";
    EXPECT_EQ(Icons(room7, true), 0);

    // "Start Multiplayer>": a new match from 0 points, its count at once.
    ASSERT_GT(again, 0u) << "the second match never began";
    ASSERT_LT(again, frames);
    const Image second = Captured(again + 1);
    EXPECT_GT(CountdownPixels(second), 10);
    EXPECT_EQ(Icons(second, true), 0);
    EXPECT_EQ(Icons(second, false), 0);
}

TEST_F(ArenaRunTest, GoToMainMenuEndsTheMatchAndTheNextOneStartsAfresh)
{
    ASSERT_EQ(Run(kMainMenuScript), 0) << stderrText;
    ExpectNoSanitizerReport();
    const size_t frames = FrameCount();
    ASSERT_GE(frames, 595u);

    // Red's point, then the question over the pause page.
    const Image won = Captured(400);
    ASSERT_TRUE(InArena(won));
    EXPECT_EQ(Icons(won, false), 1);
    EXPECT_EQ(Icons(won, true), 0);
    EXPECT_GT(Count(ResultMask(won, kRedText)), 40) << "\"Round: Red!\"";
    EXPECT_GE(ResultContrast(won, kRedText), 3.0) << "\"Round: Red!\" against its box";
    ExpectArenaBand(won, 400);
    const Image confirm = Captured(418);
    EXPECT_TRUE(InArena(confirm));
    EXPECT_GT(CountWithin(confirm, 446, 416, 798, 488, kWhite, 24), 100) << "the question";

    // "Yes.": the profile room of the front end.
    const Image room = Captured(432);
    EXPECT_FALSE(InArena(room));
    EXPECT_GT(CountNear(room, 32, 352 + kBand, 288, 384 + kBand, kGreen), 50)
        << "\"<Delete Profile\"";
    EXPECT_GT(CountNear(room, 32, 512 + kBand, 288, 544 + kBand, kGreen), 50)
        << "\"<Main Menu\"";

    // The arena again: its count at once, no points, and when the count is over both bikes
    // set out from the middle, where the first round began.
    size_t entry = 0;
    for (size_t n = 480; n < 560 && !entry; ++n)
        if (InArena(Captured(n)))
            entry = n;
    ASSERT_GT(entry, 0u) << "never back in the arena";
    const Image count = Captured(entry + 1);
    EXPECT_GT(CountdownPixels(count), 10) << "\"3...\"";
    EXPECT_EQ(Icons(count, true), 0);
    EXPECT_EQ(Icons(count, false), 0);
    size_t off = 0;
    for (size_t n = entry + 60; n < entry + 90 && n < frames && !off; ++n)
        if (BikePixels(Captured(n), kBlueBike).pixels > 0)
            off = n;
    ASSERT_GT(off, 0u) << "the bikes never set out";
    const Image start = Captured(off + 1);
    const Spread blue = BikePixels(start, kBlueBike), red = BikePixels(start, kRedBike);
    EXPECT_GT(blue.left, 420);
    EXPECT_LE(blue.right, 500);
    EXPECT_GT(red.left, 490);
    EXPECT_LT(red.right, 580);
    EXPECT_LT(blue.bottom, red.top) << "blue's row above red's";
    EXPECT_GT(blue.top, 400);
    EXPECT_LT(red.bottom, 460);
    EXPECT_EQ(Icons(start, true), 0);
}

} // namespace
