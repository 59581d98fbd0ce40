// The drawing benchmark: a busy frame (three screens of 32-pixel tiles, 200 sprites, a page of
// 20 lines of text) drawn headless through the Direct3D stand-in the way the game draws it,
// against the same quads handed straight to SDL_RenderGeometry, this renderer's floor.
#include "platform/d3dx9/d3dx9.h"
#include "platform/d3dx9/d3dx9_test.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// At 1024 by 768 with 32-pixel tiles, each layer is a grid of 32 columns by 24 rows, 768 cells.
constexpr int kWidth = 1024, kHeight = 768;
constexpr int kTile = 32, kCols = kWidth / kTile, kRows = kHeight / kTile;
// A 256-pixel tileset holds 8 by 8 tiles, so only ids 0 to 63 fall inside it, and MakeFrame
// produces only those.
constexpr int kLayers = 3, kTilesetSide = 256, kTilesPerRow = kTilesetSide / kTile;
// The sheet holds 8 frames of 48 by 64 across and 4 down, 32 frames in all, which is why MakeFrame
// picks frames modulo 32.
constexpr int kSprites = 200, kSheetW = 384, kSheetH = 256, kFrameW = 48, kFrameH = 64;
constexpr int kLines = 20, kFontHeight = 24;
// Position, one diffuse colour and one texture coordinate pair, in the field order of Vertex: 24
// bytes per vertex.
constexpr DWORD kFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Must match kFvf field for field, because the vertex buffer is declared with kFvf and stream 0 is
// bound with a stride of sizeof(Vertex).
struct Vertex {
    float x, y, z;
    DWORD colour;
    float u, v;
};

// Top-left corner in screen pixels with y growing downward, a sheet frame from 0 to 31, and
// whether the frame is read right to left.
struct Sprite {
    float x, y;
    int frame;
    bool mirrored;
};

// What both benchmarks draw, made from a fixed seed.
struct Frame {
    // One row-major grid per layer, indexed r * kCols + c.
    std::vector<uint16_t> cells[kLayers];
    std::vector<Sprite> sprites;
    std::vector<std::string> lines;
};

Frame MakeFrame()
{
    Frame f;
    uint32_t seed = 12345;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    // Tile id at column c, row r: c / 4 keeps four neighbouring columns equal; for example, layer
    // 1, row 2, column 9 gives (2 + 6 + 11) % 64 = 19.
    for (int layer = 0; layer < kLayers; ++layer)
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) // runs of four equal tiles, as rooms have
                f.cells[layer].push_back(uint16_t((c / 4 + r * 3 + layer * 11) % 64));
    // x stays in 0..975 and y in 0..703, so every sprite lies wholly on screen, and about one in
    // three is mirrored. A braced initialiser evaluates its four next() calls left to right, so
    // the order is fixed.
    for (int i = 0; i < kSprites; ++i)
        f.sprites.push_back({float(next() % (kWidth - kFrameW)), float(next() % (kHeight - kFrameH)),
                             int(next() % 32), next() % 3 == 0});
    for (int i = 0; i < kLines; ++i)
        f.lines.push_back("Menu line " + std::to_string(i + 1) + ": press the button to go on");
    return f;
}

// Opaque tiles for layer 0; layers 1 and 2 have transparent holes.
std::vector<uint32_t> TilesetPixels(int layer)
{
    std::vector<uint32_t> p(kTilesetSide * kTilesetSide);
    for (int y = 0; y < kTilesetSide; ++y)
        for (int x = 0; x < kTilesetSide; ++x) {
            // In layers 1 and 2, every third diagonal band of 8-pixel blocks is a hole; for
            // example, blocks (0,0) and (1,2) are holes and (1,0) is not.
            const bool hole = layer > 0 && ((x / 8 + y / 8) % 3 == 0);
            // Holes are zero, fully transparent; other pixels are opaque, with red from x, green
            // from y and blue 0, 80 or 160 by layer, each fitting a byte because the side is 256.
            p[size_t(y) * kTilesetSide + x] =
                hole ? 0 : 0xFF000000u | uint32_t(x) << 16 | uint32_t(y) << 8 | uint32_t(layer * 80);
        }
    return p;
}

std::vector<uint32_t> SheetPixels()
{
    std::vector<uint32_t> p(kSheetW * kSheetH);
    for (int y = 0; y < kSheetH; ++y)
        for (int x = 0; x < kSheetW; ++x) {
            // fx and fy are the offset from the centre of the frame the pixel falls in, fx in
            // -24..23 and fy in -32..31.
            const int fx = x % kFrameW - kFrameW / 2, fy = y % kFrameH - kFrameH / 2;
            // The body is an ellipse reaching 14 pixels to each side and 24 up and down.
            const bool body = fx * fx * 3 + fy * fy < 600;
            // x * 5 is at most 1915, so the XOR alters only blue and the low bits of green; the
            // alpha byte stays FF.
            p[size_t(y) * kSheetW + x] = body ? 0xFF20C040u ^ uint32_t(x * 5) : 0;
        }
    return p;
}

// Writes an 8-bit RGBA PNG, returning false when libpng's simplified writer fails.
bool WritePng(const std::string& path, int w, int h, const std::vector<uint32_t>& argb)
{
    std::vector<uint8_t> rgba;
    // Splits each 0xAARRGGBB word into R, G, B, A bytes, the order PNG_FORMAT_RGBA expects.
    for (uint32_t c : argb)
        rgba.insert(rgba.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24)});
    png_image image;
    // The simplified API needs the png_image zeroed apart from the fields set below.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(w);
    image.height = png_uint_32(h);
    image.format = PNG_FORMAT_RGBA;
    // The row stride is w * 4 bytes, and no colour map is passed.
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), w * 4, nullptr) != 0;
}

// Texture coordinates of a tile id and of a sprite frame.
void TileUV(int id, float& u0, float& v0, float& u1, float& v1)
{
    // Each tile spans s = 32 / 256 = 0.125 of the tileset; id 10 is column 2, row 1, so u runs
    // 0.25..0.375 and v 0.125..0.25.
    const float s = float(kTile) / kTilesetSide;
    u0 = float(id % kTilesPerRow) * s;
    v0 = float(id / kTilesPerRow) * s;
    u1 = u0 + s;
    v1 = v0 + s;
}

void FrameUV(int frame, float& u0, float& v0, float& u1, float& v1)
{
    // There are 8 frames per row; frame 11 is column 3, row 1, so u runs 144/384..192/384
    // (0.375..0.5) and v 0.25..0.5.
    u0 = float(frame % (kSheetW / kFrameW) * kFrameW) / kSheetW;
    v0 = float(frame / (kSheetW / kFrameW) * kFrameH) / kSheetH;
    u1 = u0 + float(kFrameW) / kSheetW;
    v1 = v0 + float(kFrameH) / kSheetH;
}

// Line i takes a 30-pixel band starting at y = 100; the last line, i = 19, spans 670 to 700,
// inside the 768-pixel screen.
RECT LineRect(int i) { return {0, 100 + i * 30, kWidth, 130 + i * 30}; }

// ---- Through the stand-in, as the game draws ---------------------------------------------

class StandIn {
public:
    explicit StandIn(const Frame& frame) : frame_(frame)
    {
        // A folder per process id keeps concurrent runs from writing the same PNG files; the
        // destructor removes it.
        dir_ = std::filesystem::temp_directory_path() / ("vantro_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        d3d_ = Direct3DCreate9(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS pp{};
        pp.BackBufferWidth = kWidth;
        pp.BackBufferHeight = kHeight;
        pp.BackBufferFormat = D3DFMT_X8R8G8B8;
        pp.BackBufferCount = 1;
        pp.SwapEffect = D3DSWAPEFFECT_FLIP;
        pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
        // Without a device nothing can be drawn, so the process ends with status 1.
        if (!d3d_ || d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr,
                                        D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &device_) != D3D_OK) {
            std::fprintf(stderr, "bench: no device\n");
            std::exit(1);
        }
        D3DXMATRIX projection, identity;
        // The projection is 1024 by 768 units centred on the origin with y upward; the
        // translations in TileLayer and DrawSprite move the origin to the screen's top-left
        // corner, and the vertices sit at z = 1, the near plane.
        D3DXMatrixOrthoLH(&projection, kWidth, kHeight, 1, 10);
        D3DXMatrixIdentity(&identity);
        device_->SetTransform(D3DTS_PROJECTION, &projection);
        device_->SetTransform(D3DTS_VIEW, &identity);
        device_->SetTransform(D3DTS_WORLD, &identity);
        // 96 bytes is exactly four 24-byte vertices: a single quad, rewritten between draws.
        device_->CreateVertexBuffer(96, D3DUSAGE_WRITEONLY | D3DUSAGE_DONOTCLIP, kFvf,
                                    D3DPOOL_MANAGED, &quad_, nullptr);
        // Stream 0 stays bound to this buffer, so every DrawPrimitive below reads its four
        // vertices.
        device_->SetStreamSource(0, quad_, 0, sizeof(Vertex));
        device_->SetVertexShader(nullptr);
        device_->SetFVF(kFvf);
        device_->SetRenderState(D3DRS_LIGHTING, FALSE);
        // With source-alpha blending, the zero-alpha holes in layers 1 and 2 and around sprite
        // bodies leave what lies beneath visible.
        device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        // Texture alpha is multiplied by the vertex diffuse alpha, which FillQuad sets to opaque,
        // so the texture's alpha decides the blend.
        device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        // Textures go through PNG files and D3DX's file loader; BM_StandInFrame counts file opens
        // only after this setup.
        for (int i = 0; i < kLayers; ++i)
            tilesets_[i] = Load("tiles" + std::to_string(i) + ".png", kTilesetSide, kTilesetSide,
                                TilesetPixels(i));
        sheet_ = Load("sheet.png", kSheetW, kSheetH, SheetPixels());
        D3DXCreateFontA(device_, kFontHeight, 0, 0, 0, FALSE, DEFAULT_CHARSET, 0, 0, 0,
                        "Comic Sans MS", &font_);
        D3DXCreateSprite(device_, &sprite_);
        device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1, 0);
    }

    // Releases in the reverse order of creation, device objects before the device and the device
    // before the Direct3D object; the error_code overload keeps a failed folder removal from
    // throwing.
    ~StandIn()
    {
        sprite_->Release();
        font_->Release();
        sheet_->Release();
        for (IDirect3DTexture9* t : tilesets_) t->Release();
        quad_->Release();
        device_->Release();
        d3d_->Release();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    void Draw()
    {
        // Layer 0, then layer 1, then sprites, then layer 2, then text. FillQuad runs again before
        // layer 2 because DrawSprite leaves the quad's corners at the 48 by 64 frame size, while
        // TileLayer rewrites only texture coordinates and needs the 32-pixel square back.
        device_->BeginScene();
        FillQuad();
        TileLayer(0);
        TileLayer(1);
        for (const Sprite& s : frame_.sprites) DrawSprite(s);
        FillQuad();
        TileLayer(2);
        // Each line gets its own Begin/End batch on the shared sprite object and is drawn in
        // opaque white.
        for (int i = 0; i < kLines; ++i) {
            RECT rect = LineRect(i);
            sprite_->Begin(D3DXSPRITE_ALPHABLEND | D3DXSPRITE_SORT_TEXTURE);
            font_->DrawTextA(sprite_, frame_.lines[size_t(i)].c_str(), -1, &rect, 0x115, 0xFFFFFFFF);
            sprite_->End();
        }
        device_->EndScene();
        device_->Present(nullptr, nullptr, nullptr, nullptr);
    }

    IDirect3DDevice9* Device() const { return device_; }

private:
    // Width and height 0 take the file's size, with one mip level and no filtering, so texels map
    // one to one; failing to write or to load ends the process.
    IDirect3DTexture9* Load(const std::string& name, int w, int h, const std::vector<uint32_t>& px)
    {
        const std::string path = (dir_ / name).string();
        IDirect3DTexture9* t = nullptr;
        if (!WritePng(path, w, h, px) ||
            D3DXCreateTextureFromFileExA(device_, path.c_str(), 0, 0, 1, 0, D3DFMT_A8R8G8B8,
                                         D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT,
                                         0xFFFF00FF, nullptr, nullptr, &t) != D3D_OK) {
            std::fprintf(stderr, "bench: cannot load %s\n", path.c_str());
            std::exit(1);
        }
        return t;
    }

    // Locks all 96 bytes; callers write the four vertices and Unlock before drawing.
    Vertex* Lock()
    {
        Vertex* v = nullptr;
        quad_->Lock(0, 96, reinterpret_cast<void**>(&v), 0);
        return v;
    }

    // A 32-pixel square hanging down from the origin, opaque white, mapped to the whole texture,
    // with corners in fan order: top-left, top-right, bottom-right, bottom-left.
    void FillQuad()
    {
        Vertex* v = Lock();
        const float t = kTile;
        v[0] = {0, 0, 1, 0xFFFFFFFF, 0, 0};
        v[1] = {t, 0, 1, 0xFFFFFFFF, 1, 0};
        v[2] = {t, -t, 1, 0xFFFFFFFF, 1, 1};
        v[3] = {0, -t, 1, 0xFFFFFFFF, 0, 1};
        quad_->Unlock();
    }

    void TileLayer(int layer)
    {
        D3DXMATRIX base, cell, world;
        // Moves the origin from the centre to the top-left corner: (-512, 384).
        D3DXMatrixTranslation(&base, -kWidth / 2.0f, kHeight / 2.0f, 0);
        device_->SetTexture(0, tilesets_[layer]);
        // 0xFFFF is never a generated id, so the first cell always rewrites the texture
        // coordinates; after that they change only when the id changes, once per run of four.
        uint16_t previous = 0xFFFF;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                const uint16_t id = frame_.cells[layer][size_t(r) * kCols + c];
                // A cell holding 0xFFFF is skipped and draws nothing.
                if (id == 0xFFFF) continue;
                if (id != previous) {
                    float u0, v0, u1, v1;
                    TileUV(id, u0, v0, u1, v1);
                    Vertex* v = Lock();
                    v[0].u = u0, v[0].v = v0, v[1].u = u1, v[1].v = v0;
                    v[2].u = u1, v[2].v = v1, v[3].u = u0, v[3].v = v1;
                    quad_->Unlock();
                    previous = id;
                }
                // Cell (r, c) moves the quad c * 32 right and r * 32 down; after base, row 2,
                // column 3 puts its top-left at (-416, 320).
                D3DXMatrixTranslation(&cell, float(c * kTile), -float(r * kTile), 0);
                // With D3DX's row-vector convention, cell is applied first and base second.
                world = cell * base;
                device_->SetTransform(D3DTS_WORLD, &world);
                // Two triangles fanning from vertex 0 cover the quad.
                device_->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
            }
    }

    // Rewrites the whole quad for each sprite: corners at the 48 by 64 frame size, the frame's
    // texture coordinates, then a translation to the sprite's position.
    void DrawSprite(const Sprite& s)
    {
        float u0, v0, u1, v1;
        FrameUV(s.frame, u0, v0, u1, v1);
        float left = u0, right = u1;
        // A mirrored frame is read right to left, with both edges moved one texel left; frame 0
        // mirrored runs u from 47/384 down to -1/384.
        if (s.mirrored) {
            const float d = 1.0f / kSheetW;
            left = u1 - d;
            right = u0 - d;
        }
        Vertex* v = Lock();
        v[0].x = 0, v[0].y = 0, v[0].u = left, v[0].v = v0;
        v[1].x = kFrameW, v[1].y = 0, v[1].u = right, v[1].v = v0;
        v[2].x = kFrameW, v[2].y = -kFrameH, v[2].u = right, v[2].v = v1;
        v[3].x = 0, v[3].y = -kFrameH, v[3].u = left, v[3].v = v1;
        quad_->Unlock();
        D3DXMATRIX world;
        // Screen y grows downward and projection y upward, so y is negated after moving to the
        // top-left; a sprite at (100, 50) goes to (-412, 334).
        D3DXMatrixTranslation(&world, s.x - kWidth / 2.0f, kHeight / 2.0f - s.y, 0);
        device_->SetTransform(D3DTS_WORLD, &world);
        device_->SetTexture(0, sheet_);
        device_->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
    }

    // Held by reference, so the Frame must outlive this object; TheFrame's static does.
    const Frame& frame_;
    std::filesystem::path dir_;
    IDirect3D9* d3d_ = nullptr;
    IDirect3DDevice9* device_ = nullptr;
    IDirect3DVertexBuffer9* quad_ = nullptr;
    IDirect3DTexture9* tilesets_[kLayers] = {};
    IDirect3DTexture9* sheet_ = nullptr;
    ID3DXFont* font_ = nullptr;
    ID3DXSprite* sprite_ = nullptr;
};

// ---- The floor: the same screen quads straight into SDL -------------------------------------

class Floor {
public:
    // Builds every quad and text texture once; Draw only replays them, so the timed loop covers
    // SDL's drawing alone.
    explicit Floor(const Frame& frame)
    {
        // The 1 by 1 surface only hosts the software renderer; drawing goes into target_, a 1024
        // by 768 texture made the render target.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    kWidth, kHeight);
        SDL_SetRenderTarget(renderer_, target_);
        SDL_RenderClear(renderer_);
        for (int i = 0; i < kLayers; ++i)
            tilesets_[i] = Texture(kTilesetSide, kTilesetSide, TilesetPixels(i));
        sheet_ = Texture(kSheetW, kSheetH, SheetPixels());
        // The same tile grid as TileLayer, in screen pixels with y down, so no transform is
        // needed; each cell becomes its own quad, 768 per layer.
        auto layer = [&](int i) {
            for (int r = 0; r < kRows; ++r)
                for (int c = 0; c < kCols; ++c) {
                    float u0, v0, u1, v1;
                    TileUV(frame.cells[i][size_t(r) * kCols + c], u0, v0, u1, v1);
                    Add(tilesets_[i], float(c * kTile), float(r * kTile), kTile, kTile, u0, v0, u1, v1);
                }
        };
        layer(0);
        layer(1);
        for (const Sprite& s : frame.sprites) {
            float u0, v0, u1, v1;
            FrameUV(s.frame, u0, v0, u1, v1);
            if (s.mirrored) std::swap(u0, u1);
            Add(sheet_, s.x, s.y, kFrameW, kFrameH, u0, v0, u1, v1);
        }
        layer(2);
        Text(frame);
    }

    ~Floor()
    {
        for (auto& t : text_) SDL_DestroyTexture(t.first);
        SDL_DestroyRenderer(renderer_); // takes its textures along
        SDL_FreeSurface(surface_);
    }

    void Draw()
    {
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        for (const Quad& q : quads_) SDL_RenderGeometry(renderer_, q.texture, q.v, 4, indices, 6);
        for (auto& [texture, rect] : text_) SDL_RenderCopy(renderer_, texture, nullptr, &rect);
        SDL_RenderFlush(renderer_);
    }

private:
    // Corners go top-left, top-right, bottom-right, bottom-left, the order that indices in Draw
    // expects.
    struct Quad {
        SDL_Texture* texture;
        SDL_Vertex v[4];
    };

    // A static ARGB texture filled from the pixel words, with alpha blending so holes stay
    // transparent and nearest sampling so texels are not smoothed.
    SDL_Texture* Texture(int w, int h, const std::vector<uint32_t>& px)
    {
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        return t;
    }

    void Add(SDL_Texture* t, float x, float y, float w, float h, float u0, float v0, float u1,
             float v1)
    {
        const SDL_Color white = {255, 255, 255, 255};
        quads_.push_back({t,
                          {{{x, y}, white, {u0, v0}},
                           {{x + w, y}, white, {u1, v0}},
                           {{x + w, y + h}, white, {u1, v1}},
                           {{x, y + h}, white, {u0, v1}}}});
    }

    // Each line rendered once, then copied every frame.
    void Text(const Frame& frame)
    {
        // Fontconfig resolves the family name to a font file, substituting when the family is
        // absent. With no match, or a file TTF cannot open, no text textures are made and Draw
        // copies no text.
        FcInit();
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Comic Sans MS"));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcChar8* file = nullptr;
        if (match) FcPatternGetString(match, FC_FILE, 0, &file);
        if (!TTF_WasInit()) TTF_Init();
        TTF_Font* font = file ? TTF_OpenFont(reinterpret_cast<const char*>(file), 20) : nullptr;
        for (int i = 0; font && i < kLines; ++i) {
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, frame.lines[size_t(i)].c_str(),
                                                   {255, 255, 255, 255});
            const RECT r = LineRect(i);
            const SDL_Rect rect = {(kWidth - s->w) / 2, r.top + (30 - s->h) / 2, s->w, s->h};
            SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            text_.push_back({t, rect});
            SDL_FreeSurface(s);
        }
        if (font) TTF_CloseFont(font);
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pattern);
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;
    SDL_Texture* tilesets_[kLayers] = {};
    SDL_Texture* sheet_ = nullptr;
    std::vector<Quad> quads_;
    std::vector<std::pair<SDL_Texture*, SDL_Rect>> text_;
};

// Built on the first call and shared, so both benchmarks draw the same content, and the references
// held by StandIn and Floor stay valid for the whole run.
const Frame& TheFrame()
{
    static const Frame frame = MakeFrame();
    return frame;
}

void BM_StandInFrame(benchmark::State& state)
{
    StandIn standIn(TheFrame());
    standIn.Draw(); // the first frame renders the text once
    // Counters are read after the untimed frame, so the figures below cover only the timed frames.
    const uint64_t text = d3dx9test::TextRasterisations();
    const uint64_t files = d3dx9test::ImageFileOpens();
    for (auto _ : state) standIn.Draw();
    // kIsRate divides the iteration count by elapsed seconds, giving frames per second.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    // kAvgIterations divides the rasterisation count by the number of iterations, giving a
    // per-frame figure.
    state.counters["text_rasterised_per_frame"] = benchmark::Counter(
        double(d3dx9test::TextRasterisations() - text), benchmark::Counter::kAvgIterations);
    state.counters["image_files_opened"] = double(d3dx9test::ImageFileOpens() - files);
    if (const char* out = std::getenv("VANTRO_BENCH_FRAME"))
        d3d9test::SaveBackBufferPng(standIn.Device(), out);
}

void BM_SdlFloorFrame(benchmark::State& state)
{
    Floor floor(TheFrame());
    floor.Draw();
    for (auto _ : state) floor.Draw();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Both report wall-clock milliseconds per frame over at least two seconds each; the shared unit
// lets RatioReporter divide their times directly.
BENCHMARK(BM_SdlFloorFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_StandInFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Prints the stand-in's time per frame as a multiple of the floor's after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the medians are compared, else the single runs.
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const std::string& name = r.run_name.function_name;
            // Once a median is stored for a name, later plain runs of that name no longer
            // overwrite it.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                times_[name] = r.GetAdjustedRealTime();
                medians_[name] = true;
            } else if (r.run_type == Run::RT_Iteration && !medians_[name]) {
                times_[name] = r.GetAdjustedRealTime();
            }
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto standIn = times_.find("BM_StandInFrame"), floor = times_.find("BM_SdlFloorFrame");
        // Prints only when both benchmarks ran without error and the floor's time is positive, so
        // the division is defined.
        if (standIn != times_.end() && floor != times_.end() && floor->second > 0)
            std::printf("stand-in / floor: %.3f (target at most 1.25)\n",
                        standIn->second / floor->second);
    }

private:
    std::map<std::string, double> times_;
    std::map<std::string, bool> medians_;
};

} // namespace

int main(int argc, char** argv)
{
    setenv("VANTRO_HEADLESS", "1", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
