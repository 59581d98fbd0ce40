// CTileLayer: the tile table and the grid of cells, with their sizes checked.
#include "game/world/tile_layer.h"

#include "game/graphics/graphics.h"

#include <algorithm>
#include <new>

namespace {

// Tile ids are 16-bit, so no table needs more entries than this.
constexpr int32_t MaxTiles = 0x10000;

} // namespace

CTileLayer::CTileLayer()
    : texture(nullptr), tileUVs(nullptr), tileCount(0), cells(nullptr), width(0), height(0)
{
}

CTileLayer::~CTileLayer()
{
    Clear();
}

void CTileLayer::Clear()
{
    delete[] tileUVs;
    tileUVs = nullptr;
    delete[] cells;
    cells = nullptr;
}

bool CTileLayer::SetSize(int32_t w, int32_t h)
{
    delete[] cells;
    cells = nullptr;
    if (w > 0 && h > 0) {
        // In 64 bits: sizes from a room file must not wrap into a small grid.
        const int64_t count = int64_t(w) * int64_t(h);
        if (count <= MaxCells)
            cells = new (std::nothrow) uint16_t[static_cast<size_t>(count)];
        if (!cells) {
            width = height = 0;
            return false;
        }
        std::fill(cells, cells + count, EmptyCell);
    }
    width = w;
    height = h;
    return true;
}

bool CTileLayer::SetTileCount(int32_t count)
{
    delete[] tileUVs;
    tileUVs = nullptr;
    tileCount = 0;
    if (count <= 0)
        return true;
    if (count <= MaxTiles)
        tileUVs = new (std::nothrow) CTileUV[count]();
    if (!tileUVs)
        return false;
    tileCount = count;
    return true;
}

void CTileLayer::SetTileUV(int32_t id, int32_t x, int32_t y, int32_t textureWidth,
                           int32_t textureHeight)
{
    if (id < 0 || id >= tileCount || !tileUVs)
        return;
    const float rx = static_cast<float>(1.0 / textureWidth);
    const float ry = static_cast<float>(1.0 / textureHeight);
    CTileUV& t = tileUVs[id];
    t.u0 = static_cast<float>(x) * rx;
    t.v0 = static_cast<float>(y) * ry;
    // Summed in 64 bits: x and y come from room files and may lie near the integer limit.
    t.u1 = static_cast<float>(int64_t{x} + TileSize) * rx;
    t.v1 = static_cast<float>(int64_t{y} + TileSize) * ry;
}

void CTileLayer::SetTile(int32_t column, int32_t row, uint16_t id)
{
    if (column < 0 || column >= width || row < 0 || row >= height || !cells)
        return;
    cells[int64_t(row) * width + column] = id;
}
