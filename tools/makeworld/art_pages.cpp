// Page art: room texts, front-end pictures, overlay pages, sector maps and the arena's labels.
#include <algorithm>

#include "art_common.h"
#include "sample_world.h"

#include <algorithm>

namespace makeworld {
namespace {

Raster Plain(int w, int h, Argb fill, Argb edge = 0)
{
    Raster img(w, h, fill);
    if (edge)
        img.Frame(0, 0, w, h, edge, 2);
    return img;
}

Raster Portrait(const std::string& name, int index)
{
    Raster img(64, 64, kClear);
    img.FillCircle(32, 28, 20, Hue(index, 4));
    img.FillRect(12, 48, 40, 16, Shade(Hue(index, 4), 0.6));
    DrawLabel(img, 32 - Raster::TextWidth(name.substr(0, 1), 2) / 2, 20, name.substr(0, 1), 0xFFFFFFFF, 2);
    return img;
}

Raster Welcome()
{
    // Shown from (0, 0) to (512, 192); the rest of the sheet is never drawn.
    Raster img(512, 256, kClear);
    img.Gradient(0, 0, 512, 192, 0xFF3A0CA3, 0xFF101040);
    img.Frame(0, 0, 512, 192, 0xFFF72585, 4);
    DrawLabel(img, 256 - Raster::TextWidth("WELCOME", 6) / 2, 60, "WELCOME", 0xFFFFFFFF, 6);
    return img;
}

Raster Help()
{
    Raster img(64, 128, kClear);
    img.FillCircle(32, 84, 26, 0xFF40C060);
    DrawLabel(img, 32 - Raster::TextWidth("?", 5) / 2, 66, "?", 0xFFFFFFFF, 5);
    return img;
}

// Tiles that repeat without seams (the pages stretch them over large frames): the pattern's
// period divides the 32-pixel tile.
Raster MenuBackTile()
{
    Raster img(32, 32, 0xF0121624);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if ((x + y) % 16 < 2)
                img.Set(x, y, 0xF01A2034);
    return img;
}

Raster MenuBoxTile()
{
    Raster img(32, 32, 0xE8202A48);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (y % 4 == 0)
                img.Set(x, y, 0xE8242F50);
            else if (x % 8 == 0 && y % 8 == 2)
                img.Set(x, y, 0xE8303C62);
    return img;
}

// The arena's result box: 300 x 128 of a 512 x 256 sheet. Its own image, since the pages tile
// MenuBack.png and a light patch in it would show in every tile. The result line ("Round:
// Blue!", screen rows 396-432) stands on a light plate: pure blue reads only on a light ground,
// and red needs one at least as light as this to reach 3:1 as well. "3..." and "Press Enter to
// Continue", both white, stand below the plate on the dark box.
Raster ArenaBack()
{
    Raster img(512, 256, kClear);
    img.FillRect(0, 0, 300, 128, 0xF0141A2C);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 300; ++x)
            if ((x + y) % 16 < 2)
                img.Set(x, y, 0xF01A2034);
    img.Frame(0, 0, 300, 128, 0xFF3A4870, 2);
    img.FillRect(66, 26, 168, 29, 0xFFF0EEE6); // screen x 428-596, y 398-427
    img.Frame(66, 26, 168, 29, 0xFFB8B4A8);
    return img;
}

Raster MenuButton()
{
    Raster img(256, 64, kClear);
    img.Gradient(0, 0, 160, 64, 0xFF4A5A8A, 0xFF2A3458);
    img.Frame(0, 0, 160, 64, 0xFFA0B0E0, 3);
    return img;
}

// A sector's picture for the map page: the grid of 48-pixel cells lies at x 0-480, y 16-496.
// Each room is one block of its colour; walls are drawn only where a room ends, so a room of
// several cells reads as one shape.
Raster MapPicture(const SectorMap& map)
{
    Raster img(512, 512, 0xFF101820);
    for (int x = 0; x <= 480; x += 48)
        img.Line(x, 16, x, 496, 0xFF1C2834);
    for (int y = 16; y <= 496; y += 48)
        img.Line(0, y, 480, y, 0xFF1C2834);
    auto room = [&](int row, int col) {
        return row < 0 || row > 9 || col < 0 || col > 9 ? '.' : map.layout[row * 10 + col];
    };
    for (int cell = 0; cell < 100; ++cell) {
        const int row = cell / 10, col = cell % 10;
        const char here = room(row, col);
        if (here == '.')
            continue;
        const int x = 48 * col, y = 16 + 48 * row;
        const Argb fill = Shade(Hue(here - '0', 25), 0.55);
        img.FillRect(x, y, 48, 48, fill);
        const Argb wall = 0xFFD0D8E0;
        if (room(row - 1, col) != here)
            img.FillRect(x, y, 48, 3, wall);
        if (room(row + 1, col) != here)
            img.FillRect(x, y + 45, 48, 3, wall);
        if (room(row, col - 1) != here)
            img.FillRect(x, y, 3, 48, wall);
        if (room(row, col + 1) != here)
            img.FillRect(x + 45, y, 3, 48, wall);
    }
    return img;
}

Raster MapSheet()
{
    // Frame 0 hides a cell not yet seen under fog; frame 1 marks the hero's cell; the row from
    // y 48 is the frame of seen cells and of cells without a room, so it stays clear (the
    // frame reaches past the sheet's right edge and wraps onto its left part).
    Raster img(128, 64, kClear);
    img.FillRect(0, 0, 48, 48, 0xF0343E4C);
    for (int d = -48; d < 48; d += 8)
        img.Line(std::max(0, d), std::max(0, -d), std::min(47, 47 + d), std::min(47, 47 - d),
                 0xFF56647A);
    img.Frame(48, 0, 48, 48, 0xFFFFE040, 4);
    img.FillRect(52, 4, 40, 40, 0x60FFE040);
    img.FillCircle(72, 24, 8, 0xFFFFE040);
    return img;
}

// The arena's status-band images stand on the band's own rows from `bandRow` down, so that
// they hide what the band shows beneath them and the boost cover hides the bar.
Raster BandPiece(int w, int h, int bandRow)
{
    const Raster band = PlainStatusBand(1);
    Raster img(w, h, kClear);
    for (int y = 0; y < h; ++y)
        img.FillRect(0, y, w, 1, band.Get(0, std::clamp(bandRow + y, 0, 127)));
    return img;
}

Raster Label(const std::string& text, Argb c, int bandRow)
{
    Raster img = BandPiece(128, 32, bandRow);
    DrawLabel(img, 4, (32 - 14) / 2, text, c, 2);
    return img;
}

Raster Bar(Argb c)
{
    Raster img(256, 32, kClear);
    img.FillRect(0, 6, 160, 20, c);
    img.Frame(0, 6, 160, 20, Shade(c, 0.5), 2);
    return img;
}

// Screen rows where the labels' tops lie: the score's at -3, the lasers' at 28, the boost
// label's, the bar's and the cover's at 61.
constexpr int kScoreRow = -3;
constexpr int kLasersRow = 28;
constexpr int kBoostRow = 61;

} // namespace

bool WritePageArt(const WorldFolder& folder)
{
    const std::string dir = "Art Assests\\";
    // Room texts are black: a dark rim around a light page. Both are stretched and tiled to
    // the text's box, so they carry no edge of their own. The page icons beside sector 1's
    // texts are cut from the ReadMe's own sheet.
    bool ok = folder.Png(dir + "TextBack.png", Plain(32, 32, 0xE0303848));
    ok &= folder.Png(dir + "TextBox.png", Plain(32, 32, 0xF0E8E0C8));
    ok &= folder.Png(dir + "help.png", Help());
    ok &= folder.Png(dir + "invisible.png", Raster(4, 4, kClear));
    ok &= folder.Png(dir + "welcome.png", Welcome());
    const char* const portraits[] = {"Davix", "Corum", "Tork", "Tavik"};
    for (int i = 0; i < 4; ++i)
        ok &= folder.Png(dir + portraits[i] + ".png", Portrait(portraits[i], i));
    ok &= folder.Png(dir + "MenuBack.png", MenuBackTile());
    ok &= folder.Png(dir + "ArenaBack.png", ArenaBack());
    ok &= folder.Png(dir + "MenuBox.png", MenuBoxTile());
    ok &= folder.Png(dir + "MenuButton.png", MenuButton());
    ok &= folder.Png(dir + "BlueBox.png", Plain(32, 32, 0xFF0000AA));
    ok &= folder.Png(dir + "ReadmeMap.png", MapPicture(*ReadMeSector().map));
    ok &= folder.Png(dir + "SoundMap.png", MapPicture(*SoundSector().map));
    ok &= folder.Png(dir + "VideoMap.png", MapPicture(*VideoSector().map));
    ok &= folder.Png(dir + "FinalMap.png", MapPicture(*OsSector().map));
    ok &= folder.Png(dir + "MapSheet.png", MapSheet());
    ok &= folder.Png(dir + "score.png", Label("SCORE", 0xFFFFFFFF, kScoreRow));
    ok &= folder.Png(dir + "lasers.png", Label("LASERS", 0xFFFF8080, kLasersRow));
    ok &= folder.Png(dir + "boost.png", Label("BOOST", 0xFF80FF80, kBoostRow));
    ok &= folder.Png(dir + "boostbar.png", Bar(0xFF40E060));
    ok &= folder.Png(dir + "boostcover.png", BandPiece(256, 32, kBoostRow));
    return ok;
}

} // namespace makeworld
