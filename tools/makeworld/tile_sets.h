// Tile sets of the sample world: their image names, tile tables and the tile ids rooms use.
#pragma once

#include <cstdint>
#include <vector>

#include "room_writer.h"

namespace makeworld::tiles {

// Images in GameData\Sector0\.
inline constexpr const char* kFarImage = "sample_bg0.png";
inline constexpr const char* kNearImage = "sample_bg1.png";
inline constexpr const char* kMainImage = "sample_main.png";
inline constexpr const char* kArenaGridImage = "arena_grid.png";
inline constexpr const char* kArenaMainImage = "arena_main.png";

// sample_main.png: 256 x 256, 32 tiles of 32 x 32, eight to a row. The left 128 x 160 pixels
// hold the pieces blocks are cut from; tiles 4 to 7 and 12 to 15 are the room tiles.
inline constexpr int kMainTileCount = 32;
inline constexpr uint16_t kGround = 4;
inline constexpr uint16_t kWall = 5;
inline constexpr uint16_t kPlatform = 6;
inline constexpr uint16_t kCeiling = 7;
inline constexpr uint16_t kRock = 12;     // inside of thick floors and walls
inline constexpr uint16_t kWalkway = 13;  // metal walkway
inline constexpr uint16_t kPanel = 14;    // front-end floor and walls
inline constexpr uint16_t kColonelFloor = 25; // written by the final fight; a block piece

// sample_bg0.png and sample_bg1.png: 256 x 256, tiles 0 to 7 along the top row. sample_bg1.png
// also holds, as tile 8, the light plate the front end lays under labels drawn in dark colours,
// and as tiles 9 to 11 small signs standing on the floor with the numerals 1 to 3.
inline constexpr int kBackTileCount = 8;
inline constexpr uint16_t kLabelPlate = 8;
inline constexpr uint16_t kFirstNumberSign = 9;
inline constexpr int kNumberSignCount = 3;

// arena_main.png: 128 x 64, 24 tiles of 16 x 16; 1 to 17 trail pieces, 18 the wall.
inline constexpr int kArenaTileCount = 24;
inline constexpr uint16_t kArenaWall = 18;

// Table of `count` tiles of `size` pixels laid out `perRow` to a row from the top-left.
std::vector<TilePos> GridTable(int count, int perRow, int size);

inline std::vector<TilePos> MainTable() { return GridTable(kMainTileCount, 8, 32); }
inline std::vector<TilePos> BackTable() { return GridTable(kBackTileCount, 8, 32); }
inline std::vector<TilePos> PlateTable() { return GridTable(kLabelPlate + 1, 8, 32); }
inline std::vector<TilePos> SignTable() { return GridTable(kFirstNumberSign + kNumberSignCount, 8, 32); }
// The sign that shows n, from 1 to kNumberSignCount.
inline uint16_t NumberSign(int n) { return static_cast<uint16_t>(kFirstNumberSign + n - 1); }
inline std::vector<TilePos> ArenaGridTable() { return GridTable(1, 1, 16); }
inline std::vector<TilePos> ArenaMainTable() { return GridTable(kArenaTileCount, 8, 16); }

} // namespace makeworld::tiles
