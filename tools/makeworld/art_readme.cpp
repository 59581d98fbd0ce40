// The ReadMe's sheet.
#include "art_readme.h"

#include "art_common.h"

namespace makeworld {
namespace {

// The ReadMe at its smallest, asleep or beaten: a note pinned to a post. Sector 1's room texts
// show the same picture (cut from this place of the sheet) as the marker of each text, so it
// must read as a sign, not as an enemy.
void ReadMeNote(Raster& img, Rect r)
{
    img.FillRect(r.x, r.y, r.w, r.h, kClear);
    const int x = r.x + 2, y = r.y + 4, w = 60, h = 56;
    img.FillRect(x + 28, y + h, 8, r.y + r.h - y - h, 0xFF6E4A2C); // the post
    img.FillRect(x, y, w, h, 0xFFF8E060);
    img.Frame(x, y, w, h, 0xFFB89A30);
    for (int i = 0; i < 8; ++i) // the turned-down corner
        img.FillRect(x + w - 1 - i, y + 1, 1, 8 - i, 0xFFD8B840);
    for (int line = 0; line < 4; ++line)
        img.FillRect(x + 6, y + 12 + 10 * line, line == 3 ? 26 : 44, 2, 0xFF806A30);
    img.FillCircle(x + 8, y + 5, 3, 0xFFD03030); // the pin
}

} // namespace

bool WriteReadMeArt(const WorldFolder& folder)
{
    const std::vector<Rect> rising = {{256, 172, 70, 84}, {320, 128, 128, 128}, {448, 64, 192, 192},
                                      {640, 0, 256, 256}};
    Raster img = PlaceholderSheet(1024, 512, Join({rising, FrameRow(4, 0, 256, 256, 256)}));
    ReadMeNote(img, rising[0]);
    return folder.Png("Art Assests\\ReadMeSprite.png", img);
}

} // namespace makeworld
