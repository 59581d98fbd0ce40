// CEnemy and CEnemyBrain: every hostile thing of a room, with its kind, hit points, contact
// damage, movement state and the three behaviour slots its kind chooses.
#pragma once

#include "game/actors/sprite.h"

#include <cstdint>

class CRoom;
class CWorld;


// Kind codes; the name is the word of the kind's image file.
enum : int32_t {
    EnemyBit = 0,
    EnemyBit1 = 1,
    EnemyByte = 2,
    EnemyReadMe = 3,
    EnemyFile = 4,
    EnemyNoteBat = 5,
    EnemySoundBoss = 6,
    EnemySpeaker = 7,
    EnemyBigBug = 8, // BigBug and GridBug
    EnemyVideoBoss = 10,
    EnemyElectronGun = 11,
    EnemyDiskThrow = 12,
    EnemyLava = 666,
    EnemySpike = 667,
    EnemyGridBugRequest = 888, // set before SetupBigBug for a GridBug; the set-up makes it 8
    EnemyColonel = 6666,
};

// The behaviour body: the scratch actor and the numbers, times and slots the behaviours of
// each kind read and write. Times are game milliseconds.
class CEnemyBrain {
public:
    // Scratch memory: where the hero was last seen (-1 for a coordinate not remembered), and
    // per kind a saved frame, a look direction (speed field) and the like.
    CActor memory;
    uint32_t idleTime;
    uint32_t shotSpeed; // pixels per second
    int32_t stuckStep;  // walker at a wall: 0 try a jump, 1 wait to land, 2 decide; a busy flag
    uint8_t bossFlag;
    uint8_t bossTurnDone;
    int32_t jumpNumber; // a decision draw (0..99) equal to it jumps; -1 never
    int32_t stopNumber;
    int32_t fireWindowLow, fireWindowHigh; // fire draws are 0..999
    int32_t readMeNumber;
    uint32_t lastJumpTime, lastStopTime, lastShotTime, stunTime, decideTime, fireDrawTime;
    uint32_t jumpInterval, stopInterval, shotInterval;
    uint32_t decideInterval, fireDrawInterval;
    int32_t tally;
    int32_t fireCount;
    int32_t bossCounter;
    int32_t fireCountNeeded;
    int32_t patrolMinX, patrolMaxX;
    // A NoteBat's y at the right and at the left end of its line; for the others the larger
    // and the smaller y of their two points. A spike strip's end y.
    int32_t patrolRightY, patrolLeftY;
    EnemyState thinkSlot, previousThinkSlot;
    EnemyState attackSlot, previousAttackSlot;
    EnemyState extraSlot, previousExtraSlot;

    // Counters and times 0, every slot DoNothingState; the rest is the set-up's.
    CEnemyBrain();

    // Speed, idle time, shot speed, movement state and slots of the enemy's kind and variant;
    // the horizontal velocity becomes 0. Kinds without a row keep everything else.
    void SetBehaviour(CEnemy* enemy, int32_t variant);
};

class CEnemy : public CActor {
public:
    CEnemyBrain brain;
    // The surface a crawler, walker or BigBug clings to by its forward direction: 0 floor
    // (+x), 1 (+y), 2 ceiling (-x), 3 (-y); a NoteBat's leg; a spike strip's orientation.
    int32_t subKind;
    int32_t kind;
    int32_t hitPoints;     // below 0 the enemy is out of play and its death effect runs
    int32_t contactDamage; // what touching it costs the hero
    EnemyState movementState, previousMovementState;

    // Kind 0 at (0, 0), walking, 0 hit points, contact damage 1.
    CEnemy();
    ~CEnemy() override;

    // The set-ups per kind: position (the origin at the bottom centre of its cell), patrol
    // range, sheet and animations, hit points, contact damage and the random numbers of the
    // kind, then the brain's behaviour. False when the record cannot make the enemy (the
    // caller then drops it).
    bool SetupBit(int32_t variant, float x0, float y0, float x1, float y1);
    bool SetupByte(int32_t variant, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    bool SetupNoteBat(int32_t variant, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    // A GridBug when `kind` is EnemyGridBugRequest on entry, a BigBug otherwise.
    bool SetupBigBug(int32_t x0, int32_t y0, int32_t xEnd, int32_t y1);
    bool SetupDiskThrow(int32_t x0, int32_t y0, int32_t xEnd, int32_t y1);
    bool SetupFile(int32_t variant, int32_t x0, int32_t y0);
    bool SetupLava(int32_t variant, int32_t x0, int32_t y0);
    // The orientation is (code - T) / T with T the tile size; one outside 0..3 makes no strip.
    bool SetupSpike(int32_t code, int32_t x0, int32_t y0, int32_t length);
    // The bosses and their parts (game/actors/bosses/): beaten, a boss starts in its
    // defeated state; speakers may be null then.
    void SetupReadMe(int32_t variant, bool beaten, CRoom* room);
    void SetupSoundBoss(CEnemy* speaker0, CEnemy* speaker1, CEnemy* speaker2, CEnemy* speaker3,
                        CEnemy* speaker4, int32_t variant, bool beaten);
    void SetupVideoBoss(int32_t variant, bool beaten, CRoom* room);
    void SetupElectronGun(int32_t variant, IDirect3DTexture9* texture);
    void SetupColonel(CRoom* room);

    // The hero's hand struck the enemy at `index` of the room's list: a hit point lost (a
    // Bit1 only from behind, a BigBug stunned or righted), and a death effect once below 0.
    void TakeHit(int32_t index, CWorld* world, uint32_t now);

    // Movement states: (enemy, now, 0).
    static int32_t WalkCycleState(CEnemy* enemy, uint32_t now, int32_t unused);
    static int32_t HopState(CEnemy* enemy, uint32_t now, int32_t unused);
    static int32_t LandState(CEnemy* enemy, uint32_t now, int32_t unused);
    static int32_t FrameBySpeedState(CEnemy* enemy, uint32_t now, int32_t unused);
    static int32_t GroundState(CEnemy* enemy, uint32_t now, int32_t unused);
    static int32_t TurnState(CEnemy* enemy, uint32_t now, int32_t unused);
};
