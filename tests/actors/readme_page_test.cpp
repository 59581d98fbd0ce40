// The last page of the ReadMe's room in the generated world, set beside the beaten boss by the
// boss's own code: whole inside the room's walls when the room is entered again and wherever the
// boss can be beaten.
#include "game/actors/bosses/bosses.h"
#include "game/actors/enemy.h"
#include "game/actors/sprite.h"
#include "game/ui/text_menu.h"
#include "game/world/collision.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "tests/app/sample_world_fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

struct Box {
    float left, top, right, bottom;
};

std::string Describe(const Box& b)
{
    std::ostringstream out;
    out << "(" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")";
    return out.str();
}

class ReadMePageTest : public test::SampleWorldTest {
protected:
    void SetUp() override
    {
        SampleWorldTest::SetUp();
        CProfile::Instance()->readMeBeaten = 1;
        ASSERT_TRUE(World().ChangeRoom(0, 1, 0, false));
        ASSERT_TRUE(World().ChangeRoom(0, 1, 4, false));
        ASSERT_FALSE(Room().enemies.empty());
        readMe = Room().enemies.back();
        ASSERT_EQ(readMe->kind, EnemyReadMe);
        ASSERT_NE(Room().textMenu, nullptr);
        ASSERT_GE(Room().textMenu->items.size(), 2u);
    }
    void TearDown() override
    {
        CProfile::Instance()->readMeBeaten = 0;
        SampleWorldTest::TearDown();
    }

    // What the page's panel covers, in room pixels: the panel item's anchor, drawn by its frame.
    Box Panel()
    {
        const std::vector<CMenuItem*>& items = Room().textMenu->items;
        const CSprite* s = items[items.size() - 2]->description.anchor;
        const CFrame& f = s->animations[0].frames[0];
        const float left = s->position.x - static_cast<float>(f.originX);
        const float top = s->position.y - static_cast<float>(f.originY);
        return {left, top, left + static_cast<float>(f.width), top + static_cast<float>(f.height)};
    }

    // Empty when the box lies in the room and on no solid cell of its main layer, else what
    // it runs into.
    std::string Fault(const Box& b)
    {
        const CTileLayer& main = Room().layers[2];
        const float t = static_cast<float>(TileSize);
        if (b.left < 0 || b.top < 0 || b.right > main.width * t || b.bottom > main.height * t)
            return "it runs out of the room";
        for (int32_t r = 0; r < main.height; ++r)
            for (int32_t c = 0; c < main.width; ++c)
                if (main.cells[r * main.width + c] != CTileLayer::EmptyCell && b.left < (c + 1) * t &&
                    c * t < b.right && b.top < (r + 1) * t && r * t < b.bottom)
                    return "it runs into the wall cell (" + std::to_string(c) + ", " + std::to_string(r) + ")";
        return "";
    }

    CEnemy* readMe = nullptr;
};

TEST_F(ReadMePageTest, TheBeatenPageStandsWholeInsideTheRoomWhereverTheReadMeLies)
{
    EXPECT_EQ(Room().textMenu->state, 3) << "the last page shows";
    // Entered again: placed by the set-up at the sleeping place, then by the beaten state.
    EXPECT_EQ(Fault(Panel()), "") << "after the set-up at x " << readMe->position.x << ": "
                                  << Describe(Panel());
    Frame();
    EXPECT_EQ(Fault(Panel()), "") << "entered again, at x " << readMe->position.x << ": "
                                  << Describe(Panel());

    // Beaten anywhere from the west end of its fight to the east wall, the box it stands with
    // against that wall.
    const CTileLayer& main = Room().layers[2];
    const float eastLimit = (main.width - 1) * static_cast<float>(TileSize) - readMe->animations[1].box.right;
    ASSERT_GT(eastLimit, 48.0f);
    // The first few places that fail show where; the rest would repeat them.
    int faults = 0;
    for (float x = 48.0f; x <= eastLimit && faults < 5; x += 0.5f) {
        readMe->position.x = readMe->previousPosition.x = x;
        ReadMeDefeated(readMe, World().gameTime, 0);
        const std::string fault = Fault(Panel());
        if (!fault.empty()) {
            ++faults;
            ADD_FAILURE() << "beaten at x " << x << ", the page's panel " << Describe(Panel()) << ": " << fault;
        }
    }
}

} // namespace
