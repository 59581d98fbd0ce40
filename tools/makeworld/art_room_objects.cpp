// Room-object art: doors, floor switches, keys, health upgrades and save stations.
#include <cmath>

#include "art_common.h"
#include "sample_world.h"

namespace makeworld {
namespace {

// Seven frames: 0-5 the open door, 6 the closed door. `vertical` lays each frame across (a
// hatch, 128 x 32) instead of upright (a wall door, 32 x 128). Every door shares these frames,
// so the look tells only open (a dark passage in a green frame, a light band running along it)
// from closed (a shut brown door); a key door also shows its key, which the game draws on it.
Raster Doors(bool vertical)
{
    constexpr Argb kOpenFrame = 0xFF30B050, kOpenBand = 0xFF90F0A0, kPassage = 0xFF0C1A14;
    Raster img(vertical ? 128 : 256, vertical ? 256 : 128, kClear);
    for (int k = 0; k < 7; ++k) {
        const Rect r = vertical ? Rect{0, 32 * k, 128, 32} : Rect{32 * k, 0, 32, 128};
        if (k == 6) {
            img.FillRect(r.x, r.y, r.w, r.h, 0xFF7A4A2A);
            img.Frame(r.x, r.y, r.w, r.h, 0xFF3A200C, 3);
            img.FillRect(r.x + r.w / 2 - 3, r.y + r.h / 2 - 3, 6, 6, 0xFFE0C040); // lock
        } else {
            img.FillRect(r.x, r.y, r.w, r.h, kPassage);
            img.Frame(r.x, r.y, r.w, r.h, kOpenFrame, 3);
            const int o = 6 + k * 20; // one band of light that runs along the door
            if (vertical)
                img.FillRect(r.x + o, r.y + 3, 4, r.h - 6, kOpenBand);
            else
                img.FillRect(r.x + 3, r.y + o, r.w - 6, 4, kOpenBand);
        }
    }
    return img;
}

Raster Buttons()
{
    // 0 up, 1 pressed, 2 pressed out of order; each stands on the bottom edge of its frame.
    Raster img(128, 32, kClear);
    img.FillRect(4, 28, 24, 4, 0xFF505050);
    img.FillRect(8, 18, 16, 10, 0xFF40C040);
    img.FillRect(36, 28, 24, 4, 0xFF505050);
    img.FillRect(40, 25, 16, 3, 0xFF208020);
    img.FillRect(68, 28, 24, 4, 0xFF505050);
    img.FillRect(72, 25, 16, 3, 0xFFD03030);
    return img;
}

Raster Keys()
{
    // Key k on row k: frame 0 empty, frame 1 the key in its own colour.
    Raster img(64, 128, kClear);
    for (int k = 0; k < 4; ++k) {
        const Argb c = Hue(k, 4);
        const int x = 32, y = 32 * k;
        img.FillCircle(x + 9, y + 16, 7, c);
        img.FillCircle(x + 9, y + 16, 3, kClear);
        img.FillRect(x + 15, y + 14, 15, 4, c);
        img.FillRect(x + 24, y + 18, 3, 6, c);
        img.FillRect(x + 28, y + 18, 2, 4, c);
    }
    return img;
}

Raster HealthUpgrade()
{
    // Frame 0 empty; 1-7 a heart turning round.
    Raster img(256, 32, kClear);
    for (int i = 1; i < 8; ++i) {
        const int w = std::max(2, static_cast<int>(std::lround(12 * std::fabs(std::cos(i * 3.14159265 / 7)))));
        const int cx = 32 * i + 16;
        img.FillRect(cx - w, 8, 2 * w, 16, 0xFFFF4060);
        img.FillRect(cx - w / 2, 24, w, 4, 0xFFFF4060);
    }
    return img;
}

Raster SaveStation()
{
    // Two rows of four 256 x 256 frames, standing on their bottom edge: idle, then working.
    Raster img(1024, 512, kClear);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 4; ++i) {
            const int x = 256 * i, y = 256 * row;
            img.FillRect(x + 48, y + 224, 160, 32, 0xFF404858);
            img.FillRect(x + 64, y + 64, 24, 160, 0xFF606878);
            img.FillRect(x + 168, y + 64, 24, 160, 0xFF606878);
            img.FillRect(x + 64, y + 48, 128, 20, 0xFF606878);
            const Argb glow = row == 0 ? Shade(0xFF40A0FF, 0.6 + 0.15 * i) : Hue(i, 4);
            img.FillRect(x + 96, y + 80 + 16 * i, 64, 120 - 16 * i, glow);
        }
    return img;
}

} // namespace

bool WriteRoomObjectArt(const WorldFolder& folder)
{
    const std::string dir = "Art Assests\\";
    bool ok = folder.Png(dir + "DoorSprite.png", Doors(false));
    ok &= folder.Png(dir + "DoorSpriteVert.png", Doors(true));
    ok &= folder.Png(dir + "ButtonSprite.png", Buttons());
    ok &= folder.Png(dir + "Keys.png", Keys());
    ok &= folder.Png(dir + "HealthUpgrade.png", HealthUpgrade());
    ok &= folder.Png(dir + "SaveStation.png", SaveStation());
    return ok;
}

} // namespace makeworld
