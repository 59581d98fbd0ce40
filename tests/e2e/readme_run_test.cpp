// The first boss in the real game, run headless on the generated world and driven only by the
// scripted input of readme_run.script (its comments say which frame does what). A new game from
// the front end: through rooms 0 and 1 into room 4, the ReadMe woken by its text and beaten by
// three throws of the hand while it is open, its doors open; on through room 5 (a room file of
// the older layout) into room 7, where the crash screen runs its countdown and the save station
// saves. A second run resumes profile 1 at that station and walks back into room 4: the ReadMe
// lies beaten and there is no fight.
#include "tests/e2e/game_run.h"
#include "tools/makeworld/art_readme.h"

#include <algorithm>

namespace {

using namespace e2e;
namespace fs = std::filesystem;

// Frames of the first run.
constexpr size_t kInRoom4 = 2030;       // the boss still hidden under the floor
constexpr size_t kAsleep = 2300;        // woken by the text, waiting: the note on its post
constexpr size_t kRising = 2470;        // rising: the folded sheet, grown
constexpr size_t kAwake = 2493;         // risen, standing
constexpr size_t kOpen = 2773;          // open at the west wall
constexpr size_t kFirstHurt = 2803;     // after the first hit
constexpr size_t kSecondHurt = 3103;    // after the second, further east
constexpr size_t kSinking = 3500;       // after the third
constexpr size_t kBeaten = 3595;        // the note again, its doors open, its last page beside it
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

// The ReadMe's poses, each told by a colour that only its kind of frame shows.
struct Pose {
    const char* name;
    uint32_t colour;
};
constexpr Pose kSmall{"the note", makeworld::readme::kNote}; // asleep, and beaten
constexpr Pose kFolded{"folded", makeworld::readme::kBack};  // rising and sinking
constexpr Pose kStanding{"standing", makeworld::readme::kPaper};
constexpr Pose kOpenPose{"open", makeworld::readme::kInside};
constexpr Pose kHurt{"hurt", makeworld::readme::kHurt};

constexpr uint32_t kHeroBlue = 0xFF3490F0;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kCrashBlue = 0xFF0000AA;
constexpr uint32_t kPanel = 0xFFDCD5BF;
constexpr uint32_t kPlatform = 0xFF8A5A2A;
constexpr uint32_t kByteOrange = 0xFFFF8C20;
constexpr uint32_t kBitGreen = 0xFF30D050;
constexpr int kBandTop = 96; // room y 0 on the screen; rooms 4, 5 and 7 do not scroll
constexpr int kWestWall = 32, kEastWall = 992; // room 4's walls' inner faces

// Screen columns from `left` to `right`, none when right < left.
struct Columns {
    int left = 1 << 30, right = -1;
    bool Empty() const { return right < left; }
};

// The cream box of a text panel found in the upper half of the room: the rows above the
// fight, where the ReadMe's last page stands.
struct Panel {
    Columns columns;
    int top = 1 << 30, bottom = -1, cream = 0;
};

class ReadMeRunTest : public GameRunTest {
protected:
    void SetUp() override
    {
        GameRunTest::SetUp();
        const std::vector<std::string> runs = SplitRuns(ReadAll(README_SCRIPT), "#--- second run");
        ASSERT_EQ(runs.size(), 2u) << README_SCRIPT;
        firstRun = runs[0];
        secondRun = runs[1];
    }

    // Pixels of the ReadMe's pose in the screen block of room x from x0 to x1 (floor to 256
    // above it), matched by the pose's colour.
    static int PoseAt(const Image& f, const Pose& pose, int x0, int x1)
    {
        return CountWithin(f, x0, kBandTop + 384, x1, kBandTop + 640, pose.colour, 20);
    }

    // The whole room's width: the pose anywhere.
    static int PoseAnywhere(const Image& f, const Pose& pose) { return PoseAt(f, pose, 0, 1024); }

    // The columns of the note on the floor: the small ReadMe (the markers stand higher or are
    // hidden once their pages have passed).
    static Columns NoteOnTheFloor(const Image& f)
    {
        Columns c;
        for (int y = kBandTop + 540; y < kBandTop + 640; ++y)
            for (int x = 0; x < f.width; ++x)
                if (Near(f.At(x, y), kSmall.colour, 20))
                    c.left = std::min(c.left, x), c.right = std::max(c.right, x);
        return c;
    }

    static Panel UpperPanel(const Image& f)
    {
        Panel p;
        for (int y = kBandTop + 32; y < kBandTop + 384; ++y)
            for (int x = 0; x < f.width; ++x)
                if (Near(f.At(x, y), kPanel, 12)) {
                    ++p.cream;
                    p.columns.left = std::min(p.columns.left, x);
                    p.columns.right = std::max(p.columns.right, x);
                    p.top = std::min(p.top, y);
                    p.bottom = std::max(p.bottom, y);
                }
        return p;
    }

    // The last page stands whole beside the small ReadMe: its cream box filled (but for the
    // text), inside the walls with its dark border showing on both sides (the walls are drawn
    // over anything that runs into them), and clear of the note.
    static void ExpectLastPageWholeBesideTheNote(const Image& f)
    {
        const Panel p = UpperPanel(f);
        ASSERT_FALSE(p.columns.Empty()) << "no page";
        const int w = p.columns.right - p.columns.left + 1, h = p.bottom - p.top + 1;
        EXPECT_GT(w, 200);
        EXPECT_GT(h, 60);
        EXPECT_GT(p.cream, w * h * 9 / 10) << "the cream box filled but for the text";
        EXPECT_GE(p.columns.left - 4, kWestWall) << "its left border inside the west wall";
        EXPECT_LE(p.columns.right + 4, kEastWall) << "its right border inside the east wall";
        const int middle = (p.top + p.bottom) / 2;
        for (int x : {p.columns.left - 2, p.columns.right + 2}) {
            const uint32_t c = f.At(x, middle);
            EXPECT_TRUE(((c >> 16) & 0xFF) < 0x60 && ((c >> 8) & 0xFF) < 0x60 && (c & 0xFF) < 0x70)
                << "the panel's dark border at x " << x;
        }
        const Columns note = NoteOnTheFloor(f);
        ASSERT_FALSE(note.Empty()) << "no note on the floor";
        EXPECT_TRUE(p.columns.right + 4 < note.left || p.columns.left - 4 > note.right)
            << "the page (x " << p.columns.left << "-" << p.columns.right << ") beside the note (x "
            << note.left << "-" << note.right << ")";
    }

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
};

TEST_F(ReadMeRunTest, BeatenByTheHandAndStaysBeatenAfterALoad)
{
    FrameList frames;
    for (size_t n : {kInRoom4, kAsleep, kRising, kAwake, kOpen, kFirstHurt, kSecondHurt, kSinking,
                     kBeaten, kRoom5, kCrashFirst - 1, kCrashFirst, kCrashThree, kCrashTwo,
                     kCrashOne, kCrashPressKey, kAfterCrash, kRestorePage})
        frames.Add(n);
    ASSERT_EQ(Run(firstRun, frames.Text()), 0) << stderrText;
    ExpectNoSanitizerReport();
    ASSERT_GE(FrameCount(), kRestorePage);
    EXPECT_LT(FrameCount(), 4700u) << "the game ended on \"Yes.\", not on the close";

    // Room 4 entered with the doors shut and the boss hidden; the text wakes it: the note on
    // its post where it sleeps (x 384), then the folded sheet growing, then the risen ReadMe,
    // closed. Until the fight the hero's health stays full.
    {
        SCOPED_TRACE("asleep and awake");
        const Image hidden = Frame(kInRoom4);
        EXPECT_LT(PoseAt(hidden, kSmall, 352, 416), 20) << "nothing drawn where it sleeps";
        EXPECT_LT(PoseAnywhere(hidden, kStanding), 100);
        ExpectDoors(hidden, 6);
        const Image asleep = Frame(kAsleep);
        EXPECT_GT(PoseAt(asleep, kSmall, 352, 416), 1000);
        EXPECT_LT(PoseAnywhere(asleep, kFolded), 100);
        EXPECT_LT(PoseAnywhere(asleep, kStanding), 100);
        const Image rising = Frame(kRising);
        EXPECT_GT(PoseAt(rising, kFolded, 256, 512), 10000);
        EXPECT_LT(PoseAt(rising, kSmall, 352, 416), 20);
        EXPECT_LT(PoseAnywhere(rising, kStanding), 100);
        const Image awake = Frame(kAwake);
        EXPECT_GT(PoseAt(awake, kStanding, 256, 512), 20000);
        for (const Pose& pose : {kSmall, kFolded, kOpenPose, kHurt})
            EXPECT_LT(PoseAnywhere(awake, pose), 500) << pose.name;
        for (int k = 0; k < 5; ++k)
            EXPECT_GT(HealthUnit(awake, k), 500) << "unit " << k;
    }

    // Open at the west wall, its bright inside out; each hit crumples it (the hurt pose), the
    // first there, the second after it has hopped east; the third folds it up again to sink.
    {
        SCOPED_TRACE("the fight");
        const Image open = Frame(kOpen);
        EXPECT_GT(PoseAt(open, kOpenPose, 0, 240), 15000);
        EXPECT_LT(PoseAnywhere(open, kHurt), 500);
        for (size_t n : {kFirstHurt, kSecondHurt}) {
            const Image hurt = Frame(n);
            EXPECT_GT(PoseAt(hurt, kHurt, n == kFirstHurt ? 0 : 310, n == kFirstHurt ? 240 : 566), 20000)
                << "frame " << n;
            for (const Pose& pose : {kStanding, kOpenPose})
                EXPECT_LT(PoseAnywhere(hurt, pose), 500) << pose.name << ", frame " << n;
        }
        const Image sinking = Frame(kSinking);
        EXPECT_GT(PoseAnywhere(sinking, kFolded), 10000);
        for (const Pose& pose : {kHurt, kStanding, kOpenPose})
            EXPECT_LT(PoseAnywhere(sinking, pose), 500) << pose.name;
    }

    // Beaten: the note where it sank, nothing of the fight left, door 1 and the floor hatch
    // drawn open, and its last page moved beside it, whole.
    {
        SCOPED_TRACE("beaten");
        const Image f = Frame(kBeaten);
        EXPECT_GT(PoseAt(f, kSmall, 310, 370), 1000);
        for (const Pose& pose : {kStanding, kOpenPose, kHurt, kFolded})
            EXPECT_LT(PoseAnywhere(f, pose), 500) << pose.name;
        ExpectDoors(f, 0);
        ExpectLastPageWholeBesideTheNote(f);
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

    // Back in room 4: the note where the ReadMe was set up (x 384), its last page beside it
    // and whole, not in its own place above the fight, its doors open, and for the whole stay
    // no risen ReadMe and no lost health.
    {
        SCOPED_TRACE("beaten after the load");
        for (size_t n = kBackInRoom4; n <= kStillBeaten; n += 25) {
            const Image f = Frame(n);
            EXPECT_GT(PoseAt(f, kSmall, 352, 416), 1000) << "frame " << n;
            for (const Pose& pose : {kStanding, kOpenPose, kHurt, kFolded})
                EXPECT_LT(PoseAnywhere(f, pose), 500) << pose.name << ", frame " << n;
            for (int k = 0; k < 5; ++k)
                EXPECT_GT(HealthUnit(f, k), 500) << "unit " << k << ", frame " << n;
        }
        const Image f = Frame(kStillBeaten);
        ExpectDoors(f, 0);
        ExpectLastPageWholeBesideTheNote(f);
        EXPECT_LT(CountWithin(f, 560, kBandTop + 144, 816, kBandTop + 232, kPanel, 12), 100)
            << "not in its own place";
    }
}

} // namespace
