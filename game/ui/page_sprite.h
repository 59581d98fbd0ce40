// The sprites of the overlay pages: backgrounds, panels, buttons, map images and cells.
#pragma once

#include <cstdint>

class CSprite;

// A rectangle of a sheet and the sheet's size, in pixels.
struct PageFrame {
    int32_t left, top, right, bottom;
    int32_t sheetWidth, sheetHeight;
};

// A collision box; note the order: left, right, top, bottom.
struct PageBox {
    float left, right, top, bottom;
};

// A new sprite on the image at `path` (no texture when it cannot be loaded) with one
// animation of `frameCount` frames, frame 0 cut from `frame` with its origin at the frame's
// bottom-left corner, the animation's box and the position (x, y). Further frames are left
// empty for the caller to cut. Pages declare tiled images with a 32 x 32 sheet: the texture
// coordinates then run past 1 and the image repeats across the frame.
CSprite* NewPageSprite(const char* path, const PageFrame& frame, const PageBox& box, float x,
                       float y, uint16_t frameCount = 1);
