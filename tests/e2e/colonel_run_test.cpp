// The real game, run headless on the generated world and driven only by the scripted input of
// colonel_run.script (its comments say which frame does what): from the front end into a save
// at sector 4 room 0's station, over the spikes and the lava, down room 3's shaft and into the
// colonel's arena, where he introduces himself and attacks three times (flying over dropping
// enemies, then charging or diving to grip the hero: twice riding his arm at the east end, once
// on the plate against the low post), takes three strikes of the hand in his weak spot and
// breaks the floor into the lower arena, where the duel of bouncing shots kills him; the credits
// roll and Escape ends them at the front end. What he drops in his flights (Bytes, NoteBats,
// BigBugs) is fought on the way. And the fight as a player has it
// (colonel_door_run.script), from the room's west door on at a person's pace, on time and with
// every input from that door on eight frames late.
#include "tests/e2e/game_run.h"
#include "tools/makeworld/art_colonel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace e2e;
namespace fs = std::filesystem;

constexpr size_t kWalkedOut = 700;    // beside the station, on its left
constexpr size_t kOnTheLava = 850;    // walking on the lava
constexpr size_t kShaftBottom = 1440; // at the bottom of room 3's shaft
constexpr size_t kIntroFrom = 2200;   // the colonel's text opens around here
constexpr size_t kIntroTo = 2800;     // and is gone by here
constexpr size_t kFlight = 2820;      // he flies west dropping Bytes
constexpr size_t kOnTheArm = 3400;    // the hero caught on his arm as it sweeps back west
constexpr size_t kGripped = 3440;     // held on it, two way-points set
constexpr size_t kAfterFirst = 3600;  // he has left the grip, the hero on his way to the plate
// His three flights, from just before his first drop until after his second (the NoteBat comes
// alone), before the hero's first kill: the Bytes, the NoteBat and the BigBugs he drops, each
// first seen next to him.
constexpr std::pair<size_t, size_t> kByteFlight = {2828, 2900};
constexpr std::pair<size_t, size_t> kNoteBatFlight = {3630, 3695};
constexpr std::pair<size_t, size_t> kBigBugFlight = {4485, 4560};
constexpr size_t kLowerArena = 5700;  // after the third strike: the lower arena, zoomed out
// The duel: before the first hit and after each of the first three (he rises as he spins).
constexpr size_t kDuelHeights[] = {5772, 6300, 6900, 7300};
constexpr size_t kFirstPair = 8342; // the credits open at frame 8159
constexpr size_t kGap = 8662;
constexpr size_t kLastPair = 8892;  // stays until Escape (frame 9000)
constexpr size_t kFrontEnd = 9196;
// Each strike falls in one of these windows (first and last frame), and the colonel stands in
// the screen's columns beside it as he is struck: on his arm the hero is gripped at the east
// end, facing him; on the plate he is gripped from the east.
constexpr std::pair<size_t, size_t> kStrikes[] = {{3440, 3500}, {3960, 4020}, {5300, 5360}};
constexpr std::pair<int, int> kStrikeColumns[] = {{380, 720}, {700, 1024}, {380, 720}};

// The door run: he comes into the colonel's room at its west door at this frame, and from here
// on every input follows the one before by a person's pace.
constexpr int kDoorFrame = 1670;
// In that run: the introduction; the first grip, with the hero on the plate; windows of every
// second frame, each ending after a strike; the lower arena; where the credits open (some
// frames apart between the two runs: the duel's shots go where chance sends them); the front
// end after Escape.
constexpr size_t kDoorIntro = 2330;
constexpr size_t kDoorGrips[] = {3150, 3850, 4580};
constexpr std::pair<size_t, size_t> kDoorStrikes[] = {{3240, 3300}, {3960, 4020}, {4680, 4740}};
constexpr size_t kDoorLowerArena = 5300;
constexpr std::pair<size_t, size_t> kDoorCredits = {7600, 10000};
constexpr size_t kDoorFrontEnd = 11000;

constexpr uint32_t kSuit = 0xFFF0602A;    // the hero in the fire suit (its shades)
// The colonel's frames by their colours: his uniform, the power cell open on his back while he
// dives and grips, the flash of his uniform when struck, his uniform singed as he sinks.
constexpr uint32_t kColonel = makeworld::colonel::kUniform; // also his arm
constexpr uint32_t kPanel = 0xFFDCD5BF;   // the room text's panel
constexpr uint32_t kDiving = makeworld::colonel::kWeakSpot; // his frame with the arm thrust out
constexpr uint32_t kStruckPose = makeworld::colonel::kStruck;
constexpr uint32_t kWayPoint = 0xFFFFD040;
constexpr uint32_t kHand = 0xFFF0C8A0;
constexpr uint32_t kSinking = makeworld::colonel::kScorched; // as he sinks to the lower arena
constexpr uint32_t kCapBand = makeworld::colonel::kCapBand;
constexpr uint32_t kLava = 0xFFEA8B16;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kGrass = 0xFF4FA83A;   // the top of the ground tile of the arena's floor
constexpr uint32_t kOpenDoor = 0xFF30B050; // an open door's frame
// The shades of a Byte and of a NoteBat, and a BigBug's body: none of them a shade of his
// sparks, of the hero or of the hand.
const std::vector<uint32_t> kByte = {0xFFFF8C20, 0xFFCC701A, 0xFF995413, 0xFF804610};
const std::vector<uint32_t> kNoteBat = {0xFFA050F0, 0xFF7038A8, 0xFF9048D8, 0xFF603090};
const std::vector<uint32_t> kBigBug = {0xFFD02828};

// The lit units of the status band's health row.
int HealthUnits(const Image& f)
{
    int units = 0;
    for (int k = 0; k < 5; ++k)
        for (uint32_t colour : {kHealthRed, kHealthBlue})
            units += HealthUnit(f, k, colour) > 500 ? 1 : 0;
    return units;
}

// The first row from the top in which [x0, x1) holds a run of at least 24 pixels near the gold
// of his cap's band: the top of the band; the frame's height when there is none. (The
// zoomed-out view leaves the smears of his earlier places and of his sparks around him, his
// colours among them; the smears of the band lie below him as he rises.)
int CapBandRow(const Image& f, int x0, int x1)
{
    for (int y = 96; y < f.height; ++y) {
        int run = 0;
        for (int x = std::max(x0, 0); x < std::min(x1, f.width); ++x) {
            run = Near(f.At(x, y), kCapBand, 20) ? run + 1 : 0;
            if (run >= 24)
                return y;
        }
    }
    return f.height;
}

// The pixels of the play area (below the status band) near any of some colours.
struct Mask {
    int width = 0, height = 0;
    std::vector<char> in;

    bool At(int x, int y) const { return in[static_cast<size_t>(y) * width + x] != 0; }
    // Its pixels within `radius` of (cx, cy).
    int Around(float cx, float cy, float radius) const;
};

Mask ColourMask(const Image& f, const std::vector<uint32_t>& colours, int tolerance = 8)
{
    Mask m{f.width, f.height, std::vector<char>(f.pixels.size(), 0)};
    for (int y = 96; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            m.in[static_cast<size_t>(y) * f.width + x] =
                std::any_of(colours.begin(), colours.end(),
                            [&](uint32_t c) { return Near(f.At(x, y), c, tolerance); });
    return m;
}

int Mask::Around(float cx, float cy, float radius) const
{
    const int x0 = std::max(0, static_cast<int>(cx - radius));
    const int x1 = std::min(width - 1, static_cast<int>(cx + radius));
    const int y0 = std::max(0, static_cast<int>(cy - radius));
    const int y1 = std::min(height - 1, static_cast<int>(cy + radius));
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            n += At(x, y) && std::hypot(x - cx, y - cy) <= radius ? 1 : 0;
    return n;
}

// A patch of a mask: its pixels that touch one another (8-neighbours).
struct Patch {
    float x = 0, y = 0; // its centre
    int pixels = 0;
    bool atEdge = false; // it touches the play area's border: it may be leaving the view
};

std::vector<Patch> Patches(Mask m)
{
    std::vector<Patch> patches;
    std::vector<std::pair<int, int>> stack;
    for (int y0 = 96; y0 < m.height; ++y0)
        for (int x0 = 0; x0 < m.width; ++x0) {
            if (!m.At(x0, y0))
                continue;
            Patch p;
            double sx = 0, sy = 0;
            m.in[static_cast<size_t>(y0) * m.width + x0] = 0;
            stack.assign(1, {x0, y0});
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                ++p.pixels;
                sx += x;
                sy += y;
                p.atEdge |= x == 0 || y == 96 || x == m.width - 1 || y == m.height - 1;
                for (int ny = std::max(y - 1, 96); ny <= std::min(y + 1, m.height - 1); ++ny)
                    for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, m.width - 1); ++nx)
                        if (m.At(nx, ny)) {
                            m.in[static_cast<size_t>(ny) * m.width + nx] = 0;
                            stack.push_back({nx, ny});
                        }
            }
            p.x = static_cast<float>(sx / p.pixels);
            p.y = static_cast<float>(sy / p.pixels);
            patches.push_back(p);
        }
    return patches;
}

// The floor under the hero: the centre of the largest patch of his suit colour, and below it
// the first row in which a run of 48 pixels of the floor's grass lies within 48 pixels of him
// either side; -1 for that row when it is not on the screen, or for both without a hero.
std::pair<float, int> FloorUnderHero(const Image& f)
{
    Patch hero;
    for (const Patch& p : Patches(ColourMask(f, {kSuit}, 30)))
        if (p.pixels > hero.pixels)
            hero = p;
    if (hero.pixels < 100)
        return {-1.0f, -1};
    const int x0 = std::max(0, static_cast<int>(hero.x) - 48);
    const int x1 = std::min(f.width, static_cast<int>(hero.x) + 48);
    for (int y = static_cast<int>(hero.y); y < f.height; ++y) {
        int run = 0;
        for (int x = x0; x < x1; ++x) {
            run = Near(f.At(x, y), kGrass, 12) ? run + 1 : 0;
            if (run >= 48)
                return {hero.x, y};
        }
    }
    return {hero.x, -1};
}

class ColonelRunTest : public GameRunTest {
protected:
    // The first frame in [from, to], of every `step`th, for which `shows` holds, 0 when none
    // does.
    size_t FirstFrame(size_t from, size_t to, const std::function<bool(const Image&)>& shows,
                      size_t step = 1)
    {
        for (size_t n = from; n <= to && n <= FrameCount(); n += step)
            if (shows(Frame(n)))
                return n;
        return 0;
    }

    // Nothing of the colours jumps between two frames of the window: of each patch of 60
    // pixels or more away from the edges of the view, at least a quarter as many pixels are
    // found within 40 pixels of its centre in the next frame. True when such a patch was seen.
    bool ExpectNoJumps(const std::pair<size_t, size_t>& window,
                       const std::vector<uint32_t>& colours, const char* what)
    {
        bool seen = false;
        Mask before = ColourMask(Frame(window.first), colours);
        for (size_t n = window.first + 1; n <= window.second; ++n) {
            Mask after = ColourMask(Frame(n), colours);
            for (const Patch& p : Patches(before)) {
                if (p.atEdge || p.pixels < 60)
                    continue;
                seen = true;
                EXPECT_GE(after.Around(p.x, p.y, 40.0f), p.pixels / 4)
                    << what << " at (" << p.x << ", " << p.y << ") in frame " << n - 1
                    << " is not within 40 pixels of there in frame " << n;
            }
            before = std::move(after);
        }
        return seen;
    }

    static SavedGame AtTheLastStation()
    {
        SavedGame save;
        save.sector = 4;
        save.room = 0;
        save.readMeBeaten = save.soundBossBeaten = save.videoBossBeaten = true;
        save.armUpgrade = save.fireSuit = true;
        save.armSlots = 3;
        save.healthUpgrades = 7; // the sample world's three hearts
        return save;
    }

    // The door run, with every input from the door on `late` frames later, judged from its
    // frames: he comes in at the west door; the introduction holds him; three times the
    // colonel grips at the hero standing on the plate and is struck; the lower arena; the
    // credits, and the front end after them.
    void BeatFromTheDoor(int late)
    {
        std::string script = ReadAll(COLONEL_DOOR_SCRIPT);
        ASSERT_FALSE(script.empty()) << COLONEL_DOOR_SCRIPT;
        if (late != 0)
            script = ShiftedFrom(script, kDoorFrame, late);
        EXPECT_EQ(PaceFault(script, kDoorFrame), "");
        WriteSave(AtTheLastStation());

        // Before the door the frames are those of the run on time; the fight's follow the
        // inputs from the door on.
        const auto at = [late](size_t n) { return n < kDoorFrame ? n : n + late; };
        FrameList frames;
        frames.Add(kDoorFrame - 1).Add(kDoorFrame).Add(at(kDoorIntro));
        for (size_t n : kDoorGrips)
            frames.Add(at(n));
        for (const auto& [first, last] : kDoorStrikes)
            for (size_t n = first; n <= last; n += 2)
                frames.Add(at(n));
        frames.Add(at(kDoorLowerArena));
        for (size_t n = kDoorCredits.first; n <= kDoorCredits.second; n += 10)
            frames.Add(at(n));
        frames.Add(at(kDoorFrontEnd));
        ASSERT_EQ(Run(script, frames.Text()), 0) << stderrText;
        ExpectNoSanitizerReport();
        ASSERT_GE(FrameCount(), at(kDoorFrontEnd));

        // Room 3 at its east door, then the colonel's room at its west door, high on the
        // ledge, the colonel out of sight.
        {
            const Image before = Frame(kDoorFrame - 1), in = Frame(kDoorFrame);
            EXPECT_GT(CountWithin(before, 940, 600, 1024, 768, kSuit, 30), 300)
                << "at room 3's door";
            EXPECT_GT(CountWithin(in, 0, 280, 120, 420, kSuit, 30), 800) << "at the west door";
            EXPECT_EQ(CountWithin(in, 120, 96, 1024, 768, kSuit, 30), 0);
            EXPECT_GT(CountWithin(in, 0, 280, 32, 420, kOpenDoor, 24), 200)
                << "the door behind him";
            EXPECT_EQ(CountWithin(in, 0, 96, 1024, 768, kColonel, 20), 0) << "no colonel yet";
        }
        // The colonel's text, the colonel beside it and the hero held on the floor below.
        {
            const Image f = Frame(at(kDoorIntro));
            EXPECT_GT(CountWithin(f, 420, 374, 760, 454, kPanel, 12), 5000) << "the colonel's text";
            EXPECT_GT(CountWithin(f, 780, 304, 990, 742, kColonel, 20), 10000) << "the colonel";
            EXPECT_GT(CountWithin(f, 470, 634, 570, 742, kSuit, 30), 60)
                << "the hero, at the bottom";
            EXPECT_EQ(HealthUnits(f), 5);
        }
        // Each grip: the hero on the plate against the low post, unhurt, the colonel down on
        // the floor east of the hanging wall with his arm out at him and his power cell open;
        // the first with the two way-points, above the hero and above the colonel's far side.
        for (size_t n : kDoorGrips) {
            const Image f = Frame(at(n));
            EXPECT_GT(CountWithin(f, 490, 650, 540, 750, kSuit, 30), 400) << "on the plate " << n;
            EXPECT_EQ(CountWithin(f, 0, 96, 470, 768, kSuit, 30), 0) << n;
            EXPECT_EQ(CountWithin(f, 560, 96, 1024, 768, kSuit, 30), 0) << n;
            EXPECT_GT(CountWithin(f, 840, 304, 1024, 742, kDiving, 20), 600) << "gripping " << n;
            EXPECT_EQ(HealthUnits(f), 5) << n;
        }
        {
            const Image f = Frame(at(kDoorGrips[0]));
            EXPECT_GT(CountWithin(f, 480, 301, 510, 331, kWayPoint, 20), 30) << "first way-point";
            EXPECT_GT(CountWithin(f, 945, 301, 975, 331, kWayPoint, 20), 30) << "second way-point";
        }
        // Three strikes: his struck pose takes the place of the gripping one.
        const auto struck = [](const Image& f) {
            return CountWithin(f, 700, 304, 1024, 742, kStruckPose, 20) > 10000;
        };
        for (const auto& [first, last] : kDoorStrikes) {
            SCOPED_TRACE("strike in frames " + std::to_string(at(first)) + " to " +
                         std::to_string(at(last)));
            const size_t n = FirstFrame(at(first), at(last), struck, 2);
            ASSERT_NE(n, 0u) << "no strike";
            ASSERT_GT(n, at(first)) << "struck already";
            EXPECT_GT(CountWithin(Frame(n - 2), 840, 304, 1024, 742, kDiving, 20), 600)
                << "gripping";
        }
        // The floor broke: the zoomed-out lower arena, the hero at its west wall and the
        // colonel sinking at the east end.
        {
            const Image f = Frame(at(kDoorLowerArena));
            EXPECT_GT(CountWithin(f, 0, 400, 120, 600, kSuit, 30), 100)
                << "the hero at the west wall";
            EXPECT_GT(CountWithin(f, 800, 304, 1024, 600, kSinking, 20), 2000) << "the colonel";
        }
        // The duel won, the credits open: the first pair of pages, from x 256.
        const size_t credits = FirstFrame(
            at(kDoorCredits.first), at(kDoorCredits.second),
            [](const Image& f) { return CountWithin(f, 256, 190, 900, 320, kWhite, 30) > 1000; },
            10);
        ASSERT_NE(credits, 0u) << "no credits";
        EXPECT_LT(CountWithin(Frame(credits), 0, 190, 250, 320, kWhite, 30), 50)
            << "the first pair";
        // Escape has ended them at the front end: the hero, health full.
        {
            const Image f = Frame(at(kDoorFrontEnd));
            EXPECT_LT(CountWithin(f, 0, 190, 1024, 320, kWhite, 30), 100) << "the credits are gone";
            EXPECT_GT(CountWithin(f, 0, 96, 1024, 768, kSuit, 30), 100) << "the hero";
            EXPECT_EQ(HealthUnits(f), 5);
        }
    }
};

TEST_F(ColonelRunTest, FromTheLastStationToTheCredits)
{
    const std::string script = ReadAll(COLONEL_SCRIPT);
    ASSERT_FALSE(script.empty()) << COLONEL_SCRIPT;
    WriteSave(AtTheLastStation());
    // The frames looked at below; the searches for the introduction and the strikes read
    // whole windows, two frames before and one after a strike, and so do the checks of his
    // flights.
    FrameList frames;
    frames.Add(kWalkedOut).Add(kOnTheLava).Add(kShaftBottom).Add(kIntroFrom, kByteFlight.second);
    frames.Add(kOnTheArm).Add(kGripped);
    for (const auto& [first, last] : kStrikes)
        frames.Add(first - 2, last + 1);
    frames.Add(kAfterFirst).Add(kNoteBatFlight.first, kNoteBatFlight.second);
    frames.Add(kBigBugFlight.first, kBigBugFlight.second).Add(kLowerArena);
    for (size_t n : kDuelHeights)
        frames.Add(n);
    frames.Add(kFirstPair).Add(kGap).Add(kLastPair - 100).Add(kLastPair).Add(kFrontEnd);
    ASSERT_EQ(Run(script, frames.Text()), 0) << stderrText;
    ExpectNoSanitizerReport();
    ASSERT_GE(FrameCount(), kFlight);

    // The station walked him out toward door 0, on his way west.
    {
        const Image f = Frame(kWalkedOut);
        EXPECT_GT(CountWithin(f, 420, 620, 600, 770, kSuit, 30), 200) << "left of the station";
        EXPECT_EQ(HealthUnits(f), 5);
    }
    // On top of the lava, unharmed in the fire suit; down the shaft without touching a spike.
    EXPECT_EQ(HealthUnits(Frame(kOnTheLava)), 5);
    EXPECT_EQ(HealthUnits(Frame(kShaftBottom)), 5);

    // The colonel's text, placed beside him while he holds the hero for eight seconds; the
    // camera follows his height, so the hero stands on the floor at the bottom of the screen.
    const auto intro = [](const Image& f) { return CountWithin(f, 420, 374, 760, 454, kPanel, 12) > 5000; };
    const size_t from = FirstFrame(kIntroFrom, kIntroTo, intro);
    ASSERT_NE(from, 0u) << "the colonel's text";
    size_t to = from;
    while (to + 1 <= kIntroTo && intro(Frame(to + 1)))
        ++to;
    EXPECT_GE(to - from, 480u) << "eight seconds of 16 ms frames";
    EXPECT_LT(to - from, 520u);
    {
        const Image f = Frame(from + 100);
        EXPECT_GT(CountWithin(f, 780, 304, 990, 742, kColonel, 20), 10000) << "the colonel";
        EXPECT_GT(CountWithin(f, 470, 634, 570, 742, kSuit, 30), 60) << "the hero, at the bottom";
        EXPECT_EQ(CountWithin(f, 0, 96, 1024, 614, kSuit, 30), 0);
    }
    // Then he is off to the west.
    {
        const Image f = Frame(kFlight);
        EXPECT_EQ(intro(f), false);
        EXPECT_LT(CountWithin(f, 780, 304, 990, 742, kColonel, 20), 5000) << "no longer at his start";
    }

    // What he drops in his flights starts from where he drops it and moves a frame's step at a
    // time: no Byte, NoteBat or BigBug is thrown across the room.
    EXPECT_TRUE(ExpectNoJumps(kByteFlight, kByte, "a Byte")) << "no Byte in view";
    EXPECT_TRUE(ExpectNoJumps(kNoteBatFlight, kNoteBat, "a NoteBat")) << "no NoteBat in view";
    EXPECT_TRUE(ExpectNoJumps(kBigBugFlight, kBigBug, "a BigBug")) << "no BigBug in view";

    // In his flights the hero walks on a floor a player sees: its tiles show under his feet.
    for (const auto& flight : {kByteFlight, kNoteBatFlight, kBigBugFlight}) {
        std::string without;
        int missing = 0;
        for (size_t n = flight.first; n <= flight.second; ++n) {
            const auto [x, floor] = FloorUnderHero(Frame(n));
            if (floor < 0 && ++missing <= 3)
                without += " " + std::to_string(n) + (x < 0 ? " (no hero)" : "");
        }
        EXPECT_EQ(missing, 0) << "frames without the floor under the hero, the first:" << without;
    }

    // His charge east ends in the short sweep of his arm back west: his arm out, the hero
    // riding it, up above the floor, its claw below him and just west of him.
    {
        const Image f = Frame(kOnTheArm);
        EXPECT_GT(CountWithin(f, 380, 304, 720, 742, kDiving, 20), 600) << "diving";
        EXPECT_GT(CountWithin(f, 720, 474, 790, 574, kSuit, 30), 200) << "the hero, up on the arm";
        EXPECT_GT(CountWithin(f, 620, 574, 780, 634, kColonel, 20), 600) << "the arm under him";
        EXPECT_EQ(CountWithin(f, 0, 614, 1024, 768, kSuit, 30), 0) << "off the floor";
    }
    // Gripped on the arm, with the two way-points set for the hand: one above the hero, one
    // before the colonel's face.
    {
        const Image f = Frame(kGripped);
        EXPECT_GT(CountWithin(f, 380, 304, 720, 742, kDiving, 20), 600) << "gripping";
        EXPECT_GT(CountWithin(f, 720, 474, 790, 574, kSuit, 30), 200) << "the hero on the arm";
        EXPECT_GT(CountWithin(f, 742, 301, 772, 331, kWayPoint, 20), 30) << "first way-point";
        EXPECT_GT(CountWithin(f, 625, 461, 655, 491, kWayPoint, 20), 30) << "second way-point";
    }
    // Three times he grips the hero and the hand comes down on him: his struck pose takes the
    // place of the gripping one where he stands.
    for (size_t k = 0; k < std::size(kStrikes); ++k) {
        const auto [first, last] = kStrikes[k];
        const auto [x0, x1] = kStrikeColumns[k];
        SCOPED_TRACE("strike in frames " + std::to_string(first) + " to " + std::to_string(last));
        const size_t n = FirstFrame(first, last, [x0 = x0, x1 = x1](const Image& f) {
            return CountWithin(f, x0, 304, x1, 742, kStruckPose, 20) > 10000;
        });
        ASSERT_NE(n, 0u);
        EXPECT_GT(n, first) << "struck already";
        EXPECT_GT(CountWithin(Frame(n - 2), x0, 304, x1, 742, kDiving, 20), 600) << "gripping";
        if (k == 0) {
            // The hand, come down by the way-points onto him.
            int hand = 0;
            for (size_t j = n - 2; j <= n + 1; ++j)
                hand += CountWithin(Frame(j), 590, 454, 660, 544, kHand, 20);
            EXPECT_GT(hand, 100) << "the hand at him";
        }
    }
    // He has left the place of the first grip; the hero walks west under him, down on the
    // floor, to the plate.
    {
        const Image f = Frame(kAfterFirst);
        EXPECT_LT(CountWithin(f, 0, 304, 1024, 742, kStruckPose, 20), 100) << "recovered";
        EXPECT_LT(CountWithin(f, 380, 614, 720, 742, kColonel, 20), 1000) << "gone from the grip";
        EXPECT_GT(CountWithin(f, 700, 614, 830, 742, kSuit, 30), 60) << "the hero, walking west";
    }
    // The NoteBat drops in the flight just before his dive at the plate and is killed after it:
    // still about at that grip, gone by the next. The BigBugs drop in the flight before the
    // last charge: all but one are killed before it, the one left clinging to the hanging wall
    // as the hero is gripped on the arm.
    EXPECT_FALSE(Patches(ColourMask(Frame(kStrikes[1].first), kNoteBat)).empty())
        << "the NoteBat in frame " << kStrikes[1].first;
    EXPECT_TRUE(Patches(ColourMask(Frame(kStrikes[2].first), kNoteBat)).empty())
        << "a NoteBat in frame " << kStrikes[2].first;
    {
        std::vector<Patch> bugs;
        for (const Patch& p : Patches(ColourMask(Frame(kStrikes[2].first), kBigBug)))
            if (p.pixels >= 20)
                bugs.push_back(p);
        ASSERT_EQ(bugs.size(), 1u) << "BigBugs in frame " << kStrikes[2].first;
        EXPECT_GT(bugs[0].x, 150.0f) << "on the hanging wall";
        EXPECT_LT(bugs[0].x, 250.0f) << "on the hanging wall";
    }
    // The third strike broke the floor: down in the lower arena the zoomed-out view shows its
    // lava floor from wall to wall and the colonel sinking at the east end.
    {
        const Image f = Frame(kLowerArena);
        EXPECT_GT(CountWithin(f, 40, 540, 900, 600, kLava, 24), 10000) << "the lava floor";
        EXPECT_GT(CountWithin(f, 830, 330, 1000, 600, kSinking, 20), 2000) << "sinking";
    }
    // The duel: the hero keeps still at the west wall; each bouncing shot passes over him,
    // comes back off the wall into the colonel and sets him spinning, which lifts him. The
    // lava has moved with him as he built the new floor: it lies along both walls and not
    // between. (The zoomed-out view draws the status band smaller: no health count here.)
    ASSERT_GE(FrameCount(), kFrontEnd);
    for (size_t n : kDuelHeights) {
        const Image f = Frame(n);
        EXPECT_GT(CountWithin(f, 40, 540, 270, 600, kLava, 24), 2000)
            << "lava at the west wall " << n;
        EXPECT_GT(CountWithin(f, 780, 540, 990, 600, kLava, 24), 1000)
            << "lava at the east wall " << n;
        EXPECT_LT(CountWithin(f, 300, 540, 740, 600, kLava, 24), 100) << "no lava between " << n;
        EXPECT_GT(CountWithin(f, 800, 96, 1024, 768, kSinking, 20), 2000) << "the colonel " << n;
    }
    EXPECT_LT(CapBandRow(Frame(kDuelHeights[2]), 800, 1024),
              CapBandRow(Frame(kDuelHeights[1]), 800, 1024) - 20)
        << "higher after the second hit";
    // Ten seconds later the credits: the first pair of pages, then a gap, then the last pair,
    // drawn further left, which stays until Escape.
    const auto text = [&](size_t n, int x0, int x1) {
        return CountWithin(Frame(n), x0, 190, x1, 320, kWhite, 30);
    };
    EXPECT_GT(text(kFirstPair, 256, 900), 1000) << "the first pair";
    EXPECT_LT(text(kFirstPair, 0, 250), 50) << "the first pair starts at x 256";
    EXPECT_LT(text(kGap, 0, 1024), 100) << "the gap";
    EXPECT_GT(text(kLastPair, 224, 600), 1000) << "the last pair";
    EXPECT_GT(text(kLastPair, 224, 250), 20) << "the last pair starts at x 224";
    EXPECT_EQ(Differences(Frame(kLastPair), 0, 96, Frame(kLastPair - 100), 0, 96, 1024, 672), 0)
        << "the last pair waits for Escape";
    // Escape ends the roll at the front end: the profile room, the hero in it, health full.
    {
        const Image f = Frame(kFrontEnd);
        EXPECT_LT(text(kFrontEnd, 0, 1024), 100) << "the credits are gone";
        EXPECT_GT(CountWithin(f, 0, 96, 1024, 768, kSuit, 30), 100) << "the hero";
        EXPECT_EQ(HealthUnits(f), 5);
    }
}

// The fight as a player meets it: from the room's own door, every input at a person's pace.
TEST_F(ColonelRunTest, BeatenFromTheDoor)
{
    BeatFromTheDoor(0);
}

// The same fight with every input from the door on eight frames late: a fight that only one
// exact timing wins is not one a player can win.
TEST_F(ColonelRunTest, BeatenFromTheDoorEightFramesLater)
{
    BeatFromTheDoor(8);
}

} // namespace
