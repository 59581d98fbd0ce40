// The Direct3D 9 device on an SDL renderer: states and transforms, quads transformed on the
// CPU, the persistent back buffer, Present with frame capture, and lost-device emulation.
#include "platform/d3d9/device.h"

#include "platform/core/capture.h"
#include "platform/core/core.h"
#include "platform/d3d9/png_writer.h"

#include <cstdio>
#include <cstring>

namespace d3d9impl {
namespace {

// Direct3D's defaults for the blend factors (not offered to the game).
constexpr DWORD kBlendZero = 1;
// These two values are only the starting factors set by ResetStates. Since SetRenderState accepts
// no other factors than SRCALPHA and INVSRCALPHA, DrawPrimitive blends only once the game has set
// both factors and enabled alpha blending.
constexpr DWORD kBlendOne = 2;
// A batch is drawn once it holds this many vertices.
constexpr size_t kBatchVertices = 1 << 15;

D3DMATRIX IdentityMatrix()
{
    D3DMATRIX m{};
    m._11 = m._22 = m._33 = m._44 = 1.0f;
    return m;
}

SDL_Color ToSdlColour(D3DCOLOR c)
{
    // D3DCOLOR is 0xAARRGGBB, and each Uint8 cast keeps the low byte of its shift. For example,
    // 0x80FF0000 becomes r 255, g 0, b 0, a 128.
    return {Uint8(c >> 16), Uint8(c >> 8), Uint8(c), Uint8(c >> 24)};
}

// Passes the caller's file and line to plat::Unsupported, which reports them and aborts.
#define UNSUPPORTED(what) plat::Unsupported(what, __FILE__, __LINE__)

} // namespace

Device::Device(Direct3D* owner, SDL_Window* window, const D3DPRESENT_PARAMETERS& parameters)
    : owner_(owner), window_(window), parameters_(parameters),
      width_(int(parameters.BackBufferWidth)), height_(int(parameters.BackBufferHeight))
{
    // The device keeps its Direct3D object alive and releases it in the destructor.
    owner_->AddRef();
    // Seeded from the current focus so that LossCauseActive does not treat a window that never had
    // the focus as lost.
    hadFocus_ = plat::WindowHasFocus();
    ResetStates();
    // Reserved past the flush threshold because a whole fan is appended before DrawPrimitive
    // checks the size. This lets a batch reach the threshold without reallocating.
    batch_.vertices.reserve(kBatchVertices + 64);
    batch_.indices.reserve((kBatchVertices + 64) * 3 / 2);
}

Device::~Device()
{
    // The back-buffer texture belongs to the renderer and is destroyed first. The offscreen
    // surface is freed after the software renderer that draws into it.
    if (backBuffer_) SDL_DestroyTexture(backBuffer_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (offscreen_) SDL_FreeSurface(offscreen_);
    owner_->Release();
}

Device* Device::Create(Direct3D* owner, SDL_Window* window,
                       const D3DPRESENT_PARAMETERS& parameters, std::string& error)
{
    Device* device = new Device(owner, window, parameters);
    // On failure the device is released, which deletes it; the destructor skips any member that
    // was never made.
    if (!device->CreateRenderer(error) || !device->CreateBackBuffer(error)) {
        device->Release();
        return nullptr;
    }
    return device;
}

bool Device::CreateRenderer(std::string& error)
{
    if (plat::Headless()) {
        // Nobody sees the window: draw with the software renderer into memory only.
        offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        if (offscreen_) renderer_ = SDL_CreateSoftwareRenderer(offscreen_);
    } else if (window_) {
        // An accelerated renderer is tried first, then the software one. Both need TARGETTEXTURE
        // because every draw goes to the back-buffer texture.
        renderer_ = SDL_CreateRenderer(window_, -1,
                                       SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer_)
            renderer_ = SDL_CreateRenderer(window_, -1,
                                           SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer_) error = SDL_GetError();
    return renderer_ != nullptr;
}

bool Device::CreateBackBuffer(std::string& error)
{
    backBuffer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_TARGET, width_, height_);
    // The back buffer stays the render target between frames, so its contents persist; only
    // ShowOnWindow switches away, and only briefly.
    if (!backBuffer_ || SDL_SetRenderTarget(renderer_, backBuffer_) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Nearest scaling keeps pixels sharp when ShowOnWindow stretches the buffer to the window;
    // blend mode NONE makes the copy replace what is underneath.
    SDL_SetTextureScaleMode(backBuffer_, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(backBuffer_, SDL_BLENDMODE_NONE);
    // A new back buffer starts black.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    return true;
}

ULONG Device::Release()
{
    const ULONG left = DropRef();
    if (left == 0) delete this;
    return left;
}

void Device::ResetStates()
{
    // Both dirty flags are set so that the next draw rebuilds view×projection and the combined
    // matrix from the identities.
    world_ = view_ = projection_ = IdentityMatrix();
    combinedDirty_ = viewProjectionDirty_ = true;
    stream_ = nullptr;
    streamOffset_ = streamStride_ = 0;
    fvf_ = 0;
    texture_ = nullptr;
    alphaBlend_ = false;
    srcBlend_ = kBlendOne;
    destBlend_ = kBlendZero;
}

// ---- Lost device ------------------------------------------------------------------------------

bool Device::LossCauseActive()
{
    // Only a full-screen device is lost; the development window never is.
    if (parameters_.Windowed || plat::Windowed()) return false;
    // Minimising counts only for a real window; in headless runs the flags are not consulted.
    if (window_ && !plat::Headless() && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED))
        return true;
    // A window that has not had the focus yet (just shown) has not lost it.
    const bool focused = plat::WindowHasFocus();
    // hadFocus_ latches once focus is first seen. A window that is created, then focused, then
    // unfocused counts as lost; one that was never focused does not.
    hadFocus_ = hadFocus_ || focused;
    return hadFocus_ && !focused;
}

HRESULT Device::TestCooperativeLevel()
{
    // A simulated loss answers DEVICELOST for one poll; after that, lost_ makes later polls answer
    // DEVICENOTRESET.
    if (simulatedLostPolls_ > 0) {
        --simulatedLostPolls_;
        return D3DERR_DEVICELOST;
    }
    if (LossCauseActive()) {
        lost_ = true;
        return D3DERR_DEVICELOST;
    }
    // lost_ stays set after the cause goes away, so the answer is DEVICENOTRESET until Reset
    // clears it.
    return lost_ ? D3DERR_DEVICENOTRESET : D3D_OK;
}

void Device::SimulateLoss()
{
    lost_ = true;
    simulatedLostPolls_ = 1;
}

HRESULT Device::Reset(D3DPRESENT_PARAMETERS* parameters)
{
    // Bad parameters are rejected before any state changes.
    if (!parameters || parameters->BackBufferWidth == 0 || parameters->BackBufferHeight == 0)
        return D3DERR_INVALIDCALL;
    // As in Direct3D, a reset cannot succeed while the loss is still in effect.
    if (simulatedLostPolls_ > 0 || LossCauseActive()) return D3DERR_DEVICELOST;
    // Pending draws go to the current back buffer first. Clearing batchTexture_ makes the next
    // draw start a new batch.
    Flush();
    batchTexture_ = nullptr;
    const int width = int(parameters->BackBufferWidth);
    const int height = int(parameters->BackBufferHeight);
    // For a new size, the new back buffer is made before the old one is destroyed.
    // CreateBackBuffer also makes the new buffer the render target and clears it to black.
    if (width != width_ || height != height_) {
        SDL_Texture* old = backBuffer_;
        std::string error;
        width_ = width;
        height_ = height;
        if (!CreateBackBuffer(error)) {
            std::fprintf(stderr, "Direct3D: cannot make a %dx%d back buffer: %s\n", width, height,
                         error.c_str());
            return D3DERR_INVALIDCALL;
        }
        SDL_DestroyTexture(old);
    } else {
        // At the same size the buffer is kept and only cleared to black.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    parameters_ = *parameters;
    ResetStates(); // like Direct3D: the caller sets its states again
    inScene_ = false;
    lost_ = false;
    // Tells the platform layer the current back-buffer size, which may have changed.
    plat::SetBackBufferSize(width_, height_);
    return D3D_OK;
}

// ---- States -----------------------------------------------------------------------------------

HRESULT Device::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix)
{
    if (!matrix) return D3DERR_INVALIDCALL;
    switch (state) {
    case D3DTS_WORLD: world_ = *matrix; break;
    // A view or projection change also invalidates the cached view×projection; a world change
    // leaves the cache alone.
    case D3DTS_VIEW: view_ = *matrix, viewProjectionDirty_ = true; break;
    case D3DTS_PROJECTION: projection_ = *matrix, viewProjectionDirty_ = true; break;
    default: UNSUPPORTED("SetTransform: transform state");
    }
    combinedDirty_ = true;
    return D3D_OK;
}

// Builds world×view×projection for row vectors, in double precision. View×projection is cached, so
// a world change alone costs one matrix product.
void Device::UpdateCombined()
{
    if (!combinedDirty_) return;
    if (viewProjectionDirty_) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                double s = 0;
                for (int k = 0; k < 4; ++k) s += double(view_.m[r][k]) * projection_.m[k][c];
                viewProjection_[r][c] = s;
            }
        viewProjectionDirty_ = false;
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += double(world_.m[r][k]) * viewProjection_[k][c];
            combined_[r][c] = s;
        }
    combinedDirty_ = false;
}

HRESULT Device::CreateVertexBuffer(UINT length, DWORD, DWORD, D3DPOOL,
                                   IDirect3DVertexBuffer9** buffer, HANDLE* sharedHandle)
{
    // A shared handle is refused; the usage, FVF and pool are not kept.
    if (!buffer || length == 0 || sharedHandle) return D3DERR_INVALIDCALL;
    *buffer = new VertexBuffer(this, length);
    return D3D_OK;
}

HRESULT Device::SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset,
                                UINT stride)
{
    if (stream != 0) UNSUPPORTED("SetStreamSource: streams other than 0");
    // The buffer is taken to be one of this layer's VertexBuffer objects; null unbinds the stream.
    stream_ = static_cast<VertexBuffer*>(buffer);
    streamOffset_ = offset;
    streamStride_ = stride;
    return D3D_OK;
}

HRESULT Device::SetVertexShader(IDirect3DVertexShader9* shader)
{
    if (shader) UNSUPPORTED("SetVertexShader: vertex shaders");
    return D3D_OK;
}

HRESULT Device::SetFVF(DWORD fvf)
{
    if (fvf != kQuadFvf) UNSUPPORTED("SetFVF: vertex formats other than XYZ|DIFFUSE|TEX1");
    fvf_ = fvf;
    return D3D_OK;
}

HRESULT Device::SetRenderState(D3DRENDERSTATETYPE state, DWORD value)
{
    switch (state) {
    // Lighting is accepted at any value because vertices always keep their own colour.
    case D3DRS_LIGHTING: return D3D_OK; // nothing is lit: vertices carry their colour
    case D3DRS_ALPHABLENDENABLE: alphaBlend_ = value != 0; return D3D_OK;
    case D3DRS_SRCBLEND:
        if (value != D3DBLEND_SRCALPHA) UNSUPPORTED("SetRenderState: source blend factor");
        srcBlend_ = value;
        return D3D_OK;
    case D3DRS_DESTBLEND:
        if (value != D3DBLEND_INVSRCALPHA)
            UNSUPPORTED("SetRenderState: destination blend factor");
        destBlend_ = value;
        return D3D_OK;
    }
    // Any other state aborts; Unsupported never returns, so nothing is returned after it.
    UNSUPPORTED("SetRenderState: render state");
}

HRESULT Device::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
{
    if (stage != 0) UNSUPPORTED("SetTextureStageState: stages other than 0");
    // Both operations are accepted but not stored, since drawing always multiplies the vertex
    // colour by the texture.
    if ((type != D3DTSS_ALPHAOP && type != D3DTSS_COLOROP) || value != D3DTOP_MODULATE)
        UNSUPPORTED("SetTextureStageState: operations other than MODULATE");
    return D3D_OK;
}

HRESULT Device::SetTexture(DWORD stage, IDirect3DBaseTexture9* texture)
{
    if (stage != 0) UNSUPPORTED("SetTexture: stages other than 0");
    texture_ = static_cast<Texture*>(texture);
    return D3D_OK;
}

void Device::Forget(Texture* texture)
{
    // Called as a texture goes away: a pending batch that uses its SDL texture is drawn first,
    // while that texture still exists.
    if (batchTexture_ == texture->Sdl()) {
        Flush();
        batchTexture_ = nullptr;
    }
    if (texture_ == texture) texture_ = nullptr;
}

void Device::Forget(VertexBuffer* buffer)
{
    // Unbinding here stops DrawPrimitive from reading a buffer that is gone.
    if (stream_ == buffer) stream_ = nullptr;
}

// ---- Drawing ----------------------------------------------------------------------------------

HRESULT Device::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float,
                      DWORD)
{
    // Only a full clear is allowed; without the TARGET flag there is nothing to clear.
    if (count != 0 || rects) UNSUPPORTED("Clear: rectangles");
    if (!(flags & D3DCLEAR_TARGET)) return D3D_OK; // no depth or stencil buffer is kept
    // Batched draws made before the clear must land first; otherwise they would be drawn on top of
    // it.
    Flush();
    const SDL_Color c = ToSdlColour(colour);
    // Alpha is forced to 255 because the back buffer is opaque.
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
    return D3D_OK;
}

HRESULT Device::BeginScene()
{
    if (inScene_) return D3DERR_INVALIDCALL;
    inScene_ = true;
    return D3D_OK;
}

HRESULT Device::EndScene()
{
    if (!inScene_) return D3DERR_INVALIDCALL;
    inScene_ = false;
    // The scene's remaining batch is drawn before Present.
    Flush();
    return D3D_OK;
}

HRESULT Device::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount)
{
    if (type != D3DPT_TRIANGLEFAN) UNSUPPORTED("DrawPrimitive: primitives other than fans");
    // A stride of 24 bytes is the minimum for one vertex: 12 bytes of position, 4 of colour and 8
    // of texture coordinates, at offsets 0, 12 and 16.
    if (!inScene_ || fvf_ != kQuadFvf || !stream_ || streamStride_ < 24)
        return D3DERR_INVALIDCALL;
    // A fan of n triangles uses n + 2 vertices; for example, a quad drawn as 2 triangles reads 4.
    const size_t count = size_t(primitiveCount) + 2;
    // The whole range must fit in the buffer. For example, offset 0, start vertex 0, 4 vertices
    // and stride 24 need 96 bytes.
    if (size_t(streamOffset_) + (startVertex + count) * streamStride_ > stream_->Size())
        return D3DERR_INVALIDCALL;
    // These checks come after validation, so a bad call still fails when there is no texture.
    if (primitiveCount == 0 || !texture_) return D3D_OK; // no texture: nothing to show
    UpdateCombined();
    // The scratch vector is reused between calls, so the fan is not allocated afresh at every
    // draw.
    static thread_local std::vector<ScreenVertex> fan;
    fan.resize(count);
    const uint8_t* p = stream_->Bytes() + streamOffset_ + size_t(startVertex) * streamStride_;
    const auto& m = combined_;
    for (size_t i = 0; i < count; ++i, p += streamStride_) {
        float pos[3], uv[2];
        DWORD colour;
        std::memcpy(pos, p, sizeof pos);
        std::memcpy(&colour, p + 12, sizeof colour);
        std::memcpy(uv, p + 16, sizeof uv);
        double out[4];
        for (int c = 0; c < 4; ++c)
            out[c] = pos[0] * m[0][c] + pos[1] * m[1][c] + pos[2] * m[2][c] + m[3][c];
        // A w of zero cannot be divided by, so the whole fan is skipped.
        if (out[3] == 0) return D3D_OK;
        // Viewport: the whole back buffer, y down.
        fan[i].x = (out[0] / out[3] + 1.0) * 0.5 * width_;
        fan[i].y = (1.0 - out[1] / out[3]) * 0.5 * height_;
        fan[i].u = uv[0];
        fan[i].v = uv[1];
        fan[i].colour = ToSdlColour(colour);
    }
    // Blending needs the enable flag and the one supported factor pair; anything else draws
    // opaque.
    const bool blend = alphaBlend_ && srcBlend_ == D3DBLEND_SRCALPHA &&
                       destBlend_ == D3DBLEND_INVSRCALPHA;
    const SDL_BlendMode mode = blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    // A batch holds one texture and one blend mode; a change of either draws the pending batch
    // first.
    if (batchTexture_ != texture_->Sdl() || batchBlend_ != mode) {
        Flush();
        batchTexture_ = texture_->Sdl();
        batchBlend_ = mode;
    }
    AppendFan(fan.data(), int(count), texture_->Width(), texture_->Height(), width_, height_,
              batch_);
    // Once the batch reaches the threshold it is drawn, which keeps it within the reserved
    // storage.
    if (batch_.vertices.size() >= kBatchVertices) Flush();
    return D3D_OK;
}

void Device::Flush()
{
    if (batch_.Empty()) return;
    // SDL_RenderGeometry takes its blend mode from the texture, so the batch's mode is set on it
    // at every flush.
    SDL_SetTextureBlendMode(batchTexture_, batchBlend_);
    if (SDL_RenderGeometry(renderer_, batchTexture_, batch_.vertices.data(),
                           int(batch_.vertices.size()), batch_.indices.data(),
                           int(batch_.indices.size())) != 0) {
        // A drawing failure is reported once per run, not at every flush.
        static bool told = false;
        if (!told) std::fprintf(stderr, "Direct3D: drawing failed: %s\n", SDL_GetError());
        told = true;
    }
    batch_.Clear();
}

HRESULT Device::Present(const RECT* sourceRect, const RECT* destRect, HWND destWindow,
                        const void* dirtyRegion)
{
    if (sourceRect || destRect || destWindow || dirtyRegion)
        UNSUPPORTED("Present: rectangles, windows or regions");
    Flush();
    // A present can be the first to notice a loss; lost_ then holds until Reset.
    if (simulatedLostPolls_ > 0 || LossCauseActive()) lost_ = true;
    if (lost_) return D3DERR_DEVICELOST;
    if (plat::Headless())
        SDL_RenderFlush(renderer_); // the frame is complete once it is presented
    else
        ShowOnWindow();
    ++presents_;
    // The frame is counted before the capture check, which uses the number of frames presented.
    plat::OnPresent();
    if (plat::CapturesFrame(plat::FramesPresented())) Capture();
    return D3D_OK;
}

void Device::ShowOnWindow()
{
    // The window is cleared so that the bars stay black; the render target then returns to the
    // back buffer so that the next frame draws on top of this one.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    // Scaled to fit, keeping the aspect ratio, centred with black bars.
    SDL_Rect dst = {0, 0, outW, outH};
    // This compares the aspect ratios without dividing. A 1920x1080 window and a 640x480 buffer
    // give 921600 > 691200, so the width is 1080*640/480 = 1440 and x = 240.
    if (int64_t(outW) * height_ > int64_t(outH) * width_) {
        dst.w = int(int64_t(outH) * width_ / height_);
        dst.x = (outW - dst.w) / 2;
    } else {
        dst.h = int(int64_t(outW) * height_ / width_);
        dst.y = (outH - dst.h) / 2;
    }
    SDL_RenderCopy(renderer_, backBuffer_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
    SDL_SetRenderTarget(renderer_, backBuffer_);
}

void Device::Capture()
{
    char name[32];
    // Six-digit names such as "/000042.png" are appended to the capture directory.
    std::snprintf(name, sizeof name, "/%06u.png", unsigned(plat::FramesPresented()));
    const std::string path = plat::CaptureDir() + name;
    // Read back as the file stores it: SDL converts, and the buffer is kept for the next frame.
    captureRgb_.resize(size_t(width_) * height_ * 3);
    // Reads the current render target, which is the back buffer again after ShowOnWindow.
    const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24,
                                         captureRgb_.data(), width_ * 3) == 0 &&
                    WritePngRgb(path, width_, height_, captureRgb_.data());
    if (!ok) {
        static bool told = false;
        if (!told) std::fprintf(stderr, "Direct3D: cannot write the frame %s\n", path.c_str());
        told = true;
    }
}

std::vector<uint32_t> Device::ReadBackBuffer()
{
    Flush();
    // The target is the back buffer, so this returns the frame as drawn so far, including the
    // pending batch flushed just above.
    std::vector<uint32_t> pixels(size_t(width_) * height_);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             width_ * 4) != 0)
        return {};
    // Alpha is forced to FF because the back buffer has no alpha of its own.
    for (uint32_t& p : pixels) p |= 0xFF000000u; // the back buffer has no alpha of its own
    return pixels;
}

// ---- Resources for D3DX9 ----------------------------------------------------------------------

Texture* Device::CreateTexture(int width, int height, const uint32_t* argb)
{
    // A static texture with the pixels uploaded once, at 4 bytes per pixel per row.
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) return nullptr;
    if (SDL_UpdateTexture(t, nullptr, argb, width * 4) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Nearest sampling gives the point-sampled look that DrawPrimitive promises.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return new Texture(this, t, width, height);
}

SDL_Texture* Device::CreateSdlTexture(SDL_Surface* surface)
{
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    }
    return t;
}

void Device::DestroySdlTexture(SDL_Texture* texture)
{
    // Same rule as Forget: a batch that still uses this texture is drawn before the texture is
    // destroyed.
    if (batchTexture_ == texture) {
        Flush();
        batchTexture_ = nullptr;
    }
    SDL_DestroyTexture(texture);
}

void Device::DrawScreenTexture(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst)
{
    // Batched draws must reach the back buffer before this copy, so the order of drawing is kept.
    Flush();
    SDL_RenderCopy(renderer_, texture, &src, &dst);
}

} // namespace d3d9impl
