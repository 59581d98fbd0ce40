// The frame list of VANTRO_CAPTURE_FRAMES.
#include "platform/core/capture.h"

#include "platform/core/core.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace plat {
namespace {

// Chooses which presented frames are saved: ParseFrameList turns the VANTRO_CAPTURE_FRAMES text
// into inclusive ranges, InFrameList checks a frame against them, and CapturesFrame combines both
// with CaptureDir. The list is parsed on the first CapturesFrame call that has a capture folder
// and a list set, and that same call registers the exit handler that writes the presented-frame
// count.
std::string Trim(const std::string& s)
{
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// A frame number from 1 up, digits only.
bool ParseFrame(const std::string& s, uint32_t& frame)
{
    // Nine digits at most keeps strtoul below 1,000,000,000, inside uint32_t; "0" passes the digit
    // test but is refused below.
    if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos)
        return false;
    frame = static_cast<uint32_t>(std::strtoul(s.c_str(), nullptr, 10));
    return frame >= 1;
}

// Set on the first use when a list is given; the file is written at exit. Left allocated: the
// exit handler runs after function-local statics are gone.
const std::string* presentedFile = nullptr;

void WritePresented()
{
    if (FILE* f = std::fopen(presentedFile->c_str(), "w")) {
        std::fprintf(f, "%u\n", unsigned(FramesPresented()));
        std::fclose(f);
    }
}

} // namespace

FrameList ParseFrameList(const std::string& text, std::vector<std::string>& errors)
{
    FrameList list;
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        item = Trim(item);
        // Only the first dash splits: "4 - 6" yields 4 and 6, while "4-6-8" leaves "6-8" on the
        // right, which ParseFrame refuses; "9-4" fails the order check.
        const size_t dash = item.find('-');
        uint32_t first = 0, last = 0;
        bool ok;
        if (dash == std::string::npos) {
            ok = ParseFrame(item, first);
            last = first;
        } else {
            ok = ParseFrame(Trim(item.substr(0, dash)), first) &&
                 ParseFrame(Trim(item.substr(dash + 1)), last) && first <= last;
        }
        if (ok)
            list.emplace_back(first, last);
        else
            errors.push_back("not a frame number or range: " + item);
    }
    return list;
}

bool InFrameList(const FrameList& list, uint32_t frame)
{
    for (const auto& [first, last] : list)
        if (frame >= first && frame <= last) return true;
    return false;
}

bool CapturesFrame(uint32_t n)
{
    if (CaptureDir().empty()) return false;
    // Both statics are fixed at the first call, so changing VANTRO_CAPTURE_FRAMES later has no
    // effect, and parse errors are printed only then.
    static const bool all = std::getenv("VANTRO_CAPTURE_FRAMES") == nullptr;
    if (all) return true;
    static const FrameList list = [] {
        std::vector<std::string> errors;
        FrameList parsed = ParseFrameList(std::getenv("VANTRO_CAPTURE_FRAMES"), errors);
        for (const std::string& e : errors) std::fprintf(stderr, "VANTRO_CAPTURE_FRAMES: %s\n", e.c_str());
        presentedFile = new std::string(CaptureDir() + "/presented.txt");
        std::atexit(&WritePresented);
        return parsed;
    }();
    return InFrameList(list, n);
}

} // namespace plat
