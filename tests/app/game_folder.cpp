// Test fixtures of the application frame: temporary game folders and image files.
#include "tests/app/game_folder.h"

#include "game/app/control_loop.h"
#include "platform/core/testing.h"

#include <jpeglib.h>
#include <png.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <random>
#include <vector>

#include <unistd.h>

namespace test {
namespace {

std::filesystem::path UniqueFolder()
{
    static std::atomic<int> counter{0};
    std::random_device device;
    auto name = "vantro-test-" + std::to_string(::getpid()) + "-" +
                std::to_string(counter++) + "-" + std::to_string(device());
    return std::filesystem::temp_directory_path() / name;
}

void MakeParent(const std::string& path)
{
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent);
}

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

} // namespace

void GameFolderTest::SetUp()
{
    plat::testing::ResetAll();
    previous_ = std::filesystem::current_path();
    root = UniqueFolder();
    std::filesystem::create_directories(root);
    std::filesystem::current_path(root);
}

void GameFolderTest::TearDown()
{
    plat::testing::ResetAll();
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

void GameFolderTest::WriteFile(const std::string& path, const std::string& text)
{
    MakeParent(path);
    std::ofstream out(path, std::ios::binary);
    out << text;
}

void GameFolderTest::Remove(const std::string& path)
{
    std::filesystem::remove(path);
}

void GameFolderTest::WriteFrontEnd()
{
    WriteFile("GameData/Sector7/Sector7.txt", "1\n");
}

void AppTest::SetUp()
{
    GameFolderTest::SetUp();
    WriteFile("GameData/World.txt", "9\n");
    WriteFrontEnd();
    app = GetApp();
    ASSERT_NE(app, nullptr);
}

void AppTest::TearDown()
{
    DestroyApp();
    app = nullptr;
    GameFolderTest::TearDown();
}

bool WritePng(const std::string& path, int width, int height, const PixelFunction& pixel)
{
    MakeParent(path);
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_byte> row(static_cast<size_t>(width) * 4);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t c = pixel(x, y);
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

bool WriteJpeg(const std::string& path, int width, int height, const PixelFunction& pixel)
{
    MakeParent(path);
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return false;
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file.get());
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(width) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < width; ++x) {
            uint32_t c = pixel(x, y);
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

} // namespace test
