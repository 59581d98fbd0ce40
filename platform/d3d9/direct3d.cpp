// The Direct3D object (display mode, device creation), its fault switches and the test
// interface of the device.
#include "platform/d3d9/device.h"
#include "platform/d3d9/faults.h"
#include "platform/d3d9/png_writer.h"

#include "platform/core/core.h"

#include <cstdio>

namespace d3d9impl {
namespace {

// One counter per fault, indexed by the enum's value: 0 means the fault is off, a positive count
// fails that many calls and then stops failing, and -1 fails until ClearFaults.
constexpr int kFaultCount = 4;
int faultCalls[kFaultCount] = {}; // calls left to fail; -1 = every call

} // namespace

// Example: after FailNext(fault, 2) the counter goes 2 to 1 to 0 over two calls that both return
// true, and the third call returns false; a -1 counter is never decremented.
bool ShouldFail(d3d9test::Fault fault)
{
    int& left = faultCalls[int(fault)];
    if (left == 0) return false;
    if (left > 0) --left;
    return true;
}

ULONG Direct3D::Release()
{
    // The count is kept in a local before the delete, so the return value never reads the freed
    // object.
    const ULONG left = DropRef();
    if (left == 0) delete this;
    return left;
}

HRESULT Direct3D::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode)
{
    if (adapter != D3DADAPTER_DEFAULT || !mode) return D3DERR_INVALIDCALL;
    SDL_DisplayMode desktop;
    // Without SDL video, or when the desktop query fails (as when headless), the mode falls back
    // to 1024x768 at 60 Hz.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        mode->Width = UINT(desktop.w);
        mode->Height = UINT(desktop.h);
        mode->RefreshRate = UINT(desktop.refresh_rate);
    } else {
        mode->Width = 1024;
        mode->Height = 768;
        mode->RefreshRate = 60;
    }
    mode->Format = D3DFMT_X8R8G8B8;
    return D3D_OK;
}

HRESULT Direct3D::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND, DWORD behaviourFlags,
                               D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device)
{
    if (!device || !parameters) return D3DERR_INVALIDCALL;
    *device = nullptr;
    // The out pointer is nulled as soon as it is known to be valid, so every later failure leaves
    // it null.
    if (adapter != D3DADAPTER_DEFAULT || type != D3DDEVTYPE_HAL) return D3DERR_INVALIDCALL;
    if (!(behaviourFlags &
          (D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_SOFTWARE_VERTEXPROCESSING)))
        return D3DERR_INVALIDCALL;
    if (parameters->BackBufferWidth == 0 || parameters->BackBufferHeight == 0 ||
        parameters->BackBufferWidth > 16384 || parameters->BackBufferHeight > 16384)
        return D3DERR_INVALIDCALL;
    // The fault switch comes after argument checks, so an invalid call returns INVALIDCALL without
    // using up a counted failure.
    if (ShouldFail(d3d9test::Fault::CreateDevice)) return D3DERR_NOTAVAILABLE;
    // The layer has one window: whatever HWND is passed, it is the main window.
    SDL_Window* window = plat::MainSdlWindow();
    // Headless runs have no window, and Device::Create is then given null.
    if (!window && !plat::Headless()) return D3DERR_INVALIDCALL;
    std::string error;
    Device* created = Device::Create(this, window, *parameters, error);
    if (!created) {
        std::fprintf(stderr, "Direct3D: cannot create the device: %s\n", error.c_str());
        return D3DERR_NOTAVAILABLE;
    }
    // The core learns the back-buffer size only once the device exists.
    plat::SetBackBufferSize(int(parameters->BackBufferWidth), int(parameters->BackBufferHeight));
    *device = created;
    return D3D_OK;
}

} // namespace d3d9impl

IDirect3D9* WINAPI Direct3DCreate9(UINT sdkVersion)
{
    if (sdkVersion != D3D_SDK_VERSION) return nullptr;
    // A wrong SDK version returns null before the fault counter is touched.
    if (d3d9impl::ShouldFail(d3d9test::Fault::Direct3DCreate9)) return nullptr;
    if (!plat::EnsureVideo()) return nullptr;
    return new d3d9impl::Direct3D;
}

namespace d3d9test {

// Any negative count becomes -1, so it fails every call.
void FailNext(Fault fault, int calls) { d3d9impl::faultCalls[int(fault)] = calls < 0 ? -1 : calls; }

void ClearFaults()
{
    for (int& f : d3d9impl::faultCalls) f = 0;
}

std::vector<uint32_t> ReadBackBuffer(IDirect3DDevice9* device, int* width, int* height)
{
    auto* d = dynamic_cast<d3d9impl::Device*>(device);
    // Devices not made by this layer give an empty result, and width and height are then left as
    // they were.
    if (!d) return {};
    if (width) *width = d->BackBufferWidth();
    if (height) *height = d->BackBufferHeight();
    return d->ReadBackBuffer();
}

bool SaveBackBufferPng(IDirect3DDevice9* device, const std::string& path)
{
    int w = 0, h = 0;
    const std::vector<uint32_t> pixels = ReadBackBuffer(device, &w, &h);
    // An empty read-back short-circuits, so no file is written.
    return !pixels.empty() && d3d9impl::WritePng(path, w, h, pixels.data());
}

void SimulateDeviceLoss(IDirect3DDevice9* device)
{
    // Other devices are silently ignored.
    if (auto* d = dynamic_cast<d3d9impl::Device*>(device)) d->SimulateLoss();
}

} // namespace d3d9test
