// D3DXCreateTextureFromFileExA: an image file becomes a texture of its own size, with the
// colour key made transparent.
#include "platform/d3dx9/d3dx9.h"

#include "platform/core/core.h"
#include "platform/d3d9/device.h"
#include "platform/d3dx9/d3dx9_test.h"
#include "platform/d3dx9/image_decoder.h"

#include <cstdio>

namespace {

// Counts every open attempt, failed ones included, since it is incremented before OpenFile.
// d3dx9test::ImageFileOpens reads it.
uint64_t imageFileOpens = 0;

} // namespace

HRESULT WINAPI D3DXCreateTextureFromFileExA(IDirect3DDevice9* device, LPCSTR path, UINT width,
                                            UINT height, UINT mipLevels, DWORD, D3DFORMAT format,
                                            D3DPOOL, DWORD, DWORD, D3DCOLOR colourKey,
                                            D3DXIMAGE_INFO* info, PALETTEENTRY* palette,
                                            IDirect3DTexture9** texture)
{
    // Only devices from d3d9impl are accepted. Any other device, or a null path or output, gives
    // D3DERR_INVALIDCALL.
    auto* d = dynamic_cast<d3d9impl::Device*>(device);
    if (!d || !path || !texture) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    // The file's own size is used only when both width and height are 0 or D3DX_DEFAULT.
    const bool ownSize = (width == 0 || width == D3DX_DEFAULT) &&
                         (height == 0 || height == D3DX_DEFAULT);
    if (!ownSize || mipLevels > 1 || format != D3DFMT_A8R8G8B8 || info || palette)
        plat::Unsupported("D3DXCreateTextureFromFileExA: sizes, mip chains, formats or outputs "
                          "other than the file's size, one level, A8R8G8B8 and none",
                          __FILE__, __LINE__);
    ++imageFileOpens;
    FILE* file = plat::OpenFile(path, "rb");
    if (!file) return E_FAIL;
    d3dx9impl::DecodedImage image;
    const bool decoded = d3dx9impl::DecodeImageFile(file, image);
    // The file is closed before the decode result is checked, so it is closed whether decoding
    // succeeded or not.
    std::fclose(file);
    if (!decoded || image.width <= 0 || image.height <= 0) return E_FAIL;
    // The key is compared against whole 32-bit ARGB values, alpha included. Matching pixels become
    // 0, and a key of 0 skips keying.
    if (colourKey != 0)
        for (uint32_t& p : image.argb)
            if (p == colourKey) p = 0;
    // The texture gets the decoded image's size. A null result from CreateTexture is reported as
    // E_FAIL.
    d3d9impl::Texture* t = d->CreateTexture(image.width, image.height, image.argb.data());
    if (!t) return E_FAIL;
    *texture = t;
    return D3D_OK;
}

namespace d3dx9test {

uint64_t ImageFileOpens() { return imageFileOpens; }

} // namespace d3dx9test
