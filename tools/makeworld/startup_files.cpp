// Start-up files: the sector count, the screen size, the two splash images and the icon.
#include "sample_world.h"

namespace makeworld {
namespace {

Raster Logo()
{
    // The maker's logo: a dark disc with a bright ring and the letter H.
    Raster img(392, 392, 0xFF101828);
    img.Gradient(0, 0, 392, 392, 0xFF0B1020, 0xFF1E3A5F);
    img.FillCircle(196, 196, 170, 0xFFF2C14E);
    img.FillCircle(196, 196, 150, 0xFF1B2A41);
    img.Text(196 - Raster::TextWidth("H", 24) / 2 + 12, 196 - 84, "H", 0xFFF2C14E, 24);
    return img;
}

Raster Title()
{
    // The title: "VANTRO" on a banner; the corners are keyed out to show transparency.
    Raster img(512, 256, kMagentaKey);
    img.Gradient(16, 40, 480, 176, 0xFF3A0CA3, 0xFF7209B7);
    img.Frame(16, 40, 480, 176, 0xFFF72585, 6);
    int w = Raster::TextWidth("VANTRO", 12);
    img.Text(256 - w / 2 + 6, 86, "VANTRO", 0xFFFFFFFF, 12);
    return img;
}

Raster Icon()
{
    Raster img(64, 64, kClear);
    img.FillCircle(32, 32, 30, 0xFF7209B7);
    img.Text(32 - 15 + 3, 32 - 21, "V", 0xFFFFFFFF, 6);
    return img;
}

} // namespace

bool WriteStartupFiles(const WorldFolder& folder)
{
    bool ok = folder.Text("GameData\\World.txt", "9\n");
    ok &= folder.Text("Settings\\Graphics.ini", "0 1024 768\n");
    ok &= folder.Jpeg("Art Assests\\hvlogo.jpg", Logo());
    ok &= folder.Png("Art Assests\\Vantro.png", Title());
    ok &= folder.Ico("Art Assests\\GameIcon.ico", Icon());
    return ok;
}

} // namespace makeworld
