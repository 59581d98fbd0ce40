// The generated pictures of the bosses and of every shot, read back from the files the game
// loads: a shot reads as a shot (small, no eye, a colour of its own), and a boss's body stays
// inside its collision box so that it never shows sunk into a wall.
#include <gtest/gtest.h>

#include <png.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tools/makeworld/sample_world.h"

namespace makeworld {
namespace {

namespace fs = std::filesystem;

struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels; // 0xAARRGGBB
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct Frame {
    int x, y, w, h;
};

// The colour key and every pixel less than opaque show nothing.
bool Shows(uint32_t c) { return (c >> 24) == 0xFF && (c & 0xFFFFFF) != 0xFF00FF; }

int Channel(uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

double Distance(uint32_t a, uint32_t b)
{
    double sum = 0;
    for (int shift : {16, 8, 0}) {
        const double d = Channel(a, shift) - Channel(b, shift);
        sum += d * d;
    }
    return std::sqrt(sum);
}

std::string Hex(uint32_t c)
{
    char text[16];
    std::snprintf(text, sizeof text, "%06X", c & 0xFFFFFF);
    return text;
}

class BossArt : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::random_device device;
        folder_ = new fs::path(fs::temp_directory_path() /
                               ("vantro-boss-art-" + std::to_string(device())));
        const WorldFolder world(folder_->string());
        ASSERT_TRUE(WriteHeroArt(world));
        ASSERT_TRUE(WriteEnemyArt(world));
    }
    static void TearDownTestSuite()
    {
        std::error_code ignored;
        fs::remove_all(*folder_, ignored);
        delete folder_;
    }

    static Image Sheet(const std::string& name)
    {
        Image image;
        const fs::path path = *folder_ / "Art Assests" / name;
        png_image png = {};
        png.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&png, path.c_str())) {
            ADD_FAILURE() << path << " cannot be read";
            return image;
        }
        png.format = PNG_FORMAT_BGRA;
        image.width = static_cast<int>(png.width);
        image.height = static_cast<int>(png.height);
        image.pixels.assign(static_cast<size_t>(png.width) * png.height, 0);
        EXPECT_NE(png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr), 0) << path;
        png_image_free(&png);
        return image;
    }

    // The colour most of the sheet's showing pixels have: the flat body colour of the art.
    static uint32_t MainColour(const Image& image)
    {
        std::map<uint32_t, int> counts;
        for (uint32_t c : image.pixels)
            if (Shows(c))
                ++counts[c & 0xFFFFFF];
        uint32_t best = 0;
        int most = -1;
        for (auto [c, n] : counts)
            if (n > most)
                best = c, most = n;
        return best;
    }

    // Every colour that covers at least a tenth of the sheet's showing pixels: a body's suit
    // in each of its shades and its skin, say.
    static std::vector<uint32_t> MajorColours(const Image& image)
    {
        std::map<uint32_t, int> counts;
        int shown = 0;
        for (uint32_t c : image.pixels)
            if (Shows(c))
                ++counts[c & 0xFFFFFF], ++shown;
        std::vector<uint32_t> major;
        for (auto [c, n] : counts)
            if (10 * n >= shown)
                major.push_back(c);
        if (major.empty())
            major.push_back(MainColour(image));
        return major;
    }

private:
    static fs::path* folder_;
};

fs::path* BossArt::folder_ = nullptr;

// A shot is far from a body when its main colour is at least this far from the body's, in
// plain RGB distance (0 to 441): pure red and pure orange (FF8000) are 128 apart.
constexpr double kFarApart = 100;

// An eye as the art draws one: a near-white pixel beside a near-black one.
bool HasEye(const Image& image, Frame f)
{
    const auto white = [](uint32_t c) {
        return Shows(c) && Channel(c, 16) >= 230 && Channel(c, 8) >= 230 && Channel(c, 0) >= 230;
    };
    const auto black = [](uint32_t c) {
        return Shows(c) && Channel(c, 16) <= 40 && Channel(c, 8) <= 40 && Channel(c, 0) <= 40;
    };
    for (int y = f.y; y < f.y + f.h; ++y)
        for (int x = f.x; x < f.x + f.w; ++x) {
            if (!black(image.At(x, y)))
                continue;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= f.x && ny >= f.y && nx < f.x + f.w && ny < f.y + f.h &&
                        white(image.At(nx, ny)))
                        return true;
                }
        }
    return false;
}

double Filled(const Image& image, Frame f)
{
    int shown = 0;
    for (int y = f.y; y < f.y + f.h; ++y)
        for (int x = f.x; x < f.x + f.w; ++x)
            shown += Shows(image.At(x, y)) ? 1 : 0;
    return static_cast<double>(shown) / (f.w * f.h);
}

TEST_F(BossArt, EveryShotIsSmallHasNoEyeAndAColourApartFromEveryBody)
{
    const struct {
        const char* sheet;
        int frames; // 32 x 32 each, along the sheet
    } shots[] = {
        {"ProJ1.png", 1},    // the Byte's
        {"ProJ2.png", 8},    // the SoundBoss's notes and shots, the colonel's sparks
        {"ProJ3.png", 1},    // the VideoBoss's fan
        {"ProJ4.png", 8},    // the DiskThrow's and the colonel's disks
        {"ProJ5.png", 1},    // the colonel's bouncing shot
        {"ProJ6.png", 8},    // the sparks of a shot returned into the VideoBoss
        {"electron.png", 1}, // the electron guns'
    };
    // The hero in both suits, and every enemy that a shot flies among, by the colours that
    // cover most of each.
    const char* const bodies[] = {
        "HeroSprite.png",     "FireSuitSprite.png", "ArmSprite.png",  "FireArmSprite.png", "BitSprite.png",        "Bit1Sprite.png",
        "ByteSprite.png",     "NoteBatSprite.png",  "BigBug.png",           "GridBugSprite.png",
        "DiskThrowSprite.png", "FileSprite.png",    "lava.png",             "Spike.png",
        "ReadMeSprite.png",   "SoundBossSprite.png", "speaker.png",         "VideoBoss.png",
        "elctrongunSprite.png", "colonel.png",      "attackarm.png",
    };
    std::vector<std::pair<std::string, uint32_t>> bodyColours;
    for (const char* body : bodies)
        for (uint32_t c : MajorColours(Sheet(body)))
            bodyColours.emplace_back(body, c);

    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.sheet);
        const Image image = Sheet(shot.sheet);
        ASSERT_EQ(image.width, 32 * shot.frames);
        ASSERT_EQ(image.height, 32);
        for (int i = 0; i < shot.frames; ++i) {
            const Frame f{32 * i, 0, 32, 32};
            EXPECT_FALSE(HasEye(image, f)) << "frame " << i << " has an eye";
            EXPECT_LE(Filled(image, f), 0.8) << "frame " << i << " fills its frame";
            EXPECT_GT(Filled(image, f), 0.05) << "frame " << i << " shows almost nothing";
        }
        const uint32_t main = MainColour(image);
        for (const auto& [body, colour] : bodyColours)
            EXPECT_GE(Distance(main, colour), kFarApart)
                << "its colour " << Hex(main) << " is near " << body << "'s " << Hex(colour);
    }
}

TEST_F(BossArt, TheSoundBossStaysWithinTwentyFourPixelsOfItsOriginsColumn)
{
    // The sheet's three frames with their origins 64 pixels from their left edges; the boss
    // stands with its collision box 16 pixels either side of that column.
    const Image image = Sheet("SoundBossSprite.png");
    ASSERT_EQ(image.width, 512);
    ASSERT_EQ(image.height, 256);
    const Frame frames[] = {{0, 0, 128, 256}, {128, 0, 128, 256}, {256, 0, 256, 256}};
    for (int i = 0; i < 3; ++i) {
        const Frame& f = frames[i];
        const int column = f.x + 64;
        int furthest = 0;
        for (int y = f.y; y < f.y + f.h; ++y)
            for (int x = f.x; x < f.x + f.w; ++x)
                if (Shows(image.At(x, y)))
                    furthest = std::max(furthest, std::abs(x - column) + (x < column ? 0 : 1));
        EXPECT_LE(furthest, 24) << "frame " << i;
        EXPECT_GT(Filled(image, f), 0.02) << "frame " << i << " is empty";
    }
}

} // namespace
} // namespace makeworld
