// The ReadMe's sheet: a sheet of paper with a face. Asleep it is a note pinned to a post; it
// rises as a folded sheet that grows, stands unfolded with its lines of text, crouches before
// each hop and opens wide, bright inside, when it can be hit; a hit crumples it.
#include "art_readme.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "art_common.h"

namespace makeworld {
namespace {

using namespace readme;

constexpr Argb kInk = 0xFF3A2C18;     // lines of text and the face
constexpr Argb kLegs = 0xFF9A6A3A;    // light enough to show on the rooms' dark backgrounds
constexpr Argb kPost = 0xFF6E4A2C;
constexpr Argb kPin = 0xFFD03030;
constexpr Argb kGlow = 0xFF78C8F0;    // the lines of text inside the open sheet
constexpr Argb kMouth = 0xFF8A2A20;

using Points = std::vector<std::pair<int, int>>;

// A filled polygon (even-odd rule, pixel centres).
void FillPolygon(Raster& img, const Points& p, Argb c)
{
    if (p.size() < 3)
        return;
    int top = p[0].second, bottom = p[0].second;
    for (const auto& [x, y] : p)
        top = std::min(top, y), bottom = std::max(bottom, y);
    for (int y = top; y <= bottom; ++y) {
        const double cy = y + 0.5;
        std::vector<double> xs;
        for (size_t i = 0; i < p.size(); ++i) {
            const auto [x0, y0] = p[i];
            const auto [x1, y1] = p[(i + 1) % p.size()];
            if ((y0 <= cy) == (y1 <= cy))
                continue;
            xs.push_back(x0 + (cy - y0) * (x1 - x0) / static_cast<double>(y1 - y0));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = static_cast<int>(std::ceil(xs[i] - 0.5)); x + 0.5 < xs[i + 1]; ++x)
                img.Set(x, y, c);
    }
}

void Outline(Raster& img, const Points& p, Argb c, int thickness)
{
    for (size_t i = 0; i < p.size(); ++i) {
        const auto [x0, y0] = p[i];
        const auto [x1, y1] = p[(i + 1) % p.size()];
        img.Line(x0, y0, x1, y1, c, thickness);
    }
}

// A sheet (x, y, w, h) with its top right corner folded down by `fold` pixels.
void Sheet(Raster& img, int x, int y, int w, int h, int fold, Argb c)
{
    const int r = x + w - 1, b = y + h - 1;
    const Points body = {{x, y}, {r - fold, y}, {r, y + fold}, {r, b}, {x, b}};
    FillPolygon(img, body, c);
    Outline(img, body, Shade(c, 0.55), 3);
    const Points flap = {{r - fold, y}, {r - fold, y + fold}, {r, y + fold}};
    FillPolygon(img, flap, Shade(c, 0.8));
    Outline(img, flap, Shade(c, 0.55), 2);
}

// Lines of text down the sheet from (x, y), each `gap` below the last, of uneven lengths; the
// first is a heading, thicker and shorter.
void TextLines(Raster& img, int x, int y, int w, int rows, int gap, Argb c)
{
    static const int kLengths[] = {100, 86, 94, 70, 98, 80, 90, 60};
    for (int i = 0; i < rows; ++i) {
        const int len = (i == 0 ? 55 : kLengths[i % 8]) * w / 100;
        img.FillRect(x, y + i * gap, len, i == 0 ? 5 : 3, c);
    }
}

// Two stubby legs standing on `bottom`, `height` long; bent legs splay their knees out.
void Legs(Raster& img, int cx, int bottom, int height, bool bent)
{
    for (int side : {-1, 1}) {
        const int hip = cx + side * 26, foot = cx + side * (bent ? 40 : 30);
        const int knee = cx + side * (bent ? 46 : 28);
        const int kneeY = bottom - height / 2;
        img.Line(hip, bottom - height, knee, kneeY, kLegs, 8);
        img.Line(knee, kneeY, foot, bottom - 4, kLegs, 8);
        img.FillRect(foot - 6, bottom - 7, 20, 7, kLegs); // a shoe, toes to the right
    }
}

enum class Mood { kSleepy, kAwake, kStraining, kAmazed, kHurt };

// A face looking right, its eyes `spread` apart around cx.
void Face(Raster& img, int cx, int cy, int spread, int eye, Mood mood)
{
    for (int side : {-1, 1}) {
        const int ex = cx + side * spread / 2;
        switch (mood) {
        case Mood::kSleepy:
            img.FillRect(ex - eye, cy, 2 * eye, 3, kInk);
            break;
        case Mood::kAwake:
        case Mood::kAmazed:
            Eye(img, ex, cy, mood == Mood::kAmazed ? eye + eye / 3 : eye);
            break;
        case Mood::kStraining: // squeezed shut: > <
            img.Line(ex + side * eye, cy - eye / 2, ex - side * eye, cy, kInk, 3);
            img.Line(ex + side * eye, cy + eye / 2, ex - side * eye, cy, kInk, 3);
            break;
        case Mood::kHurt: // crossed out
            img.Line(ex - eye, cy - eye, ex + eye, cy + eye, kInk, 4);
            img.Line(ex - eye, cy + eye, ex + eye, cy - eye, kInk, 4);
            break;
        }
    }
    const int my = cy + eye + eye / 2 + 6;
    switch (mood) {
    case Mood::kSleepy: img.FillRect(cx - eye / 2, my, eye, 3, kInk); break;
    case Mood::kAwake: // a grin
        for (int i = -eye; i <= eye; ++i)
            img.FillRect(cx + i, my + (eye * eye - i * i) / (2 * eye), 2, 3, kInk);
        break;
    case Mood::kStraining: img.FillRect(cx - eye, my, 2 * eye, 4, kInk); break;
    case Mood::kAmazed: FillEllipse(img, cx, my + eye / 2, eye * 2 / 3, eye, kMouth); break;
    case Mood::kHurt: // a wavy grimace
        for (int i = -eye; i <= eye; ++i)
            img.FillRect(cx + i, my + ((i + eye) / 4 % 2 ? 3 : 0), 2, 3, kInk);
        break;
    }
}

// Frame 1 of the rising row: the note on its post, centred on the frame's x 32, as narrow as
// the beaten ReadMe's box give or take a few pixels, so that the text placed beside it and each
// marker's own panel stand clear of it.
void Note(Raster& img, int cx, int bottom)
{
    const int w = 44, h = 44, x = cx - w / 2, y = bottom - 20 - h;
    img.FillRect(cx - 4, y + h, 8, bottom - y - h, kPost);
    img.FillRect(x, y, w, h, kNote);
    img.Frame(x, y, w, h, 0xFF9A7A20);
    for (int i = 0; i < 7; ++i) // the turned-down corner
        img.FillRect(x + w - 1 - i, y + 1, 1, 7 - i, 0xFFD8B840);
    for (int line = 0; line < 4; ++line)
        img.FillRect(x + 5, y + 11 + 8 * line, line == 3 ? 18 : 32, 2, 0xFF806A30);
    img.FillCircle(x + 6, y + 5, 3, kPin);
}

// Rising and sinking: the sheet folded up, its back outward, with `folds` creases across it
// and one down it, and a sleepy face.
void Folded(Raster& img, int cx, int bottom, int w, int h, int folds, int legs)
{
    const int x = cx - w / 2, y = bottom - legs - h;
    Sheet(img, x, y, w, h, w / 6, kBack);
    for (int i = 1; i <= folds; ++i)
        img.FillRect(x + 4, y + i * h / (folds + 1), w - 8, 2, Shade(kBack, 0.7));
    img.FillRect(cx - 1, y + 4, 2, h - 8, Shade(kBack, 0.7));
    Face(img, cx, y + h / 6, w / 3, std::max(3, w / 16), Mood::kSleepy);
    if (legs > 0)
        Legs(img, cx, bottom, legs, false);
}

// The risen ReadMe in a 256 x 256 frame at (fx, fy), its feet on the bottom edge and its body
// within x 48 to 208 and 240 up, the box it hurts with.
void Standing(Raster& img, int fx, int fy)
{
    const int cx = fx + 128, bottom = fy + 256;
    Legs(img, cx, bottom, 22, false);
    const int x = fx + 52, y = fy + 18, w = 152, h = 218;
    Sheet(img, x, y, w, h, 34, kPaper);
    Face(img, cx + 6, y + 62, 64, 11, Mood::kAwake);
    TextLines(img, x + 18, y + 20, w - 60, 1, 0, kInk);
    TextLines(img, x + 18, y + 120, w - 36, 6, 15, kInk);
}

// Crouching before a hop: squashed down and wider, knees out; `depth` 1 or 2.
void Crouching(Raster& img, int fx, int fy, int depth)
{
    const int cx = fx + 128, bottom = fy + 256;
    const int legs = depth == 1 ? 18 : 12;
    Legs(img, cx, bottom, legs, true);
    const int w = depth == 1 ? 156 : 160, h = depth == 1 ? 190 : 162;
    const int x = cx - w / 2, y = bottom - legs - h + 2;
    Sheet(img, x, y, w, h, 30, kPaper);
    Face(img, cx + 6, y + 52, 68, 11, depth == 1 ? Mood::kAwake : Mood::kStraining);
    TextLines(img, x + 18, y + 16, w - 60, 1, 0, kInk);
    TextLines(img, x + 18, y + h / 2 + 12, w - 36, 5, depth == 1 ? 13 : 10, kInk);
}

// Open: the sheet unfolded, its two halves swung out to the sides and its bright inside, with
// glowing lines, facing the hero; the face amazed, the mouth wide open.
void Open(Raster& img, int fx, int fy)
{
    const int cx = fx + 128, bottom = fy + 256;
    Legs(img, cx, bottom, 22, false);
    const int top = fy + 16, base = bottom - 22;
    // The swung-out halves: their backs, narrowing toward the edges of the box.
    const Points left = {{fx + 48, top + 20}, {fx + 70, top}, {fx + 70, base}, {fx + 48, base - 20}};
    const Points right = {{fx + 186, top}, {fx + 208, top + 20}, {fx + 208, base - 20}, {fx + 186, base}};
    for (const Points& half : {left, right}) {
        FillPolygon(img, half, kPaper);
        Outline(img, half, Shade(kPaper, 0.55), 3);
    }
    img.FillRect(fx + 70, top, 116, base - top, kInside);
    img.Frame(fx + 70, top, 116, base - top, Shade(kPaper, 0.55), 3);
    // A crease down the middle where it was folded.
    img.FillRect(cx - 1, top + 4, 2, base - top - 8, 0xFFB0DCF0);
    Face(img, cx, top + 64, 56, 12, Mood::kAmazed);
    for (int i = 0; i < 6; ++i) {
        img.FillRect(fx + 82, top + 124 + 16 * i, i % 2 ? 36 : 44, 4, kGlow);
        img.FillRect(fx + 138, top + 124 + 16 * i, i % 3 ? 38 : 30, 4, kGlow);
    }
}

// Hurt: crumpled into a jagged wad, scorched, eyes crossed out, legs buckled.
void Hurt(Raster& img, int fx, int fy)
{
    const int cx = fx + 128, bottom = fy + 256;
    Legs(img, cx, bottom, 18, true);
    const Points wad = {{fx + 56, fy + 60},  {fx + 82, fy + 40},  {fx + 100, fy + 52}, {fx + 124, fy + 28},
                        {fx + 146, fy + 48}, {fx + 172, fy + 32}, {fx + 186, fy + 62}, {fx + 206, fy + 84},
                        {fx + 194, fy + 118}, {fx + 208, fy + 150}, {fx + 196, fy + 190}, {fx + 204, fy + 226},
                        {fx + 166, fy + 240}, {fx + 136, fy + 228}, {fx + 104, fy + 242}, {fx + 70, fy + 232},
                        {fx + 52, fy + 200}, {fx + 62, fy + 164}, {fx + 48, fy + 128}, {fx + 60, fy + 96}};
    FillPolygon(img, wad, kHurt);
    Outline(img, wad, Shade(kHurt, 0.55), 3);
    // Crumple lines.
    const int creases[][4] = {{82, 70, 120, 110}, {150, 60, 128, 104}, {176, 130, 140, 166},
                              {70, 180, 108, 150}, {112, 200, 150, 222}, {186, 96, 160, 120}};
    for (const auto& k : creases)
        img.Line(fx + k[0], fy + k[1], fx + k[2], fy + k[3], Shade(kHurt, 0.7), 3);
    Face(img, cx, fy + 112, 60, 12, Mood::kHurt);
}

// Draws one frame on a canvas of its own and keeps what falls inside the frame's rectangle,
// so that no stroke runs into a neighbouring frame.
template <class Draw>
void InFrame(Raster& sheet, Rect r, Draw draw)
{
    Raster canvas(sheet.width, sheet.height, kClear);
    draw(canvas);
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (canvas.Get(x, y) != kClear)
                sheet.Set(x, y, canvas.Get(x, y));
}

} // namespace

bool WriteReadMeArt(const WorldFolder& folder)
{
    // The rising row: 1 the note (anchored at its x 32), 2 to 4 anchored at their middles;
    // frame 2 starts 6 pixels inside frame 1, and neither draws in those columns.
    Raster img(1024, 512, kClear);
    InFrame(img, {256, 172, 70, 84}, [](Raster& c) { Note(c, 256 + 32, 256); });
    InFrame(img, {320, 128, 128, 128}, [](Raster& c) { Folded(c, 320 + 64, 256, 64, 82, 2, 0); });
    InFrame(img, {448, 64, 192, 192}, [](Raster& c) { Folded(c, 448 + 96, 256, 116, 150, 1, 16); });
    InFrame(img, {640, 0, 256, 256}, [](Raster& c) { Hurt(c, 640, 0); });
    // The full-size row: standing, the crouch in two depths, open.
    InFrame(img, {0, 256, 256, 256}, [](Raster& c) { Standing(c, 0, 256); });
    InFrame(img, {256, 256, 256, 256}, [](Raster& c) { Crouching(c, 256, 256, 1); });
    InFrame(img, {512, 256, 256, 256}, [](Raster& c) { Crouching(c, 512, 256, 2); });
    InFrame(img, {768, 256, 256, 256}, [](Raster& c) { Open(c, 768, 256); });
    return folder.Png("Art Assests\\ReadMeSprite.png", img);
}

} // namespace makeworld
