// Drawing on the real device: a sprite, its mirror image and a tile layer land on the
// expected pixels of the back buffer.
#include "game/actors/sprite.h"
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "game/world/tile_layer.h"
#include "platform/d3d9/d3d9_test.h"
#include "tests/app/game_folder.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kYellow = 0xFFFFFF00u;
constexpr uint32_t kCyan = 0xFF00FFFFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

class DrawPixelsTest : public test::AppTest {
protected:
    CGraphics& G() { return *app->graphics; }

    uint32_t Pixel(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }

    void ReadBack()
    {
        pixels_ = d3d9test::ReadBackBuffer(G().device, &width_, &height_);
        ASSERT_EQ(width_, 1024);
        ASSERT_EQ(height_, 768);
    }

    // With VANTRO_SCREENSHOT_DIR set, the back buffer is kept there as a PNG.
    void Screenshot(const char* name)
    {
        EXPECT_TRUE(d3d9test::SaveBackBufferPng(G().device, (root / name).string()));
        if (const char* dir = std::getenv("VANTRO_SCREENSHOT_DIR"))
            d3d9test::SaveBackBufferPng(G().device, std::string(dir) + "/" + name);
    }

private:
    std::vector<uint32_t> pixels_;
    int width_ = 0, height_ = 0;
};

TEST_F(DrawPixelsTest, SpriteMirrorAndTileLayerLandOnTheirPixels)
{
    // A 64 x 32 sheet; frame 0 is its left half: a blue first column, then red, with a
    // white bottom row; the right half is green.
    ASSERT_TRUE(test::WritePng("art assests/figure.png", 64, 32, [](int x, int y) {
        if (x >= 32) return kGreen;
        if (y == 31) return kWhite;
        return x == 0 ? kBlue : kRed;
    }));
    // Two 32 x 32 tiles side by side: yellow and cyan.
    ASSERT_TRUE(test::WritePng("art assests/tiles.png", 64, 32, [](int x, int) {
        return x < 32 ? kYellow : kCyan;
    }));
    CTextureRecord* figure = G().LoadTexture("art assests\\figure.png");
    CTextureRecord* tiles = G().LoadTexture("art assests\\tiles.png");
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(tiles, nullptr);

    TileSize = 32;
    TileSizeF = 32.0f;
    CTileLayer layer;
    layer.texture = tiles->texture;
    ASSERT_TRUE(layer.SetTileCount(2));
    layer.SetTileUV(0, 0, 0, 64, 32);
    layer.SetTileUV(1, 32, 0, 64, 32);
    ASSERT_TRUE(layer.SetSize(4, 2));
    const uint16_t ids[2][4] = {{0, 1, 0xFFFF, 1}, {1, 0, 0, 7}}; // 7: not in the table
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            layer.SetTile(c, r, ids[r][c]);

    CSprite figures[2];
    for (int i = 0; i < 2; ++i) {
        CSprite& s = figures[i];
        s.texture = G().LoadTexture("art assests\\figure.png")->texture;
        s.CreateAnimations(1);
        s.animations[0].CreateFrames(1, 0);
        s.animations[0].SetFrame(0, 16, 0, 0, 0, 32, 32, 64, 32); // anchor bottom centre
        s.position = CVector2(200.0f + 100.0f * i, 100.0f);
        s.facing = i;
    }

    G().cameraX = G().cameraY = 0.0f;
    D3DXMatrixTranslation(&G().view, 0.0f, 0.0f, 0.0f);
    G().device->BeginScene();
    G().device->Clear(0, nullptr, D3DCLEAR_TARGET, kBlack, 1.0f, 0);
    G().device->SetTransform(D3DTS_VIEW, &G().view);
    G().FillQuad();
    G().DrawTileLayer(&layer, 0, HudHeight);
    G().DrawSprite(&figures[0], true, true);
    G().DrawSprite(&figures[1], true, true);
    G().device->EndScene();
    ReadBack();
    Screenshot("draw_sprite_and_tiles.png");

    // Cell (c, r) covers x 32c..32c+31 and y 96 + 32r..; the gap and the unknown id stay black.
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(testing::Message() << "cell " << c << ", " << r);
            const uint16_t id = ids[r][c];
            const uint32_t colour = id == 0 ? kYellow : id == 1 ? kCyan : kBlack;
            for (int dy : {0, 31})
                for (int dx : {0, 31})
                    EXPECT_EQ(Pixel(32 * c + dx, 96 + 32 * r + dy), colour);
        }
    }
    EXPECT_EQ(Pixel(10, 96 + 64), kBlack); // below the layer

    // The figure's anchor (200, 100) is its bottom centre: pixels 184..215, rows 164..195.
    EXPECT_EQ(Pixel(184, 164), kBlue);
    EXPECT_EQ(Pixel(185, 164), kRed);
    EXPECT_EQ(Pixel(215, 194), kRed);
    EXPECT_EQ(Pixel(215, 195), kWhite);
    EXPECT_EQ(Pixel(183, 170), kBlack);
    EXPECT_EQ(Pixel(216, 170), kBlack); // the green half of the sheet is not shown
    EXPECT_EQ(Pixel(200, 163), kBlack);
    EXPECT_EQ(Pixel(200, 196), kBlack);
    // Its mirror image at (300, 100): the blue column is on the right, nothing wraps in.
    EXPECT_EQ(Pixel(315, 170), kBlue);
    EXPECT_EQ(Pixel(314, 170), kRed);
    EXPECT_EQ(Pixel(284, 170), kRed);
    EXPECT_EQ(Pixel(284, 195), kWhite);
    EXPECT_EQ(Pixel(283, 170), kBlack);
    EXPECT_EQ(Pixel(316, 170), kBlack);

    G().ReleaseTexture(tiles->texture);
}

} // namespace
