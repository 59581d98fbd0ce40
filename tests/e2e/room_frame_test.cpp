// The real game, run headless in a generated game folder: after the splash the front end's
// first room is on the screen, its tiles where its layers put them, with the status band
// and the cursor above it.
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cctype>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // 0xAARRGGBB

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

bool ReadPng(const fs::path& path, Image& image)
{
    png_image png = {};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return false;
    png.format = PNG_FORMAT_BGRA;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.assign(static_cast<size_t>(png.width) * png.height, 0);
    const bool ok = png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr) != 0;
    png_image_free(&png);
    return ok;
}

std::string Quote(const std::string& s)
{
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Pixels of the frame's w x h block at (fx, fy) that differ from the image's block at (ix, iy);
// the image's transparent pixels (alpha 0 or the magenta key) are not compared.
int Differences(const Image& frame, int fx, int fy, const Image& image, int ix, int iy, int w,
                int h)
{
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t want = image.At(ix + x, iy + y);
            if ((want >> 24) != 0xFF || want == 0xFFFF00FFu)
                continue;
            n += (frame.At(fx + x, fy + y) | 0xFF000000u) != want;
        }
    return n;
}

class RoomFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static std::atomic<int> counter{0};
        std::random_device device;
        root = fs::temp_directory_path() /
               ("vantro-room-" + std::to_string(::getpid()) + "-" +
                std::to_string(counter++) + "-" + std::to_string(device()));
        game = root / "game";
        capture = root / "capture";
        fs::create_directories(game);
        fs::create_directories(capture);
        const std::string command = Quote(MAKEWORLD_EXE) + " " + Quote(game.string());
        ASSERT_EQ(std::system(command.c_str()), 0) << "makeworld failed";
    }

    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    int Run(const std::string& script)
    {
        const fs::path scriptFile = root / "script.txt";
        std::ofstream(scriptFile) << script;
        const fs::path errFile = root / "stderr.txt";
        const std::string command =
            "cd " + Quote(game.string()) + " && VANTRO_HEADLESS=1 VANTRO_CAPTURE=" +
            Quote(capture.string()) + " VANTRO_SCRIPT=" + Quote(scriptFile.string()) + " " +
            Quote(VANTRO_EXE) + " 2> " + Quote(errFile.string());
        const int status = std::system(command.c_str());
        std::stringstream text;
        text << std::ifstream(errFile).rdbuf();
        stderrText = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    Image LastFrame()
    {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(capture))
            files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        Image image;
        if (!files.empty()) {
            EXPECT_TRUE(ReadPng(files.back(), image)) << files.back();
        }
        return image;
    }

    // An image of the generated folder, found without regard to case.
    Image Art(const std::string& name)
    {
        Image image;
        for (const auto& entry : fs::recursive_directory_iterator(game)) {
            std::string file = entry.path().filename().string();
            std::string lower = file;
            std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
            if (lower == name) {
                EXPECT_TRUE(ReadPng(entry.path(), image)) << entry.path();
                return image;
            }
        }
        ADD_FAILURE() << name << " is not in the generated folder";
        return image;
    }

    fs::path root, game, capture;
    std::string stderrText;
};

TEST_F(RoomFrameTest, FrontEndRoomWithStatusBandAndCursor)
{
    // The cursor goes to the top-left corner, then to (300, 200) below the status band.
    ASSERT_EQ(Run("tick 16\n45 move -3000 -3000\n46 move 300 200\n60 close\n"), 0)
        << stderrText;
    EXPECT_EQ(stderrText.find("Sanitizer"), std::string::npos) << stderrText;
    EXPECT_EQ(stderrText.find("Failed to load room."), std::string::npos) << stderrText;
    const Image frame = LastFrame();
    ASSERT_EQ(frame.width, 1024);
    ASSERT_EQ(frame.height, 768);

    // The main layer's panel tile (id 14 of a 256 x 256 sheet, eight to a row) makes the
    // walls and the floor of the one-screen room just below the 96-pixel band.
    const Image main = Art("sample_main.png");
    ASSERT_EQ(main.width, 256);
    const int panelX = 14 % 8 * 32, panelY = 14 / 8 * 32;
    struct Cell {
        int column, row;
    } const panels[] = {{0, 5}, {31, 5}, {10, 0}, {10, 20}};
    for (const Cell& c : panels)
        EXPECT_EQ(Differences(frame, c.column * 32, 96 + c.row * 32, main, panelX, panelY, 32, 32),
                  0)
            << "panel at cell " << c.column << ", " << c.row;

    // Inside, the far background shows one of its tiles in every cell where nothing stands.
    const Image far = Art("sample_bg0.png");
    for (const Cell& c : {Cell{8, 8}, Cell{20, 3}, Cell{25, 12}}) {
        bool found = false;
        for (int tile = 0; tile < 8 && !found; ++tile)
            found = Differences(frame, c.column * 32, 96 + c.row * 32, far, tile * 32, 0, 32, 32) == 0;
        EXPECT_TRUE(found) << "background at cell " << c.column << ", " << c.row;
    }

    // The status band right of the health rows is the band's image as it is.
    const Image hud = Art("hud.png");
    EXPECT_EQ(Differences(frame, 340, 0, hud, 340, 0, 1024 - 340, 96), 0) << "status band";

    // The cursor image is centred on the cursor.
    const Image cross = Art("crossh.png");
    ASSERT_EQ(cross.width, 32);
    EXPECT_EQ(Differences(frame, 300 - 16, 96 + 200 - 16, cross, 0, 0, 32, 32), 0) << "cursor";
}

} // namespace
