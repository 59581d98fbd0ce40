// Line breaking and placement of DrawText strings: '\n' breaks, DT_WORDBREAK wraps at
// spaces, DT_CENTER centres each line, DT_VCENTER centres the block.
#pragma once

#include "platform/win32/win32.h"

#include <functional>
#include <string>
#include <vector>

namespace d3dx9impl {

struct LaidLine {
    std::string text; // UTF-8, without the spaces a wrap ended it with
    int x, y;         // top-left corner in back-buffer pixels
    int width;
    bool operator==(const LaidLine&) const = default;
};

// Lays out UTF-8 text in rect with lines lineHeight apart; measure gives a string's width in
// pixels. A word wider than the rect keeps a line of its own and is not split. Lines may lie
// outside the rect (clipping is the caller's).
std::vector<LaidLine> LayOutText(const std::string& text, const RECT& rect, DWORD format,
                                 int lineHeight,
                                 const std::function<int(const std::string&)>& measure);

} // namespace d3dx9impl
