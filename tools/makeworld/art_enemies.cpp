// Enemy art: the ordinary enemies and their shots, drawn by pose in a colour of each kind; the
// bosses have files of their own.
#include "art_colonel.h"
#include "art_common.h"
#include "art_enemies.h"
#include "art_readme.h"
#include "art_soundboss.h"
#include "art_videoboss.h"
#include "sample_world.h"

#include <algorithm>
#include <cmath>

namespace makeworld {
namespace {

// Each ordinary kind has its own colour; its frames differ by pose, so a screenshot shows
// which frame is up without any printed number.
constexpr Argb kBitColour = 0xFF30D050;       // green
constexpr Argb kBit1Colour = 0xFF20C8C8;      // teal, with a grey shield on its front
constexpr Argb kByteColour = 0xFFFF8C20;      // orange
constexpr Argb kNoteBatColour = 0xFFA050F0;   // violet
constexpr Argb kBigBugColour = 0xFFD02828;    // red
constexpr Argb kGridBugColour = 0xFFF0E020;   // yellow
constexpr Argb kDiskThrowColour = 0xFF3070F0; // blue
constexpr Argb kFileColour = 0xFFE0B060;      // manila

// A walking creature standing on the frame's bottom edge: a body of the given height with
// legs that swing with the phase (0..1) of its walk cycle.
void Walker(Raster& img, Rect r, Argb c, double phase, int bodyHeight, int legs)
{
    const int cx = r.x + r.w / 2, bottom = r.y + r.h - 1;
    const int legLength = std::max(3, bodyHeight / 4);
    const int bodyTop = bottom - bodyHeight;
    const int rx = r.w / 2 - 3, ry = (bodyHeight - legLength) / 2;
    const int cy = bodyTop + ry;
    for (int k = 0; k < legs; ++k) {
        const double swing = std::sin(2 * kPi * phase + k * kPi);
        const int hip = cx - rx / 2 + k * rx / std::max(1, legs - 1);
        const int foot = hip + static_cast<int>(swing * rx / 3);
        img.Line(hip, cy + ry - 1, foot, bottom, Shade(c, 0.5), std::max(1, r.w / 12));
    }
    FillEllipse(img, cx, cy, rx, ry, c);
    FillEllipse(img, cx - rx / 4, cy - ry / 3, rx / 3, ry / 3, Shade(c, 1.35));
    Eye(img, cx + rx / 2, cy - ry / 3 + static_cast<int>(std::sin(2 * kPi * phase) * 2), std::max(2, rx / 4));
}

// Copies the frame `from` upside down into `to` (a bug walking on the ceiling).
void FlipInto(Raster& img, Rect from, Rect to)
{
    for (int y = 0; y < from.h; ++y)
        for (int x = 0; x < from.w; ++x)
            img.Set(to.x + x, to.y + from.h - 1 - y, img.Get(from.x + x, from.y + y));
}

Raster BitSheet()
{
    Raster img(256, 32, kClear);
    for (int i = 0; i < 8; ++i)
        Walker(img, {1 + 32 * i, 0, 31, 32}, kBitColour, i / 8.0, 28, 3);
    return img;
}

Raster Bit1Sheet()
{
    Raster img(128, 64, kClear);
    for (int i = 0; i < 2; ++i) {
        const Rect r{64 * i, 0, 64, 64};
        Walker(img, {r.x + 8, r.y + 8, 48, 56}, kBit1Colour, i / 2.0, 52, 2);
        // The shield on its front: the hand only hurts it from behind.
        img.FillRect(r.x + 50, r.y + 14, 8, 40, 0xFFB0B0C0);
        img.Frame(r.x + 50, r.y + 14, 8, 40, 0xFF606070);
    }
    return img;
}

Raster ByteSheet()
{
    Raster img(256, 128, kClear);
    const Rect frames[4] = {{2, 0, 60, 128}, {64, 0, 64, 128}, {130, 0, 60, 128}, {192, 0, 64, 128}};
    for (int i = 0; i < 4; ++i) {
        const Rect& r = frames[i];
        const int cx = r.x + r.w / 2, bottom = r.h - 1;
        // Two legs stepping, a boxy body, an arm pointing ahead.
        const int stride = static_cast<int>(std::sin(i * kPi / 2) * 14);
        img.Line(cx - 8, 80, cx - 8 + stride, bottom, Shade(kByteColour, 0.5), 6);
        img.Line(cx + 8, 80, cx + 8 - stride, bottom, Shade(kByteColour, 0.6), 6);
        img.FillRect(cx - 22, 40, 44, 44, kByteColour);
        img.Frame(cx - 22, 40, 44, 44, Shade(kByteColour, 0.6), 2);
        img.FillRect(cx - 14, 52 + (i % 2) * 4, 28, 8, Shade(kByteColour, 1.4));
        img.FillRect(cx - 16, 22, 32, 20, Shade(kByteColour, 0.8));
        Eye(img, cx + 6, 31, 5);
        img.Line(cx + 18, 58, cx + 30, 54 - (i % 2) * 6, Shade(kByteColour, 0.7), 4);
    }
    return img;
}

Raster NoteBatSheet()
{
    Raster img(1024, 128, kClear);
    for (int i = 0; i < 5; ++i) {
        const int cx = 128 * i + 64, cy = 64;
        // The wings beat from high (frame 0) to low (frame 4).
        const double angle = (-50 + 25 * i) * kPi / 180;
        for (int side : {-1, 1}) {
            const int tipX = cx + side * static_cast<int>(48 * std::cos(angle));
            const int tipY = cy + static_cast<int>(48 * std::sin(angle));
            img.Line(cx, cy, tipX, tipY, Shade(kNoteBatColour, 0.7), 5);
            img.Line(tipX, tipY, cx + side * 14, cy + 10, Shade(kNoteBatColour, 0.9), 3);
        }
        // A note-head body with its stem.
        FillEllipse(img, cx, cy + 6, 16, 12, kNoteBatColour);
        img.FillRect(cx + 12, cy - 30, 4, 36, Shade(kNoteBatColour, 0.6));
        Eye(img, cx + 5, cy + 2, 4);
    }
    return img;
}

// BigBug and GridBug: five walking frames upright, the same upside down below them.
Raster BugSheet(int sheetW, int sheetH, int frame, Argb c, bool grid)
{
    Raster img(sheetW, sheetH, kClear);
    for (int i = 0; i < 5; ++i) {
        const Rect r{frame * i, 0, frame, frame};
        Walker(img, r, c, i / 5.0, frame - 4, 4);
        if (grid)
            for (int g = 4; g < frame - 4; g += 6) {
                img.Line(r.x + g, r.y + frame / 3, r.x + g, r.y + frame - 10, Shade(c, 0.55));
                img.Line(r.x + 4, r.y + frame / 3 + g / 2, r.x + frame - 4, r.y + frame / 3 + g / 2, Shade(c, 0.55));
            }
        FlipInto(img, r, {r.x, frame, frame, frame});
    }
    return img;
}

Raster DiskThrowSheet()
{
    Raster img(512, 256, kClear);
    const auto body = [&img](int x, int y, double phase, double armAngle) {
        const int cx = x + 32, bottom = y + 127;
        const int stride = static_cast<int>(std::sin(2 * kPi * phase) * 12);
        img.Line(cx - 6, bottom - 40, cx - 6 + stride, bottom, Shade(kDiskThrowColour, 0.5), 6);
        img.Line(cx + 6, bottom - 40, cx + 6 - stride, bottom, Shade(kDiskThrowColour, 0.6), 6);
        img.FillRect(cx - 14, bottom - 92, 28, 54, kDiskThrowColour);
        img.FillCircle(cx, bottom - 104, 12, Shade(kDiskThrowColour, 1.3));
        Eye(img, cx + 5, bottom - 106, 4);
        // The throwing arm from the shoulder, 66 pixels above the feet, with its disk.
        const int sx = cx, sy = bottom - 66;
        const int hx = sx + static_cast<int>(26 * std::cos(armAngle));
        const int hy = sy - static_cast<int>(26 * std::sin(armAngle));
        img.Line(sx, sy, hx, hy, Shade(kDiskThrowColour, 0.7), 5);
        // The disk it is about to throw, in the thrown disk's colours (its darker rim shade, so that
        // a run looking for a disk in flight does not count the one in its hand).
        img.FillCircle(hx, hy, 6, Shade(shots::kDisk, 0.7));
        img.FillCircle(hx - 2, hy - 2, 2, 0xFFFFC8EC);
    };
    for (int i = 0; i < 8; ++i)
        body(64 * i, 0, i / 8.0, -1.2 + 0.3 * std::sin(2 * kPi * i / 8.0));
    // Aim frames: 0 steeply up, 3 level, 5 steeply down.
    const double aims[6] = {75, 55, 28, 0, -30, -65};
    for (int i = 0; i < 6; ++i)
        body(64 * i, 128, 0.0, aims[i] * kPi / 180);
    return img;
}

Raster FileSheet()
{
    Raster img(256, 256, kClear);
    // Frames 0 to 3 lie in the lower row, 4 to 7 in the upper one.
    for (int i = 0; i < 8; ++i) {
        const int x = 64 * (i % 4), y = i < 4 ? 128 : 0;
        const Argb c = i == 7 ? 0xFFFF5050 : kFileColour;
        img.FillRect(x + 6, y + 60, 52, 68, c);
        img.Frame(x + 6, y + 60, 52, 68, Shade(c, 0.6), 2);
        // The lid opens wider the lower the frame: 6 closed, 0 wide open.
        const int open = i >= 6 ? 0 : 6 - i;
        const double angle = open * 14.0 * kPi / 180;
        const int hx = x + 6, hy = y + 60;
        const int tx = hx + static_cast<int>(52 * std::cos(angle));
        const int ty = hy - static_cast<int>(52 * std::sin(angle));
        img.Line(hx, hy, tx, ty, Shade(c, 0.8), 6);
        if (open > 0)
            for (int p = 0; p < open; ++p)
                img.FillRect(x + 14 + p * 6, y + 52 - p * 4, 4, 10, 0xFFFFFFFF);
        Eye(img, x + 38, y + 84, 5);
    }
    return img;
}

// The Byte's shot: a small glossy pellet in a shot colour, not in the Byte's own orange, so
// that it shows against the Byte and the fire suit.
Raster Pellet(Argb c)
{
    Raster img(32, 32, kClear);
    img.FillCircle(16, 16, 9, Shade(c, 0.7));
    img.FillCircle(16, 16, 8, c);
    img.FillCircle(13, 13, 3, 0xFFFF90E0);
    return img;
}

// The DiskThrow's disk: a rose disc with a hole and a bright sheen that turns a step each
// frame (the colonel's disks show the first frame until they are batted back).
Raster DiskSheet()
{
    using shots::kDisk;
    Raster img(256, 32, kClear);
    for (int i = 0; i < 8; ++i) {
        const int cx = 32 * i + 16;
        img.FillCircle(cx, 16, 11, Shade(kDisk, 0.7));
        img.FillCircle(cx, 16, 10, kDisk);
        const double a = i * kPi / 4;
        for (int r = 5; r <= 9; ++r)
            img.Set(cx + static_cast<int>(std::lround(r * std::cos(a))),
                    16 + static_cast<int>(std::lround(r * std::sin(a))), 0xFFFFC8EC);
        img.Line(cx + static_cast<int>(std::lround(7 * std::cos(a))), 16 + static_cast<int>(std::lround(7 * std::sin(a))),
                 cx + static_cast<int>(std::lround(9 * std::cos(a))), 16 + static_cast<int>(std::lround(9 * std::sin(a))),
                 0xFFFFC8EC, 2);
        img.FillCircle(cx, 16, 4, Shade(kDisk, 0.7));
        img.FillCircle(cx, 16, 2, kClear);
    }
    return img;
}

Raster Lava()
{
    // Eight frames of 256 x 512; the lava fills the bottom 96 pixels, where it burns.
    Raster img(2048, 512, kClear);
    for (int i = 0; i < 8; ++i) {
        img.Gradient(256 * i, 416, 256, 96, 0xFFFFC020, 0xFFC02000);
        for (int b = 0; b < 5; ++b)
            img.FillCircle(256 * i + 20 + 50 * b + (6 * i) % 30, 424 + (b * 7 + i * 3) % 20, 6, 0xFFFFF080);
        // Flames along the top that rise and fall with the frame.
        for (int f = 0; f < 8; ++f) {
            const int h = 8 + ((f * 5 + i * 3) % 8) * 3;
            img.FillRect(256 * i + 8 + 31 * f, 416 - h, 14, h, 0xFFFF9020);
        }
    }
    return img;
}

// A spike piece pointing away from the surface it stands on: 0 up, 1 right, 2 down, 3 left.
// Each spike is a triangle drawn as lines growing shorter toward both sides.
void SpikePiece(Raster& img, int x, int y, int orientation, Argb c)
{
    for (int d = 0; d < 16; ++d) {
        const int len = 28 - d * 28 / 16;
        for (int side : {d, 31 - d}) {
            if (orientation == 0)
                img.FillRect(x + side, y + 32 - len, 1, len, c);
            else if (orientation == 2)
                img.FillRect(x + side, y, 1, len, c);
            else if (orientation == 1)
                img.FillRect(x, y + side, len, 1, c);
            else
                img.FillRect(x + 32 - len, y + side, len, 1, c);
        }
    }
}

Raster Spikes()
{
    Raster img(128, 128, kClear);
    const int pieces[4][3][2] = {{{0, 0}, {32, 0}, {64, 0}},
                                 {{0, 32}, {0, 64}, {0, 96}},
                                 {{32, 96}, {64, 96}, {96, 96}},
                                 {{96, 0}, {96, 32}, {96, 64}}};
    for (int o = 0; o < 4; ++o)
        for (int p = 0; p < 3; ++p)
            SpikePiece(img, pieces[o][p][0], pieces[o][p][1], o, Shade(0xFFC0C8D8, 0.7 + 0.15 * p));
    return img;
}

} // namespace

bool WriteEnemyArt(const WorldFolder& folder)
{
    const std::string dir = "Art Assests\\";
    bool ok = true;
    ok &= WriteReadMeArt(folder);
    ok &= WriteSoundBossArt(folder);
    ok &= WriteVideoBossArt(folder);
    ok &= WriteColonelArt(folder);
    ok &= folder.Png(dir + "BitSprite.png", BitSheet());
    ok &= folder.Png(dir + "Bit1Sprite.png", Bit1Sheet());
    ok &= folder.Png(dir + "ByteSprite.png", ByteSheet());
    ok &= folder.Png(dir + "NoteBatSprite.png", NoteBatSheet());
    ok &= folder.Png(dir + "BigBug.png", BugSheet(512, 128, 64, kBigBugColour, false));
    ok &= folder.Png(dir + "GridBugSprite.png", BugSheet(256, 64, 32, kGridBugColour, true));
    ok &= folder.Png(dir + "DiskThrowSprite.png", DiskThrowSheet());
    ok &= folder.Png(dir + "FileSprite.png", FileSheet());
    ok &= folder.Png(dir + "ProJ1.png", Pellet(shots::kByteShot));
    ok &= folder.Png(dir + "ProJ4.png", DiskSheet());
    ok &= folder.Png(dir + "lava.png", Lava());
    ok &= folder.Png(dir + "Spike.png", Spikes());
    return ok;
}

} // namespace makeworld
