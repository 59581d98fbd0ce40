// PNG and JPEG decoding to ARGB. Both libraries report errors by long jumps, so each decoder
// keeps its state in a struct owned by the caller and jumps only within one small function.
#include "platform/d3dx9/image_decoder.h"

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

#include <csetjmp>
#include <cstring>

namespace d3dx9impl {
namespace {

// ---- PNG --------------------------------------------------------------------------------------

struct PngState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<uint8_t> rgba;
    std::vector<png_bytep> rows;
};

bool ReadPng(FILE* file, PngState* s, DecodedImage* out)
{
    if (setjmp(png_jmpbuf(s->png))) return false;
    png_init_io(s->png, file);
    png_set_user_limits(s->png, kMaxImageSide, kMaxImageSide);
    png_read_info(s->png, s->info);
    const png_uint_32 width = png_get_image_width(s->png, s->info);
    const png_uint_32 height = png_get_image_height(s->png, s->info);
    const int colourType = png_get_color_type(s->png, s->info);
    // Everything becomes 8-bit RGBA; gamma chunks are ignored on purpose.
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(s->png);
    if (colourType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(s->png, s->info) < 8)
        png_set_expand_gray_1_2_4_to_8(s->png);
    if (png_get_valid(s->png, s->info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(s->png);
    png_set_scale_16(s->png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(s->png);
    png_set_filler(s->png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(s->png);
    png_read_update_info(s->png, s->info);
    if (png_get_rowbytes(s->png, s->info) != size_t(width) * 4) return false;
    s->rgba.resize(size_t(width) * height * 4);
    s->rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) s->rows[y] = s->rgba.data() + size_t(y) * width * 4;
    png_read_image(s->png, s->rows.data());
    out->width = int(width);
    out->height = int(height);
    return true;
}

bool DecodePng(FILE* file, DecodedImage& out)
{
    PngState s;
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!s.png) return false;
    s.info = png_create_info_struct(s.png);
    const bool ok = s.info && ReadPng(file, &s, &out);
    png_destroy_read_struct(&s.png, s.info ? &s.info : nullptr, nullptr);
    if (!ok) return false;
    out.argb.resize(size_t(out.width) * out.height);
    for (size_t i = 0; i < out.argb.size(); ++i) {
        const uint8_t* p = &s.rgba[i * 4];
        out.argb[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    return true;
}

// ---- JPEG -------------------------------------------------------------------------------------

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void JpegFail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Warnings are quiet, except that image data ending early (the file cut, or a marker inside
// the data) is a damaged file: libjpeg would fill the rest with grey, which for a short file
// claiming a huge size means seconds of decoding nothing.
void JpegWarning(j_common_ptr info, int level)
{
    const int code = info->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER))
        JpegFail(info);
}

struct JpegState {
    jpeg_decompress_struct info;
    JpegError error;
    std::vector<uint8_t> rgb;
};

bool ReadJpeg(FILE* file, JpegState* s, DecodedImage* out)
{
    if (setjmp(s->error.jump)) return false;
    jpeg_create_decompress(&s->info);
    jpeg_stdio_src(&s->info, file);
    jpeg_read_header(&s->info, TRUE);
    s->info.out_color_space = JCS_RGB; // grey files come out as RGB as well
    jpeg_start_decompress(&s->info);
    const int width = int(s->info.output_width), height = int(s->info.output_height);
    if (width > kMaxImageSide || height > kMaxImageSide || s->info.output_components != 3)
        return false;
    s->rgb.resize(size_t(width) * height * 3);
    while (s->info.output_scanline < s->info.output_height) {
        JSAMPROW row = s->rgb.data() + size_t(s->info.output_scanline) * width * 3;
        jpeg_read_scanlines(&s->info, &row, 1);
    }
    jpeg_finish_decompress(&s->info);
    out->width = width;
    out->height = height;
    return true;
}

bool DecodeJpeg(FILE* file, DecodedImage& out)
{
    JpegState s;
    std::memset(&s.info, 0, sizeof s.info);
    s.info.err = jpeg_std_error(&s.error.manager);
    s.error.manager.error_exit = JpegFail;
    s.error.manager.emit_message = JpegWarning;
    const bool ok = ReadJpeg(file, &s, &out);
    jpeg_destroy_decompress(&s.info);
    if (!ok) return false;
    out.argb.resize(size_t(out.width) * out.height);
    for (size_t i = 0; i < out.argb.size(); ++i) {
        const uint8_t* p = &s.rgb[i * 3];
        out.argb[i] = 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    return true;
}

} // namespace

bool DecodeImageFile(FILE* file, DecodedImage& out)
{
    unsigned char signature[8] = {};
    const size_t got = std::fread(signature, 1, sizeof signature, file);
    std::rewind(file);
    if (got == 8 && png_sig_cmp(signature, 0, 8) == 0) return DecodePng(file, out);
    if (got >= 3 && signature[0] == 0xFF && signature[1] == 0xD8 && signature[2] == 0xFF)
        return DecodeJpeg(file, out);
    return false;
}

} // namespace d3dx9impl
