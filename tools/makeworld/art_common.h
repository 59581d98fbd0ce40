// Art helpers: the drawing shared by the placeholder images.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "raster.h"

namespace makeworld {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

inline constexpr double kPi = 3.14159265358979;
inline constexpr Argb kEye = 0xFFFFFFFF;
inline constexpr Argb kPupil = 0xFF101010;

// Frames of equal size in a row from (x, y).
std::vector<Rect> FrameRow(int count, int x, int y, int w, int h);
// Frames of the given left edges and widths, all at y with height h.
std::vector<Rect> Columns(std::initializer_list<std::pair<int, int>> spans, int y, int h);
// The frame lists one after the other.
std::vector<Rect> Join(std::initializer_list<std::vector<Rect>> parts);

void FillEllipse(Raster& img, int cx, int cy, int rx, int ry, Argb c);
// An eye looking right (the sheets face right).
void Eye(Raster& img, int cx, int cy, int r);

// A placeholder frame: a body in colour `index` of `count` on a clear ground, with an eye that
// moves round the body from frame to frame, so that frames differ by pose and colour. The body
// fills the frame from its bottom edge.
void PoseFrame(Raster& img, Rect r, int index, int count, const std::string& tag = "");
// A sheet of placeholder frames, one hue each.
Raster PlaceholderSheet(int width, int height, const std::vector<Rect>& frames);

// The decimal number at (x, y) in the block font, with a dark outline so it reads on any colour.
void DrawNumber(Raster& img, int x, int y, int n, Argb c, int scale = 1);

// The status band's background: 96 rows of band over a dark base.
Raster PlainStatusBand(int width);

// Text with the same outline.
void DrawLabel(Raster& img, int x, int y, const std::string& text, Argb c, int scale = 1);

} // namespace makeworld
