// Text menus on the real device: an item's text lands inside its rectangle below the status
// band, in its state's colour, and an item in room coordinates follows the camera.
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "game/ui/text_menu.h"
#include "platform/d3d9/d3d9_test.h"
#include "tests/app/game_folder.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kBlack = 0xFF000000u;

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; // lit pixels, inclusive
    bool onlyRed = true;
    bool onlyGreen = true;
};

class TextMenuPixelsTest : public test::AppTest {
protected:
    CGraphics& G() { return *app->graphics; }

    // Draws the menu on a black frame and reads the back buffer back.
    void DrawFrame(CTextMenu& menu, const char* screenshot)
    {
        D3DXMatrixTranslation(&G().view, G().cameraX, -G().cameraY, 0.0f);
        G().device->BeginScene();
        G().device->Clear(0, nullptr, D3DCLEAR_TARGET, kBlack, 1.0f, 0);
        G().device->SetTransform(D3DTS_VIEW, &G().view);
        menu.Draw(G());
        G().device->EndScene();
        pixels_ = d3d9test::ReadBackBuffer(G().device, &width_, &height_);
        ASSERT_EQ(width_, 1024);
        ASSERT_EQ(height_, 768);
        if (const char* dir = std::getenv("VANTRO_SCREENSHOT_DIR"))
            d3d9test::SaveBackBufferPng(G().device, std::string(dir) + "/" + screenshot);
    }

    Box LitPixels() const
    {
        Box b;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const uint32_t p = pixels_[size_t(y) * width_ + x];
                if (p == kBlack)
                    continue;
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
                b.onlyRed = b.onlyRed && (p & 0x0000FFFFu) == 0;
                b.onlyGreen = b.onlyGreen && (p & 0x00FF00FFu) == 0;
            }
        }
        return b;
    }

private:
    std::vector<uint32_t> pixels_;
    int width_ = 0, height_ = 0;
};

TEST_F(TextMenuPixelsTest, TextLandsInItsRectangleInItsStateColour)
{
    CTextMenu menu(24, 700, nullptr, MenuFormatTopLeft);
    ASSERT_NE(menu.font, nullptr);
    ASSERT_NE(menu.sprite, nullptr);
    menu.state = 1;
    // Red when normal, green under the cursor; a label callback keeps the state as set.
    menu.items.push_back(new CMenuItem(
        CMenuItemDesc("Menu text", 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, nullptr, ItemNormal,
                      new CFrameRect(200, 100, 600, 200), 0),
        NoOpCallback));
    G().SetScale(1.0f);
    G().cameraX = G().cameraY = 0.0f;

    DrawFrame(menu, "text_menu_plane.png");
    Box b = LitPixels();
    ASSERT_GE(b.right, 0) << "no text drawn";
    // Top-left layout: the text starts at the rectangle's corner, 96 pixels lower.
    EXPECT_GE(b.left, 200);
    EXPECT_LE(b.left, 206);
    EXPECT_GE(b.top, 196);
    EXPECT_LE(b.top, 210);
    EXPECT_LT(b.right, 600);
    EXPECT_LT(b.bottom, 296);
    EXPECT_TRUE(b.onlyRed);

    menu.items[0]->description.state = ItemHover;
    DrawFrame(menu, "text_menu_hover.png");
    EXPECT_TRUE(LitPixels().onlyGreen);

    // In room coordinates the text moves with the camera...
    menu.items[0]->description.state = ItemNormal;
    menu.items[0]->description.id = ItemIdInRoom;
    G().cameraX = -150.0f;
    G().cameraY = 40.0f;
    DrawFrame(menu, "text_menu_room.png");
    const Box moved = LitPixels();
    EXPECT_EQ(moved.left, b.left - 150);
    EXPECT_EQ(moved.top, b.top + 40);

    // ...and is not drawn once it lies wholly left of the screen.
    G().cameraX = -601.0f;
    DrawFrame(menu, "text_menu_culled.png");
    EXPECT_LT(LitPixels().right, 0);
    G().cameraX = G().cameraY = 0.0f;
}

TEST_F(TextMenuPixelsTest, WithoutAFontTheMenuStillRunsAndDrawsNoText)
{
    d3d9test::FailNext(d3d9test::Fault::D3DXCreateFont, 1);
    CTextMenu menu;
    d3d9test::ClearFaults();
    EXPECT_EQ(menu.font, nullptr);
    menu.state = 1;
    menu.items.push_back(new CMenuItem(
        CMenuItemDesc("x", 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, nullptr, ItemHidden,
                      new CFrameRect(0, 0, 1024, 600), 0),
        MenuItemMouseUpdateAlt));
    DrawFrame(menu, "text_menu_no_font.png");
    EXPECT_EQ(menu.items[0]->description.state, ItemHover);
    EXPECT_LT(LitPixels().right, 0);
}

} // namespace
