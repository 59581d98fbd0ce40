// The real game, run headless on the generated world and driven only by the scripted input of
// soundboss_run.script and soundboss_door_run.script (their comments say which frame does what):
// the way from sector 2's first station through the gallery, its floor switches pressed in
// order, into the enemy room; the SoundBoss fought with the thrown hand until it is beaten, its
// door, and a save at sector 3's first station; a second visit of its hall from that save, where
// the beaten boss no longer fights; and the fight as a player has it, from the hall's west door
// on at a person's pace, on time and with every input from that door on eight frames late.
#include "tests/e2e/game_run.h"

#include "tools/makeworld/art_soundboss.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace e2e;
namespace fs = std::filesystem;

// The boss's frames, each by a patch of its own: the low amber bars of its equaliser while it
// stands (some 190 pixels), the tall cyan ones while it hops (some 480), the blank screen of
// the beaten heap (some 700).
constexpr uint32_t kBossStanding = makeworld::soundboss::kStandingBars;
constexpr uint32_t kBossHopping = makeworld::soundboss::kHoppingBars;
constexpr uint32_t kBossBeaten = makeworld::soundboss::kDeadScreen;
constexpr int kStandingShows = 120, kHoppingShows = 200, kBeatenShows = 400;
constexpr uint32_t kTextPanel = 0xFFDED6C1;    // a room text's panel
constexpr uint32_t kSwitchUp = 0xFF40C040;     // a floor switch's cap, up
constexpr uint32_t kSwitchPressed = 0xFF208020; // and pressed flat
constexpr uint32_t kDoorShut = 0xFF7A4A2A;
constexpr uint32_t kOpenDoor = 0xFF30B050;     // an open door's frame
constexpr uint32_t kHover = 0xFFBBBBBB;
constexpr uint32_t kHeroBlue = 0xFF3490F0;
constexpr uint32_t kSpeakerBox = makeworld::soundboss::kSpeakerBox;
constexpr uint32_t kNote = makeworld::soundboss::kNote;

// The door run: he comes into the hall at its west door at this frame, and from here on every
// input follows the one before by a person's pace.
constexpr int kDoorFrame = 4314;

int Count(const Image& f, uint32_t colour) { return CountWithin(f, 0, 96, 1024, 768, colour, 4); }

int HealthUnits(const Image& f)
{
    int units = 0;
    for (int k = 0; k < 8; ++k)
        units += HealthUnit(f, k) > 500 ? 1 : 0;
    return units;
}

// Six points of health, as room 11's heart leaves them: the first square blue, four red.
bool SixPoints(const Image& f)
{
    return HealthUnit(f, 0, kHealthBlue) > 500 && HealthUnits(f) == 4;
}

// The hero's suit in a block of the screen.
int HeroIn(const Image& f, int x0, int x1)
{
    return CountWithin(f, x0, 96, x1, 768, kHeroBlue, 40);
}

// The gallery's floor, seen with the camera at the bottom of the room: the exit's switches
// 1 to 3 stand in columns 20, 25 and 30, the exit beside the last in the east wall. Each
// switch reads U (up), P (pressed) or ? (covered, by the hero walking over it, say).
std::string SwitchLooks(const Image& f)
{
    std::string s;
    for (int k = 1; k <= 3; ++k) {
        const int x = 32 * (15 + 5 * k);
        const bool up = CountWithin(f, x, 680, x + 32, 704, kSwitchUp, 24) > 60;
        const bool pressed = CountWithin(f, x, 680, x + 32, 704, kSwitchPressed, 24) > 25;
        s += up == pressed ? '?' : up ? 'U' : 'P';
    }
    return s;
}

bool ExitOpen(const Image& f)
{
    return CountWithin(f, 992, 576, 1024, 704, kDoorShut, 24) == 0 &&
           CountWithin(f, 992, 576, 1024, 704, kOpenDoor, 24) > 500;
}

class SoundBossRunTest : public GameRunTest {
protected:
    // The script's runs, and a save in sector 2 as a player who beat the ReadMe and took
    // key 0 has it.
    void SetUpRuns(uint16_t room)
    {
        runs = SplitRuns(ReadAll(SOUNDBOSS_SCRIPT), "# --- run");
        ASSERT_EQ(runs.size(), 3u) << SOUNDBOSS_SCRIPT;
        SavedGame save;
        save.sector = 2;
        save.room = room;
        save.keys[0] = 1;
        save.readMeBeaten = true;
        save.armSlots = 3;
        WriteSave(save);
    }

    // The door run, with every input from the door on `late` frames later, judged from its
    // frames: he comes in at the west door; the introduction holds him; the boss hops at him
    // dropping notes, a speaker breaks and the boss is beaten; its door opens, he goes through
    // it and saves at sector 3's station.
    void BeatFromTheDoor(int late)
    {
        std::string script = ReadAll(SOUNDBOSS_DOOR_SCRIPT);
        ASSERT_FALSE(script.empty()) << SOUNDBOSS_DOOR_SCRIPT;
        if (late != 0)
            script = ShiftedFrom(script, kDoorFrame, late);
        EXPECT_EQ(PaceFault(script, kDoorFrame), "");
        ASSERT_NO_FATAL_FAILURE(SetUpRuns(0));

        // Before the door the frames are those of the run on time; the fight's follow the
        // inputs from the door on.
        const auto at = [late](size_t n) { return n < kDoorFrame ? n : n + late; };
        constexpr size_t kFightFrom = 4887, kFightTo = 5203, kStep = 3;
        FrameList frames;
        frames.Add(kDoorFrame - 1).Add(kDoorFrame).Add(4603);
        for (size_t n = kFightFrom; n < kFightTo; n += kStep)
            frames.Add(at(n));
        frames.Add(at(kFightTo)).Add(at(5303)).Add(at(5820)).Add(at(6063));
        ASSERT_EQ(Run(script, frames.Text()), 0) << stderrText;
        ExpectNoSanitizerReport();
        ASSERT_GE(FrameCount(), at(6200));

        // Room 14 at its east door, then the hall at its west door, the boss standing far off.
        {
            const Image before = Frame(kDoorFrame - 1), in = Frame(kDoorFrame);
            EXPECT_GT(Count(before, kTextPanel), 5000) << "room 14's \"Mind the gap.\"";
            EXPECT_GT(HeroIn(before, 900, 1024), 300) << "at room 14's east door";
            EXPECT_LT(Count(in, kTextPanel), 100) << "out of room 14";
            EXPECT_GT(HeroIn(in, 0, 120), 300) << "at the hall's west door";
            EXPECT_EQ(HeroIn(in, 120, 1024), 0);
            EXPECT_GT(CountWithin(in, 700, 96, 840, 768, kBossStanding, 4), kStandingShows)
                << "the boss standing some 700 pixels east";
        }
        // The introduction holds him some 450 pixels from the boss, his health full.
        const Image intro = Frame(4603);
        EXPECT_GT(Count(intro, kTextPanel), 5000) << "\"I am the SoundBoss.\"";
        EXPECT_GT(Count(intro, kBossStanding), kStandingShows);
        EXPECT_GT(HeroIn(intro, 290, 350), 300) << "held where the boss noticed him";
        EXPECT_TRUE(SixPoints(intro));
        // The fight: the boss hops (its cyan bars) dropping its pink notes, and it is beaten
        // at the latest by the end of the window.
        bool hopped = false;
        int notes = 0;
        for (size_t n = kFightFrom; n < kFightTo; n += kStep) {
            const Image f = Frame(at(n));
            hopped = hopped || Count(f, kBossHopping) > kHoppingShows;
            notes = std::max(notes, Count(f, kNote));
        }
        EXPECT_TRUE(hopped);
        EXPECT_GT(notes, 1000) << "its notes";
        for (size_t n : {kFightTo, size_t{5303}}) {
            const Image f = Frame(at(n));
            EXPECT_GT(Count(f, kBossBeaten), kBeatenShows) << "the beaten heap, frame " << n;
            EXPECT_EQ(Count(f, kBossHopping) + Count(f, kBossStanding), 0) << "frame " << n;
            EXPECT_GT(Count(f, kTextPanel), 3000) << "\"The SoundBoss is beaten.\", frame " << n;
            EXPECT_TRUE(SixPoints(f)) << "health refilled, frame " << n;
            // Speakers are broken, gone with their boxes.
            EXPECT_LT(Count(f, kSpeakerBox), Count(intro, kSpeakerBox) / 2) << "frame " << n;
        }
        // The hall's east door open before him, and through it sector 3 room 0's station
        // page with "Save and Continue" under the cursor.
        {
            const Image f = Frame(at(5820));
            EXPECT_GT(CountWithin(f, 992, 352, 1024, 480, kOpenDoor, 24), 400) << "the east door open";
            EXPECT_EQ(CountWithin(f, 992, 352, 1024, 480, kDoorShut, 24), 0);
            EXPECT_GT(HeroIn(f, 850, 992), 300) << "at the east door";
        }
        ExpectSavedAtSectorThreesStation(Frame(at(6063)));
    }

    // Sector 3 room 0's station page, "Save and Continue" under the cursor, and the save it
    // wrote: the boss beaten, its reward and the key kept.
    void ExpectSavedAtSectorThreesStation(const Image& page)
    {
        EXPECT_GT(CountWithin(page, 262, 448, 410, 512, kHover, 24), 10) << "Save and Continue hovered";
        EXPECT_EQ(Count(page, kBossBeaten), 0) << "out of the hall";
        const std::string saved = ReadAll(game / "profile1.kzs");
        ASSERT_GE(saved.size(), 583u);
        EXPECT_EQ(saved[4], 1) << "key 0 kept";
        EXPECT_EQ(saved[8], 1) << "readMeBeaten";
        EXPECT_EQ(saved[9], 1) << "soundBossBeaten";
        EXPECT_EQ(saved[13], 1) << "armUpgrade, the boss's reward";
        EXPECT_EQ(saved.substr(17, 6), std::string("\x03\x00\x00\x00\xFF\xFF", 6))
            << "sector 3 room 0, at the station";
    }

    std::vector<std::string> runs;
};

TEST_F(SoundBossRunTest, FromSectorTwosStationThroughTheGalleryIntoTheEnemyRoom)
{
    ASSERT_NO_FATAL_FAILURE(SetUpRuns(0));
    ASSERT_EQ(Run(runs[0], "700,1000,1800,2070,2150,2245,2313-2360,2400"), 0) << stderrText;
    ExpectNoSanitizerReport();
    ASSERT_GE(FrameCount(), 2400u);

    // Room 0: room text, the hero beside the station; then the gallery's ledge with its text,
    // and the lift's ride down.
    EXPECT_GT(Count(Frame(700), kTextPanel), 5000) << "room 0's text";
    EXPECT_GT(CountWithin(Frame(1000), 0, 96, 500, 600, kHeroBlue, 40), 200) << "on the ledge";
    EXPECT_GT(Count(Frame(1000), kTextPanel), 5000) << "the gallery's text";
    EXPECT_GT(CountWithin(Frame(1800), 0, 600, 600, 768, kHeroBlue, 40), 200) << "down at the floor";

    // The switches go down one by one in their order, and the exit opens with the third.
    const struct {
        size_t frame;
        const char* looks;
        bool open;
    } steps[] = {{2070, "UUU", false}, {2150, "PUU", false}, {2245, "PPU", false}, {2335, "PPP", true}};
    for (const auto& step : steps) {
        const Image f = Frame(step.frame);
        EXPECT_EQ(SwitchLooks(f), step.looks) << "frame " << step.frame;
        EXPECT_EQ(ExitOpen(f), step.open) << "frame " << step.frame;
    }
    // He walks to the exit over the pressed switches: none pops up, the exit stays open.
    for (size_t n = 2313; n <= 2360; ++n) {
        const Image f = Frame(n);
        EXPECT_EQ(SwitchLooks(f).find('U'), std::string::npos) << SwitchLooks(f) << ", frame " << n;
        EXPECT_TRUE(ExitOpen(f)) << "frame " << n;
    }
    // And out through it: room 11's text panel.
    EXPECT_GT(Count(Frame(2400), kTextPanel), 5000) << "room 11's text";
    for (size_t n : {size_t{1000}, size_t{1800}, size_t{2335}, size_t{2400}})
        EXPECT_EQ(HealthUnits(Frame(n)), 5) << "frame " << n;
}

TEST_F(SoundBossRunTest, BeatenByTheThrownHandStaysBeatenAcrossASave)
{
    ASSERT_NO_FATAL_FAILURE(SetUpRuns(19));
    ASSERT_EQ(Run(runs[1], "900,1120-1300,1998"), 0) << stderrText;
    ExpectNoSanitizerReport();
    ASSERT_GE(FrameCount(), 2003u);

    // The introduction: the boss standing, its text, the hero held and whole.
    {
        const Image f = Frame(900);
        EXPECT_GT(Count(f, kBossStanding), kStandingShows);
        EXPECT_GT(Count(f, kTextPanel), 5000) << "\"I am the SoundBoss.\"";
        EXPECT_EQ(HealthUnits(f), 5);
    }
    // The fight: it hops (its second frame), its notes and shots cost the hero health; it is
    // beaten by frame 1250 and stays so, the hero's health refilled.
    bool hopped = false;
    int lowest = 5;
    for (size_t n = 1120; n < 1250; ++n) {
        const Image f = Frame(n);
        hopped = hopped || Count(f, kBossHopping) > kHoppingShows;
        lowest = std::min(lowest, HealthUnits(f));
    }
    EXPECT_TRUE(hopped);
    EXPECT_LT(lowest, 5) << "the fight hurt";
    EXPECT_GT(lowest, 0);
    for (size_t n : {size_t{1250}, size_t{1300}}) {
        const Image f = Frame(n);
        EXPECT_GT(Count(f, kBossBeaten), kBeatenShows) << "frame " << n;
        EXPECT_GT(Count(f, kTextPanel), 3000) << "\"The SoundBoss is beaten.\", frame " << n;
        EXPECT_EQ(Count(f, kBossHopping) + Count(f, kBossStanding), 0) << "frame " << n;
        EXPECT_EQ(HealthUnits(f), 5) << "frame " << n;
    }
    // Through the opened east door into sector 3 room 0 and its station.
    ExpectSavedAtSectorThreesStation(Frame(1998));

    // Second run from that save: west through sector 3's door back into the hall, where the
    // boss stands beaten and never fights again.
    FrameList again;
    again.Add(850).Add(1100);
    for (size_t n = 900; n < 1300; n += 4)
        again.Add(n);
    ASSERT_EQ(Run(runs[2], again.Text()), 0) << stderrText;
    ExpectNoSanitizerReport();
    ASSERT_GE(FrameCount(), 1300u);
    EXPECT_EQ(Count(Frame(850), kBossBeaten), 0) << "still in sector 3";
    {
        const Image f = Frame(1100);
        EXPECT_GT(Count(f, kBossBeaten), kBeatenShows);
        EXPECT_GT(Count(f, kTextPanel), 3000) << "\"The SoundBoss is beaten.\"";
    }
    for (size_t n = 900; n < 1300; n += 4) {
        const Image f = Frame(n);
        EXPECT_EQ(Count(f, kBossHopping) + Count(f, kBossStanding), 0) << "frame " << n;
        EXPECT_EQ(HealthUnits(f), 5) << "frame " << n;
    }
}

// A player's fight: into the hall by the door a player comes through, every input from that
// door on at a person's pace.
TEST_F(SoundBossRunTest, BeatenFromTheDoor)
{
    BeatFromTheDoor(0);
}

// The same fight with every input from the door on eight frames late: a fight that only one
// exact timing wins is not one a player can win.
TEST_F(SoundBossRunTest, BeatenFromTheDoorEightFramesLater)
{
    BeatFromTheDoor(8);
}

} // namespace
