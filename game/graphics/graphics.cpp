// CGraphics: settings, device creation, device state, lost-device recovery and shut-down.
#include "game/graphics/graphics.h"

#include "game/app/control_loop.h"
#include "game/app/ge_error.h"
#include "platform/crt/crt.h"

#include <memory>
#include <sstream>
#include <string>

// Both start at 32, the quad edge that DrawQuad's fixed 32 assumes; FillQuad builds the quad from
// TileSizeF.
int TileSize = 32;
float TileSizeF = 32.0f;

namespace {

// The single instance: set by Instance, and cleared by Shutdown of that same object.
CGraphics* g_graphics = nullptr;

constexpr int32_t kDefaultWidth = 1024;
constexpr int32_t kDefaultHeight = 768;
// No screen is larger; bigger (or non-positive) sizes in the settings are damage.
constexpr int32_t kLargestSize = 16384;
// Four 24-byte vertices, 96 bytes: the one quad, drawn as a two-triangle fan.
constexpr UINT kQuadBytes = 4 * sizeof(CQuadVertex);

const char kInitFailed[] = "Unable to initialize Direct3D 9";
const char kBadVersion[] = "Incombatible version of D3D.";

// Closes the settings file on every return path of ReadSettings.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

std::string ReadWholeFile(FILE* f)
{
    std::string text;
    char buffer[512];
    size_t n;
    // Appends 512-byte chunks until fread returns 0, at end of file or on a read error.
    while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0)
        text.append(buffer, n);
    return text;
}

bool SizeIsSane(int value)
{
    return value > 0 && value <= kLargestSize;
}

} // namespace

CGraphics* CGraphics::Instance()
{
    // Created only while null; if the constructor throws, g_graphics stays null, so the next call
    // builds again.
    if (!g_graphics) {
        try {
            g_graphics = new CGraphics();
        } catch (const CGEError& error) {
            throw CGEError{error.message};
        }
    }
    return g_graphics;
}

CGraphics::CGraphics()
    : height(kDefaultHeight), width(kDefaultWidth), lockedVertices(nullptr), zoom(1.0f),
      direct3D(nullptr), device(nullptr), quadBuffer(nullptr), font(nullptr), presentParams{},
      cameraX(0.0f), cameraY(0.0f)
{
    D3DXMatrixIdentity(&projection);
    D3DXMatrixIdentity(&world);
    D3DXMatrixIdentity(&view);
    D3DXMatrixIdentity(&hudView);
    HRESULT result;
    // On a CGEError from Init or a failed HRESULT, the objects made so far are released before the
    // error leaves, so nothing half-built remains.
    try {
        result = Init();
    } catch (const CGEError&) {
        ReleaseDeviceObjects();
        throw;
    }
    if (FAILED(result)) {
        ReleaseDeviceObjects();
        throw CGEError{kInitFailed};
    }
    ShowSplash();
}

bool CGraphics::ReadSettings()
{
    // The defaults come first so that every early return leaves 1024 x 768.
    width = kDefaultWidth;
    height = kDefaultHeight;
    std::unique_ptr<FILE, FileCloser> file(GameFileOpen("Settings\\Graphics.ini", "r"));
    if (!file)
        return true;
    std::istringstream in(ReadWholeFile(file.get()));
    int unused, w, h;
    // The file holds an ignored integer, then width and height: "0 1280 720" gives 1280 x 720,
    // while "0 1280" fails extraction and keeps the defaults.
    if (!(in >> unused >> w >> h))
        return true;
    // A zero or absurd size would give a degenerate projection or a back buffer no device
    // can make; such a file counts as unreadable.
    if (!SizeIsSane(w) || !SizeIsSane(h))
        return true;
    width = w;
    height = h;
    return true;
}

void CGraphics::SetProjection()
{
    // The zoom widens the view volume: zoom 2 on a 1024 x 768 buffer shows 2048 x 1536 world
    // pixels, scaled down.
    D3DXMatrixOrthoLH(&projection, static_cast<float>(static_cast<uint32_t>(width)) * zoom,
                      static_cast<float>(static_cast<uint32_t>(height)) * zoom, 1.0f, 10.0f);
}

HRESULT CGraphics::Init()
{
    ReadSettings();
    // Thrown rather than returned, so Instance's caller receives this message instead of the
    // generic initialisation failure.
    if (!D3DXCheckVersion(D3D_SDK_VERSION, D3DX_SDK_VERSION))
        throw CGEError{kBadVersion};
    direct3D = Direct3DCreate9(D3D_SDK_VERSION);
    if (!direct3D)
        return E_FAIL;

    D3DDISPLAYMODE mode = {};
    direct3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode);
    presentParams = {};
    presentParams.BackBufferWidth = static_cast<UINT>(width);
    presentParams.BackBufferHeight = static_cast<UINT>(height);
    // The back buffer takes the desktop's current format for the full-screen mode.
    presentParams.BackBufferFormat = mode.Format;
    presentParams.BackBufferCount = 1;
    presentParams.MultiSampleType = D3DMULTISAMPLE_NONE;
    presentParams.SwapEffect = D3DSWAPEFFECT_FLIP;
    presentParams.hDeviceWindow = MainWindow;
    presentParams.Windowed = FALSE;
    presentParams.EnableAutoDepthStencil = TRUE;
    presentParams.AutoDepthStencilFormat = D3DFMT_D16;
    presentParams.Flags = 0;
    presentParams.FullScreen_RefreshRateInHz = 0;
    presentParams.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    // Hardware vertex processing is tried first and software second; E_FAIL comes only when both
    // fail.
    if (FAILED(direct3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, MainWindow,
                                      D3DCREATE_HARDWARE_VERTEXPROCESSING, &presentParams,
                                      &device)) &&
        FAILED(direct3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, MainWindow,
                                      D3DCREATE_SOFTWARE_VERTEXPROCESSING, &presentParams,
                                      &device)))
        return E_FAIL;

    // The matrices, the stream of the quad buffer and the render states are the ones a
    // reset restores, so both paths set them in one place.
    device->CreateVertexBuffer(kQuadBytes, D3DUSAGE_WRITEONLY | D3DUSAGE_DONOTCLIP,
                               QuadVertexFormat, D3DPOOL_MANAGED, &quadBuffer, nullptr);
    // FillQuad then writes the tile quad that DrawTileLayer and DrawQuad rely on.
    SetupDeviceState();
    FillQuad();

    if (FAILED(D3DXCreateFontA(device, 60, 0, FW_DONTCARE, 1, FALSE, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                               "Comic Sans MS", &font)))
        return E_FAIL;

    // One black frame is presented so that the screen is cleared before the splash draws.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    device->Present(nullptr, nullptr, nullptr, nullptr);
    return S_OK;
}

void CGraphics::SetupDeviceState()
{
    SetProjection();
    D3DXMatrixIdentity(&view);
    D3DXMatrixIdentity(&world);
    D3DXMatrixIdentity(&hudView);
    device->SetTransform(D3DTS_PROJECTION, &projection);
    device->SetTransform(D3DTS_WORLD, &world);
    device->SetTransform(D3DTS_VIEW, &view);
    device->SetStreamSource(0, quadBuffer, 0, sizeof(CQuadVertex));
    device->SetVertexShader(nullptr);
    device->SetFVF(QuadVertexFormat);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
}

bool CGraphics::IsDeviceReady()
{
    return SUCCEEDED(device->TestCooperativeLevel());
}

void CGraphics::HandleLostDevice()
{
    // Only D3DERR_DEVICENOTRESET allows a reset; while the device reports lost, or is fine,
    // nothing happens.
    if (device->TestCooperativeLevel() != D3DERR_DEVICENOTRESET)
        return;
    // A failed reset leaves the device not ready; the next pass tries again.
    device->Reset(&presentParams);
    // Reset drops the transforms and render states, so they are set again; the managed quad buffer
    // keeps its contents.
    SetupDeviceState();
}

void CGraphics::ReleaseDeviceObjects()
{
    // The stream is unbound, then the font and buffer go before the device that made them, and the
    // device before Direct3D.
    if (device)
        device->SetStreamSource(0, nullptr, 0, 0);
    if (font) {
        font->Release();
        font = nullptr;
    }
    if (quadBuffer) {
        quadBuffer->Release();
        quadBuffer = nullptr;
    }
    if (device) {
        device->Release();
        device = nullptr;
    }
    if (direct3D) {
        direct3D->Release();
        direct3D = nullptr;
    }
}

void CGraphics::Shutdown()
{
    ReleaseAllTextures();
    ReleaseDeviceObjects();
    // Only the registered instance clears the global, so shutting down another object leaves
    // Instance's result intact.
    if (g_graphics == this)
        g_graphics = nullptr;
}

void CGraphics::SetScale(float z)
{
    zoom = z;
    // The new projection is applied at once; DrawSprite and DrawTileLayer read zoom on their next
    // call.
    SetProjection();
    device->SetTransform(D3DTS_PROJECTION, &projection);
}

float CGraphics::GetScale() const
{
    return zoom;
}

void CGraphics::RenderFrame()
{
    device->BeginScene();
    DrawScene();
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
}
