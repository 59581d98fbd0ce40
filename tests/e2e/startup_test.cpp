// The real game, run headless in a generated game folder: both splash steps reach the
// screen, the loop runs until a scripted window close, and start-up failures end it.
#include "tests/e2e/game_run.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace e2e;
namespace fs = std::filesystem;

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;

TEST_F(GameRunTest, SplashStepsThenTheLoopUntilTheWindowCloses)
{
    // The script sets its tick, then closes the window at frame 40; exit code 0 means the loop
    // ended on that close.
    ASSERT_EQ(Run("tick 16\n40 close\n"), 0) << stderrText;
    ExpectNoSanitizerReport();
    // At least three frames: the cleared screen and the two splash steps.
    ASSERT_GE(FrameCount(), 3u);

    // Frame 1 is the cleared screen of the new device; 2 and 3 are the splash steps.
    Image logo = Frame(2);
    ASSERT_EQ(logo.width, 1024);
    ASSERT_EQ(logo.height, 768);
    // The logo is checked with Near rather than exact equality, since it comes from a JPEG file.
    EXPECT_TRUE(Near(logo.At(512, 224), 0xFFF2C14E)) << std::hex << logo.At(512, 224);
    EXPECT_NE(logo.At(320, 384), kBlack) << "the logo's dark background";
    EXPECT_EQ(logo.At(300, 384), kBlack) << "left of the logo";
    EXPECT_GT(CountNear(logo, 0, 68, 1024, 128, kWhite), 50) << "the maker's name";
    EXPECT_GT(CountNear(logo, 0, 638, 1024, 758, kWhite), 50) << "the notice line";
    // The top 60 rows stay free of white, so the maker's name is only in its band from row 68.
    EXPECT_EQ(CountNear(logo, 0, 0, 1024, 60, kWhite), 0);

    Image title = Frame(3);
    EXPECT_EQ(title.At(274, 384), 0xFFF72585u) << "the title's frame";
    EXPECT_EQ(title.At(258, 258), kBlack) << "keyed-out corner";
    EXPECT_EQ(title.At(250, 384), kBlack) << "left of the title";
    // Frame 3 replaces the logo rather than drawing the title over it.
    EXPECT_EQ(title.At(512, 224), kBlack) << "the logo is gone";
    EXPECT_EQ(CountNear(title, 0, 68, 1024, 128, kWhite), 0) << "the maker's name is gone";
    EXPECT_GT(CountNear(title, 0, 638, 1024, 758, kWhite), 50) << "the loading line";

    // With the close at frame 40, at least 39 frames reach the screen.
    EXPECT_GE(FrameCount(), 39u) << "the loop ran frames until the close";
}

TEST_F(GameRunTest, AListOfFramesCapturesOnlyThoseAndTellsHowManyWerePresented)
{
    // Add(20, 22) takes the range 20 to 22 inclusive, so the capture folder should hold exactly
    // four PNGs plus presented.txt.
    ASSERT_EQ(Run("tick 16\n40 close\n", FrameList().Add(3).Add(20, 22).Text()), 0) << stderrText;
    ExpectNoSanitizerReport();
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(capture))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"000003.png", "000020.png", "000021.png",
                                               "000022.png", "presented.txt"}));
    EXPECT_GE(FrameCount(), 39u) << "the loop ran frames until the close";
    // The upper bound shows the loop stops soon after the scripted close.
    EXPECT_LT(FrameCount(), 60u);
    EXPECT_EQ(Frame(3).At(274, 384), 0xFFF72585u) << "the title's frame";
}

TEST_F(GameRunTest, MissingSplashImagesLeaveTheirTexts)
{
    // Only the first file of each name found under the game folder is removed; the break ends that
    // search.
    for (const char* name : {"hvlogo.jpg", "Vantro.png"})
        for (const auto& entry : fs::recursive_directory_iterator(game))
            if (entry.path().filename() == name) {
                fs::remove(entry.path());
                break;
            }
    ASSERT_EQ(Run("tick 16\n10 close\n"), 0) << stderrText;
    ExpectNoSanitizerReport();
    Image logo = Frame(2);
    // Without the images, the logo's spot is black, yet the name and loading texts are still
    // drawn.
    EXPECT_EQ(logo.At(512, 224), kBlack);
    EXPECT_GT(CountNear(logo, 0, 68, 1024, 128, kWhite), 50);
    Image title = Frame(3);
    EXPECT_GT(CountNear(title, 0, 638, 1024, 758, kWhite), 50);
}

TEST_F(GameRunTest, MissingWorldFileEndsStartUp)
{
    for (const auto& entry : fs::recursive_directory_iterator(game))
        if (entry.path().filename() == "World.txt") {
            fs::remove(entry.path());
            break;
        }
    // A missing World.txt makes the run exit with code 1 before any frame is presented.
    EXPECT_EQ(Run("tick 16\n"), 1);
    EXPECT_NE(stderrText.find("ControlLoop: Unable to read World.txt"), std::string::npos)
        << stderrText;
    ExpectNoSanitizerReport();
    EXPECT_EQ(FrameCount(), 0u);
}

} // namespace
