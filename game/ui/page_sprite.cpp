// NewPageSprite: one recipe for every sprite the pages draw.
#include "game/ui/page_sprite.h"

#include "game/actors/sprite.h"
#include "game/graphics/graphics.h"

CSprite* NewPageSprite(const char* path, const PageFrame& frame, const PageBox& box, float x,
                       float y, uint16_t frameCount)
{
    auto* sprite = new CSprite();
    // When the texture cannot be loaded, the sprite keeps the texture it was constructed with.
    if (CTextureRecord* record = CGraphics::Instance()->LoadTexture(path))
        sprite->texture = record->texture;
    sprite->CreateAnimations(1);
    CAnimation& animation = sprite->animations[0];
    // A frameCount of 0 is raised to 1, so frame 0 always exists for the SetFrame below.
    animation.CreateFrames(frameCount ? frameCount : 1, 0);
    animation.SetFrame(0, 0, 0, frame.left, frame.top, frame.right, frame.bottom,
                       frame.sheetWidth, frame.sheetHeight);
    // The PageBox order of left, right, top and bottom matches SetFrameRect's parameter order.
    animation.SetFrameRect(box.left, box.right, box.top, box.bottom, 0.0f, 0);
    sprite->position = CVector2(x, y);
    return sprite;
}
