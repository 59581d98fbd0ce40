// The texture loader: every PNG variant and JPEG decodes to the right texels, the colour key
// becomes transparent, the texture keeps the file's size, bad files fail.
#include "d3d9_fixture.h"

#include "platform/d3dx9/d3dx9_test.h"

#include <fstream>

namespace d3dtest {
namespace {

class D3DX9Texture : public DeviceTest {
protected:
    HRESULT Load(const std::string& path, IDirect3DTexture9** texture)
    {
        // Loads with one mip level as A8R8G8B8 in the managed pool with no filtering, and colour
        // key 0xFFFF00FF. That key is what ExactMagentaBecomesTransparentAndNearMagentaStays
        // relies on.
        const HRESULT hr = D3DXCreateTextureFromFileExA(
            device_, path.c_str(), 0, 0, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DX_FILTER_NONE,
            D3DX_DEFAULT, 0xFFFF00FF, nullptr, nullptr, texture);
        // Only successful loads are appended to textures_. On failure, the caller's pointer is
        // whatever the loader left there.
        if (SUCCEEDED(hr)) textures_.push_back(*texture);
        return hr;
    }

    // Draws the texture 1:1 at the top left over a cleared background and returns the
    // row-major pixels it covers.
    std::vector<uint32_t> Shown(IDirect3DTexture9* texture, uint32_t background)
    {
        D3DSURFACE_DESC desc{};
        // The quad takes level 0's size, so texels map one to one onto pixels. The texture must
        // fit inside the back buffer for the crop below.
        texture->GetLevelDesc(0, &desc);
        device_->Clear(0, nullptr, D3DCLEAR_TARGET, background, 1, 0);
        Scene([&] { Quad(texture, 0, 0, float(desc.Width), float(desc.Height), 0, 0, 1, 1); });
        const std::vector<uint32_t> all = Pixels();
        std::vector<uint32_t> out;
        for (UINT y = 0; y < desc.Height; ++y)
            for (UINT x = 0; x < desc.Width; ++x) out.push_back(all[y * width_ + x]);
        return out;
    }
};

struct PngCase {
    const char* name;
    PngSpec spec;
    std::vector<uint32_t> shownOnBlack; // 2 x 2 pixels drawn over opaque black
};

// Builds a 2 x 2 image. rows holds raw PNG bytes for the given colour type and depth, with no
// checking.
PngSpec Spec(int type, int depth, std::vector<uint8_t> rows, bool interlaced = false)
{
    PngSpec s;
    s.width = 2;
    s.height = 2;
    s.colourType = type;
    s.bitDepth = depth;
    s.rows = std::move(rows);
    s.interlaced = interlaced;
    return s;
}

std::vector<PngCase> PngCases()
{
    std::vector<PngCase> cases;
    // The fourth pixel's alpha is 0, so its colour (9, 8, 7) vanishes and the black background
    // shows.
    cases.push_back({"rgba", Spec(6, 8, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 8, 7, 0}),
                     {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF000000}});
    cases.push_back({"rgb", Spec(2, 8, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
                     {0xFF010203, 0xFF040506, 0xFF070809, 0xFF0A0B0C}});
    cases.push_back({"grey", Spec(0, 8, {0, 100, 200, 255}),
                     {0xFF000000, 0xFF646464, 0xFFC8C8C8, 0xFFFFFFFF}});
    // 1-bit grey: rows are padded to whole bytes, first pixel in the high bit.
    cases.push_back({"grey 1-bit", Spec(0, 1, {0x80, 0x40}),
                     {0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFFFFFFF}});
    // Each pixel is a grey byte followed by an alpha byte. The second pixel, grey 60 with alpha 0,
    // shows black.
    cases.push_back({"grey alpha", Spec(4, 8, {50, 255, 60, 0, 70, 255, 80, 255}),
                     {0xFF323232, 0xFF000000, 0xFF464646, 0xFF505050}});
    // Samples are big-endian 16-bit values, and only the high byte survives. The first pixel is R
    // FFFF, G 0000, B 8000, giving 0xFFFF0080. The last is 1234 5678 9ABC, giving 0xFF12569A. The
    // two all-zero pixels have alpha 0 and show black.
    cases.push_back({"16-bit rgba",
                     Spec(6, 16, {0xFF, 0xFF, 0, 0, 0x80, 0x00, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0,
                                  0, 0, 0, 0, 0, 0, 0, 0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC,
                                  0xFF, 0xFF}),
                     {0xFFFF0080, 0xFF000000, 0xFF000000, 0xFF12569A}});
    // One index byte per pixel, with indices 0, 1, 2, 1 into red, green and blue. Index 1 is
    // transparent, so both green pixels show black.
    PngSpec palette = Spec(3, 8, {0, 1, 2, 1});
    palette.palette = {255, 0, 0, 0, 255, 0, 0, 0, 255};
    palette.paletteAlpha = {255, 0}; // entry 1 transparent, entry 2 opaque (no entry)
    cases.push_back({"palette with transparency", palette,
                     {0xFFFF0000, 0xFF000000, 0xFF0000FF, 0xFF000000}});
    // Interlaced data must decode to the same texels as the plain rgb case.
    cases.push_back({"interlaced", Spec(2, 8, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, true),
                     {0xFF010203, 0xFF040506, 0xFF070809, 0xFF0A0B0C}});
    return cases;
}

TEST_F(D3DX9Texture, EveryPngVariantDecodes)
{
    for (const PngCase& c : PngCases()) {
        const std::string path = File(std::string(c.name) + ".png");
        // ASSERT stops at the first broken case, and each message carries the case name.
        ASSERT_TRUE(WritePng(path, c.spec)) << c.name;
        IDirect3DTexture9* texture = nullptr;
        ASSERT_EQ(Load(path, &texture), D3D_OK) << c.name;
        EXPECT_EQ(Shown(texture, 0xFF000000), c.shownOnBlack) << c.name;
    }
}

TEST_F(D3DX9Texture, ExactMagentaBecomesTransparentAndNearMagentaStays)
{
    // Drawn over 0xFF405060, the exact key colour lets the background through. 0xFFFE00FF, one
    // step off in red, is kept as it is.
    IDirect3DTexture9* texture = Texture(3, 1, {0xFFFF00FF, 0xFFFE00FF, 0xFF112233});
    const std::vector<uint32_t> shown = Shown(texture, 0xFF405060);
    EXPECT_EQ(shown, (std::vector<uint32_t>{0xFF405060, 0xFFFE00FF, 0xFF112233}));
}

TEST_F(D3DX9Texture, JpegDecodesInColourAndGrey)
{
    std::vector<uint8_t> rgb;
    // A flat 16 x 16 colour keeps JPEG's lossy error small. Sampling pixel (5, 5) stays clear of
    // the edges.
    for (int i = 0; i < 16 * 16; ++i) rgb.insert(rgb.end(), {200, 40, 90});
    ASSERT_TRUE(WriteJpeg(File("colour.jpg"), 16, 16, 3, rgb));
    ASSERT_TRUE(WriteJpeg(File("grey.jpg"), 8, 8, 1, std::vector<uint8_t>(64, 128)));
    IDirect3DTexture9* colour = nullptr;
    IDirect3DTexture9* grey = nullptr;
    ASSERT_EQ(Load(File("colour.jpg"), &colour), D3D_OK);
    ASSERT_EQ(Load(File("grey.jpg"), &grey), D3D_OK);
    const uint32_t c = Shown(colour, 0xFF000000)[5 * 16 + 5];
    EXPECT_NEAR(int((c >> 16) & 0xFF), 200, 3);
    EXPECT_NEAR(int((c >> 8) & 0xFF), 40, 3);
    EXPECT_NEAR(int(c & 0xFF), 90, 3);
    const uint32_t g = Shown(grey, 0xFF000000)[3 * 8 + 3];
    EXPECT_NEAR(int(g & 0xFF), 128, 2);
    // Grey is expanded to equal colour channels.
    EXPECT_EQ((g >> 16) & 0xFF, g & 0xFF);
}

TEST_F(D3DX9Texture, LevelDescGivesTheFilesOwnSize)
{
    // A 96 x 40 texture, whose sides are not powers of two, keeps its exact size. There is no
    // level 1 to describe.
    IDirect3DTexture9* texture = Texture(96, 40, std::vector<uint32_t>(96 * 40, 0xFF000000));
    D3DSURFACE_DESC desc{};
    ASSERT_EQ(texture->GetLevelDesc(0, &desc), D3D_OK);
    EXPECT_EQ(desc.Width, 96u);
    EXPECT_EQ(desc.Height, 40u);
    EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
    EXPECT_EQ(texture->GetLevelDesc(1, &desc), D3DERR_INVALIDCALL);
}

TEST_F(D3DX9Texture, MissingDamagedAndUnknownFilesFail)
{
    // A text file with a PNG name, a PNG cut in half, and a JPEG of a few leading bytes followed
    // by text.
    std::ofstream(File("text.png")) << "not an image at all";
    std::string truncated;
    {
        ASSERT_TRUE(WriteArgbPng(File("whole.png"), 8, 8, std::vector<uint32_t>(64, 0xFF123456)));
        std::ifstream in(File("whole.png"), std::ios::binary);
        truncated.assign(std::istreambuf_iterator<char>(in), {});
        truncated.resize(truncated.size() / 2);
    }
    std::ofstream(File("cut.png"), std::ios::binary) << truncated;
    std::ofstream(File("cut.jpg"), std::ios::binary) << "\xFF\xD8\xFF\xE0 broken";
    // Cut inside its image data: libjpeg would make up the rest.
    {
        std::vector<uint8_t> samples(64 * 64 * 3);
        // Byte i is i * 7 modulo 256, so the samples are not flat.
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<uint8_t>(i * 7);
        ASSERT_TRUE(WriteJpeg(File("whole.jpg"), 64, 64, 3, samples));
        std::ifstream in(File("whole.jpg"), std::ios::binary);
        truncated.assign(std::istreambuf_iterator<char>(in), {});
        truncated.resize(truncated.size() * 3 / 4);
    }
    std::ofstream(File("cut-data.jpg"), std::ios::binary) << truncated;
    for (const char* name : {"missing.png", "text.png", "cut.png", "cut.jpg", "cut-data.jpg"}) {
        // The pointer is preset to a non-null value, so finding it null afterwards shows the
        // loader clears it on failure.
        IDirect3DTexture9* texture = reinterpret_cast<IDirect3DTexture9*>(this);
        EXPECT_TRUE(FAILED(Load(File(name), &texture))) << name;
        EXPECT_EQ(texture, nullptr) << name;
    }
}

TEST_F(D3DX9Texture, EveryLoadOpensTheFileOnce)
{
    ASSERT_TRUE(WriteArgbPng(File("a.png"), 1, 1, {0xFF000000}));
    // The counter is read after WriteArgbPng, so only the loader's opens are counted.
    const uint64_t before = d3dx9test::ImageFileOpens();
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(Load(File("a.png"), &texture), D3D_OK);
    EXPECT_EQ(d3dx9test::ImageFileOpens(), before + 1);
}

} // namespace
} // namespace d3dtest
