// The VideoBoss's fight played from its captured frames.
#include "tests/e2e/videoboss_player.h"

#include "tools/makeworld/art_videoboss.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace e2e {
namespace {

using namespace makeworld::videoboss;

constexpr int kPlayTop = 96; // below the status band
constexpr uint32_t kGrate = 0xFFD4942A;

// The grate's slots in the room: their centres and whether they are the wide ones.
struct Slot {
    int centre;
    bool wide;
};
constexpr Slot kSlots[] = {{640, false}, {1424, true}, {1920, false}, {2448, true}};
constexpr int kRoomWidth = 3072, kScreenWidth = 1024;

// Where the hero stands to reach each slot, and where he waits.
constexpr int kWestSpot = 623;  // against the west post, under the west slot
constexpr int kBenchSide = 1425; // on the west floor against the bench: the fan comes back here
constexpr int kBench = 1664;      // on the bench
constexpr int kBossX = 1264;      // the boss's cabinet, seen as a gun's grey
constexpr int kMiddleSpot = 1903; // on the east floor against the bench
constexpr int kEastPost = 2449;   // against the east post
constexpr int kBenchWest = 1440, kBenchEast = 1888;
constexpr int kWestSlotsEnd = 1000; // the west guns open west of here
constexpr float kWalk = 3.85f; // pixels a frame

constexpr int kKeyA = 0x1E, kKeyD = 0x20;

std::string KeyName(int key) { return key == kKeyA ? "0x1E" : "0x20"; }

// The hero's suit in its lit and shaded blues (not his darker arm, not the electrons' greens).
bool HeroBlue(uint32_t c)
{
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return r >= 44 && r <= 72 && b >= 205 && g * 100 >= b * 58 && g * 100 <= b * 70;
}

// The fire suit's oranges.
bool FireSuit(uint32_t c)
{
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return r >= 215 && g >= 70 && g <= 110 && b >= 20 && b <= 48;
}

template <typename Test> int Pixels(const Image& f, int x0, int y0, int x1, int y1, Test test)
{
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, f.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, f.width); ++x)
            n += test(f.At(x, y));
    return n;
}

bool NearAny(uint32_t c, const uint32_t* colours, size_t n, int tolerance)
{
    for (size_t i = 0; i < n; ++i)
        if (Near(c, colours[i], tolerance))
            return true;
    return false;
}

// The guns' room x at the ride's three stops: the carrier swings east on its way down.
constexpr int kGunsAt[3][6] = {{139, 395, 651, 1419, 1675, 1931},
                               {388, 644, 900, 1668, 1924, 2180},
                               {629, 885, 1141, 1909, 2165, 2421}};

// Centres of the column groups (gaps over 24 pixels) of the colour between rows y0 and y1
// with 40 pixels or more; with `whole`, only groups clear of the screen's edges.
std::vector<int> Clusters(const Image& f, int y0, int y1, uint32_t colour, bool whole = false)
{
    std::vector<int> columns(f.width, 0);
    for (int y = std::max(y0, 0); y < std::min(y1, f.height); ++y)
        for (int x = 0; x < f.width; ++x)
            columns[x] += Near(f.At(x, y), colour, 10);
    std::vector<int> centres;
    int first = -1, last = -1, count = 0;
    auto close = [&] {
        if (first >= 0 && count >= 40 && !(whole && (first == 0 || last == f.width - 1)))
            centres.push_back((first + last) / 2);
        first = -1, count = 0;
    };
    for (int x = 0; x < f.width; ++x) {
        if (columns[x] == 0)
            continue;
        if (first >= 0 && x - last > 24)
            close();
        if (first < 0)
            first = x;
        last = x;
        count += columns[x];
    }
    close();
    return centres;
}

} // namespace

int HeroPixels(const Image& f, int x0, int y0, int x1, int y1)
{
    return Pixels(f, x0, y0, x1, y1, HeroBlue);
}

int FireSuitPixels(const Image& f, int x0, int y0, int x1, int y1)
{
    return Pixels(f, x0, y0, x1, y1, FireSuit);
}

FightView SeeFight(const Image& f, int lastCameraX)
{
    FightView v;
    if (f.width != kScreenWidth)
        return v;
    // The grate: the first row from the top that is mostly its orange.
    int grate = -1;
    for (int y = kPlayTop; y < f.height - 300 && grate < 0; ++y) {
        int n = 0;
        for (int x = 0; x < f.width; x += 2)
            n += Near(f.At(x, y), kGrate, 30);
        if (n > 150)
            grate = y;
    }
    if (grate < 0)
        return v;
    // Its slots: gaps of 48 pixels or more, not cut by the screen's edges.
    struct Gap {
        int from, to;
        bool Wide() const { return to - from + 1 >= 84; }
    };
    std::vector<Gap> gaps;
    int run = 0;
    for (int x = 0; x < f.width; ++x) {
        if (!Near(f.At(x, grate + 8), kGrate, 30)) {
            ++run;
            continue;
        }
        if (run >= 48 && x - run > 0)
            gaps.push_back({x - run, x - 1});
        run = 0;
    }
    // The camera: the one that puts every whole slot seen on a slot of its width, and leaves
    // no slot wholly on the screen unseen; of two, the nearer to the last.
    int best = -1, bestDistance = 1 << 30;
    for (const Gap& g : gaps)
        for (const Slot& s : kSlots) {
            if (g.Wide() != s.wide)
                continue;
            const int camera = s.centre - (g.from + g.to) / 2;
            if (camera < -8 || camera > kRoomWidth - kScreenWidth + 8)
                continue;
            bool fits = true;
            for (const Gap& other : gaps) {
                const int centre = camera + (other.from + other.to) / 2;
                auto matches = [&](const Slot& w) {
                    return w.wide == other.Wide() && std::abs(w.centre - centre) <= 10;
                };
                fits = fits && std::any_of(std::begin(kSlots), std::end(kSlots), matches);
            }
            for (const Slot& w : kSlots) {
                const int half = w.wide ? 48 : 32;
                const int left = w.centre - half - camera, right = w.centre + half - camera;
                const bool whole = left > 4 && right < kScreenWidth - 5;
                const bool seen = std::any_of(gaps.begin(), gaps.end(), [&](const Gap& o) {
                    return std::abs(camera + (o.from + o.to) / 2 - w.centre) <= 10;
                });
                fits = fits && (!whole || seen);
            }
            if (fits && std::abs(camera - lastCameraX) < bestDistance)
                best = camera, bestDistance = std::abs(camera - lastCameraX);
        }
    if (bestDistance == 1 << 30)
        return v;
    v.placed = true;
    v.cameraX = best;
    v.grateY = grate;

    // The hero: the 24-pixel column band with the most of his blues, below the grate.
    std::vector<int> columns(f.width, 0);
    std::vector<int> bottom(f.width, -1);
    for (int y = grate + 16; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            if (HeroBlue(f.At(x, y)))
                ++columns[x], bottom[x] = y;
    int bandSum = 0, bestSum = 0, bestBand = -1;
    for (int x = 0; x < f.width; ++x) {
        bandSum += columns[x] - (x >= 24 ? columns[x - 24] : 0);
        if (bandSum > bestSum)
            bestSum = bandSum, bestBand = x - 23;
    }
    if (bestSum >= 300) {
        int feet = -1;
        for (int x = std::max(bestBand, 0); x < bestBand + 24; ++x)
            feet = std::max(feet, bottom[x]);
        v.heroX = best + bestBand + 12;
        // His feet stand 256 pixels under the grate's top on the west floor, 224 on the bench.
        v.onBench = feet - grate < 240 && v.heroX > kBenchWest - 16 && v.heroX < kBenchEast + 16;
    }

    for (int x : Clusters(f, kPlayTop, grate, kTargetGold))
        v.open.push_back(best + x);
    for (int x : Clusters(f, kPlayTop, grate, kBrokenChar))
        v.broken.push_back(best + x);
    // Every gun's mount is the same grey, and so is the boss's cabinet, which hangs at its
    // place over the west floor.
    for (int x : Clusters(f, kPlayTop, grate, kGunMetal, true))
        if (std::abs(best + x - kBossX) > 40)
            v.guns.push_back(best + x);
    // The stop whose guns, give or take where the ride settled, fall on every gun seen and on
    // no place wholly on the screen where none is seen; of two, the one that settled nearer.
    auto seen = [&](int at) {
        return std::any_of(v.guns.begin(), v.guns.end(),
                           [at](int x) { return std::abs(x - at) <= 4; });
    };
    int settled = 1 << 30;
    for (int stop = 0; stop < 3 && !v.guns.empty(); ++stop)
        for (int d = -14; d <= 14; ++d) {
            bool fits = std::all_of(v.guns.begin(), v.guns.end(), [&](int x) {
                return std::any_of(std::begin(kGunsAt[stop]), std::end(kGunsAt[stop]),
                                   [x, d](int at) { return std::abs(at + d - x) <= 4; });
            });
            for (int at : kGunsAt[stop])
                if (at + d - best > 40 && at + d - best < kScreenWidth - 40 &&
                    std::abs(at + d - kBossX) > 60)
                    fits = fits && seen(at + d);
            if (fits && std::abs(d) < settled)
                settled = std::abs(d), v.stop = stop;
        }
    const uint32_t down[] = {kScreenAngry, kScreenCracked};
    int screen = 0, fan = 0, suit = 0;
    for (int y = kPlayTop; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            const uint32_t c = f.At(x, y);
            screen += NearAny(c, down, 2, 6);
            fan += Near(c, kFanShot, 6);
            suit += FireSuit(c);
        }
    v.bossDown = screen > 2000;
    v.fanShots = fan > 50;
    v.suit = suit > 500;
    return v;
}

void VideoBossPlayer::Act(std::string& out, int frame, const std::string& what)
{
    const std::string line = std::to_string(frame) + " " + what + "\n";
    out += line;
    sent += line;
    lastInput = std::max(lastInput, frame);
}

std::string VideoBossPlayer::Look(size_t n, const Image& frame)
{
    const FightView v = SeeFight(frame, cameraX);
    const int now = static_cast<int>(n);
    auto first = [n](size_t& at, bool seen) {
        if (seen && at == 0)
            at = n;
    };
    first(firstOpen, !v.open.empty());
    first(firstBroken, !v.broken.empty());
    first(bossDown, v.bossDown);
    first(fanShots, v.fanShots);
    std::string out;
    if (v.suit) {
        // Beaten: let go of the walk key and the hand, once, and go on as told.
        if (suit == 0) {
            suit = n;
            int at = std::max(now + delay, lastInput + kPersonsPace);
            if (heldKey)
                Act(out, at, "key " + KeyName(heldKey) + " up"), at += kPersonsPace;
            Act(out, at, "mouse 0 up");
            heldKey = 0;
            const int base = afterWinFrom = at + kPersonsPace;
            std::istringstream lines(afterWin.empty() ? "120 close\n" : afterWin);
            for (std::string line; std::getline(lines, line);) {
                std::istringstream words(line);
                int offset = 0;
                std::string rest;
                if (words >> offset && std::getline(words >> std::ws, rest))
                    Act(out, base + offset, rest);
            }
        }
        return out;
    }
    if (!v.placed)
        return out;
    cameraX = v.cameraX;

    // A gun open at the last look is broken when its gold has gone and a charred stump hangs
    // there now.
    for (int x : lastOpen) {
        auto within = [x](const std::vector<int>& xs) {
            return std::any_of(xs.begin(), xs.end(), [x](int o) { return std::abs(o - x) <= 40; });
        };
        if (!within(v.open) && within(v.broken)) {
            ++breaks;
            westBreaks += x < kWestSlotsEnd;
            for (int slot = 0; slot < 3; ++slot)
                eastBroken[slot] = eastBroken[slot] || std::abs(x - kSlots[slot + 1].centre) < 100;
        }
    }
    lastOpen = v.open;
    first(allBroken, breaks >= 6);
    if (v.heroX < 0)
        return out;

    // The goal: the boss's side once it is down (or every gun is broken), else the nearest
    // open gun, the east ones only once the west three are broken (a gun opens over the west
    // slot at every stop, and the bench lies between). With nothing open: the west slot; once
    // the west guns are broken, the east slot of the stop the guns hang at, or the bench, from
    // where the guns of every stop show; with one east gun left, its slot whatever the stop.
    int goal = kWestSpot;
    if (westBreaks >= 3) {
        const int spots[3] = {kBenchSide, kMiddleSpot, kEastPost};
        goal = v.stop >= 0 ? spots[v.stop] : kBench;
        if (eastBroken[0] + eastBroken[1] + eastBroken[2] == 2)
            for (int slot = 0; slot < 3; ++slot)
                if (!eastBroken[slot])
                    goal = spots[slot];
    }
    if (v.bossDown || breaks >= 6) {
        goal = kBenchSide;
    } else {
        int nearest = 1 << 30;
        for (int x : v.open)
            if ((westBreaks >= 3 || x < kBench) && std::abs(x - v.heroX) < nearest)
                nearest = std::abs(x - v.heroX), goal = x;
    }
    const int x = v.heroX, dx = goal - x;
    const int want = std::abs(dx) <= 40 ? 0 : dx < 0 ? kKeyA : kKeyD;
    // The bench lies between the floors: a jump onto it from its side.
    int jumpIn = -1;
    if (want == kKeyD && x < kBenchWest && goal > kBenchWest && !v.onBench)
        jumpIn = std::max(0, static_cast<int>((kBenchSide - x) / kWalk) - 4);
    if (want == kKeyA && x > kBenchEast && goal < kBenchEast && !v.onBench)
        jumpIn = std::max(0, static_cast<int>((x - (kBenchEast + 15)) / kWalk) - 4);
    const bool busy = now + delay < lastInput + kPersonsPace;
    const bool jump = jumpIn >= 0 && now >= nextJumpLook;
    if (busy || (want == heldKey && !jump))
        return out;
    int at = std::max(now + delay, lastInput + kPersonsPace);
    if (want != heldKey) {
        if (heldKey)
            Act(out, at, "key " + KeyName(heldKey) + " up"), at += kPersonsPace;
        if (want)
            Act(out, at, "key " + KeyName(want) + " down");
        heldKey = want;
    }
    if (jump) {
        const int j = std::max(at + jumpIn, lastInput + kPersonsPace);
        Act(out, j, "key 0x39 down");
        Act(out, j + 14, "key 0x39 up");
        nextJumpLook = j + 100 - delay;
    }
    return out;
}

} // namespace e2e
