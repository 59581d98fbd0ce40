// Sprite, tile-layer and spike-strip drawing and the camera, seen through a device and a
// quad buffer that record every lock and every draw.
#include "game/actors/enemy.h"
#include "game/actors/sprite.h"
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "game/world/room.h"
#include "game/world/tile_layer.h"
#include "tests/app/game_folder.h"

#include <cmath>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

namespace {

// Release does nothing, and every level-description query fails.
class FakeTexture : public IDirect3DTexture9 {
public:
    ULONG Release() override { return 1; }
    HRESULT GetLevelDesc(UINT, D3DSURFACE_DESC*) override { return D3DERR_INVALIDCALL; }
};

// Hands out its own four vertices on each Lock and counts the locks. Each lock must cover the
// whole quad, 96 bytes from offset 0, with no flags.
class RecordingBuffer : public IDirect3DVertexBuffer9 {
public:
    CQuadVertex vertices[4] = {};
    int locks = 0;

    ULONG Release() override { return 1; }
    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) override
    {
        EXPECT_EQ(offset, 0u);
        EXPECT_EQ(size, 96u);
        EXPECT_EQ(flags, 0u);
        ++locks;
        *data = vertices;
        return D3D_OK;
    }
    HRESULT Unlock() override { return D3D_OK; }
};

// One DrawPrimitive: the world transform, the texture and the buffer as they were.
struct Draw {
    // X and Y read the translation of the world matrix: where the quad's origin was placed for
    // that draw.
    D3DMATRIX world;
    IDirect3DBaseTexture9* texture;
    CQuadVertex v[4];
    float X() const { return world._41; }
    float Y() const { return world._42; }
};

// Keeps the last world matrix and texture set. At each DrawPrimitive it copies them, with the
// buffer's current vertices, into `draws`, so every Draw holds the state of its own draw. Each
// view transform is appended to `views`.
class RecordingDevice : public IDirect3DDevice9 {
public:
    explicit RecordingDevice(RecordingBuffer& buffer) : buffer_(buffer) {}
    std::vector<Draw> draws;
    std::vector<D3DMATRIX> views;
    int textureSets = 0;

    ULONG Release() override { return 1; }
    HRESULT TestCooperativeLevel() override { return D3D_OK; }
    HRESULT Reset(D3DPRESENT_PARAMETERS*) override { return D3D_OK; }
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* m) override
    {
        if (state == D3DTS_WORLD)
            world_ = *m;
        if (state == D3DTS_VIEW)
            views.push_back(*m);
        return D3D_OK;
    }
    HRESULT CreateVertexBuffer(UINT, DWORD, DWORD, D3DPOOL, IDirect3DVertexBuffer9**,
                               HANDLE*) override
    {
        return D3DERR_INVALIDCALL;
    }
    HRESULT SetStreamSource(UINT, IDirect3DVertexBuffer9*, UINT, UINT) override { return D3D_OK; }
    HRESULT SetVertexShader(IDirect3DVertexShader9*) override { return D3D_OK; }
    HRESULT SetFVF(DWORD) override { return D3D_OK; }
    HRESULT SetRenderState(D3DRENDERSTATETYPE, DWORD) override { return D3D_OK; }
    HRESULT SetTextureStageState(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD) override
    {
        return D3D_OK;
    }
    HRESULT SetTexture(DWORD, IDirect3DBaseTexture9* t) override
    {
        texture_ = t;
        ++textureSets;
        return D3D_OK;
    }
    HRESULT Clear(DWORD, const D3DRECT*, DWORD, D3DCOLOR, float, DWORD) override { return D3D_OK; }
    HRESULT BeginScene() override { return D3D_OK; }
    HRESULT EndScene() override { return D3D_OK; }
    // Every draw must be one quad: a two-triangle fan starting at vertex 0.
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT start, UINT count) override
    {
        EXPECT_EQ(type, D3DPT_TRIANGLEFAN);
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(count, 2u);
        Draw d;
        d.world = world_;
        d.texture = texture_;
        std::memcpy(d.v, buffer_.vertices, sizeof d.v);
        draws.push_back(d);
        return D3D_OK;
    }
    HRESULT Present(const RECT*, const RECT*, HWND, const void*) override { return D3D_OK; }

private:
    RecordingBuffer& buffer_;
    D3DMATRIX world_ = {};
    IDirect3DBaseTexture9* texture_ = nullptr;
};

// The renderer of a 1024 x 768 screen at zoom 1, camera (0, 0), drawing into the recorders.
class DrawTest : public test::AppTest {
protected:
    void SetUp() override
    {
        test::AppTest::SetUp();
        // The real device and buffer are kept so TearDown can put them back before the application
        // is torn down.
        realDevice_ = G().device;
        realBuffer_ = G().quadBuffer;
        G().device = &device;
        G().quadBuffer = &buffer;
        ASSERT_EQ(G().width, 1024);
        ASSERT_EQ(G().height, 768);
        G().zoom = 1.0f;
        G().cameraX = G().cameraY = 0.0f;
        TileSize = 32;
        TileSizeF = 32.0f;
        // FillQuad already writes through the recording buffer, so its locks are cleared and each
        // test counts only its own.
        G().FillQuad();
        buffer.locks = 0;
    }
    void TearDown() override
    {
        G().device = realDevice_;
        G().quadBuffer = realBuffer_;
        G().zoom = 1.0f;
        // A test points this at a lambda over a local layer, so it is cleared before the next
        // test.
        CurrentMainLayer = nullptr;
        test::AppTest::TearDown();
    }

    CGraphics& G() { return *app->graphics; }

    // A sprite of one animation of `frames` frames of 32 x 48 texels, anchored 16 texels from
    // the left at the bottom, cut from a 128 x 64 sheet.
    void MakeSprite(CSprite& s, int frames = 1)
    {
        s.texture = &texture;
        s.CreateAnimations(1);
        s.animations[0].CreateFrames(static_cast<uint16_t>(frames), 0);
        for (int k = 0; k < frames; ++k)
            s.animations[0].SetFrame(k, 16, 0, 32 * k, 8, 32 * k + 32, 56, 128, 64);
    }

    // Grid of `columns` x `rows` cells of the ids that `id` gives, and a table of `tiles` ids.
    template <class IdOf>
    void MakeLayer(CTileLayer& layer, int columns, int rows, int tiles, IdOf id)
    {
        layer.texture = &texture;
        ASSERT_TRUE(layer.SetTileCount(tiles));
        for (int i = 0; i < tiles; ++i)
            layer.SetTileUV(i, 32 * (i % 8), 32 * (i / 8), 256, 256);
        ASSERT_TRUE(layer.SetSize(columns, rows));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                layer.SetTile(c, r, id(c, r));
    }

    // The (column, row) of each cell drawn, from its transform, for the given offsets.
    std::vector<std::pair<int, int>> DrawnCells(int offsetX = 0, int offsetY = 0) const
    {
        std::vector<std::pair<int, int>> cells;
        for (const Draw& d : device.draws) {
            // This inverts the view transform. The screen centre is the origin, so world x 0 sits
            // at -512 and world y 0 at +384, with y growing downward on screen. For example, X =
            // -480 gives column 1, and Y = 352 gives row 1.
            const float c = (d.X() - offsetX + 512.0f) / 32.0f;
            const float r = (384.0f - offsetY - d.Y()) / 32.0f;
            EXPECT_EQ(c, std::floor(c));
            EXPECT_EQ(r, std::floor(r));
            cells.emplace_back(static_cast<int>(c), static_cast<int>(r));
        }
        return cells;
    }

    FakeTexture texture;
    RecordingBuffer buffer;
    RecordingDevice device{buffer};

private:
    IDirect3DDevice9* realDevice_ = nullptr;
    IDirect3DVertexBuffer9* realBuffer_ = nullptr;
};

TEST_F(DrawTest, CulledSpritesOffTheScreenAreNotDrawn)
{
    // The frame is 32 x 48 with origin (16, 48): its left edge is x - 16, its top edge y - 48.
    struct Case {
        const char* name;
        float x, y, zoom, cameraX, cameraY;
        bool drawn;
    } const cases[] = {
        {"on the screen", 500, 300, 1, 0, 0, true},
        {"right edge exactly at the left border", -16, 300, 1, 0, 0, false},
        {"one pixel showing at the left", -15, 300, 1, 0, 0, true},
        {"bottom edge exactly at the top border", 500, 0, 1, 0, 0, false},
        {"one row showing at the top", 500, 1, 1, 0, 0, true},
        {"left edge exactly at the screen width", 1040, 300, 1, 0, 0, true},
        {"left edge past the screen width", 1041, 300, 1, 0, 0, false},
        {"top edge exactly at the screen height", 500, 816, 1, 0, 0, true},
        {"top edge past the screen height", 500, 817, 1, 0, 0, false},
        {"scrolled into view", 1500, 300, 1, -600, 0, true},
        {"scrolled out of view", 500, 300, 1, -600, 0, false},
        {"scrolled out upwards", 500, 400, 1, 0, -460, false},
        {"zoomed out, the screen holds twice as much", 2000, 1500, 2, 0, 0, true},
        {"zoomed out, past the doubled width", 2065, 300, 2, 0, 0, false},
    };
    // The edge rules from the cases: a sprite is hidden when its right edge is at 0 or less, or
    // its bottom edge is at 0 or less. It still draws when its left edge is exactly at the width
    // or its top edge exactly at the height. For example, x = 1040 puts the left edge at 1024 and
    // it draws; 1041 does not. At zoom 2 the width is 2048, and 2065 - 16 = 2049 is past it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSprite s;
        MakeSprite(s);
        s.position = CVector2(c.x, c.y);
        G().zoom = c.zoom;
        G().cameraX = c.cameraX;
        G().cameraY = c.cameraY;
        device.draws.clear();
        G().DrawSprite(&s, true, true);
        EXPECT_EQ(device.draws.size(), c.drawn ? 1u : 0u);
        device.draws.clear();
        G().DrawSprite(&s, false, true); // the HUD is never culled
        EXPECT_EQ(device.draws.size(), 1u);
        s.texture = nullptr;
    }
}

TEST_F(DrawTest, SpriteQuadAndTransformFollowTheFrameAndTheScale)
{
    struct Case {
        const char* name;
        bool scaleFlag;
        float zoom;
        float s; // the scale the quad is drawn at
    } const cases[] = {
        {"world scale", true, 1.5f, 1.0f},
        {"keeps its screen size", false, 1.5f, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSprite s;
        MakeSprite(s, 3);
        s.currentFrame = 2;
        // Frame 2 is redefined with origin (10, 42) over texels x 64 to 96 and y 8 to 56. That
        // gives u 0.5 to 0.75 and v 8 / 64 = 0.125 to 56 / 64 = 0.875.
        s.animations[0].SetFrame(2, 10, 6, 64, 8, 96, 56, 128, 64); // origin (10, 42)
        s.position = CVector2(200, 100);
        G().zoom = c.zoom;
        device.draws.clear();
        buffer.locks = 0;
        G().DrawSprite(&s, false, c.scaleFlag);
        ASSERT_EQ(device.draws.size(), 1u);
        EXPECT_EQ(buffer.locks, 1);
        const Draw& d = device.draws[0];
        EXPECT_EQ(d.texture, &texture);
        const float x[4] = {0, 32 * c.s, 32 * c.s, 0};
        // The quad grows up from its origin, so y runs from 0 to -48 times the scale.
        const float y[4] = {0, 0, -48 * c.s, -48 * c.s};
        const float u[4] = {0.5f, 0.75f, 0.75f, 0.5f};
        const float v[4] = {0.125f, 0.125f, 0.875f, 0.875f};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(d.v[i].x, x[i]);
            EXPECT_FLOAT_EQ(d.v[i].y, y[i]);
            EXPECT_FLOAT_EQ(d.v[i].u, u[i]);
            EXPECT_FLOAT_EQ(d.v[i].v, v[i]);
            EXPECT_EQ(d.v[i].z, 1.0f);
            EXPECT_EQ(d.v[i].diffuse, 0xFFFFFFFFu);
        }
        // The origin's x is not scaled, its y is.
        EXPECT_FLOAT_EQ(d.X(), 200 * c.s - 10 - 1024 * c.zoom / 2);
        EXPECT_FLOAT_EQ(d.Y(), 768 * c.zoom / 2 - (96 + 100 - 42) * c.s);
        s.texture = nullptr;
    }
}

TEST_F(DrawTest, MirroredFrameSwapsItsColumnsAndShiftsThemOneTexelLeft)
{
    CSprite s;
    MakeSprite(s, 2);
    s.currentFrame = 1; // u from 0.25 to 0.5 of a 128-texel sheet
    s.position = CVector2(300, 300);
    struct Case {
        int32_t facing;
        float left, right;
    } const cases[] = {
        {0, 0.25f, 0.5f},
        {1, 0.5f - 1.0f / 128, 0.25f - 1.0f / 128},
        {2, 0.25f, 0.5f}, // only 1 mirrors
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        s.facing = c.facing;
        device.draws.clear();
        G().DrawSprite(&s, true, true);
        ASSERT_EQ(device.draws.size(), 1u);
        const Draw& d = device.draws[0];
        EXPECT_FLOAT_EQ(d.v[0].u, c.left);
        EXPECT_FLOAT_EQ(d.v[3].u, c.left);
        EXPECT_FLOAT_EQ(d.v[1].u, c.right);
        EXPECT_FLOAT_EQ(d.v[2].u, c.right);
        EXPECT_FLOAT_EQ(d.v[0].v, 0.125f);
        EXPECT_FLOAT_EQ(d.v[2].v, 0.875f);
    }
    s.texture = nullptr;
}

TEST_F(DrawTest, SpriteWithoutTheCurrentAnimationOrFrameDrawsNothing)
{
    struct Case {
        const char* name;
        uint16_t animation, frame;
        bool withAnimations;
    } const cases[] = {
        {"no animations", 0, 0, false},
        {"animation past the count", 1, 0, true},
        {"frame past the count", 0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSprite s;
        if (c.withAnimations)
            MakeSprite(s, 2);
        s.currentAnimation = c.animation;
        s.currentFrame = c.frame;
        G().DrawSprite(&s, false, true);
        EXPECT_TRUE(device.draws.empty());
        // No lock either, so the bounds are checked before the buffer is touched.
        EXPECT_EQ(buffer.locks, 0);
        s.texture = nullptr;
    }
}

TEST_F(DrawTest, TileLayerVisitsTheCellsTheCameraSees)
{
    struct Case {
        const char* name;
        int columns, rows;
        float cameraX, cameraY, zoom;
        int firstColumn, endColumn, firstRow, endRow;
    } const cases[] = {
        {"whole screen of a large room", 50, 40, 0, 0, 1, 0, 33, 0, 22},
        {"a room smaller than the screen", 10, 5, 0, 0, 1, 0, 10, 0, 5},
        {"scrolled", 50, 40, -100, -70, 1, 3, 36, 2, 24},
        {"scrolled to the room's end", 50, 40, -1000, -900, 1, 31, 50, 28, 40},
        {"zoomed out", 80, 60, 0, 0, 2, 0, 65, 0, 46},
        // A room narrower or shorter than the screen has a positive camera from some point on;
        // it is still drawn from its first cell.
        {"narrow room, camera right of the origin", 20, 10, 384, 100, 1, 0, 20, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTileLayer layer;
        MakeLayer(layer, c.columns, c.rows, 4, [](int col, int row) { return (col + row) % 4; });
        G().cameraX = c.cameraX;
        G().cameraY = c.cameraY;
        G().zoom = c.zoom;
        device.draws.clear();
        G().DrawTileLayer(&layer, 0, 0);
        std::set<std::pair<int, int>> expected;
        for (int r = c.firstRow; r < c.endRow; ++r)
            for (int col = c.firstColumn; col < c.endColumn; ++col)
                expected.insert({col, r});
        const float w = 1024 * c.zoom, h = 768 * c.zoom;
        std::set<std::pair<int, int>> drawn;
        for (const Draw& d : device.draws) {
            // The column and row come from the world transform at the zoomed screen size, cut down
            // to whole cells.
            const float col = (d.X() + w / 2) / 32.0f, row = (h / 2 - d.Y()) / 32.0f;
            drawn.insert({static_cast<int>(col), static_cast<int>(row)});
        }
        EXPECT_EQ(drawn, expected);
        // A set would hide a cell drawn twice, so the draw count is compared as well.
        EXPECT_EQ(device.draws.size(), expected.size());
    }
}

TEST_F(DrawTest, BackgroundLayersScrollByTheirParallaxFactors)
{
    // The view is 32 x 21 cells. Factors: (layer - view) / (main - view), 0 when the main
    // layer is exactly as large as the view.
    struct Case {
        const char* name;
        int mainColumns, mainRows, backColumns, backRows;
        // Worked: a 48-column layer against a 64-column main layer and a 32-column view gives (48
        // - 32) / (64 - 32) = 0.5. Its rows give (31 - 21) / (42 - 21) = 10/21.
        float factorX, factorY;
        float mainSizeFactorX; // of layer 1, which is as large as the main layer
    } const cases[] = {
        {"as large as the main layer", 64, 42, 64, 42, 1, 1, 1},
        {"half way between view and room", 64, 42, 48, 31, 0.5f, 10.0f / 21, 1},
        {"exactly the size of the view", 64, 42, 32, 21, 0, 0, 1},
        {"main layer as wide as the view", 32, 42, 40, 42, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRoom room;
        auto id = [](int, int) { return 0; };
        MakeLayer(room.layers[2], c.mainColumns, c.mainRows, 1, id);
        MakeLayer(room.layers[0], c.backColumns, c.backRows, 1, id);
        MakeLayer(room.layers[1], c.mainColumns, c.mainRows, 1, id);
        G().cameraX = -512;
        G().cameraY = -300;
        device.views.clear();
        G().DrawBackgroundLayers(room);
        // One view each for layers 0 and 1, then the room's own view again; the camera itself is
        // left unchanged.
        ASSERT_EQ(device.views.size(), 3u);
        EXPECT_FLOAT_EQ(device.views[0]._41, -512 * c.factorX);
        EXPECT_FLOAT_EQ(device.views[0]._42, 300 * c.factorY);
        // When the main layer is as wide as the view, even the layer of the main layer's size gets
        // factor 0 along x.
        EXPECT_FLOAT_EQ(device.views[1]._41, -512 * c.mainSizeFactorX);
        EXPECT_FLOAT_EQ(device.views[1]._42, 300);
        EXPECT_FLOAT_EQ(device.views[2]._41, -512) << "the room's view afterwards";
        EXPECT_FLOAT_EQ(device.views[2]._42, 300);
        EXPECT_EQ(G().cameraX, -512);
        EXPECT_EQ(G().cameraY, -300);
    }
}

TEST_F(DrawTest, TileLayerOffsetsMoveTheCellsButNotTheVisibleRange)
{
    CTileLayer layer;
    MakeLayer(layer, 40, 30, 1, [](int, int) { return 0; });
    // The offsets shift every quad by (7, 96), yet the drawn range is still the 33 x 22 cells from
    // (0, 0) to (32, 21).
    G().DrawTileLayer(&layer, 7, 96);
    const auto cells = DrawnCells(7, 96);
    ASSERT_EQ(cells.size(), 33u * 22u);
    EXPECT_EQ(cells.front(), std::make_pair(0, 0));
    EXPECT_EQ(cells.back(), std::make_pair(32, 21));
    EXPECT_EQ(device.draws.front().texture, &texture);
}

TEST_F(DrawTest, TileLayerLocksOncePerChangeOfIdAndKeepsThePositions)
{
    // Row 0: 0 0 0 1 1 FFFF 1 0 ; row 1: 0 9 0 0 0 0 0 0 (9 is past the 4-entry table).
    CTileLayer layer;
    MakeLayer(layer, 8, 2, 4, [](int c, int r) -> uint16_t {
        if (r == 0) {
            const uint16_t row0[8] = {0, 0, 0, 1, 1, 0xFFFF, 1, 0};
            return row0[c];
        }
        return c == 1 ? 9 : 0;
    });
    G().DrawTileLayer(&layer, 0, 0);
    const auto cells = DrawnCells();
    const std::vector<std::pair<int, int>> expected = {
        {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {6, 0}, {7, 0},
        {0, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}};
    EXPECT_EQ(cells, expected);
    // 0, then 1, (empty and 1 again), then 0: the unknown id neither draws nor locks.
    EXPECT_EQ(buffer.locks, 3);
    // Every quad is the same 32 x 32 square at its own origin; a cell's place comes only from the
    // world transform.
    const float tile[4][2] = {{0, 0}, {32, 0}, {32, -32}, {0, -32}};
    for (const Draw& d : device.draws) {
        // Tile 1 starts at u 0.125 (32 / 256) and tile 0 at u 0; both span v 0 to 0.125.
        const bool one = d.v[0].u == 0.125f;
        EXPECT_FLOAT_EQ(d.v[0].u, one ? 0.125f : 0.0f);
        EXPECT_FLOAT_EQ(d.v[1].u, one ? 0.25f : 0.125f);
        EXPECT_FLOAT_EQ(d.v[2].v, 0.125f);
        EXPECT_FLOAT_EQ(d.v[3].v, 0.125f);
        EXPECT_FLOAT_EQ(d.v[0].v, 0.0f);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(d.v[i].x, tile[i][0]);
            EXPECT_EQ(d.v[i].y, tile[i][1]);
        }
    }
}

TEST_F(DrawTest, TileLayerOfOneRepeatedIdLocksOnce)
{
    CTileLayer layer;
    MakeLayer(layer, 40, 30, 8, [](int, int) { return 5; });
    G().DrawTileLayer(&layer, 0, 96);
    // 33 x 22 draws with one lock and one texture set, because the id never changes.
    EXPECT_EQ(device.draws.size(), 33u * 22u);
    EXPECT_EQ(buffer.locks, 1);
    EXPECT_EQ(device.textureSets, 1);
}

TEST_F(DrawTest, EmptyOrMissingLayersDrawNothing)
{
    // A null layer, a zero-width grid, a grid without a tile table, and a layer whose cells are
    // all empty: none of them draws or locks.
    G().DrawTileLayer(nullptr, 0, 0);
    CTileLayer noGrid;
    ASSERT_TRUE(noGrid.SetTileCount(4));
    ASSERT_TRUE(noGrid.SetSize(0, 5));
    G().DrawTileLayer(&noGrid, 0, 0);
    CTileLayer noTable; // every cell holds an id, but there is no table to give it a square
    ASSERT_TRUE(noTable.SetSize(4, 4));
    for (int c = 0; c < 4; ++c)
        noTable.SetTile(c, 0, 0);
    G().DrawTileLayer(&noTable, 0, 0);
    CTileLayer allEmpty;
    MakeLayer(allEmpty, 5, 5, 2, [](int, int) { return 0xFFFF; });
    G().DrawTileLayer(&allEmpty, 0, 0);
    EXPECT_TRUE(device.draws.empty());
    EXPECT_EQ(buffer.locks, 0);
}

TEST_F(DrawTest, CameraCentresOnThePointWithinTheRoom)
{
    // 1024 x 768 screen: a = 512, b = 384; the room's main layer is columns x rows tiles.
    struct Case {
        const char* name;
        int columns, rows;
        float zoom, x, y;
        float cameraX, cameraY;
    } const cases[] = {
        {"near the top-left corner", 100, 60, 1, 300, 200, 0, 0},
        {"in the middle", 100, 60, 1, 1500, 1000, 512 - 1500, 384 - 1000},
        {"at the far corner", 100, 60, 1, 3190, 1910, -(3200 - 1024), -(1920 - 672)},
        {"zoomed out in the middle", 100, 60, 2, 1500, 1000, 1024 - 1500, 768 - 1000},
        {"zoomed out at the far corner", 100, 60, 2, 3190, 1910, -(3200 - 2048),
         -(1920 - 1440)},
        // 20 x 10 tiles is 640 x 320 pixels, less than the screen.
        {"narrow room, left of the centre", 20, 10, 1, 500, 300, 0, 0},
        {"narrow room, right of the centre", 20, 10, 1, 513, 385, 1024 - 640, 672 - 320},
        {"exactly at the centre", 100, 60, 1, 512, 384, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        G().zoom = c.zoom;
        G().CenterCameraOn(c.x, c.y, c.columns, c.rows);
        EXPECT_FLOAT_EQ(G().cameraX, c.cameraX);
        EXPECT_FLOAT_EQ(G().cameraY, c.cameraY);
    }
}

// A global, so the capture-free lambda given to CurrentMainLayer can reach it.
const CTileLayer* g_mainLayer = nullptr;

TEST_F(DrawTest, CenterCameraUsesTheCurrentRoomsMainLayer)
{
    G().cameraX = -5;
    G().cameraY = -6;
    G().CenterCamera(1500, 1000); // no current room: the camera stays
    EXPECT_EQ(G().cameraX, -5.0f);
    EXPECT_EQ(G().cameraY, -6.0f);

    CTileLayer main;
    ASSERT_TRUE(main.SetSize(40, 30)); // 1280 x 960 pixels
    g_mainLayer = &main;
    CurrentMainLayer = [] { return g_mainLayer; };
    // The 1280 x 960 room pins the camera at -(1280 - 1024) = -256 and -(960 - 672) = -288.
    G().CenterCamera(1500, 1000);
    EXPECT_FLOAT_EQ(G().cameraX, -(1280 - 1024));
    EXPECT_FLOAT_EQ(G().cameraY, -(960 - 672));
    g_mainLayer = nullptr;
    // With the main layer gone, the camera keeps its last values.
    G().CenterCamera(100, 100);
    EXPECT_FLOAT_EQ(G().cameraX, -(1280 - 1024));
}

TEST_F(DrawTest, ShakeAlternatesRightAndLeft)
{
    G().cameraX = -100;
    G().Shake();
    const float first = G().cameraX;
    // The first shake moves 2 pixels either way. Each second shake returns to the start, and the
    // next one repeats the first offset.
    EXPECT_TRUE(first == -98.0f || first == -102.0f);
    G().Shake();
    EXPECT_EQ(G().cameraX, -100.0f);
    G().Shake();
    EXPECT_EQ(G().cameraX, first);
    G().Shake();
    EXPECT_EQ(G().cameraX, -100.0f);
}

TEST_F(DrawTest, SpikeStripDrawsStartMiddleAndEndPieces)
{
    struct Case {
        const char* name;
        int32_t orientation, endX, endY;
        std::vector<float> along; // x (orientations 0 and 2) or y of every piece drawn
    } const cases[] = {
        {"end within one tile along x", 0, 260, 0, {200, 232}},
        {"along x", 2, 360, 0, {200, 232, 264, 296, 328}},
        {"along y", 1, 0, 300, {100, 132, 164, 196, 228, 260, 292}},
        {"end within one tile along y", 3, 0, 140, {100, 132}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEnemy spike;
        MakeSprite(spike, 3);
        spike.position = CVector2(200, 100);
        spike.subKind = c.orientation;
        spike.brain.patrolMaxX = c.endX;
        spike.brain.patrolRightY = c.endY;
        device.draws.clear();
        G().DrawSpikeStrip(&spike);
        ASSERT_EQ(device.draws.size(), c.along.size());
        const bool alongX = c.orientation == 0 || c.orientation == 2;
        for (size_t i = 0; i < c.along.size(); ++i) {
            SCOPED_TRACE(i);
            const Draw& d = device.draws[i];
            const float x = alongX ? c.along[i] : 200, y = alongX ? 100 : c.along[i];
            // The same placement as a single sprite: x minus the 16-texel origin minus 512, and
            // 384 minus the shifted bottom less the 48-texel height.
            EXPECT_FLOAT_EQ(d.X(), x - 16 - 512);
            EXPECT_FLOAT_EQ(d.Y(), 384 - (96 + y - 48));
            // Start piece, middle pieces, end piece.
            const float u0 = i == 0 ? 0.0f : i + 1 == c.along.size() ? 0.5f : 0.25f;
            EXPECT_FLOAT_EQ(d.v[0].u, u0);
        }
        // The position is put back after drawing, while the current frame is left at the end
        // piece's frame 2.
        EXPECT_EQ(spike.position, CVector2(200, 100));
        EXPECT_EQ(spike.currentFrame, 2);
        spike.texture = nullptr;
    }
}

} // namespace
