// CRoom: one room of a sector: its tile layers, its objects, and their loading from the
// room file.
#pragma once

#include "game/world/tile_layer.h"

#include <cstdint>
#include <cstdio>
#include <vector>

class CActor;
class CBlock;
class CButton;
class CDoor;
class CEnemy;
class CRoomItem;
class CSprite;
class CTextMenu;

class CRoom {
public:
    bool loaded;                     // the room file has been read completely
    uint8_t headerBytes[3];          // kept from the room file; nothing reads them
    CDoor* doors;                    // owned array of doorCount doors; a door's index is its place
    uint16_t doorCount;
    CTileLayer layers[3];            // 0 and 1 behind, 2 the main and collision layer
    std::vector<CEnemy*> enemies;    // owned: enemies, lava strips and spikes
    std::vector<CActor*> projectiles; // owned: shots of enemies and bosses
    std::vector<CButton*> switches;  // owned: switches and front-end buttons
    std::vector<CBlock*> blocks;     // owned: moving blocks
    std::vector<CSprite*> sprites;   // owned: decorations, drawn first
    std::vector<CRoomItem*> items;   // owned: keys, health upgrades, save stations
    CTextMenu* textMenu;             // owned, may be null: the room's text box

    // An empty room. Reseeds the C library's random generator with the tick count.
    CRoom();
    // Clears the room when it is loaded.
    ~CRoom();
    CRoom(const CRoom&) = delete;
    CRoom& operator=(const CRoom&) = delete;

    // Destroys every object of the room and empties its layers; the room is not loaded.
    void Clear();
    // Reads room `room` of `sector` from its room file unless the room is loaded: version 11
    // when the file starts with that version word, the older layout otherwise. A file that is
    // missing or cannot be read leaves the room empty and not loaded.
    void Load(uint16_t sector, uint16_t room);
    // Reads a version-11 room file from `stream`, positioned just behind the version word.
    // True when the room is complete and loaded; false, with the room cleared, when the
    // file is short, damaged or names an unknown room of the sector.
    bool LoadV11(FILE* stream, uint16_t sector, uint16_t room);
    // Reads an older-layout room file (no version word) from `stream` at its first byte,
    // with the same results as LoadV11.
    bool ReadLegacy(FILE* stream, uint16_t sector, uint16_t room);
    // With `all`, true when the room holds any enemy; otherwise true only for an enemy that
    // is neither lava nor a spike.
    bool HasEnemies(bool all) const;
};
