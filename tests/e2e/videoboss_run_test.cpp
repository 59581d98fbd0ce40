// The real game, run headless on the generated world: videoboss_run.script (its comments say
// which frame does what) takes it from a save at sector 3 room 0's station over the ledge into
// the VideoBoss's shaft, and a player who sees only the captured frames plays the fight as they
// come, acting a second or more after each look: the six electron guns broken by the hand held
// up through the grate as they open, the fan of shots sent back until the boss is beaten, the
// fire suit; then the save at room 0's station, and a second run from that save that walks into
// the shaft again and finds the boss beaten and the suit still worn.
#include "tests/e2e/game_run.h"
#include "tests/e2e/videoboss_player.h"
#include "tools/makeworld/art_videoboss.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

using namespace e2e;
namespace fs = std::filesystem;

// Frames of the way in, each a step of the script.
constexpr size_t kBesideStation = 690; // resumed in room 0
constexpr size_t kDoorFrame = 1332;    // into room 24 at its east door
constexpr size_t kIntro = 2140;        // held on the west floor, the boss's text shown
// The intro's text, read over the time it is shown while the hero is held (frames 1962 to 2336).
constexpr size_t kIntroEarly = kIntro - 150, kIntroLate = kIntro + 150;
// The fight is the player's: he looks at every 8th frame from the intro on.
constexpr size_t kPlayFrom = 2200, kPlayTo = 20992, kLookEvery = 8;
constexpr int kHandUp = 2126; // the script's last input: the hand held up
// The second run.
constexpr size_t kShaftEntered = 1351;
constexpr size_t kBeatenBoss = 1911;

// The hero's flat colours.
constexpr uint32_t kArmBlue = 0xFF1F4F8A, kFireArm = 0xFF9A2A10;
constexpr uint32_t kTextBox = 0xFFDCD5BF;
// The boss's pictures: its guns by what their muzzles show (sweeping, open to be hit, broken),
// its screen lowered and hit fewer than five times, and beaten; the shots.
using namespace makeworld::videoboss;
constexpr uint32_t kSweeping[] = {kSweepGlow};
constexpr uint32_t kOpen[] = {kTargetGold};
constexpr uint32_t kBroken[] = {kBrokenChar};
constexpr uint32_t kBossLowered[] = {kScreenAngry};
constexpr uint32_t kBossBeaten[] = {kScreenNoSignal};

// A panel of the boss's room as Script.txt gives it, by its text box's size.
struct Panel {
    int width = 0, height = 0;
};

// The panels of the room's block: its first text is the intro, its second the beaten one.
std::vector<Panel> BossRoomPanels(const fs::path& script)
{
    std::istringstream in(ReadAll(script));
    std::string token;
    while (in >> token && token != "[H]:") {
    }
    int count = 0;
    in >> count;
    std::vector<Panel> panels;
    float l = 0, t = 0, r = 0, b = 0;
    for (int i = 0; i < count && in >> l >> t >> r >> b; ++i) {
        panels.push_back({static_cast<int>(r - l), static_cast<int>(b - t)});
        while (in >> token && token != "[*]") {
        }
    }
    return panels;
}

int Channel(uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

// The box colour or its black words, or the blend of the two at the letters' edges.
bool BoxOrWords(uint32_t c)
{
    const double t = Channel(c, 16) / static_cast<double>(Channel(kTextBox, 16));
    return t <= 1.02 && std::abs(Channel(c, 8) - t * Channel(kTextBox, 8)) <= 4 &&
           std::abs(Channel(c, 0) - t * Channel(kTextBox, 0)) <= 4;
}

// The panel's dark rim, nearly opaque over whatever the room draws behind it.
bool Rim(uint32_t c)
{
    return Channel(c, 16) >= 38 && Channel(c, 16) <= 78 && Channel(c, 8) >= 45 &&
           Channel(c, 8) <= 85 && Channel(c, 0) >= 59 && Channel(c, 0) <= 99;
}

// An electron's bead, orbit or shine, or the pale green of one fading out.
bool Electron(uint32_t c)
{
    for (uint32_t part : {kElectron, kElectronOrbit, kElectronShine})
        if (Near(c, part, 6))
            return true;
    const int g = Channel(c, 8);
    return g >= Channel(c, 16) + 24 && g >= Channel(c, 0) + 24;
}

// The panel stands whole in the play area, its box where the camera put it, and nothing is
// drawn over the box or its rim. Where every gun is broken the electrons they let out may fly
// across it (not in the intro, where no gun fires).
void ExpectPanelReadable(const Image& f, const Panel& panel, bool electronsFly)
{
    int x0 = f.width, y0 = f.height, x1 = -1, y1 = -1;
    for (int y = 96; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            if (Near(f.At(x, y), kTextBox, 4)) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    ASSERT_GE(x1, 0) << "no panel";
    const std::string box = "box drawn at (" + std::to_string(x0) + ", " + std::to_string(y0) +
                            ")-(" + std::to_string(x1 + 1) + ", " + std::to_string(y1 + 1) + ")";
    ASSERT_EQ(x1 + 1 - x0, panel.width) << box << ": not whole on the screen";
    ASSERT_EQ(y1 + 1 - y0, panel.height) << box << ": not whole on the screen";
    EXPECT_TRUE(x0 >= 4 && y0 >= 96 + 4 && x1 + 4 < f.width && y1 + 4 < f.height)
        << box << ": its rim leaves the play area";
    int covered = 0;
    std::string first;
    for (int y = std::max(y0 - 4, 96); y <= std::min(y1 + 4, f.height - 1); ++y)
        for (int x = std::max(x0 - 4, 0); x <= std::min(x1 + 4, f.width - 1); ++x) {
            const uint32_t c = f.At(x, y);
            const bool inBox = x >= x0 && x <= x1 && y >= y0 && y <= y1;
            if ((inBox ? BoxOrWords(c) : Rim(c)) || (electronsFly && Electron(c)))
                continue;
            if (covered++ == 0) {
                char text[64];
                std::snprintf(text, sizeof text, "(%d, %d) %08X", x, y, c);
                first = text;
            }
        }
    EXPECT_EQ(covered, 0) << box << ": pixels drawn over it, the first " << first;
}

// Pixels of the play area (below the status band) near the colour, or near any of them.
int PlayArea(const Image& f, uint32_t colour, int tolerance = 4)
{
    return CountWithin(f, 0, 96, 1024, 768, colour, tolerance);
}
template <size_t N> int PlayArea(const Image& f, const uint32_t (&colours)[N], int tolerance = 4)
{
    int n = 0;
    for (uint32_t c : colours)
        n += PlayArea(f, c, tolerance);
    return n;
}
// The same above the hero, where the guns ride on their carrier (some of the hero's own
// shades are near the guns' blues).
template <size_t N> int GunRow(const Image& f, const uint32_t (&colours)[N])
{
    int n = 0;
    for (uint32_t c : colours)
        n += CountWithin(f, 0, 96, 1024, 560, c, 4);
    return n;
}

// The eight units of a hero with three health upgrades: the second row's three over the
// first row's five.
void ExpectFullHealth(const Image& f)
{
    for (int k = 0; k < 5; ++k) {
        const uint32_t unit = k < 3 ? kHealthBlue : kHealthRed;
        EXPECT_GT(HealthUnit(f, k, unit), 500) << "unit " << k;
    }
}

// The script's lines up to frame `last`: the way from the station into the shaft.
std::string ScriptUpTo(const std::string& script, int last)
{
    std::istringstream in(script);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        int frame = 0;
        if (std::istringstream(line) >> frame && frame > last)
            continue;
        out += line + "\n";
    }
    return out;
}

// The script's lines and the player's, in the order of their frames.
std::string Merged(const std::string& script, const std::string& played)
{
    std::vector<std::pair<int, std::string>> lines;
    std::istringstream in(script + played);
    for (std::string line; std::getline(in, line);) {
        int frame = 0;
        if (std::istringstream(line) >> frame)
            lines.emplace_back(frame, line);
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string out;
    for (const auto& line : lines)
        out += line.second + "\n";
    return out;
}

class VideoBossRunTest : public GameRunTest {
protected:
    // The first run: the script's way in, with every input from room 24's door on `late` frames
    // later, and the fight played by `player`. Frames `frames` are captured besides those he
    // looks at. Checks that he comes in at the door and keeps a person's pace from there on.
    void PlayTheFight(VideoBossPlayer& player, int late, const std::string& frames)
    {
        std::string script = ReadAll(VIDEOBOSS_SCRIPT);
        ASSERT_FALSE(script.empty()) << VIDEOBOSS_SCRIPT;
        if (late != 0)
            script = ShiftedFrom(script, kDoorFrame, late);
        // As a player who has beaten the first two bosses: three arm slots, the large hand,
        // keys 0 and 1 and the three health upgrades of sectors 1 and 2.
        SavedGame save = AtSectorThreesStation();
        save.healthUpgrades = 7;
        WriteSave(save);
        std::string judged = FrameList().Add(kDoorFrame - 1).Add(kDoorFrame).Text();
        if (!frames.empty())
            judged += "," + frames;
        ASSERT_EQ(RunLive(script, player, kPlayFrom + late, kPlayTo + late, kLookEvery,
                          static_cast<size_t>(player.Delay()), judged),
                  0)
            << stderrText;
        ExpectNoSanitizerReport();
        EXPECT_EQ(PaceFault(Merged(script, player.sent), kDoorFrame), "");
        // Room 0 at its west door, then room 24 at its east door.
        const Image before = Frame(kDoorFrame - 1), in = Frame(kDoorFrame);
        EXPECT_GT(HeroPixels(before, 0, 380, 80, 480), 100) << "in room 0's west door";
        EXPECT_GT(HeroPixels(in, 824, 96, 1024, 768), 300) << "at room 24's east door";
        EXPECT_EQ(HeroPixels(in, 0, 96, 824, 768), 0);
    }

    // The fight from room 24's door, played by a player who acts a second (60 frames) or more
    // after each look, with every input from the door on `late` frames later: he sees guns
    // open and break, the boss come down and fire its fan, and wins the fire suit.
    void BeatFromTheDoor(int late)
    {
        constexpr int kDelay = 60;
        VideoBossPlayer player(kDelay + late, kHandUp + late, 0x1E);
        ASSERT_NO_FATAL_FAILURE(PlayTheFight(player, late, ""));
        EXPECT_NE(player.firstOpen, 0u) << "an open gun";
        EXPECT_NE(player.firstBroken, 0u) << "a broken one";
        EXPECT_EQ(player.breaks, 6) << "guns seen broken";
        EXPECT_NE(player.bossDown, 0u) << "the boss down on the floors";
        EXPECT_NE(player.fanShots, 0u) << "its fan";
        ASSERT_NE(player.suit, 0u) << "beaten: the fire suit";
        const Image f = Frame(player.suit);
        EXPECT_GT(FireSuitPixels(f, 0, 96, 1024, 768), 500) << "the suit";
        EXPECT_GT(PlayArea(f, kFireArm), 50) << "the fire arm";
    }
};

// Once the boss is beaten, counted from the player's first act after he sees the suit: east
// along the floors, hopping over the bench and the east post onto the lift and the walkway;
// the hand opens door 0 and he walks through into room 0, off the ledge and down into the
// station, whose page he answers with "Save and Continue".
const char* const kWayToTheStation = "0 key 0x20 down\n"
                                     "13 key 0x39 down\n"
                                     "27 key 0x39 up\n"
                                     "%JUMPS%"
                                     "650 key 0x20 up\n"
                                     "663 move -3000 -3000\n"
                                     "676 move 1010 434\n"
                                     "689 mouse 0 down\n"
                                     "702 mouse 0 up\n"
                                     "715 key 0x20 down\n"
                                     "944 move -600 -300\n"
                                     "1071 move -3000 -3000\n"
                                     "1084 move 336 384\n"
                                     "1097 mouse 0 down\n"
                                     "1110 mouse 0 up\n"
                                     "1210 close\n";
constexpr int kRestorePage = 1090; // the station's page, before the answer

std::string WayToTheStation()
{
    std::string jumps;
    for (int at = 100; at <= 580; at += 30)
        jumps += std::to_string(at) + " key 0x39 down\n" + std::to_string(at + 14) +
                 " key 0x39 up\n";
    std::string way = kWayToTheStation;
    return way.replace(way.find("%JUMPS%"), 7, jumps);
}

// The first frame the player looks at, at or after n, when he looks from frame `from` on.
size_t LookAtOrAfter(size_t n, size_t from)
{
    return n <= from ? from : from + (n - from + kLookEvery - 1) / kLookEvery * kLookEvery;
}

// The fight as the door run eight frames late plays it, a second behind what the player sees;
// then the save at room 0's station, and a second run from that save.
TEST_F(VideoBossRunTest, GunsBrokenShotsReturnedFireSuitSavedAndTheBossStaysBeaten)
{
    constexpr int kDelay = 60, kLate = 8;
    VideoBossPlayer player(kDelay + kLate, kHandUp + kLate, 0x1E);
    player.afterWin = WayToTheStation();
    ASSERT_NO_FATAL_FAILURE(PlayTheFight(
        player, kLate,
        FrameList().Add(kBesideStation).Add(kIntroEarly).Add(kIntro).Add(kIntroLate).Text()));
    ASSERT_NE(player.suit, 0u) << "the boss never beaten";
    ASSERT_GE(FrameCount(), static_cast<size_t>(player.afterWinFrom + kRestorePage));

    {
        SCOPED_TRACE("resumed beside the station");
        const Image f = Frame(kBesideStation);
        EXPECT_GT(HeroPixels(f, 440, 620, 560, 740), 200);
        ExpectFullHealth(f);
    }
    // The boss's two texts, each read whole while it is shown.
    const std::vector<Panel> panels = BossRoomPanels(game / "GameData/Sector3/Script.txt");
    ASSERT_EQ(panels.size(), 2u);
    for (size_t n : {kIntroEarly, kIntro, kIntroLate}) {
        SCOPED_TRACE("the intro, frame " + std::to_string(n));
        ExpectPanelReadable(Frame(n), panels[0], false);
    }
    {
        SCOPED_TRACE("the introduction");
        const Image f = Frame(kIntro);
        EXPECT_GT(PlayArea(f, kTextBox), 5000) << "the boss's text";
        ExpectFullHealth(f);
    }
    {
        // Two looks after the first gun opened, its neighbours' beams under way.
        ASSERT_NE(player.firstOpen, 0u);
        const size_t n = player.firstOpen + 2 * kLookEvery;
        SCOPED_TRACE("the first gun open, frame " + std::to_string(n));
        const Image f = Frame(n);
        EXPECT_GT(GunRow(f, kOpen), 1500) << "its gold bull's-eye";
        EXPECT_GT(GunRow(f, kSweeping), 600) << "guns sweeping";
        EXPECT_GT(PlayArea(f, kElectron), 1000) << "their beams";
        EXPECT_EQ(GunRow(f, kBroken), 0);
    }
    {
        SCOPED_TRACE("the first gun broken, frame " + std::to_string(player.firstBroken));
        ASSERT_NE(player.firstBroken, 0u);
        const Image f = Frame(player.firstBroken);
        EXPECT_GT(PlayArea(f, kBroken), 1500);
        EXPECT_EQ(GunRow(f, kOpen), 0);
    }
    {
        SCOPED_TRACE("every gun broken, frame " + std::to_string(player.allBroken));
        ASSERT_NE(player.allBroken, 0u);
        const Image f = Frame(player.allBroken);
        EXPECT_GT(GunRow(f, kBroken), 3000) << "those on the screen";
        EXPECT_EQ(GunRow(f, kSweeping), 0);
        EXPECT_EQ(GunRow(f, kOpen), 0);
    }
    {
        SCOPED_TRACE("the fan, frame " + std::to_string(player.bossDown));
        ASSERT_NE(player.bossDown, 0u);
        const Image f = Frame(player.bossDown);
        EXPECT_GT(PlayArea(f, kBossLowered), 5000) << "the boss down beside the hero";
        EXPECT_GT(PlayArea(f, kFanShot), 200) << "its shots";
    }
    {
        SCOPED_TRACE("beaten: the fire suit, frame " + std::to_string(player.suit));
        const Image f = Frame(player.suit);
        EXPECT_GT(FireSuitPixels(f, 0, 96, 1024, 768), 500) << "the suit";
        EXPECT_EQ(HeroPixels(f, 0, 96, 1024, 768), 0) << "the plain suit gone";
        EXPECT_GT(PlayArea(f, kFireArm), 50) << "the fire arm";
        EXPECT_EQ(PlayArea(f, kArmBlue), 0);
        EXPECT_GT(PlayArea(f, kTextBox), 2000) << "the text of the beaten boss";
        ExpectFullHealth(f);
    }
    // The beaten text, read whole from when the suit shows until he walks off east.
    for (size_t n = player.suit; n <= player.suit + 64; n += 32) {
        SCOPED_TRACE("the beaten text, frame " + std::to_string(n));
        ExpectPanelReadable(Frame(n), panels[1], true);
    }
    {
        SCOPED_TRACE("restore-point page");
        const Image f = Frame(LookAtOrAfter(player.afterWinFrom + kRestorePage, kPlayFrom + kLate));
        EXPECT_GT(CountWithin(f, 256, 340, 768, 440, 0xFFFFFFFF, 24), 200) << "the question";
        EXPECT_GT(FireSuitPixels(f, 0, 96, 1024, 768), 300) << "the hero in the station";
    }

    // "Save and Continue": the boss and the suit are in profile 1 with the rest of the save.
    const std::string saved = ReadAll(game / "profile1.kzs");
    ASSERT_EQ(saved.size(), 583u);
    auto byte = [&](size_t i) { return static_cast<int>(static_cast<unsigned char>(saved[i])); };
    EXPECT_EQ(byte(8), 1) << "readMeBeaten";
    EXPECT_EQ(byte(9), 1) << "soundBossBeaten";
    EXPECT_EQ(byte(10), 1) << "videoBossBeaten";
    EXPECT_EQ(byte(13), 1) << "armUpgrade";
    EXPECT_EQ(byte(14), 1) << "fireSuit";
    EXPECT_EQ(byte(15), 7) << "health upgrades";
    EXPECT_EQ(byte(17) | byte(18) << 8, 3) << "sector";
    EXPECT_EQ(byte(19) | byte(20) << 8, 0) << "room";
    EXPECT_EQ(byte(21) & byte(22), 255) << "at the station";

    // Profile 1 again, resumed at the station in the suit; into the shaft and along the
    // floors to the boss's place: no guns, no fight, the boss raised and beaten.
    FrameList again;
    again.Add(kBesideStation);
    for (size_t n = kShaftEntered; n <= kBeatenBoss; n += 20)
        again.Add(n);
    again.Add(kBeatenBoss);
    ASSERT_EQ(Run(ScriptUpTo(ReadAll(VIDEOBOSS_SCRIPT), 1624) + "1840 key 0x1E up\n1921 close\n",
                  again.Text()),
              0)
        << stderrText;
    ExpectNoSanitizerReport();
    ASSERT_GE(FrameCount(), kBeatenBoss);
    EXPECT_GT(FireSuitPixels(Frame(kBesideStation), 0, 96, 1024, 768), 500)
        << "the suit from the save";
    for (size_t n = kShaftEntered; n <= kBeatenBoss; n += 20) {
        SCOPED_TRACE("frame " + std::to_string(n));
        const Image f = Frame(n);
        EXPECT_EQ(PlayArea(f, kBroken), 0) << "no broken guns";
        EXPECT_EQ(PlayArea(f, kSweeping) + PlayArea(f, kOpen), 0) << "nor open ones";
        EXPECT_GT(FireSuitPixels(f, 0, 96, 1024, 768), 80);
    }
    {
        const Image f = Frame(kBeatenBoss);
        // Raised over the floors at the top of the shaft, the foot of its screen shows.
        EXPECT_GT(PlayArea(f, kBossBeaten), 1500) << "the boss beaten";
        EXPECT_EQ(PlayArea(f, kBossLowered), 0);
        EXPECT_GT(PlayArea(f, kTextBox), 2000) << "the text of the beaten boss";
        ExpectFullHealth(f);
        SCOPED_TRACE("the beaten text where he stops, without guns");
        ExpectPanelReadable(f, panels[1], false);
    }
    EXPECT_EQ(ReadAll(game / "profile1.kzs"), saved) << "nothing saved in the second run";
}

TEST_F(VideoBossRunTest, BeatenFromTheDoor)
{
    BeatFromTheDoor(0);
}

// The same fight with every input from the door on eight frames late: a fight that only one
// exact timing wins is not one a player can win.
TEST_F(VideoBossRunTest, BeatenFromTheDoorEightFramesLater)
{
    BeatFromTheDoor(8);
}

} // namespace
