// Room shapes: walls, floors, door openings and staircases that the sample rooms are built from.
#pragma once

#include <cstdint>

#include "room_writer.h"
#include "tile_sets.h"

namespace makeworld {

// Where the climb up to a ceiling hatch lies, seen from the hatch.
enum class Stairs { kNone, kLeft, kRight };

// An adventure room on the 32-pixel grid. Door slots open the wall or floor where the door
// stands, so the hero can reach it, and return the door's index.
class RoomShape {
public:
    // columns x rows tiles, closed all round: ceiling row 0, floor on the last row, walls in
    // the first and last column.
    RoomShape(int columns, int rows);

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    RoomPlan& Plan() { return plan_; }

    void Solid(int column, int row, int w, int h, uint16_t id = tiles::kGround);
    void Clear(int column, int row, int w, int h);
    void Platform(int column, int row, int w) { Solid(column, row, w, 1, tiles::kPlatform); }

    // Wall doors, 4 tiles high; row -1 stands the door on the floor.
    int LeftDoor(uint16_t kind, uint16_t group = kNoGroup, int row = -1);
    int RightDoor(uint16_t kind, uint16_t group = kNoGroup, int row = -1);
    // Wall doors in rows 8-11, reached over a step and a ledge.
    int LeftHighDoor(uint16_t kind, uint16_t group = kNoGroup);
    int RightHighDoor(uint16_t kind, uint16_t group = kNoGroup);
    // Hatches, 4 tiles wide from `column`: in the floor, or in the ceiling with a climb up to it.
    int FloorHatch(int column, uint16_t kind, uint16_t group = kNoGroup);
    int CeilingHatch(int column, uint16_t kind, uint16_t group = kNoGroup, Stairs stairs = Stairs::kLeft);
    // A door anywhere, opening nothing.
    int FreeDoor(int column, int row, uint16_t kind, uint16_t group = kNoGroup);

    // The room with its background layers: layer 0 scrolls at half speed, layer 1 decorates.
    RoomPlan Build() const;
    // The room with layer 0 only; layer 1 has no image.
    RoomPlan BuildPlain() const;

private:
    int AddDoor(int column, int row, uint16_t kind, uint16_t group);
    TileLayer& Main() { return plan_.layers[kMainLayer]; }

    int columns_;
    int rows_;
    RoomPlan plan_;
};

} // namespace makeworld
