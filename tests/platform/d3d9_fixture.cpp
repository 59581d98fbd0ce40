// The headless device of the Direct3D tests.
#include "d3d9_fixture.h"

#include "platform/core/testing.h"

#include <unistd.h>

namespace d3dtest {

// Opaque, with red 17x + 5, green 29y + 7 and blue 0x40; for example, (1, 2) gives 0xFF164140.
// Each channel stays within its byte for x up to 14 and y up to 8. Red never reaches 0xFF, so no
// texel equals the colour key 0xFFFF00FF.
uint32_t TexelColour(int x, int y) { return 0xFF000000u | uint32_t(x * 17 + 5) << 16 | uint32_t(y * 29 + 7) << 8 | 0x40u; }

// Row by row with x varying fastest, the order Texture expects.
std::vector<uint32_t> TexelPattern(int width, int height)
{
    std::vector<uint32_t> p;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) p.push_back(TexelColour(x, y));
    return p;
}

// State and faults are cleared first, so a previous test cannot fail this creation. The device is
// made full screen with one flipped back buffer, D16 depth and immediate presents. ApplyStates
// runs last because it binds quad_.
void DeviceTest::SetUp()
{
    plat::testing::ResetAll();
    d3d9test::ClearFaults();
    // Counts across the tests in one process, so together with the process id each test gets a new
    // folder name.
    static int serial = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("vantro_d3d_" + std::to_string(getpid()) + "_" + std::to_string(++serial));
    std::filesystem::create_directories(dir_);
    d3d_ = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d_, nullptr);
    parameters_.BackBufferWidth = UINT(width_);
    parameters_.BackBufferHeight = UINT(height_);
    parameters_.BackBufferFormat = D3DFMT_X8R8G8B8;
    parameters_.BackBufferCount = 1;
    parameters_.SwapEffect = D3DSWAPEFFECT_FLIP;
    parameters_.Windowed = FALSE;
    parameters_.EnableAutoDepthStencil = TRUE;
    parameters_.AutoDepthStencilFormat = D3DFMT_D16;
    parameters_.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    ASSERT_EQ(d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr,
                                 D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters_, &device_),
              D3D_OK);
    const DWORD fvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
    // Managed pool, so the buffer outlives a Reset; 96 bytes holds the four 24-byte vertices of
    // one fan.
    device_->CreateVertexBuffer(96, D3DUSAGE_WRITEONLY | D3DUSAGE_DONOTCLIP, fvf, D3DPOOL_MANAGED,
                                &quad_, nullptr);
    ApplyStates();
}

void DeviceTest::ApplyStates()
{
    D3DXMATRIX projection, identity;
    // Orthographic, with the origin at the buffer's centre, y up and depth 1 to 10. The quads' z
    // of 1 lies on the near plane.
    D3DXMatrixOrthoLH(&projection, float(width_), float(height_), 1, 10);
    D3DXMatrixIdentity(&identity);
    device_->SetTransform(D3DTS_PROJECTION, &projection);
    device_->SetTransform(D3DTS_VIEW, &identity);
    device_->SetTransform(D3DTS_WORLD, &identity);
    const DWORD fvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
    device_->SetStreamSource(0, quad_, 0, sizeof(Vertex));
    device_->SetVertexShader(nullptr);
    device_->SetFVF(fvf);
    device_->SetRenderState(D3DRS_LIGHTING, FALSE);
    device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
}

void DeviceTest::TearDown()
{
    // Textures and the buffer are released before the device, and the device before the Direct3D
    // object. Both final counts must be 0, so a reference left anywhere else fails the test.
    for (IDirect3DTexture9* t : textures_) t->Release();
    if (quad_) quad_->Release();
    if (device_) {
        EXPECT_EQ(device_->Release(), 0u);
    }
    if (d3d_) {
        EXPECT_EQ(d3d_->Release(), 0u);
    }
    d3d9test::ClearFaults();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

std::string DeviceTest::File(const std::string& name) const { return (dir_ / name).string(); }

IDirect3DTexture9* DeviceTest::Texture(int width, int height, const std::vector<uint32_t>& argb)
{
    const std::string path = File("texture" + std::to_string(textures_.size()) + ".png");
    EXPECT_TRUE(WriteArgbPng(path, width, height, argb));
    IDirect3DTexture9* texture = nullptr;
    // A size of 0, 0 takes the size from the file. One level with no filtering passes texels
    // through unchanged, except those equal to the colour key.
    EXPECT_EQ(D3DXCreateTextureFromFileExA(device_, path.c_str(), 0, 0, 1, 0, D3DFMT_A8R8G8B8,
                                           D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT,
                                           0xFFFF00FF, nullptr, nullptr, &texture),
              D3D_OK);
    if (texture) textures_.push_back(texture);
    return texture;
}

void DeviceTest::Quad(IDirect3DTexture9* texture, float x, float y, float w, float h, float u0,
                      float v0, float u1, float v1)
{
    Vertex* v = nullptr;
    ASSERT_EQ(quad_->Lock(0, 96, reinterpret_cast<void**>(&v), 0), D3D_OK);
    // The fan runs top left, top right, bottom right, bottom left. y goes negative downward
    // because view space has y up, and the white diffuse leaves texels unchanged when modulated.
    v[0] = {0, 0, 1, 0xFFFFFFFF, u0, v0};
    v[1] = {w, 0, 1, 0xFFFFFFFF, u1, v0};
    v[2] = {w, -h, 1, 0xFFFFFFFF, u1, v1};
    v[3] = {0, -h, 1, 0xFFFFFFFF, u0, v1};
    quad_->Unlock();
    D3DXMATRIX world;
    // Moves pixel (x, y) into view space; with the 64 x 48 buffer, (10, 6) becomes (-22, 18).
    D3DXMatrixTranslation(&world, x - float(width_) / 2, float(height_) / 2 - y, 0);
    device_->SetTransform(D3DTS_WORLD, &world);
    device_->SetTexture(0, texture);
    device_->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
}

void DeviceTest::Scene(const std::function<void()>& draw)
{
    ASSERT_EQ(device_->BeginScene(), D3D_OK);
    draw();
    ASSERT_EQ(device_->EndScene(), D3D_OK);
}

std::vector<uint32_t> DeviceTest::Pixels()
{
    int w = 0, h = 0;
    std::vector<uint32_t> p = d3d9test::ReadBackBuffer(device_, &w, &h);
    EXPECT_EQ(w, width_);
    EXPECT_EQ(h, height_);
    return p;
}

// Reads the whole buffer on each call; at() rejects a pixel outside it.
uint32_t DeviceTest::Pixel(int x, int y) { return Pixels().at(size_t(y) * width_ + x); }

} // namespace d3dtest
