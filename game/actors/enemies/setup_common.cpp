// The set-up steps the enemy kinds share.
#include "game/actors/enemies/setup_common.h"

#include "game/actors/enemy.h"
#include "game/graphics/graphics.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace enemy_setup {

void LoadSheet(CSprite& sprite, const char* name)
{
    const std::string path = std::string("art assests\\") + name;
    // A failed load leaves sprite.texture as it was.
    if (CTextureRecord* image = CGraphics::Instance()->LoadTexture(path.c_str()))
        sprite.texture = image->texture;
}

void Cut(CAnimation& a, SheetSize sheet, uint16_t delay, std::initializer_list<FrameCut> frames)
{
    a.CreateFrames(static_cast<uint16_t>(frames.size()), delay);
    int32_t i = 0;
    for (const FrameCut& f : frames)
        a.SetFrame(i++, f.originX, f.originUp, f.left, f.top, f.right, f.bottom, sheet.width,
                   sheet.height);
}

// Frame i spans x from left + w*i to left + w*(i+1); the NoteBat's five frames, 128 wide, give
// frame 2 the span 256 to 384.
void CutRow(CAnimation& a, SheetSize sheet, uint16_t delay, int32_t count, int32_t left,
            int32_t top, int32_t w, int32_t h, int32_t originX, int32_t originUp)
{
    a.CreateFrames(static_cast<uint16_t>(count), delay);
    for (int32_t i = 0; i < count; ++i)
        a.SetFrame(i, originX, originUp, left + w * i, top, left + w * (i + 1), top + h,
                   sheet.width, sheet.height);
}

void Box(CAnimation& a, float left, float right, float up, float down)
{
    a.SetFrameRect(left, right, up, down, 0.0f, 0);
}

// The previous and last-step positions start at the same point, so the walk cycle measures its
// first frame step from here and no travel is seen before the enemy moves.
void Place(CEnemy& e, float x, float y)
{
    e.position = CVector2(x, y);
    e.previousPosition = e.position;
    e.lastStepX = x;
    e.lastStepY = y;
}

void WalkerRange(CEnemyBrain& b, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    // With x0 100 and x1 400 the range is 116 to 384; the y values are sorted apart from the x
    // values, so the right y is the larger whichever end it came from.
    b.patrolMinX = std::min(x0, x1) + 16;
    b.patrolMaxX = std::max(x0, x1) - 16;
    b.patrolRightY = std::max(y0, y1);
    b.patrolLeftY = std::min(y0, y1);
}

void RoomRange(CEnemyBrain& b, int32_t xEnd, int32_t y0, int32_t y1)
{
    b.patrolMinX = 96;
    b.patrolMaxX = xEnd - 80;
    b.patrolRightY = std::max(y0, y1);
    b.patrolLeftY = std::min(y0, y1);
}

namespace {

uint32_t DrawInterval(const Interval& i)
{
    // The jump interval {5, 1, 4000}, for example, gives 4000 to 20000 ms in steps of 4000.
    return static_cast<uint32_t>(rand() % i.mod + i.add) * i.scale;
}

} // namespace

// The fields are drawn in the order written, so an equal seed gives an equal enemy; the fire
// window runs from a low of 0 to fireLowMod - 1 up to that low plus fireWidth, on InFireWindow's
// scale of 0 to 999.
void Draw(CEnemy& e, const Numbers& n)
{
    CEnemyBrain& b = e.brain;
    e.hitPoints = n.hitPoints;
    e.contactDamage = n.contactDamage;
    // WalkerDecide compares this with a draw of 0 to 99, or -2 when no draw is due, so -1 never
    // matches.
    b.jumpNumber = n.jumpMod > 0 ? rand() % n.jumpMod : -1;
    b.fireWindowLow = rand() % n.fireLowMod;
    b.fireWindowHigh = b.fireWindowLow + n.fireWidth;
    b.fireCountNeeded = rand() % n.neededMod + n.neededAdd;
    b.stopNumber = rand() % 100;
    b.readMeNumber = rand() % 100;
    b.jumpInterval = DrawInterval(n.jump);
    b.shotInterval = DrawInterval(n.shot);
    b.stopInterval = DrawInterval(n.stop);
    b.decideInterval = static_cast<uint32_t>(rand() % 300);
    b.fireDrawInterval = n.fireDrawMod > 0 ? static_cast<uint32_t>(rand() % n.fireDrawMod) : 0;
}

} // namespace enemy_setup
