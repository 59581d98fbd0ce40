// CDeathEffect: the burst over a dying enemy and its fading.
#include "game/actors/death_effect.h"

#include "game/actors/enemy.h"
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "game/world/room.h"
#include "game/world/world.h"

namespace {

// Game ms per frame step; StepDue needs strictly more than this, so a sprite whose time is 1000
// first steps at 1051, not at 1050.
constexpr uint32_t kStepMs = 50;
constexpr uint16_t kFrames = 8;
constexpr int32_t kFrameWidth = 64;
constexpr int32_t kFrameHeight = 128;

// True once more than a step has passed since the sprite's time, which then becomes now.
bool StepDue(CSprite& sprite, uint32_t now)
{
    if (now - sprite.time <= kStepMs)
        return false;
    sprite.time = now;
    return true;
}

// Null for a null world or an index outside the world's effect list, so both states do nothing for
// such an index.
CDeathEffect* EffectAt(CWorld* world, int32_t index)
{
    if (!world || index < 0 || static_cast<size_t>(index) >= world->deathEffects.size())
        return nullptr;
    return world->deathEffects[static_cast<size_t>(index)];
}

} // namespace

CDeathEffect::CDeathEffect() : enemyIndex(-1), sprite(), state(CDeathEffect::BurstState) {}

CDeathEffect::~CDeathEffect() = default;

// index is the dying enemy's place in the current room's enemy list; the sprite's time starts at
// now, so the first frame step comes over 50 ms later.
CDeathEffect* CDeathEffect::New(int32_t index, uint32_t now)
{
    CDeathEffect* effect = new CDeathEffect();
    CSprite& s = effect->sprite;
    if (CTextureRecord* image = CGraphics::Instance()->LoadTexture("art assests\\Death.png"))
        s.texture = image->texture;
    s.CreateAnimations(1);
    CAnimation& a = s.animations[0];
    a.CreateFrames(kFrames, 16);
    // One strip of 8 frames, each 64 by 128, in a 512 by 128 image: frame 3 spans x 192 to 256.
    for (int32_t i = 0; i < kFrames; ++i)
        a.SetFrame(i, kFrameWidth / 2, 0, kFrameWidth * i, 0, kFrameWidth * (i + 1), kFrameHeight,
                   kFrameWidth * kFrames, kFrameHeight);
    effect->enemyIndex = index;
    s.time = now;
    return effect;
}

int32_t CDeathEffect::BurstState(int32_t index, uint32_t now, int32_t)
{
    CWorld* world = GameWorld();
    CDeathEffect* self = EffectAt(world, index);
    if (!self || !StepDue(self->sprite, now))
        return 0;
    CRoom* room = world->CurrentRoom();
    const int32_t e = self->enemyIndex;
    const bool present = room && e >= 0 && static_cast<size_t>(e) < room->enemies.size();
    // An index that is negative or past the room's enemy list leaves the effect where it last was.
    if (present) {
        CEnemy* enemy = room->enemies[static_cast<size_t>(e)];
        CFrameRect box;
        enemy->GetFrameRect(box);
        self->sprite.position =
            CVector2(enemy->position.x, enemy->position.y + 64.0f - box.top / 2.0f);
    }
    if (self->sprite.currentFrame < kFrames - 1) {
        ++self->sprite.currentFrame;
        return 0;
    }
    self->state = CDeathEffect::LingerState;
    if (!present)
        return 0;
    // Effects naming enemies after the erased one shift down with the list, so deleting enemy 2
    // turns another effect's index 5 into 4.
    for (CDeathEffect* other : world->deathEffects)
        if (other != self && other->enemyIndex > e)
            --other->enemyIndex;
    delete room->enemies[static_cast<size_t>(e)];
    room->enemies.erase(room->enemies.begin() + e);
    return 0;
}

int32_t CDeathEffect::LingerState(int32_t index, uint32_t now, int32_t)
{
    CWorld* world = GameWorld();
    CDeathEffect* self = EffectAt(world, index);
    if (!self || !StepDue(self->sprite, now))
        return 0;
    // Plays the frames back from 7 down to 0, one per step.
    if (self->sprite.currentFrame > 0) {
        --self->sprite.currentFrame;
        return 0;
    }
    // The effect is deleted here; a return of 1 is the only sign that the index no longer names
    // it.
    world->deathEffects.erase(world->deathEffects.begin() + index);
    delete self;
    return 1;
}
