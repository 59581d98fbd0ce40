// Image files: encoding through libpng and libjpeg, icons by hand.
#include "image_files.h"

#include <cstdio>
#include <cstdint>
#include <memory>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace makeworld {
namespace {

// Closes the stream when a File goes out of scope, including on every early return below.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// Little-endian, as the ICO and bitmap headers require; Put32(out, 40) appends 28 00 00 00.
void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

} // namespace

// Rows go out as 8-bit RGBA, so each ARGB pixel is reordered with alpha moved last; 0x80FF0000
// becomes FF 00 00 80.
bool WritePng(const std::string& path, const Raster& image)
{
    File f(std::fopen(path.c_str(), "wb"));
    if (!f)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<uint8_t> row(static_cast<size_t>(image.width) * 4);
    // libpng reports errors by jumping back here. Both structs are then freed and the write counts
    // as failed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f.get());
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Argb c = image.Get(x, y);
            row[x * 4 + 0] = (c >> 16) & 0xFF;
            row[x * 4 + 1] = (c >> 8) & 0xFF;
            row[x * 4 + 2] = c & 0xFF;
            row[x * 4 + 3] = (c >> 24) & 0xFF;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// JPEG holds no alpha, so only the red, green and blue bytes are written and transparency is
// dropped. quality is passed straight to libjpeg's 0 to 100 scale.
bool WriteJpeg(const std::string& path, const Raster& image, int quality)
{
    File f(std::fopen(path.c_str(), "wb"));
    if (!f)
        return false;
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f.get());
    cinfo.image_width = image.width;
    cinfo.image_height = image.height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(image.width) * 3);
    // next_scanline advances by one with each jpeg_write_scanlines call, so it doubles as the row
    // index.
    while (cinfo.next_scanline < cinfo.image_height) {
        int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < image.width; ++x) {
            Argb c = image.Get(x, y);
            row[x * 3 + 0] = (c >> 16) & 0xFF;
            row[x * 3 + 1] = (c >> 8) & 0xFF;
            row[x * 3 + 2] = c & 0xFF;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

// Builds the whole file in memory before opening it. It holds a 6-byte directory header and one
// 16-byte entry, then a 40-byte bitmap header followed by the colour rows and the 1-bit mask, both
// stored bottom-up.
bool WriteIco(const std::string& path, const Raster& image)
{
    const uint32_t w = image.width, h = image.height;
    // Each mask row is padded to a multiple of 4 bytes: a 16-pixel-wide icon needs 2 bytes of bits
    // but gets 4.
    const uint32_t maskStride = ((w + 31) / 32) * 4;
    std::vector<uint8_t> bmp;
    // Bitmap header: the height counts the colour and mask halves together.
    Put32(bmp, 40);
    Put32(bmp, w);
    Put32(bmp, h * 2);
    Put16(bmp, 1);
    Put16(bmp, 32);
    Put32(bmp, 0);
    // Image data size; for 32x32 it is 32*32*4 + 4*32 = 4224 bytes.
    Put32(bmp, w * h * 4 + maskStride * h);
    Put32(bmp, 0);
    Put32(bmp, 0);
    Put32(bmp, 0);
    Put32(bmp, 0);
    for (int y = static_cast<int>(h) - 1; y >= 0; --y) // bottom-up rows
        for (uint32_t x = 0; x < w; ++x) {
            Argb c = image.Get(static_cast<int>(x), y);
            // Pixels are stored blue, green, red, alpha.
            bmp.push_back(c & 0xFF);
            bmp.push_back((c >> 8) & 0xFF);
            bmp.push_back((c >> 16) & 0xFF);
            bmp.push_back((c >> 24) & 0xFF);
        }
    for (int y = static_cast<int>(h) - 1; y >= 0; --y) {
        std::vector<uint8_t> mask(maskStride, 0);
        for (uint32_t x = 0; x < w; ++x)
            if ((image.Get(static_cast<int>(x), y) >> 24) == 0)
                mask[x / 8] |= 0x80 >> (x % 8);
        bmp.insert(bmp.end(), mask.begin(), mask.end());
    }
    std::vector<uint8_t> out;
    Put16(out, 0);
    Put16(out, 1); // icon
    Put16(out, 1); // one image
    // A width or height of 256 or more is written as 0, which the format reads as 256.
    out.push_back(w >= 256 ? 0 : static_cast<uint8_t>(w));
    out.push_back(h >= 256 ? 0 : static_cast<uint8_t>(h));
    out.push_back(0);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, static_cast<uint32_t>(bmp.size()));
    // The bitmap starts right after the 6-byte header and the single 16-byte entry.
    Put32(out, 6 + 16);
    out.insert(out.end(), bmp.begin(), bmp.end());
    File f(std::fopen(path.c_str(), "wb"));
    return f && std::fwrite(out.data(), 1, out.size(), f.get()) == out.size();
}

} // namespace makeworld
