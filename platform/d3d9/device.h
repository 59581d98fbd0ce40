// The objects behind the Direct3D 9 interfaces. Internal to the platform layer: D3DX9 builds
// its textures and draws its text through the device's extra members.
#pragma once

#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/quad_raster.h"

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace d3d9impl {

class Device;

// A COM-style reference count: starts at 1, the object deletes itself at 0.
class RefCounted {
public:
    void AddRef() { ++refs_; }

protected:
    ULONG DropRef() { return --refs_; }

private:
    ULONG refs_ = 1;
};

// The Direct3D object.
class Direct3D final : public IDirect3D9, public RefCounted {
public:
    ULONG Release() override;
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override;
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviourFlags,
                         D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device) override;
};

// Resources hold a reference to their device, so the renderer outlives them; the device
// binds resources without holding them, and a resource unbinds itself when it goes.

// A texture: an SDL texture of the device's renderer and its size.
class Texture final : public IDirect3DTexture9, public RefCounted {
public:
    Texture(Device* device, SDL_Texture* texture, int width, int height);
    ULONG Release() override;
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;

    SDL_Texture* Sdl() const { return texture_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    ~Texture() override;
    Device* device_;
    SDL_Texture* texture_;
    int width_, height_;
};

// A vertex buffer in memory.
class VertexBuffer final : public IDirect3DVertexBuffer9, public RefCounted {
public:
    VertexBuffer(Device* device, UINT length);
    ULONG Release() override;
    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) override;
    HRESULT Unlock() override;

    const uint8_t* Bytes() const { return bytes_.data(); }
    size_t Size() const { return bytes_.size(); }

private:
    ~VertexBuffer() override;
    Device* device_;
    std::vector<uint8_t> bytes_;
    bool locked_ = false;
};

// The device: one SDL renderer (software when headless) drawing into one persistent
// back-buffer texture; Present shows it scaled to the window, keeping its aspect ratio.
class Device final : public IDirect3DDevice9, public RefCounted {
public:
    // Makes the renderer and the back buffer; null (with the reason in error) on failure.
    static Device* Create(Direct3D* owner, SDL_Window* window,
                          const D3DPRESENT_PARAMETERS& parameters, std::string& error);

    ULONG Release() override;
    HRESULT TestCooperativeLevel() override;
    HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) override;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                               IDirect3DVertexBuffer9** buffer, HANDLE* sharedHandle) override;
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset,
                            UINT stride) override;
    HRESULT SetVertexShader(IDirect3DVertexShader9* shader) override;
    HRESULT SetFVF(DWORD fvf) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type,
                                 DWORD value) override;
    HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) override;
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z,
                  DWORD stencil) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) override;
    HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindow,
                    const void* dirtyRegion) override;

    // --- For D3DX9 and the test interface ---
    // A texture of width x height from 0xAARRGGBB pixels (row by row); null on failure.
    Texture* CreateTexture(int width, int height, const uint32_t* argb);
    // An SDL texture of the renderer from a surface (for rendered text); null on failure.
    SDL_Texture* CreateSdlTexture(SDL_Surface* surface);
    // Destroys an SDL texture of the renderer once the quads drawn with it are out.
    void DestroySdlTexture(SDL_Texture* texture);
    // Copies src of texture 1:1 to dst on the back buffer, after every quad drawn so far.
    void DrawScreenTexture(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst);
    // Called by a resource that goes away: it is no longer bound.
    void Forget(Texture* texture);
    void Forget(VertexBuffer* buffer);
    bool InScene() const { return inScene_; }
    uint32_t PresentCount() const { return presents_; }
    int BackBufferWidth() const { return width_; }
    int BackBufferHeight() const { return height_; }
    // The back buffer as 0xFFRRGGBB pixels, row by row; empty on failure.
    std::vector<uint32_t> ReadBackBuffer();
    // Makes the next TestCooperativeLevel report a lost device, then NOTRESET until Reset.
    void SimulateLoss();

private:
    Device(Direct3D* owner, SDL_Window* window, const D3DPRESENT_PARAMETERS& parameters);
    ~Device() override;
    bool CreateRenderer(std::string& error);
    bool CreateBackBuffer(std::string& error);
    void ResetStates();
    bool LossCauseActive();
    void UpdateCombined();
    void Flush();
    void ShowOnWindow();
    void Capture();

    Direct3D* owner_;
    SDL_Window* window_;
    D3DPRESENT_PARAMETERS parameters_;
    int width_, height_;
    SDL_Surface* offscreen_ = nullptr; // the headless renderer's own surface
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* backBuffer_ = nullptr;

    D3DMATRIX world_{}, view_{}, projection_{};
    double viewProjection_[4][4] = {}, combined_[4][4] = {}; // view x projection, world x both
    bool viewProjectionDirty_ = true, combinedDirty_ = true;
    VertexBuffer* stream_ = nullptr;
    UINT streamOffset_ = 0, streamStride_ = 0;
    DWORD fvf_ = 0;
    Texture* texture_ = nullptr;
    bool alphaBlend_ = false;
    DWORD srcBlend_ = 0, destBlend_ = 0;

    bool inScene_ = false;
    bool lost_ = false;
    bool hadFocus_ = false;
    int simulatedLostPolls_ = 0;
    uint32_t presents_ = 0;

    // Geometry of consecutive draws with one texture and blend mode, drawn in one call.
    SDL_Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_NONE;
    QuadGeometry batch_;
    std::vector<uint8_t> captureRgb_; // the last captured frame as the PNG stores it
};

// The one vertex layout the game uses.
inline constexpr DWORD kQuadFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

} // namespace d3d9impl
