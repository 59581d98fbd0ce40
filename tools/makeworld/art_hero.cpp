// Hero art: the status band, the hero and his arm, the hand, the health rows, death and cursors.
#include <cmath>

#include "art_common.h"
#include "sample_world.h"

namespace makeworld {

Raster PlainStatusBand(int width)
{
    // Rows 0-95 are the band; the rest repeats its colour, for the credits' background.
    Raster img(width, 128, 0xFF0E1426);
    img.Gradient(0, 0, width, 96, 0xFF1C2A4C, 0xFF0E1426);
    img.FillRect(0, 92, width, 4, 0xFF4A6AB0);
    return img;
}

namespace {

struct Suit {
    Argb body, limbs, skin;
};
constexpr Suit kPlainSuit{0xFF2E7DD1, 0xFF1F4F8A, 0xFFF0C8A0};
constexpr Suit kFireSuit{0xFFE0501E, 0xFF9A2A10, 0xFFFFE070};

// One hero frame of 64 x 128; his feet on the bottom edge, 96 pixels tall standing, 75 bent.
void HeroFrame(Raster& img, int x, int pose, int step, const Suit& suit, int number)
{
    const bool bent = pose != 0;
    const int top = bent ? 128 - 75 : 128 - 96;
    const int headY = top + 13;
    const int hipY = bent ? 108 : 100;
    if (pose == 0) { // walking: the legs swing with the step
        const int swing[] = {0, 5, 0, -5};
        img.FillRect(x + 24 + swing[step], hipY, 7, 128 - hipY, suit.limbs);
        img.FillRect(x + 33 - swing[step], hipY, 7, 128 - hipY, suit.limbs);
    } else if (pose == 1) { // crouching: knees out
        img.FillRect(x + 18, hipY, 10, 128 - hipY, suit.limbs);
        img.FillRect(x + 36, hipY, 10, 128 - hipY, suit.limbs);
    } else { // jumping: legs tucked up
        img.FillRect(x + 20, hipY, 24, 12, suit.limbs);
    }
    img.FillRect(x + 20, headY + 10, 24, hipY - headY - 10, Shade(suit.body, 1.0 + 0.08 * number));
    img.FillCircle(x + 32, headY, 12, suit.skin);
    img.FillRect(x + 26, headY - 3, 12, 4, 0xFF202020); // visor: shows which way he faces
    img.FillRect(x + 38, headY - 3, 4, 4, 0xFF60E0FF);
}

Raster HeroSheet(const Suit& suit)
{
    Raster img(512, 128, kClear);
    for (int i = 0; i < 4; ++i)
        HeroFrame(img, 64 * i, 0, i, suit, i);
    HeroFrame(img, 256, 1, 0, suit, 4);
    HeroFrame(img, 320, 2, 0, suit, 5);
    return img;
}

Raster ArmSheet(const Suit& suit)
{
    // 14 frames of 128 x 128 anchored at their bottom centre; the shoulder sits 22 pixels left
    // of the anchor and 50 up, the hand where the weapon arm expects it for each direction.
    Raster img(2048, 128, kClear);
    const int hand[7][2] = {{18, -35}, {18, -63}, {5, -88}, {-22, -100}, {-22, -1}, {-4, -7}, {14, -22}};
    for (int i = 0; i < 14; ++i) {
        const int ax = 128 * i + 64, ay = 128;
        const int sx = ax - 22, sy = ay - 50;
        const int hx = ax + hand[i % 7][0], hy = ay + hand[i % 7][1];
        img.Line(sx, sy, hx, hy, suit.limbs, 7);
        img.Line(sx, sy, hx, hy, Shade(suit.body, 1.0 + 0.04 * i), 3);
        if (i < 7)
            img.FillCircle(hx, hy, 6, suit.skin);
    }
    return img;
}

Raster HandSheet()
{
    Raster img(128, 128, kClear);
    img.FillCircle(16, 16, 11, kPlainSuit.skin);        // 0: thrown
    img.FillCircle(48, 16, 11, 0xFFB0E0A0);              // 1: coming back
    img.FillCircle(47, 74, 26, kPlainSuit.skin);         // 2: the large hand
    for (int f = 0; f < 4; ++f)
        img.FillRect(27 + 11 * f, 36, 8, 24, kPlainSuit.skin);
    img.FillRect(68, 70, 22, 9, kPlainSuit.skin);
    return img;
}

// Six rows of 320 x 64: row k, counted from the bottom, shows k pips of five. The band itself
// carries no words, since the arena shows it too; the health row, which only the adventure
// draws, names itself above its pips (the buffer row lies over it and leaves that clear).
Raster HealthRows(Argb pip, const char* label)
{
    Raster img(512, 512, kClear);
    for (int k = 0; k <= 5; ++k) {
        const int y = 320 - 64 * k;
        if (label)
            DrawLabel(img, 7, y + 1, label, 0xFFB0C0E0, 2);
        for (int u = 0; u < 5; ++u) {
            if (u < k)
                img.FillRect(12 + 62 * u, y + 17, 40, 40, pip);
            img.Frame(12 + 62 * u, y + 17, 40, 40, Shade(pip, 0.5), 3);
        }
    }
    return img;
}

Raster DeathBurst()
{
    Raster img(512, 128, kClear);
    for (int i = 0; i < 8; ++i) {
        const int cx = 64 * i + 32, cy = 80;
        const int r = 6 + 3 * i;
        for (int d = 0; d < 8; ++d) {
            const double a = d * 3.14159265 / 4;
            img.FillCircle(cx + static_cast<int>(r * std::cos(a)), cy + static_cast<int>(r * std::sin(a)),
                           std::max(2, 6 - i / 2), Hue(i, 8));
        }
    }
    return img;
}

Raster CrossHair()
{
    Raster img(32, 32, kClear);
    img.Frame(6, 6, 20, 20, 0xFF40FF40, 2);
    img.FillRect(15, 0, 2, 12, 0xFF40FF40);
    img.FillRect(15, 20, 2, 12, 0xFF40FF40);
    img.FillRect(0, 15, 12, 2, 0xFF40FF40);
    img.FillRect(20, 15, 12, 2, 0xFF40FF40);
    return img;
}

Raster WayPoint()
{
    Raster img(32, 32, kClear);
    for (int d = 0; d < 12; ++d) { // a diamond, widening from both tips
        img.FillRect(16 - d, 4 + d, 2 * d, 1, 0xFFFFD040);
        img.FillRect(16 - d, 27 - d, 2 * d, 1, 0xFFFFD040);
    }
    img.FillCircle(16, 16, 3, 0xFF805000);
    return img;
}

} // namespace

bool WriteHeroArt(const WorldFolder& folder)
{
    const std::string dir = "Art Assests\\";
    bool ok = folder.Png(dir + "HUD.png", PlainStatusBand(1024));
    ok &= folder.Png(dir + "HeroSprite.png", HeroSheet(kPlainSuit));
    ok &= folder.Png(dir + "FireSuitSprite.png", HeroSheet(kFireSuit));
    ok &= folder.Png(dir + "ArmSprite.png", ArmSheet(kPlainSuit));
    ok &= folder.Png(dir + "FireArmSprite.png", ArmSheet(kFireSuit));
    ok &= folder.Png(dir + "DisK.png", HandSheet());
    ok &= folder.Png(dir + "HealthSprite.png", HealthRows(0xFFE03040, "HEALTH"));
    ok &= folder.Png(dir + "BufferSprite.png", HealthRows(0xFF40C0FF, nullptr));
    ok &= folder.Png(dir + "Death.png", DeathBurst());
    ok &= folder.Png(dir + "CrossH.png", CrossHair());
    ok &= folder.Png(dir + "waypoint.png", WayPoint());
    return ok;
}

} // namespace makeworld
