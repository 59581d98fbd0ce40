// DrawText line breaking and placement, with every character 10 pixels wide.
#include "platform/d3dx9/text_layout.h"

#include "platform/d3dx9/d3dx9.h"

#include <gtest/gtest.h>

namespace d3dx9impl {

// Defined in d3dx9impl so gtest finds it by argument-dependent lookup and prints a failing line as
// {"text" x,y wwidth}.
void PrintTo(const LaidLine& l, std::ostream* os)
{
    *os << "{\"" << l.text << "\" " << l.x << "," << l.y << " w" << l.width << "}";
}

} // namespace d3dx9impl

namespace {

// One table row: a gtest-safe name, the input to LayOutText, and the lines it must return.
struct LayoutCase {
    const char* name;
    const char* text;
    RECT rect;
    DWORD format;
    std::vector<d3dx9impl::LaidLine> want;
};

class D3DX9Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(D3DX9Layout, LinesLandWhereTheFlagsSay)
{
    const LayoutCase& c = GetParam();
    // Every byte measures 10 pixels and lines are 20 pixels tall, so each expected position can be
    // worked out by hand.
    auto measure = [](const std::string& s) { return int(s.size()) * 10; };
    EXPECT_EQ(d3dx9impl::LayOutText(c.text, c.rect, c.format, 20, measure), c.want);
}

// Worked cases: "one two three" (130 wide) centred in 50 starts at (50 - 130) / 2 = -40. In 75 the
// wrap keeps "one two" (70). Centring in 100 gives (100 - 70) / 2 = 15 and (100 - 50) / 2 = 25.
// The two-line block (40 tall) in y 10..110 starts at 10 + (100 - 40) / 2 = 40. Four lines (80) in
// y 100..120 start at 100 + (20 - 80) / 2 = 70. Trailing spaces are excluded from the width, so
// "ab" centres at 40. Empty text gives no lines.
INSTANTIATE_TEST_SUITE_P(
    D3DX9, D3DX9Layout,
    ::testing::Values(
        LayoutCase{"left top", "abc", {5, 7, 200, 100}, 0, {{"abc", 5, 7, 30}}},
        LayoutCase{"line breaks without wrapping", "ab\ncd\r\nef", {0, 0, 10, 10}, 0,
                   {{"ab", 0, 0, 20}, {"cd", 0, 20, 20}, {"ef", 0, 40, 20}}},
        LayoutCase{"no wrap keeps a long line", "one two three", {0, 0, 50, 100}, DT_CENTER,
                   {{"one two three", -40, 0, 130}}},
        LayoutCase{"wraps at spaces", "one two three", {0, 0, 75, 100}, DT_WORDBREAK,
                   {{"one two", 0, 0, 70}, {"three", 0, 20, 50}}},
        LayoutCase{"a long word is not split", "a enormousword b", {0, 0, 40, 100}, DT_WORDBREAK,
                   {{"a", 0, 0, 10}, {"enormousword", 0, 20, 120}, {"b", 0, 40, 10}}},
        LayoutCase{"centred per line", "one two three", {0, 0, 100, 100}, DT_CENTER | DT_WORDBREAK,
                   {{"one two", 15, 0, 70}, {"three", 25, 20, 50}}},
        LayoutCase{"block centred vertically", "ab\ncd", {0, 10, 100, 110}, DT_VCENTER,
                   {{"ab", 0, 40, 20}, {"cd", 0, 60, 20}}},
        LayoutCase{"block taller than its rect spills both ways", "a\nb\nc\nd", {0, 100, 50, 120},
                   DT_VCENTER | DT_NOCLIP, {{"a", 0, 70, 10}, {"b", 0, 90, 10}, {"c", 0, 110, 10},
                                            {"d", 0, 130, 10}}},
        LayoutCase{"trailing spaces do not shift centring", "ab  ", {0, 0, 100, 20}, DT_CENTER,
                   {{"ab", 40, 0, 20}}},
        LayoutCase{"menu format", "Save and\nContinue", {0, 0, 200, 100}, 0x115,
                   {{"Save and", 60, 30, 80}, {"Continue", 60, 50, 80}}},
        LayoutCase{"empty", "", {0, 0, 10, 10}, 0x115, {}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
        // gtest parameter names allow only letters, digits and underscores, so "left top" becomes
        // "left_top".
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

} // namespace
