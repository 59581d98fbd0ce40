// The real game, run headless in a generated game folder: both splash steps reach the
// screen, the loop runs until a scripted window close, and start-up failures end it.
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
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
    png.format = PNG_FORMAT_BGRA; // little-endian 0xAARRGGBB words
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.assign(static_cast<size_t>(png.width) * png.height, 0);
    bool ok = png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr) != 0;
    png_image_free(&png);
    return ok;
}

// Colours match within a tolerance per channel (the logo is a JPEG).
bool Near(uint32_t a, uint32_t b, int tolerance = 24)
{
    for (int shift = 0; shift <= 16; shift += 8) {
        int ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        if (std::abs(ca - cb) > tolerance)
            return false;
    }
    return true;
}

int CountNear(const Image& image, int x0, int y0, int x1, int y1, uint32_t colour)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += Near(image.At(x, y), colour, 8);
    return n;
}

std::string Quote(const std::string& s)
{
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

class GameRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static std::atomic<int> counter{0};
        std::random_device device;
        root = fs::temp_directory_path() /
               ("vantro-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
                "-" + std::to_string(device()));
        game = root / "game";
        capture = root / "capture";
        fs::create_directories(game);
        fs::create_directories(capture);
        std::string command = Quote(MAKEWORLD_EXE) + " " + Quote(game.string());
        ASSERT_EQ(std::system(command.c_str()), 0) << "makeworld failed";
    }

    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // Runs the game in its folder with the script; returns its exit code and keeps stderr.
    int Run(const std::string& script)
    {
        fs::path scriptFile = root / "script.txt";
        std::ofstream(scriptFile) << script;
        fs::path errFile = root / "stderr.txt";
        std::string command = "cd " + Quote(game.string()) +
                              " && VANTRO_HEADLESS=1 VANTRO_CAPTURE=" + Quote(capture.string()) +
                              " VANTRO_SCRIPT=" + Quote(scriptFile.string()) + " " +
                              Quote(VANTRO_EXE) + " 2> " + Quote(errFile.string());
        int status = std::system(command.c_str());
        std::ifstream err(errFile);
        std::stringstream text;
        text << err.rdbuf();
        stderrText = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Captured frame n (from 1).
    Image Frame(int n)
    {
        Image image;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(capture))
            files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        if (n >= 1 && static_cast<size_t>(n) <= files.size()) {
            EXPECT_TRUE(ReadPng(files[n - 1], image)) << files[n - 1];
        }
        return image;
    }

    size_t FrameCount() const
    {
        return static_cast<size_t>(std::distance(fs::directory_iterator(capture),
                                                 fs::directory_iterator()));
    }

    void ExpectNoSanitizerReport() const
    {
        EXPECT_EQ(stderrText.find("Sanitizer"), std::string::npos) << stderrText;
        EXPECT_EQ(stderrText.find("runtime error"), std::string::npos) << stderrText;
    }

    fs::path root, game, capture;
    std::string stderrText;
};

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;

TEST_F(GameRunTest, SplashStepsThenTheLoopUntilTheWindowCloses)
{
    ASSERT_EQ(Run("tick 16\n40 close\n"), 0) << stderrText;
    ExpectNoSanitizerReport();
    ASSERT_GE(FrameCount(), 3u);

    // Frame 1 is the cleared screen of the new device; 2 and 3 are the splash steps.
    Image logo = Frame(2);
    ASSERT_EQ(logo.width, 1024);
    ASSERT_EQ(logo.height, 768);
    EXPECT_TRUE(Near(logo.At(512, 224), 0xFFF2C14E)) << std::hex << logo.At(512, 224);
    EXPECT_NE(logo.At(320, 384), kBlack) << "the logo's dark background";
    EXPECT_EQ(logo.At(300, 384), kBlack) << "left of the logo";
    EXPECT_GT(CountNear(logo, 0, 68, 1024, 128, kWhite), 50) << "the maker's name";
    EXPECT_GT(CountNear(logo, 0, 638, 1024, 758, kWhite), 50) << "the notice line";
    EXPECT_EQ(CountNear(logo, 0, 0, 1024, 60, kWhite), 0);

    Image title = Frame(3);
    EXPECT_EQ(title.At(274, 384), 0xFFF72585u) << "the title's frame";
    EXPECT_EQ(title.At(258, 258), kBlack) << "keyed-out corner";
    EXPECT_EQ(title.At(250, 384), kBlack) << "left of the title";
    EXPECT_EQ(title.At(512, 224), kBlack) << "the logo is gone";
    EXPECT_EQ(CountNear(title, 0, 68, 1024, 128, kWhite), 0) << "the maker's name is gone";
    EXPECT_GT(CountNear(title, 0, 638, 1024, 758, kWhite), 50) << "the loading line";

    EXPECT_GE(FrameCount(), 39u) << "the loop ran frames until the close";
}

TEST_F(GameRunTest, MissingSplashImagesLeaveTheirTexts)
{
    for (const char* name : {"hvlogo.jpg", "Vantro.png"})
        for (const auto& entry : fs::recursive_directory_iterator(game))
            if (entry.path().filename() == name) {
                fs::remove(entry.path());
                break;
            }
    ASSERT_EQ(Run("tick 16\n10 close\n"), 0) << stderrText;
    ExpectNoSanitizerReport();
    Image logo = Frame(2);
    EXPECT_EQ(logo.At(512, 224), kBlack);
    EXPECT_GT(CountNear(logo, 0, 68, 1024, 128, kWhite), 50);
    Image title = Frame(3);
    EXPECT_GT(CountNear(title, 0, 638, 1024, 758, kWhite), 50);
}

TEST_F(GameRunTest, MissingWorldFileEndsStartUp)
{
    for (const auto& entry : fs::recursive_directory_iterator(game))
        if (entry.path().filename() == "World.txt") {
            fs::remove(entry.path());
            break;
        }
    EXPECT_EQ(Run("tick 16\n"), 1);
    EXPECT_NE(stderrText.find("ControlLoop: Unable to read World.txt"), std::string::npos)
        << stderrText;
    ExpectNoSanitizerReport();
    EXPECT_EQ(FrameCount(), 0u);
}

} // namespace
