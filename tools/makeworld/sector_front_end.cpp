// Sector 7, the front end: eight one-screen rooms the hero walks through from door to door.
#include <initializer_list>

#include "room_shapes.h"
#include "sample_world.h"

namespace makeworld {
namespace {

constexpr int kSector = 7;

// Front-end rooms wear panels instead of rock, so they read as menus, not as the adventure.
RoomPlan Finish(const RoomShape& shape)
{
    RoomPlan room = shape.BuildPlain();
    for (uint16_t& id : room.layers[kMainLayer].cells)
        if (id != kEmptyTile)
            id = tiles::kPanel;
    return room;
}

RoomPlan MainMenuRoom()
{
    RoomShape s(32, 21);
    s.LeftDoor(0);  // 0: exit
    s.RightDoor(1); // 1: to the chosen profile's room
    return Finish(s);
}

RoomPlan ProfileRoom()
{
    RoomShape s(32, 21);
    // 0: delete, a door in mid-air that the hero jumps into, just below its label
    // "<Delete Profile" (room pixels 32-288 x 352-384) and above the walk to door 1.
    s.FreeDoor(3, 12, 1);
    s.LeftDoor(1);        // 1: main menu
    s.RightDoor(1);       // 2: adventure or arena
    s.Clear(31, 8, 1, 4);
    s.FreeDoor(31, 8, 1); // 3: closed for good
    RoomPlan room = Finish(s);
    // "Multiplayer Mode" is drawn in dark grey (black under the cursor): a light plate under
    // its rectangle (576-832 x 128-224). The other labels are light and stay on the dark room.
    TileLayer& near = room.layers[kNearLayer];
    near.image = tiles::kNearImage;
    near.tiles = tiles::PlateTable();
    near.Resize(32, 21);
    near.Fill(18, 4, 8, 3, tiles::kLabelPlate);
    return room;
}

enum class Wall { kLeft, kRight };

// A room of open wall doors, numbered in the order given.
RoomPlan WallDoorRoom(std::initializer_list<Wall> doors)
{
    RoomShape s(32, 21);
    for (Wall w : doors) {
        if (w == Wall::kLeft)
            s.LeftDoor(0);
        else
            s.RightDoor(0);
    }
    return Finish(s);
}

SectorPlan Links()
{
    SectorPlan sector{8, {{0, 0, 0, 0, 0}, {0, 1, 7, 1, 1}}};
    for (int profile = 1; profile <= 3; ++profile) {
        sector.links.push_back({profile, 0, 7, 4, 0});
        sector.links.push_back({profile, 1, 7, 0, 1});
        sector.links.push_back({profile, 2, 1, 0, 1});
        sector.links.push_back({profile, 3, 7, 5, 0});
    }
    sector.links.insert(sector.links.end(), {{4, 0, 7, 1, 0},
                                             {4, 1, 7, 0, 1},
                                             {5, 0, 7, 1, 3},
                                             {6, 0, 7, 1, 2},
                                             {6, 1, 1, 0, 1},
                                             {7, 0, 7, 1, 2},
                                             {7, 1, 8, 0, 0}});
    return sector;
}

} // namespace

SampleSector FrontEndSector()
{
    SampleSector sector;
    sector.number = kSector;
    sector.links = Links();
    sector.rooms[0] = MainMenuRoom();
    for (int profile = 1; profile <= 3; ++profile)
        sector.rooms[profile] = ProfileRoom();
    sector.rooms[4] = WallDoorRoom({Wall::kRight, Wall::kLeft}); // delete
    sector.rooms[5] = WallDoorRoom({Wall::kLeft});               // options
    sector.rooms[6] = WallDoorRoom({Wall::kLeft, Wall::kRight}); // adventure data
    sector.rooms[7] = WallDoorRoom({Wall::kLeft, Wall::kRight}); // multiplayer
    return sector;
}

} // namespace makeworld
