// Art helpers: placeholder frames and outlined labels.
#include "art_common.h"

#include <algorithm>

namespace makeworld {

// Frames run left to right with no gap, each w wide; for example count 3 at x 0 with w 32 gives
// left edges 0, 32 and 64, and a count of 0 or less gives an empty list.
std::vector<Rect> FrameRow(int count, int x, int y, int w, int h)
{
    std::vector<Rect> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back({x + i * w, y, w, h});
    return frames;
}

std::vector<Rect> Columns(std::initializer_list<std::pair<int, int>> spans, int y, int h)
{
    std::vector<Rect> frames;
    for (auto [x, w] : spans)
        frames.push_back({x, y, w, h});
    return frames;
}

std::vector<Rect> Join(std::initializer_list<std::vector<Rect>> parts)
{
    std::vector<Rect> all;
    for (const std::vector<Rect>& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// A cell is filled when x²·ry² + y²·rx² ≤ rx²·ry², in whole numbers; a zero or negative radius on
// either axis draws nothing.
void FillEllipse(Raster& img, int cx, int cy, int rx, int ry, Argb c)
{
    for (int y = -ry; y <= ry; ++y)
        for (int x = -rx; x <= rx; ++x)
            if (ry > 0 && rx > 0 && (x * x) * (ry * ry) + (y * y) * (rx * rx) <= (rx * rx) * (ry * ry))
                img.Set(cx + x, cy + y, c);
}

void Eye(Raster& img, int cx, int cy, int r)
{
    img.FillCircle(cx, cy, r, kEye);
    // The pupil sits half a radius right of centre, so the eye looks right; r 5 puts a pupil of
    // radius 2 at cx + 2.
    img.FillCircle(cx + r / 2, cy, std::max(1, r / 2), kPupil);
}

void DrawLabel(Raster& img, int x, int y, const std::string& text, Argb c, int scale)
{
    // The black copy at the eight surrounding offsets goes down first so that the coloured text on
    // top leaves a one-pixel dark rim.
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

void PoseFrame(Raster& img, Rect r, int index, int count, const std::string& tag)
{
    const int n = std::max(1, count);
    const Argb body = Hue(index, n);
    const int inset = std::max(1, std::min(r.w, r.h) / 10);
    // The body is inset on the left, right and top but runs down to the frame's bottom edge.
    img.FillRect(r.x + inset, r.y + inset, r.w - 2 * inset, r.h - inset, body);
    img.Frame(r.x + inset, r.y + inset, r.w - 2 * inset, r.h - inset, Shade(body, 0.45), std::max(1, inset / 2));
    // The eye walks along the top of the body and back, one step per frame.
    const int eye = std::max(2, std::min(r.w, r.h) / 6);
    const int span = std::max(0, r.w - 2 * inset - 2 * eye - 4);
    // Phase climbs from 0 toward 2·span over the frames and folds back past span: with span 20 and
    // 4 frames, phases 0, 10, 20, 30 put the eye at 0, 10, 20, 10.
    const int phase = n > 1 ? (index * 2 * span / n) : 0;
    const int along = phase <= span ? phase : 2 * span - phase;
    const int ex = r.x + inset + 2 + along, ey = r.y + inset + 2 + eye / 2;
    img.FillRect(ex, ey, 2 * eye, eye, 0xFFFFFFFF);
    img.FillRect(ex + eye / 2, ey + eye / 4, eye, eye / 2 + 1, 0xFF101010);
    // The tag is drawn only if it fits inside the body's width and the frame is taller than 24
    // rows.
    if (!tag.empty() && Raster::TextWidth(tag, 1) < r.w - 2 * inset - 4 && r.h > 24)
        DrawLabel(img, r.x + inset + 2, r.y + r.h - 10, tag, 0xFFFFFFFF, 1);
}

Raster PlaceholderSheet(int width, int height, const std::vector<Rect>& frames)
{
    Raster img(width, height, kClear);
    const int n = static_cast<int>(frames.size());
    for (int i = 0; i < n; ++i)
        PoseFrame(img, frames[i], i, n);
    return img;
}

} // namespace makeworld
