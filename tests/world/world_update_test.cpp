// CWorld::Update: the clock and its 40 ms step, the pause, the early ends of a frame, the
// passes over doors and death effects, the out-of-room margins and the map marker.
#include "game/actors/death_effect.h"
#include "game/actors/door.h"
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "game/input/input.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "platform/core/testing.h"
#include "tests/app/game_folder.h"

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Fixture for driving CWorld::Update by hand. It pins the platform tick count, loads a two-room
// adventure sector 1 and makes its room 0 current with an all-empty main layer, then places the
// hero. Each test then advances the fake clock through Frame(dt), so every frame's step is exactly
// the dt it passes.
class WorldUpdateTest : public test::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The ticks are set before the first Update so that later Frame(dt) calls measure their
        // steps from 500000 and not from whatever the platform clock held.
        ticks_ = 500000;
        plat::testing::SetTicks(ticks_);
        World().Update(); // the first frame takes the clock from here
        // An adventure sector of two rooms; room 0's main layer is 40 x 30 cells.
        WriteFile("GameData/Sector1/Sector1.txt", "2\n");
        ASSERT_TRUE(World().sectors[1].Load(1, 0));
        World().currentSector = 1;
        World().currentRoom = 0;
        // layers[2] is the main layer. Clearing every cell means nothing collides until a test
        // places tiles itself.
        CTileLayer& main = Room().layers[2];
        ASSERT_TRUE(main.SetSize(40, 30));
        for (int r = 0; r < 30; ++r)
            for (int c = 0; c < 40; ++c)
                main.SetTile(c, r, CTileLayer::EmptyCell);
        Hero().body.position = CVector2(100.0f, 200.0f);
    }

    // One frame `dt` ms after the previous one.
    void Frame(uint32_t dt)
    {
        ticks_ += dt;
        plat::testing::SetTicks(ticks_);
        World().Update();
    }

    CWorld& World() { return *app->world; }
    CHero& Hero() { return World().hero; }
    CRoom& Room() { return *World().CurrentRoom(); }

private:
    uint32_t ticks_ = 0;
};

TEST_F(WorldUpdateTest, ClockAdvancesByTheFrameTimeButAtMost40Milliseconds)
{
    // Worked cases: 0 gives 0, 41 gives 40 and 5000 gives 40. lastTick still follows the real
    // tick, so the clamped excess is dropped and not carried into the next frame.
    for (uint32_t dt : {0u, 16u, 40u, 41u, 5000u}) {
        const uint32_t before = World().gameTime;
        Frame(dt);
        EXPECT_EQ(World().gameTime - before, std::min(dt, 40u)) << dt;
        EXPECT_EQ(World().lastTick, GetTickCount()) << dt;
    }
}

TEST_F(WorldUpdateTest, ShownPageFreezesTheClockAndDropsThePausedTime)
{
    // A state of 1 shows the sound page. Sixty 1000 ms frames then move the real ticks by 60 s
    // while the game time stays put.
    World().pages[SoundPage]->state = 1;
    const uint32_t before = World().gameTime;
    for (int i = 0; i < 60; ++i)
        Frame(1000);
    EXPECT_EQ(World().gameTime, before) << "a minute on a page";
    app->input->cursorX = 300;
    app->input->cursorY = 200;
    Frame(16);
    EXPECT_EQ(World().crossHair.position.x, 300.0f) << "the cursor still follows";
    EXPECT_EQ(World().crossHair.position.y, 200.0f);

    World().pages[SoundPage]->state = 0;
    Frame(16);
    // The step is 16 and not 60016, because lastTick kept following the ticks during the pause.
    EXPECT_EQ(World().gameTime, before + 16) << "no jump when the page closes";
}

TEST_F(WorldUpdateTest, FrameEndsEarlyWhereNothingMayMove)
{
    // The cases are ordered by how far the frame gets. A shown page stops it before the clock
    // moves. The arena and an empty sector advance the clock but stop before the marker. Zero
    // health lets the marker run but stops before the hurt-sound flag is set.
    struct Case {
        const char* name;
        std::function<void(CWorld&)> arrange;
        uint32_t step;  // expected game-time step of a 16 ms frame
        bool marked;    // the map marker ran
        bool adventure; // the frame ran past the hero's health check
    } const cases[] = {
        {"a page is shown", [](CWorld& w) { w.pages[MapPage]->state = 1; }, 0, false, false},
        {"the arena", [](CWorld& w) { w.currentSector = ArenaSector; }, 16, false, false},
        {"a sector without rooms", [](CWorld& w) { w.currentSector = 2; }, 16, false, false},
        {"the hero has no health", [](CWorld& w) { w.hero.health = 0; }, 16, true, false},
        {"an adventure room", [](CWorld&) {}, 16, true, true},
    };
    CProfile* profile = CProfile::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Row 0 of the layout holds room 0's character at cell 0 and nothing else. Every visited
        // cell starts at '1', so a '2' at cell 0 shows that the marker ran.
        std::memset(profile->layout[0], '.', 100);
        std::memset(profile->visited[0], '1', 100);
        profile->layout[0][0] = '0';
        World().hurtSoundOn = false;
        c.arrange(World());
        const uint32_t before = World().gameTime;
        Frame(16);
        EXPECT_EQ(World().gameTime - before, c.step);
        EXPECT_EQ(profile->visited[0][0] == '2', c.marked);
        EXPECT_EQ(World().hurtSoundOn, c.adventure);

        // This undoes each arrangement so the next case starts again from an adventure room with a
        // living hero.
        World().pages[MapPage]->state = 0;
        World().currentSector = 1;
        Hero().health = 5;
    }
}

// A door state that records the index it was given.
std::vector<int32_t> g_doorCalls;
// Has the door-state signature. It records only the index Update passes in and returns 0.
int32_t RecordDoor(CDoor*, uint32_t, int32_t, int32_t index)
{
    g_doorCalls.push_back(index);
    return 0;
}

TEST_F(WorldUpdateTest, DoorsRunWithTheirIndexAndDoorsWithoutALinkAreSkipped)
{
    CRoom& room = Room();
    // Three fresh doors replace the room's own, with door 1 unlinked. The expected calls are
    // therefore 0 then 2, in index order.
    room.doors = new CDoor[3];
    room.doorCount = 3;
    for (int k = 0; k < 3; ++k) {
        room.doors[k].linked = k != 1;
        room.doors[k].state = &RecordDoor;
    }
    g_doorCalls.clear();
    Frame(16);
    EXPECT_EQ(g_doorCalls, (std::vector<int32_t>{0, 2}));
}

// Death-effect states: the first removes itself from the world's list, the second counts.
int g_countedCalls = 0;
// Deletes its own effect and erases it from the world's list. The next effect moves down into this
// index, and Update must still run it in the same frame.
int32_t RemoveSelf(int32_t index, uint32_t, int32_t)
{
    std::vector<CDeathEffect*>& list = GetApp()->world->deathEffects;
    delete list[index];
    list.erase(list.begin() + index);
    return 0;
}
int32_t Count(int32_t, uint32_t, int32_t)
{
    ++g_countedCalls;
    return 0;
}

TEST_F(WorldUpdateTest, DeathEffectThatEndsDoesNotMakeTheNextOneWait)
{
    // The order matters: RemoveSelf has to come first so that Count's effect shifts into the freed
    // slot.
    for (DeathEffectState state : {&RemoveSelf, &Count}) {
        World().deathEffects.push_back(new CDeathEffect());
        World().deathEffects.back()->state = state;
    }
    g_countedCalls = 0;
    Frame(16);
    EXPECT_EQ(g_countedCalls, 1) << "the effect that moved into the freed place ran too";
    ASSERT_EQ(World().deathEffects.size(), 1u);
}

TEST_F(WorldUpdateTest, ShotsThatHitAWallGoExceptTheBouncingOne)
{
    // A wall along column 10 and a floor along row 20 of 32-pixel cells.
    const int savedTileSize = TileSize;
    // TileSize and TileSizeF are globals. Both are set for the frame and restored right after it.
    TileSize = 32;
    TileSizeF = 32.0f;
    for (int i = 0; i < 30; ++i)
        Room().layers[2].SetTile(10, i, 0);
    for (int i = 0; i < 40; ++i)
        Room().layers[2].SetTile(i, 20, 0);
    // A tag of 7004 marks a bouncing shot. In one 40 ms frame, a shot at x 310 moving at 500 px/s
    // reaches x 330, inside column 10 (x 320 to 352). A shot at y 630 reaches y 650, inside row 20
    // (y 640 to 672).
    struct Shot {
        const char* name;
        float tag;
        CVector2 position, velocity;
        bool stays;
        CVector2 after; // velocity after the frame
    } const shots[] = {
        {"into the wall", 0.0f, {310, 100}, {500, 0}, false, {}},
        {"next one into the floor", 0.0f, {100, 630}, {0, 500}, false, {}},
        {"bouncing off the wall", 7004.0f, {310, 100}, {500, 30}, true, {-500, 80}},
        {"bouncing off the floor", 7004.0f, {100, 630}, {-40, 500}, true, {-90, -500}},
        {"in the open", 0.0f, {100, 100}, {100, 0}, true, {100, 0}},
    };
    for (const Shot& s : shots) {
        CActor* shot = new CActor();
        shot->tag = s.tag;
        shot->position = shot->previousPosition = s.position;
        shot->velocity = s.velocity;
        shot->time = World().gameTime;
        Room().projectiles.push_back(shot);
    }
    Frame(40);
    TileSize = savedTileSize;
    TileSizeF = static_cast<float>(savedTileSize);

    std::vector<const Shot*> staying;
    for (const Shot& s : shots)
        if (s.stays)
            staying.push_back(&s);
    // The two removed shots sit at indices 0 and 1. Removing the first must not skip the second,
    // and the survivors keep their order.
    ASSERT_EQ(Room().projectiles.size(), staying.size()) << "both wall hits go in one frame";
    for (size_t i = 0; i < staying.size(); ++i) {
        SCOPED_TRACE(staying[i]->name);
        EXPECT_FLOAT_EQ(Room().projectiles[i]->velocity.x, staying[i]->after.x);
        EXPECT_FLOAT_EQ(Room().projectiles[i]->velocity.y, staying[i]->after.y);
    }
}

TEST_F(WorldUpdateTest, HeroOutsideTheRoomLosesHealthPastFixedMargins)
{
    // Room 0's main layer is 40 x 30 cells: the right margin lies at (40 + 5) x 32 = 1440, the
    // bottom one at (30 + 4) x 32 = 1088, whatever the room file's tile size.
    const int savedTileSize = TileSize;
    // Setting TileSize to 16 shows that the margins still use 32-pixel cells.
    TileSize = 16;
    // The left and top margins lie at -160. A position exactly on any margin is not hurt, while
    // 0.5 beyond it is.
    struct Case {
        float x, y;
        bool hurt;
    } const cases[] = {
        {-160.0f, 0.0f, false},  {-160.5f, 0.0f, true}, {1440.0f, 0.0f, false},
        {1440.5f, 0.0f, true},   {0.0f, -160.0f, false}, {0.0f, -160.5f, true},
        {0.0f, 1088.0f, false},  {0.0f, 1088.5f, true},  {700.0f, 500.0f, false},
    };
    for (const Case& c : cases) {
        Hero().health = 5;
        // A damage timer of 0 lets the hit land on this one CheckHeroInRoom call.
        Hero().healthRow.time = 0;
        Hero().body.position = CVector2(c.x, c.y);
        CheckHeroInRoom(&World());
        EXPECT_EQ(Hero().GetHealth(), c.hurt ? 4 : 5) << c.x << ", " << c.y;
    }
    TileSize = savedTileSize;
}

TEST_F(WorldUpdateTest, HeroOutsideLosesAPointPerDamageInterval)
{
    // y 5000 lies far below the 1088 margin. Starting the damage timer at the current game time
    // keeps the first frames from hitting at once.
    Hero().body.position = CVector2(100.0f, 5000.0f);
    Hero().healthRow.time = World().gameTime;
    for (int i = 0; i < 60; ++i)
        Frame(40);
    EXPECT_EQ(Hero().GetHealth(), 3) << "2400 ms of game time: hit after 1040 and 2080 ms";
}

TEST_F(WorldUpdateTest, MapMarkerPutsTheHerosCell)
{
    using Cells = std::vector<std::pair<int, char>>;
    struct Case {
        const char* name;
        uint16_t sector, room;
        float x, y;
        Cells layout;  // cells of the room characters; all others '.'
        Cells marked;  // cells changed besides the former current cell 50 becoming '3'
    } const cases[] = {
        {"top-left screen", 1, 0, 100, 200, {{0, '0'}, {1, '0'}, {11, '0'}}, {{0, '2'}}},
        {"second row and column", 1, 0, 1500, 900, {{0, '0'}, {11, '0'}}, {{11, '2'}}},
        {"above the room counts as row 0", 1, 0, 100, -800, {{4, '0'}}, {{4, '2'}}},
        {"left of the room writes nothing", 1, 1, -2000, 200, {{0, '1'}}, {}},
        {"a room not on the map", 1, 5, 100, 200, {{0, '0'}}, {}},
        {"a fixed shape wherever the hero is", 2, 14, 5000, 3000, {{3, '>'}},
         {{3, '3'}, {5, '3'}, {13, '3'}, {14, '3'}, {15, '3'}, {12, '2'}}},
        {"a fixed shape at the end of the map", 2, 14, 0, 0, {{95, '>'}},
         {{95, '3'}, {97, '3'}}},
        {"rows 2 to 4 of sector 2 room 10 lie one higher", 2, 10, 0, 96 + 672 * 3 + 1,
         {{5, ':'}}, {{25, '2'}}},
        {"sector 4 room 3 has half rows", 4, 3, 0, 96 + 672 * 3 + 1, {{0, '3'}}, {{10, '2'}}},
        {"sector 4 room 0 has one column", 4, 0, 1500, 96 + 672 + 1, {{20, '0'}}, {{30, '2'}}},
        {"the front end only ends the saved sector's current cell", 7, 0, 100, 200,
         {{0, '0'}}, {}},
    };
    CProfile* profile = CProfile::Instance();
    // The front end's case expects only row 0's cell 50 to change, which ties it to this saved
    // sector.
    profile->savedSector = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Layout and visited are rows of 100 cells. Row sector - 1 is used, and row 0 for the
        // front end, as computed below. Cell 50 starts as the current cell '2' and must become '3'
        // in every case.
        std::memset(profile->layout, '.', sizeof(profile->layout));
        std::memset(profile->visited, '1', sizeof(profile->visited));
        const int row = c.sector == 7 ? 0 : c.sector - 1;
        for (const auto& [cell, ch] : c.layout)
            profile->layout[row][cell] = ch;
        profile->visited[row][50] = '2';
        World().currentSector = c.sector;
        World().currentRoom = c.room;
        Hero().body.position = CVector2(c.x, c.y);

        // Called directly so that no clock or page check decides whether the marker runs.
        MarkMapPosition(&World());

        // The expected result is built as one flat string, so a cell's offset is row * 100 + cell.
        // For example, sector 2's cell 25 is offset 125.
        std::string expected(sizeof(profile->visited), '1');
        expected[row * 100 + 50] = '3';
        for (const auto& [cell, ch] : c.marked)
            expected[row * 100 + cell] = ch;
        EXPECT_EQ(std::string(&profile->visited[0][0], sizeof(profile->visited)), expected);
    }
}

} // namespace
