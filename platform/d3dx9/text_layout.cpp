// DrawText line breaking and placement.
#include "platform/d3dx9/text_layout.h"

#include "platform/d3dx9/d3dx9.h"

namespace d3dx9impl {
namespace {

// The lines of one paragraph (text between line breaks) wrapped greedily at spaces.
void WrapParagraph(const std::string& para, int maxWidth,
                   const std::function<int(const std::string&)>& measure,
                   std::vector<std::string>& lines)
{
    // line holds the text built so far, together with the spaces that came before each word added
    // to it, so the gaps between words keep their original widths.
    std::string line;
    size_t pos = 0;
    while (pos < para.size()) {
        const size_t wordStart = para.find_first_not_of(' ', pos);
        // If only spaces are left, they are added to the current line even when it then overflows.
        // LayOutText trims them off later.
        if (wordStart == std::string::npos) {
            line += para.substr(pos); // spaces at the end of the paragraph
            break;
        }
        size_t wordEnd = para.find(' ', wordStart);
        if (wordEnd == std::string::npos) wordEnd = para.size();
        // candidate takes everything from pos onward, leading spaces included. For example, with
        // line "ab" and the remaining text " cd", the candidate is "ab cd".
        const std::string candidate = line + para.substr(pos, wordEnd - pos);
        // A word always goes onto an empty line, even one wider than maxWidth, so an over-wide
        // word is never split.
        if (line.empty() || measure(candidate) <= maxWidth) {
            line = candidate;
        } else {
            lines.push_back(line);
            line = para.substr(wordStart, wordEnd - wordStart); // the break eats the spaces
        }
        pos = wordEnd;
    }
    // The last line is always pushed, so an empty paragraph still adds one empty line.
    lines.push_back(line);
}

std::vector<std::string> SplitLines(const std::string& text, bool wrap, int maxWidth,
                                    const std::function<int(const std::string&)>& measure)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t brk = text.find_first_of("\r\n", start);
        // When no break remains, brk is npos and substr takes the rest of the text.
        const std::string para = text.substr(start, brk - start);
        if (wrap)
            WrapParagraph(para, maxWidth, measure, lines);
        else
            lines.push_back(para);
        if (brk == std::string::npos) break;
        start = brk + 1;
        // "\r\n" counts as one break, while a lone '\r' or '\n' is a break by itself. So "a\n\nb"
        // gives "a", "" and "b", and a trailing break adds a final empty line.
        if (text[brk] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

} // namespace

std::vector<LaidLine> LayOutText(const std::string& text, const RECT& rect, DWORD format,
                                 int lineHeight,
                                 const std::function<int(const std::string&)>& measure)
{
    std::vector<LaidLine> laid;
    // Empty text gives no lines at all, unlike a single "\n", which gives two empty ones.
    if (text.empty()) return laid;
    const int rectW = rect.right - rect.left, rectH = rect.bottom - rect.top;
    const std::vector<std::string> lines =
        SplitLines(text, (format & DT_WORDBREAK) != 0, rectW, measure);
    const int blockH = int(lines.size()) * lineHeight;
    int y = rect.top;
    // The block is centred with integer division. For example, rectH 100 and 3 lines of 20 give y
    // = top + 20. A block taller than the rect starts above rect.top.
    if (format & DT_VCENTER) y += (rectH - blockH) / 2;
    for (const std::string& full : lines) {
        // Trailing spaces are dropped before measuring, so centring uses only the visible width. A
        // line of spaces only becomes empty with width 0, and measure is not called for it.
        const size_t end = full.find_last_not_of(' ');
        std::string visible = end == std::string::npos ? std::string() : full.substr(0, end + 1);
        const int width = visible.empty() ? 0 : measure(visible);
        // For example, with rectW 200 and width 50, x = left + 75. Without DT_CENTER the line is
        // left-aligned.
        const int x = (format & DT_CENTER) ? rect.left + (rectW - width) / 2 : rect.left;
        laid.push_back({std::move(visible), x, y, width});
        y += lineHeight;
    }
    return laid;
}

} // namespace d3dx9impl
