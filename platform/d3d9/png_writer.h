// Writes 0xAARRGGBB pixels as an RGB PNG file (frame capture, test read-back).
#pragma once

#include <cstdint>
#include <string>

namespace d3d9impl {

// Writes width x height pixels, row by row; alpha is dropped. False when the file cannot be
// written.
bool WritePng(const std::string& path, int width, int height, const uint32_t* argb);
// The same from bytes R, G, B per pixel, row by row, as they are stored.
bool WritePngRgb(const std::string& path, int width, int height, const uint8_t* rgb);

} // namespace d3d9impl
