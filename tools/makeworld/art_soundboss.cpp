// The SoundBoss's sheets: a hi-fi tower with a microphone for a head, the red speakers it
// carries, and the pink notes they let fly.
#include "art_soundboss.h"

#include "art_common.h"

#include <algorithm>
#include <cmath>

namespace makeworld {
namespace {

using namespace soundboss;

constexpr Argb kTrim = 0xFFA0A6B0;       // steel edges, rings and feet
constexpr Argb kDark = 0xFF30323A;       // headphones, joints
constexpr Argb kGrille = 0xFF9AA2B0;     // the microphone head
constexpr Argb kMesh = 0xFF6A7280;
constexpr Argb kScreen = 0xFF101418;     // the equaliser's window
constexpr Argb kNoteLight = 0xFFFFB0E0;  // the shine on a note's head
constexpr Argb kCap = 0xFF4A4A52;        // a cone's dust cap

// Draws in one frame's coordinates: x counted from the frame's origin column, y from the
// frame's top edge.
struct Pen {
    Raster& img;
    int column, top;

    void Rect(int x0, int y0, int x1, int y1, Argb c) const // inclusive corners
    {
        img.FillRect(column + x0, top + y0, x1 - x0 + 1, y1 - y0 + 1, c);
    }
    void Box(int x0, int y0, int x1, int y1, Argb fill, Argb edge) const
    {
        Rect(x0, y0, x1, y1, edge);
        Rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, fill);
    }
    void Circle(int x, int y, int r, Argb c) const { img.FillCircle(column + x, top + y, r, c); }
    void Line(int x0, int y0, int x1, int y1, Argb c, int t = 1) const
    {
        img.Line(column + x0, top + y0, column + x1, top + y1, c, t);
    }
};

// The belly's equaliser: a dark window and eight bars of the given heights, or none.
void Equaliser(const Pen& p, int y0, const int* heights, Argb bars)
{
    const int y1 = y0 + 24;
    p.Box(-18, y0, 17, y1, kScreen, kTrim);
    if (!heights)
        return;
    for (int k = 0; k < 8; ++k) {
        const int x = -16 + 4 * k;
        p.Rect(x, y1 - 1 - heights[k], x + 2, y1 - 1, bars);
    }
}

// The round steel microphone with eyes looking ahead (right, as the sheets face), and the
// headphones over it. `dead` draws crosses for eyes.
void Head(const Pen& p, int x, int y, bool dead, int tilt = 0)
{
    // The headphone band over the top, then the grille.
    for (int a = 0; a <= 180; a += 3) {
        const double r = (a + tilt) * kPi / 180;
        p.Rect(x + static_cast<int>(std::lround(16 * std::cos(r))) - 1,
               y - static_cast<int>(std::lround(16 * std::sin(r))) - 1,
               x + static_cast<int>(std::lround(16 * std::cos(r))) + 1,
               y - static_cast<int>(std::lround(16 * std::sin(r))) + 1, kDark);
    }
    p.Circle(x, y, 13, kMesh);
    p.Circle(x, y, 12, kGrille);
    for (int d = -24; d <= 24; d += 5)
        for (int t = -12; t <= 12; ++t) {
            const int u = x + t, v = y + t + d;
            if ((u - x) * (u - x) + (v - y) * (v - y) < 11 * 11)
                p.Rect(u, v, u, v, kMesh);
        }
    p.Rect(x - 12, y + 3, x + 12, y + 4, kTrim);
    // Ear cups at the band's ends.
    const double r0 = tilt * kPi / 180, r1 = (180 + tilt) * kPi / 180;
    for (double r : {r0, r1}) {
        const int cx = x + static_cast<int>(std::lround(15 * std::cos(r)));
        const int cy = y - static_cast<int>(std::lround(15 * std::sin(r)));
        p.Box(cx - 3, cy - 6, cx + 3, cy + 6, kDark, kTrim);
    }
    for (int e : {-1, 7}) {
        if (dead) {
            p.Line(x + e - 3, y - 7, x + e + 3, y - 1, kDark, 2);
            p.Line(x + e - 3, y - 1, x + e + 3, y - 7, kDark, 2);
        } else {
            Eye(p.img, p.column + x + e, p.top + y - 4, 4);
        }
    }
}

// Standing (frame 0) and hopping (frame 1): the tower on its legs, the head on top.
void Tower(const Pen& p, bool hopping)
{
    static const int kCalm[8] = {6, 9, 5, 11, 7, 10, 6, 8};
    static const int kLoud[8] = {19, 22, 17, 22, 20, 22, 18, 21};
    // Legs: straight and planted, or tucked up with the feet apart.
    if (hopping) {
        p.Line(-12, 234, -18, 244, kDark, 6);
        p.Line(11, 234, 17, 244, kDark, 6);
        p.Rect(-24, 244, -10, 248, kTrim);
        p.Rect(9, 244, 23, 248, kTrim);
    } else {
        p.Rect(-17, 234, -8, 250, kDark);
        p.Rect(7, 234, 16, 250, kDark);
        p.Rect(-21, 250, -6, 255, kTrim);
        p.Rect(5, 250, 20, 255, kTrim);
    }
    // The cabinet: shoulders to hips, chrome stripes and two knobs.
    p.Box(-24, 142, 23, 236, kCabinet, Shade(kCabinet, 0.6));
    p.Rect(-22, 150, 21, 151, kTrim);
    p.Rect(-22, 196, 21, 197, kTrim);
    p.Circle(-12, 188, 3, kDark);
    p.Circle(11, 188, 3, kDark);
    Equaliser(p, 204, hopping ? kLoud : kCalm, hopping ? kHoppingBars : kStandingBars);
    p.Rect(-5, 134, 4, 142, kTrim); // neck
    Head(p, 0, 123, false, hopping ? 8 : 0);
}

// Beaten (frame 2): the tower sagged to a heap, the screen dark and cracked, the head fallen
// over on top with crosses for eyes, smoke rising.
void Wreck(const Pen& p)
{
    p.Rect(-24, 250, -10, 255, kTrim);
    p.Rect(9, 250, 23, 255, kTrim);
    p.Box(-23, 192, 22, 252, kCabinet, Shade(kCabinet, 0.6));
    p.Line(-22, 200, 21, 190, Shade(kCabinet, 0.6), 2); // the sagging top
    p.Rect(-21, 186, 21, 191, kCabinet);
    Equaliser(p, 218, nullptr, 0);
    p.Rect(-17, 219, 16, 241, kDeadScreen);
    p.Line(-12, 220, -4, 230, kTrim);
    p.Line(-4, 230, 2, 226, kTrim);
    p.Line(2, 226, 10, 240, kTrim);
    Head(p, 4, 176, true, -35);
    // Smoke in three puffs, widening as it rises.
    p.Circle(-6, 152, 6, kSmoke);
    p.Circle(2, 138, 8, kSmoke);
    p.Circle(-8, 124, 9, kSmoke);
    p.Circle(6, 116, 6, kSmoke);
}

Raster BossSheet()
{
    Raster img(512, 256, kClear);
    Tower({img, 64, 0}, false);
    Tower({img, 128 + 64, 0}, true);
    Wreck({img, 256 + 64, 0});
    return img;
}

// One speaker: a red lacquered box with a woofer (and a tweeter above it when there is room); lit,
// its cones glow.
void Speaker(Raster& img, Rect r, bool lit)
{
    const Pen p{img, r.x, r.y};
    p.Box(0, 0, r.w - 1, r.h - 1, kSpeakerBox, Shade(kSpeakerBox, 0.55));
    const int cx = r.w / 2;
    const bool tweeter = r.h >= 30;
    const int woofer = tweeter ? std::min(r.w, r.h) * 5 / 16 : (r.h - 7) / 2;
    const int wy = tweeter ? r.h - woofer - 4 : r.h / 2;
    p.Circle(cx, wy, woofer + 1, kTrim);
    p.Circle(cx, wy, woofer, kSpeakerCone);
    if (lit)
        p.Circle(cx, wy, woofer - 2, kSpeakerLit);
    p.Circle(cx, wy, woofer - 3 - (lit ? 1 : 0), kSpeakerCone);
    p.Circle(cx, wy, std::max(2, woofer / 3), lit ? kSpeakerLit : kCap);
    if (tweeter) {
        const int tr = std::max(2, r.w / 12);
        p.Circle(cx, tr + 3, tr + 1, kTrim);
        p.Circle(cx, tr + 3, tr, lit ? kSpeakerLit : kSpeakerCone);
    }
}

Raster SpeakerSheet()
{
    Raster img(256, 64, kClear);
    // Dark frames on the left half, lit ones 128 pixels on.
    const Rect frames[] = {{0, 0, 64, 64}, {64, 0, 32, 25}, {64, 30, 32, 34}, {96, 30, 32, 34}};
    for (const Rect& f : frames) {
        Speaker(img, f, false);
        Speaker(img, {f.x + 128, f.y, f.w, f.h}, true);
    }
    return img;
}

// Frame i of the note: an eighth note rocking about the frame's centre, its flag waving.
Raster NoteSheet()
{
    Raster img(256, 32, kClear);
    for (int i = 0; i < 8; ++i) {
        const double phase = 2 * kPi * i / 8;
        const double a = 16 * kPi / 180 * std::sin(phase);
        const double flap = 2.0 * std::cos(phase);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Back into the note's own frame, centred.
                const double dx = x - 15.5, dy = y - 15.5;
                const double u = dx * std::cos(a) + dy * std::sin(a);
                const double v = -dx * std::sin(a) + dy * std::cos(a);
                // The head: an ellipse tipped up to the right.
                const double t = -25 * kPi / 180;
                const double hu = (u + 3.5) * std::cos(t) + (v - 6) * std::sin(t);
                const double hv = -(u + 3.5) * std::sin(t) + (v - 6) * std::cos(t);
                const bool head = hu * hu / 36.0 + hv * hv / 20.0 <= 1.0;
                const bool shine = (hu + 2) * (hu + 2) / 4.0 + (hv + 1.5) * (hv + 1.5) / 1.7 <= 1.0;
                const bool stem = u >= 1.0 && u <= 3.6 && v >= -12.5 && v <= 5.0;
                // The flag: a thick curve from the stem's top down to the right.
                bool flag = false;
                for (int s = 0; s <= 20 && !flag; ++s) {
                    const double k = s / 20.0;
                    const double fu = (1 - k) * (1 - k) * 3.0 + 2 * k * (1 - k) * (10.0 + flap) + k * k * 8.0;
                    const double fv = (1 - k) * (1 - k) * -12.0 + 2 * k * (1 - k) * -7.0 + k * k * -0.5;
                    flag = (u - fu) * (u - fu) + (v - fv) * (v - fv) <= 2.2 * 2.2 * (1 - 0.5 * k);
                }
                if (head && shine)
                    img.Set(32 * i + x, y, kNoteLight);
                else if (head || stem || flag)
                    img.Set(32 * i + x, y, kNote);
            }
    }
    return img;
}

} // namespace

bool WriteSoundBossArt(const WorldFolder& folder)
{
    const std::string dir = "Art Assests\\";
    bool ok = folder.Png(dir + "SoundBossSprite.png", BossSheet());
    ok &= folder.Png(dir + "speaker.png", SpeakerSheet());
    // Its notes and aimed shots, and the colonel's sparks.
    ok &= folder.Png(dir + "ProJ2.png", NoteSheet());
    return ok;
}

} // namespace makeworld
