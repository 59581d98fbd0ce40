// The D3DX9 utility subset the game uses: the version check, matrix helpers, texture loading
// from PNG and JPEG files, and the font and sprite objects that draw its text.
#pragma once

#include "platform/d3d9/d3d9.h"

// ---- Constants --------------------------------------------------------------------------------

inline constexpr UINT D3DX_SDK_VERSION = 21;
inline constexpr UINT D3DX_DEFAULT = 0xFFFFFFFFu;
inline constexpr DWORD D3DX_FILTER_NONE = 0x00000001u;

inline constexpr DWORD D3DXSPRITE_ALPHABLEND = 0x00000010u;
inline constexpr DWORD D3DXSPRITE_SORT_TEXTURE = 0x00000020u;

// DrawText format flags.
inline constexpr DWORD DT_TOP = 0x00000000u;
inline constexpr DWORD DT_LEFT = 0x00000000u;
inline constexpr DWORD DT_CENTER = 0x00000001u;
inline constexpr DWORD DT_VCENTER = 0x00000004u;
inline constexpr DWORD DT_WORDBREAK = 0x00000010u;
inline constexpr DWORD DT_NOCLIP = 0x00000100u;

// Font creation values.
inline constexpr UINT FW_DONTCARE = 0;
inline constexpr UINT FW_NORMAL = 400;
inline constexpr UINT FW_BOLD = 700;
inline constexpr DWORD DEFAULT_CHARSET = 1;
inline constexpr DWORD OUT_DEFAULT_PRECIS = 0;
inline constexpr DWORD DEFAULT_QUALITY = 0;
inline constexpr DWORD DEFAULT_PITCH = 0;

// ---- Matrices ---------------------------------------------------------------------------------

// A D3DMATRIX with arithmetic: a * b applies a first, then b (row vectors).
struct D3DXMATRIX : public D3DMATRIX {
    D3DXMATRIX() = default;
    D3DXMATRIX(const D3DMATRIX& other) : D3DMATRIX(other) {}
    D3DXMATRIX(float m11, float m12, float m13, float m14, float m21, float m22, float m23,
               float m24, float m31, float m32, float m33, float m34, float m41, float m42,
               float m43, float m44);

    D3DXMATRIX operator*(const D3DXMATRIX& right) const;
    D3DXMATRIX& operator*=(const D3DXMATRIX& right);
};
using LPD3DXMATRIX = D3DXMATRIX*;

// Each helper writes its result into out and returns out.
D3DXMATRIX* WINAPI D3DXMatrixIdentity(D3DXMATRIX* out);
// Left-handed orthographic projection of a w x h view centred on the origin (y up), depth
// zn..zf mapped to 0..1.
D3DXMATRIX* WINAPI D3DXMatrixOrthoLH(D3DXMATRIX* out, float w, float h, float zn, float zf);
D3DXMATRIX* WINAPI D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z);
D3DXMATRIX* WINAPI D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz);
// Rotation about the z axis by angle radians (counter-clockwise with y up).
D3DXMATRIX* WINAPI D3DXMatrixRotationZ(D3DXMATRIX* out, float angle);
// out = a x b (a applied first); out may be a or b.
D3DXMATRIX* WINAPI D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b);

// ---- Version ----------------------------------------------------------------------------------

// TRUE when the versions are the ones this library serves (31 and 21).
BOOL WINAPI D3DXCheckVersion(UINT d3dSdkVersion, UINT d3dxSdkVersion);

// ---- Textures ---------------------------------------------------------------------------------

struct D3DXIMAGE_INFO;  // never filled; pass NULL
struct PALETTEENTRY;    // never filled; pass NULL

// Loads a PNG or JPEG file (path through the layer's resolver) into a texture of the image's
// own size with one level, in A8R8G8B8. Texels equal to colourKey (when it is not 0) become
// 0x00000000. Only width and height 0 or D3DX_DEFAULT, one level and A8R8G8B8 are supported.
// E_FAIL when the file is missing, unreadable or of an unknown format.
HRESULT WINAPI D3DXCreateTextureFromFileExA(IDirect3DDevice9* device, LPCSTR path, UINT width,
                                            UINT height, UINT mipLevels, DWORD usage,
                                            D3DFORMAT format, D3DPOOL pool, DWORD filter,
                                            DWORD mipFilter, D3DCOLOR colourKey,
                                            D3DXIMAGE_INFO* info, PALETTEENTRY* palette,
                                            IDirect3DTexture9** texture);

// ---- Sprite and font --------------------------------------------------------------------------

// A batch bracket for text drawn through it: text is drawn in call order with the device's
// quads and the device's transforms and states are left alone.
class ID3DXSprite : public IUnknown {
public:
    // Opens a batch. D3DERR_INVALIDCALL when one is already open.
    virtual HRESULT Begin(DWORD flags) = 0;
    // Closes the batch. D3DERR_INVALIDCALL when none is open.
    virtual HRESULT End() = 0;
};

// A font of one face, cell height, weight and slant.
class ID3DXFont : public IUnknown {
public:
    // Draws count bytes of text (-1: up to the NUL), Windows-1252, into rect (back-buffer
    // pixels, whatever the device's transforms) with DT_ format flags: '\n' breaks lines,
    // DT_WORDBREAK wraps at spaces, DT_CENTER centres each line, DT_VCENTER centres the block,
    // the text is clipped to rect unless DT_NOCLIP. Returns the height of the text drawn in
    // pixels, 0 on failure.
    virtual INT DrawTextA(ID3DXSprite* sprite, LPCSTR text, INT count, LPRECT rect, DWORD format,
                          D3DCOLOR colour) = 0;
};

using LPD3DXSPRITE = ID3DXSprite*;
using LPD3DXFONT = ID3DXFont*;

// A sprite object of the device. E_FAIL for a null device or out parameter.
HRESULT WINAPI D3DXCreateSprite(IDirect3DDevice9* device, ID3DXSprite** sprite);

// A font of the installed face closest to faceName (weight 600 and above bold, italic when
// set). height > 0 is the cell height in pixels (ascent + descent), height < 0 the character
// height; width, mip levels, character set, precision, quality and pitch are accepted and not
// used. E_FAIL when no face can be found or opened.
HRESULT WINAPI D3DXCreateFontA(IDirect3DDevice9* device, INT height, UINT width, UINT weight,
                               UINT mipLevels, BOOL italic, DWORD charSet, DWORD outputPrecision,
                               DWORD quality, DWORD pitchAndFamily, LPCSTR faceName,
                               ID3DXFont** font);
