// Small image files for the Direct3D tests: PNG of any colour type and depth, and JPEG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace d3dtest {

struct PngSpec {
    int width = 0, height = 0;
    int colourType = 6; // a PNG_COLOR_TYPE_* value (6 = RGBA)
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<uint8_t> rows;      // packed as the colour type and depth ask, row after row
    std::vector<uint8_t> palette;   // RGB triples for palette images
    std::vector<uint8_t> paletteAlpha; // tRNS entries for palette images
};

// Writes the PNG file; false when it cannot.
bool WritePng(const std::string& path, const PngSpec& spec);
// Writes 8-bit RGBA pixels (0xAARRGGBB) as an RGBA PNG file.
bool WriteArgbPng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb);
// Writes a JPEG file of 1 (grey) or 3 (RGB) components at the best quality.
bool WriteJpeg(const std::string& path, int width, int height, int components,
               const std::vector<uint8_t>& samples);

} // namespace d3dtest
