// The first boss in the real game, run headless on the generated world and driven only by the
// scripted input of readme_run.script (its comments say which frame does what). A new game from
// the front end: through rooms 0 and 1 into room 4, the ReadMe woken by its text and beaten by
// three throws of the hand while it is open, its doors open; on through room 5 (a room file of
// the older layout) into room 7, where the crash screen runs its countdown and the save station
// saves. A second run resumes profile 1 at that station and walks back into room 4: the ReadMe
// lies beaten and there is no fight.
#include "tests/e2e/game_run.h"


namespace {

using namespace e2e;
namespace fs = std::filesystem;

// Frames of the first run.
constexpr size_t kInRoom4 = 2030;       // the boss still hidden under the floor
constexpr size_t kAsleep = 2300;        // woken by the text, waiting: its small pose
constexpr size_t kAwake = 2470;         // risen, standing
constexpr size_t kOpen = 2750;          // open at the west wall
constexpr size_t kFirstHurt = 2780;     // after the first hit
constexpr size_t kSecondHurt = 3080;    // after the second, further east
constexpr size_t kSinking = 3490;       // after the third
constexpr size_t kBeaten = 3590;        // small and harmless, its doors open
constexpr size_t kRoom5 = 3750;         // the older-layout room
constexpr size_t kCrashFirst = 4067;    // the crash screen's first frame
constexpr size_t kCrashThree = 4080;
constexpr size_t kCrashTwo = 4150;
constexpr size_t kCrashOne = 4210;
constexpr size_t kCrashPressKey = 4259;
constexpr size_t kAfterCrash = 4300;    // back in room 7
constexpr size_t kRestorePage = 4469;   // "Save and Continue" under the cursor
// Frames of the second run.
constexpr size_t kResumed = 700;        // beside room 7's station
constexpr size_t kBackInRoom4 = 1320;
constexpr size_t kStillBeaten = 1440;

// The ReadMe's poses, each drawn in a colour of its own on the sheet (sampled from the art).
struct Pose {
    const char* name;
    int x, y; // a point inside the pose's frame on ReadMeSprite.png
};
constexpr Pose kSmall{"small", 288, 214};       // asleep, and beaten
constexpr Pose kSinkingPose{"sinking", 384, 192};
constexpr Pose kStanding{"standing", 128, 384};
constexpr Pose kOpenPose{"open", 896, 384};
constexpr Pose kHurt{"hurt", 768, 128};

constexpr uint32_t kHeroBlue = 0xFF3490F0;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kCrashBlue = 0xFF0000AA;
constexpr uint32_t kPanel = 0xFFDCD5BF;
constexpr uint32_t kPlatform = 0xFF8A5A2A;
constexpr uint32_t kByteOrange = 0xFFFF8C20;
constexpr uint32_t kBitGreen = 0xFF30D050;
constexpr int kBandTop = 96; // room y 0 on the screen; rooms 4, 5 and 7 do not scroll

class ReadMeRunTest : public GameRunTest {
protected:
    void SetUp() override
    {
        GameRunTest::SetUp();
        const std::vector<std::string> runs = SplitRuns(ReadAll(README_SCRIPT), "#--- second run");
        ASSERT_EQ(runs.size(), 2u) << README_SCRIPT;
        firstRun = runs[0];
        secondRun = runs[1];
        sheet = Art("readmesprite.png");
        ASSERT_GT(sheet.width, 0);
    }

    // Pixels of the ReadMe's pose in the screen block of room x from x0 to x1 (floor to 256
    // above it), matched by the pose's colour.
    int PoseAt(const Image& f, const Pose& pose, int x0, int x1) const
    {
        const uint32_t colour = sheet.At(pose.x, pose.y);
        return CountWithin(f, x0, kBandTop + 384, x1, kBandTop + 640, colour, 20);
    }

    // The whole room's width: the pose anywhere.
    int PoseAnywhere(const Image& f, const Pose& pose) const { return PoseAt(f, pose, 0, 1024); }

    // Door 1 (east wall) and door 2 (floor hatch) of room 4 drawn with the door art's frame
    // `frame` (6 is closed); the wall door's lower half only, below the cursor's usual place.
    void ExpectDoors(const Image& f, int frame)
    {
        const Image wall = Art("doorsprite.png");
        const Image hatch = Art("doorspritevert.png");
        EXPECT_EQ(Differences(f, 992, kBandTop + 576, wall, 32 * frame, 64, 32, 64), 0)
            << "door 1, frame " << frame;
        EXPECT_EQ(Differences(f, 768, kBandTop + 640, hatch, 0, 32 * frame, 128, 32), 0)
            << "the floor hatch, frame " << frame;
    }

    std::string firstRun, secondRun;
    Image sheet;
};

TEST_F(ReadMeRunTest, BeatenByTheHandAndStaysBeatenAfterALoad)
{
    FrameList frames;
    for (size_t n : {kInRoom4, kAsleep, kAwake, kOpen, kFirstHurt, kSecondHurt, kSinking, kBeaten,
                     kRoom5, kCrashFirst - 1, kCrashFirst, kCrashThree, kCrashTwo, kCrashOne,
                     kCrashPressKey, kAfterCrash, kRestorePage})
        frames.Add(n);
    ASSERT_EQ(Run(firstRun, frames.Text()), 0) << stderrText;
    ExpectNoSanitizerReport();
    ASSERT_GE(FrameCount(), kRestorePage);
    EXPECT_LT(FrameCount(), 4700u) << "the game ended on \"Yes.\", not on the close";

    // Room 4 entered with the doors shut and the boss hidden; the text wakes it: its small
    // pose, then the risen ReadMe. Until the fight the hero's health stays full.
    {
        SCOPED_TRACE("asleep and awake");
        const Image hidden = Frame(kInRoom4);
        EXPECT_LT(PoseAt(hidden, kSmall, 384, 422), 20) << "nothing drawn where it sleeps";
        EXPECT_LT(PoseAnywhere(hidden, kStanding), 100);
        ExpectDoors(hidden, 6);
        const Image asleep = Frame(kAsleep);
        EXPECT_GT(PoseAt(asleep, kSmall, 384, 422), 1000);
        EXPECT_LT(PoseAnywhere(asleep, kStanding), 100);
        const Image awake = Frame(kAwake);
        EXPECT_GT(PoseAt(awake, kStanding, 256, 512), 20000);
        for (int k = 0; k < 5; ++k)
            EXPECT_GT(HealthUnit(awake, k), 500) << "unit " << k;
    }

    // Open at the west wall; each hit shows the hurt pose, the first there, the second after
    // it has hopped east; the third sends it down.
    {
        SCOPED_TRACE("the fight");
        const Image open = Frame(kOpen);
        EXPECT_GT(PoseAt(open, kOpenPose, 0, 240), 20000);
        EXPECT_GT(PoseAt(Frame(kFirstHurt), kHurt, 0, 240), 20000);
        EXPECT_GT(PoseAt(Frame(kSecondHurt), kHurt, 310, 566), 20000);
        const Image sinking = Frame(kSinking);
        EXPECT_GT(PoseAnywhere(sinking, kSinkingPose), 5000);
        EXPECT_LT(PoseAnywhere(sinking, kHurt), 500);
    }

    // Beaten: the small pose where it sank, nothing of the fight left, and door 1 and the
    // floor hatch drawn open.
    {
        SCOPED_TRACE("beaten");
        const Image f = Frame(kBeaten);
        EXPECT_GT(PoseAt(f, kSmall, 307, 377), 1000);
        for (const Pose& pose : {kStanding, kOpenPose, kHurt, kSinkingPose})
            EXPECT_LT(PoseAnywhere(f, pose), 500) << pose.name;
        ExpectDoors(f, 0);
    }

    // Room 5, read from the older layout: its text on its panel, both platforms, the Bit and
    // the Byte walker on the upper platform.
    {
        SCOPED_TRACE("room 5");
        const Image f = Frame(kRoom5);
        EXPECT_GT(CountWithin(f, 392, kBandTop + 460, 712, kBandTop + 540, kPanel, 12), 10000);
        EXPECT_GT(CountWithin(f, 400, kBandTop + 456, 700, kBandTop + 480, 0xFF000000, 60), 150)
            << "the text's first line";
        EXPECT_GT(CountWithin(f, 256, kBandTop + 512, 384, kBandTop + 544, kPlatform, 24), 3000);
        EXPECT_GT(CountWithin(f, 576, kBandTop + 416, 736, kBandTop + 448, kPlatform, 24), 3000);
        EXPECT_GT(CountWithin(f, 576, kBandTop + 300, 736, kBandTop + 416, kByteOrange, 24), 500);
        EXPECT_GT(CountWithin(f, 250, kBandTop + 560, 550, kBandTop + 640, kBitGreen, 30), 300);
    }

    // Room 7's first entry: the crash screen over everything, counting 3, 2, 1 a second each
    // (the same picture within a step), then "Press any key to continue.", which the held key
    // ends: room 7 again.
    {
        SCOPED_TRACE("crash screen");
        EXPECT_LT(CountWithin(Frame(kCrashFirst - 1), 0, 0, 1024, 768, kCrashBlue, 8), 1000);
        const Image three = Frame(kCrashThree), two = Frame(kCrashTwo), one = Frame(kCrashOne);
        const Image press = Frame(kCrashPressKey);
        for (const Image* f : {&three, &two, &one, &press}) {
            EXPECT_GT(CountWithin(*f, 0, 0, 1024, 768, kCrashBlue, 8), 700000);
            EXPECT_GT(CountWithin(*f, 192, 256, 832, 512, kWhite, 24), 3000) << "the message";
        }
        EXPECT_EQ(Differences(Frame(kCrashFirst), 320, 544, three, 320, 544, 384, 32), 0)
            << "\"3\" from the first frame on";
        EXPECT_GT(Differences(two, 320, 544, three, 320, 544, 384, 32), 20) << "\"2\"";
        EXPECT_GT(Differences(one, 320, 544, two, 320, 544, 384, 32), 20) << "\"1\"";
        const int digit = CountWithin(one, 320, 544, 704, 576, kWhite, 24);
        EXPECT_GT(digit, 10);
        EXPECT_GT(CountWithin(press, 320, 544, 704, 576, kWhite, 24), 5 * digit)
            << "\"Press any key to continue.\"";
        const Image after = Frame(kAfterCrash);
        EXPECT_LT(CountWithin(after, 0, 0, 1024, 768, kCrashBlue, 8), 1000);
        EXPECT_GT(CountWithin(after, 0, kBandTop, 1024, 768, kHeroBlue, 40), 200) << "the hero";
    }

    // The station's page, "Save and Continue" hovered; its click saved sector 1 room 7 at the
    // station with the ReadMe beaten.
    {
        SCOPED_TRACE("save");
        const Image f = Frame(kRestorePage);
        EXPECT_GT(CountWithin(f, 256, 340, 768, 440, kWhite, 24), 200) << "the page's question";
        const std::string saved = ReadAll(game / "profile1.kzs");
        // A new game's 583 bytes and the three doors the ReadMe opened for good, 6 bytes each.
        ASSERT_EQ(saved.size(), 583u + 3 * 6);
        EXPECT_EQ(saved[8], 1) << "the ReadMe beaten";
        EXPECT_EQ(saved.substr(27, 4), std::string("\x03\x00\x00\x00", 4)) << "doors opened";
        EXPECT_EQ(saved.substr(17, 6), std::string("\x01\x00\x07\x00\xFF\xFF", 6))
            << "sector 1, room 7, at the station";
    }

    // The second run: profile 1 resumes beside room 7's station, without the crash screen.
    FrameList again;
    again.Add(kResumed);
    for (size_t n = kBackInRoom4; n <= kStillBeaten; n += 25)
        again.Add(n);
    again.Add(kStillBeaten);
    ASSERT_EQ(Run(secondRun, again.Text()), 0) << stderrText;
    ExpectNoSanitizerReport();
    ASSERT_GE(FrameCount(), kStillBeaten);
    EXPECT_LT(FrameCount(), 1700u) << "the game ended on \"Yes.\", not on the close";
    {
        SCOPED_TRACE("resumed");
        const Image f = Frame(kResumed);
        EXPECT_GT(CountWithin(f, 480, kBandTop + 520, 560, kBandTop + 640, kHeroBlue, 40), 200);
        EXPECT_LT(CountWithin(f, 0, 0, 1024, 768, kCrashBlue, 8), 1000);
    }

    // Back in room 4: the ReadMe small where it was set up, its texts' last page beside it,
    // its doors open, and for the whole stay no risen ReadMe and no lost health.
    {
        SCOPED_TRACE("beaten after the load");
        for (size_t n = kBackInRoom4; n <= kStillBeaten; n += 25) {
            const Image f = Frame(n);
            EXPECT_GT(PoseAt(f, kSmall, 384, 422), 1000) << "frame " << n;
            for (const Pose& pose : {kStanding, kOpenPose, kHurt})
                EXPECT_LT(PoseAnywhere(f, pose), 500) << pose.name << ", frame " << n;
            for (int k = 0; k < 5; ++k)
                EXPECT_GT(HealthUnit(f, k), 500) << "unit " << k << ", frame " << n;
        }
        const Image f = Frame(kStillBeaten);
        ExpectDoors(f, 0);
        EXPECT_GT(CountWithin(f, 40, kBandTop + 160, 350, kBandTop + 300, kPanel, 12), 20000)
            << "the last text beside the ReadMe";
        EXPECT_LT(CountWithin(f, 600, kBandTop + 160, 880, kBandTop + 300, kPanel, 12), 100)
            << "not in its own place";
    }
}

} // namespace
