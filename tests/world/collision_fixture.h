// Small collision layers drawn as text, and actors with one collision box, for the
// collision and motion tests.
#pragma once

#include "game/actors/sprite.h"
#include "game/graphics/graphics.h"
#include "game/world/tile_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace collision_test {

// Fills `layer` from rows of text: '#' is a solid cell, anything else empty.
inline void DrawLayer(CTileLayer& layer, const std::vector<std::string>& rows)
{
    const int32_t h = static_cast<int32_t>(rows.size());
    const int32_t w = h ? static_cast<int32_t>(rows[0].size()) : 0;
    ASSERT_TRUE(layer.SetSize(w, h));
    for (int32_t r = 0; r < h; ++r)
        for (int32_t c = 0; c < w && c < static_cast<int32_t>(rows[r].size()); ++c)
            layer.SetTile(c, r, rows[r][c] == '#' ? 3 : CTileLayer::EmptyCell);
}

// An actor whose only animation has the box (left, top, right, bottom) around its origin,
// resting at (x, y).
inline void MakeActor(CActor& actor, float left, float top, float right, float bottom, float x,
                      float y)
{
    actor.CreateAnimations(1);
    actor.animations[0].SetFrameRect(left, right, top, bottom, 0.0f, 0);
    actor.position = CVector2(x, y);
    actor.previousPosition = actor.position;
}

// Sets the process-wide tile size for as long as it lives, then puts the old one back.
class ScopedTileSize {
public:
    explicit ScopedTileSize(int size) : savedSize_(TileSize), savedSizeF_(TileSizeF)
    {
        TileSize = size;
        TileSizeF = static_cast<float>(size);
    }
    ~ScopedTileSize()
    {
        TileSize = savedSize_;
        TileSizeF = savedSizeF_;
    }
    ScopedTileSize(const ScopedTileSize&) = delete;
    ScopedTileSize& operator=(const ScopedTileSize&) = delete;

private:
    int savedSize_;
    float savedSizeF_;
};

// Runs every test with 32-pixel tiles and restores the tile size afterwards.
class TileSizeTest : public ::testing::Test {
private:
    ScopedTileSize tileSize_{32};
};

} // namespace collision_test
