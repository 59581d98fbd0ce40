// The frame's composition read back from the back buffer: key doors show the hero's key on
// them, the status band shows the keys the profile holds and repeats when zoomed out, and
// the cursor follows the page rules.
#include "game/actors/door.h"
#include "game/actors/sprite.h"
#include "game/graphics/graphics.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "platform/d3d9/d3d9_test.h"
#include "tests/ui/pages_fixture.h"

#include <string>
#include <vector>

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kHudKeyColour = 0xFF13E27Au;    // the key's frame 0: its status-band icon
constexpr uint32_t kKeyMarkerColour = 0xFFE2137Au; // frame 1: the marker on a door
constexpr uint32_t kMarkColour = 0xFF7A13E2;       // band and cursor stand-ins

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; // exclusive right and bottom
    int count = 0;
};

class FrameCompositionTest : public test::PagesTest {
protected:
    // A texture of the image `name` in the game folder, from the pixel function.
    IDirect3DTexture9* Texture(const std::string& name, int w, int h,
                               const test::PixelFunction& pixel)
    {
        EXPECT_TRUE(test::WritePng("art assests/" + name, w, h, pixel));
        CTextureRecord* record = app->graphics->LoadTexture(("art assests\\" + name).c_str());
        EXPECT_NE(record, nullptr);
        return record ? record->texture : nullptr;
    }

    // Key 2 of the hero: a 16 x 16 icon, frame 0 its status-band look, frame 1 the marker,
    // anchored at its bottom-left corner.
    CActor& PrepareKey(float hudX, float hudY)
    {
        CActor& key = World().hero.keys[2].actor;
        key.texture = Texture("testkey.png", 32, 16, [](int x, int) {
            return x < 16 ? kHudKeyColour : kKeyMarkerColour;
        });
        key.CreateAnimations(1);
        key.animations[0].CreateFrames(2, 0);
        key.animations[0].SetFrame(0, 0, 0, 0, 0, 16, 16, 32, 16);
        key.animations[0].SetFrame(1, 0, 0, 16, 0, 32, 16, 32, 16);
        key.position = CVector2(hudX, hudY);
        key.currentFrame = 0;
        return key;
    }

    // Draws a frame over a black back buffer and reads it back.
    void DrawFrame(const char* screenshot)
    {
        app->graphics->device->Clear(0, nullptr, D3DCLEAR_TARGET, kBlack, 1.0f, 0);
        app->graphics->RenderFrame();
        int w = 0, h = 0;
        pixels_ = d3d9test::ReadBackBuffer(app->graphics->device, &w, &h);
        ASSERT_EQ(w, 1024);
        ASSERT_EQ(h, 768);
        Screenshot(screenshot);
    }

    uint32_t Pixel(int x, int y) const { return pixels_[size_t(y) * 1024 + x]; }

    Box Find(uint32_t colour) const
    {
        Box b;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x)
                if (Pixel(x, y) == colour) {
                    b.left = std::min(b.left, x);
                    b.top = std::min(b.top, y);
                    b.right = std::max(b.right, x + 1);
                    b.bottom = std::max(b.bottom, y + 1);
                    ++b.count;
                }
        return b;
    }

private:
    std::vector<uint32_t> pixels_;
};

TEST_F(FrameCompositionTest, KeyDoorsShowTheirKeyAndTheBandShowsHeldKeys)
{
    CRoom& room = Room();
    ASSERT_GT(room.doorCount, 0);
    CDoor& door = room.doors[0];
    ASSERT_TRUE(door.linked);
    const float cameraX = app->graphics->cameraX, cameraY = app->graphics->cameraY;
    const struct {
        uint16_t kind, group;
        float dx, dy; // where the marker's bottom-left corner lies from the door's position
        bool marker, held;
    } cases[] = {
        {0, 102, 0.0f, 80.0f, true, false},
        {7, 102, 48.0f, 32.0f, true, true},
        {5, 101, 0.0f, 80.0f, false, true}, // another key's door
        {0, 0xFFFF, 0.0f, 80.0f, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " group " + std::to_string(c.group));
        CActor& key = PrepareKey(700.0f, -20.0f);
        CProfile::Instance()->keys[2] = c.held ? 1 : 0;
        door.kind = c.kind;
        door.group = c.group;
        door.position = CVector2(400.0f, 300.0f);
        DrawFrame("key_door.png");

        const Box marker = Find(kKeyMarkerColour);
        if (c.marker) {
            const int x = static_cast<int>(400.0f + c.dx + cameraX);
            const int y = static_cast<int>(300.0f + c.dy - cameraY) + HudHeight;
            EXPECT_EQ(marker.left, x);
            EXPECT_EQ(marker.right, x + 16);
            EXPECT_EQ(marker.top, y - 16);
            EXPECT_EQ(marker.bottom, y);
        } else {
            EXPECT_EQ(marker.count, 0);
        }
        // The key is back at its place in the band, on its own frame.
        EXPECT_EQ(key.position.x, 700.0f);
        EXPECT_EQ(key.position.y, -20.0f);
        EXPECT_EQ(key.currentFrame, 0);
        const Box icon = Find(kHudKeyColour);
        if (c.held) {
            EXPECT_EQ(icon.left, 700);
            EXPECT_EQ(icon.bottom, HudHeight - 20);
            EXPECT_EQ(icon.count, 256);
        } else {
            EXPECT_EQ(icon.count, 0);
        }
    }
}

TEST_F(FrameCompositionTest, ZoomedOutTheStatusBandIsDrawnTwiceSideBySide)
{
    CSprite& band = World().hudSprite;
    band.texture = Texture("testband.png", 1024, 128, [](int, int) { return kMarkColour; });
    const CVector2 place = band.position;

    DrawFrame("band_zoom1.png");
    EXPECT_EQ(Pixel(1000, 40), kMarkColour);

    app->graphics->SetScale(1.5f);
    DrawFrame("band_zoom15.png");
    // The band is 1024 units wide, two thirds of the screen at this zoom; its copy fills the
    // rest.
    EXPECT_EQ(Pixel(300, 30), kMarkColour);
    EXPECT_EQ(Pixel(1000, 30), kMarkColour);
    EXPECT_EQ(band.position.x, place.x);
    EXPECT_EQ(band.position.y, place.y);
    app->graphics->SetScale(1.0f);
}

TEST_F(FrameCompositionTest, CursorHiddenOnTheCrashAndCreditPagesAndInTheArenaWithoutAPage)
{
    CSprite& cursor = World().crossHair;
    cursor.texture = Texture("testcursor.png", 32, 32, [](int, int) { return kMarkColour; });
    const struct {
        bool arena;
        int16_t current;
        int32_t state; // of the current page
        bool drawn;
    } cases[] = {
        {false, -1, 0, true},           {false, PausePage, 1, true},
        {false, CrashPage, 1, false},   {false, CreditsPage, 1, false},
        {false, DeathPage, 1, true},    {true, -1, 0, false},
        {true, PausePage, 1, true},     {true, PausePage, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("arena " + std::to_string(c.arena) + " page " + std::to_string(c.current));
        if (c.arena && World().currentSector != ArenaSector) {
            ASSERT_TRUE(World().ChangeRoom(0, ArenaSector, 0, false));
            ASSERT_EQ(World().currentSector, ArenaSector);
        }
        for (CTextMenu* page : World().pages)
            page->state = 0;
        World().currentPage = c.current;
        if (c.current >= 0)
            Page(c.current).state = c.state;
        cursor.position = CVector2(600.0f, 500.0f);
        DrawFrame("cursor.png");
        EXPECT_EQ(Find(kMarkColour).count > 0, c.drawn);
    }
    ShowMenuPage(-1);
}

} // namespace
