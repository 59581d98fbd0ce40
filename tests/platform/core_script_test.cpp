// Input scripts: line syntax, bad lines, and events applied by frame.
#include "platform/core/core.h"
#include "platform/core/script.h"
#include "platform/core/testing.h"
#include "platform/win32/win32.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace {

using plat::ParseResult;
using plat::ScriptAction;

TEST(CoreScriptLineTest, ParsesEachStatementAndRejectsBadOnes)
{
    // For a Line result every field is compared; Blank and Error cases check only the result, so
    // their remaining fields go unread.
    struct Case {
        const char* text;
        ParseResult result;
        ScriptAction action;
        uint32_t frame;
        int code;
        bool down;
        int dx, dy;
    };
    // "tick N" takes no frame number, while every other statement starts with a frame of 1 or
    // more. Key codes run from 1 to 255 and may be written in hex (0x1C is 28), and a trailing "#"
    // comment is allowed. "focus gained" sets down and "focus lost" clears it. Extra words,
    // missing numbers, mouse button 3 and a negative tick are errors.
    const Case cases[] = {
        {"", ParseResult::Blank, {}, 0, 0, false, 0, 0},
        {"   # a comment", ParseResult::Blank, {}, 0, 0, false, 0, 0},
        {"tick 16", ParseResult::Line, ScriptAction::Tick, 0, 16, false, 0, 0},
        {"1 key 57 down", ParseResult::Line, ScriptAction::Key, 1, 57, true, 0, 0},
        {"12 key 0x1C up  # Enter", ParseResult::Line, ScriptAction::Key, 12, 28, false, 0, 0},
        {"3 mouse 2 down", ParseResult::Line, ScriptAction::Mouse, 3, 2, true, 0, 0},
        {"4 move -5 12", ParseResult::Line, ScriptAction::Move, 4, 0, false, -5, 12},
        {"9 close", ParseResult::Line, ScriptAction::Close, 9, 0, false, 0, 0},
        {"7 focus lost", ParseResult::Line, ScriptAction::Focus, 7, 0, false, 0, 0},
        {"8 focus gained", ParseResult::Line, ScriptAction::Focus, 8, 0, true, 0, 0},
        {"20 sync", ParseResult::Line, ScriptAction::Sync, 20, 0, false, 0, 0},
        {"20 sync 30", ParseResult::Error, {}, 0, 0, false, 0, 0},
        {"0 close", ParseResult::Error, {}, 0, 0, false, 0, 0},
        {"x key 1 down", ParseResult::Error, {}, 0, 0, false, 0, 0},
        {"1 key 256 down", ParseResult::Error, {}, 0, 0, false, 0, 0},
        {"1 key 0 down", ParseResult::Error, {}, 0, 0, false, 0, 0},
        {"1 key 30 pressed", ParseResult::Error, {}, 0, 0, false, 0, 0},
        {"1 mouse 3 down", ParseResult::Error, {}, 0, 0, false, 0, 0},
        {"1 move 4", ParseResult::Error, {}, 0, 0, false, 0, 0},
        {"1 close now", ParseResult::Error, {}, 0, 0, false, 0, 0},
        {"1 jump", ParseResult::Error, {}, 0, 0, false, 0, 0},
        {"tick", ParseResult::Error, {}, 0, 0, false, 0, 0},
        {"tick -1", ParseResult::Error, {}, 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        plat::ScriptLine line;
        std::string error;
        const ParseResult result = plat::ParseScriptLine(c.text, line, error);
        ASSERT_EQ(result, c.result) << c.text;
        // Every rejected line must come with a message for the caller to report.
        if (result == ParseResult::Error) {
            EXPECT_FALSE(error.empty()) << c.text;
        }
        if (result != ParseResult::Line) continue;
        EXPECT_EQ(line.action, c.action) << c.text;
        EXPECT_EQ(line.frame, c.frame) << c.text;
        EXPECT_EQ(line.code, c.code) << c.text;
        EXPECT_EQ(line.down, c.down) << c.text;
        EXPECT_EQ(line.dx, c.dx) << c.text;
        EXPECT_EQ(line.dy, c.dy) << c.text;
    }
}

// Default handling only; the run test checks that the scripted WM_CLOSE names the window created
// with this class.
LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

class CoreScriptRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reset first, so no script, clock or focus state from a previous test carries over into
        // this window's test.
        plat::testing::ResetAll();
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = Procedure;
        windowClass.lpszClassName = "SCRIPTED";
        ASSERT_NE(RegisterClassExA(&windowClass), 0);
        window_ = CreateWindowExA(0, "SCRIPTED", "Scripted", WS_POPUP, 0, 0, 640, 480, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override { plat::testing::ResetAll(); }

    HWND window_ = nullptr;
};

TEST_F(CoreScriptRunTest, BadLinesAreReportedAndTheRestPlaysFrameByFrame)
{
    const std::vector<std::string> errors = plat::testing::LoadScript(
        "# demo\r\n"
        "tick 20\n"
        "3 key 57 up\n"
        "1 key 57 down\n"
        "2 move 10 -4\n"
        "2 mouse 0 down\n"
        "2 spin\n"
        "4 close\n");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("line 7"), std::string::npos) << errors[0];

    // "tick 20" set the scripted step, so one present moves the clock on by 20.
    const DWORD start = GetTickCount();
    // Each PumpEvents applies the lines of the current frame, and each OnPresent moves to the next
    // frame. The mouse press belongs to frame 2, so the button is not yet down.
    plat::PumpEvents(); // frame 1
    EXPECT_TRUE(plat::ScriptKeyDown(57));
    EXPECT_FALSE(plat::ScriptMouseButton(0));

    plat::OnPresent();
    EXPECT_EQ(GetTickCount(), start + 20);
    plat::PumpEvents(); // frame 2
    EXPECT_TRUE(plat::ScriptKeyDown(57));
    EXPECT_TRUE(plat::ScriptMouseButton(0));
    int dx = 0, dy = 0;
    plat::TakeScriptMouseMotion(dx, dy);
    EXPECT_EQ(dx, 10);
    EXPECT_EQ(dy, -4);

    plat::OnPresent();
    plat::PumpEvents(); // frame 3
    EXPECT_FALSE(plat::ScriptKeyDown(57));
    MSG message;
    // The close line is for frame 4, so frame 3 has no message queued.
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));

    plat::OnPresent();
    // There is no PumpEvents call here: PeekMessageA itself delivers frame 4's close, addressed to
    // the fixture's window.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)); // frame 4
    EXPECT_EQ(message.message, WM_CLOSE);
    EXPECT_EQ(message.hwnd, window_);
}

TEST_F(CoreScriptRunTest, FocusLinesTakeAndGiveTheFocus)
{
    // Frame 1 takes the focus away and frame 2 gives it back; each PumpEvents applies one of them.
    plat::testing::LoadScript("1 focus lost\n2 focus gained\n");
    plat::PumpEvents();
    EXPECT_FALSE(plat::WindowHasFocus());
    plat::OnPresent();
    plat::PumpEvents();
    EXPECT_TRUE(plat::WindowHasFocus());
}

// A player writing while the game runs: the game reads up to the frame a sync line vouches
// for, takes a late event at once, and stops waiting when the stream ends.
TEST_F(CoreScriptRunTest, LiveLinesAreReadUpToTheirSyncAndEndWithTheStream)
{
    // The pipe's read end becomes the live script and the write end plays the player. The lines
    // are flushed so the game side can read them.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    plat::InstallLiveScript(fdopen(ends[0], "r"));
    std::FILE* player = fdopen(ends[1], "w");
    ASSERT_NE(player, nullptr);
    std::fputs("2 key 30 down\n3 sync\n", player);
    std::fflush(player);

    plat::PumpEvents(); // frame 1
    EXPECT_FALSE(plat::ScriptKeyDown(30));
    plat::OnPresent();
    plat::PumpEvents(); // frame 2
    EXPECT_TRUE(plat::ScriptKeyDown(30));
    plat::OnPresent();
    // "3 sync" vouches for frames up to 3, so lines written after it are not read until frame 4
    // needs them.
    plat::PumpEvents(); // frame 3: vouched for, nothing more read

    // "1 mouse 0 down" names a frame already played, so it applies at once, while "5 key 30 up"
    // waits for frame 5. Closing the write end ends the stream.
    std::fputs("1 mouse 0 down\n5 key 30 up\n", player);
    std::fclose(player);
    plat::OnPresent();
    plat::PumpEvents(); // frame 4: read to the end of the stream
    EXPECT_TRUE(plat::ScriptMouseButton(0)) << "late, so at once";
    EXPECT_TRUE(plat::ScriptKeyDown(30));
    plat::OnPresent();
    plat::PumpEvents(); // frame 5
    EXPECT_FALSE(plat::ScriptKeyDown(30));
}

} // namespace
