// Fixture of the block tests: the application with sector 1 room 0 as the current room, and
// blocks and switches made as the room reader makes them.
#pragma once

#include "game/actors/block.h"
#include "game/actors/button.h"
#include "game/app/control_loop.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "tests/app/game_folder.h"

#include <gtest/gtest.h>

namespace block_test {

constexpr uint32_t Start = 200000; // a game time well past the clock's origin

class BlockTest : public test::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        WriteFile("GameData/Sector1/Sector1.txt", "1\n");
        ASSERT_TRUE(World().sectors[1].Load(1, 0));
        World().currentSector = 1;
        World().currentRoom = 0;
        World().gameTime = Start;
    }

    CWorld& World() { return *app->world; }
    CRoom& Room() { return *World().CurrentRoom(); }

    // An active one-tile block of the group from A to B, at A, as the reader leaves it.
    CBlock& AddBlock(uint16_t group, float ax, float ay, float bx, float by, uint32_t travel)
    {
        CBlock* b = new CBlock();
        b->active = 1;
        b->rows = b->columns = 1;
        b->group = group;
        b->travelTime = travel;
        b->endAX = int32_t(ax), b->endAY = int32_t(ay);
        b->endBX = int32_t(bx), b->endBY = int32_t(by);
        b->position = b->previousPosition = CVector2(ax, ay);
        b->step = CVector2((bx - ax) / float(travel), (by - ay) / float(travel));
        if (group >= 10000 && group != 0xFFFF) { // the file's group is signed: -1 none
            b->wait = 0;
            b->startDelay = group - 10000u;
        } else if (group >= 300 && group <= 399) {
            b->wait = 0;
            b->state = CBlock::SetupChainMember;
        }
        b->CreateAnimations(1);
        b->animations[0].SetFrameRect(16, 16, 32, 0, 0, 0);
        Room().blocks.push_back(b);
        return *b;
    }

    CButton& AddSwitch(uint16_t group)
    {
        CButton* s = new CButton();
        s->group = group;
        Room().switches.push_back(s);
        return *s;
    }

    // Runs every block's state once per frame of `dt` ms from the clock's next frame up to
    // and including `until`, as the world's blocks pass does.
    void RunUntil(uint32_t until, uint32_t dt = 10)
    {
        while (now_ + dt <= until) {
            now_ += dt;
            World().gameTime = now_;
            for (size_t i = 0; i < Room().blocks.size(); ++i)
                Room().blocks[i]->state(&Room(), Room().blocks[i], now_);
        }
    }
    // The first frame at `at` (nothing run before it).
    void StartAt(uint32_t at) { now_ = at - 10; RunUntil(at); }

    uint32_t now_ = Start - 10;
};

} // namespace block_test
