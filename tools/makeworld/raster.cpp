// Raster: drawing on the placeholder images.
#include "raster.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace makeworld {
namespace {

// 5x7 glyphs, one byte per row, bit 4 the leftmost column.
struct Glyph {
    char ch;
    uint8_t rows[7];
};

constexpr Glyph kGlyphs[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}}, {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}}, {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
    {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}}, {'/', {0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10}},
    {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}}, {'<', {0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02}},
    {'>', {0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08}}, {' ', {0, 0, 0, 0, 0, 0, 0}},
};

// Lower-case letters map to the upper-case glyphs. A character with no glyph yields nullptr, which
// Text skips while still advancing the pen.
const Glyph* FindGlyph(char c)
{
    char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : kGlyphs)
        if (g.ch == u)
            return &g;
    return nullptr;
}

uint8_t Channel(Argb c, int shift) { return static_cast<uint8_t>((c >> shift) & 0xFF); }

} // namespace

// Pixels are stored row by row at index y * width + x. The size is computed in size_t so the
// product of the dimensions is not formed in int.
Raster::Raster(int w, int h, Argb fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}

// Writes outside the canvas are dropped, which lets FillCircle and Line draw shapes that overhang
// the edges.
void Raster::Set(int x, int y, Argb c)
{
    if (x >= 0 && y >= 0 && x < width && y < height)
        pixels[static_cast<size_t>(y) * width + x] = c;
}

// Reads outside the canvas return transparent black.
Argb Raster::Get(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return kClear;
    return pixels[static_cast<size_t>(y) * width + x];
}

// The loop bounds clip the rectangle to the canvas, so only its on-canvas pixels are written, and
// a zero or negative w or h draws nothing.
void Raster::FillRect(int x, int y, int w, int h, Argb c)
{
    for (int j = std::max(0, y); j < std::min(height, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(width, x + w); ++i)
            pixels[static_cast<size_t>(j) * width + i] = c;
}

// The four t-wide edges are strips inside the rectangle, so the corners are painted twice; a 10x10
// frame with t = 2 leaves a 6x6 hole.
void Raster::Frame(int x, int y, int w, int h, Argb c, int t)
{
    FillRect(x, y, w, t, c);
    FillRect(x, y + h - t, w, t, c);
    FillRect(x, y, t, h, c);
    FillRect(x + w - t, y, t, h, c);
}

// Each of the four channels, alpha included, is interpolated on its own with integer division, so
// the first row is exactly top and the last exactly bottom. Going from 0 to 255 over 3 rows gives
// 0, 127, 255. max(1, ...) keeps a one-row gradient from dividing by zero.
void Raster::Gradient(int x, int y, int w, int h, Argb top, Argb bottom)
{
    for (int j = 0; j < h; ++j) {
        Argb c = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            int a = Channel(top, shift), b = Channel(bottom, shift);
            int v = a + (b - a) * j / std::max(1, h - 1);
            c |= static_cast<Argb>(v & 0xFF) << shift;
        }
        FillRect(x, y + j, w, 1, c);
    }
}

// Scans the bounding square and keeps the points within radius r, so r = 0 sets a single pixel and
// the diameter is 2r + 1.
void Raster::FillCircle(int cx, int cy, int r, Argb c)
{
    for (int j = -r; j <= r; ++j)
        for (int i = -r; i <= r; ++i)
            if (i * i + j * j <= r * r)
                Set(cx + i, cy + j, c);
}

// Takes one step per pixel along the longer axis and stamps a square at each step; from (0,0) to
// (4,2) there are 4 steps, hitting x 0 to 4 with y 0, 0, 1, 1, 2.
void Raster::Line(int x0, int y0, int x1, int y1, Argb c, int thickness)
{
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    // Even thicknesses sit off-centre: thickness 2 covers the point and the pixel before it.
    const int half = thickness / 2;
    for (int s = 0; s <= steps; ++s) {
        const int x = steps ? x0 + (x1 - x0) * s / steps : x0;
        const int y = steps ? y0 + (y1 - y0) * s / steps : y0;
        FillRect(x - half, y - half, thickness, thickness, c);
    }
}

// Every character advances the pen 6*scale, five glyph columns plus one of spacing. The returned
// width is therefore that advance times the character count, the same as TextWidth.
int Raster::Text(int x, int y, const std::string& text, Argb c, int scale)
{
    int pen = x;
    for (char ch : text) {
        if (const Glyph* g = FindGlyph(ch)) {
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g->rows[row] & (0x10 >> col))
                        FillRect(pen + col * scale, y + row * scale, scale, scale, c);
        }
        pen += 6 * scale;
    }
    return pen - x;
}

int Raster::TextWidth(const std::string& text, int scale) { return static_cast<int>(text.size()) * 6 * scale; }

// i is taken modulo `of` and spread over six segments, each blending one channel between 64 and
// 255. Hue(1, 4) gives h = 1.5, segment 1 with f = 0.5: red 160, green 255, blue 64. An `of` of 0
// or less gives segment 0 with f = 0: red 255, green and blue 64.
Argb Hue(int i, int of)
{
    // Six-segment hue wheel at full saturation, opaque.
    double h = 6.0 * (of > 0 ? static_cast<double>(i % of) / of : 0.0);
    int seg = static_cast<int>(h);
    double f = h - seg;
    auto v = [](double t) { return static_cast<Argb>(std::lround(64 + 191 * t)); };
    Argb r = 0, g = 0, b = 0;
    switch (seg) {
    case 0: r = v(1); g = v(f); b = v(0); break;
    case 1: r = v(1 - f); g = v(1); b = v(0); break;
    case 2: r = v(0); g = v(1); b = v(f); break;
    case 3: r = v(0); g = v(1 - f); b = v(1); break;
    case 4: r = v(f); g = v(0); b = v(1); break;
    default: r = v(1); g = v(0); b = v(1 - f); break;
    }
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// Alpha is kept, and each colour channel is rounded and clamped to 0 to 255. Shade(0xFF808080,
// 1.5) gives 0xFFC0C0C0, and a factor of 2.5 on the same colour saturates at 0xFFFFFFFF.
Argb Shade(Argb c, double factor)
{
    Argb out = c & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const long v = std::lround(Channel(c, shift) * factor);
        out |= static_cast<Argb>(std::clamp(v, 0L, 255L)) << shift;
    }
    return out;
}

} // namespace makeworld
