// The VideoBoss's sheets: a tall television whose screen shows how the fight goes, six electron
// guns that hang from their carrier with their muzzles down, and the shots of both.
#include "art_videoboss.h"

#include "art_common.h"

#include <algorithm>
#include <cmath>

namespace makeworld {
namespace {

using namespace videoboss;

constexpr Argb kCabinetLight = 0xFF62666F;
constexpr Argb kCabinetDark = 0xFF1E2026;
constexpr Argb kGlass = 0xFF2A3040;
constexpr Argb kFaceIdle = 0xFF1A2A6A;
constexpr Argb kFaceAngry = 0xFF8A1A10;
constexpr Argb kCrack = 0xFF24241C;
constexpr Argb kLetters = 0xFFF0F0F0;
constexpr Argb kLensCore = 0xFFFFC8E4;
constexpr Argb kGunDark = 0xFF2E333B;
constexpr Argb kCopper = 0xFFB06A38;
constexpr Argb kLampOff = 0xFF702020;

// A disc without the single-pixel points a plain circle shows at its four ends.
void Disc(Raster& img, int cx, int cy, int r, Argb c)
{
    for (int j = -r; j <= r; ++j)
        for (int i = -r; i <= r; ++i)
            if (i * i + j * j <= r * r - r / 2)
                img.Set(cx + i, cy + j, c);
}

void FillTriangle(Raster& img, int x0, int y0, int x1, int y1, int x2, int y2, Argb c)
{
    const auto edge = [](int ax, int ay, int bx, int by, int px, int py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    const int area = edge(x0, y0, x1, y1, x2, y2);
    if (area == 0)
        return;
    for (int y = std::min({y0, y1, y2}); y <= std::max({y0, y1, y2}); ++y)
        for (int x = std::min({x0, x1, x2}); x <= std::max({x0, x1, x2}); ++x) {
            const int a = edge(x1, y1, x2, y2, x, y), b = edge(x2, y2, x0, y0, x, y),
                      d = edge(x0, y0, x1, y1, x, y);
            if ((area > 0 && a >= 0 && b >= 0 && d >= 0) || (area < 0 && a <= 0 && b <= 0 && d <= 0))
                img.Set(x, y, c);
        }
}

// A crack from (x, y) that zigzags `steps` times along the angle, kept inside `clip`.
void Crack(Raster& img, int x, int y, double angle, int steps, int length, Argb c, Rect clip)
{
    for (int s = 0; s < steps; ++s) {
        const double a = angle + ((s % 2) ? 0.35 : -0.35);
        const int nx = x + static_cast<int>(length * std::cos(a));
        const int ny = y + static_cast<int>(length * std::sin(a));
        for (int k = 0; k <= length; ++k) {
            const int px = x + (nx - x) * k / length, py = y + (ny - y) * k / length;
            for (int d = 0; d < 4; ++d) {
                const int qx = px + d % 2, qy = py + d / 2;
                if (qx >= clip.x && qy >= clip.y && qx < clip.x + clip.w && qy < clip.y + clip.h)
                    img.Set(qx, qy, c);
            }
        }
        x = nx, y = ny;
    }
}

// ---- The VideoBoss ----

enum class Screen { Idle, Angry, Cracked, NoSignal };

// The face on the screen: two eyes, brows when angry, and a mouth.
void Face(Raster& img, int cx, int top, Screen screen, int frame)
{
    const bool idle = screen == Screen::Idle;
    const Argb ink = idle ? kFaceIdle : kFaceAngry;
    const Argb ground = idle ? kScreenIdle : screen == Screen::Angry ? kScreenAngry : kScreenCracked;
    const int eyeY = top + 262;
    static const int kLook[8] = {0, -3, 3, 0, 0, -3, 3, 1};
    const int look = idle ? kLook[frame % 8] : 0;
    for (int side : {-1, 1}) {
        const int ex = cx + side * 12;
        if (idle && frame == 4) { // a blink
            img.FillRect(ex - 6, eyeY, 12, 3, ink);
            continue;
        }
        if (screen == Screen::Cracked && side == 1) { // one eye knocked out: a cross
            img.Line(ex - 5, eyeY - 6, ex + 5, eyeY + 6, ink, 3);
            img.Line(ex - 5, eyeY + 6, ex + 5, eyeY - 6, ink, 3);
            continue;
        }
        FillEllipse(img, ex, eyeY, 6, 8, ink);
        img.FillCircle(ex + look + 1, eyeY - 3, 2, ground);
        if (!idle) // brows drawn down toward the nose
            img.Line(ex + side * 8, eyeY - 18, ex - side * 6, eyeY - 10, ink, 4);
    }
    const int mouthY = top + 330;
    if (idle) {
        // A smile that widens and narrows from frame to frame.
        const int half = 10 + (frame % 3) * 3;
        for (int dx = -half; dx <= half; ++dx) {
            const int dy = static_cast<int>(6.0 * (1.0 - (dx * dx) / static_cast<double>(half * half)));
            img.FillRect(cx + dx - 1, mouthY + dy, 3, 3, ink);
        }
    } else {
        // Shouting: the mouth open, wider each frame.
        FillEllipse(img, cx, mouthY + 4, 14, 6 + 3 * (frame % 3), ink);
        img.FillRect(cx - 9, mouthY - 1 - 3 * (frame % 3) + 2, 18, 3, ground);
    }
}

// A tall television, drawn within the boss's box: 64 pixels wide either side of the origin's
// column and 384 high, standing on the frame's bottom edge.
void VideoBoss(Raster& img, Rect r, Screen screen, int frame)
{
    const int cx = r.x + 64, top = r.y, bottom = r.y + r.h - 1;
    const int left = cx - 32, cabinetTop = top + 130;
    img.FillRect(left, cabinetTop, 64, bottom - cabinetTop + 1, kCabinet);
    img.FillRect(left, cabinetTop, 64, 2, kCabinetLight);
    img.FillRect(left, cabinetTop, 2, bottom - cabinetTop + 1, kCabinetLight);
    img.FillRect(left + 62, cabinetTop, 2, bottom - cabinetTop + 1, kCabinetDark);
    img.FillRect(left, bottom - 1, 64, 2, kCabinetDark);
    for (int x : {left, left + 63}) // rounded corners
        for (int y : {cabinetTop, bottom})
            img.Set(x, y, kClear);
    // Vents, knobs and a lamp along the top.
    for (int v = 0; v < 5; ++v)
        img.FillRect(left + 12 + 9 * v, cabinetTop + 3, 5, 2, kCabinetDark);
    img.FillCircle(cx - 16, top + 146, 6, kCabinetLight);
    img.FillRect(cx - 17, top + 141, 2, 5, kCabinetDark);
    img.FillCircle(cx, top + 146, 6, kCabinetLight);
    img.FillRect(cx - 1, top + 141, 2, 5, kCabinetDark);
    img.FillCircle(cx + 17, top + 146, 3, screen == Screen::NoSignal ? kLampOff : 0xFFF0A030);

    // The screen in its bezel, its lines of picture a shade apart.
    const int sx = cx - 26, sy = top + 160, sw = 52, sh = 314;
    img.FillRect(sx - 2, sy - 2, sw + 4, sh + 4, kCabinetDark);
    const Argb ground = screen == Screen::Idle      ? kScreenIdle
                        : screen == Screen::Angry   ? kScreenAngry
                        : screen == Screen::Cracked ? kScreenCracked
                                                    : kScreenNoSignal;
    img.FillRect(sx, sy, sw, sh, ground);
    for (int y = sy + 3; y < sy + sh; y += 4)
        img.FillRect(sx, y, sw, 1, Shade(ground, 0.93));
    for (int x : {sx, sx + sw - 1}) // the tube's rounded corners
        for (int y : {sy, sy + sh - 1})
            img.Set(x, y, kCabinetDark);

    if (screen == Screen::Idle) {
        // A bright bar rolls down the picture from frame to frame; the last frame is snow.
        const int bar = sy + (frame * 41) % (sh - 12);
        img.FillRect(sx, bar, sw, 8, Shade(ground, 1.06));
        Face(img, cx, top, screen, frame);
        if (frame == 7)
            for (int k = 0; k < 260; ++k) {
                const int x = sx + (k * 37 + k * k * 11) % sw, y = sy + (k * 53 + k * k * 7) % sh;
                img.FillRect(x, y, 2, 1, Shade(ground, 0.62));
            }
    } else if (screen == Screen::NoSignal) {
        // Beaten: the set shows it has lost its picture, its glass cracked.
        const int shift = frame == 1 ? 2 : 0;
        img.Text(cx - 12 + shift, sy + 110, "NO", kLetters, 2);
        img.Text(cx - 18 + shift, sy + 130, "SIG", kLetters, 2);
        img.Text(cx - 18 + shift, sy + 150, "NAL", kLetters, 2);
        if (frame == 1)
            img.FillRect(sx, sy + sh / 2 + 20, sw, 2, kLetters);
        const Rect glass{sx, sy, sw, sh};
        Crack(img, sx + 36, sy + 40, 2.2, 4, 14, kCrack, glass);
        Crack(img, sx + 36, sy + 40, 0.9, 6, 14, kCrack, glass);
        Crack(img, sx + 20, sy + 230, -0.8, 5, 13, kCrack, glass);
        Crack(img, sx + 8, sy + sh - 30, 0.4, 4, 12, kCrack, glass);
    } else {
        Face(img, cx, top, screen, frame);
        if (screen == Screen::Cracked) {
            // Hit: cracks run out from where the shots struck, bands of the picture drop out
            // and a corner of the glass is gone.
            const int hitX = sx + 34, hitY = sy + 90 + 10 * frame;
            for (int k = 0; k < 5; ++k)
                Crack(img, hitX, hitY, k * 1.26 + 0.3 * frame, 3 + k % 3, 12, kCrack, {sx, sy, sw, sh});
            for (int b = 0; b < 3; ++b)
                img.FillRect(sx, sy + 180 + ((b * 47 + frame * 29) % 120), sw, 3, Shade(ground, 0.72));
            FillTriangle(img, sx + sw - 1, sy, sx + sw - 18, sy, sx + sw - 1, sy + 26, kCabinetDark);
        }
    }

    // Under the screen, between two speaker grilles, the lens the fan's shots come out of, lit
    // while the boss fires.
    for (int y = top + 483; y <= top + 495; y += 3) {
        img.FillRect(cx - 28, y, 14, 1, kCabinetDark);
        img.FillRect(cx + 14, y, 14, 1, kCabinetDark);
    }
    img.FillCircle(cx, top + 489, 10, kCabinetDark);
    const bool firing = screen == Screen::Angry || screen == Screen::Cracked;
    img.FillCircle(cx, top + 489, 8, firing ? kLens : kGlass);
    img.FillCircle(cx - 2, top + 487, 3, firing ? kLensCore : Shade(kGlass, 1.6));
}

Raster VideoBossSheet()
{
    Raster img(1024, 1024, kClear);
    for (int i = 0; i < 8; ++i)
        VideoBoss(img, {128 * i, 0, 128, 512}, Screen::Idle, i);
    for (int i = 0; i < 3; ++i) {
        VideoBoss(img, {128 * i, 512, 128, 512}, Screen::Angry, i);
        VideoBoss(img, {384 + 128 * i, 512, 128, 512}, Screen::Cracked, i);
    }
    for (int i = 0; i < 2; ++i)
        VideoBoss(img, {768 + 128 * i, 512, 128, 512}, Screen::NoSignal, i);
    return img;
}

// ---- The electron guns ----

enum class Muzzle { Closed, Opening, Sweeping, Target, Broken };

// A gun hanging from its mount at the frame's top, its muzzle's lower edge at `mouth` pixels
// down; `open` runs from 0 to 1 for the opening and deploying frames.
void Gun(Raster& img, int cx, int top, int mouth, Muzzle muzzle, double open)
{
    // The mount on the carrier.
    img.FillRect(cx - 40, top, 80, 12, kGunDark);
    img.FillRect(cx - 40, top, 80, 2, Shade(kGunMetal, 1.3));
    for (int bx : {cx - 32, cx + 32})
        img.FillCircle(bx, top + 6, 3, Shade(kGunMetal, 1.4));
    img.FillRect(cx - 10, top + 12, 20, 8, kGunDark);

    const int bottom = top + mouth;
    if (muzzle == Muzzle::Broken) {
        // Blown apart: a charred stump torn off in points, its cracks glowing, a coil hanging
        // loose and embers falling.
        img.FillRect(cx - 24, top + 20, 48, bottom - 16 - (top + 20), kGunMetal);
        img.FillRect(cx - 18, top + 20, 5, bottom - 16 - (top + 20), Shade(kGunMetal, 1.3));
        img.FillRect(cx - 24, top + 52, 48, bottom - 16 - (top + 52), kBrokenChar);
        for (int t = 0; t < 4; ++t)
            FillTriangle(img, cx - 24 + 12 * t, bottom - 17, cx - 12 + 12 * t, bottom - 17,
                         cx - 18 + 12 * t + (t % 2 ? 3 : -3), bottom - 2 - 6 * (t % 2), kBrokenChar);
        const Rect stump{cx - 24, top + 52, 48, bottom - top - 52};
        Crack(img, cx - 10, top + 56, 1.2, 3, 10, kEmber, stump);
        Crack(img, cx + 12, top + 60, 1.9, 3, 9, kEmber, stump);
        img.Line(cx + 24, top + 40, cx + 34, top + 70, kCopper, 5);
        img.Line(cx + 34, top + 70, cx + 30, top + 92, kCopper, 5);
        for (int e = 0; e < 5; ++e)
            img.FillRect(cx - 20 + 10 * e, bottom - 2 + (e % 2) * 2, 3, 3, kEmber);
        return;
    }

    // Barrel, deflection coils and the muzzle's bell, which slide down together.
    const int bellTop = bottom - 22;
    img.FillRect(cx - 24, top + 20, 48, std::max(0, bellTop - (top + 20)), kGunMetal);
    img.FillRect(cx - 18, top + 20, 5, std::max(0, bellTop - (top + 20)), Shade(kGunMetal, 1.3));
    img.FillRect(cx + 16, top + 20, 5, std::max(0, bellTop - (top + 20)), Shade(kGunMetal, 0.72));
    // Open and bare, the gun's coils glow gold like its bull's-eye.
    const Argb coil = muzzle == Muzzle::Target ? kTargetGold : kCopper;
    for (int k = 1; k <= 2; ++k) {
        const int y = bellTop - 22 * k;
        if (y < top + 22)
            continue;
        img.FillRect(cx - 32, y, 64, 9, coil);
        img.FillRect(cx - 32, y + 3, 64, 1, Shade(coil, 0.7));
        img.FillRect(cx - 32, y + 6, 64, 1, Shade(coil, 0.7));
    }
    const Argb bell = muzzle == Muzzle::Target ? kTargetGold : Shade(kGunMetal, 1.12);
    for (int y = 0; y < 16; ++y) {
        const int half = 28 + y * 10 / 15;
        img.FillRect(cx - half, bellTop + y, 2 * half, 1, bell);
    }
    if (muzzle == Muzzle::Target) // hazard stripes on the gold bell
        for (int s = -3; s <= 3; ++s)
            img.Line(cx + 10 * s - 4, bellTop + 15, cx + 10 * s + 4, bellTop, kGunDark, 3);
    // The lamp on the bell: dark while the gun is closed, the colour of what it does when open.
    const Argb lamp = muzzle == Muzzle::Closed    ? kLampOff
                      : muzzle == Muzzle::Target  ? kTargetRing
                      : muzzle == Muzzle::Opening ? Shade(kSweepGlow, 0.7)
                                                  : kSweepGlow;
    if (muzzle != Muzzle::Target)
        img.FillCircle(cx, bellTop + 7, 3, lamp);

    // The mouth, seen from a little below.
    const int my = bottom - 5;
    FillEllipse(img, cx, my, 38, 6, kGunDark);
    switch (muzzle) {
    case Muzzle::Closed:
    case Muzzle::Opening: {
        // Shutter blades across the mouth; opening, a widening hole shows the glow inside.
        FillEllipse(img, cx, my, 35, 5, kShutter);
        for (int b = -3; b <= 3; ++b)
            img.Line(cx, my, cx + 11 * b, my + (b % 2 ? 4 : -4), kGunDark, 1);
        if (muzzle == Muzzle::Opening) {
            FillEllipse(img, cx, my, static_cast<int>(34 * open), std::max(1, static_cast<int>(5 * open)),
                        Shade(kSweepGlow, 0.55 + 0.3 * open));
        }
        break;
    }
    case Muzzle::Sweeping: {
        // Open and spraying: the mouth glows and a short cone of light hangs under it.
        FillEllipse(img, cx, my, 35, 5, kSweepGlow);
        const int cone = 6 + static_cast<int>(14 * open);
        FillTriangle(img, cx - 26, my + 3, cx + 26, my + 3, cx, my + 3 + cone, Shade(kSweepGlow, 0.8));
        img.FillCircle(cx, my + 2, 4, Shade(kSweepGlow, 1.25));
        break;
    }
    case Muzzle::Target: {
        // Open and bare: a gold bull's-eye hangs out of the mouth, the thing to hit.
        FillEllipse(img, cx, my, 35, 5, kTargetRing);
        const int rr = 12 + static_cast<int>(12 * open);
        img.FillCircle(cx, bottom - rr + 2, rr, kTargetGold);
        img.FillCircle(cx, bottom - rr + 2, rr * 2 / 3, kTargetRing);
        img.FillCircle(cx, bottom - rr + 2, rr / 3, kTargetGold);
        break;
    }
    case Muzzle::Broken:
        break;
    }
}

Raster ElectronGunSheet()
{
    Raster img(2048, 512, kClear);
    // Closed, sliding out of its mount (frame 0 drawn up, frame 12 all the way out), then
    // opening its shutter.
    for (int f = 0; f < 13; ++f)
        Gun(img, 128 * f + 64, 0, 70 + f * 80 / 12, Muzzle::Closed, 0);
    for (int k = 0; k < 3; ++k)
        Gun(img, 1664 + 128 * k + 64, 0, 150, Muzzle::Opening, (k + 1) / 3.0);
    // Each variant's row: sweeping, target (deploying, then out) and broken.
    for (int v = 0; v < 3; ++v) {
        const int x = 512 * v;
        for (int f = 0; f < 2; ++f)
            Gun(img, x + 128 * f + 64, 256, 164 + 14 * f, Muzzle::Sweeping, f);
        if (v == 0) {
            Gun(img, 256 + 60, 256, 164, Muzzle::Target, 0); // the 124-wide frame
            Gun(img, 380 + 64, 256, 178, Muzzle::Target, 1);
        } else {
            Gun(img, x + 256 + 64, 256, 164, Muzzle::Target, 0);
            Gun(img, x + 384 + 64, 256, 178, Muzzle::Target, 1);
        }
        Gun(img, 1664 + 128 * v + 64, 256, 104, Muzzle::Broken, 0);
    }
    return img;
}

// ---- Shots ----

// An electron: a mint bead in a thin orbit.
Raster ElectronShot()
{
    Raster img(32, 32, kClear);
    for (int a = 0; a < 72; ++a) {
        const double t = a * kPi / 36;
        img.Set(16 + static_cast<int>(std::lround(13 * std::cos(t))),
                16 + static_cast<int>(std::lround(5 * std::sin(t - 0.5))), kElectronOrbit);
    }
    Disc(img, 16, 16, 7, kElectron);
    Disc(img, 14, 14, 2, kElectronShine);
    return img;
}

// The fan's shot: a hot-pink bead with a rose rim and a pale core.
Raster FanShot()
{
    Raster img(32, 32, kClear);
    Disc(img, 16, 16, 9, 0xFFF000B0);
    Disc(img, 16, 16, 8, kFanShot);
    Disc(img, 14, 14, 3, 0xFFFFB0D8);
    return img;
}

// The sparks of a shot sent back into the boss: a four-pointed star that turns and pulses.
Raster SparkSheet()
{
    Raster img(256, 32, kClear);
    for (int i = 0; i < 8; ++i) {
        const int cx = 32 * i + 16, cy = 16;
        const double turn = i * kPi / 8;
        for (int ray = 0; ray < 4; ++ray) {
            const double a = turn + ray * kPi / 2;
            const int len = 9 + (i % 3) * 2;
            img.Line(cx, cy, cx + static_cast<int>(len * std::cos(a)), cy + static_cast<int>(len * std::sin(a)),
                     kSpark, 3);
            const double b = a + kPi / 4;
            img.Line(cx, cy, cx + static_cast<int>(5 * std::cos(b)), cy + static_cast<int>(5 * std::sin(b)),
                     kSpark, 2);
        }
        img.FillCircle(cx, cy, 2, 0xFFFFD0F0);
    }
    return img;
}

} // namespace

bool WriteVideoBossArt(const WorldFolder& folder)
{
    const std::string dir = "Art Assests\\";
    bool ok = folder.Png(dir + "VideoBoss.png", VideoBossSheet());
    ok &= folder.Png(dir + "elctrongunSprite.png", ElectronGunSheet());
    ok &= folder.Png(dir + "ProJ3.png", FanShot());
    ok &= folder.Png(dir + "electron.png", ElectronShot());
    ok &= folder.Png(dir + "ProJ6.png", SparkSheet());
    return ok;
}

} // namespace makeworld
