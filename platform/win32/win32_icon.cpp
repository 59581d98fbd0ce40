// Window icons from .ico files: the entry nearest the asked size, stored as PNG or as a
// device-independent bitmap (1, 4, 8, 24 or 32 bits with its transparency mask).
#include "platform/core/internal.h"
#include "platform/win32/win32_internal.h"

#include <SDL.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Reads a little-endian 16-bit value; the caller must keep `at + 1` inside `data`.
uint32_t Read16(const Bytes& data, size_t at) { return data[at] | (data[at + 1] << 8); }

// Little-endian 32-bit value built from two 16-bit halves: bytes 01 00 02 00 give 0x00020001.
uint32_t Read32(const Bytes& data, size_t at)
{
    return Read16(data, at) | (static_cast<uint32_t>(Read16(data, at + 2)) << 16);
}

SDL_Surface* NewSurface(int width, int height)
{
    // Both decoders fill this one layout, 8-bit RGBA with R first in memory, so a caller never
    // needs to know which kind of entry an icon came from.
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
}

SDL_Surface* DecodePng(const uint8_t* data, size_t size)
{
    // The simplified libpng reader needs a zeroed `png_image` carrying its version before
    // `png_image_begin_read_from_memory`.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) return nullptr;
    // libpng converts whatever the PNG stores into 8-bit RGBA, which matches `NewSurface`.
    image.format = PNG_FORMAT_RGBA;
    if (image.width == 0 || image.height == 0 || image.width > 256 || image.height > 256) {
        png_image_free(&image);
        return nullptr;
    }
    SDL_Surface* surface = NewSurface(static_cast<int>(image.width), static_cast<int>(image.height));
    // `png_image_finish_read` writes rows at the surface's own pitch. On any failure both the
    // libpng state and the surface are released, and `SDL_FreeSurface` accepts null when creation
    // failed.
    if (!surface ||
        !png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
        png_image_free(&image);
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

// A bitmap entry: header, palette, colour rows and mask rows, bottom row first.
SDL_Surface* DecodeBitmap(const Bytes& data, size_t at, size_t size)
{
    // The header must be at least 40 bytes and must not claim more bytes than the entry holds.
    if (size < 40 || Read32(data, at) < 40 || Read32(data, at) > size) return nullptr;
    const int width = static_cast<int32_t>(Read32(data, at + 4));
    // The stored height covers the colour rows and the mask rows together, so a stored 64 gives 32
    // rows. The field at +16 must be 0 (uncompressed) or the entry is refused.
    const int height = static_cast<int32_t>(Read32(data, at + 8)) / 2; // colour and mask
    const uint32_t bits = Read16(data, at + 14);
    if (width <= 0 || height <= 0 || width > 256 || height > 256 || Read32(data, at + 16) != 0)
        return nullptr;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return nullptr;
    // The palette count at +32 applies only up to 8 bits. Zero or more than 2^bits means a full
    // palette, so 4 bits gives 16 entries.
    uint32_t colours = bits <= 8 ? Read32(data, at + 32) : 0;
    if (bits <= 8 && (colours == 0 || colours > (1u << bits))) colours = 1u << bits;
    // The palette starts right after the header's declared size. Each entry is 4 bytes in B, G, R
    // order.
    const size_t palette = at + Read32(data, at);
    const size_t pixels = palette + 4 * colours;
    // Rows are padded to 4 bytes. For width 20 at 4 bits: 80 bits gives (80+31)/32 = 3 words, so
    // 12 bytes. The 1-bit mask of the same width needs 4 bytes.
    const size_t colourStride = ((width * bits + 31) / 32) * 4;
    const size_t maskStride = ((width + 31) / 32) * 4;
    const size_t mask = pixels + colourStride * height;
    // The colour rows and the mask rows must all lie inside the entry, so the loops below index
    // `data` without further checks.
    if (mask + maskStride * height > at + size) return nullptr;

    SDL_Surface* surface = NewSurface(width, height);
    if (!surface) return nullptr;
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom first, so output row y reads stored row height-1-y.
        const size_t row = pixels + colourStride * (height - 1 - y);
        uint8_t* out = static_cast<uint8_t*>(surface->pixels) + surface->pitch * y;
        for (int x = 0; x < width; ++x, out += 4) {
            size_t bgr = 0;
            // Pixels are opaque unless a 32-bit entry supplies its own alpha.
            out[3] = 255;
            if (bits >= 24) {
                bgr = row + x * (bits / 8);
                if (bits == 32) out[3] = data[bgr + 3];
            } else {
                const size_t bit = static_cast<size_t>(x) * bits;
                // Indices are packed from the high bit. At 4 bits, x=3 gives bit 12, which is byte
                // 1 with shift 8-4-4 = 0, so the low nibble. An index past the palette falls back
                // to entry 0.
                const uint32_t index = (data[row + bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                bgr = palette + 4 * (index < colours ? index : 0);
            }
            // The stored B,G,R bytes are swapped into R,G,B.
            out[0] = data[bgr + 2];
            out[1] = data[bgr + 1];
            out[2] = data[bgr];
            anyAlpha = anyAlpha || (bits == 32 && out[3] != 0);
        }
    }
    // A 32-bit entry keeps its alpha only if some pixel's alpha is nonzero. If every alpha is 0,
    // it is treated like the lower depths and the mask decides.
    if (bits == 32 && anyAlpha) return surface;
    for (int y = 0; y < height; ++y) { // no alpha channel: the mask decides
        const size_t row = mask + maskStride * (height - 1 - y);
        uint8_t* out = static_cast<uint8_t*>(surface->pixels) + surface->pitch * y;
        for (int x = 0; x < width; ++x)
            out[4 * x + 3] = (data[row + x / 8] >> (7 - x % 8)) & 1 ? 0 : 255;
    }
    return surface;
}

SDL_Surface* DecodeIcon(const Bytes& data, int width, int height)
{
    // The 6-byte directory header needs reserved 0 and type 1. The 16-byte entries follow it, and
    // all of them must fit in the file.
    if (data.size() < 6 || Read16(data, 0) != 0 || Read16(data, 2) != 1) return nullptr;
    const uint32_t count = Read16(data, 4);
    if (data.size() < 6 + 16 * static_cast<size_t>(count)) return nullptr;
    long bestScore = -1;
    size_t bestAt = 0;
    size_t bestSize = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t entry = 6 + 16 * i;
        // A size byte of 0 stands for 256.
        const int w = data[entry] ? data[entry] : 256;
        const int h = data[entry + 1] ? data[entry + 1] : 256;
        const size_t size = Read32(data, entry + 8);
        const size_t at = Read32(data, entry + 12);
        // Entries whose data falls outside the file are skipped. So are entries under 8 bytes,
        // because the signature test below reads 8.
        if (at > data.size() || size > data.size() - at || size < 8) continue;
        // Entries are scored by the summed width and height distance from the asked size, and ties
        // keep the earlier entry. Asked for 32×32, a 16×16 and a 48×48 entry both score 32, so
        // whichever comes first wins.
        const long score = std::labs(w - width) + std::labs(h - height);
        if (bestScore < 0 || score < bestScore) {
            bestScore = score;
            bestAt = at;
            bestSize = size;
        }
    }
    if (bestScore < 0) return nullptr;
    static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // An entry starting with the PNG signature goes to libpng; any other entry is parsed as a
    // bitmap.
    if (std::memcmp(&data[bestAt], kPngSignature, 8) == 0) return DecodePng(&data[bestAt], bestSize);
    return DecodeBitmap(data, bestAt, bestSize);
}

} // namespace

HANDLE LoadImageA(HINSTANCE, LPCSTR name, UINT type, int width, int height, UINT flags)
{
    // Only icons loaded from a file are handled; the instance handle is ignored.
    if (type != IMAGE_ICON || !(flags & LR_LOADFROMFILE))
        PLATFORM_UNSUPPORTED("LoadImageA of anything but an icon file");
    if (!name) return nullptr;
    std::ifstream file(plat::ResolvePath(name), std::ios::binary);
    if (!file) return nullptr;
    const Bytes data{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // A size of 0 or below asks for 32.
    SDL_Surface* surface = DecodeIcon(data, width > 0 ? width : 32, height > 0 ? height : 32);
    if (!surface) return nullptr;
    // The returned handle owns the surface until `DestroyIcon`.
    return new HICON__{surface};
}

BOOL DestroyIcon(HICON icon)
{
    if (!icon) return FALSE;
    SDL_FreeSurface(icon->surface);
    delete icon;
    return TRUE;
}
