// PNG output of the back buffer through libpng's simplified writer.
#include "platform/d3d9/png_writer.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace d3d9impl {

// Each pixel's bits 16-23, 8-15 and 0-7 become R, G and B; for example 0x80FF4020 gives bytes FF
// 40 20 and the 0x80 alpha is lost. Sizes are multiplied in size_t, not int.
bool WritePng(const std::string& path, int width, int height, const uint32_t* argb)
{
    if (width <= 0 || height <= 0 || !argb) return false;
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    for (size_t i = 0, n = size_t(width) * height; i < n; ++i) {
        rgb[i * 3 + 0] = uint8_t(argb[i] >> 16);
        rgb[i * 3 + 1] = uint8_t(argb[i] >> 8);
        rgb[i * 3 + 2] = uint8_t(argb[i]);
    }
    return WritePngRgb(path, width, height, rgb.data());
}

bool WritePngRgb(const std::string& path, int width, int height, const uint8_t* rgb)
{
    if (width <= 0 || height <= 0 || !rgb) return false;
    png_image image;
    // The simplified API requires the struct zeroed, including its opaque pointer, before the
    // version is set.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGB;
    image.flags = PNG_IMAGE_FLAG_FAST; // captures of long runs: speed over size
    // Rows are packed at width x 3 bytes with no colour map; the image is freed whether or not the
    // write succeeded.
    const int ok = png_image_write_to_file(&image, path.c_str(), 0, rgb, width * 3, nullptr);
    png_image_free(&image);
    return ok != 0;
}

} // namespace d3d9impl
