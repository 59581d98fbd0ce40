// Page art: room texts, front-end pictures, overlay pages, sector maps and the arena's labels.
#include "art_common.h"
#include "sample_world.h"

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

Raster MenuButton()
{
    Raster img(256, 64, kClear);
    img.Gradient(0, 0, 160, 64, 0xFF4A5A8A, 0xFF2A3458);
    img.Frame(0, 0, 160, 64, 0xFFA0B0E0, 3);
    return img;
}

// A sector's picture for the map page: the grid of 48-pixel cells lies at x 0-480, y 16-496.
Raster MapPicture(const SectorMap& map, const std::string& title)
{
    Raster img(512, 512, 0xFF101820);
    DrawLabel(img, 4, 1, title, 0xFFE0E0E0, 2);
    for (int cell = 0; cell < 100; ++cell) {
        const int x = 48 * (cell % 10), y = 16 + 48 * (cell / 10);
        img.Frame(x, y, 48, 48, 0xFF28384A);
        const char room = map.layout[cell];
        if (room == '.')
            continue;
        img.FillRect(x + 2, y + 2, 44, 44, Shade(Hue(room - '0', 25), 0.7));
        DrawNumber(img, x + 6, y + 16, room - '0', 0xFFFFFFFF, 2);
    }
    return img;
}

Raster MapSheet()
{
    // Frame 0 hides a cell not yet seen; frame 1 marks the hero's cell; the row from y 48 is the
    // frame of seen cells and of cells without a room, so it stays clear.
    Raster img(128, 64, kClear);
    img.FillRect(0, 0, 48, 48, 0xE0101820);
    DrawLabel(img, 18, 17, "?", 0xFF808890, 2);
    img.Frame(48, 0, 48, 48, 0xFFFFE040, 4);
    img.FillRect(52, 4, 40, 40, 0x60FFE040);
    return img;
}

Raster Label(const std::string& text, int w, int h, Argb c)
{
    Raster img(w, h, kClear);
    DrawLabel(img, 4, (h - 14) / 2, text, c, 2);
    return img;
}

Raster Bar(Argb c)
{
    Raster img(256, 32, kClear);
    img.FillRect(0, 6, 160, 20, c);
    img.Frame(0, 6, 160, 20, Shade(c, 0.5), 2);
    return img;
}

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
    ok &= folder.Png(dir + "MenuBox.png", MenuBoxTile());
    ok &= folder.Png(dir + "MenuButton.png", MenuButton());
    ok &= folder.Png(dir + "BlueBox.png", Plain(32, 32, 0xFF0000AA));
    ok &= folder.Png(dir + "ReadmeMap.png", MapPicture(*ReadMeSector().map, "README"));
    ok &= folder.Png(dir + "SoundMap.png", MapPicture(*SoundSector().map, "SOUND"));
    ok &= folder.Png(dir + "VideoMap.png", MapPicture(*VideoSector().map, "VIDEO"));
    ok &= folder.Png(dir + "FinalMap.png", MapPicture(*OsSector().map, "OS"));
    ok &= folder.Png(dir + "MapSheet.png", MapSheet());
    ok &= folder.Png(dir + "score.png", Label("SCORE", 128, 32, 0xFFFFFFFF));
    ok &= folder.Png(dir + "lasers.png", Label("LASERS", 128, 32, 0xFFFF8080));
    ok &= folder.Png(dir + "boost.png", Label("BOOST", 128, 32, 0xFF80FF80));
    ok &= folder.Png(dir + "boostbar.png", Bar(0xFF40E060));
    ok &= folder.Png(dir + "boostcover.png", Bar(0xFF303030));
    return ok;
}

} // namespace makeworld
