// PNG and JPEG writers for the Direct3D tests.
#include "d3dx9_images.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdio>

namespace d3dtest {

bool WritePng(const std::string& path, const PngSpec& spec)
{
    // The file is opened before any libpng state exists, so a failed open returns false with
    // nothing to free.
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng longjmps here on an error during any later call. Both structs are destroyed and the
    // file is closed before returning false.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, spec.width, spec.height, spec.bitDepth, spec.colourType,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colours;
    // Packs the flat palette bytes into RGB entries. Trailing bytes short of a full triple are
    // dropped: 9 bytes give 3 entries, 10 bytes also give 3.
    for (size_t i = 0; i + 2 < spec.palette.size(); i += 3)
        colours.push_back({spec.palette[i], spec.palette[i + 1], spec.palette[i + 2]});
    // PLTE is written only when there are entries, and tRNS only when alpha values are given.
    // Palette entries beyond the tRNS list stay opaque, as PNG defines.
    if (!colours.empty()) png_set_PLTE(png, info, colours.data(), int(colours.size()));
    if (!spec.paletteAlpha.empty())
        png_set_tRNS(png, info, spec.paletteAlpha.data(), int(spec.paletteAlpha.size()), nullptr);
    png_write_info(png, info);
    // The row stride is derived from the total byte count, so rows must hold height rows of equal
    // length. For example, 2 x 2 RGB at 8 bits is 12 bytes, giving a stride of 6.
    const size_t stride = spec.rows.size() / size_t(spec.height);
    std::vector<png_bytep> rows(size_t(spec.height));
    for (int y = 0; y < spec.height; ++y)
        rows[size_t(y)] = const_cast<uint8_t*>(spec.rows.data()) + size_t(y) * stride;
    // With Adam7 set in IHDR, png_write_image runs the interlace passes itself from the same full
    // rows.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Returning the result of fclose means a failed final flush also reports false.
    return std::fclose(f) == 0;
}

// Uses the PngSpec defaults of colour type 6 and depth 8. Each 0xAARRGGBB pixel is reordered into
// R, G, B, A bytes: 0xFF123456 becomes 12 34 56 FF.
bool WriteArgbPng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb)
{
    PngSpec spec;
    spec.width = width;
    spec.height = height;
    for (uint32_t p : argb) {
        spec.rows.push_back(uint8_t(p >> 16));
        spec.rows.push_back(uint8_t(p >> 8));
        spec.rows.push_back(uint8_t(p));
        spec.rows.push_back(uint8_t(p >> 24));
    }
    return WritePng(path, spec);
}

bool WriteJpeg(const std::string& path, int width, int height, int components,
               const std::vector<uint8_t>& samples)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, f);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    // Any component count other than 1 is declared as RGB.
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    // One scanline is written per call. Row n starts at n * width * components bytes, so samples
    // must hold height * width * components bytes.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(samples.data()) +
                       size_t(info.next_scanline) * size_t(width) * size_t(components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Finishing flushes the remaining compressed data to the file before the compressor is
    // destroyed and the file closed.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(f) == 0;
}

} // namespace d3dtest
