// CGraphics: the renderer: settings, the full-screen device, the one quad vertex buffer,
// matrices, zoom and camera, the splash screen, lost-device recovery and the texture cache.
#pragma once

#include "platform/d3d9/d3d9.h"
#include "platform/d3dx9/d3dx9.h"

#include <cstdint>

class CEnemy;
class CRoom;
class CSprite;
class CTileLayer;

// Height in pixels of the status band at the top of the screen; the world is drawn below it.
constexpr int HudHeight = 96;

// The tile edge in pixels, as an integer and a float copy; every room file read sets both.
extern int TileSize;
extern float TileSizeF;

// One vertex of the quad buffer: position, diffuse colour, texture coordinates (24 bytes).
struct CQuadVertex {
    float x, y, z;
    D3DCOLOR diffuse;
    float u, v;
};

constexpr DWORD QuadVertexFormat = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// A screen rectangle in pixels.
struct CFloatRect {
    float left, top, right, bottom;
};

// One texture of the cache, shared by reference count.
struct CTextureRecord {
    int32_t refCount;
    IDirect3DTexture9* texture; // owned
    uint16_t width;             // of level 0, in texels
    uint16_t height;
    char name[256];             // the lower-cased path, at most 255 characters kept
};

// Finds the current room's main tile layer, the room that CGraphics::CenterCamera keeps the
// camera within; the world sets it. Unset, or returning null: the camera is left alone.
using MainLayerLookup = const CTileLayer* (*)();
extern MainLayerLookup CurrentMainLayer;

class CGraphics {
public:
    D3DXMATRIX projection;
    D3DXMATRIX world;
    D3DXMATRIX view;
    D3DXMATRIX hudView;          // identity: the view of the status band, HUD and pages
    int32_t height;
    int32_t width;
    CQuadVertex* lockedVertices; // valid only between Lock and Unlock
    float zoom;
    IDirect3D9* direct3D;
    IDirect3DDevice9* device;
    IDirect3DVertexBuffer9* quadBuffer;
    ID3DXFont* font;             // the splash screen's font
    D3DPRESENT_PARAMETERS presentParams;
    float cameraX;
    float cameraY;

    // The renderer, created (with the first splash step) on the first call. Throws CGEError
    // when Direct3D cannot start; nothing is kept then and a later call tries again.
    static CGraphics* Instance();

    // Reads the settings and creates the device, buffer, states and splash font. Returns 0 or
    // E_FAIL; throws CGEError "Incombatible version of D3D." when the D3DX check fails.
    HRESULT Init();
    // Width and height from Settings\Graphics.ini; 1024 x 768 when it cannot be read or
    // names a size that no screen has. Always true.
    bool ReadSettings();
    // Reapplies the matrices, the stream and the render states (after a reset).
    void SetupDeviceState();
    // True while the device can draw.
    bool IsDeviceReady();
    // Resets the device once it can be reset; does nothing while it is still lost.
    void HandleLostDevice();
    // Shows the next splash step: the logo (from the constructor), then the title after the
    // logo's five seconds (from WinMain). A key ends each wait. Later calls do nothing.
    void ShowSplash();
    // Releases the font, the quad buffer, the device and the Direct3D object.
    void ReleaseDeviceObjects();
    // Releases every texture and device object and forgets the instance; the caller frees it.
    void Shutdown();

    // The cached texture of the image file, loaded on first use; one reference per call.
    // Null when the file cannot be loaded (a later call tries again) or the path is 1024
    // characters or longer.
    CTextureRecord* LoadTexture(const char* path);
    // Gives back one reference of the record holding the texture; unknown textures are
    // ignored. The record stays cached until the next purge.
    static void ReleaseTexture(IDirect3DTexture9* texture);
    // Frees every record nobody holds.
    static void PurgeUnusedTextures();
    // Frees every record whatever its count.
    static void ReleaseAllTextures();

    // Writes the tile-sized quad into the buffer.
    void FillQuad();
    // Draws the texture stretched over the screen rectangle, rotated by angle about the
    // screen centre. Expects the buffer to hold the 32-pixel tile quad.
    void DrawQuad(IDirect3DTexture9* texture, const CFloatRect& rect, float angle);
    // Sets the zoom factor and the projection; a zoom above 1 shows more of the world.
    void SetScale(float z);
    float GetScale() const;

    // Draws the current frame of the sprite's current animation with its anchor at the
    // sprite's position, mirrored when it faces left. With `cull`, a frame wholly off the
    // screen is skipped. `scaleFlag` true draws at scale 1 (world and HUD), false at the zoom
    // (keeps its size on the screen). A sprite whose animation or frame does not exist draws
    // nothing.
    void DrawSprite(const CSprite* sprite, bool cull, bool scaleFlag);
    // Draws the cells of the layer that the camera sees, moved by the offsets in pixels.
    // Expects the buffer to hold the tile quad (FillQuad). Empty cells and ids outside the
    // layer's tile table are skipped; a null layer draws nothing.
    void DrawTileLayer(const CTileLayer* layer, int offsetX, int offsetY);
    // Draws a spike strip as its start piece, middle pieces one tile apart and its end piece,
    // along x for orientations 0 and 2, along y otherwise, to the end its set-up gives.
    // Leaves the spike on its end frame.
    void DrawSpikeStrip(CEnemy* spike);
    // Centres the camera on the room point, kept within the current room's main layer
    // (CurrentMainLayer); without a current room the camera stays.
    void CenterCamera(float x, float y);
    // Centres the camera on the room point, kept within a room of columns x rows tiles.
    void CenterCameraOn(float x, float y, int32_t columns, int32_t rows);
    // Moves the camera 2 pixels sideways, right and left on alternate calls.
    void Shake();

    // Draws one frame: BeginScene, DrawScene, EndScene, Present. The back buffer is not
    // cleared first.
    void RenderFrame();
    // Draws the world, the HUD and the pages in their order.
    void DrawScene();
    // The two background layers of the room, each scrolled by its parallax factor; the
    // camera is as it was afterwards.
    void DrawBackgroundLayers(const CRoom& room);

private:
    // The splash step shown next (2 logo, 1 title, 0 done) and when the logo appeared.
    int splashStep_ = 2;
    DWORD splashStart_ = 0;

    CGraphics();
    void SetProjection();
    void DrawSplashImage(const char* path, int offsetX, int offsetY);
    void DrawSplashText(const char* text, int top, int bottom, DWORD format);
};
