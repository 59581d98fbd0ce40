// Art helpers: the drawing shared by the placeholder images.
#pragma once

#include <string>
#include <vector>

#include "raster.h"

namespace makeworld {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Frames of equal size in a row from (x, y).
std::vector<Rect> FrameRow(int count, int x, int y, int w, int h);

// A placeholder frame: a body in colour `index` of `count` on a clear ground, with an eye that
// moves round the body from frame to frame, so that frames differ by pose and colour. The body
// fills the frame from its bottom edge.
void PoseFrame(Raster& img, Rect r, int index, int count, const std::string& tag = "");

// The decimal number at (x, y) in the block font, with a dark outline so it reads on any colour.
void DrawNumber(Raster& img, int x, int y, int n, Argb c, int scale = 1);

// The status band's background: 96 rows of band over a dark base.
Raster PlainStatusBand(int width);

// Text with the same outline.
void DrawLabel(Raster& img, int x, int y, const std::string& text, Argb c, int scale = 1);

} // namespace makeworld
