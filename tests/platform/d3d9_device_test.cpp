// The Direct3D device: where quads land and which texels they show, blending, the persistent
// back buffer, lost-device recovery and creation failures.
#include "d3d9_fixture.h"

#include "platform/core/testing.h"

#include <functional>

namespace d3dtest {
namespace {

// Opaque clear colour. Its low byte, 0x30, differs from the 0x40 that every TexelColour has, so
// the background never matches a texel.
constexpr uint32_t kBackground = 0xFF102030;

using D3D9Device = DeviceTest;

// One textured quad to draw and, for each of its pixels, the texel that pixel must show exactly.
struct QuadCase {
    const char* name;
    float w, h;             // quad size in pixels
    float u0, v0, u1, v1;   // texture coordinates at the top-left and bottom-right corners
    // The texel (of a 4 x 4 texture) that pixel (i, j) of the quad shows.
    std::function<std::pair<int, int>(int i, int j)> texel;
};

class D3D9Quad : public DeviceTest, public ::testing::WithParamInterface<QuadCase> {};

// The quad is drawn at (10, 6) over a cleared buffer and every pixel of the buffer is checked.
// Pixels inside must equal the predicted texel and pixels outside must stay background, so any
// blur or shifted edge fails.
TEST_P(D3D9Quad, EveryPixelShowsTheTexelDirect3DSamples)
{
    const QuadCase& c = GetParam();
    IDirect3DTexture9* texture = Texture(4, 4, TexelPattern(4, 4));
    ASSERT_NE(texture, nullptr);
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, kBackground, 1, 0);
    const int left = 10, top = 6;
    Scene([&] { Quad(texture, left, top, c.w, c.h, c.u0, c.v0, c.u1, c.v1); });
    const std::vector<uint32_t> pixels = Pixels();
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // Half-open bounds: a quad w pixels wide covers pixels left through left + w - 1.
            const bool inside = x >= left && x < left + c.w && y >= top && y < top + c.h;
            uint32_t want = kBackground;
            if (inside) {
                const auto [tx, ty] = c.texel(x - left, y - top);
                want = TexelColour(tx, ty);
            }
            ASSERT_EQ(pixels[size_t(y) * width_ + x], want) << c.name << " at " << x << "," << y;
        }
}

// Direct3D 9 puts pixel centres on integer positions, so pixel i samples u = u0 + (u1 - u0) * i /
// w and shows texel floor(4u) after wrapping. In the mirrored case u = 0.75 - i / 4, so pixel 0
// gets texel 3 and pixel 3 gets texel 0. In the magnified case u = i / 8, so pixels 0 and 1 share
// texel 0.
INSTANTIATE_TEST_SUITE_P(
    D3D9, D3D9Quad,
    ::testing::Values(
        QuadCase{"whole texture", 4, 4, 0, 0, 1, 1, [](int i, int j) { return std::pair{i, j}; }},
        // A mirrored frame swaps its u and shifts them one texel left: an exact mirror.
        QuadCase{"mirrored", 4, 4, 1 - 0.25f, 0, 0 - 0.25f, 1,
                 [](int i, int j) { return std::pair{3 - i, j}; }},
        QuadCase{"mirrored half frame", 2, 4, 1 - 0.25f, 0, 0.5f - 0.25f, 1,
                 [](int i, int j) { return std::pair{3 - i, j}; }},
        QuadCase{"u past 1 repeats", 10, 4, 0, 0, 2.5f, 1,
                 [](int i, int j) { return std::pair{i % 4, j}; }},
        QuadCase{"v past 1 repeats", 4, 8, 0, 0, 1, 2, [](int i, int j) { return std::pair{i, j % 4}; }},
        QuadCase{"negative u wraps", 4, 4, -1, 0, 0, 1, [](int i, int j) { return std::pair{i, j}; }},
        QuadCase{"part of the sheet", 2, 2, 0.5f, 0.25f, 1, 0.75f,
                 [](int i, int j) { return std::pair{2 + i, 1 + j}; }},
        QuadCase{"magnified twice", 8, 8, 0, 0, 1, 1,
                 [](int i, int j) { return std::pair{i / 2, j / 2}; }}),
    [](const ::testing::TestParamInfo<QuadCase>& info) {
        // Parameter names may hold only letters, digits and underscores, so spaces and other marks
        // become "_".
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(D3D9Device, WorldThenViewThenProjection)
{
    IDirect3DTexture9* texture = Texture(4, 4, TexelPattern(4, 4));
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, kBackground, 1, 0);
    D3DXMATRIX view;
    D3DXMatrixTranslation(&view, 5, -3, 0); // a camera offset: right 5, down 3 on the screen
    device_->SetTransform(D3DTS_VIEW, &view);
    Scene([&] { Quad(texture, 10, 6, 4, 4, 0, 0, 1, 1); });
    // The world transform places the quad at (10, 6) and the view then shifts it by (5, 3) on
    // screen. Its first texel lands at (15, 9) and its last at (18, 12), while (14, 9) stays
    // background.
    EXPECT_EQ(Pixel(15, 9), TexelColour(0, 0));
    EXPECT_EQ(Pixel(18, 12), TexelColour(3, 3));
    EXPECT_EQ(Pixel(14, 9), kBackground);
}

TEST_F(D3D9Device, TransparentTexelsBlendOverWhatIsThere)
{
    // Texel 0 is fully transparent white and texel 1 is half-transparent white. Blended with
    // SRCALPHA and INVSRCALPHA over black, pixel 0 stays black and pixel 1's blue is about 0xFF *
    // 0x80 / 0xFF = 0x80, with 2 allowed either way for rounding.
    IDirect3DTexture9* texture = Texture(2, 1, {0x00FFFFFF, 0x80FFFFFF});
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1, 0);
    Scene([&] { Quad(texture, 0, 0, 2, 1, 0, 0, 1, 1); });
    EXPECT_EQ(Pixel(0, 0), 0xFF000000u);
    const uint32_t half = Pixel(1, 0) & 0xFF;
    EXPECT_NEAR(int(half), 0x80, 2);
}

TEST_F(D3D9Device, DrawWithoutTextureOrOutsideASceneDrawsNothing)
{
    IDirect3DTexture9* texture = Texture(4, 4, TexelPattern(4, 4));
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, kBackground, 1, 0);
    // A null texture draws nothing. A draw outside BeginScene/EndScene is refused with
    // D3DERR_INVALIDCALL, so the background stays.
    Scene([&] { Quad(nullptr, 0, 0, 4, 4, 0, 0, 1, 1); });
    Quad(texture, 0, 0, 4, 4, 0, 0, 1, 1);
    EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2), D3DERR_INVALIDCALL);
    EXPECT_EQ(Pixel(0, 0), kBackground);
}

TEST_F(D3D9Device, BackBufferKeepsWhatAFrameDoesNotCover)
{
    IDirect3DTexture9* texture = Texture(4, 4, TexelPattern(4, 4));
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, kBackground, 1, 0);
    Scene([&] { Quad(texture, 0, 0, 4, 4, 0, 0, 1, 1); });
    // Two frames are presented and neither one clears. The buffer read back after both still holds
    // both quads, and only an explicit Clear replaces them.
    ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    Scene([&] { Quad(texture, 20, 20, 4, 4, 0, 0, 1, 1); });
    ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(Pixel(0, 0), TexelColour(0, 0));
    EXPECT_EQ(Pixel(20, 20), TexelColour(0, 0));
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1, 0);
    EXPECT_EQ(Pixel(0, 0), 0xFF000000u);
}

TEST_F(D3D9Device, LockReturnsTheContentsLeftByTheLastWriter)
{
    Vertex* v = nullptr;
    // 96 bytes is the whole buffer, four 24-byte vertices. After Unlock, a new Lock sees the value
    // written before it.
    ASSERT_EQ(quad_->Lock(0, 96, reinterpret_cast<void**>(&v), 0), D3D_OK);
    v[2].u = 0.75f;
    quad_->Unlock();
    EXPECT_EQ(quad_->Lock(0, 96, reinterpret_cast<void**>(&v), 0), D3D_OK);
    EXPECT_EQ(v[2].u, 0.75f);
    // A Lock made while the buffer is still locked fails.
    EXPECT_EQ(quad_->Lock(0, 96, reinterpret_cast<void**>(&v), 0), D3DERR_INVALIDCALL);
    quad_->Unlock();
    // Offset 64 plus 64 bytes runs past the end of the 96-byte buffer.
    EXPECT_EQ(quad_->Lock(64, 64, reinterpret_cast<void**>(&v), 0), D3DERR_INVALIDCALL);
}

// A lost device that can be recovered reports NOTRESET, accepts Reset, and then reports OK.
void ExpectRecovers(IDirect3DDevice9* device, D3DPRESENT_PARAMETERS& pp)
{
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(device->Reset(&pp), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
}

TEST_F(D3D9Device, SimulatedLossIsLostThenNotResetThenResetWorks)
{
    IDirect3DTexture9* texture = Texture(4, 4, TexelPattern(4, 4));
    // Once the device is lost, Present also fails with DEVICELOST until a Reset.
    d3d9test::SimulateDeviceLoss(device_);
    EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    ExpectRecovers(device_, parameters_);
    // Reset drops the states, as Direct3D does; set again, the old texture and buffer draw.
    ApplyStates();
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, kBackground, 1, 0);
    Scene([&] { Quad(texture, 0, 0, 4, 4, 0, 0, 1, 1); });
    EXPECT_EQ(Pixel(3, 3), TexelColour(3, 3));
    EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

TEST_F(D3D9Device, FocusLossLosesTheFullScreenDeviceUntilFocusReturns)
{
    // The fixture's device is full screen. Without focus it stays lost and even Reset is refused,
    // so recovery has to wait for the focus to return.
    plat::testing::SetFocus(false);
    EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device_->Reset(&parameters_), D3DERR_DEVICELOST);
    EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICELOST);
    plat::testing::SetFocus(true);
    ExpectRecovers(device_, parameters_);
}

TEST(D3D9Creation, FaultsMakeCreationFail)
{
    plat::testing::ResetAll();
    // An SDK version of 30 is refused before any fault is set.
    EXPECT_EQ(Direct3DCreate9(30), nullptr);
    // A count of 1 fails just the next call; the call after it succeeds.
    d3d9test::FailNext(d3d9test::Fault::Direct3DCreate9, 1);
    EXPECT_EQ(Direct3DCreate9(D3D_SDK_VERSION), nullptr);
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    D3DDISPLAYMODE mode{};
    EXPECT_EQ(d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode), D3D_OK);
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = 32;
    pp.BackBufferHeight = 24;
    pp.BackBufferFormat = mode.Format;
    IDirect3DDevice9* device = nullptr;
    // One failure: the retry with software vertex processing gets the device.
    d3d9test::FailNext(d3d9test::Fault::CreateDevice, 1);
    EXPECT_EQ(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr,
                                D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &device),
              D3DERR_NOTAVAILABLE);
    EXPECT_EQ(device, nullptr);
    ASSERT_EQ(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr,
                                D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device),
              D3D_OK);
    device->Release();
    // With no count the fault persists: both vertex-processing modes fail until ClearFaults.
    d3d9test::FailNext(d3d9test::Fault::CreateDevice);
    for (DWORD flags : {D3DCREATE_HARDWARE_VERTEXPROCESSING, D3DCREATE_SOFTWARE_VERTEXPROCESSING})
        EXPECT_TRUE(FAILED(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr, flags,
                                             &pp, &device)));
    d3d9test::ClearFaults();
    // The device was already released, so the final Release of the interface must return 0.
    EXPECT_EQ(d3d->Release(), 0u);
}

} // namespace
} // namespace d3dtest
