// Sample rooms read back: every room of the sample world loads with the game's own reader and
// holds the layers and objects its plan lists, its enemies start out of the hero's way and its
// texts stand clear of what the room holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <sstream>

#include "game/actors/block.h"
#include "game/actors/door.h"
#include "game/actors/enemy.h"
#include "game/actors/room_item.h"
#include "game/graphics/graphics.h"
#include "game/ui/text_menu.h"
#include "game/world/collision.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "tests/app/game_folder.h"
#include "tools/makeworld/sample_world.h"

namespace {

class SampleRooms : public test::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(makeworld::WriteSampleWorld(makeworld::WorldFolder(root.string())));
        CProfile* profile = CProfile::Instance();
        profile->roomRewardTaken = 0;
        std::memset(profile->keys, 0, sizeof(profile->keys));
        profile->openedDoors.clear();
    }
};

TEST_F(SampleRooms, EveryRoomLoadsWithWhatItsPlanHolds)
{
    for (const makeworld::SampleSector& sector : makeworld::SampleSectors())
        for (const auto& [number, plan] : sector.rooms) {
            SCOPED_TRACE("sector " + std::to_string(sector.number) + " room " + std::to_string(number));
            CRoom room;
            room.Load(static_cast<uint16_t>(sector.number), static_cast<uint16_t>(number));
            ASSERT_TRUE(room.loaded);
            for (int layer = 0; layer < 3; ++layer)
                if (!plan.layers[layer].image.empty()) {
                    EXPECT_EQ(room.layers[layer].width, plan.layers[layer].width) << "layer " << layer;
                    EXPECT_EQ(room.layers[layer].height, plan.layers[layer].height) << "layer " << layer;
                }
            EXPECT_EQ(room.doorCount, plan.doors.size());
            // The colonel brings his arm, a block of its own.
            const bool colonelRoom = sector.number == 4 && number == 4;
            EXPECT_EQ(room.blocks.size(), plan.blocks.size() + (colonelRoom ? 1 : 0));
            EXPECT_EQ(room.items.size(), plan.items.size());
            // The front end adds its buttons to the switches, boss rooms their bosses to the enemies.
            EXPECT_GE(room.switches.size(), plan.switches.size());
            EXPECT_GE(room.enemies.size(), plan.enemies.size());
        }
}

// A box in room pixels.
struct Box {
    float left, top, right, bottom;
};

float Distance(float x, float y, const Box& b)
{
    const float dx = std::max({b.left - x, 0.0f, x - b.right});
    const float dy = std::max({b.top - y, 0.0f, y - b.bottom});
    return std::hypot(dx, dy);
}

// Bosses, their parts and the still hazards belong where they stand; everything else comes for
// the hero, who must see it coming when he walks in or is put back at his save.
bool ComesForTheHero(int32_t kind)
{
    switch (kind) {
    case EnemyReadMe: case EnemySoundBoss: case EnemySpeaker: case EnemyVideoBoss:
    case EnemyElectronGun: case EnemyColonel: case EnemyLava: case EnemySpike:
        return false;
    default:
        return true;
    }
}

TEST_F(SampleRooms, NoEnemyStartsNearADoorOrASaveStation)
{
    constexpr float kClearance = 256.0f;
    for (const makeworld::SampleSector& sector : makeworld::SampleSectors())
        for (const auto& [number, plan] : sector.rooms) {
            CRoom room;
            room.Load(static_cast<uint16_t>(sector.number), static_cast<uint16_t>(number));
            ASSERT_TRUE(room.loaded);
            std::vector<std::pair<std::string, Box>> places;
            for (uint16_t i = 0; i < room.doorCount; ++i) {
                const CDoor& d = room.doors[i];
                const bool hatch = d.kind == 2 || d.kind == 3 || d.kind == 6 || d.kind == 7;
                const float x = d.position.x, y = d.position.y;
                places.push_back({"door " + std::to_string(i),
                                  hatch ? Box{x, y, x + 128, y + 32} : Box{x, y, x + 32, y + 128}});
            }
            for (const CRoomItem* item : room.items)
                if (item->type == CRoomItem::SaveStation) {
                    const float x = item->actor.position.x, y = item->actor.position.y;
                    places.push_back({"the save station", Box{x - 128, y - 256, x + 128, y}});
                }
            for (const CEnemy* e : room.enemies) {
                if (!ComesForTheHero(e->kind))
                    continue;
                for (const auto& [name, box] : places)
                    EXPECT_GE(Distance(e->position.x, e->position.y, box), kClearance)
                        << "sector " << sector.number << " room " << number << ": an enemy of kind " << e->kind
                        << " starts at (" << e->position.x << ", " << e->position.y << "), beside " << name;
            }
        }
}

bool SolidCell(const CTileLayer& main, float x, float y)
{
    const int32_t c = static_cast<int32_t>(std::floor(x / TileSize));
    const int32_t r = static_cast<int32_t>(std::floor(y / TileSize));
    if (c < 0 || r < 0 || c >= main.width || r >= main.height)
        return true;
    return main.cells[r * main.width + c] != CTileLayer::EmptyCell;
}

// A DiskThrow sees the hero within 512 pixels on a clear line from 62 pixels above its feet to
// 64 above his (32 when he crouches). Wherever it can walk on its floor, that line to the hero
// standing at a station, just out of it on the side of the room's first door, or where a death
// puts him back (512, 640), must run into a tile. Its floor must end at walls: at a ledge it
// follows a falling hero down.
TEST_F(SampleRooms, NoDiskThrowSeesTheHeroAtASaveStationOrWhereHeIsPutBack)
{
    constexpr float kStep = 4.0f, kHalfWidth = 16.0f, kHeight = 96.0f;
    for (const makeworld::SampleSector& sector : makeworld::SampleSectors())
        for (const auto& [number, plan] : sector.rooms) {
            CRoom room;
            room.Load(static_cast<uint16_t>(sector.number), static_cast<uint16_t>(number));
            ASSERT_TRUE(room.loaded);
            const CTileLayer& main = room.layers[2];
            std::vector<CVector2> spots;
            for (const CRoomItem* item : room.items)
                if (item->type == CRoomItem::SaveStation) {
                    const CVector2 at = item->actor.position;
                    const bool west = room.doorCount > 0 && room.doors[0].position.x < at.x;
                    spots.push_back(at);
                    spots.push_back(CVector2(at.x + (west ? -144.0f : 144.0f), at.y));
                    spots.push_back(CVector2(512.0f, 640.0f));
                }
            const std::string name = "sector " + std::to_string(sector.number) + " room " + std::to_string(number);
            for (const CEnemy* e : room.enemies) {
                if (e->kind != EnemyDiskThrow || spots.empty())
                    continue;
                const float y = e->position.y;
                auto free = [&](float x) {
                    for (float h = 1.0f; h <= kHeight; h += 16.0f)
                        if (SolidCell(main, x - kHalfWidth, y - h) || SolidCell(main, x + kHalfWidth, y - h))
                            return false;
                    return true;
                };
                auto ground = [&](float x) { return SolidCell(main, x, y + 1.0f); };
                float left = e->position.x, right = e->position.x;
                while (free(left - kStep) && ground(left - kStep))
                    left -= kStep;
                while (free(right + kStep) && ground(right + kStep))
                    right += kStep;
                EXPECT_FALSE(free(left - kStep)) << name << ": its floor ends in a ledge at x " << left;
                EXPECT_FALSE(free(right + kStep)) << name << ": its floor ends in a ledge at x " << right;
                // Off the cell edges: a line straight down an edge between two solid cells
                // meets neither.
                for (float x = left + 0.5f; x <= right; x += kStep)
                    for (const CVector2& hero : spots)
                        for (float up : {64.0f, 32.0f}) {
                            const CVector2 eye(x, y - 62.0f);
                            const CVector2 d = CVector2(hero.x, hero.y - up) - eye;
                            if (std::fabs(d.x) >= 512.0f)
                                continue;
                            CVector2 hit;
                            EXPECT_TRUE(RayCastTiles(main, eye, d, hit))
                                << name << ": a DiskThrow at x " << x << " sees the hero at (" << hero.x << ", "
                                << hero.y << ")";
                        }
            }
        }
}

// The rectangle that a sprite's current frame covers, in room pixels; none without a frame.
std::optional<Box> Drawn(const CSprite& s)
{
    if (!s.animations || s.currentAnimation >= s.animationCount)
        return std::nullopt;
    const CAnimation& a = s.animations[s.currentAnimation];
    if (!a.frames || s.currentFrame >= a.frameCount)
        return std::nullopt;
    const CFrame& f = a.frames[s.currentFrame];
    const float left = s.position.x - static_cast<float>(f.originX);
    const float top = s.position.y - static_cast<float>(f.originY);
    return Box{left, top, left + static_cast<float>(f.width), top + static_cast<float>(f.height)};
}

// The actor's collision box where it stands.
Box Extent(const CActor& a)
{
    CFrameRect r;
    a.GetFrameRect(r);
    return {a.position.x - r.left, a.position.y - r.top, a.position.x + r.right, a.position.y + r.bottom};
}

// Boxes that share some area; touching edges do not count.
bool Overlap(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Describe(const Box& b)
{
    std::ostringstream out;
    out << "(" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")";
    return out.str();
}

// What of the room the box runs into: solid cells of the main layer, blocks where they start,
// and items.
std::vector<std::string> Obstacles(const CRoom& room, const Box& box)
{
    std::vector<std::string> found;
    const CTileLayer& main = room.layers[2];
    const float t = static_cast<float>(TileSize);
    int cells = 0;
    std::string first;
    for (int32_t r = 0; main.cells && r < main.height; ++r)
        for (int32_t c = 0; c < main.width; ++c) {
            const Box cell{c * t, r * t, (c + 1) * t, (r + 1) * t};
            if (main.cells[r * main.width + c] == CTileLayer::EmptyCell || !Overlap(box, cell))
                continue;
            if (cells++ == 0)
                first = "(" + std::to_string(c) + ", " + std::to_string(r) + ")";
        }
    if (cells > 0)
        found.push_back(std::to_string(cells) + " solid cells, the first " + first);
    for (size_t i = 0; i < room.blocks.size(); ++i)
        if (Overlap(box, Extent(*room.blocks[i])))
            found.push_back("block " + std::to_string(i) + " at " + Describe(Extent(*room.blocks[i])));
    for (size_t i = 0; i < room.items.size(); ++i)
        if (Overlap(box, Extent(room.items[i]->actor)))
            found.push_back("item " + std::to_string(i) + " at " + Describe(Extent(room.items[i]->actor)));
    return found;
}

// The decoration that goes with text `i`: in sector 1 every text's marker, the first of the
// room's decorations; in sector 2 room 11 the help sign of the first text.
const CSprite* MarkerOf(const CRoom& room, int sector, int number, size_t i)
{
    if (sector == 1)
        return i < room.sprites.size() ? room.sprites[i] : nullptr;
    if (sector == 2 && number == 11 && i == 0 && !room.sprites.empty())
        return room.sprites[0];
    return nullptr;
}

TEST_F(SampleRooms, RoomTextsStandClearOfTilesBlocksAndItems)
{
    // A marker is a note on a post: the post's foot may stand this deep in the ground under it.
    constexpr float kMarkerFoot = 2.0f;
    CProfile::Instance()->readMeBeaten = 0;
    for (const makeworld::SampleSector& sector : makeworld::SampleSectors()) {
        if (sector.number < 1 || sector.number > 4)
            continue;
        for (const auto& entry : sector.rooms) {
            const int number = entry.first;
            CRoom room;
            room.Load(static_cast<uint16_t>(sector.number), static_cast<uint16_t>(number));
            ASSERT_TRUE(room.loaded) << "sector " << sector.number << " room " << number;
            if (!room.textMenu)
                continue;
            const std::vector<CMenuItem*>& items = room.textMenu->items;
            for (size_t i = 0; i + 1 < items.size(); i += 2) {
                const size_t text = i / 2;
                std::string words = items[i + 1]->description.text;
                words = words.substr(0, words.find('\n'));
                words.erase(words.find_last_not_of(' ') + 1);
                const std::string name = "sector " + std::to_string(sector.number) + " room " +
                                         std::to_string(number) + " text " + std::to_string(text) + " \"" +
                                         words + "\"";
                ASSERT_NE(items[i]->description.anchor, nullptr) << name;
                const std::optional<Box> panel = Drawn(*items[i]->description.anchor);
                ASSERT_TRUE(panel) << name;
                for (const std::string& what : Obstacles(room, *panel))
                    ADD_FAILURE() << name << ": its panel " << Describe(*panel) << " runs into " << what;
                const CSprite* marker = MarkerOf(room, sector.number, number, text);
                if (sector.number == 1) {
                    ASSERT_NE(marker, nullptr) << name << " has no marker";
                }
                if (!marker)
                    continue;
                std::optional<Box> sign = Drawn(*marker);
                ASSERT_TRUE(sign) << name;
                sign->bottom -= kMarkerFoot;
                for (const std::string& what : Obstacles(room, *sign))
                    ADD_FAILURE() << name << ": its marker " << Describe(*sign) << " runs into " << what;
            }
        }
    }
}

} // namespace
