// The ordinary enemies that do more than walk, run by the world update frame by frame as the
// main loop runs it: the File releasing Bits, the BigBug's and GridBug's flights between floor
// and ceiling, the Byte's aimed shots and its fire window, the line of sight of the shooters,
// and the DiskThrow's aim, throws, look ahead and homing disks.
#include "game/actors/arm.h"
#include "game/actors/death_effect.h"
#include "game/actors/enemies/behaviours.h"
#include "game/actors/enemy.h"
#include "game/actors/hero.h"
#include "game/world/motion.h"
#include "tests/world/sector_music_recorder.h"
#include "tests/world/wall_room_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using collision_test::DrawLayer;

// Cells are 32 pixels, as 60 columns make the 1920-pixel room below, so the solid rows that start
// at row 20 put the floor's top at 20 * 32 = 640.
constexpr float kFloorY = 640.0f;
// The ceiling rows are rows 0 to 9, so their bottom edge lies at 10 * 32 = 320.
constexpr float kCeilingY = 320.0f;

// Builds each room from text rows on the wall-room fixture and adds helpers that pin an enemy's
// random draws, so that each test controls when an enemy decides, fires or looks about.
class EnemyKindsTest : public collision_test::WallRoomTest {
protected:
    // A room `columns` cells wide and `rows` high, open above its floor at y 640 (none when
    // `floor` is false); with `ceiling` its ceiling is at y 320.
    void OpenRoom(int columns, bool floor = true, bool ceiling = false, int rows = 30)
    {
        // Every row starts empty; rows 20 and up become solid for the floor, and rows below 10
        // become solid for the ceiling, whatever the row count.
        std::vector<std::string> cells(rows, std::string(columns, '.'));
        for (int r = 0; r < rows; ++r)
            if ((floor && r >= 20) || (ceiling && r < 10))
                cells[r] = std::string(columns, '#');
        Draw(cells);
    }
    // Returns the enemy's place in the current room's list, which TakeHit takes as its first
    // argument; an enemy not in the list gives the list's size.
    int32_t IndexOf(const CEnemy* e) const
    {
        const auto& list = app->world->CurrentRoom()->enemies;
        return static_cast<int32_t>(std::find(list.begin(), list.end(), e) - list.begin());
    }

    // No decision draw ever comes: the walker neither stops nor jumps by chance.
    static void NoDecisions(CEnemy* e)
    {
        // With the decision time at the largest unsigned value the game clock never reaches it,
        // and a zero interval means no new decision time is scheduled.
        e->brain.decideTime = 0xFFFFFFFFu;
        e->brain.decideInterval = 0;
    }
    // No fire draw ever falls into the window.
    static void ShutFireWindow(CEnemy* e) { e->brain.fireWindowLow = e->brain.fireWindowHigh = 1000; }
    // Every frame draws, every draw falls into the window, and the first one fires.
    static void OpenFireWindow(CEnemy* e)
    {
        // The low end of 0 and the high end of 999 take in every draw. A needed count of -1 with a
        // count of 0 makes the first qualifying draw fire, as the fire-window test's cases show.
        // The zero intervals let a draw come each frame and let one shot follow another without a
        // wait.
        CEnemyBrain& b = e->brain;
        b.fireWindowLow = 0;
        b.fireWindowHigh = 999;
        b.fireCountNeeded = -1;
        b.fireCount = 0;
        b.shotInterval = 0;
        b.fireDrawInterval = 0;
        b.fireDrawTime = 0;
    }

    // The shots launched in the last frame: they still stand where they started.
    std::vector<CActor*> Launched() const
    {
        // A shot that has moved during a frame no longer matches its previous position, so only
        // shots made during the last frame pass this filter.
        std::vector<CActor*> fresh;
        for (CActor* p : app->world->CurrentRoom()->projectiles)
            if (p->position == p->previousPosition)
                fresh.push_back(p);
        return fresh;
    }
    void ClearShots()
    {
        // The test deletes each projectile itself before emptying the list, so that no shot is
        // left over for the next case.
        for (CActor* p : Room().projectiles)
            delete p;
        Room().projectiles.clear();
    }

    // A DiskThrow on the floor that never looks about by chance.
    CEnemy* Thrower(float x, uint8_t facing, float y = kFloorY)
    {
        // The last two bounds run the walk to x 60 * 32 - 32 = 1888, the left edge of the last
        // column. Shutting the fire window keeps a look about from starting, since a fire window
        // is what starts one. Facing 0 is right and 1 is left.
        auto* e = new CEnemy();
        e->SetupDiskThrow(int32_t(x), int32_t(y), 60 * 32 - 32, int32_t(y));
        AddEnemy(e);
        ShutFireWindow(e);
        e->facing = facing;
        return e;
    }
};

// Where a shot starting at `from` with velocity `v` crosses the vertical line x.
float HeightAt(const CVector2& from, const CVector2& v, float x)
{
    // A straight line with no gravity; it needs v.x nonzero. For example, from (600, 600) with v
    // (200, -100), at x 800 it gives 600 - 100 * 200 / 200 = 500.
    return from.y + v.y * (x - from.x) / v.x;
}

TEST_F(EnemyKindsTest, AFileReleasesAsManyBitsAsItIsOpen)
{
    // Only the floor is solid, and the room is wide enough that the hero at x 1700 is well away
    // from the File at x 200.
    OpenRoom(60);
    PlaceHero(1700, kFloorY); // far from the Bits

    // Frames 0 to 6 run from open to closed. A hit at frame 0 or 1 releases all three Bits, at
    // frame 3 two, at frame 5 one, and closed at frame 6 none. `resting` is written to stuckStep,
    // which is 1 after a release.
    struct Case {
        const char* name;
        uint16_t frame;
        int32_t resting;
        bool hit, fireWindow;
        std::vector<float> heights; // of the Bits above the File's feet, in their order
        bool hurtFrame;             // it shows frame 7
        uint32_t notBefore;         // ms until the release
    } const cases[] = {
        {"open at a fire window", 0, 0, false, true, {32, 5, 64}, false, 0},
        {"hit while open", 0, 0, true, false, {32, 5, 64}, true, 0},
        {"hit at the first stage of opening", 1, 0, true, false, {32, 5, 64}, true, 0},
        {"hit at stage 3 of opening", 3, 0, true, false, {5, 64}, true, 0},
        {"hit at stage 5 of opening", 5, 0, true, false, {64}, true, 0},
        {"hit while resting closed", 6, 1, true, false, {}, true, 0},
        // It rests 1500 ms, then opens stage by stage, at least 50 ms a stage.
        {"resting closed at a fire window", 6, 1, false, true, {32, 5, 64}, false, 1500 + 5 * 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetupFile's first argument is 2, yet three hit points are expected before a hit, as the
        // check after TakeHit shows.
        auto* file = new CEnemy();
        ASSERT_TRUE(file->SetupFile(2, 200, static_cast<int32_t>(kFloorY)));
        AddEnemy(file);
        file->currentFrame = c.frame;
        file->brain.stuckStep = c.resting;
        file->brain.lastJumpTime = World().gameTime; // no stage is due yet
        if (c.fireWindow)
            OpenFireWindow(file);
        else
            ShutFireWindow(file);
        // A hit costs one hit point and, while the File is open or opening, sets off the release
        // at once, with no fire window.
        if (c.hit)
            file->TakeHit(IndexOf(file), &World(), World().gameTime);
        EXPECT_EQ(file->hitPoints, c.hit ? 2 : 3);

        std::vector<CEnemy*> bits;
        bool hurt = false;
        const uint32_t start = World().gameTime;
        // At 16 ms a frame, 250 frames cover 4000 ms, long enough for the resting case's 1750 ms
        // wait.
        for (int i = 0; i < 250; ++i) { // 4 seconds
            // A release shows up as growth of the enemy list, with the new Bits appended after the
            // enemies that were already there.
            const size_t before = Room().enemies.size();
            Pass();
            // Frame 7 may show for only part of the run, so it is recorded on any frame rather
            // than at the end.
            hurt |= file->currentFrame == 7;
            if (Room().enemies.size() == before)
                continue;
            ASSERT_TRUE(bits.empty()) << "one release only, at frame " << i;
            for (size_t k = before; k < Room().enemies.size(); ++k)
                bits.push_back(Room().enemies[k]);
            // With the window shut after a release, no later draw can open it again within the 4
            // seconds, so a second release would mean the File releases without one.
            ShutFireWindow(file);
            // For the resting case the release comes after at least 1500 + 5 * 50 = 1750 ms; the
            // other cases release on the first frame.
            EXPECT_GT(World().gameTime - start, c.notBefore);
            ASSERT_EQ(bits.size(), c.heights.size());
            for (size_t k = 0; k < bits.size(); ++k) {
                const CEnemy* bit = bits[k];
                EXPECT_EQ(bit->kind, EnemyBit);
                EXPECT_EQ(bit->subKind, 0) << "a floor Bit";
                // Each Bit starts at the File's x of 200 and at its listed height above the feet,
                // so a height of 32 puts it at y 608.
                EXPECT_EQ(bit->position, CVector2(200, kFloorY - c.heights[k]));
                EXPECT_EQ(bit->time, World().gameTime);
                const float vx = std::fabs(bit->velocity.x);
                // The horizontal speed may point either way, but its size lies between 32 and 95.
                EXPECT_TRUE(vx >= 32 && vx <= 95) << bit->velocity.x;
            }
            // After the release a hit File shows frame 7, and an unhit one shows frame 6, closed.
            EXPECT_EQ(file->currentFrame, c.hit ? 7 : 6);
            EXPECT_EQ(file->brain.stuckStep, 1) << "it rests after releasing";
            const CVector2 at = bits[0]->position;
            Pass();
            // A step from a stale clock would carry it a hundred pixels and more; one frame's
            // walk, a press onto its floor and a hop are less than 25.
            EXPECT_LT((bits[0]->position - at).Length(), 25.0f) << "its clock starts at its release";
        }
        // This check catches the cases that expect no Bits, where the loop body never runs.
        EXPECT_EQ(bits.size(), c.heights.size());
        EXPECT_EQ(hurt, c.hurtFrame);
        EXPECT_EQ(file->contactDamage, 0) << "harmless to touch";
        // The File and its Bits go before the next case, so the list's growth counts only that
        // case's release.
        RemoveEnemies();
    }
}

TEST_F(EnemyKindsTest, BigBugsAndGridBugsFlyToTheCeilingAndBack)
{
    // Floor at 640 and ceiling at 320 give the bug 320 pixels to fly between them.
    OpenRoom(60, true, true);
    PlaceHero(1800, kFloorY);
    test::RecordingSound sound;

    struct Case {
        const char* name;
        bool gridBug;
        const char* flipSound;
        float up; // its box's top extent
    } const cases[] = {
        {"BigBug", false, "sfx 11", 62},
        {"GridBug", true, "sfx 12", 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* bug = new CEnemy();
        // The GridBug comes from the same setup as the BigBug and is told apart only by the kind
        // set before SetupBigBug; it differs in its flip sound and in its box's top.
        if (c.gridBug)
            bug->kind = EnemyGridBugRequest;
        ASSERT_TRUE(bug->SetupBigBug(300, static_cast<int32_t>(kFloorY), 60 * 32 - 32,
                                     static_cast<int32_t>(kFloorY)));
        AddEnemy(bug);
        NoDecisions(bug);
        ShutFireWindow(bug);
        // Starting in the right-walk slot after idling sets it walking right at once, and the five
        // frames let it settle on the floor.
        bug->brain.thinkSlot = WalkerRight;
        bug->brain.previousThinkSlot = WalkerIdle;
        for (int i = 0; i < 5; ++i)
            Pass();
        ASSERT_EQ(bug->acceleration.y, 0.0f) << "it stands on the floor";
        EXPECT_FLOAT_EQ(bug->velocity.x, 400) << "the full step on the ground";
        // Take empties the recorder here, so the later checks see only the sounds made by the
        // flight.
        test::RecordingSound::Take();

        // Up: over the top of its jump it turns over and falls upwards onto the ceiling.
        EnemyJump(bug);
        // subKind tracks the surface: 0 on the floor, 1 flying up, 2 on the ceiling and 3 flying
        // down, as the two sequences checked below show.
        std::vector<int32_t> surfaces = {0};
        bool airStep = false;
        // The loop stops as soon as it reaches the ceiling, or after 300 frames, which is 4.8 s at
        // 16 ms a frame.
        for (int i = 0; i < 300 && bug->subKind != 2; ++i) {
            Pass();
            const bool same = bug->subKind == surfaces.back(); // its picture follows a frame later
            if (!same)
                surfaces.push_back(bug->subKind);
            // A nonzero vertical acceleration means it is airborne, where the step is cut to a
            // third: 400 * 0.33333334, about 133.3.
            if (bug->acceleration.y != 0.0f && bug->subKind == 1) {
                airStep = true;
                EXPECT_FLOAT_EQ(bug->velocity.x, 400 * 0.33333334f) << "a third in the air";
                if (same) {
                    EXPECT_EQ(bug->currentAnimation, 1);
                }
            }
        }
        EXPECT_TRUE(airStep);
        EXPECT_EQ(surfaces, (std::vector<int32_t>{0, 1, 2}));
        EXPECT_EQ(test::RecordingSound::Take(), c.flipSound);
        for (int i = 0; i < 5; ++i)
            Pass();
        EXPECT_EQ(bug->subKind, 2);
        EXPECT_EQ(bug->currentAnimation, 1) << "upside down";
        // Hanging upside down puts its position below the ceiling by its box's top extent: 320 +
        // 62 = 382 for the BigBug and 320 + 28 = 348 for the GridBug.
        EXPECT_NEAR(bug->position.y, kCeilingY + c.up, 1.0f) << "hanging from the ceiling";
        EXPECT_EQ(bug->acceleration.y, 0.0f) << "it has found the ceiling as its ground";
        EXPECT_FLOAT_EQ(bug->velocity.x, 400);

        // And down again.
        EnemyJump(bug);
        surfaces = {2};
        for (int i = 0; i < 300 && bug->subKind != 0; ++i) {
            Pass();
            const bool same = bug->subKind == surfaces.back();
            if (!same)
                surfaces.push_back(bug->subKind);
            // On the way down, the animation shows 0 once it has caught up with subKind 3, a frame
            // after the change.
            if (same && bug->subKind == 3) {
                EXPECT_EQ(bug->currentAnimation, 0);
            }
        }
        EXPECT_EQ(surfaces, (std::vector<int32_t>{2, 3, 0}));
        EXPECT_EQ(test::RecordingSound::Take(), c.flipSound);
        for (int i = 0; i < 5; ++i)
            Pass();
        EXPECT_EQ(bug->currentAnimation, 0);
        // Back on the floor it is within 1.5 pixels of y 640 and walks again.
        EXPECT_NEAR(bug->position.y, kFloorY, 1.5f);
        EXPECT_EQ(bug->movementState, CEnemy::WalkCycleState);
        RemoveEnemies();
    }
}

TEST_F(EnemyKindsTest, AHitStunsABigBugForTwoAndAHalfToThreeAndAHalfSeconds)
{
    OpenRoom(60);
    PlaceHero(1800, kFloorY);
    std::vector<uint32_t> stuns;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        auto* bug = new CEnemy();
        // It starts one pixel below the floor's top and settles onto it within the five frames
        // that follow.
        ASSERT_TRUE(bug->SetupBigBug(600, int32_t(kFloorY) + 1, 60 * 32 - 32, int32_t(kFloorY) + 1));
        AddEnemy(bug);
        NoDecisions(bug);
        ShutFireWindow(bug);
        bug->brain.thinkSlot = WalkerRight;
        for (int i = 0; i < 5; ++i)
            Pass();
        ASSERT_EQ(bug->hitPoints, 2);

        const uint32_t hitAt = World().gameTime;
        // Index 0 is right because the bug is the only enemy in the room.
        bug->TakeHit(0, &World(), hitAt);
        EXPECT_EQ(bug->hitPoints, 1);
        uint32_t over = 0;
        // The extra slot turning to GridBugFlip marks the end of the stun. Until then, each frame
        // checks that it lies on its back and cannot walk.
        for (int i = 0; i < 300 && over == 0; ++i) {
            Pass();
            if (bug->brain.extraSlot == GridBugFlip) {
                over = World().gameTime;
                break;
            }
            EXPECT_EQ(bug->currentAnimation, 1) << "on its back";
            EXPECT_EQ(bug->velocity.x, 0.0f) << "it cannot walk";
            EXPECT_EQ(bug->brain.thinkSlot, WalkerIdle);
            // Only run 1 hits again: the 16-ms window catches exactly one frame about a second
            // into the stun.
            if (run == 1 && World().gameTime - hitAt >= 1000 && World().gameTime - hitAt < 1016) {
                // A hit on the stunned bug rights it and costs nothing...
                bug->TakeHit(0, &World(), World().gameTime);
                EXPECT_EQ(bug->brain.extraSlot, GridBugFlip);
                EXPECT_EQ(bug->hitPoints, 1);
                // The stun's stop time is set back by idleTime from now, so the idle wait counts
                // as already over.
                EXPECT_EQ(bug->brain.lastStopTime, World().gameTime - bug->brain.idleTime);
                // ...and a damaging one soon after keeps the stun's old start.
                Pass();
                bug->TakeHit(0, &World(), World().gameTime);
                EXPECT_EQ(bug->hitPoints, 0);
                EXPECT_EQ(bug->brain.extraSlot, GridBugStunned);
            }
        }
        ASSERT_NE(over, 0u);
        // The stun lasts more than 2500 ms and at most 3500 ms plus two 16-ms frames.
        EXPECT_GT(over - hitAt, 2500u);
        EXPECT_LE(over - hitAt, 3500u + 32u);
        stuns.push_back(over - hitAt);
        EXPECT_EQ(bug->currentAnimation, 0);
        EXPECT_EQ(bug->movementState, CEnemy::WalkCycleState);
        EXPECT_TRUE(World().deathEffects.empty());
        // Three damaging hits in all beat it.
        bug->TakeHit(0, &World(), World().gameTime);
        // Runs 0 and 2 have had only one damaging hit, which leaves one hit point, so this hit
        // takes it to zero without a death effect. Run 1 was already at zero, so this third
        // damaging hit beats it and leaves a death effect.
        EXPECT_EQ(World().deathEffects.empty(), run != 1);
        // The test frees the death effects itself, so the next run starts with none.
        for (CDeathEffect* effect : World().deathEffects)
            delete effect;
        World().deathEffects.clear();
        RemoveEnemies();
    }
    // All three runs lasting at least 16 ms less than 3500 would be unlikely if no random part
    // were taken off, which is why the shortest is checked.
    EXPECT_LT(*std::min_element(stuns.begin(), stuns.end()), 3500u - 16u) << "a random part is taken off";
}

TEST_F(EnemyKindsTest, AByteAimsItsShotAtTheHero)
{
    OpenRoom(60);
    const CVector2 byteAt(600, kFloorY);
    struct Case {
        const char* name;
        CVector2 hero;
        uint8_t facing;
    } const cases[] = {
        {"ahead on the right", CVector2(900, kFloorY), 0},
        {"up on the left", CVector2(350, 420), 1},
        {"straight above", CVector2(600, 250), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two of the hero's places are in the air, so he is put back at the same spot before each
        // frame to keep the target still while he falls.
        PlaceHero(c.hero.x, c.hero.y);
        auto* byte = new CEnemy();
        ASSERT_TRUE(byte->SetupByte(2, int32_t(byteAt.x), int32_t(byteAt.y), int32_t(byteAt.x) + 300,
                                    int32_t(byteAt.y)));
        AddEnemy(byte);
        byte->brain.thinkSlot = DoNothingState; // it stands and shoots
        // It is set to face away from the hero, so the check below shows that shooting turns it
        // toward him.
        byte->facing = c.facing ? 0 : 1;        // turned away from the hero
        OpenFireWindow(byte);
        // Setting the last shot time to 0 marks a Byte that has never shot.
        byte->brain.lastShotTime = 0; // it has never shot

        // Even with the window open, no shot comes on the first frame.
        Pass();
        EXPECT_TRUE(Launched().empty()) << "the first shot waits";
        std::vector<CActor*> shots;
        int frames = 1;
        for (; frames < 80 && shots.empty(); ++frames) {
            PlaceHero(c.hero.x, c.hero.y);
            Pass();
            shots = Launched();
        }
        ASSERT_EQ(shots.size(), 1u);
        // 1000 / 16 + 2 = 64 frames, which is a second of 16-ms frames plus slack.
        EXPECT_LE(frames, 1000 / 16 + 2) << "within a second";
        const CActor& shot = *shots[0];
        // The shot starts 40 pixels above the Byte's feet and aims at a point 48 pixels above the
        // hero's feet.
        const CVector2 s(byte->position.x, byte->position.y - 40);
        const CVector2 t(World().hero.body.position.x, World().hero.body.position.y - 48);
        EXPECT_EQ(shot.position, s);
        EXPECT_EQ(shot.previousPosition, s);
        EXPECT_EQ(byte->facing, c.facing) << "it turns to the hero";
        const float speed = shot.velocity.Length();
        // The speed lies in 256 ± 24, with a small slack for float rounding.
        EXPECT_TRUE(speed >= 256 - 24 - 0.01f && speed <= 256 + 24 + 0.01f) << speed;
        // In the straight-above case the hero's x is 600, the same as the Byte's, so HeightAt
        // would divide by zero; the shot must instead go straight up at full speed.
        if (t.x == s.x) {
            EXPECT_EQ(shot.velocity.x, 0.0f);
            EXPECT_FLOAT_EQ(shot.velocity.y, -speed) << "full speed up";
        } else {
            EXPECT_EQ(shot.velocity.x > 0, t.x > s.x);
            // Carried on a straight line to the hero's x, the shot must pass within 29.5 pixels of
            // the aimed point.
            const float y = HeightAt(s, shot.velocity, t.x);
            EXPECT_TRUE(y >= t.y - 29.5f && y <= t.y + 29.5f) << y << " for " << t.y;
        }
        // Each shot's first animation carries this fixed collision box.
        const CFrameRect& box = shot.animations[0].box;
        EXPECT_EQ(box.left, 12);
        EXPECT_EQ(box.right, 12);
        EXPECT_EQ(box.top, 25);
        EXPECT_EQ(box.bottom, -5);
        EXPECT_EQ(box.extra, 12);
        ClearShots();
        RemoveEnemies();
    }
}

TEST_F(EnemyKindsTest, TheFireWindowCountsQualifyingDrawsBeforeAShot)
{
    OpenRoom(60);
    PlaceHero(1500, kFloorY);
    struct Case {
        const char* name;
        int32_t needed;
        int32_t low;
        // The 300-ms interval is counted from the last shot time, which is set to now below.
        uint32_t gap; // ms between shots with 16-ms frames and a 300-ms shot interval
    } const cases[] = {
        {"the first qualifying draw", -1, 0, 304},
        {"the second qualifying draw", 0, 0, 320},
        {"the fourth qualifying draw", 2, 0, 352},
        {"no draw in the window", -1, 1000, 0},
    };
    for (const Case& c : cases) {
        // The gaps follow from the counts: with needed -1, the first frame past 300 ms fires, at
        // 19 * 16 = 304 ms. Each extra qualifying draw needed adds one 16-ms frame: 320 ms for
        // needed 0 and 352 ms for needed 2.
        SCOPED_TRACE(c.name);
        auto* byte = new CEnemy();
        ASSERT_TRUE(byte->SetupByte(2, 600, int32_t(kFloorY), 900, int32_t(kFloorY)));
        AddEnemy(byte);
        byte->brain.thinkSlot = DoNothingState;
        OpenFireWindow(byte);
        // A low end of 1000 lies above the high end of 999, so no draw can qualify and no shot
        // follows.
        byte->brain.fireWindowLow = c.low;
        byte->brain.fireCountNeeded = c.needed;
        byte->brain.shotInterval = 300;
        // The first gap is measured from this moment, which is also the last shot time, so the
        // first shot waits a full interval like the rest.
        byte->brain.lastShotTime = World().gameTime;
        std::vector<uint32_t> times = {World().gameTime};
        for (int i = 0; i < 100; ++i) {
            PlaceHero(1500, kFloorY);
            Pass();
            if (!Launched().empty())
                times.push_back(World().gameTime);
        }
        if (c.gap == 0) {
            EXPECT_EQ(times.size(), 1u);
        } else {
            // 100 frames is 1600 ms, which holds at least four shots even at the 352-ms gap.
            ASSERT_GE(times.size(), 4u);
            for (size_t k = 1; k < times.size(); ++k)
                EXPECT_EQ(times[k] - times[k - 1], c.gap) << "shot " << k;
        }
        ClearShots();
        RemoveEnemies();
    }
}

TEST_F(EnemyKindsTest, AnEnemySeesTheHeroAheadWithinTheViewsReach)
{
    // The cases pin the reach's edge in both directions: from x 300 a hero at 843 is seen and one
    // at 844 is not, while near each edge of the room a much longer gap is still seen.
    OpenRoom(60); // 1920 pixels wide
    enum Memory { Forgetting, Remembering };
    struct Case {
        const char* name;
        float enemyX, heroX;
        uint8_t facing;
        Memory memory;
        bool heroWalks, wall;
        bool seen;
        uint8_t facingAfter;
    } const cases[] = {
        {"ahead on the right", 300, 700, 0, Forgetting, true, false, true, 0},
        {"just beyond the reach", 300, 844, 0, Forgetting, true, false, false, 0},
        {"just within the reach", 300, 843, 0, Forgetting, true, false, true, 0},
        {"near the right edge the reach grows", 899, 1800, 0, Forgetting, true, false, true, 0},
        {"near the right edge, just beyond", 895, 1800, 0, Forgetting, true, false, false, 0},
        {"behind a walking hero it turns", 300, 700, 1, Forgetting, true, false, false, 0},
        {"behind a hero who is not walking", 300, 700, 1, Forgetting, false, false, false, 1},
        {"behind, but it remembers him", 300, 700, 1, Remembering, false, false, true, 0},
        {"a wall between", 300, 700, 0, Forgetting, true, true, false, 0},
        {"a wall between a walking hero and its back", 300, 700, 1, Forgetting, true, true, false, 1},
        {"ahead on the left", 700, 300, 1, Forgetting, true, false, true, 1},
        {"near the left edge the reach grows", 1020, 100, 1, Forgetting, true, false, true, 1},
        {"near the left edge, just beyond", 1025, 100, 1, Forgetting, true, false, false, 1},
        {"at the hero's own x", 300, 300, 0, Remembering, true, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> cells(30, std::string(60, '.'));
        for (int r = 20; r < 30; ++r)
            cells[r] = std::string(60, '#');
        // The wall is a one-column stack in column 16, rows 15 to 19, so it spans x 512 to 544
        // between an enemy at 300 and a hero at 700.
        if (c.wall)
            for (int r = 15; r < 20; ++r)
                cells[r][16] = '#';
        Draw(cells);
        PlaceHero(c.heroX, kFloorY);
        // The seen cases copy this velocity into the enemy's memory, so its distinct value shows
        // where the memory came from.
        World().hero.body.velocity = CVector2(-20, 5);
        // Walking or jumping decides the behind cases: a walking hero behind it makes it turn
        // without seeing him yet, and a jumping one leaves it facing as it was.
        World().hero.state = c.heroWalks ? &CHero::WalkState : &CHero::JumpState;
        // A little above the floor: a level ray along a cell edge meets no cell.
        CEnemy e;
        // The enemy is a local that is never added to the room, so CanSeeHero is called directly
        // with no frame passing. Its walk bounds are its own x.
        e.SetupByte(1, int32_t(c.enemyX), int32_t(kFloorY) - 4, int32_t(c.enemyX), int32_t(kFloorY) - 4);
        e.facing = c.facing;
        // A remembered position of (-1, -1) stands for no memory; any other value, here (50, 60),
        // counts as remembering the hero, which lets it see him behind its back.
        const CVector2 remembered = c.memory == Remembering ? CVector2(50, 60) : CVector2(-1, -1);
        e.brain.memory.position = remembered;
        e.brain.memory.velocity = CVector2(0, 0);
        // Tally 7 and distance -5 are markers: a sighting resets the tally to 0 and writes the
        // distance, and a miss leaves both as they were.
        e.brain.tally = 7;
        float distance = -5;
        EXPECT_EQ(CanSeeHero(&e, &World(), distance), c.seen);
        EXPECT_EQ(e.facing, c.facingAfter);
        if (c.seen) {
            // The distance is the horizontal gap, so the first case gives 700 - 300 = 400.
            EXPECT_FLOAT_EQ(distance, std::fabs(c.heroX - c.enemyX));
            EXPECT_EQ(e.brain.memory.position, World().hero.body.position);
            EXPECT_EQ(e.brain.memory.velocity, CVector2(-20, 5));
            EXPECT_EQ(e.brain.tally, 0);
        } else {
            EXPECT_EQ(distance, -5);
            EXPECT_EQ(e.brain.memory.position, remembered);
            EXPECT_EQ(e.brain.tally, 7);
        }
    }
}

// The DiskThrow, floating where it is put in an empty room, with the hero floating too: one
// frame per case, so that neither moves more than a fraction of a pixel.
TEST_F(EnemyKindsTest, ADiskThrowAimsByTheAngleToTheHeroAndThrowsAtHim)
{
    // Neither floor nor ceiling is drawn, and 40 rows make the room tall enough for y 1100, so the
    // thrower and the hero both hang in the air.
    OpenRoom(60, false, false, 40);
    struct Case {
        const char* name;
        CVector2 enemy;
        float ahead; // the hero's x from it, negative on its left
        float above; // the hero's chest (64 pixels above his feet) above its hand (66 above its own)
        uint16_t frame;
    } const cases[] = {
        {"level, right", CVector2(800, 700), 200, 0, 3},
        {"level, left", CVector2(800, 700), -200, 0, 3},
        {"within 15 degrees above", CVector2(800, 700), 200, 50, 3},
        {"within 15 degrees below", CVector2(800, 700), -200, -50, 3},
        {"up to 45 degrees", CVector2(800, 700), 200, 120, 2},
        {"up to 75 degrees", CVector2(800, 900), -200, 400, 1},
        {"steeper up", CVector2(800, 1100), 200, 800, 0},
        {"down to 45 degrees", CVector2(800, 300), 200, -120, 4},
        {"down to 75 degrees", CVector2(800, 300), -200, -400, 5},
        {"steeper down", CVector2(800, 300), 200, -800, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hero's feet are placed so that his chest, 64 above them, is `above` pixels over the
        // hand, 66 above the thrower's feet; the level case puts them at 700 - 66 + 64 = 698.
        PlaceHero(c.enemy.x + c.ahead, c.enemy.y - 66 - c.above + 64);
        // It is set facing the hero, so the check below is not about turning.
        CEnemy* thrower = Thrower(c.enemy.x, c.ahead > 0 ? 0 : 1, c.enemy.y);
        Pass();
        EXPECT_EQ(thrower->currentAnimation, 1);
        EXPECT_EQ(thrower->currentFrame, c.frame);
        EXPECT_EQ(thrower->movementState, CEnemy::GroundState);
        const std::vector<CActor*> disks = Launched();
        ASSERT_EQ(disks.size(), 1u);
        const CActor& disk = *disks[0];
        // The disk starts 20 pixels ahead of the thrower and 90 pixels above its feet.
        const CVector2 start(thrower->position.x + (c.ahead > 0 ? 20.0f : -20.0f), thrower->position.y - 90);
        EXPECT_EQ(disk.position, start);
        EXPECT_EQ(disk.speed, 1.0f) << "the mark of a disk not yet sent back";
        const float speed = disk.velocity.Length();
        // The speed lies from 256 + 500 to 256 + 599, with slack for float rounding.
        EXPECT_TRUE(speed >= 256 + 500 - 0.05f && speed <= 256 + 599 + 0.05f) << speed;
        const CVector2 hero = World().hero.body.position;
        const float y = HeightAt(start, disk.velocity, hero.x);
        // Carried on to the hero's x, the disk passes within 9.5 pixels of a point 82 above his
        // feet.
        EXPECT_TRUE(std::fabs(y - (hero.y - 82)) <= 9.5f) << y << " for " << hero.y - 82;
        ClearShots();
        RemoveEnemies();
    }
}

TEST_F(EnemyKindsTest, ADiskThrowThrowsEveryHalfSecondAndWalksOnTwoSecondsAfterItsLastThrow)
{
    OpenRoom(60);
    CEnemy* thrower = Thrower(600, 0);
    std::vector<uint32_t> throws;
    // At 16 ms a frame, 75 frames cover 1200 ms, which holds three throws at 512 ms apart.
    for (int i = 0; i < 75; ++i) { // 1.2 seconds with the hero ahead, out of the disks' way
        PlaceHero(900, 400);
        Pass();
        if (!Launched().empty())
            throws.push_back(World().gameTime);
        // The shots are removed every frame, so none flies into the hero, and Launched finds only
        // the newest throw.
        ClearShots();
    }
    ASSERT_EQ(throws.size(), 3u);
    // 512 = 32 * 16 ms is the first frame past 500 ms.
    EXPECT_EQ(throws[1] - throws[0], 512u) << "the first frame more than 500 ms on";
    EXPECT_EQ(throws[2] - throws[1], 512u);
    EXPECT_EQ(thrower->velocity.x, 0.0f) << "it stands while it throws";

    // Out of sight, far behind it: it stands until 2000 ms after the last throw.
    uint32_t walked = 0;
    for (int i = 0; i < 200 && walked == 0; ++i) {
        // The hero at x 40 is behind a thrower near x 600 that faces right, and out of its sight.
        PlaceHero(40, kFloorY);
        Pass();
        if (thrower->velocity.x != 0.0f)
            walked = World().gameTime;
    }
    ASSERT_NE(walked, 0u);
    EXPECT_GT(walked - throws.back(), 2000u);
    // It walks on within one 16-ms frame after the 2000 ms are up.
    EXPECT_LE(walked - throws.back(), 2016u);
    EXPECT_EQ(thrower->currentAnimation, 0);
    // Walking, it goes back to animation 0 at 250 pixels per second, throwing nothing.
    EXPECT_FLOAT_EQ(std::fabs(thrower->velocity.x), 250);
    EXPECT_TRUE(Launched().empty());
}

TEST_F(EnemyKindsTest, ADiskThrowSeesAHeroJustBehindItButNotFurther)
{
    OpenRoom(60);
    struct Case {
        const char* name;
        uint8_t facing;
        float behind; // the hero's distance behind it
        bool seen;
    } const cases[] = {
        {"20 pixels behind, facing right", 0, 20, true},
        {"40 pixels behind, facing right", 0, 40, false},
        {"20 pixels behind, facing left", 1, 20, true},
        {"40 pixels behind, facing left", 1, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEnemy* thrower = Thrower(800, c.facing);
        // Above it, clear of its box.
        PlaceHero(800 + (c.facing == 0 ? -c.behind : c.behind), kFloorY - 200);
        Pass();
        // A hero seen within one frame gets one disk at once and shows the throw animation 1; a
        // hero not seen leaves it walking on as it faced.
        EXPECT_EQ(Launched().size(), c.seen ? 1u : 0u);
        EXPECT_EQ(thrower->currentAnimation, c.seen ? 1 : 0);
        if (!c.seen) {
            EXPECT_FLOAT_EQ(thrower->velocity.x, c.facing == 0 ? 250.0f : -250.0f) << "it walks on";
        }
        ClearShots();
        RemoveEnemies();
    }
}

TEST_F(EnemyKindsTest, ADiskThrowTurnsAtWallsAndLedges)
{
    struct Case {
        const char* name;
        bool wall;
        float heroFall; // the hero's vertical velocity when it last saw him
        // With heroFall at 120, the turn comes about 4 pixels further on than at the bare ledge,
        // in the listed ranges.
        float turnFrom, turnTo; // where it turns
    } const cases[] = {
        // The look down 80 pixels, 32 ahead from 64 up meets the floor's top 25.6 pixels ahead.
        {"a ledge", false, 0, 640 - 25.6f, 640 - 25.6f + 4.2f},
        {"a ledge after the hero fell from it", false, 120, 640 - 25.6f + 3.9f, 640 - 25.6f + 8.4f},
        // The look 10 pixels down meets the wall 32 ahead.
        {"a wall", true, 0, 640 - 32, 640 - 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> cells(30, std::string(60, '.'));
        for (int r = 20; r < 30; ++r)
            cells[r] = std::string(c.wall ? 60 : 20, '#') + std::string(c.wall ? 0 : 40, '.');
        if (c.wall)
            for (int r = 0; r < 20; ++r)
                cells[r] = std::string(20, '.') + std::string(40, '#');
        Draw(cells);
        PlaceHero(40, kFloorY);
        CEnemy* thrower = Thrower(480, 0);
        // A remembered position of (-1, -1) means it remembers no hero, yet the remembered fall
        // velocity still moves the ledge turn.
        thrower->brain.memory.position = CVector2(-1, -1);
        thrower->brain.memory.velocity = CVector2(0, c.heroFall);
        float turnedAt = -1;
        // Facing changing to 1 marks the turn; its x at that frame is compared with the range.
        for (int i = 0; i < 100 && turnedAt < 0; ++i) {
            PlaceHero(40, kFloorY);
            Pass();
            if (thrower->facing == 1)
                turnedAt = thrower->position.x;
        }
        EXPECT_GT(turnedAt, c.turnFrom);
        EXPECT_LE(turnedAt, c.turnTo);
        // The remembered fall is cleared at the turn, so a second turn on the same ledge would use
        // the plain look down.
        EXPECT_EQ(thrower->brain.memory.velocity.y, 0.0f) << "the fall is forgotten";
        for (int i = 0; i < 10; ++i) { // not yet within 512 pixels of the hero
            PlaceHero(40, kFloorY);
            Pass();
        }
        EXPECT_EQ(thrower->facing, 1);
        EXPECT_LT(thrower->velocity.x, 0.0f) << "it walks back";
        // After turning it has not stepped off the ledge, and it stays on the floor at y 640.
        EXPECT_FLOAT_EQ(thrower->position.y, kFloorY) << "still on its floor";
        ClearShots();
        RemoveEnemies();
    }
}

TEST_F(EnemyKindsTest, ADiskThrowLooksBothWaysAndWalksOnFacingAsBefore)
{
    OpenRoom(60);
    struct Case {
        const char* name;
        bool heroAppears; // on the side it turns to
    } const cases[] = {
        {"nobody in sight", false},
        {"the hero on the side it turns to", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceHero(40, kFloorY);
        CEnemy* thrower = Thrower(800, 0);
        // One frame with the window open starts the look about; the window is shut again right
        // after, so no second look begins.
        OpenFireWindow(thrower);
        Pass();
        ASSERT_EQ(thrower->brain.extraSlot, DiskThrowLook) << "a fire window starts a look about";
        ShutFireWindow(thrower);
        EXPECT_EQ(thrower->currentAnimation, 1);
        // The look begins at frame 5 of animation 1, standing on the ground.
        EXPECT_EQ(thrower->currentFrame, 5);
        EXPECT_EQ(thrower->movementState, CEnemy::GroundState);
        const uint32_t start = World().gameTime;

        // One frame down every 200 ms to frame 0, where it turns, then up to 5; the same
        // again the other way.
        std::vector<uint16_t> frames = {5};
        // Frames and facings are logged only on change, so each entry is one 200-ms step of the
        // look.
        std::vector<uint8_t> facings = {0};
        uint32_t ended = 0;
        for (int i = 0; i < 400 && ended == 0; ++i) {
            // Once it has turned left, the hero is put 300 pixels ahead of it; before that he
            // stays at x 40.
            if (c.heroAppears && thrower->facing == 1)
                PlaceHero(thrower->position.x - 300, kFloorY); // ahead of it once it has turned
            else
                PlaceHero(40, kFloorY);
            Pass();
            EXPECT_EQ(thrower->velocity.x, 0.0f) << "it stands while it looks";
            // The extra slot going to DiskThrowMove ends the look.
            if (thrower->brain.extraSlot == DiskThrowMove) {
                ended = World().gameTime;
                break;
            }
            if (thrower->currentFrame != frames.back() || thrower->facing != facings.back()) {
                frames.push_back(thrower->currentFrame);
                facings.push_back(thrower->facing);
            }
        }
        ASSERT_NE(ended, 0u);
        if (!c.heroAppears) {
            // It steps down from frame 5 to 0, turns and climbs back to 5, then does the same
            // again. That makes 21 logged frames, with the turns at entries 5 and 15.
            const std::vector<uint16_t> look = {5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5};
            EXPECT_EQ(frames, look);
            EXPECT_EQ(facings[5], 1) << "it turns at frame 0";
            EXPECT_EQ(facings[15], 0);
            EXPECT_EQ(thrower->facing, 0) << "facing as it did";
            // 21 steps of 200 ms take over 4200 ms, and at most 21 * 216 = 4536 ms if each step
            // runs one 16-ms frame late.
            EXPECT_GT(ended - start, 21 * 200u);
            EXPECT_LE(ended - start, 21 * 216u);
        } else {
            EXPECT_EQ(thrower->facing, 1) << "it saw him and goes after him";
            // Six entries, 5 down to 0, mean it saw him at the turn and went after him at once.
            EXPECT_EQ(frames.size(), 6u) << "it stops looking at the first look his way";
        }
        RemoveEnemies();
        ClearShots();
    }
}

TEST_F(EnemyKindsTest, DisksHomeOnTheHandInFlightUpToTheFirstOneSentBack)
{
    OpenRoom(60, true, false, 40);
    PlaceHero(300, kFloorY);
    struct Case {
        const char* name;
        bool handAway;
        std::vector<float> speeds; // the disks' speed fields in list order
        std::vector<bool> homing;
    } const cases[] = {
        {"the hand resting", false, {1, 1, 1}, {false, false, false}},
        {"the hand returning", true, {1, 1, 1}, {true, true, true}},
        {"a disk sent back in the middle", true, {1, 0, 1}, {true, false, false}},
        {"the first disk sent back", true, {0, 1}, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The thrower at x 1500 faces right, away from the disks and the hand, which shows the
        // homing comes from the disks' flight and not from its aim.
        Thrower(1500, 0); // its back to the hero and his hand
        CArm& hand = World().hero.arm;
        if (c.handAway) {
            hand.state = &CArm::RetractState;
            // Placing the hand at (700, 500) in its retract state, with its clock at now, is what
            // the homing cases need; in the resting case no disk homes.
            hand.position = hand.previousPosition = CVector2(700, 500);
            hand.time = World().gameTime;
        }
        std::vector<CActor*> disks;
        for (size_t k = 0; k < c.speeds.size(); ++k) {
            auto* disk = new CActor();
            SetupProJ4Sprite(disk);
            // The disks start at x 1000, 1100 and 1200 on y 300, all flying left at 100.
            disk->position = disk->previousPosition = CVector2(1000 + 100 * float(k), 300);
            disk->velocity = CVector2(-100, 0);
            // A speed field of 0 marks a disk sent back. Disks home in list order only up to the
            // first such disk; it and every disk after it keep their flight, so a first disk sent
            // back stops all homing.
            disk->speed = c.speeds[k];
            disk->time = World().gameTime;
            Room().projectiles.push_back(disk);
            disks.push_back(disk);
        }
        // Within one frame, each homing disk turns toward a point 8 pixels above the hand.
        Pass();
        ASSERT_EQ(Room().projectiles.size(), c.speeds.size());
        const CVector2 aim(hand.position.x, hand.position.y - 8);
        for (size_t k = 0; k < disks.size(); ++k) {
            SCOPED_TRACE("disk " + std::to_string(k));
            const CActor& disk = *disks[k];
            if (!c.homing[k]) {
                EXPECT_EQ(disk.velocity, CVector2(-100, 0));
                continue;
            }
            // A homing disk flies at 256 + 800 = 1056.
            EXPECT_NEAR(disk.velocity.Length(), 256 + 800, 0.1f);
            const CVector2 to = aim - disk.previousPosition;
            // A cross product near zero, within half the distance, means the velocity lies along
            // the line from the disk's start to the aimed point.
            EXPECT_NEAR(disk.velocity.x * to.y - disk.velocity.y * to.x, 0.0f, 0.5f * to.Length())
                << "aimed at the hand";
            // A positive dot product means the disk heads toward the hand and not away from it.
            EXPECT_GT(disk.velocity.x * to.x + disk.velocity.y * to.y, 0.0f);
        }
        // The hand goes back to its idle state so that the next case starts with the hand resting.
        hand.state = &CArm::IdleState;
        ClearShots();
        RemoveEnemies();
    }
}

} // namespace
