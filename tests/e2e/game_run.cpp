// Fixture of the end-to-end tests: running the real game on a generated folder.
#include "tests/e2e/game_run.h"

#include <png.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Wraps the text in single quotes for sh; each quote inside it becomes '\'' (close the quoting, an
// escaped quote, reopen), so it's becomes 'it'\''s'.
std::string Quote(const std::string& s)
{
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Only .png entries are kept, so presented.txt and any other file in the folder are not counted;
// the zero-padded names make the sorted order the frame order.
std::vector<fs::path> CapturedFiles(const fs::path& capture)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(capture))
        if (entry.path().extension() == ".png")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Six zero-padded digits, so frame 42 is 000042.png and names sort in frame order up to 999999.
fs::path FrameFile(const fs::path& capture, size_t n)
{
    char name[32];
    std::snprintf(name, sizeof name, "%06zu.png", n);
    return capture / name;
}

} // namespace

// Appends the low bytes of v, least significant first, in two's complement: Put(s, 0x0102, 2) adds
// 0x02 then 0x01, and Put(s, -1, 2) adds 0xFF 0xFF.
void Put(std::string& s, int32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        s += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}

// A file that cannot be opened yields an empty string, not an error.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first run collects the lines before any marker line; each line that starts with the marker
// opens a new run and is its first line. "a\nM1\nb\n" with marker "M" gives {"a\n", "M1\nb\n"},
// and a script that starts with the marker gives an empty first run.
std::vector<std::string> SplitRuns(const std::string& script, const std::string& marker)
{
    std::istringstream in(script);
    std::vector<std::string> runs(1);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(marker, 0) == 0)
            runs.emplace_back();
        runs.back() += line + "\n";
    }
    return runs;
}

namespace {

// The frame of a script line that has one, and whether the line is an input.
bool FramedLine(const std::string& line, int& frame, bool& input)
{
    // A line needs a leading integer and a word after it; "tick 16" fails, while "1200 close" is
    // framed but not an input.
    std::istringstream in(line);
    std::string word;
    if (!(in >> frame >> word))
        return false;
    input = word == "key" || word == "mouse" || word == "move";
    return true;
}

} // namespace

// Returns the first input line at or after from that comes fewer than frames frames after the
// input line before it, which may lie before from; close and other non-input lines never become
// the previous line. With inputs at 720 and 724 and frames 5 it names the 724 line, "4 frames
// after" the 720 line; it returns an empty string when every gap is wide enough.
std::string PaceFault(const std::string& script, int from, int frames)
{
    std::istringstream in(script);
    std::string previous;
    int previousFrame = 0;
    for (std::string line; std::getline(in, line);) {
        int frame = 0;
        bool input = false;
        if (!FramedLine(line, frame, input) || !input)
            continue;
        if (frame >= from && !previous.empty() && frame - previousFrame < frames)
            return "\"" + line + "\", " + std::to_string(frame - previousFrame) +
                   " frames after \"" + previous + "\"";
        previous = line;
        previousFrame = frame;
    }
    return "";
}

// Framed lines at or after from get by added to their leading number and keep the rest of the
// line; all other lines are copied unchanged, each ending in a newline. From 900 by 10, "910 key
// 0x20 up" becomes "920 key 0x20 up" and "560 key 0x20 down" stays.
std::string ShiftedFrom(const std::string& script, int from, int by)
{
    std::istringstream in(script);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        int frame = 0;
        bool input = false;
        if (FramedLine(line, frame, input) && frame >= from)
            line = std::to_string(frame + by) + line.substr(line.find_first_not_of("0123456789"));
        out += line + "\n";
    }
    return out;
}

// Keeps the first 100 non-whitespace characters and pads with '0' to exactly 100, so a missing map
// file gives a row of 100 zeros.
std::string VisitedRow(const fs::path& mapFile)
{
    std::string row;
    for (char c : ReadAll(mapFile))
        if (!std::isspace(static_cast<unsigned char>(c)) && row.size() < 100)
            row += c;
    row.resize(100, '0');
    return row;
}

// Unit k's box is 32 by 32 at x 18+62k, y 50 to 82; unit 4 spans x 266 to 298.
int HealthUnit(const Image& f, int k, uint32_t colour)
{
    return CountWithin(f, 18 + 62 * k, 50, 50 + 62 * k, 82, colour, 20);
}

// Returns false when the file cannot be opened as a PNG or decoding fails. The zero stride means
// tightly packed rows, matching the width-by-height buffer.
bool ReadPng(const fs::path& path, Image& image)
{
    png_image png = {};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return false;
    png.format = PNG_FORMAT_BGRA; // little-endian 0xAARRGGBB words
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.assign(static_cast<size_t>(png.width) * png.height, 0);
    const bool ok = png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr) != 0;
    png_image_free(&png);
    return ok;
}

// Only the low three bytes are compared, so alpha is ignored; each colour channel may differ by at
// most tolerance. 0xFF9088FF is near 0xFF8888FF at tolerance 8, and at 7 it is not.
bool Near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift <= 16; shift += 8) {
        const int ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        if (std::abs(ca - cb) > tolerance)
            return false;
    }
    return true;
}

// The rectangle is half-open and, unlike CountWithin's, is not clipped to the image, so callers
// keep it inside the frame.
int CountNear(const Image& image, int x0, int y0, int x1, int y1, uint32_t colour)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += Near(image.At(x, y), colour, 8);
    return n;
}

// The rectangle is clipped to the image, so any part outside it counts nothing.
int CountWithin(const Image& image, int x0, int y0, int x1, int y1, uint32_t colour,
                int tolerance)
{
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, image.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, image.width); ++x)
            n += Near(image.At(x, y), colour, tolerance) ? 1 : 0;
    return n;
}

// Pixels of image that are not fully opaque, or that equal 0xFFFF00FF, are skipped. The frame's
// pixel is made opaque before the comparison, so its alpha never counts as a difference.
int Differences(const Image& frame, int fx, int fy, const Image& image, int ix, int iy, int w,
                int h)
{
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t want = image.At(ix + x, iy + y);
            if ((want >> 24) != 0xFF || want == 0xFFFF00FFu)
                continue;
            n += (frame.At(fx + x, fy + y) | 0xFF000000u) != want;
        }
    return n;
}

// Builds a comma-separated list: Add(850).Add(950, 1010) gives "850,950-1010"; when last equals
// first only the number is written.
FrameList& FrameList::Add(size_t first, size_t last)
{
    if (!text.empty())
        text += ",";
    text += std::to_string(first);
    if (last != first)
        text += "-" + std::to_string(last);
    return *this;
}

// The process id, a per-process counter and a random number make each test's folder distinct, even
// when tests run in parallel. A failing makeworld ends the test before any run.
void GameRunTest::SetUp()
{
    static std::atomic<int> counter{0};
    std::random_device device;
    root = fs::temp_directory_path() / ("vantro-e2e-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(counter++) + "-" +
                                        std::to_string(device()));
    game = root / "game";
    capture = root / "capture";
    fs::create_directories(game);
    fs::create_directories(capture);
    const std::string command = Quote(MAKEWORLD_EXE) + " " + Quote(game.string());
    ASSERT_EQ(std::system(command.c_str()), 0) << "makeworld failed";
}

// Errors are ignored, so a folder that is already gone does not fail the test.
void GameRunTest::TearDown()
{
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

// Only builds the shell command. The capture folder is emptied first so an earlier run's frames do
// not count. An empty frames list means every frame is captured. exec makes the game's own exit
// status the shell's, and stderr goes to a file that EndRun reads.
std::string GameRunTest::StartRun(const std::string& script, const std::string& frames,
                                  const std::string& more)
{
    std::error_code ignored;
    fs::remove_all(capture, ignored);
    fs::create_directories(capture);
    capturingAll = frames.empty();
    const fs::path scriptFile = root / "script.txt";
    std::ofstream(scriptFile) << script;
    const std::string only = capturingAll ? "" : " VANTRO_CAPTURE_FRAMES=" + Quote(frames);
    return "cd " + Quote(game.string()) + " && " + environment +
           " VANTRO_HEADLESS=1 VANTRO_CAPTURE=" + Quote(capture.string()) + only +
           " VANTRO_SCRIPT=" + Quote(scriptFile.string()) + more + " exec " + Quote(VANTRO_EXE) +
           " 2> " + Quote((root / "stderr.txt").string());
}

// The frame count is either the number of captured PNGs or the number the game wrote to
// presented.txt, or 0 when that file cannot be read. A run ended by a signal returns -1.
int GameRunTest::EndRun(int status)
{
    std::stringstream text;
    text << std::ifstream(root / "stderr.txt").rdbuf();
    stderrText = text.str();
    if (capturingAll) {
        frameCount = CapturedFiles(capture).size();
    } else {
        // Written by the game at its end when it captures a list of frames.
        std::ifstream in(capture / "presented.txt");
        if (!(in >> frameCount))
            frameCount = 0;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int GameRunTest::Run(const std::string& script, const std::string& frames)
{
    return EndRun(std::system(StartRun(script, frames).c_str()));
}

namespace {

// Writes all of the text; false once the reader has gone.
bool WriteAll(int fd, const std::string& text)
{
    // write may take only part of the text, so the loop continues from where it stopped; an error
    // such as a closed pipe ends it with false.
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Once this reports an exit, the child has been reaped and status holds its result, so no later
// waitpid may follow.
bool Alive(pid_t child, int& status)
{
    return ::waitpid(child, &status, WNOHANG) == 0;
}

} // namespace

// The frames to look at are from, from+every and so on up to last, added to the extra frames; from
// 100 to 130 every 10 adds "100,110,120,130".
int GameRunTest::RunLive(const std::string& script, LivePlayer& player, size_t from,
                         size_t last, size_t every, size_t delay, const std::string& frames)
{
    using namespace std::chrono_literals;
    std::string looks = frames;
    for (size_t n = from; n <= last; n += every)
        looks += (looks.empty() ? "" : ",") + std::to_string(n);
    const fs::path liveFile = root / "live.fifo";
    std::error_code ignored;
    fs::remove(liveFile, ignored);
    if (::mkfifo(liveFile.c_str(), 0600) != 0) {
        ADD_FAILURE() << "no FIFO at " << liveFile;
        return -1;
    }
    const std::string command =
        StartRun(script, looks, " VANTRO_LIVE_SCRIPT=" + Quote(liveFile.string()));
    std::signal(SIGPIPE, SIG_IGN); // a game that has gone is seen in its exit
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    bool exited = false;
    // The game opens the FIFO when it starts; until then there is no reader.
    int fd = -1;
    // Opening a FIFO for writing without blocking fails while it has no reader, so this retries
    // every 2 ms until the game opens it or exits.
    while (fd < 0 && !(exited = !Alive(child, status))) {
        fd = ::open(liveFile.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd < 0)
            std::this_thread::sleep_for(2ms);
    }
    if (fd >= 0) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        // Each sync lies delay-1 frames beyond the next frame looked at: with from 100, every 10
        // and delay 3, the first is 102, and the answer after frame 100 ends with 112. Answer
        // lines whose leading number is below n+delay are failures.
        bool open = WriteAll(fd, std::to_string(from + delay - 1) + " sync\n");
        for (size_t n = from; open && n <= last; n += every) {
            // The frame is whole once it reads; the game waits for the answer after it.
            Image seen;
            const fs::path file = FrameFile(capture, n);
            while (!(fs::exists(file) && ReadPng(file, seen))) {
                if (!Alive(child, status)) {
                    exited = true;
                    break;
                }
                std::this_thread::sleep_for(1ms);
            }
            if (exited)
                break;
            const std::string answer = player.Look(n, seen);
            std::istringstream lines(answer);
            for (std::string line; std::getline(lines, line);) {
                size_t at = 0;
                if (std::istringstream(line) >> at && at < n + delay)
                    ADD_FAILURE() << "frame " << n << " answered for frame " << at << ": " << line;
            }
            open = WriteAll(fd, answer + std::to_string(n + every + delay - 1) + " sync\n");
        }
        ::close(fd);
    }
    // Reaps the game only if Alive has not already done so.
    if (!exited)
        ::waitpid(child, &status, 0);
    fs::remove(liveFile, ignored);
    return EndRun(status);
}

// Frame 0 means the last frame, which is known only when every frame was captured; frames count
// from 1, and numbers past FrameCount give an empty Image.
Image GameRunTest::Frame(size_t n)
{
    Image image;
    if (n == 0) {
        if (!capturingAll) {
            ADD_FAILURE() << "the last frame is only known when every frame is captured";
            return image;
        }
        n = FrameCount();
    }
    if (n < 1 || n > FrameCount())
        return image;
    const fs::path file = FrameFile(capture, n);
    if (!capturingAll && !fs::exists(file)) {
        ADD_FAILURE() << "frame " << n << " is not in the run's list of captured frames";
        return image;
    }
    EXPECT_TRUE(ReadPng(file, image)) << file;
    return image;
}

size_t GameRunTest::FrameCount() const { return frameCount; }

// The name must already be lowercase; with several matches, the first in directory order is read.
Image GameRunTest::Art(const std::string& lowerName)
{
    Image image;
    for (const auto& entry : fs::recursive_directory_iterator(game)) {
        std::string file = entry.path().filename().string();
        std::transform(file.begin(), file.end(), file.begin(), ::tolower);
        if (file == lowerName) {
            EXPECT_TRUE(ReadPng(entry.path(), image)) << entry.path();
            return image;
        }
    }
    ADD_FAILURE() << lowerName << " is not in the generated folder";
    return image;
}

// Matches both the sanitizers' reports and the undefined-behaviour checker's "runtime error"
// lines.
void GameRunTest::ExpectNoSanitizerReport() const
{
    EXPECT_EQ(stderrText.find("Sanitizer"), std::string::npos) << stderrText;
    EXPECT_EQ(stderrText.find("runtime error"), std::string::npos) << stderrText;
}

// Needs SetUp's generated folder for the four map rows and must come before Run. The fields follow
// in order: the version, the keys, seven flags, the counters, sector, room and door, two sets of
// the eighteen codes, the four visited rows and six closing bytes.
void GameRunTest::WriteSave(const SavedGame& save)
{
    std::string bytes;
    Put(bytes, 4, 4); // version
    for (uint8_t key : save.keys)
        Put(bytes, key, 1);
    for (bool flag : {save.readMeBeaten, save.soundBossBeaten, save.videoBossBeaten, false,
                      false, save.armUpgrade, save.fireSuit})
        Put(bytes, flag ? 1 : 0, 1);
    Put(bytes, save.healthUpgrades, 1);
    Put(bytes, 0, 1); // credits seen
    Put(bytes, save.sector, 2);
    Put(bytes, save.room, 2);
    Put(bytes, save.door, 2);
    Put(bytes, 0, 4); // play time
    Put(bytes, 0, 4); // doors opened for good
    Put(bytes, save.armSlots, 2);
    const int32_t defaults[18] = {0x20, 0x1E, 0x11, 0x1F, 0x39, 0x01, 256, 257, 0xCD,
                                  0xCB, 0xC8, 0xD0, 0x52, 256, 257, 0x1C, 0x01, 256};
    for (int set = 0; set < 2; ++set)
        for (int32_t code : defaults)
            Put(bytes, code, 4);
    for (int s = 1; s <= 4; ++s)
        bytes += VisitedRow(game / "GameData" / ("Sector" + std::to_string(s)) / "Map.txt");
    bytes += std::string("\x03\x05\x05\x00\x00\x00", 6); // sensitivity, volumes, mutes, engine
    std::ofstream(game / "profile1.kzs", std::ios::binary) << bytes;
}

} // namespace e2e
