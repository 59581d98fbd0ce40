// Weapon arm tests: the hand's place per aim, the aim at the cursor and away from obstacles,
// the anchor slots, and a throw from the wind-up through the flight back to the arm.
#include "tests/actors/hero_fixture.h"

#include "game/actors/arm.h"
#include "game/actors/hero.h"
#include "game/graphics/graphics.h"

#include <cmath>

namespace {

using hero_test::HeroTest;

constexpr uint32_t kFire = 1u << 6;

class ArmTest : public HeroTest {
protected:
    void SetUp() override
    {
        HeroTest::SetUp();
        CGraphics::Instance()->cameraX = 0.0f;
        CGraphics::Instance()->cameraY = 0.0f;
        Hero().armSprite.position = CVector2(500, 400);
        Hero().armSprite.facing = 0;
        Hero().armSprite.currentFrame = 0;
    }

    CArm& Arm() { return Hero().arm; }
    CSprite& ArmSprite() { return Hero().armSprite; }
    // Runs the arm's current state at `now`, as the world update does, the hand's time after.
    void Run(uint32_t now, bool stuck = false)
    {
        Arm().state(&Hero(), now, stuck);
        Arm().time = now;
    }
};

TEST_F(ArmTest, HandSitsAtTheOffsetOfEachAimMirroredWhenFacingLeft)
{
    const float dx[7] = {18, 18, 5, -22, -22, -4, 14};
    const float dy[7] = {-35, -63, -88, -100, -1, -7, -22};
    for (int facing = 0; facing < 2; ++facing)
        for (int d = 0; d < 14; ++d) {
            ArmSprite().facing = facing;
            ArmSprite().currentFrame = static_cast<uint16_t>(d);
            Arm().PlaceHand(&Hero());
            const float x = facing ? 500 - dx[d % 7] : 500 + dx[d % 7];
            EXPECT_FLOAT_EQ(Arm().position.x, x) << "facing " << facing << " aim " << d;
            EXPECT_FLOAT_EQ(Arm().position.y, 400 + dy[d % 7]) << "facing " << facing << " aim " << d;
        }
}

TEST_F(ArmTest, AimFollowsTheCursorAroundThePivot)
{
    // The arm at (500, 400): the pivot is at y 334, and the cursor counts as in front from
    // x 476 (facing right) or up to x 524 (facing left).
    struct Case {
        float x, y;
        int32_t facing;
        uint16_t bodyFrame;
        float cameraX;
        bool handOn;
        uint16_t aim;
    };
    const Case cases[] = {
        {600, 334, 0, 0, 0, true, 0},   // at the pivot's height: level
        {600, 302, 0, 0, 0, true, 0},   // 32 up over 124: within 15 degrees
        {600, 284, 0, 0, 0, true, 1},
        {600, 134, 0, 0, 0, true, 2},
        {600, -166, 0, 0, 0, true, 3},
        {600, 434, 0, 0, 0, true, 6},
        {600, 634, 0, 0, 0, true, 5},
        {600, 834, 0, 0, 0, true, 4},
        {400, 300, 0, 0, 0, true, 3},   // behind the pivot: straight up or down
        {400, 400, 0, 0, 0, true, 4},
        {476, 334, 0, 0, 0, true, 0},
        {400, 284, 1, 0, 0, true, 1},   // facing left, mirrored
        {600, 284, 1, 0, 0, true, 3},   // behind him when facing left
        {400, 335, 0, 0, 0, true, 4},   // just below the pivot
        {400, 335, 0, 3, 0, true, 3},   // the bob of walking frame 3 lifts the pivot by 2
        {500, 284, 0, 0, -100, true, 1}, // the camera moves the cursor into the room
        {600, 634, 0, 0, 0, false, 12},  // the hand away: the same pose without it
    };
    for (const Case& c : cases) {
        ArmSprite().facing = c.facing;
        Hero().body.currentFrame = c.bodyFrame;
        CGraphics::Instance()->cameraX = c.cameraX;
        CArm::AimAtCursor(CVector2(c.x, c.y), &Hero(), c.handOn);
        EXPECT_EQ(ArmSprite().currentFrame, c.aim) << "cursor " << c.x << "," << c.y;
    }
}

TEST_F(ArmTest, StepAimTurnsOneStepByMotionAndTarget)
{
    struct Case {
        float vy;
        bool crouching;
        int32_t target;
        uint16_t from;
        int to; // -1: no step
    };
    const Case cases[] = {
        {-10, false, 3, 0, 6}, {-10, false, 3, 6, 4}, {-10, false, 3, 4, -1},
        {10, false, 0, 0, 1},  {10, false, 0, 2, 3},  {10, false, 0, 3, -1},
        {10, false, 0, 4, -1}, {10, false, 0, 6, 0},
        {0, true, 0, 4, 5},    {0, true, 0, 3, -1},   {0, true, 0, 6, 0},
        {0, false, 0, 0, 6},   {0, false, 6, 5, 4},   {0, false, 5, 3, 2},
        {0, false, 0, 4, -1},
        {0, false, 1, 1, 2},   {0, false, 2, 4, 5},   {0, false, 1, 0, -1},
        {0, false, 1, 6, -1},
        {0, false, 3, 0, -1},  {0, false, 4, 1, -1},  {0, false, 7, 0, -1},
        {-10, false, 0, 7, -1}, // the hand away is never turned
    };
    for (const Case& c : cases) {
        Hero().body.velocity.y = c.vy;
        Hero().state = c.crouching ? &CHero::CrouchState : &CHero::WalkState;
        ArmSprite().currentFrame = c.from;
        const bool stepped = CArm::StepAim(&Hero(), c.target);
        EXPECT_EQ(stepped, c.to >= 0) << "vy " << c.vy << " target " << c.target << " from " << c.from;
        EXPECT_EQ(ArmSprite().currentFrame, c.to >= 0 ? c.to : c.from)
            << "vy " << c.vy << " target " << c.target << " from " << c.from;
    }
}

TEST_F(ArmTest, SlotsStayWithinTheUsableCount)
{
    CArm& arm = Arm();
    EXPECT_EQ(arm.FirstFreeSlot(), 0);
    arm.SetSlot(1, 5, 5); // only one slot usable
    EXPECT_EQ(arm.FindUsedSlot(0), -1);

    arm.usableSlots = 3;
    arm.SetSlot(2, 30, 31);
    arm.SetSlot(0, 10, 11);
    arm.SetSlot(3, 1, 1);
    arm.SetSlot(-1, 1, 1);
    EXPECT_EQ(arm.FindUsedSlot(0), 0);
    EXPECT_EQ(arm.FindUsedSlot(1), 2);
    EXPECT_EQ(arm.FindUsedSlot(2), -1);
    EXPECT_EQ(arm.FirstFreeSlot(), 1);
    EXPECT_FLOAT_EQ(arm.slots[2].y, 31);
    arm.FreeSlot(0);
    arm.FreeSlot(7);
    EXPECT_EQ(arm.FindUsedSlot(0), 2);
    EXPECT_EQ(arm.FirstFreeSlot(), 0);
    arm.ClearSlots();
    EXPECT_EQ(arm.FindUsedSlot(0), -1);

    // A profile asking for more slots than there are gets the three.
    arm.usableSlots = 50;
    for (int i = 0; i < 50; ++i)
        arm.SetSlot(i, 1, 1);
    EXPECT_EQ(arm.FirstFreeSlot(), -1);
    EXPECT_EQ(arm.FindUsedSlot(3), -1);
}

TEST_F(ArmTest, WayPointKeepsTheLastSlotForTheHand)
{
    constexpr uint32_t kWayPoint = 1u << 7;
    CArm& arm = Arm();
    input->cursorX = 700;
    input->cursorY = 300;
    input->actionMask = kWayPoint;
    Run(1000);
    EXPECT_EQ(arm.FindUsedSlot(0), -1) << "one usable slot: no way-point";

    arm.usableSlots = 3;
    arm.wayPointLatch = 1;
    Run(1016);
    Run(1032); // still held: the latch keeps a second one out
    EXPECT_EQ(arm.FindUsedSlot(0), 0);
    EXPECT_EQ(arm.FindUsedSlot(1), -1);
    input->actionMask = 0;
    Run(1048);
    input->actionMask = kWayPoint;
    Run(1064);
    EXPECT_EQ(arm.FindUsedSlot(1), 1);
    input->actionMask = 0;
    Run(1080);
    input->actionMask = kWayPoint;
    Run(1096);
    EXPECT_EQ(arm.FirstFreeSlot(), 2) << "the last slot is the thrown hand's";
}

TEST_F(ArmTest, ThrowWindsUpFliesToTheCursorAndComesBack)
{
    CArm& arm = Arm();
    Arm().PlaceHand(&Hero());
    const CVector2 rest = arm.position;
    input->cursorX = 800;
    input->cursorY = 365; // level with the hand: the target lies 15 below the point
    input->actionMask = kFire;
    uint32_t now = 2000;
    Run(now);
    ASSERT_EQ(arm.state, &CArm::ShotStep6State);
    EXPECT_EQ(arm.FindUsedSlot(0), 0);
    EXPECT_FLOAT_EQ(arm.slots[0].x, 800);
    EXPECT_NEAR(std::hypot(arm.velocity.x, arm.velocity.y), 1000, 0.01);
    input->actionMask = 0;

    // Five poses 31 ms apart swing the level arm down and back, then the release.
    const ArmState steps[] = {&CArm::ShotStep6State, &CArm::ShotStep5State,
                              &CArm::ShotStep4State, &CArm::ShotStep3State,
                              &CArm::ShotStep2State};
    const uint16_t poses[] = {6, 5, 4, 5, 6};
    for (int i = 0; i < 5; ++i) {
        Run(now + 30);
        EXPECT_EQ(arm.state, steps[i]) << "step " << i << " still waits";
        EXPECT_EQ(ArmSprite().currentFrame, poses[i]);
        now += 31;
        Run(now);
    }
    ASSERT_EQ(arm.state, &CArm::ShotStep1State);
    Run(now);
    ASSERT_EQ(arm.state, &CArm::SwingState);
    EXPECT_EQ(ArmSprite().currentFrame, 7);
    EXPECT_EQ(engine.Count('e', SfxArmShot), 1);

    // The flight ends where the hand reaches the target.
    const CVector2 target(800, 380);
    int frames = 0;
    for (; frames < 200 && arm.state == &CArm::SwingState; ++frames)
        Run(now += 16);
    ASSERT_EQ(arm.state, &CArm::RetractMoveState) << "after " << frames << " frames";
    EXPECT_LT(std::hypot(arm.position.x - target.x, arm.position.y - target.y), 20);

    // Home at 750 pixels per second, the hand on the arm again.
    Run(now += 16);
    EXPECT_NEAR(std::hypot(arm.velocity.x, arm.velocity.y), 750, 0.5);
    for (frames = 0; frames < 200 && arm.state != &CArm::IdleState; ++frames)
        Run(now += 16);
    ASSERT_EQ(arm.state, &CArm::IdleState);
    EXPECT_EQ(ArmSprite().currentFrame, 0);
    EXPECT_FLOAT_EQ(arm.position.x, rest.x);
    EXPECT_FLOAT_EQ(arm.position.y, rest.y);
    EXPECT_EQ(arm.FindUsedSlot(0), -1);
}

TEST_F(ArmTest, DisturbedFlightReturnsSlowerShowingTheHitFrame)
{
    CArm& arm = Arm();
    arm.PlaceHand(&Hero());
    arm.state = &CArm::SwingState;
    ArmSprite().currentFrame = 7;
    arm.SetSlot(0, 900, 385);
    arm.velocity = CVector2(0, 0); // an enemy stopped it
    arm.expectedVelocity = CVector2(1000, 0);
    Run(3000);
    ASSERT_EQ(arm.state, &CArm::RetractState);
    EXPECT_EQ(arm.FindUsedSlot(0), -1);
    arm.position = CVector2(800, 365);
    Run(3016);
    EXPECT_EQ(arm.currentFrame, 1);
    EXPECT_NEAR(std::hypot(arm.velocity.x, arm.velocity.y), 562.5, 0.5);
}

TEST_F(ArmTest, ReturnArrivalBoundsAreStrict)
{
    CArm& arm = Arm();
    ArmSprite().currentFrame = 7;
    const CVector2 home = CArm::HandPoint(ArmSprite().position, 0, 7);
    arm.state = &CArm::RetractState;
    arm.time = 4000;
    // Exactly 64 to the right once moved: the hand keeps flying.
    arm.position = CVector2(home.x + 64, home.y - 16);
    arm.velocity = arm.expectedVelocity = CVector2();
    Run(4000); // no time passes: it does not move
    EXPECT_EQ(arm.state, &CArm::RetractState);
    arm.position = CVector2(home.x + 63, home.y - 16);
    Run(4000);
    EXPECT_EQ(arm.state, &CArm::IdleState);
    EXPECT_EQ(ArmSprite().currentFrame, 0);
}

TEST_F(ArmTest, StuckHandKeepsItsPoseButStillWindsUp)
{
    CArm& arm = Arm();
    arm.state = &CArm::ShotStep6State;
    arm.firedDirection = 0;
    ArmSprite().currentFrame = 3;
    ArmSprite().time = 5000;
    Run(5031, true);
    EXPECT_EQ(ArmSprite().currentFrame, 3);
    EXPECT_EQ(arm.state, &CArm::ShotStep5State);
}

TEST_F(ArmTest, WorldTurnsTheRestingHandAwayFromAWall)
{
    // A wall from x 192 up from the floor: aimed level, the hand would be inside it.
    collision_test::DrawLayer(World().CurrentRoom()->layers[CollisionLayer],
                              {"............########", "............########",
                               "............########", "............########",
                               "............########", "............########",
                               "............########", "............########",
                               "............########", "............########",
                               "............########", "............########",
                               "####################", "####################"});
    Stand(150);
    Frame(16);
    const CGraphics* g = CGraphics::Instance();
    // The cursor level with the shoulder, far ahead of him.
    input->cursorX = static_cast<int16_t>(400 + g->cameraX);
    input->cursorY = static_cast<int16_t>(ArmSprite().position.y - 66 + g->cameraY);
    Frame(16);
    ASSERT_EQ(Hero().body.velocity.y, 0);
    EXPECT_EQ(ArmSprite().currentFrame, 5) << "level, then one and two steps down";
    EXPECT_LT(Arm().position.x + 11, 192) << "the hand clear of the wall";

    // Out in the open the same cursor aims level again.
    Stand(60);
    Frame(16);
    input->cursorX = static_cast<int16_t>(400 + g->cameraX);
    input->cursorY = static_cast<int16_t>(ArmSprite().position.y - 66 + g->cameraY);
    Frame(16);
    EXPECT_EQ(ArmSprite().currentFrame, 0);
}

} // namespace
