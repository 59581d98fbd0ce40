// The sample world's switch gallery (sector 2 room 10) as a player meets it on its floor: the
// exit's switches in the order he walks past them toward the exit, far enough apart that the
// hand thrown at one never touches another, nothing standing on them, and each with its number
// on a sign beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/makeworld/sample_world.h"
#include "tools/makeworld/tile_sets.h"

namespace makeworld {
namespace {

// The hand resting or winding up near the hero's feet touches a floor switch from 50 pixels
// before it to 8 past it. A hero who stops up to three tiles short of a switch to throw at it
// then stands clear past the one before when they are at least this many tiles apart.
constexpr int kTilesApart = 4;

bool IsKeyOrClearedGroup(uint16_t g) { return (g >= 100 && g <= 103) || g == 666; }

struct Cell {
    int column, row;
};

// The cells a block covers anywhere on its way; a chain block runs its whole group's path.
bool BlockMayCover(const RoomPlan& room, const RoomBlockRecord& b, Cell c)
{
    int x0 = std::min(b.x0, b.x1), x1 = std::max(b.x0, b.x1);
    int y0 = std::min(b.y0, b.y1), y1 = std::max(b.y0, b.y1);
    if (b.group >= 300 && b.group < 400)
        for (const RoomBlockRecord& other : room.blocks)
            if (other.group == b.group) {
                x0 = std::min(x0, other.x0), x1 = std::max(x1, other.x0);
                y0 = std::min(y0, other.y0), y1 = std::max(y1, other.y0);
            }
    return c.column >= x0 && c.column < x1 + b.columns && c.row >= y0 && c.row < y1 + b.rows;
}

class SampleGallery : public ::testing::Test {
protected:
    void SetUp() override
    {
        const SampleSector sound = SoundSector();
        ASSERT_EQ(sound.rooms.count(10), 1u);
        room = sound.rooms.at(10);
        for (const RoomDoor& d : room.doors)
            if (d.group != kNoGroup && !IsKeyOrClearedGroup(d.group))
                exits.push_back(d);
        ASSERT_EQ(exits.size(), 1u) << "one door opened by switches";
        for (const RoomSwitchRecord& s : room.switches)
            (s.group == exits[0].group ? group : others).push_back(s);
        std::sort(group.begin(), group.end(),
                  [](const RoomSwitchRecord& a, const RoomSwitchRecord& b) { return a.order < b.order; });
        ASSERT_EQ(group.size(), 3u);
    }

    RoomPlan room;
    std::vector<RoomDoor> exits;
    std::vector<RoomSwitchRecord> group; // the exit's switches by their order
    std::vector<RoomSwitchRecord> others;
};

TEST_F(SampleGallery, ExitSwitchesLieAlongTheFloorInTheOrderTheHeroWalksPastThem)
{
    const TileLayer& main = room.layers[kMainLayer];
    const RoomDoor& exit = exits[0];
    ASSERT_EQ(exit.column, main.width - 1) << "the exit is in the east wall";
    for (size_t i = 0; i < group.size(); ++i) {
        const RoomSwitchRecord& s = group[i];
        SCOPED_TRACE("order " + std::to_string(s.order));
        EXPECT_EQ(s.order, i + 1);
        EXPECT_EQ(s.platformColumn + s.platformRow, 0) << "stands still";
        EXPECT_EQ(s.row, exit.row + 3) << "on the floor the exit stands on";
        EXPECT_EQ(main.At(s.column, s.row), kEmptyTile);
        EXPECT_NE(main.At(s.column, s.row + 1), kEmptyTile);
        if (i > 0) {
            EXPECT_GE(s.column - group[i - 1].column, kTilesApart) << "east of the one before, and apart";
        }
    }
    // Ahead of the last, and close: walking up to the exit brings the hand at rest within its
    // reach, so that the hero has no throw to make while he stands at the last switch, where
    // the hand winding up would touch it.
    EXPECT_GT(exit.column, group.back().column) << "the exit lies ahead of the last";
    EXPECT_LE(exit.column - group.back().column, 2);
}

TEST_F(SampleGallery, NothingStandsOnTheExitSwitchesAndEachShowsItsNumberBesideIt)
{
    const TileLayer& near = room.layers[kNearLayer];
    ASSERT_EQ(near.image, tiles::kNearImage);
    for (const RoomSwitchRecord& s : group) {
        SCOPED_TRACE("order " + std::to_string(s.order));
        const Cell c{s.column, s.row};
        EXPECT_EQ(near.At(c.column, c.row), kEmptyTile) << "no decoration on it";
        for (size_t b = 0; b < room.blocks.size(); ++b)
            EXPECT_FALSE(BlockMayCover(room, room.blocks[b], c)) << "block " << b;
        for (const RoomItem& item : room.items)
            EXPECT_FALSE(item.column == c.column && item.row == c.row) << "an item on it";
        for (const RoomSwitchRecord& o : others)
            EXPECT_FALSE(o.column == c.column && o.row == c.row) << "another switch on it";
        const uint16_t sign = tiles::NumberSign(s.order);
        EXPECT_LT(sign, near.tiles.size());
        EXPECT_TRUE(near.At(c.column - 1, c.row) == sign || near.At(c.column + 1, c.row) == sign)
            << "its number beside it";
    }
}

TEST_F(SampleGallery, OtherSwitchesStandApartFromTheWayToTheExit)
{
    // From a throw short of the first exit switch to the exit itself.
    const int from = group.front().column - kTilesApart;
    ASSERT_FALSE(others.empty());
    for (const RoomSwitchRecord& o : others) {
        SCOPED_TRACE("group " + std::to_string(o.group) + " at column " + std::to_string(o.column));
        EXPECT_LE(o.column, from);
    }
}

} // namespace
} // namespace makeworld
