// D3DX fonts on the back buffer: cell height, where the format flags put the text, clipping,
// independence from the transforms, the cache of rendered strings, and failures.
#include "d3d9_fixture.h"

#include "platform/d3dx9/d3dx9_test.h"

#include <algorithm>

namespace d3dtest {
namespace {

// Bounding box of lit pixels. left and top start at 1 << 30 so the first lit pixel's std::min
// replaces them. right starts at -1 so Empty holds until any pixel is found.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; // right, bottom exclusive
    // Checking right alone is enough, because any lit pixel sets right to at least x + 1, which is
    // 1 or more.
    bool Empty() const { return right < 0; }
};

class D3DX9Font : public DeviceTest {
protected:
    // The rects in these tests and the pixel scan in Draw assume a 320 x 240 back buffer. The
    // constructor sets the size, so it is in place before gtest calls SetUp.
    D3DX9Font()
    {
        width_ = 320;
        height_ = 240;
    }
    void SetUp() override
    {
        DeviceTest::SetUp();
        // The height of 24 is the per-line cell height that HeightIsTheCellHeightOfEachLine
        // expects DrawTextA to return.
        ASSERT_EQ(D3DXCreateFontA(device_, 24, 0, 0, 0, FALSE, DEFAULT_CHARSET, 0, 0, 0,
                                  "Comic Sans MS", &font_),
                  D3D_OK);
        ASSERT_EQ(D3DXCreateSprite(device_, &sprite_), D3D_OK);
    }
    void TearDown() override
    {
        // Each release is guarded because a failed ASSERT in SetUp can leave either pointer null,
        // and gtest still runs TearDown.
        if (font_) font_->Release();
        if (sprite_) sprite_->Release();
        DeviceTest::TearDown();
    }
    // Clears to black, draws white text and returns the box of the pixels it lit.
    Box Draw(const char* text, RECT rect, DWORD format, int* result = nullptr)
    {
        // Clearing to opaque black means any pixel differing from 0xFF000000 afterwards must have
        // been lit by the white text.
        device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1, 0);
        Scene([&] {
            sprite_->Begin(D3DXSPRITE_ALPHABLEND | D3DXSPRITE_SORT_TEXTURE);
            // A count of -1 makes DrawTextA read up to the terminating zero. Its return value is
            // the text height in pixels, which callers can capture through result.
            const int r = font_->DrawTextA(sprite_, text, -1, &rect, format, 0xFFFFFFFF);
            if (result) *result = r;
            sprite_->End();
        });
        Box box;
        // Scans the whole buffer row-major. right and bottom take x + 1 and y + 1, so the box is
        // exclusive: a single lit pixel at (5, 7) gives {5, 7, 6, 8}.
        const std::vector<uint32_t> pixels = Pixels();
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (pixels[size_t(y) * width_ + x] != 0xFF000000u) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x + 1);
                    box.bottom = std::max(box.bottom, y + 1);
                }
        return box;
    }
    ID3DXFont* font_ = nullptr;
    ID3DXSprite* sprite_ = nullptr;
};

// One line returns 24 and two lines return 48, so the height is the font's cell height times the
// line count, not the height of the ink.
TEST_F(D3DX9Font, HeightIsTheCellHeightOfEachLine)
{
    int oneLine = 0, twoLines = 0;
    Draw("Ag", {0, 0, 320, 100}, 0, &oneLine);
    Draw("Ag\nAg", {0, 0, 320, 100}, 0, &twoLines);
    EXPECT_EQ(oneLine, 24);
    EXPECT_EQ(twoLines, 48);
}

TEST_F(D3DX9Font, CentringAndVerticalCentringPlaceTheBlock)
{
    // Format 0 puts text at the rect's top left. The first lit column may sit a few pixels right
    // of 40 because of the glyph's side bearing. The ink must fit inside one 24-pixel line below
    // the top at 20.
    const Box left = Draw("Menu", {40, 20, 280, 120}, 0);
    EXPECT_GE(left.left, 40);
    EXPECT_LT(left.left, 44);
    EXPECT_GE(left.top, 20);
    EXPECT_LE(left.bottom, 44);
    // The rect spans x 40..280 and y 20..120, so its centre is (160, 70). The horizontal centre of
    // the ink must land within 3 pixels of 160.
    const Box centred = Draw("Menu", {40, 20, 280, 120}, DT_CENTER | DT_VCENTER);
    EXPECT_NEAR((centred.left + centred.right) / 2.0, 160, 3);
    EXPECT_GE(centred.top, 58); // the 24-pixel line box is centred on y = 70
    EXPECT_LE(centred.bottom, 82);
    const Box two = Draw("Save and\nContinue", {0, 0, 320, 240}, 0x115);
    EXPECT_GE(two.top, 96); // a 48-pixel block centred on y = 120
    EXPECT_LE(two.bottom, 144);
    // The ink must be more than 30 pixels tall, more than one 24-pixel line, so both lines of the
    // block were drawn.
    EXPECT_GT(two.bottom - two.top, 30);
}

TEST_F(D3DX9Font, WordBreakWrapsInsideTheRectWithoutSplittingWords)
{
    const char* text = "one two three four five six";
    int result = 0;
    // The rect is 100 pixels wide, so the six words must wrap onto at least three 24-pixel lines
    // (72 pixels). No ink may cross the rect's sides.
    const Box wrapped = Draw(text, {10, 10, 110, 230}, DT_WORDBREAK, &result);
    EXPECT_GE(result, 24 * 3);
    EXPECT_GE(wrapped.left, 10);
    EXPECT_LE(wrapped.right, 110);
    // Without DT_WORDBREAK the same text stays on one line and runs past the right edge at 110.
    // DT_NOCLIP lets it show, and the bottom stays within one line of the top at 10.
    const Box single = Draw(text, {10, 10, 110, 230}, DT_NOCLIP);
    EXPECT_GT(single.right, 110);
    EXPECT_LE(single.bottom, 34);
}

TEST_F(D3DX9Font, TextIsClippedToItsRectUnlessNoClip)
{
    const Box clipped = Draw("Wide words here", {100, 100, 140, 110}, DT_CENTER);
    // An empty box would pass every bound below (left 1 << 30, right -1), so the test first proves
    // some ink was drawn.
    ASSERT_FALSE(clipped.Empty());
    EXPECT_GE(clipped.left, 100);
    EXPECT_LE(clipped.right, 140);
    EXPECT_GE(clipped.top, 100);
    EXPECT_LE(clipped.bottom, 110);
    // The text is centred in a 40 x 10 rect it cannot fit. With DT_NOCLIP it spills past both
    // sides and below the bottom.
    const Box free = Draw("Wide words here", {100, 100, 140, 110}, DT_CENTER | DT_NOCLIP);
    EXPECT_LT(free.left, 100);
    EXPECT_GT(free.right, 140);
    EXPECT_GT(free.bottom, 110);
}

TEST_F(D3DX9Font, TextIgnoresTheDeviceTransforms)
{
    // The first draw uses the fixture's transforms. The second follows a view translation and a
    // projection scale. Equal boxes show the font places text in back-buffer pixels regardless of
    // those transforms.
    const Box plain = Draw("Here", {50, 60, 300, 200}, 0);
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, 37, -91, 0);
    device_->SetTransform(D3DTS_VIEW, &m);
    D3DXMatrixScaling(&m, 3, 3, 1);
    device_->SetTransform(D3DTS_PROJECTION, &m);
    const Box moved = Draw("Here", {50, 60, 300, 200}, 0);
    EXPECT_EQ(plain.left, moved.left);
    EXPECT_EQ(plain.top, moved.top);
    EXPECT_EQ(plain.right, moved.right);
}

TEST_F(D3DX9Font, UnchangedTextIsNotRasterisedAgain)
{
    RECT rect = {0, 0, 320, 240};
    // A first draw and Present cache the string. The counter is read only after that, so the three
    // later frames are measured against it.
    Draw("Same text", rect, 0x115);
    ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    const uint64_t after = d3dx9test::TextRasterisations();
    for (int frame = 0; frame < 3; ++frame) {
        Draw("Same text", rect, 0x115);
        ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    }
    EXPECT_EQ(d3dx9test::TextRasterisations(), after);
    // The same text, rect and format in red drawn without a sprite.
    Scene([&] { font_->DrawTextA(nullptr, "Same text", -1, &rect, 0x115, 0xFFFF0000); });
    EXPECT_EQ(d3dx9test::TextRasterisations(), after + 1); // another colour is another string
}

TEST_F(D3DX9Font, QuadsAndTextKeepTheirCallOrder)
{
    // A single texel of 0xFF0000FF stretched over the whole 320 x 240 buffer by Quad.
    IDirect3DTexture9* texture = Texture(1, 1, {0xFF0000FF});
    RECT rect = {0, 0, 320, 240};
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1, 0);
    Scene([&] {
        // Text first, then the quad. The centre pixel showing the texel colour proves the text was
        // not held back and drawn after the quad.
        font_->DrawTextA(nullptr, "MMMM", -1, &rect, DT_CENTER | DT_VCENTER, 0xFFFFFFFF);
        Quad(texture, 0, 0, 320, 240, 0, 0, 1, 1); // covers the text
    });
    EXPECT_EQ(Pixel(160, 120), 0xFF0000FFu);
    Scene([&] {
        // Now the quad comes first. Some pure white pixels must remain, so the text was drawn on
        // top in call order.
        Quad(texture, 0, 0, 320, 240, 0, 0, 1, 1);
        font_->DrawTextA(nullptr, "MMMM", -1, &rect, DT_CENTER | DT_VCENTER, 0xFFFFFFFF);
    });
    const std::vector<uint32_t> pixels = Pixels();
    EXPECT_NE(std::count(pixels.begin(), pixels.end(), 0xFFFFFFFFu), 0);
}

TEST_F(D3DX9Font, BoldItalicAndWindowsCharactersDraw)
{
    ID3DXFont* bold = nullptr;
    // Weight 700, italic TRUE and height 40. A return of 40 shows the string, with its bytes above
    // 0x7F, was laid out as a single line of the font's cell height.
    ASSERT_EQ(D3DXCreateFontA(device_, 40, 0, 700, 0, TRUE, DEFAULT_CHARSET, 0, 0, 0,
                              "Comic Sans MS", &bold),
              D3D_OK);
    RECT rect = {0, 0, 320, 240};
    int height = 0;
    Scene([&] { height = bold->DrawTextA(nullptr, "Caf\xE9 \x80", -1, &rect, 0, 0xFFFFFFFF); });
    EXPECT_EQ(height, 40);
    bold->Release();
}

TEST_F(D3DX9Font, SpriteBracketsMustPair)
{
    // End with no open Begin fails. A second Begin while one is open fails. The End that matches
    // the first Begin succeeds.
    EXPECT_EQ(sprite_->End(), D3DERR_INVALIDCALL);
    EXPECT_EQ(sprite_->Begin(0x30), D3D_OK);
    EXPECT_EQ(sprite_->Begin(0x30), D3DERR_INVALIDCALL);
    EXPECT_EQ(sprite_->End(), D3D_OK);
}

TEST_F(D3DX9Font, FaultMakesFontCreationFail)
{
    // A count of 1 fails only the next font creation, and the output pointer is left null.
    d3d9test::FailNext(d3d9test::Fault::D3DXCreateFont, 1);
    ID3DXFont* font = nullptr;
    EXPECT_EQ(D3DXCreateFontA(device_, 60, 0, 0, 1, FALSE, DEFAULT_CHARSET, 0, 0, 0,
                              "Comic Sans MS", &font),
              E_FAIL);
    EXPECT_EQ(font, nullptr);
    d3d9test::FailNext(d3d9test::Fault::D3DXCheckVersion, 1);
    // The check-version fault fails one call only; the next identical call passes again.
    EXPECT_FALSE(D3DXCheckVersion(D3D_SDK_VERSION, D3DX_SDK_VERSION));
    EXPECT_TRUE(D3DXCheckVersion(D3D_SDK_VERSION, D3DX_SDK_VERSION));
}

} // namespace
} // namespace d3dtest
