// CWorld::LoadBikeSprites: the images and frames of both bikes, their lasers and their
// status-band sprites.
#include "game/graphics/graphics.h"
#include "game/ui/bike.h"
#include "game/world/world.h"

namespace {

constexpr int32_t kSheetWidth = 64;
constexpr int32_t kSheetHeight = 32;
constexpr int32_t kFrame = 16;

// One animation on the image; the caller cuts its frames.
CAnimation& SetupBikeSprite(CSprite& sprite, const char* path, uint16_t frames, float box)
{
    if (sprite.texture)
        CGraphics::ReleaseTexture(sprite.texture);
    CTextureRecord* record = CGraphics::Instance()->LoadTexture(path);
    sprite.texture = record ? record->texture : nullptr;
    sprite.CreateAnimations(1);
    CAnimation& a = sprite.animations[0];
    a.CreateFrames(frames, 0);
    a.SetFrameRect(box, box, box, box, 0.0f, 0);
    return a;
}

// A 16 x 16 frame of the bikes sheet at column `column`, row `row`, centred on its position
// or, for the status-band icons, hung from its bottom-left corner.
void CutCell(CAnimation& a, int32_t index, int32_t column, int32_t row, bool centred)
{
    const int32_t origin = centred ? kFrame / 2 : 0;
    a.SetFrame(index, origin, origin, column * kFrame, row * kFrame, (column + 1) * kFrame,
               (row + 1) * kFrame, kSheetWidth, kSheetHeight);
}

void SetupBandImage(CSprite& sprite, const char* path, int32_t width, int32_t sheetWidth)
{
    SetupBikeSprite(sprite, path, 1, 0.0f).SetFrame(0, 0, 0, 0, 0, width, 32, sheetWidth, 32);
}

void SetupBike(CBike& b, int player)
{
    const char* sheet = "GameData\\Sector0\\bikes.png";
    // Player 1 has the left half of the sheet, player 2 the right; frame 0 horizontal,
    // frame 1 vertical; the bikes on the top row, the lasers below.
    const int32_t column = (player - 1) * 2;
    CAnimation& bike = SetupBikeSprite(b.bike, sheet, 2, 1.0f);
    CutCell(bike, 0, column, 0, true);
    CutCell(bike, 1, column + 1, 0, true);
    CAnimation& laser = SetupBikeSprite(b.laser, sheet, 2, 8.0f);
    CutCell(laser, 0, column, 1, true);
    CutCell(laser, 1, column + 1, 1, true);
    CutCell(SetupBikeSprite(b.hud.bikeIcon, sheet, 1, 1.0f), 0, column + 1, 0, false);
    CutCell(SetupBikeSprite(b.hud.laserIcon, sheet, 1, 8.0f), 0, column + 1, 1, false);

    SetupBandImage(b.hud.scoreLabel, "Art Assests\\score.png", 96, 128);
    SetupBandImage(b.hud.lasersLabel, "Art Assests\\lasers.png", 96, 128);
    SetupBandImage(b.hud.boostLabel, "Art Assests\\boost.png", 96, 128);
    SetupBandImage(b.hud.boostBar, "Art Assests\\boostbar.png", 160, 256);
    SetupBandImage(b.hud.boostCover, "Art Assests\\boostcover.png", 160, 256);
}

} // namespace

void CWorld::LoadBikeSprites()
{
    SetupBike(bikes[0], 1);
    SetupBike(bikes[1], 2);
    bikes[1].Reset(2);
}
