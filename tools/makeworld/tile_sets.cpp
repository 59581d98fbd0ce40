// Tile sets: tile tables laid out on a grid.
#include "tile_sets.h"

namespace makeworld {

std::vector<TilePos> tiles::GridTable(int count, int perRow, int size)
{
    std::vector<TilePos> table;
    for (int i = 0; i < count; ++i)
        table.push_back({size * (i % perRow), size * (i / perRow)});
    return table;
}

} // namespace makeworld
