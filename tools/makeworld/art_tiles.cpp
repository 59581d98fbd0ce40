// Tile sets: the images of GameData\Sector0\ that room layers and blocks are cut from.
#include <string>

#include "art_common.h"
#include "sample_world.h"
#include "tile_sets.h"

namespace makeworld {
namespace {

constexpr int kT = 32;

// A block piece: amber plate, with a dark edge on the sides where the block ends.
void BlockPiece(Raster& img, int x, int y, bool top, bool left, bool bottom, bool right)
{
    img.Gradient(x, y, kT, kT, 0xFFE0A030, 0xFFB07018);
    const Argb edge = 0xFF5A3206;
    if (top)
        img.FillRect(x, y, kT, 3, edge);
    if (bottom)
        img.FillRect(x, y + kT - 3, kT, 3, edge);
    if (left)
        img.FillRect(x, y, 3, kT, edge);
    if (right)
        img.FillRect(x + kT - 3, y, 3, kT, edge);
    img.FillRect(x + 14, y + 14, 4, 4, 0xFF7A4A10); // rivet
}

void BlockPieces(Raster& img)
{
    struct Piece {
        int x, y;
        bool top, left, bottom, right;
    };
    // Three by three, then the one-wide column, the one-tall row and the single piece.
    const Piece pieces[] = {
        {0, 0, 1, 1, 0, 0},   {32, 0, 1, 0, 0, 0},  {64, 0, 1, 0, 0, 1},  {0, 32, 0, 1, 0, 0},
        {32, 32, 0, 0, 0, 0}, {64, 32, 0, 0, 0, 1}, {0, 64, 0, 1, 1, 0},  {32, 64, 0, 0, 1, 0},
        {64, 64, 0, 0, 1, 1}, {96, 0, 1, 1, 1, 1},  {96, 32, 1, 1, 0, 1}, {96, 64, 0, 1, 1, 1},
        {32, 128, 0, 1, 0, 1}, {0, 96, 1, 1, 1, 0}, {32, 96, 1, 0, 1, 0}, {64, 96, 1, 0, 1, 1},
    };
    for (const Piece& p : pieces)
        BlockPiece(img, p.x, p.y, p.top, p.left, p.bottom, p.right);
}

void RoomTiles(Raster& img)
{
    // 4 ground, 5 wall, 6 platform, 7 ceiling; 12 rock, 13 walkway, 14 front-end panel.
    img.Gradient(128, 0, kT, kT, 0xFF6B4A2B, 0xFF4A321C);
    img.FillRect(128, 0, kT, 6, 0xFF4FA83A);
    img.FillRect(160, 0, kT, kT, 0xFF767682);
    for (int b = 0; b < 4; ++b) { // bricks in courses of 8 pixels, joints staggered
        const int joint = 160 + (b % 2 ? 8 : 0);
        img.FillRect(160, b * 8, kT, 1, 0xFF4A4A54);
        img.FillRect(joint, b * 8, 1, 8, 0xFF4A4A54);
        img.FillRect(joint + 16, b * 8, 1, 8, 0xFF4A4A54);
    }
    img.FillRect(192, 0, kT, kT, 0xFF8A5A2A);
    img.FillRect(192, 0, kT, 5, 0xFFC89050);
    img.Line(192, 16, 223, 16, 0xFF6A4018);
    img.Gradient(224, 0, kT, kT, 0xFF3A3A48, 0xFF24242E);
    for (int s = 0; s < 3; ++s)
        img.Line(228 + s * 10, 31, 232 + s * 10, 24, 0xFF50506A, 2);
    img.Gradient(128, 32, kT, kT, 0xFF4A321C, 0xFF3A2614);
    img.FillRect(160, 32, kT, kT, 0xFF50545C);
    for (int g = 0; g < 4; ++g)
        img.Line(160 + g * 8 + 4, 32, 160 + g * 8 + 4, 63, 0xFF30343A, 2);
    img.FillRect(160, 32, kT, 3, 0xFFA0A8B0);
    img.Gradient(192, 32, kT, kT, 0xFF264A80, 0xFF183058);
    img.Frame(192, 32, kT, kT, 0xFF5A8AD0, 2);
}

Raster MainTiles()
{
    Raster img(256, 256, kClear);
    BlockPieces(img);
    RoomTiles(img);
    for (int id : {15, 20, 21, 22, 23, 28, 29, 30, 31}) // in the table, used by no room
        PoseFrame(img, {32 * (id % 8), 32 * (id / 8), kT, kT}, id, tiles::kMainTileCount);
    return img;
}

Raster FarTiles()
{
    // Dark and quiet: it lies behind everything.
    Raster img(256, 256, kClear);
    for (int i = 0; i < tiles::kBackTileCount; ++i) {
        const Argb base = Shade(0xFF3050A0, 0.22 + 0.03 * i);
        img.FillRect(32 * i, 0, kT, kT, base);
        img.Frame(32 * i, 0, kT, kT, Shade(base, 1.4));
        if (i >= 2)
            img.FillCircle(32 * i + 8 + 4 * (i % 4), 10 + 3 * (i % 3), 2, Shade(base, 2.2));
    }
    return img;
}

Raster NearTiles()
{
    // Decorations standing on floors: posts, crates, lamps; clear around them.
    Raster img(256, 256, kClear);
    for (int i = 0; i < tiles::kBackTileCount; ++i) {
        const int x = 32 * i;
        const Argb c = Shade(Hue(i, 8), 0.6);
        switch (i % 4) {
        case 0: img.FillRect(x + 12, 4, 8, 28, c); img.FillRect(x + 8, 0, 16, 6, Shade(c, 1.3)); break;
        case 1: img.FillRect(x + 6, 12, 20, 20, c); img.Frame(x + 6, 12, 20, 20, Shade(c, 0.6), 2); break;
        case 2: img.FillRect(x + 15, 10, 2, 22, c); img.FillCircle(x + 16, 8, 6, Shade(c, 1.6)); break;
        default: img.FillCircle(x + 16, 24, 8, c); img.FillRect(x + 15, 6, 2, 12, Shade(c, 1.2)); break;
        }
    }
    // The label plate: light enough for dark grey and black text, plain so that text reads on
    // it, edged on all sides (a plate of several tiles shows a faint grid).
    const int px = 32 * (tiles::kLabelPlate % 8), py = 32 * (tiles::kLabelPlate / 8);
    img.FillRect(px, py, kT, kT, 0xFFC8CCD4);
    img.Frame(px, py, kT, kT, 0xFFB8BCC6);
    // Number signs: a light plate on a short post, the numeral large and dark.
    for (int n = 1; n <= tiles::kNumberSignCount; ++n) {
        const int id = tiles::NumberSign(n);
        const int x = 32 * (id % 8), y = 32 * (id / 8);
        img.FillRect(x + 14, y + 24, 4, 8, 0xFF585C66);
        img.FillRect(x + 5, y, 22, 25, 0xFFE8E4D8);
        img.Frame(x + 5, y, 22, 25, 0xFF585C66, 2);
        img.Text(x + 9, y + 2, std::to_string(n), 0xFF202028, 3); // 15 x 21
    }
    return img;
}

Raster ArenaGrid()
{
    Raster img(64, 64, 0xFF080818);
    for (int i = 0; i < 64; i += 16) {
        img.FillRect(i, 0, 1, 64, 0xFF1C2C48);
        img.FillRect(0, i, 64, 1, 0xFF1C2C48);
    }
    return img;
}

// A trail piece joining two sides of a 16-pixel cell: 1 top, 2 right, 4 bottom, 8 left.
void TrailPiece(Raster& img, int x, int y, int sides, Argb c)
{
    img.FillRect(x + 6, y + 6, 4, 4, c);
    if (sides & 1)
        img.FillRect(x + 6, y, 4, 8, c);
    if (sides & 2)
        img.FillRect(x + 8, y + 6, 8, 4, c);
    if (sides & 4)
        img.FillRect(x + 6, y + 8, 4, 8, c);
    if (sides & 8)
        img.FillRect(x, y + 6, 8, 4, c);
}

Raster ArenaTiles()
{
    Raster img(128, 64, kClear);
    // Offsets 0, 3, 6, 9, 12, 15: vertical, horizontal, left+bottom, left+top, top+right, right+bottom.
    const int shapes[] = {1 | 4, 2 | 8, 8 | 4, 8 | 1, 1 | 2, 2 | 4};
    const Argb players[] = {0xFF3C8CFF, 0xFFFF4040};
    for (int s = 0; s < 6; ++s)
        for (int p = 1; p <= 2; ++p) {
            const int id = p + 3 * s;
            TrailPiece(img, 16 * (id % 8), 16 * (id / 8), shapes[s], players[p - 1]);
        }
    const int wall = tiles::kArenaWall;
    img.FillRect(16 * (wall % 8), 16 * (wall / 8), 16, 16, 0xFF9098A8);
    img.Frame(16 * (wall % 8), 16 * (wall / 8), 16, 16, 0xFF505868);
    return img;
}

void Bike(Raster& img, int x, int y, bool vertical, Argb c)
{
    // Horizontal frames point left; vertical ones are symmetric, drawn for both directions.
    if (vertical) {
        img.FillRect(x + 5, y + 2, 6, 12, c);
        img.FillRect(x + 6, y + 1, 4, 14, Shade(c, 1.4));
    } else {
        img.FillRect(x + 2, y + 5, 12, 6, c);
        img.FillRect(x + 1, y + 6, 3, 4, Shade(c, 1.6));
    }
}

Raster Bikes()
{
    Raster img(64, 32, kClear);
    const Argb players[] = {0xFF3C8CFF, 0xFFFF4040};
    for (int p = 0; p < 2; ++p) {
        Bike(img, 32 * p, 0, false, players[p]);
        Bike(img, 32 * p + 16, 0, true, players[p]);
        img.FillRect(32 * p + 2, 16 + 7, 12, 2, Shade(players[p], 1.6));
        img.FillRect(32 * p + 16 + 7, 16 + 2, 2, 12, Shade(players[p], 1.6));
    }
    return img;
}

} // namespace

bool WriteTileSets(const WorldFolder& folder)
{
    const std::string dir = "GameData\\Sector0\\";
    bool ok = folder.Png(dir + tiles::kMainImage, MainTiles());
    ok &= folder.Png(dir + tiles::kFarImage, FarTiles());
    ok &= folder.Png(dir + tiles::kNearImage, NearTiles());
    ok &= folder.Png(dir + tiles::kArenaGridImage, ArenaGrid());
    ok &= folder.Png(dir + tiles::kArenaMainImage, ArenaTiles());
    ok &= folder.Png(dir + "bikes.png", Bikes());
    return ok;
}

} // namespace makeworld
