// CProfile: the save game and option store of the selected profile: the saved place,
// progress and rewards, keys and doors opened for good, options, both binding sets, the
// sector maps and the play clock.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class CSprite;
class CWorld;

// A door opened for good: its sector, its room and its index in that room.
struct DoorKey {
    uint16_t sector;
    uint16_t room;
    uint16_t door;
};

class CProfile {
public:
    // The map rows cover sectors 1 to 4; a row is a 10 x 10 grid stored row by row.
    static constexpr int MapSectors = 4;
    static constexpr int MapCells = 100;

    uint16_t savedSector;
    uint16_t savedRoom;
    int16_t savedDoor;        // 1 for a new game, -1 once a place is stored
    uint8_t readMeBeaten;
    uint8_t soundBossBeaten;
    uint8_t videoBossBeaten;
    uint8_t spareFlag;        // stored in the save file; nothing else uses it
    uint8_t roomRewardTaken;  // the health reward of a sector's room-11 text is granted
    uint8_t armUpgrade;       // the hand rests large
    uint8_t fireSuit;         // lava does no harm
    uint8_t healthUpgrades;   // one bit per upgrade taken
    uint8_t creditsSeen;
    uint8_t mouseSensitivity; // 1 to 9
    int8_t musicVolume;       // 0 to 10
    int8_t effectsVolume;     // 0 to 10
    uint8_t musicMuted;
    uint8_t effectsMuted;
    uint8_t soundEngine;      // 0 DirectMusic, 1 FMOD
    uint8_t keys[4];          // byte k is 1 once key k has been collected
    std::vector<DoorKey> openedDoors;
    // Binding set 0 (adventure) and 1 (arena), eighteen key codes each in action order.
    int32_t bindings[2][18];
    uint16_t armSlots;        // usable anchor slots of the weapon arm
    uint8_t crashSeen;        // the staged crash screen has been shown
    // Per sector 1-4 (row s - 1): '0' no room, '1' not yet seen, '2' the hero's cell, '3' seen.
    char visited[MapSectors][MapCells];
    // Per sector 1-4: the character '0' + the number of the room that covers each cell.
    char layout[MapSectors][MapCells];
    uint32_t playTime;        // ms counted so far
    uint32_t clockStart;      // tick count the play clock counts from; 0 while stopped

    // The one profile, created on first use and never destroyed.
    static CProfile* Instance();

    // New-game state: progress, options and keys cleared, the default bindings in the input
    // manager and in both sets, the map rows from the map files. Unless keepHero, the hero
    // also gets his plain images, the arm slot count and full health.
    void Reset(bool keepHero);
    // Stores the restore point.
    void SetPosition(uint16_t sector, uint16_t room);
    // The layout / visited row of the world's sector when it is 1 to 4; in the front end the
    // row of the saved sector (none when that is not 1 to 4); none for any other sector.
    char* GetSectorLayout(const CWorld* world);
    char* GetSectorVisited(const CWorld* world);
    // Reads the map file of sector s (1 to 4) into its rows. A file that cannot be opened
    // clears the visited row to zero bytes and keeps the layout row; a short file keeps the
    // cells it does not reach. Other sectors are ignored.
    void LoadSectorMap(int s);

    // Starts the play clock unless it runs already.
    void StartPlayClock();
    // Adds the time since the clock start to the play time, outside the front end and the
    // arena; returns the play time in ms.
    uint32_t UpdatePlayTime();
    // The play time as hours, an apostrophe, two-digit minutes, a double quote and two-digit
    // seconds, for example 1'02"05.
    std::string FormatPlayTime();

    // Writes the profile into the selected profile's save file, replacing it only once the
    // whole file is written; false when nothing is selected or the file cannot be written
    // (the old save is then left as it was).
    bool Save();
    // Resets the profile, then reads the selected profile's save file and applies it to the
    // hero, the key bindings and the sound engine. True when the whole file was read; false
    // when it is missing, of another version or ends before the option bytes (what was read
    // stays applied; a cut inside the map rows reloads them from the map files).
    bool Load();
    // Removes the selected profile's save file and starts afresh with no profile selected,
    // rebuilding the front end's room 0 and the hero's health.
    void Delete();
    // Reads the four visited rows (sector 1 first) from `stream`; false as soon as the end of
    // the file is reached inside a row.
    bool ReadVisitedMaps(FILE* stream);

private:
    CProfile();
    char* SectorRow(const CWorld* world, char (*rows)[MapCells]);
};

// The save file of the world's selected profile, "profile1.kzs" to "profile3.kzs"; empty with
// no profile selected (or no world).
std::string GetProfileFileName(const CWorld* world);

// The text FormatPlayTime gives for a play time of `ms` milliseconds.
std::string PlayTimeText(uint32_t ms);

// Gives the sprite the image at `path`, releasing its old one; a missing image changes
// nothing (the hero's suit after a load or the VideoBoss's reward).
void ReplaceTexture(CSprite& sprite, const char* path);
