// Icons from .ico files: entry choice, bitmap row order, alpha and transparency mask.
#include "platform/win32/win32.h"
#include "platform/win32/win32_internal.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Appends the low 16 bits of v low byte first, the little-endian order of the .ico directory and
// the BMP header fields.
void Put16(Bytes& out, uint32_t v)
{
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

// Writes the low half and then the high half, so Put32(out, 40) appends 28 00 00 00 in hex.
void Put32(Bytes& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A bitmap entry of size x size: 32 bits with alpha, or 24 bits whose mask makes the
// bottom-right pixel transparent. Top row red, bottom row blue (stored bottom row first).
Bytes BitmapEntry(int size, int bits)
{
    Bytes out;
    // The header is the 40-byte BMP info header. It holds the width, the height, one plane and the
    // bit depth, followed by six zero fields.
    Put32(out, 40);
    Put32(out, size);
    // An icon bitmap gives the height of the colour image and the AND mask together, so a 16-pixel
    // entry states 32 here.
    Put32(out, size * 2);
    Put16(out, 1);
    Put16(out, bits);
    for (int i = 0; i < 6; ++i) Put32(out, 0);
    // Colour rows are padded to a multiple of 4 bytes. For 16 pixels at 24 bits that is (384 + 31)
    // / 32 * 4 = 48 bytes with no padding, and for 2 pixels at 32 bits it is 8 bytes.
    const size_t stride = ((size * bits + 31) / 32) * 4;
    // Rows are written from y = size - 1 down to 0, so the first stored row is the bottom of the
    // image.
    for (int y = size - 1; y >= 0; --y) {
        Bytes row;
        for (int x = 0; x < size; ++x) {
            // Only row 0 is red. For size 2 that makes (0, 1) blue, and for size 16 it makes (0,
            // 15) blue, which the test expects.
            const bool top = y == 0;
            row.push_back(top ? 0 : 255); // blue
            row.push_back(0);             // green
            row.push_back(top ? 255 : 0); // red
            // The alpha is 255 in column 0 and 128 elsewhere, so the test can tell the entry's own
            // alpha apart from a fixed value.
            if (bits == 32) row.push_back(x == 0 ? 255 : 128);
        }
        // Pads the row with zeros up to the stride computed above.
        row.resize(stride, 0);
        out.insert(out.end(), row.begin(), row.end());
    }
    // The mask has one bit per pixel, padded to 32 bits: (16 + 31) / 32 * 4 = 4 bytes for a
    // 16-pixel row.
    const size_t maskStride = ((size + 31) / 32) * 4;
    for (int y = size - 1; y >= 0; --y) {
        Bytes row(maskStride, 0);
        // The bottom row is stored first and bits run from the high bit down. For size 16 this
        // sets byte 1, bit 0x01, marking pixel (15, 15).
        if (y == size - 1) row[(size - 1) / 8] |= 0x80 >> ((size - 1) % 8);
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// Builds the 6-byte header (reserved 0, type 1, count), then one 16-byte directory entry per
// image, then the images in the same order.
Bytes IconFile(const std::vector<std::pair<int, Bytes>>& entries)
{
    Bytes out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(entries.size()));
    // The first image starts right after the header and the directory, at 6 + 16 * 2 = 38 for two
    // entries.
    size_t offset = 6 + 16 * entries.size();
    for (const auto& [size, data] : entries) {
        // Width and height are cast to one byte each, so sizes above 255 wrap.
        out.push_back(static_cast<uint8_t>(size));
        out.push_back(static_cast<uint8_t>(size));
        out.push_back(0);
        out.push_back(0);
        // Every entry states one plane and 32 bits, including the 24-bit image.
        Put16(out, 1);
        Put16(out, 32);
        Put32(out, static_cast<uint32_t>(data.size()));
        Put32(out, static_cast<uint32_t>(offset));
        offset += data.size();
    }
    // Images are appended in directory order so the offsets computed above point at them.
    for (const auto& entry : entries) out.insert(out.end(), entry.second.begin(), entry.second.end());
    return out;
}

// Reads 4 bytes per pixel at row y, stepping rows by the surface pitch. It packs byte 3 on top,
// then bytes 0, 1 and 2, so a surface stored R, G, B, A reads as 0xAARRGGBB, the form the
// expectations use.
uint32_t Pixel(HICON icon, int x, int y)
{
    const SDL_Surface* s = icon->surface;
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + s->pitch * y + 4 * x;
    return (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

class Win32IconTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the folder name keeps test processes running at the same time apart.
        folder_ = fs::temp_directory_path() / ("vantro_icon_" + std::to_string(getpid()));
        fs::create_directories(folder_ / "Art Assests");
        // A 16-pixel 24-bit entry and a 2-pixel 32-bit entry, so the choice of entry by requested
        // size can be seen.
        const Bytes icon = IconFile({{16, BitmapEntry(16, 24)}, {2, BitmapEntry(2, 32)}});
        std::ofstream(folder_ / "Art Assests" / "GameIcon.ico", std::ios::binary)
            .write(reinterpret_cast<const char*>(icon.data()), static_cast<std::streamsize>(icon.size()));
        std::ofstream(folder_ / "Art Assests" / "Broken.ico", std::ios::binary) << "not an icon";
        // The old directory is saved so TearDown can go back to it. The relative names given to
        // Load resolve against folder_.
        previous_ = fs::current_path();
        fs::current_path(folder_);
    }

    void TearDown() override
    {
        // The directory is restored before the folder is removed, so later tests do not run inside
        // a deleted directory.
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }

    HICON Load(const char* name, int size)
    {
        // LR_LOADFROMFILE makes name a file path, and size is asked for as both width and height.
        return static_cast<HICON>(LoadImageA(nullptr, name, IMAGE_ICON, size, size, LR_LOADFROMFILE | LR_SHARED));
    }

    fs::path folder_;
    fs::path previous_;
};

TEST_F(Win32IconTest, PicksTheNearestEntryAndDecodesIt)
{
    // Lower case and a backslash, while the file was created as "Art Assests/GameIcon.ico", so the
    // lookup must ignore case and accept '\\'.
    HICON small = Load("art assests\\gameicon.ico", 2);
    ASSERT_NE(small, nullptr);
    ASSERT_EQ(small->surface->w, 2);
    // The 2-pixel entry is 32-bit, so its alpha comes from the bitmap: 255 at x = 0 and 128 at x =
    // 1.
    EXPECT_EQ(Pixel(small, 0, 0), 0xFFFF0000u); // top row red, own alpha
    EXPECT_EQ(Pixel(small, 1, 0), 0x80FF0000u);
    EXPECT_EQ(Pixel(small, 0, 1), 0xFF0000FFu); // bottom row blue
    EXPECT_TRUE(DestroyIcon(small));

    // There is no 64-pixel entry. 16 is 48 away and 2 is 62 away, so the 16-pixel entry is
    // decoded.
    HICON large = Load("Art Assests\\GameIcon.ico", 64);
    ASSERT_NE(large, nullptr);
    ASSERT_EQ(large->surface->w, 16);
    EXPECT_EQ(Pixel(large, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(Pixel(large, 0, 15), 0xFF0000FFu);
    // The 24-bit entry has no alpha bytes, so the mask bit set for (15, 15) is what gives alpha 0.
    EXPECT_EQ(Pixel(large, 15, 15) >> 24, 0u); // masked out
    EXPECT_TRUE(DestroyIcon(large));
}

TEST_F(Win32IconTest, MissingOrBrokenFilesGiveNoIcon)
{
    EXPECT_EQ(Load("Art Assests\\Missing.ico", 64), nullptr);
    EXPECT_EQ(Load("Art Assests\\Broken.ico", 64), nullptr);
    // Destroying a null icon reports failure.
    EXPECT_FALSE(DestroyIcon(nullptr));
}

} // namespace
