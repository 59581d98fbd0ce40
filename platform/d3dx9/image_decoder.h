// Decoding of the image files textures are made from: PNG (libpng) and JPEG (libjpeg).
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

namespace d3dx9impl {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb; // 0xAARRGGBB, row by row
};

// The largest width or height accepted from a file.
inline constexpr int kMaxImageSide = 16384;

// Decodes an open PNG or JPEG file, told apart by its signature: every PNG colour type and
// depth (palette and its transparency, grey, 16-bit, interlaced) without gamma correction;
// grey or colour JPEG as opaque. False for other formats, damaged files or sides above
// kMaxImageSide.
bool DecodeImageFile(FILE* file, DecodedImage& out);

} // namespace d3dx9impl
