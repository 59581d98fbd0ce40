// Enemy art: the enemies, their shots and the four bosses, as placeholder frames told apart by pose and colour.
#include "art_common.h"
#include "sample_world.h"

namespace makeworld {
namespace {

struct Sheet {
    const char* name; // under "Art Assests\"
    int width, height;
    std::vector<Rect> frames;
};

std::vector<Rect> Join(std::initializer_list<std::vector<Rect>> parts)
{
    std::vector<Rect> all;
    for (const std::vector<Rect>& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Frames of the given left edges and widths, all at y with height h.
std::vector<Rect> Columns(std::initializer_list<std::pair<int, int>> spans, int y, int h)
{
    std::vector<Rect> frames;
    for (auto [x, w] : spans)
        frames.push_back({x, y, w, h});
    return frames;
}

std::vector<Sheet> EnemySheets()
{
    std::vector<Rect> bits;
    for (int i = 0; i < 8; ++i)
        bits.push_back({1 + 32 * i, 0, 31, 32});
    const auto bug = [](int y, int h, int step) {
        return Columns({{0, step}, {step + 1, step - 1}, {2 * step + 1, step - 1}, {3 * step + 1, step - 1},
                        {4 * step + 1, step - 1}},
                       y, h);
    };
    return {
        {"BitSprite.png", 256, 32, bits},
        {"Bit1Sprite.png", 128, 64, FrameRow(2, 0, 0, 64, 64)},
        {"ByteSprite.png", 256, 128, Columns({{2, 60}, {64, 64}, {130, 60}, {192, 64}}, 0, 128)},
        {"NoteBatSprite.png", 1024, 128, FrameRow(5, 0, 0, 128, 128)},
        {"BigBug.png", 512, 128, Join({bug(0, 64, 64), bug(64, 64, 64)})},
        {"GridBugSprite.png", 256, 64, Join({bug(0, 32, 32), bug(32, 32, 32)})},
        {"DiskThrowSprite.png", 512, 256, Join({FrameRow(8, 0, 0, 64, 128), FrameRow(6, 0, 128, 64, 128)})},
        {"FileSprite.png", 256, 256, Join({FrameRow(4, 0, 128, 64, 128), FrameRow(4, 0, 0, 64, 128)})},
        {"ProJ1.png", 32, 32, FrameRow(1, 0, 0, 32, 32)},
        {"ProJ2.png", 256, 32, FrameRow(8, 0, 0, 32, 32)},
        {"ProJ3.png", 32, 32, FrameRow(1, 0, 0, 32, 32)},
        {"ProJ4.png", 256, 32, FrameRow(8, 0, 0, 32, 32)},
        {"ProJ5.png", 32, 32, FrameRow(1, 0, 0, 32, 32)},
        {"ProJ6.png", 256, 32, FrameRow(8, 0, 0, 32, 32)},
        {"electron.png", 32, 32, FrameRow(1, 0, 0, 32, 32)},
    };
}

std::vector<Sheet> BossSheets()
{
    const std::vector<Rect> readMe = {{256, 172, 70, 84},  {320, 128, 128, 128}, {448, 64, 192, 192},
                                      {640, 0, 256, 256}};
    const std::vector<Rect> speakers = {{64, 30, 32, 34}, {96, 30, 32, 34}, {64, 0, 32, 25}, {0, 0, 64, 64},
                                        {192, 30, 32, 34}, {224, 30, 32, 34}, {192, 0, 32, 25}, {128, 0, 64, 64}};
    const std::vector<Rect> gunsLower = Columns({{0, 128}, {128, 128}, {256, 124}, {380, 128}, {512, 128},
                                                 {640, 128}, {768, 128}, {896, 128}, {1024, 128}, {1152, 128},
                                                 {1280, 128}, {1408, 128}, {1664, 128}, {1792, 128}, {1920, 128}},
                                                256, 256);
    return {
        {"ReadMeSprite.png", 1024, 512, Join({readMe, FrameRow(4, 0, 256, 256, 256)})},
        {"SoundBossSprite.png", 512, 256, Columns({{0, 128}, {128, 128}, {256, 256}}, 0, 256)},
        {"speaker.png", 256, 64, speakers},
        {"VideoBoss.png", 1024, 1024, Join({FrameRow(8, 0, 0, 128, 512), FrameRow(8, 0, 512, 128, 512)})},
        {"elctrongunSprite.png", 2048, 512, Join({FrameRow(16, 0, 0, 128, 256), gunsLower})},
        {"colonel.png", 1024, 512, FrameRow(4, 0, 0, 256, 512)},
        {"attackarm.png", 96, 64, FrameRow(1, 0, 0, 96, 64)},
    };
}

Raster Paint(const Sheet& sheet)
{
    Raster img(sheet.width, sheet.height, kClear);
    const int n = static_cast<int>(sheet.frames.size());
    for (int i = 0; i < n; ++i)
        PoseFrame(img, sheet.frames[i], i, n);
    return img;
}

Raster Lava()
{
    // Eight frames of 256 x 512; the lava fills the bottom 96 pixels, where it burns.
    Raster img(2048, 512, kClear);
    for (int i = 0; i < 8; ++i) {
        img.Gradient(256 * i, 416, 256, 96, 0xFFFFC020, 0xFFC02000);
        for (int b = 0; b < 5; ++b)
            img.FillCircle(256 * i + 20 + 50 * b + (6 * i) % 30, 424 + (b * 7 + i * 3) % 20, 6, 0xFFFFF080);
    }
    return img;
}

// A spike piece pointing away from the surface it stands on: 0 up, 1 right, 2 down, 3 left.
// Each spike is a triangle drawn as lines growing shorter toward both sides.
void SpikePiece(Raster& img, int x, int y, int orientation, Argb c)
{
    for (int d = 0; d < 16; ++d) {
        const int len = 28 - d * 28 / 16;
        for (int side : {d, 31 - d}) {
            if (orientation == 0)
                img.FillRect(x + side, y + 32 - len, 1, len, c);
            else if (orientation == 2)
                img.FillRect(x + side, y, 1, len, c);
            else if (orientation == 1)
                img.FillRect(x, y + side, len, 1, c);
            else
                img.FillRect(x + 32 - len, y + side, len, 1, c);
        }
    }
}

Raster Spikes()
{
    Raster img(128, 128, kClear);
    const int pieces[4][3][2] = {{{0, 0}, {32, 0}, {64, 0}},
                                 {{0, 32}, {0, 64}, {0, 96}},
                                 {{32, 96}, {64, 96}, {96, 96}},
                                 {{96, 0}, {96, 32}, {96, 64}}};
    for (int o = 0; o < 4; ++o)
        for (int p = 0; p < 3; ++p)
            SpikePiece(img, pieces[o][p][0], pieces[o][p][1], o, Shade(0xFFC0C8D8, 0.7 + 0.15 * p));
    return img;
}

} // namespace

bool WriteEnemyArt(const WorldFolder& folder)
{
    const std::string dir = "Art Assests\\";
    bool ok = true;
    for (const std::vector<Sheet>& sheets : {EnemySheets(), BossSheets()})
        for (const Sheet& s : sheets)
            ok &= folder.Png(dir + s.name, Paint(s));
    ok &= folder.Png(dir + "lava.png", Lava());
    ok &= folder.Png(dir + "Spike.png", Spikes());
    return ok;
}

} // namespace makeworld
