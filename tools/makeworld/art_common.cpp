// Art helpers: numbered frames and outlined labels.
#include "art_common.h"

#include <algorithm>

namespace makeworld {

std::vector<Rect> FrameRow(int count, int x, int y, int w, int h)
{
    std::vector<Rect> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back({x + i * w, y, w, h});
    return frames;
}

void DrawLabel(Raster& img, int x, int y, const std::string& text, Argb c, int scale)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy)
                img.Text(x + dx, y + dy, text, 0xFF000000, scale);
    img.Text(x, y, text, c, scale);
}

void DrawNumber(Raster& img, int x, int y, int n, Argb c, int scale)
{
    DrawLabel(img, x, y, std::to_string(n), c, scale);
}

void NumberedFrame(Raster& img, Rect r, int index, int count, const std::string& tag)
{
    const Argb body = Hue(index, std::max(1, count));
    const int inset = std::max(1, std::min(r.w, r.h) / 10);
    img.FillRect(r.x + inset, r.y + inset, r.w - 2 * inset, r.h - inset, body);
    img.Frame(r.x + inset, r.y + inset, r.w - 2 * inset, r.h - inset, Shade(body, 0.45), std::max(1, inset / 2));
    const int scale = std::clamp(std::min(r.w, r.h) / 24, 1, 6);
    DrawNumber(img, r.x + inset + 2, r.y + inset + 2, index, 0xFFFFFFFF, scale);
    if (!tag.empty() && Raster::TextWidth(tag, 1) < r.w - 2 * inset - 4 && r.h > 24)
        DrawLabel(img, r.x + inset + 2, r.y + r.h - 10, tag, 0xFFFFFFFF, 1);
}

} // namespace makeworld
