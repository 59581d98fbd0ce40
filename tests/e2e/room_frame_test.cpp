// The real game, run headless in a generated game folder: after the splash the front end's
// first room is on the screen, its tiles where its layers put them, with the status band
// and the cursor above it.
#include "tests/e2e/game_run.h"

namespace {

using namespace e2e;

class RoomFrameTest : public GameRunTest {};

TEST_F(RoomFrameTest, FrontEndRoomWithStatusBandAndCursor)
{
    // The cursor goes to the top-left corner, then to (300, 200) below the status band.
    ASSERT_EQ(Run("tick 16\n45 move -3000 -3000\n46 move 300 200\n60 close\n"), 0)
        << stderrText;
    ExpectNoSanitizerReport();
    EXPECT_EQ(stderrText.find("Failed to load room."), std::string::npos) << stderrText;
    const Image frame = Frame(0);
    ASSERT_EQ(frame.width, 1024);
    ASSERT_EQ(frame.height, 768);

    // The main layer's panel tile (id 14 of a 256 x 256 sheet, eight to a row) makes the
    // walls and the floor of the one-screen room just below the 96-pixel band.
    const Image main = Art("sample_main.png");
    ASSERT_EQ(main.width, 256);
    const int panelX = 14 % 8 * 32, panelY = 14 / 8 * 32;
    struct Cell {
        int column, row;
    } const panels[] = {{0, 5}, {31, 5}, {10, 0}, {10, 20}};
    for (const Cell& c : panels)
        EXPECT_EQ(Differences(frame, c.column * 32, 96 + c.row * 32, main, panelX, panelY, 32, 32),
                  0)
            << "panel at cell " << c.column << ", " << c.row;

    // Inside, the far background shows one of its tiles in every cell where nothing stands.
    const Image far = Art("sample_bg0.png");
    for (const Cell& c : {Cell{8, 8}, Cell{20, 3}, Cell{25, 12}}) {
        bool found = false;
        for (int tile = 0; tile < 8 && !found; ++tile)
            found = Differences(frame, c.column * 32, 96 + c.row * 32, far, tile * 32, 0, 32, 32) == 0;
        EXPECT_TRUE(found) << "background at cell " << c.column << ", " << c.row;
    }

    // The status band right of the health rows is the band's image as it is.
    const Image hud = Art("hud.png");
    EXPECT_EQ(Differences(frame, 340, 0, hud, 340, 0, 1024 - 340, 96), 0) << "status band";

    // The cursor image is centred on the cursor.
    const Image cross = Art("crossh.png");
    ASSERT_EQ(cross.width, 32);
    EXPECT_EQ(Differences(frame, 300 - 16, 96 + 200 - 16, cross, 0, 0, 32, 32), 0) << "cursor";
}

} // namespace
