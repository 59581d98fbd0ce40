// The Direct3D 9 subset the game draws with: the device, one vertex buffer, textures,
// transforms, the few render states it sets, scenes, Present and lost-device recovery.
#pragma once

#include "platform/win32/win32.h"

// ---- Basic types ------------------------------------------------------------------------------

using D3DCOLOR = DWORD; // 0xAARRGGBB

// A 4x4 matrix, row-major, used with row vectors (v' = v x M, translation in the fourth row).
struct D3DMATRIX {
    union {
        struct {
            float _11, _12, _13, _14;
            float _21, _22, _23, _24;
            float _31, _32, _33, _34;
            float _41, _42, _43, _44;
        };
        float m[4][4];
    };
};

struct D3DRECT {
    LONG x1;
    LONG y1;
    LONG x2;
    LONG y2;
};

// ---- Constants --------------------------------------------------------------------------------

inline constexpr UINT D3D_SDK_VERSION = 31;
inline constexpr UINT D3DADAPTER_DEFAULT = 0;

inline constexpr HRESULT D3D_OK = S_OK;
inline constexpr HRESULT D3DERR_DEVICELOST = static_cast<HRESULT>(0x88760868u);
inline constexpr HRESULT D3DERR_DEVICENOTRESET = static_cast<HRESULT>(0x88760869u);
inline constexpr HRESULT D3DERR_NOTAVAILABLE = static_cast<HRESULT>(0x8876086Au);
inline constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);

enum D3DDEVTYPE { D3DDEVTYPE_HAL = 1 };

inline constexpr DWORD D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x00000020u;
inline constexpr DWORD D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x00000040u;

enum D3DFORMAT {
    D3DFMT_UNKNOWN = 0,
    D3DFMT_A8R8G8B8 = 21,
    D3DFMT_X8R8G8B8 = 22,
    D3DFMT_D16 = 80,
};

enum D3DPOOL { D3DPOOL_DEFAULT = 0, D3DPOOL_MANAGED = 1 };

enum D3DMULTISAMPLE_TYPE { D3DMULTISAMPLE_NONE = 0 };

enum D3DSWAPEFFECT { D3DSWAPEFFECT_DISCARD = 1, D3DSWAPEFFECT_FLIP = 2 };

inline constexpr UINT D3DPRESENT_INTERVAL_DEFAULT = 0x00000000u;
inline constexpr UINT D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

enum D3DTRANSFORMSTATETYPE {
    D3DTS_VIEW = 2,
    D3DTS_PROJECTION = 3,
    D3DTS_WORLD = 256,
};

inline constexpr DWORD D3DUSAGE_WRITEONLY = 0x00000008u;
inline constexpr DWORD D3DUSAGE_DONOTCLIP = 0x00000020u;

inline constexpr DWORD D3DFVF_XYZ = 0x002u;
inline constexpr DWORD D3DFVF_DIFFUSE = 0x040u;
inline constexpr DWORD D3DFVF_TEX1 = 0x100u;

enum D3DRENDERSTATETYPE {
    D3DRS_SRCBLEND = 19,
    D3DRS_DESTBLEND = 20,
    D3DRS_ALPHABLENDENABLE = 27,
    D3DRS_LIGHTING = 137,
};

enum D3DBLEND {
    D3DBLEND_SRCALPHA = 5,
    D3DBLEND_INVSRCALPHA = 6,
};

enum D3DTEXTURESTAGESTATETYPE {
    D3DTSS_COLOROP = 1,
    D3DTSS_ALPHAOP = 4,
};

enum D3DTEXTUREOP {
    D3DTOP_MODULATE = 4,
};

inline constexpr DWORD D3DCLEAR_TARGET = 0x00000001u;

enum D3DPRIMITIVETYPE { D3DPT_TRIANGLEFAN = 6 };

// ---- Structures -------------------------------------------------------------------------------

struct D3DDISPLAYMODE {
    UINT Width;
    UINT Height;
    UINT RefreshRate;
    D3DFORMAT Format;
};

struct D3DPRESENT_PARAMETERS {
    UINT BackBufferWidth;
    UINT BackBufferHeight;
    D3DFORMAT BackBufferFormat;
    UINT BackBufferCount;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    DWORD MultiSampleQuality;
    D3DSWAPEFFECT SwapEffect;
    HWND hDeviceWindow;
    BOOL Windowed;
    BOOL EnableAutoDepthStencil;
    D3DFORMAT AutoDepthStencilFormat;
    DWORD Flags;
    UINT FullScreen_RefreshRateInHz;
    UINT PresentationInterval;
};

struct D3DSURFACE_DESC {
    D3DFORMAT Format;
    DWORD Usage;
    D3DPOOL Pool;
    UINT Width;
    UINT Height;
};

// ---- Interfaces -------------------------------------------------------------------------------

class IDirect3DDevice9;
class IDirect3DVertexShader9; // only ever passed as NULL (fixed-function pipeline)

// A vertex buffer in system memory: Lock hands out the same storage every time, with the
// contents the last writer left.
class IDirect3DVertexBuffer9 : public IUnknown {
public:
    // Pointer to the bytes from offset (size 0 = to the end). D3DERR_INVALIDCALL when the
    // range lies outside the buffer or the buffer is already locked.
    virtual HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) = 0;
    virtual HRESULT Unlock() = 0;
};

// Anything SetTexture accepts.
class IDirect3DBaseTexture9 : public IUnknown {};

// A 2D texture of one level, in 32-bit ARGB.
class IDirect3DTexture9 : public IDirect3DBaseTexture9 {
public:
    // Size and format of level 0. D3DERR_INVALIDCALL for any other level or a null desc.
    virtual HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) = 0;
};

// The drawing device of the main window.
class IDirect3DDevice9 : public IUnknown {
public:
    // D3D_OK while drawing is possible; D3DERR_DEVICELOST while the full-screen window is
    // minimised or without focus; D3DERR_DEVICENOTRESET once it may be reset.
    virtual HRESULT TestCooperativeLevel() = 0;
    // Brings a lost device back (resources and states survive); D3DERR_DEVICELOST while the
    // device cannot be reset yet, D3DERR_INVALIDCALL for bad parameters.
    virtual HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) = 0;

    virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) = 0;

    // A buffer of length bytes. The usage, format and pool are recorded only.
    virtual HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                       IDirect3DVertexBuffer9** buffer, HANDLE* sharedHandle) = 0;
    // Binds stream 0 (the only stream); a null buffer unbinds it.
    virtual HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset,
                                    UINT stride) = 0;
    // Only NULL (fixed function) is accepted.
    virtual HRESULT SetVertexShader(IDirect3DVertexShader9* shader) = 0;
    // Only D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1 is accepted.
    virtual HRESULT SetFVF(DWORD fvf) = 0;
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
    virtual HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type,
                                         DWORD value) = 0;
    // Binds the texture of stage 0 (the only stage); NULL unbinds it.
    virtual HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) = 0;

    // Fills the whole back buffer (only count 0 / no rectangles and D3DCLEAR_TARGET).
    virtual HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z,
                          DWORD stencil) = 0;
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    // Draws primitiveCount triangles of a fan from the bound stream, textured from stage 0,
    // alpha-blended, point-sampled with wrapped texture coordinates. Without a texture
    // nothing is drawn.
    virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) = 0;
    // Shows the back buffer (only NULL arguments). D3DERR_DEVICELOST while the device is lost.
    virtual HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindow,
                            const void* dirtyRegion) = 0;
};

// The Direct3D object: display mode and device creation.
class IDirect3D9 : public IUnknown {
public:
    // The desktop's mode (32-bit X8R8G8B8). D3DERR_INVALIDCALL for another adapter.
    virtual HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) = 0;
    // Creates the device of the main window with the given back-buffer size.
    // D3DERR_NOTAVAILABLE when no renderer can be made, D3DERR_INVALIDCALL for bad parameters.
    virtual HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow,
                                 DWORD behaviourFlags, D3DPRESENT_PARAMETERS* parameters,
                                 IDirect3DDevice9** device) = 0;
};

using LPDIRECT3D9 = IDirect3D9*;
using LPDIRECT3DDEVICE9 = IDirect3DDevice9*;
using LPDIRECT3DVERTEXBUFFER9 = IDirect3DVertexBuffer9*;
using LPDIRECT3DBASETEXTURE9 = IDirect3DBaseTexture9*;
using LPDIRECT3DTEXTURE9 = IDirect3DTexture9*;

// The Direct3D object, or NULL when the SDK version is not 31 or video cannot start.
IDirect3D9* WINAPI Direct3DCreate9(UINT sdkVersion);
