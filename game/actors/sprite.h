// CFrame, CAnimation, CSprite and CActor: the drawable and moving things of the game.
#pragma once

#include "game/actors/state.h"
#include "game/app/vector2.h"
#include "game/world/frame_rect.h"
#include "platform/d3d9/d3d9.h"

#include <cstdint>

// One frame of a sprite sheet; all fields zero after construction.
class CFrame {
public:
    int32_t originX; // from the frame's left edge to the sprite's anchor point
    int32_t originY; // from the frame's top edge to the anchor point
    int32_t width;
    int32_t height;
    float u0, v0;    // texture coordinates of the top-left corner
    float u1, v1;    // and of the bottom-right corner

    CFrame();
};

// A run of frames cut from one sheet, with the collision box of all of them.
class CAnimation {
public:
    CFrame* frames;      // owned array of frameCount frames
    CFrameRect box;
    uint16_t frameCount;
    uint16_t frameDelay; // milliseconds per frame, or pixels per frame for stepping by distance
    float sheetWidth;
    float sheetHeight;

    // All zero, no frames.
    CAnimation();
    // Deletes the frame array.
    ~CAnimation();
    CAnimation(const CAnimation&) = delete;
    CAnimation& operator=(const CAnimation&) = delete;

    // Replaces the frame array by `count` zeroed frames and stores count and delay.
    void CreateFrames(uint16_t count, uint16_t delay);
    // Stores the sheet size, then, when 0 <= index < frameCount, defines frame `index` from
    // the sheet rectangle left..right x top..bottom, anchored originX from its left edge and
    // originYOffset above its bottom edge. Out-of-range indexes change only the sheet size.
    void SetFrame(int32_t index, int32_t originX, int32_t originYOffset, int32_t left,
                  int32_t top, int32_t right, int32_t bottom, int32_t sheetWidth,
                  int32_t sheetHeight);
    // Sets the box. Note the order: left, right, top, bottom.
    void SetFrameRect(float left, float right, float top, float bottom, float extra,
                      uint8_t flag);
};

// A texture, a position and the animations cut from its sheet.
class CSprite {
public:
    IDirect3DTexture9* texture; // from the texture cache, one reference; may be null
    CVector2 position;          // room pixels; the frame's anchor point is drawn here
    int32_t facing;             // 0 as on the sheet, 1 mirrored (facing left)
    CAnimation* animations;     // owned array of animationCount animations
    uint32_t time;              // a game time whose meaning each user gives it
    uint16_t animationCount;
    uint16_t currentAnimation;
    uint16_t currentFrame;

    // All zero: no texture, no animations, at (0, 0).
    CSprite();
    // Deletes the animations and gives the texture back to the cache.
    virtual ~CSprite();
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    // Replaces the animation array by `count` empty animations.
    void CreateAnimations(uint16_t count);
    // Copies the box of the current animation into `out` and returns it; an all-zero box when
    // the current animation does not exist.
    CFrameRect& GetFrameRect(CFrameRect& out) const;
};

// A sprite that moves.
class CActor : public CSprite {
public:
    CActor* platform;         // the moving block this actor stands on and rides with, or null
    float lastStepX;          // where the animation last advanced by distance
    float lastStepY;
    CVector2 previousPosition; // before the last motion step
    CVector2 velocity;        // pixels per second
    CVector2 acceleration;    // pixels per second squared; vertical 512 is gravity
    float tag;                // marks special actors (50 the hero's body, ...); 0 otherwise
    float speed;              // walking or flying speed, pixels per second

    // All zero.
    CActor();
    ~CActor() override;

    // Drops the platform, first adding 800 times its velocity to this actor's when `inherit`
    // is set. Without a platform nothing happens.
    void LeavePlatform(bool inherit);
    // Advances the frame once the actor has moved more than the frame delay in x or y since
    // the last advance, then moves it by velocity over the time from `time` to `now`
    // (`time` itself is left alone).
    void Step(uint32_t now);
};
