// State functions: the plain function pointers through which every object of the game
// behaves, one signature per kind of owner, and the shared do-nothing state.
#pragma once

#include <cstdint>

class CHero;
class CBlock;
class CButton;
class CDoor;
class CRoomItem;
class CEnemy;
class CRoom;
class CWorld;

// The hero's state: (hero, now, frozen); frozen in the front end and while a save station
// holds him. The weapon arm's state has the same signature: (hero, now, hand stuck).
using HeroState = int32_t (*)(CHero* hero, uint32_t now, bool frozen);
using ArmState = HeroState;
// A block's state: (room, block, now).
using BlockState = int32_t (*)(CRoom* room, CBlock* block, uint32_t now);
// A switch's or front-end button's state: (room, button, now, 0).
using ButtonState = int32_t (*)(CRoom* room, CButton* button, uint32_t now, int32_t unused);
// A door's state: (door, now, 0, the door's index in its room).
using DoorState = int32_t (*)(CDoor* door, uint32_t now, int32_t unused, int32_t index);
// A room item's state: (item, now, 0).
using RoomItemState = int32_t (*)(CRoomItem* item, uint32_t now, int32_t unused);
// A death effect's state: (its index in the world's pending list, now, 0).
using DeathEffectState = int32_t (*)(int32_t index, uint32_t now, int32_t unused);
// An enemy's movement state and its three behaviour slots: (enemy, now, 0).
using EnemyState = int32_t (*)(CEnemy* enemy, uint32_t now, int32_t unused);
// A sector's per-frame update callback: (world, current room, now, 0).
using SectorUpdate = int32_t (*)(CWorld* world, CRoom* room, uint32_t now, int32_t unused);

// The shared empty state. `DoNothingState` converts to every state type above, so it can be
// stored in any state field, passed, called, and compared with a field
// (`hero->state == DoNothingState`). Each conversion always yields the same function, which
// does nothing and returns 0.
class CDoNothingState {
public:
    operator HeroState() const { return &Hero; }
    operator BlockState() const { return &Block; }
    operator ButtonState() const { return &Button; }
    operator DoorState() const { return &Door; }
    operator RoomItemState() const { return &RoomItem; }
    operator DeathEffectState() const { return &DeathEffect; }
    operator EnemyState() const { return &Enemy; }
    operator SectorUpdate() const { return &Sector; }

    int32_t operator()(CHero* h, uint32_t now, bool f) const { return Hero(h, now, f); }
    int32_t operator()(CRoom* r, CBlock* b, uint32_t now) const { return Block(r, b, now); }
    int32_t operator()(CRoom* r, CButton* b, uint32_t now, int32_t u) const
    {
        return Button(r, b, now, u);
    }
    int32_t operator()(CDoor* d, uint32_t now, int32_t u, int32_t i) const
    {
        return Door(d, now, u, i);
    }
    int32_t operator()(CRoomItem* i, uint32_t now, int32_t u) const { return RoomItem(i, now, u); }
    int32_t operator()(int32_t i, uint32_t now, int32_t u) const { return DeathEffect(i, now, u); }
    int32_t operator()(CEnemy* e, uint32_t now, int32_t u) const { return Enemy(e, now, u); }
    int32_t operator()(CWorld* w, CRoom* r, uint32_t now, int32_t u) const
    {
        return Sector(w, r, now, u);
    }

private:
    static int32_t Hero(CHero*, uint32_t, bool);
    static int32_t Block(CRoom*, CBlock*, uint32_t);
    static int32_t Button(CRoom*, CButton*, uint32_t, int32_t);
    static int32_t Door(CDoor*, uint32_t, int32_t, int32_t);
    static int32_t RoomItem(CRoomItem*, uint32_t, int32_t);
    static int32_t DeathEffect(int32_t, uint32_t, int32_t);
    static int32_t Enemy(CEnemy*, uint32_t, int32_t);
    static int32_t Sector(CWorld*, CRoom*, uint32_t, int32_t);
};

inline constexpr CDoNothingState DoNothingState{};
