// CTileLayer: a grid of 16-bit tile ids over one texture, with each id's square in it.
#pragma once

#include "platform/d3d9/d3d9.h"

#include <cstdint>

// Texture coordinates of one tile id: top-left (u0, v0) and bottom-right (u1, v1).
struct CTileUV {
    float u0, v0, u1, v1;
};

class CTileLayer {
public:
    // The id of an empty cell.
    static constexpr uint16_t EmptyCell = 0xFFFF;
    // Most cells a layer accepts; larger sizes are refused by SetSize.
    static constexpr int64_t MaxCells = int64_t(1) << 24;

    IDirect3DTexture9* texture; // from the texture cache; kept for the rest of the run
    CTileUV* tileUVs;           // owned, tileCount entries
    int32_t tileCount;
    uint16_t* cells;            // owned, width x height ids row by row; EmptyCell is empty
    int32_t width;              // cells per row
    int32_t height;             // rows

    // All fields zero.
    CTileLayer();
    // Frees the tile table and the cells.
    ~CTileLayer();
    CTileLayer(const CTileLayer&) = delete;
    CTileLayer& operator=(const CTileLayer&) = delete;

    // Frees the tile table and the cells and sets both to null. The texture is kept.
    void Clear();
    // Frees the cells, then allocates w x h empty cells (EmptyCell) when both are positive.
    // Width and height become w and h even when one of them is 0 or negative (no cells then).
    // Returns false, with width and height 0, when the cells cannot be allocated or w x h is
    // above MaxCells.
    bool SetSize(int32_t w, int32_t h);
    // Replaces the tile table by `count` zeroed entries (none for a count of 0 or less).
    // Returns false, with no table and tileCount 0, when the table cannot be allocated.
    bool SetTileCount(int32_t count);
    // Sets the coordinates of tile `id` from its top-left texel (x, y) in a texture of
    // textureWidth x textureHeight texels, with the current tile size; ids outside the table
    // are ignored.
    void SetTileUV(int32_t id, int32_t x, int32_t y, int32_t textureWidth, int32_t textureHeight);
    // Stores `id` in cell (column, row); cells outside the grid are ignored.
    void SetTile(int32_t column, int32_t row, uint16_t id);
};
