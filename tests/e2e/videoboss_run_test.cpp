// The real game, run headless on the generated world and driven only by the scripted input of
// videoboss_run.script (its comments say which frame does what): from a save at sector 3 room
// 0's station over the ledge into the VideoBoss's shaft, its six electron guns broken by the
// thrown hand as they open, its fan of shots sent back until it is beaten, the fire suit, and
// a save at room 0's station; then a second run from that save walks into the shaft again and
// finds the boss beaten and the suit still worn.
#include "tests/e2e/game_run.h"
#include "tools/makeworld/art_videoboss.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

using namespace e2e;
namespace fs = std::filesystem;

// Frames of the first run, each a step of the script.
constexpr size_t kBesideStation = 690; // resumed in room 0
constexpr size_t kIntro = 2121;        // held on the platform, the boss's text shown
constexpr size_t kFirstFight = 2721;   // down the shaft: gun 0 open, guns 1 and 2 sweeping
constexpr size_t kGun0Broken = 2861;
constexpr size_t kAllBroken = 6291;
constexpr size_t kFan = 6422;          // the boss down beside the hero, its shots sent back
constexpr size_t kSuitGiven = 7274;    // beaten: the suit and the fire arm
// The boss's texts, read over the time each is shown: the intro while the hero is held (frames
// 1922 to 2296), the beaten text from just after it comes up (7196) until he has walked on
// along the platform (its panel stands whole on the screen until 7285).
constexpr size_t kIntroEarly = kIntro - 150, kIntroLate = kIntro + 150;
constexpr size_t kBeatenEarly = kSuitGiven - 60, kBeatenLate = kSuitGiven + 8;
constexpr size_t kRestorePage = 8071;  // back at room 0's station
// The second run.
constexpr size_t kShaftEntered = 1351;
constexpr size_t kBeatenBoss = 1911;

// The hero's flat colours.
constexpr uint32_t kHeroBlue[] = {0xFF2E7DD1, 0xFF3490F0};
constexpr uint32_t kFireSuit[] = {0xFFE0501E, 0xFFFF6325};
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

// An electron's bead, orbit or shine.
bool Electron(uint32_t c)
{
    for (uint32_t part : {kElectron, kElectronOrbit, kElectronShine})
        if (Near(c, part, 6))
            return true;
    return false;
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

class VideoBossRunTest : public GameRunTest {};

TEST_F(VideoBossRunTest, GunsBrokenShotsReturnedFireSuitSavedAndTheBossStaysBeaten)
{
    const std::string script = ReadAll(VIDEOBOSS_SCRIPT);
    ASSERT_FALSE(script.empty()) << VIDEOBOSS_SCRIPT;
    // As a player who has beaten the first two bosses: three arm slots, the large hand, keys 0
    // and 1 and the three health upgrades of sectors 1 and 2.
    SavedGame save = AtSectorThreesStation();
    save.healthUpgrades = 7;
    WriteSave(save);

    ASSERT_EQ(Run(script, FrameList()
                              .Add(kBesideStation)
                              .Add(kIntroEarly)
                              .Add(kIntro)
                              .Add(kIntroLate)
                              .Add(kFirstFight)
                              .Add(kGun0Broken)
                              .Add(kAllBroken)
                              .Add(kFan)
                              .Add(kBeatenEarly)
                              .Add(kSuitGiven)
                              .Add(kBeatenLate)
                              .Add(kRestorePage)
                              .Text()),
              0)
        << stderrText;
    ExpectNoSanitizerReport();
    ASSERT_GE(FrameCount(), kRestorePage);

    {
        SCOPED_TRACE("resumed beside the station");
        const Image f = Frame(kBesideStation);
        EXPECT_GT(CountWithin(f, 440, 620, 560, 740, kHeroBlue[0], 24) +
                      CountWithin(f, 440, 620, 560, 740, kHeroBlue[1], 24),
                  200);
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
        SCOPED_TRACE("the first fight");
        const Image f = Frame(kFirstFight);
        EXPECT_GT(GunRow(f, kOpen), 1500) << "gun 0 open";
        EXPECT_GT(GunRow(f, kSweeping), 600) << "guns 1 and 2 sweeping";
        EXPECT_GT(PlayArea(f, kElectron), 1000) << "their beams";
        EXPECT_EQ(GunRow(f, kBroken), 0);
    }
    {
        SCOPED_TRACE("gun 0 broken");
        const Image f = Frame(kGun0Broken);
        EXPECT_GT(PlayArea(f, kBroken), 1500);
        EXPECT_EQ(GunRow(f, kOpen), 0);
    }
    {
        SCOPED_TRACE("every gun broken");
        const Image f = Frame(kAllBroken);
        EXPECT_GT(GunRow(f, kBroken), 3000) << "the two on the screen";
        EXPECT_EQ(GunRow(f, kSweeping), 0);
        EXPECT_EQ(GunRow(f, kOpen), 0);
    }
    {
        SCOPED_TRACE("the fan");
        const Image f = Frame(kFan);
        EXPECT_GT(PlayArea(f, kBossLowered), 5000) << "the boss down on the platform";
        EXPECT_GT(PlayArea(f, kFanShot), 200) << "its shots";
    }
    {
        SCOPED_TRACE("beaten: the fire suit");
        const Image f = Frame(kSuitGiven);
        EXPECT_GT(PlayArea(f, kFireSuit, 12), 500) << "the suit";
        EXPECT_EQ(PlayArea(f, kHeroBlue, 12), 0) << "the plain suit gone";
        EXPECT_GT(PlayArea(f, kFireArm), 50) << "the fire arm";
        EXPECT_EQ(PlayArea(f, kArmBlue), 0);
        EXPECT_GT(PlayArea(f, kTextBox), 2000) << "the text of the beaten boss";
        ExpectFullHealth(f);
    }
    for (size_t n : {kBeatenEarly, kSuitGiven, kBeatenLate}) {
        SCOPED_TRACE("the beaten text, frame " + std::to_string(n));
        ExpectPanelReadable(Frame(n), panels[1], true);
    }
    {
        SCOPED_TRACE("restore-point page");
        const Image f = Frame(kRestorePage);
        EXPECT_GT(CountWithin(f, 256, 340, 768, 440, 0xFFFFFFFF, 24), 200) << "the question";
        EXPECT_GT(PlayArea(f, kFireSuit, 12), 300) << "the hero in the station";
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
    // platform to the boss's place: no guns, no fight, the boss raised and beaten.
    FrameList again;
    again.Add(kBesideStation);
    for (size_t n = kShaftEntered; n <= kBeatenBoss; n += 20)
        again.Add(n);
    again.Add(kBeatenBoss);
    ASSERT_EQ(Run(ScriptUpTo(script, 1333) + "1840 key 0x1E up\n1921 close\n", again.Text()), 0)
        << stderrText;
    ExpectNoSanitizerReport();
    ASSERT_GE(FrameCount(), kBeatenBoss);
    EXPECT_GT(PlayArea(Frame(kBesideStation), kFireSuit, 12), 500) << "the suit from the save";
    for (size_t n = kShaftEntered; n <= kBeatenBoss; n += 20) {
        SCOPED_TRACE("frame " + std::to_string(n));
        const Image f = Frame(n);
        EXPECT_EQ(PlayArea(f, kBroken), 0) << "no broken guns";
        EXPECT_EQ(PlayArea(f, kSweeping) + PlayArea(f, kOpen), 0) << "nor open ones";
        EXPECT_GT(PlayArea(f, kFireSuit, 12), 80);
    }
    {
        const Image f = Frame(kBeatenBoss);
        // Raised over the platform at the top of the shaft, the foot of its screen shows.
        EXPECT_GT(PlayArea(f, kBossBeaten), 1500) << "the boss beaten";
        EXPECT_EQ(PlayArea(f, kBossLowered), 0);
        EXPECT_GT(PlayArea(f, kTextBox), 2000) << "the text of the beaten boss";
        ExpectFullHealth(f);
        SCOPED_TRACE("the beaten text where he stops, without guns");
        ExpectPanelReadable(f, panels[1], false);
    }
    EXPECT_EQ(ReadAll(game / "profile1.kzs"), saved) << "nothing saved in the second run";
}

} // namespace
