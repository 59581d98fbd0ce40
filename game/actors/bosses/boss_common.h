// What the bosses share: checked look-ups of the rooms, doors, blocks and text items they
// reach by fixed numbers, holding the hero in place, calling the hand back, the profile's
// opened doors.
#pragma once

#include "game/actors/state.h"
#include "game/app/control_loop.h"

#include <cstddef>
#include <cstdint>

class CBlock;
class CDoor;
class CEnemy;
class CHero;
class CRoom;
class CSprite;
class CTextMenu;
class CWorld;

namespace boss {

// The hero's room; null without a world.
CRoom* Room();
// The text menu of sector `sector` room `roomNo`; null when the room or its menu is missing.
CTextMenu* Menu(uint16_t sector, uint16_t roomNo);
// Sets the menu's state; nothing without a menu.
void SetMenuState(CTextMenu* menu, int32_t state);
// The anchor of the item `fromEnd` places before the last (0 the last); null when the menu
// has too few items or the item no anchor.
CSprite* AnchorFromEnd(CTextMenu* menu, int fromEnd);
// Door `door` of sector `sector` room `roomNo`; null when the room is not loaded or has no
// such door.
CDoor* Door(uint16_t sector, uint16_t roomNo, uint16_t door);
// Opens the door now, when it exists.
void OpenDoor(uint16_t sector, uint16_t roomNo, uint16_t door);
// Records the door in the profile as opened for good (once).
void KeepDoorOpen(uint16_t sector, uint16_t roomNo, uint16_t door);
// Block `index` of the room; null when the list is shorter.
CBlock* Block(CRoom* room, size_t index);

// Holds the hero where he stood: his x back to the previous x, no horizontal motion, the
// arm placed (and the hand on it with `placeHand`) and his health full.
void HoldHero(CHero& hero, bool placeHand = true);
// A hand that is not resting on the arm is called back.
void CallHandBack(CHero& hero);
// True while the hero walks or crouches (he stands on something).
bool HeroOnFeet(const CHero& hero);

// Block commands: hold (kept still, its wait starting now), stop (waits where it is),
// start (moves and waits at the end). `clearFlag` also makes the block inactive.
void HoldBlock(CBlock* block, uint32_t now, bool clearFlag);
void StopBlock(CBlock* block, bool clearFlag);
void StartBlock(CBlock* block, uint32_t now, bool clearFlag);

// The last enemy of the room with the kind; null when there is none.
CEnemy* LastOfKind(CRoom* room, int32_t kind);

// Sound requests; nothing without a sound system.
void Sfx(int32_t n);
void Music(int32_t n);
void Ambient(int32_t n);

// True when a ray from `from` along `d` meets a solid cell of the current room.
bool Blocked(float fromX, float fromY, float dx, float dy);

} // namespace boss
