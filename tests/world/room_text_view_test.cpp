// The generated world's room texts as a player first sees them: wherever the game puts the hero
// in a room of sectors 2 to 4 (arriving through any of its doors, or resumed at its save
// station), no text the room shows stands cut by the screen's edge or the status band. A text
// out of view is fine: it comes whole into view as he walks up to it.
#include "game/actors/door.h"
#include "game/actors/hero.h"
#include "game/actors/room_item.h"
#include "game/actors/sprite.h"
#include "game/graphics/graphics.h"
#include "game/ui/text_menu.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "tests/app/sample_world_fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

class RoomTextViewTest : public test::SampleWorldTest {
protected:
    void SetUp() override
    {
        SampleWorldTest::SetUp();
        // Out of the front end into the adventure.
        ASSERT_TRUE(World().ChangeRoom(0, 1, 0, false));
    }

    // The shown texts whose panels the view cuts, described; empty when there are none.
    std::string CutTexts()
    {
        const CTextMenu* menu = Room().textMenu;
        if (!menu)
            return "";
        const CGraphics* g = CGraphics::Instance();
        const float left = -g->cameraX, top = -g->cameraY;
        const float right = left + static_cast<float>(g->width);
        const float bottom = top + static_cast<float>(g->height - HudHeight);
        std::ostringstream out;
        // Items come in pairs, a panel and its text; the panel covers its text.
        for (size_t i = 0; i + 1 < menu->items.size(); i += 2) {
            if (menu->items[i]->description.state != 1)
                continue;
            const CSprite* s = menu->items[i]->description.anchor;
            const CFrame& f = s->animations[0].frames[0];
            const float x0 = s->position.x - static_cast<float>(f.originX);
            const float y0 = s->position.y - static_cast<float>(f.originY);
            const float x1 = x0 + static_cast<float>(f.width), y1 = y0 + static_cast<float>(f.height);
            const bool unseen = x1 <= left || x0 >= right || y1 <= top || y0 >= bottom;
            const bool whole = x0 >= left && y0 >= top && x1 <= right && y1 <= bottom;
            if (!unseen && !whole)
                out << "text " << i / 2 << " (" << x0 << ", " << y0 << ")-(" << x1 << ", " << y1
                    << ") in the view (" << left << ", " << top << ")-(" << right << ", " << bottom
                    << ") ";
        }
        return out.str();
    }

    // A few frames where he was put: the texts' callbacks run in the drawing.
    void Settle()
    {
        for (int i = 0; i < 3; ++i)
            Frame();
    }
};

TEST_F(RoomTextViewTest, NoTextStandsCutWhereTheHeroArrivesOrResumes)
{
    int rooms = 0;
    for (uint16_t sector = 2; sector <= 4; ++sector) {
        for (uint16_t room = 0; room < 100; ++room) {
            if (!World().ChangeRoom(0, sector, room, false) || !World().CurrentRoom() ||
                (Room().doorCount == 0 && Room().items.empty()))
                continue;
            ++rooms;
            const std::string name = "sector " + std::to_string(sector) + " room " + std::to_string(room);
            // Through each door that leads here: from the room beyond it, back through the door
            // that it leads to there, walking the way that door faces.
            for (uint16_t d = 0; d < Room().doorCount; ++d) {
                ASSERT_TRUE(World().ChangeRoom(0, sector, room, false));
                const CDoor& door = Room().doors[d];
                if (!door.linked)
                    continue;
                const uint16_t s = door.targetSector, r = door.targetRoom, back = door.targetDoor;
                if (!World().ChangeRoom(0, s, r, false) || back >= Room().doorCount)
                    continue;
                ASSERT_TRUE(WalkThroughDoor(back));
                if (World().currentSector != sector || World().currentRoom != room)
                    continue;
                Settle();
                EXPECT_EQ(CutTexts(), "") << name << ", arrived through door " << d;
            }
            // Resumed at its save station: there, with the view on him.
            ASSERT_TRUE(World().ChangeRoom(0, sector, room, false));
            if (!Room().items.empty() && Room().items[0]->type == CRoomItem::SaveStation) {
                CActor& body = World().hero.body;
                body.position = body.previousPosition = Room().items[0]->actor.position;
                CGraphics::Instance()->CenterCamera(body.position.x, body.position.y);
                Settle();
                EXPECT_EQ(CutTexts(), "") << name << ", resumed at its station";
            }
        }
    }
    EXPECT_GE(rooms, 8) << "the rooms of sectors 2 to 4";
}

} // namespace
