// Actors against actors: the swept test with its push-out and standing rule, the enemies
// touching the hero, the hero's contact damage and the hits of his hand.
#include "collision_fixture.h"

#include "game/actors/enemy.h"
#include "game/app/control_loop.h"
#include "game/world/actor_collision.h"
#include "game/world/collision.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "tests/app/game_folder.h"

#include <gtest/gtest.h>

namespace {

using collision_test::MakeActor;

// One row of the table: where a and b were last frame and are now, whether a may be pushed, the
// side bits CollideActors should return, and a's position after the call.
struct ActorCase {
    const char* name;
    CVector2 aFrom, aTo, bFrom, bTo;
    bool push;
    int32_t sides;
    CVector2 aAfter;
    bool standing; // a's vertical acceleration became 0
};

// Both actors are 16 wide and 32 high, standing on their origin; b mostly rests at
// (100, 200): x 92..108, y 168..200.
const CVector2 kB(100, 200);

// Traced with a's box x-8..x+8, y-32..y. Running left from 120 to 114 puts a's left edge at 106,
// inside b's 108, so a is set to 116. Running right to 86 while b slides from 100 to 104 leaves a
// at 84, its right edge 92 on the left side of b's sweep box 92..112. In the sideways case, a
// overlaps b's top by 1 px, is sent right to 116 and still counts as standing.
const ActorCase kActorCases[] = {
    {"resting and overlapping, without push", {96, 190}, {96, 190}, kB, kB, false,
     SideLeft | SideTop | SideRight | SideBottom, {96, 190}, false},
    {"resting exactly on top, with push", {100, 168}, {100, 168}, kB, kB, true, SideStanding,
     {100, 168}, true},
    {"resting exactly on top, without push", {100, 168}, {100, 168}, kB, kB, false, 0,
     {100, 168}, false},
    {"runs right into b, set against b's sweep", {80, 200}, {86, 200}, kB, {104, 200}, true,
     SideRight, {84, 200}, false},
    {"runs left into b", {120, 200}, {114, 200}, kB, kB, true, SideLeft, {116, 200}, false},
    {"falls onto b and stands", {100, 160}, {100, 172}, kB, kB, true,
     SideBottom | SideStanding, {100, 168}, true},
    {"falls onto b, without push", {100, 160}, {100, 172}, kB, kB, false, SideBottom,
     {100, 172}, false},
    {"rises into b from below", {100, 236}, {100, 228}, kB, kB, true, SideTop, {100, 232},
     false},
    {"a sideways contact still stands", {95, 169}, {94, 169}, kB, kB, true,
     SideLeft | SideTop | SideBottom | SideStanding, {116, 169}, true},
    {"meets b's corner diagonally", {80, 160}, {86, 172}, kB, kB, true,
     SideRight | SideBottom, {84, 168}, false},
};

// a moves from the case's previous position to its current one against b. Only a's position,
// vertical acceleration and x velocity are checked; its y velocity is not.
TEST(CollideActors, SidesPushAndStanding)
{
    for (const ActorCase& c : kActorCases) {
        SCOPED_TRACE(c.name);
        CActor a, b;
        // The arguments are left, top, right and bottom around the origin: 8 + 8 wide, 32 high.
        MakeActor(a, 8, 32, 8, 0, c.aTo.x, c.aTo.y);
        a.previousPosition = c.aFrom;
        // A nonzero velocity on both axes shows which components the call zeroes.
        a.velocity = CVector2(50, 50);
        // Gravity is set so that a standing result shows up as an acceleration of 0.
        a.acceleration.y = Gravity;
        MakeActor(b, 8, 32, 8, 0, c.bTo.x, c.bTo.y);
        b.previousPosition = c.bFrom;

        EXPECT_EQ(CollideActors(&a, &b, c.push), c.sides);
        EXPECT_EQ(a.position, c.aAfter);
        EXPECT_FLOAT_EQ(a.acceleration.y, c.standing ? 0.0f : Gravity);
        EXPECT_EQ(b.position, c.bTo) << "only a moves";
        // x velocity is expected to be zeroed only when a was allowed to move, was pushed on a
        // left or right side, and had moved horizontally. A side contact without horizontal
        // movement keeps 50.
        const bool stoppedX = c.push && (c.sides & (SideLeft | SideRight)) &&
                              c.aFrom.x != c.aTo.x;
        EXPECT_FLOAT_EQ(a.velocity.x, stoppedX ? 0.0f : 50.0f);
    }
}

// The front end's room with enemies of one collision box each, and the hero among them.
class ContactTest : public test::AppTest {
protected:
    // The profile is reached through CProfile::Instance() and outlives a single test, so the fire
    // suit is switched off here. Without that, a lava case could start with a suit left on by an
    // earlier test.
    void SetUp() override
    {
        AppTest::SetUp();
        world = app->world;
        room = world->CurrentRoom();
        ASSERT_NE(room, nullptr);
        CActor& body = world->hero.body;
        body.position = body.previousPosition = CVector2(300, 400); // x 285..315, y 304..400
        CProfile::Instance()->fireSuit = 0;
    }

    // An enemy of `kind` resting over the hero, with `animations` copies of its box.
    CEnemy* AddEnemy(int32_t kind, float x = 300, uint16_t animations = 1)
    {
        // The box is 10 px on each side and 20 px high, so at x 300 the enemy covers x 290..310, y
        // 360..380, inside the hero's box. Its previous position equals its position, so it is at
        // rest.
        CEnemy* e = new CEnemy;
        e->kind = kind;
        MakeActor(*e, 10, 20, 10, 0, x, 380);
        // Every extra animation gets the same 10/20/10 box (this SetFrameRect takes left, right,
        // top, bottom), so changing currentAnimation changes the kind's behaviour but not the box.
        if (animations > 1) {
            e->CreateAnimations(animations);
            for (uint16_t k = 0; k < animations; ++k)
                e->animations[k].SetFrameRect(10, 10, 20, 0, 0, 0);
        }
        // The enemy is added to the room's list, and the caller keeps the pointer to change or
        // delete it.
        room->enemies.push_back(e);
        return e;
    }

    CWorld* world = nullptr;
    CRoom* room = nullptr;
};

TEST_F(ContactTest, AnEnemyTouchingTheHeroIsPushedOutOfHim)
{
    // The enemy's box 310..330 reaches 5 px into the hero's right edge at 315. Sending it back to
    // 325 puts its left edge on 315, and the hero stays where he was.
    CEnemy* e = AddEnemy(EnemyByte, 320);
    e->previousPosition = CVector2(330, 380); // walked left into him: x 320..340 -> 310..330
    EXPECT_EQ(EnemyTouchesHero(world, e), SideLeft);
    EXPECT_FLOAT_EQ(e->position.x, 325);
    EXPECT_EQ(world->hero.body.position, CVector2(300, 400));

    // At x 600 the box 590..610 is far from 285..315, so no side is reported.
    CEnemy* far = AddEnemy(EnemyByte, 600);
    EXPECT_EQ(EnemyTouchesHero(world, far), 0);
}

TEST_F(ContactTest, ContactDamageByKind)
{
    struct Case {
        const char* name;
        int32_t kind;
        uint16_t animation;
        bool fireSuit;
        int32_t damage;
    } const cases[] = {
        {"a walker", EnemyByte, 0, false, 1},
        {"a speaker", 7, 0, false, 0},
        {"lava", EnemyLava, 0, false, 1},
        {"lava in the fire suit", EnemyLava, 0, true, 0},
        {"a spike in the fire suit", EnemySpike, 0, true, 1},
        {"the ReadMe boss in its first animation", 3, 0, false, 0},
        {"the ReadMe boss attacking", 3, 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two animations make animation 1 valid for the attacking boss case.
        CEnemy* e = AddEnemy(c.kind, 300, 2);
        e->currentAnimation = c.animation;
        CProfile::Instance()->fireSuit = c.fireSuit;
        // Only the returned damage is checked, for a single touching enemy.
        EXPECT_EQ(HeroContactDamage(world, true), c.damage);
        // Deleting and clearing after each case leaves only the next case's enemy in the room.
        delete e;
        room->enemies.clear();
    }
}

TEST_F(ContactTest, ContactDamageIsTheLastDamagingEnemysNotASum)
{
    // Two touching enemies that each deal 1 give 1, not 2. The enemy at x 900 covers 890..910 and
    // is out of reach.
    AddEnemy(EnemyByte);
    AddEnemy(EnemyBit);
    AddEnemy(EnemyByte, 900); // does not touch
    EXPECT_EQ(HeroContactDamage(world, false), 1);
    EXPECT_EQ(world->hero.body.position, CVector2(300, 400)) << "resting: nothing pushed";
}

// An arm state other than CArm::IdleState that does nothing and returns 0. The hand then counts as
// moving.
int32_t Swinging(CHero*, uint32_t, bool)
{
    return 0;
}

// Both enemies, at x 300 and 305, lie at the hand's position, so either state reports a hit. Only
// the moving state zeroes the hand's velocity.
TEST_F(ContactTest, TheHandHitsEveryEnemyItTouchesUnlessItRests)
{
    CArm& arm = world->hero.arm;
    arm.position = arm.previousPosition = CVector2(300, 380);
    arm.velocity = CVector2(500, -20);
    AddEnemy(EnemyByte);
    AddEnemy(EnemyBit, 305);

    arm.state = &CArm::IdleState;
    EXPECT_TRUE(HeroAttackHitsEnemies(world, true, 1000, false));
    EXPECT_EQ(arm.velocity, CVector2(500, -20)) << "a resting hand only touches";

    arm.state = &Swinging;
    EXPECT_TRUE(HeroAttackHitsEnemies(world, true, 1000, false));
    EXPECT_EQ(arm.velocity, CVector2(0, 0));
    EXPECT_EQ(arm.position, CVector2(300, 380)) << "nothing pushed";

    arm.position = arm.previousPosition = CVector2(800, 370);
    // Moved to (800, 370), the hand is far from both enemies and hits nothing.
    EXPECT_FALSE(HeroAttackHitsEnemies(world, true, 1000, false));
}

} // namespace
