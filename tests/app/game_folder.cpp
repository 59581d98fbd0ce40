// Test fixtures of the application frame: temporary game folders and image files.
#include "tests/app/game_folder.h"

#include "game/app/control_loop.h"
#include "platform/core/testing.h"
#include "tools/makeworld/image_files.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <random>
#include <vector>

#include <unistd.h>

namespace test {
namespace {

// The name joins the process id, a counter shared by all fixtures in the process, and a random
// number, so parallel test processes and repeated fixtures get distinct folders.
std::filesystem::path UniqueFolder()
{
    static std::atomic<int> counter{0};
    std::random_device device;
    auto name = "vantro-test-" + std::to_string(::getpid()) + "-" +
                std::to_string(counter++) + "-" + std::to_string(device());
    return std::filesystem::temp_directory_path() / name;
}

// For a bare file name the parent is empty, and no folder is made.
void MakeParent(const std::string& path)
{
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent);
}

} // namespace

// The platform is reset first and the old working directory is saved. Then the new folder becomes
// current, so the relative paths written below, and those the game reads, land in it.
void GameFolderTest::SetUp()
{
    plat::testing::ResetAll();
    previous_ = std::filesystem::current_path();
    root = UniqueFolder();
    std::filesystem::create_directories(root);
    std::filesystem::current_path(root);
    WriteSilentSoundFolder();
}

// The old working directory is restored before the folder is removed. The error_code overload
// keeps a failed removal from throwing out of TearDown.
void GameFolderTest::TearDown()
{
    plat::testing::ResetAll();
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

// Binary mode writes the text byte for byte, with no line-end translation, so tests can feed
// "\r\n" as they wrote it.
void GameFolderTest::WriteFile(const std::string& path, const std::string& text)
{
    MakeParent(path);
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A missing file is not an error here; filesystem::remove then simply returns false.
void GameFolderTest::Remove(const std::string& path)
{
    std::filesystem::remove(path);
}

// Four empty files under Sound/, written on every SetUp.
void GameFolderTest::WriteSilentSoundFolder()
{
    for (const char* name : {"SFXload.kzp", "AMBload.kzp", "BGMload.kzp", "Vantro.spt"})
        WriteFile(std::string("Sound/") + name, "");
}

void GameFolderTest::WriteFrontEnd()
{
    WriteFile("GameData/Sector7/Sector7.txt", "1\n");
}

// The base SetUp runs first so the folder is current. Nine sectors is the smallest World.txt the
// game accepts. A null app fails the assertion, and gtest then skips the test body.
void AppTest::SetUp()
{
    GameFolderTest::SetUp();
    WriteFile("GameData/World.txt", "9\n");
    WriteFrontEnd();
    app = GetApp();
    ASSERT_NE(app, nullptr);
}

// Reverse order of SetUp: the application goes while its folder is still current, and only then is
// the folder removed.
void AppTest::TearDown()
{
    DestroyApp();
    app = nullptr;
    GameFolderTest::TearDown();
}

namespace {

// Fills the raster row by row, calling the function once per pixel with its x and y.
makeworld::Raster Rasterise(int width, int height, const PixelFunction& pixel)
{
    makeworld::Raster image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.Set(x, y, pixel(x, y));
    return image;
}

} // namespace

// Both writers make the parent folders first and pass on makeworld's result.
bool WritePng(const std::string& path, int width, int height, const PixelFunction& pixel)
{
    MakeParent(path);
    return makeworld::WritePng(path, Rasterise(width, height, pixel));
}

bool WriteJpeg(const std::string& path, int width, int height, const PixelFunction& pixel)
{
    MakeParent(path);
    return makeworld::WriteJpeg(path, Rasterise(width, height, pixel), 95);
}

} // namespace test
