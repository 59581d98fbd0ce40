// CFrame, CAnimation, CSprite and CActor: frames cut from a sheet, collision boxes, and the
// motion step of projectiles.
#include "game/actors/sprite.h"

#include "game/graphics/graphics.h"

CFrame::CFrame() : originX(0), originY(0), width(0), height(0), u0(0), v0(0), u1(0), v1(0) {}

CAnimation::CAnimation()
    : frames(nullptr), box(), frameCount(0), frameDelay(0), sheetWidth(0), sheetHeight(0)
{
}

CAnimation::~CAnimation()
{
    delete[] frames;
    frames = nullptr;
}

void CAnimation::CreateFrames(uint16_t count, uint16_t delay)
{
    // The old array is deleted before the new one is made, so every earlier frame is lost. A count
    // of 0 leaves no array at all.
    delete[] frames;
    frames = count > 0 ? new CFrame[count] : nullptr;
    frameCount = count;
    frameDelay = delay;
}

void CAnimation::SetFrame(int32_t index, int32_t originX, int32_t originYOffset, int32_t left,
                          int32_t top, int32_t right, int32_t bottom, int32_t sheetW,
                          int32_t sheetH)
{
    sheetWidth = static_cast<float>(sheetW);
    sheetHeight = static_cast<float>(sheetH);
    // The sheet size is stored even when the index is rejected.
    if (index < 0 || index >= frameCount || !frames)
        return;
    CFrame& f = frames[index];
    f.originX = originX;
    // For example, with top 10, bottom 50 and originYOffset 8, originY is 32 below the top edge,
    // which is 8 above the bottom edge.
    f.originY = bottom - originYOffset - top;
    f.width = right - left;
    f.height = bottom - top;
    const float w = sheetWidth;
    const float h = sheetHeight;
    // v counts from the top of the sheet; written this way so that v0 = 0 and v1 = 1 come out
    // exactly for a frame spanning the whole sheet.
    f.u0 = static_cast<float>(left) / w;
    f.v0 = 1.0f - (h - static_cast<float>(top)) / h;
    f.u1 = static_cast<float>(right) / w;
    // For example, with a sheet height of 256 and bottom 128, v1 is 1 - 128/256 = 0.5.
    f.v1 = 1.0f - (h - static_cast<float>(bottom)) / h;
}

void CAnimation::SetFrameRect(float left, float right, float top, float bottom, float extra,
                              uint8_t flag)
{
    // CFrameRect takes its arguments as left, top, right, bottom, so they are reordered here.
    box = CFrameRect(left, top, right, bottom, extra, flag);
}

CSprite::CSprite()
    : texture(nullptr), position(), facing(0), animations(nullptr), time(0), animationCount(0),
      currentAnimation(0), currentFrame(0)
{
}

CSprite::~CSprite()
{
    delete[] animations;
    animations = nullptr;
    // The texture goes back to the graphics cache only when one was ever set.
    if (texture)
        CGraphics::ReleaseTexture(texture);
}

void CSprite::CreateAnimations(uint16_t count)
{
    delete[] animations;
    animations = count > 0 ? new CAnimation[count] : nullptr;
    animationCount = count;
}

CFrameRect& CSprite::GetFrameRect(CFrameRect& out) const
{
    // An index at or past animationCount gives an all-zero box instead of reading outside the
    // array.
    if (animations && currentAnimation < animationCount)
        out = animations[currentAnimation].box;
    else
        out = CFrameRect();
    return out;
}

CActor::CActor()
    : platform(nullptr), lastStepX(0), lastStepY(0), previousPosition(), velocity(),
      acceleration(), tag(0), speed(0)
{
}

CActor::~CActor() = default;

void CActor::LeavePlatform(bool inherit)
{
    if (!platform)
        return;
    // For example, a platform velocity of (0.5, 0) adds 400 pixels per second to x.
    if (inherit)
        velocity += platform->velocity * 800.0f;
    platform = nullptr;
}

void CActor::Step(uint32_t now)
{
    if (animations && currentAnimation < animationCount) {
        const CAnimation& a = animations[currentAnimation];
        const float d = static_cast<float>(a.frameDelay);
        const float x = position.x;
        const float y = position.y;
        // Each axis is tested on its own, and the distance must be strictly more than frameDelay.
        // With a delay of 8 and lastStepX 100, x at 108 does not advance the frame, but 108.5
        // does.
        if (x - lastStepX > d || lastStepX - x > d || y - lastStepY > d || lastStepY - y > d) {
            lastStepX = x;
            lastStepY = y;
            ++currentFrame;
            if (currentFrame >= a.frameCount)
                currentFrame = 0;
        }
    }
    previousPosition = position;
    // The time is measured from `time`, which this method never changes. With now 1500, time 1000
    // and velocity (100, 0), dt is 0.5 and x grows by 50. A now before time gives a negative dt.
    const float dt = static_cast<float>(now * 0.001 - time * 0.001);
    position += velocity * dt;
}

// These are the functions that the conversions in CDoNothingState return. Each ignores its
// arguments and returns 0.
int32_t CDoNothingState::Hero(CHero*, uint32_t, bool) { return 0; }
int32_t CDoNothingState::Block(CRoom*, CBlock*, uint32_t) { return 0; }
int32_t CDoNothingState::Button(CRoom*, CButton*, uint32_t, int32_t) { return 0; }
int32_t CDoNothingState::Door(CDoor*, uint32_t, int32_t, int32_t) { return 0; }
int32_t CDoNothingState::RoomItem(CRoomItem*, uint32_t, int32_t) { return 0; }
int32_t CDoNothingState::DeathEffect(int32_t, uint32_t, int32_t) { return 0; }
int32_t CDoNothingState::Enemy(CEnemy*, uint32_t, int32_t) { return 0; }
int32_t CDoNothingState::Sector(CWorld*, CRoom*, uint32_t, int32_t) { return 0; }
