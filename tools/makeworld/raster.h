// Raster: a small ARGB canvas with the few drawing operations the placeholder art needs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace makeworld {

// 0xAARRGGBB, as the game's textures hold them.
using Argb = uint32_t;

constexpr Argb kMagentaKey = 0xFFFF00FF; // the game's colour key: drawn transparent
constexpr Argb kClear = 0x00000000;

struct Raster {
    int width = 0;
    int height = 0;
    std::vector<Argb> pixels;

    Raster(int w, int h, Argb fill = kClear);

    void Set(int x, int y, Argb c);
    Argb Get(int x, int y) const;
    void FillRect(int x, int y, int w, int h, Argb c);
    void Frame(int x, int y, int w, int h, Argb c, int thickness = 1);
    // Vertical gradient from top to bottom colour over the rectangle.
    void Gradient(int x, int y, int w, int h, Argb top, Argb bottom);
    void FillCircle(int cx, int cy, int r, Argb c);
    // A straight line of square dots, thickness pixels across.
    void Line(int x0, int y0, int x1, int y1, Argb c, int thickness = 1);
    // Text in a 5x7 block font, each font pixel drawn as scale x scale; letters, digits and
    // a few marks. Returns the width drawn.
    int Text(int x, int y, const std::string& text, Argb c, int scale = 1);
    static int TextWidth(const std::string& text, int scale = 1);
};

// Colour from a hue index, for telling frames apart.
Argb Hue(int i, int of);
// The colour with its red, green and blue scaled by factor (0 black, 1 unchanged, above 1 lighter).
Argb Shade(Argb c, double factor);

} // namespace makeworld
