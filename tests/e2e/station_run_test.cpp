// The real game, run headless on the generated world and driven only by the scripted input of
// station_run.script: sector 3 room 0's save station is a safe place to stand, both where a
// resumed game walks the hero out of it and where "Continue" puts him back after a death; the
// climb to the west ledge is two ordinary jumps, each holding west the whole way.
#include "tests/e2e/game_run.h"
#include "tools/makeworld/art_enemies.h"

namespace {

using namespace e2e;

// Frames of the run, each a step of the script.
constexpr size_t kResumed = 690;      // walked out of the station
constexpr size_t kStoodUntil = 2570;  // 30 s later
constexpr size_t kOnStep = 2800;      // from the floor against the step's side
constexpr size_t kDiskOverClimb = 2850; // thrown over the post while he jumps to the ledge
constexpr size_t kOnLedge = 2950;     // from the step's west end
constexpr size_t kHit = 3400;         // hit on his way up to the DiskThrow
constexpr size_t kDeathPage = 3680;   // "Continue" under the cursor
constexpr size_t kBack = 3695;        // "Continue" released: back in the room
constexpr size_t kStoodAgain = 5570;  // 30 s later
constexpr size_t kSecond = 62;        // frames of game time on the scripted clock

constexpr uint32_t kHeroBlue[] = {0xFF2E7DD1, 0xFF3490F0};
constexpr uint32_t kDisk = makeworld::shots::kDisk;

void ExpectFullHealth(const Image& f)
{
    for (int k = 0; k < 5; ++k)
        EXPECT_GT(HealthUnit(f, k), 500) << "unit " << k;
}

// The hero's pixels in the block (x0, y0)-(x1, y1) of the screen.
int Hero(const Image& f, int x0, int y0, int x1, int y1)
{
    return CountWithin(f, x0, y0, x1, y1, kHeroBlue[0], 24) + CountWithin(f, x0, y0, x1, y1, kHeroBlue[1], 24);
}

class StationRunTest : public GameRunTest {};

TEST_F(StationRunTest, NoHealthLostStandingAtTheStationNorAfterContinue)
{
    const std::string script = ReadAll(STATION_SCRIPT);
    ASSERT_FALSE(script.empty()) << STATION_SCRIPT;
    // A player who has beaten the first two bosses and saved at the station, without hearts.
    WriteSave(AtSectorThreesStation());

    FrameList frames;
    for (size_t n = kResumed; n <= kStoodUntil; n += kSecond)
        frames.Add(n);
    frames.Add(kOnStep).Add(kDiskOverClimb).Add(kOnLedge).Add(kHit).Add(kDeathPage);
    for (size_t n = kBack; n <= kStoodAgain; n += kSecond)
        frames.Add(n);
    ASSERT_EQ(Run(script, frames.Text()), 0) << stderrText;
    ExpectNoSanitizerReport();
    ASSERT_GE(FrameCount(), kStoodAgain);

    EXPECT_GT(Hero(Frame(kResumed), 440, 620, 580, 740), 200) << "walked out of the station";
    for (size_t n = kResumed; n <= kStoodUntil; n += kSecond) {
        SCOPED_TRACE("standing where the station walked him out, frame " + std::to_string(n));
        ExpectFullHealth(Frame(n));
    }
    // The climb, with the camera at the room's west end: standing on the step (x 224-448, top
    // 512), not carried over it onto the floor beyond; then on the ledge (x 32-192, top 384).
    EXPECT_GT(Hero(Frame(kOnStep), 200, 500, 470, 612), 200) << "on the step";
    EXPECT_GT(Hero(Frame(kOnLedge), 0, 380, 210, 484), 200) << "on the ledge";
    // The DiskThrow is the room's fight: it meets him on the climb, seeing him over its post,
    // hits him on his way up to it, and its disks kill him.
    EXPECT_GT(CountWithin(Frame(kDiskOverClimb), 200, 200, 600, 480, kDisk, 8), 100)
        << "a disk over the climb, west of the post";
    EXPECT_EQ(HealthUnit(Frame(kHit), 4), 0) << "a disk's hit";
    EXPECT_GT(CountWithin(Frame(kDeathPage), 256, 340, 768, 440, 0xFFFFFFFF, 24), 200)
        << "the death page's question";
    EXPECT_GT(Hero(Frame(kBack), 440, 620, 580, 740), 200) << "back in the room, west of the station";
    for (size_t n = kBack; n <= kStoodAgain; n += kSecond) {
        SCOPED_TRACE("standing where \"Continue\" put him, frame " + std::to_string(n));
        ExpectFullHealth(Frame(n));
    }
}

} // namespace
