// Test fixtures of the application frame: a fresh game folder as the working directory,
// image files written into it, and the application built inside it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

class CControlLoop;

namespace test {

// A unique folder under the system's temporary folder, made the working directory for the
// fixture's lifetime, holding only empty sound lists and script (so both sound engines start
// and play nothing); the platform layer starts from its initial state.
class GameFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a text file; the path uses '/' and folders are created.
    void WriteFile(const std::string& path, const std::string& text);
    void Remove(const std::string& path);
    // A front-end sector of one room without a room file: the world starts in it without
    // a message.
    void WriteFrontEnd();
    // The empty sound lists and music script that SetUp writes.
    void WriteSilentSoundFolder();

    std::filesystem::path root;

private:
    std::filesystem::path previous_;
};

// A game folder holding a World.txt of 9 sectors and the front end, and the application
// built in it by SetUp (destroyed by TearDown).
class AppTest : public GameFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    CControlLoop* app = nullptr;
};

using PixelFunction = std::function<uint32_t(int x, int y)>; // 0xAARRGGBB

// Image files of the given size whose pixels come from the function; false on failure.
bool WritePng(const std::string& path, int width, int height, const PixelFunction& pixel);
bool WriteJpeg(const std::string& path, int width, int height, const PixelFunction& pixel);

} // namespace test
