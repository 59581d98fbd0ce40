// CBlock's states: a shuttle between its ends with its waits, a delayed start, a switch
// group stopping and resuming mid-way, a group move waiting for its partner, chains spaced
// along their path and re-laid by their leader, the rest after squeezing the hero, and the
// group operations.
#include "block_fixture.h"

#include "game/actors/enemy.h"

namespace {

using block_test::BlockTest;
using block_test::Start;

TEST_F(BlockTest, AShuttleRunsToEachEndAndRestsThereForItsWait)
{
    // Group 0xFFFF is no group, so AddBlock sets neither a wait nor a delay. The step is 200 px
    // over 2000 ms, which is 0.1 px per ms, so the block is at x 100 at +1000.
    CBlock& b = AddBlock(0xFFFF, 0, 0, 200, 0, 2000);
    StartAt(Start); // its wait is long over: it starts now
    struct Check {
        uint32_t at;
        float x;
        BlockState state;
    } const checks[] = {
        {Start + 1000, 100, CBlock::MoveState},
        {Start + 2000, 200, CBlock::MoveState}, // exactly at B: still running
        {Start + 2010, 200, CBlock::WaitState},
        {Start + 3010, 200, CBlock::WaitState}, // 1000 ms rested: not yet more
        {Start + 3020, 200, CBlock::MoveState},
        {Start + 4020, 100, CBlock::MoveState},
        {Start + 5020, 0, CBlock::MoveState},
        {Start + 5030, 0, CBlock::WaitState},
    };
    // The clock only moves forward from where the last RunUntil stopped, so the checks must be
    // listed in rising order of time.
    for (const Check& c : checks) {
        RunUntil(c.at);
        SCOPED_TRACE(testing::Message() << "at +" << c.at - Start);
        EXPECT_NEAR(b.position.x, c.x, 0.01);
        EXPECT_EQ(b.state, c.state);
    }
    EXPECT_EQ(b.direction, 0);
}

TEST_F(BlockTest, ADelayedBlockStartsOnlyAfterItsDelay)
{
    // Group 10500 is at least 10000, so AddBlock gives the block a start delay of 500 ms and no
    // wait. The frame at +510 is the first one past that delay.
    CBlock& b = AddBlock(10500, 0, 0, 100, 0, 1000);
    StartAt(Start);
    RunUntil(Start + 500);
    EXPECT_EQ(b.state, CBlock::WaitState);
    RunUntil(Start + 510);
    EXPECT_EQ(b.state, CBlock::MoveState);
}

TEST_F(BlockTest, ASwitchBlockStopsWhereItIsWhenASwitchPopsUpAndResumesFromThere)
{
    // This block also covers 200 px in 2000 ms, which is 1 px per 10 ms frame.
    CBlock& b = AddBlock(100, 0, 0, 200, 0, 2000);
    CButton& s1 = AddSwitch(100);
    CButton& s2 = AddSwitch(100);
    AddSwitch(101).pressed = 0; // another group's switch does not count
    StartAt(Start);
    RunUntil(Start + 500);
    EXPECT_EQ(b.state, CBlock::WaitState) << "its switches are up";
    EXPECT_EQ(b.active, 0);
    EXPECT_FLOAT_EQ(b.position.x, 0);

    s1.pressed = 1;
    RunUntil(Start + 1000);
    EXPECT_FLOAT_EQ(b.position.x, 0) << "one of two switches is not enough";
    s2.pressed = 1;
    RunUntil(Start + 2000);
    EXPECT_EQ(b.state, CBlock::MoveState);
    // With both switches down from +1000, it covers about 100 px by +2000. The 2 px of slack
    // allows for the frame in which it changes state.
    EXPECT_NEAR(b.position.x, 100, 2);

    s2.pressed = 0;
    RunUntil(Start + 2010);
    EXPECT_EQ(b.state, CBlock::WaitState);
    // Where it stops depends on the frame in which the switch rose, so the later checks compare
    // against this reading rather than a fixed x.
    const float stopped = b.position.x;
    RunUntil(Start + 6000);
    EXPECT_FLOAT_EQ(b.position.x, stopped) << "it stays where it stopped";

    s2.pressed = 1;
    RunUntil(Start + 6030);
    // At 1 px per frame, 30 ms of running moves it only a few pixels from where it stopped.
    EXPECT_NEAR(b.position.x, stopped, 4) << "from the same point, not from its start";
    // From about x 101, the remaining 99 px take about 990 ms, so by +7040 it has reached B and
    // come to rest.
    RunUntil(Start + 7040);
    EXPECT_FLOAT_EQ(b.position.x, 200);
    EXPECT_EQ(b.state, CBlock::WaitState);
    // Come to rest at B, it pops its switches up.
    EXPECT_EQ(s1.pressed, 0);
    EXPECT_EQ(s2.pressed, 0);
    EXPECT_EQ(s1.currentAnimation, CButton::UpAnimation);
}

TEST_F(BlockTest, AGroupMoveWaitsForItsSlowerPartnerThenBothStartTogether)
{
    // Both blocks run at 0.1 px per ms, so the fast one reaches B at +1000 and the slow one at
    // +3000.
    CBlock& fast = AddBlock(200, 0, 0, 100, 0, 1000);
    CBlock& slow = AddBlock(200, 0, 100, 300, 100, 3000);
    StartAt(Start);
    RunUntil(Start + 2500); // the fast one arrived long ago and its wait is over
    EXPECT_FLOAT_EQ(fast.position.x, 100);
    EXPECT_EQ(fast.state, CBlock::WaitState);
    EXPECT_EQ(slow.state, CBlock::MoveState);
    RunUntil(Start + 3010);
    EXPECT_EQ(slow.state, CBlock::WaitState) << "arrived; the fast one still waits too";
    EXPECT_EQ(fast.state, CBlock::WaitState);
    // Both blocks set out by +3030, only 20 ms after the slow one came to rest, rather than after
    // a wait of its own.
    RunUntil(Start + 3030);
    EXPECT_EQ(fast.state, CBlock::MoveState);
    EXPECT_EQ(slow.state, CBlock::MoveState);
    EXPECT_EQ(fast.phaseStart, slow.phaseStart) << "started in the same frame";
}

TEST_F(BlockTest, AChainOfFourIsSpacedAlongItsPathAndReLaidWhenItsLeaderWraps)
{
    CBlock* chain[4];
    // Each member's A and B start out as its own corner. Setting up group 300 turns them into one
    // shared path from the smallest corner, x 0, to the largest, x 300.
    for (int k = 0; k < 4; ++k)
        chain[k] = &AddBlock(300, 100.0f * k, 0, 100.0f * k, 0, 3000);
    StartAt(Start);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(chain[k]->state, CBlock::ChainMoveState);
        // Member k starts 1000k ms into the 3000 ms run, which is 100k px further along, so the
        // four blocks end up 100 px apart.
        EXPECT_EQ(chain[k]->phaseStart, Start - 1000u * k);
        EXPECT_EQ(chain[k]->endAX, 0);
        EXPECT_EQ(chain[k]->endBX, 300);
    }
    RunUntil(Start + 300);
    // By +300 each member has moved 300 ms at 0.1 px per ms, which puts it 30 px on from its
    // spaced start.
    EXPECT_NEAR(chain[0]->position.x, 30, 0.01);
    EXPECT_NEAR(chain[1]->position.x, 130, 0.01);
    EXPECT_NEAR(chain[2]->position.x, 230, 0.01);
    // The fourth member's phase starts 3000 ms in, at the very end of the run, so it wraps at
    // once. By +300 it has run 290 ms, which is 29 px.
    EXPECT_NEAR(chain[3]->position.x, 29, 0.01) << "jumped to A in its first frame";

    RunUntil(Start + 3000); // the leader wraps and lays the chain out again
    EXPECT_NEAR(chain[0]->position.x, 0, 0.01);
    EXPECT_NEAR(chain[1]->position.x, 100, 0.01);
    EXPECT_NEAR(chain[2]->position.x, 200, 0.01);
    EXPECT_NEAR(chain[3]->position.x, 0, 0.01);
    // The leader's new phase begins in the frame of the wrap.
    EXPECT_EQ(chain[0]->phaseStart, Start + 3000);
}

TEST_F(BlockTest, AReversedChainRunsFromItsLargestCorner)
{
    // Group 350 reverses the chain, so its path runs from the largest corner, x 200, down to the
    // smallest, x 0.
    CBlock& first = AddBlock(350, 0, 0, 0, 0, 2000);
    CBlock& last = AddBlock(350, 200, 0, 200, 0, 2000);
    StartAt(Start);
    EXPECT_EQ(last.endAX, 200);
    EXPECT_EQ(last.endBX, 0);
    EXPECT_EQ(last.phaseStart, Start) << "the last in the list leads";
    // 1000 ms at 0.1 px per ms takes the leader halfway, from x 200 to x 100.
    RunUntil(Start + 1000);
    EXPECT_NEAR(last.position.x, 100, 0.01);
    EXPECT_LT(last.velocity.x, 0);
    // One 10 ms frame behind at 0.1 px per ms is 1 px, which gives 101.
    EXPECT_NEAR(first.position.x, 101, 0.01) << "it jumped to A and runs a frame behind";
}

TEST_F(BlockTest, AChainOfOneBlockStartsFromItsOwnPlace)
{
    // A and B are both at 64, 96, so the path has no length and the block stays put.
    CBlock& b = AddBlock(300, 64, 96, 64, 96, 1000);
    StartAt(Start);
    EXPECT_EQ(b.phaseStart, Start);
    RunUntil(Start + 2500);
    EXPECT_FLOAT_EQ(b.position.x, 64);
    EXPECT_FLOAT_EQ(b.position.y, 96);
}

TEST_F(BlockTest, ARestingBlockPausesASecondAfterItsLastStepThenResumesWhereItStopped)
{
    CBlock& b = AddBlock(0xFFFF, 0, 0, 200, 0, 2000);
    StartAt(Start);
    RunUntil(Start + 1000);
    ASSERT_NEAR(b.position.x, 100, 0.01);
    b.previousState = b.state; // as the world puts a lone block to rest
    b.state = CBlock::RestState;
    RunUntil(Start + 1990);
    EXPECT_EQ(b.state, CBlock::RestState);
    EXPECT_NEAR(b.position.x, 100, 0.01);
    EXPECT_FLOAT_EQ(b.velocity.x, 0);
    // The rest ends in the frame at +2000, one second after it began at +1000.
    RunUntil(Start + 2000);
    EXPECT_EQ(b.state, CBlock::MoveState);
    RunUntil(Start + 2020);
    EXPECT_NEAR(b.position.x, 101, 0.01) << "on from where it rested";
    RunUntil(Start + 3010);
    // The 100 px left take 1000 ms, so the second of rest pushes its arrival from +2000 to about
    // +3000.
    EXPECT_NEAR(b.position.x, 200, 0.01) << "it arrives a pause later than it would have";
    EXPECT_EQ(b.state, CBlock::MoveState);
}

TEST_F(BlockTest, GroupStatesSkipWaitingBlocksForTheRestAndStartMovesAtTheGameTime)
{
    CBlock& moving = AddBlock(5, 0, 0, 200, 0, 2000);
    CBlock& waiting = AddBlock(5, 0, 50, 200, 50, 2000);
    CBlock& other = AddBlock(6, 0, 100, 200, 100, 2000);
    moving.state = CBlock::MoveState;
    // A group with no blocks passes the check vacuously.
    EXPECT_TRUE(AllBlocksOfGroupInState(7, CBlock::MoveState)) << "a group without blocks";
    EXPECT_FALSE(AllBlocksOfGroupInState(5, CBlock::WaitState));

    // Only a running block is put to rest, and it keeps its former state in previousState. The
    // block of group 6 is left alone.
    SetBlockGroupState(5, CBlock::RestState);
    EXPECT_EQ(moving.state, CBlock::RestState);
    EXPECT_EQ(moving.previousState, CBlock::MoveState);
    EXPECT_EQ(waiting.state, CBlock::WaitState) << "a block at its end is not put to rest";
    EXPECT_EQ(other.state, CBlock::WaitState);

    World().gameTime = Start + 777;
    waiting.active = 0;
    // Starting a move sets active again on a block that was switched off and stamps it with the
    // current game time.
    SetBlockGroupState(5, CBlock::MoveState);
    EXPECT_EQ(waiting.state, CBlock::MoveState);
    EXPECT_EQ(waiting.triggerTime, Start + 777);
    EXPECT_EQ(waiting.active, 1);
    EXPECT_TRUE(AllBlocksOfGroupInState(5, CBlock::MoveState));
    // Setting the group to wait clears active on its blocks.
    SetBlockGroupState(5, CBlock::WaitState);
    EXPECT_EQ(moving.active, 0);
}

TEST_F(BlockTest, TheArmBlockHangsFromTheColonelAndSwingsOutOnHisStrikingFrame)
{
    CBlock& arm = AddBlock(666, 0, 0, 0, 0, 1000);
    arm.state = CBlock::FollowColonelState;
    // With no enemy of kind 6666 in the room, the arm keeps its place.
    arm.state(&Room(), &arm, Start);
    EXPECT_FLOAT_EQ(arm.position.x, 0) << "no colonel: it stays";
    CEnemy* colonel = new CEnemy();
    colonel->kind = 6666;
    colonel->position = CVector2(1000, 700);
    colonel->CreateAnimations(1);
    colonel->animations[0].CreateFrames(2, 0);
    Room().enemies.push_back(colonel);
    // On frame 0 the arm hangs at the colonel's x. On frame 1 it swings out 183 px west when he
    // faces 0 and 119 px east when he faces 1, and it is 182 px above him in every case.
    struct Case {
        int32_t facing;
        uint16_t frame;
        float x;
    } const cases[] = {{0, 0, 1000}, {1, 0, 1000}, {0, 1, 1000 - 183}, {1, 1, 1000 + 119}};
    for (const Case& c : cases) {
        colonel->facing = c.facing;
        colonel->currentFrame = c.frame;
        arm.state(&Room(), &arm, Start);
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << " frame " << c.frame);
        EXPECT_FLOAT_EQ(arm.position.x, c.x);
        EXPECT_FLOAT_EQ(arm.position.y, 700 - 182);
        EXPECT_EQ(arm.facing, c.facing);
    }
}

} // namespace
