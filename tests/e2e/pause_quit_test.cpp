// The real game, run headless in a generated game folder: Escape in the front end opens the
// pause page, "Quit the Game" asks on the confirm page, and "Yes." ends the game.
#include "tests/e2e/game_run.h"

namespace {

using namespace e2e;

class PauseQuitTest : public GameRunTest {};

// Pixels of the block near white: text in the normal colour (the hover grey is far from it).
int WhitePixels(const Image& f, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += Near(f.At(x, y), 0xFFFFFFFFu, 24);
    return n;
}

TEST_F(PauseQuitTest, EscapeThenQuitTheGameThenYesEndsTheGame)
{
    // The cursor goes to the top-left corner, then onto "Quit the Game" (menu plane
    // 160-320 x 424-488); Escape opens the page, the click asks, the cursor moves onto "Yes."
    // (446-606 x 392-456) and the click answers. The close comes only if the game is still
    // running.
    const char* script = "tick 16\n"
                         "45 move -3000 -3000\n"
                         "46 move 240 456\n"
                         "60 key 1 down\n"
                         "62 key 1 up\n"
                         "70 mouse 0 down\n"
                         "72 mouse 0 up\n"
                         "76 move 286 -32\n"
                         "80 mouse 0 down\n"
                         "82 mouse 0 up\n"
                         "300 close\n";
    ASSERT_EQ(Run(script), 0) << stderrText;
    ExpectNoSanitizerReport();
    EXPECT_LT(FrameCount(), 100u) << "the game ended on the answer, not on the close";

    const Image button = Art("menubutton.png");
    ASSERT_EQ(button.width, 256);
    // Frame 68: the pause page, its left panel's six buttons at their places; the button
    // under the cursor is in its hover colour, the others in white.
    const Image pause = Frame(68);
    ASSERT_EQ(pause.width, 1024);
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE("button " + std::to_string(k));
        // The frame's edges; the longest text reaches close to them.
        EXPECT_EQ(Differences(pause, 160, 200 + 80 * k, button, 0, 0, 2, 64), 0);
        EXPECT_EQ(Differences(pause, 318, 200 + 80 * k, button, 158, 0, 2, 64), 0);
    }
    EXPECT_GT(WhitePixels(pause, 160, 200, 320, 264), 20) << "Map in white";
    EXPECT_EQ(WhitePixels(pause, 166, 520, 314, 584), 0) << "Quit the Game in its hover colour";
    EXPECT_GT(CountNear(pause, 166, 520, 314, 584, 0xFFBBBBBBu), 20);
    // The right panel holds the empty map page: no text where the question will be.
    EXPECT_EQ(WhitePixels(pause, 446, 416, 798, 488), 0);

    // Frame 78: the confirm page over the right panel, with its question and its buttons.
    const Image confirm = Frame(78);
    EXPECT_GT(WhitePixels(confirm, 446, 416, 798, 488), 100) << "the question";
    for (int x : {446, 638})
        EXPECT_EQ(Differences(confirm, x, 488, button, 0, 0, 2, 64), 0) << x;
    // The cursor is on "Yes." already: no white in it, its grey strokes (edges included).
    EXPECT_EQ(WhitePixels(confirm, 452, 488, 600, 552), 0) << "Yes. not white";
    EXPECT_GT(CountWithin(confirm, 452, 488, 600, 552, 0xFFBBBBBBu, 32), 10) << "Yes. hovered";
    EXPECT_GT(WhitePixels(confirm, 644, 488, 792, 552), 10) << "No.";
    EXPECT_EQ(Differences(confirm, 160, 200, button, 0, 0, 2, 64), 0) << "the pause page stays";
}

} // namespace
