// The map page: cells of rooms seen, not seen and the hero's, the current sector's picture
// with the play time, the front end's saved sector, and the first sector's glitch.
#include "game/actors/sprite.h"
#include "game/world/profile.h"
#include "tests/ui/pages_fixture.h"

#include <cstring>

namespace {

constexpr int kFirstCell = 4; // items 0-3 are the pictures
constexpr uint16_t kNotSeen = 0, kHero = 1, kClear = 2;

class MapPageTest : public test::PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        ASSERT_TRUE(World().ChangeRoom(0, 1, 0, false));
        Frame();
    }

    void OpenMap()
    {
        ShowMenuPage(MapPage);
        Frame();
    }

    uint16_t CellFrame(int cell) { return Item(MapPage, kFirstCell + cell).anchor->currentFrame; }
    std::vector<int> ShownPictures()
    {
        std::vector<int> shown;
        for (int id = 0; id < 4; ++id)
            if (Item(MapPage, id).state != ItemHidden)
                shown.push_back(id);
        return shown;
    }
    const CFrame& PictureFrame() { return Item(MapPage, 0).anchor->animations[0].frames[0]; }
};

TEST_F(MapPageTest, CellsShowTheRoomsSeenNotSeenAndTheHerosRoom)
{
    // Room 0 covers cells 0 and 1 of sector 1, room 1 cell 2; the hero walks from the first
    // cell of room 0 into room 1.
    ASSERT_TRUE(World().ChangeRoom(0, -2, -2, true));
    ASSERT_EQ(World().currentRoom, 1);
    Frame();
    OpenMap();
    EXPECT_EQ(CellFrame(0), kClear) << "seen";
    EXPECT_EQ(CellFrame(1), kNotSeen) << "room 0's other cell was not entered";
    EXPECT_EQ(CellFrame(2), kHero);
    EXPECT_EQ(CellFrame(3), kNotSeen);
    EXPECT_EQ(CellFrame(9), kClear) << "no room";
    EXPECT_EQ(ShownPictures(), std::vector<int>{0});
    EXPECT_EQ(Text(MapPage, 0).rfind("Game Time: 0'00\"", 0), 0u) << Text(MapPage, 0);
    Frame(); // what the callbacks set shows from the next frame
    Screenshot("map_page.png");

    // A mark the page does not know keeps the cell's frame.
    CProfile::Instance()->visited[0][2] = 'x';
    Frame();
    EXPECT_EQ(CellFrame(2), kHero);
}

TEST_F(MapPageTest, TheFrontEndShowsTheSectorOfTheSave)
{
    CProfile& profile = *CProfile::Instance();
    std::memset(profile.visited[1], '1', CProfile::MapCells);
    profile.savedSector = 2;
    ASSERT_TRUE(World().ChangeRoom(0, FrontEndSector, 0, false));
    World().selectedProfile = 0;
    OpenMap();
    EXPECT_TRUE(ShownPictures().empty()) << "no profile selected";
    EXPECT_EQ(CellFrame(50), kNotSeen) << "the cells still follow the saved sector's row";

    World().selectedProfile = 1;
    Frame();
    EXPECT_EQ(ShownPictures(), std::vector<int>{1});

    // A saved sector without a map (a damaged save) gives no row: the cells stay as they were.
    profile.savedSector = 9;
    std::memset(profile.visited[1], '3', CProfile::MapCells);
    Frame();
    EXPECT_TRUE(ShownPictures().empty());
    EXPECT_EQ(CellFrame(50), kNotSeen);
    profile.savedSector = 2;
    std::memset(profile.visited[1], '1', CProfile::MapCells);
    Frame();

    // The arena keeps what the page showed.
    ASSERT_TRUE(World().ChangeRoom(0, ArenaSector, 0, false));
    profile.savedSector = 3;
    std::memset(profile.visited[1], '3', CProfile::MapCells);
    Frame();
    EXPECT_EQ(ShownPictures(), std::vector<int>{1});
    EXPECT_EQ(CellFrame(50), kNotSeen);
}

TEST_F(MapPageTest, AfterTheCrashScreenTheFirstPictureShowsAChangingStrip)
{
    plat::testing::UseVirtualClock(0);
    CProfile::Instance()->crashSeen = 1;
    OpenMap();
    plat::testing::AdvanceTicks(251);
    Frame();
    const CFrame strip = PictureFrame();
    EXPECT_GE(strip.width, 512 - 336);
    EXPECT_LE(strip.width, 751 - 192);
    EXPECT_EQ(strip.height, 512);
    plat::testing::AdvanceTicks(250);
    Frame();
    EXPECT_EQ(PictureFrame().u0, strip.u0) << "at most four changes a second";

    CProfile::Instance()->crashSeen = 0;
    Frame();
    EXPECT_EQ(PictureFrame().width, 512) << "the whole picture again";
}

} // namespace
