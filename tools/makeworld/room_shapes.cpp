// Room shapes: building the tile layers and door openings of the sample rooms.
#include "room_shapes.h"

#include <algorithm>

namespace makeworld {

using namespace tiles;

RoomShape::RoomShape(int columns, int rows) : columns_(columns), rows_(rows)
{
    TileLayer& main = Main();
    main.name = "main";
    main.image = kMainImage;
    main.tiles = MainTable();
    main.Resize(columns, rows);
    main.Fill(0, 0, columns, 1, kCeiling);
    main.Fill(0, rows - 1, columns, 1, kGround);
    main.Fill(0, 1, 1, rows - 2, kWall);
    main.Fill(columns - 1, 1, 1, rows - 2, kWall);
}

void RoomShape::Solid(int column, int row, int w, int h, uint16_t id) { Main().Fill(column, row, w, h, id); }

void RoomShape::Clear(int column, int row, int w, int h) { Main().Fill(column, row, w, h, kEmptyTile); }

int RoomShape::AddDoor(int column, int row, uint16_t kind, uint16_t group)
{
    plan_.doors.push_back({column, row, kind, group});
    return static_cast<int>(plan_.doors.size()) - 1;
}

int RoomShape::LeftDoor(uint16_t kind, uint16_t group, int row)
{
    if (row < 0)
        row = rows_ - 5;
    Clear(0, row, 1, 4);
    return AddDoor(0, row, kind, group);
}

int RoomShape::RightDoor(uint16_t kind, uint16_t group, int row)
{
    if (row < 0)
        row = rows_ - 5;
    Clear(columns_ - 1, row, 1, 4);
    return AddDoor(columns_ - 1, row, kind, group);
}

int RoomShape::LeftHighDoor(uint16_t kind, uint16_t group)
{
    // The ledge's top is 160 pixels above the step's and the step's 96 above the floor: each
    // within one jump.
    Clear(0, 8, 1, 4);
    Platform(1, 12, 6);
    Solid(10, rows_ - 4, 4, 3, kPlatform);
    return AddDoor(0, 8, kind, group);
}

int RoomShape::RightHighDoor(uint16_t kind, uint16_t group)
{
    Clear(columns_ - 1, 8, 1, 4);
    Platform(columns_ - 7, 12, 6);
    Solid(columns_ - 14, rows_ - 4, 4, 3, kPlatform);
    return AddDoor(columns_ - 1, 8, kind, group);
}

int RoomShape::FloorHatch(int column, uint16_t kind, uint16_t group)
{
    Clear(column, rows_ - 1, 4, 1);
    return AddDoor(column, rows_ - 1, kind, group);
}

int RoomShape::CeilingHatch(int column, uint16_t kind, uint16_t group, Stairs stairs)
{
    Clear(column, 0, 4, 1);
    if (stairs != Stairs::kNone) {
        // Three climbs of 128 pixels each: step, platform, then the platform under the hatch,
        // from which a jump takes the hero's head through it.
        Platform(column - 1, 8, 6);
        if (stairs == Stairs::kLeft) {
            Platform(column - 7, 12, 5);
            Solid(column - 13, rows_ - 5, 4, 4, kPlatform);
        } else {
            Platform(column + 6, 12, 5);
            Solid(column + 13, rows_ - 5, 4, 4, kPlatform);
        }
    }
    return AddDoor(column, 0, kind, group);
}

int RoomShape::FreeDoor(int column, int row, uint16_t kind, uint16_t group)
{
    return AddDoor(column, row, kind, group);
}

namespace {

TileLayer FarLayer(int columns, int rows)
{
    // Half the room's extra size: the layer scrolls at half the camera's speed.
    TileLayer far;
    far.name = "far";
    far.image = kFarImage;
    far.tiles = BackTable();
    far.Resize(32 + std::max(0, columns - 32) / 2, 21 + std::max(0, rows - 21) / 2);
    for (int r = 0; r < far.height; ++r)
        for (int c = 0; c < far.width; ++c)
            far.Set(c, r, static_cast<uint16_t>(((c / 2 + r / 2) % 2) + ((c * 7 + r * 3) % 11 == 0 ? 2 : 0)));
    return far;
}

TileLayer NearLayer(const TileLayer& main)
{
    // Decorations standing on the floors, every few columns.
    TileLayer near;
    near.name = "near";
    near.image = kNearImage;
    near.tiles = BackTable();
    near.Resize(main.width, main.height);
    for (int r = 1; r + 1 < main.height; ++r)
        for (int c = 1; c + 1 < main.width; ++c)
            if ((c * 5 + r) % 9 == 0 && main.At(c, r) == kEmptyTile && main.At(c, r + 1) != kEmptyTile)
                near.Set(c, r, static_cast<uint16_t>((c + r) % kBackTileCount));
    return near;
}

} // namespace

RoomPlan RoomShape::Build() const
{
    RoomPlan room = plan_;
    room.layers[kFarLayer] = FarLayer(columns_, rows_);
    room.layers[kNearLayer] = NearLayer(room.layers[kMainLayer]);
    return room;
}

RoomPlan RoomShape::BuildPlain() const
{
    RoomPlan room = plan_;
    room.layers[kFarLayer] = FarLayer(columns_, rows_);
    room.layers[kNearLayer] = TileLayer{};
    room.layers[kNearLayer].name = "near";
    return room;
}

} // namespace makeworld
