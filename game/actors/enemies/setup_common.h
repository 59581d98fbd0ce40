// What the set-ups of the enemy kinds share: the sheet, the frames and boxes, the position,
// the patrol range and the random numbers that make each enemy of a kind a little different.
#pragma once

#include <cstdint>
#include <initializer_list>

class CAnimation;
class CEnemy;
class CEnemyBrain;
class CSprite;

namespace enemy_setup {

// One frame: the sheet rectangle and the anchor, from its left edge and above its bottom.
struct FrameCut {
    int32_t left, top, right, bottom;
    int32_t originX, originUp;
};

struct SheetSize {
    int32_t width, height;
};

// The texture of "art assests\" + name; a missing image leaves the sprite without one.
void LoadSheet(CSprite& sprite, const char* name);
// The animation's frames in the order given, with the step distance (or frame time) `delay`.
void Cut(CAnimation& a, SheetSize sheet, uint16_t delay, std::initializer_list<FrameCut> frames);
// `count` frames of w x h side by side from (left, top).
void CutRow(CAnimation& a, SheetSize sheet, uint16_t delay, int32_t count, int32_t left,
            int32_t top, int32_t w, int32_t h, int32_t originX, int32_t originUp);
// The box as extents from the origin: left, right, up and down.
void Box(CAnimation& a, float left, float right, float up, float down);
// Position, last-step position and previous position.
void Place(CEnemy& e, float x, float y);
// The walkers' range: x from the smaller plus 16 to the larger minus 16, the larger y as
// the right y and the smaller as the left.
void WalkerRange(CEnemyBrain& b, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// BigBug, GridBug and DiskThrow: from 96 to 80 short of the range's end.
void RoomRange(CEnemyBrain& b, int32_t xEnd, int32_t y0, int32_t y1);

// An interval drawn as (rand() % mod + add) x scale ms.
struct Interval {
    int32_t mod, add;
    uint32_t scale;
};
// The random numbers of a kind, drawn in this order. A jump number mod of 0 gives -1
// (never jumps); a fire-draw mod of 0 leaves the interval 0.
struct Numbers {
    int32_t hitPoints, contactDamage;
    int32_t jumpMod;
    int32_t fireLowMod, fireWidth;
    int32_t neededMod, neededAdd;
    Interval jump, shot, stop;
    int32_t fireDrawMod;
};
void Draw(CEnemy& e, const Numbers& n);

} // namespace enemy_setup
