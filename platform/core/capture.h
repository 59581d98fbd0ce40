// Which presented frames VANTRO_CAPTURE saves: all of them, or only those VANTRO_CAPTURE_FRAMES
// lists (numbers and ranges such as "4067,4080-4090"), so that long scripted runs encode only
// the frames someone looks at.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace plat {

// Inclusive ranges of frame numbers (from 1).
using FrameList = std::vector<std::pair<uint32_t, uint32_t>>;

// Parses "N" and "A-B" items separated by commas (spaces allowed); each bad item adds
// "reason: item" to errors and is skipped.
FrameList ParseFrameList(const std::string& text, std::vector<std::string>& errors);

bool InFrameList(const FrameList& list, uint32_t frame);

// Whether presented frame n is saved: frames are captured and, with a list, n is in it.
// With a list, the number of frames presented is written to DIR/presented.txt when the
// program ends, as the frames alone no longer tell how long the run was.
bool CapturesFrame(uint32_t n);

} // namespace plat
