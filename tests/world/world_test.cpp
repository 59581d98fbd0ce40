// CWorld: the state right after construction, the start in the front end and what a front
// end that cannot be loaded does; the checked room look-ups.
#include "game/app/control_loop.h"
#include "game/world/room.h"
#include "game/world/world.h"
#include "platform/core/core.h"
#include "platform/core/testing.h"
#include "tests/app/game_folder.h"

#include <string>
#include <vector>

namespace {

using WorldTest = test::AppTest;
using WorldStartTest = test::GameFolderTest;

TEST_F(WorldTest, StartsInTheFrontEndWithNoPageShown)
{
    const CWorld& world = *app->world;
    EXPECT_EQ(world.currentSector, 7);
    EXPECT_EQ(world.currentRoom, 0);
    EXPECT_EQ(world.currentPage, -1);
    EXPECT_EQ(world.selectedProfile, 0);
    EXPECT_EQ(world.frontEndRoom, 0xFFFF);
    EXPECT_EQ(world.gameTime, world.lastTick);
    EXPECT_FALSE(world.heroHeld || world.cameraReleased || world.hurtSoundOn);
    EXPECT_EQ(world.pages.size(), size_t(PageCount));
    EXPECT_FALSE(world.AnyPageShown());
    EXPECT_TRUE(plat::testing::MessageBoxes().empty());

    ASSERT_NE(world.CurrentRoom(), nullptr) << "the front end's rooms exist";
    EXPECT_EQ(world.CurrentRoom(), &world.sectors[7].rooms[0]);
    // No art in this folder: every sprite is set up without its image.
    EXPECT_EQ(world.crossHair.texture, nullptr);
    EXPECT_EQ(world.crossHair.animationCount, 1);
    EXPECT_EQ(world.hero.body.animationCount, 3);
}

TEST_F(WorldTest, RoomLookUpsAreCheckedAgainstTheSectorsAndRooms)
{
    const CWorld& world = *app->world;
    struct Case {
        uint16_t sector;
        uint16_t room;
        bool found;
    } const cases[] = {
        {7, 0, true},
        {7, 1, false},   // the front end of this folder has one room
        {1, 0, false},   // a sector that is not loaded has no rooms
        {9, 0, false},   // past the last sector
        {0xFFFF, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(world.GetRoom(c.sector, c.room) != nullptr, c.found)
            << c.sector << " " << c.room;
}

TEST_F(WorldStartTest, FrontEndThatCannotBeLoadedSaysSoOnceAndEndsTheGame)
{
    WriteFile("GameData/World.txt", "9\n");
    CControlLoop* app = GetApp();
    ASSERT_NE(app, nullptr) << "the world still exists";
    EXPECT_EQ(plat::testing::MessageBoxes(),
              std::vector<std::string>{"KZWorld: Failed to load room."});
    EXPECT_EQ(app->world->CurrentRoom(), nullptr);

    const uint32_t frames = plat::FramesPresented();
    int passes = 0;
    while (app->RunPass() && passes < 100)
        ++passes;
    EXPECT_LT(passes, 100) << "the loop ends at its next message check";
    EXPECT_EQ(plat::FramesPresented(), frames) << "no frame runs once the quit is posted";
    EXPECT_EQ(plat::testing::MessageBoxes().size(), 1u);
    DestroyApp();
}

} // namespace
