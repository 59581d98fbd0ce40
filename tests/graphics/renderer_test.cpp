// CGraphics: the settings file, the device it opens, start-up faults, the tile quad, zoom
// and lost-device recovery.
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "platform/core/core.h"
#include "platform/core/testing.h"
#include "platform/d3d9/d3d9_test.h"
#include "tests/app/game_folder.h"

#include <string>
#include <vector>

namespace {

class RendererTest : public test::AppTest {
protected:
    // Shortcut to the renderer owned by the application that the fixture builds.
    CGraphics& G() { return *app->graphics; }

    // Reads back what FillQuad wrote by locking the first 96 bytes of the quad buffer, which is
    // four vertices of 24 bytes each.
    std::vector<CQuadVertex> QuadVertices()
    {
        CQuadVertex* v = nullptr;
        EXPECT_EQ(G().quadBuffer->Lock(0, 96, reinterpret_cast<void**>(&v), 0), D3D_OK);
        // The vertices are copied before Unlock, because the locked pointer is only valid until
        // then.
        std::vector<CQuadVertex> copy(v, v + 4);
        G().quadBuffer->Unlock();
        return copy;
    }
};

TEST_F(RendererTest, SettingsFileGivesTheScreenSizeOrTheDefaults)
{
    // The first number in the file has no effect on the size. Width and height follow it,
    // separated by any whitespace, and trailing text is ignored. A missing, non-numeric, zero,
    // negative, overflowing or over-16384 value gives 1024 x 768 for both.
    struct Case {
        const char* text; // null: no file
        int width, height;
    } const cases[] = {
        {nullptr, 1024, 768},
        {"0 800 600", 800, 600},
        {"7\r\n640\r\n480\r\n", 640, 480},
        {"0 1280 720 trailing words", 1280, 720},
        {"0 800", 1024, 768},
        {"0 800 x", 1024, 768},
        {"zero 800 600", 1024, 768},
        {"0 0 600", 1024, 768},
        {"0 -1 -1", 1024, 768},
        {"0 800 0", 1024, 768},
        {"0 16384 16384", 16384, 16384},
        {"0 16385 600", 1024, 768},
        {"0 99999999999 600", 1024, 768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(no file)");
        // The file is removed first, so a file left by the previous case never reaches a no-file
        // case.
        Remove("Settings/Graphics.ini");
        if (c.text)
            WriteFile("Settings/Graphics.ini", c.text);
        // Seeding 1 x 1 shows that ReadSettings writes the size itself in every case, including
        // the fallback to 1024 x 768, rather than leaving an earlier value.
        G().width = 1;
        G().height = 1;
        // ReadSettings reports success even when the file is missing or malformed, so only the
        // size tells the cases apart.
        EXPECT_TRUE(G().ReadSettings());
        EXPECT_EQ(G().width, c.width);
        EXPECT_EQ(G().height, c.height);
    }
}

TEST_F(RendererTest, TileQuadFollowsTheTileSize)
{
    struct Case {
        float t;
    } const cases[] = {{32.0f}, {16.0f}};
    for (const Case& c : cases) {
        TileSizeF = c.t;
        G().FillQuad();
        std::vector<CQuadVertex> v = QuadVertices();
        // For tile size t the quad runs from x 0 to t and from y 0 down to -t, with texture
        // corners in the same order. For t = 16 the third vertex is (16, -16) with uv (1, 1).
        const float expected[4][4] = {
            {0, 0, 0, 0}, {c.t, 0, 1, 0}, {c.t, -c.t, 1, 1}, {0, -c.t, 0, 1}};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << "tile " << c.t << " vertex " << i);
            EXPECT_EQ(v[i].x, expected[i][0]);
            EXPECT_EQ(v[i].y, expected[i][1]);
            // Depth is 1 and the colour is opaque white whatever the tile size.
            EXPECT_EQ(v[i].z, 1.0f);
            EXPECT_EQ(v[i].diffuse, 0xFFFFFFFFu);
            EXPECT_EQ(v[i].u, expected[i][2]);
            EXPECT_EQ(v[i].v, expected[i][3]);
        }
    }
    // TileSizeF is a global, so it is put back to 32 for later tests.
    TileSizeF = 32.0f;
}

TEST_F(RendererTest, ZoomSetsTheProjection)
{
    EXPECT_EQ(G().GetScale(), 1.0f);
    G().SetScale(2.0f);
    EXPECT_EQ(G().GetScale(), 2.0f);
    D3DXMATRIX expected;
    // With the default 1024 x 768 screen, scale 2 widens the orthographic view to 2048 x 1536,
    // with near plane 1 and far plane 10.
    D3DXMatrixOrthoLH(&expected, 2048.0f, 1536.0f, 1.0f, 10.0f);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_FLOAT_EQ(G().projection.m[r][c], expected.m[r][c]);
}

TEST_F(RendererTest, LostDeviceSkipsFramesUntilItIsReset)
{
    // The zoom is set before the loss, so the checks after the reset show that the scale and its
    // projection survive it.
    G().SetScale(1.5f);
    const D3DXMATRIX projection = G().projection;
    d3d9test::SimulateDeviceLoss(G().device);

    // An unchanged count of presented frames means the pass skipped drawing.
    uint32_t frames = plat::FramesPresented();
    app->RunFrame();
    EXPECT_EQ(plat::FramesPresented(), frames) << "no frame while the device is lost";
    // Recovery may take more than one pass, and at most three further passes are allowed before
    // the device must report ready.
    for (int pass = 0; pass < 3 && !G().IsDeviceReady(); ++pass)
        app->RunFrame();
    ASSERT_TRUE(G().IsDeviceReady());
    // Once the device is ready, the next pass presents exactly one frame.
    app->RunFrame();
    EXPECT_EQ(plat::FramesPresented(), frames + 1);
    EXPECT_EQ(G().GetScale(), 1.5f);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_FLOAT_EQ(G().projection.m[r][c], projection.m[r][c]);
}

using RendererStartTest = test::GameFolderTest;

// These tests start the application themselves from the files written into the game folder.
TEST_F(RendererStartTest, DeviceOpensAtTheSettingsSize)
{
    WriteFile("GameData/World.txt", "9");
    WriteFile("Settings/Graphics.ini", "0 800 600");
    CControlLoop* app = GetApp();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->graphics->presentParams.BackBufferWidth, 800u);
    EXPECT_EQ(app->graphics->presentParams.BackBufferHeight, 600u);
    // The device is full-screen at the size from the settings file, and the back buffer read back
    // really has that size.
    EXPECT_FALSE(app->graphics->presentParams.Windowed);
    int width = 0, height = 0;
    d3d9test::ReadBackBuffer(app->graphics->device, &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    DestroyApp();
}

TEST_F(RendererStartTest, RendererFaultsEndStartUpWithTheirMessage)
{
    struct Case {
        d3d9test::Fault fault;
        // Number of successive calls of the faulted function that fail. A second CreateDevice
        // attempt is made, so one failure still starts the application while two end start-up.
        int calls;
        const char* message; // null: start-up succeeds
    } const cases[] = {
        {d3d9test::Fault::D3DXCheckVersion, 1, "ControlLoop: Incombatible version of D3D."},
        {d3d9test::Fault::Direct3DCreate9, 1, "ControlLoop: Unable to initialize Direct3D 9"},
        {d3d9test::Fault::CreateDevice, 2, "ControlLoop: Unable to initialize Direct3D 9"},
        {d3d9test::Fault::D3DXCreateFont, 1, "ControlLoop: Unable to initialize Direct3D 9"},
        {d3d9test::Fault::CreateDevice, 1, nullptr}, // software vertex processing works
    };
    WriteFile("GameData/World.txt", "9");
    WriteFrontEnd();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message ? c.message : "second device attempt");
        // Platform records and faults are cleared for each case, so message boxes and fault counts
        // do not carry over.
        plat::testing::ResetAll();
        d3d9test::ClearFaults();
        d3d9test::FailNext(c.fault, c.calls);
        CControlLoop* app = GetApp();
        if (c.message) {
            EXPECT_EQ(app, nullptr);
            EXPECT_EQ(plat::testing::MessageBoxes(), std::vector<std::string>{c.message});
            // A failed start leaves no window of class "VANTRO" open.
            EXPECT_EQ(FindWindowA("VANTRO", nullptr), nullptr);
        } else {
            EXPECT_NE(app, nullptr);
            EXPECT_TRUE(plat::testing::MessageBoxes().empty());
        }
        DestroyApp();
    }
    d3d9test::ClearFaults();
    // With the faults cleared, one more start must succeed after all the failed ones.
    ASSERT_NE(GetApp(), nullptr) << "a failed start leaves nothing behind";
    DestroyApp();
}

} // namespace
