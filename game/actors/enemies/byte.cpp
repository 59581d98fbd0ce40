// Byte: a walker (variant 1) or a walker that shoots at the hero (variant 2).
#include "game/actors/enemies/behaviours.h"
#include "game/actors/enemies/setup_common.h"

#include "game/actors/enemy.h"
#include "game/graphics/graphics.h"
#include "game/world/world.h"

#include <cstdlib>

using namespace enemy_setup;

namespace {

// The two sets differ only in their third field, 100 here against 0 for the shooter.
constexpr Numbers kWalkerNumbers = {0, 1, 100, 750, 250, 5, 0, {5, 1, 4000}, {5, 1, 1000},
                                    {5, 1, 4000}, 200};
constexpr Numbers kShooterNumbers = {0, 1, 0, 750, 250, 5, 0, {5, 1, 4000}, {5, 1, 1000},
                                     {5, 1, 4000}, 200};

// The shot leaves the Byte this far above its feet and flies at the hero's chest.
constexpr float kMuzzleUp = 40.0f;
constexpr float kTargetUp = 48.0f;

} // namespace

// A variant of 2 gets the shooter numbers; any other variant gets the walker numbers. The variant
// itself is passed to SetBehaviour as the behaviour index. The four frames alternate anchors at x
// 30 and 32.
bool CEnemy::SetupByte(int32_t variant, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    kind = EnemyByte;
    Place(*this, static_cast<float>(x0), static_cast<float>(y0));
    LoadSheet(*this, "ByteSprite.png");
    CreateAnimations(1);
    Cut(animations[0], {256, 128}, 10,
        {{2, 0, 62, 128, 30, 0}, {64, 0, 128, 128, 32, 0}, {130, 0, 190, 128, 30, 0},
         {192, 0, 256, 128, 32, 0}});
    Box(animations[0], 32.0f, 32.0f, 75.0f, 0.0f);
    WalkerRange(brain, x0, y0, x1, y1);
    Draw(*this, variant == 2 ? kShooterNumbers : kWalkerNumbers);
    brain.SetBehaviour(this, variant);
    return true;
}

int32_t ByteFireProJ1(CEnemy* e, uint32_t now, int32_t)
{
    CEnemyBrain& b = e->brain;
    // A zero lastShotTime counts as unset and is seeded up to 999 ms past now.
    if (b.lastShotTime == 0)
        b.lastShotTime = now + static_cast<uint32_t>(rand() % 1000);
    if (!InFireWindow(e, now))
        return 0;
    CWorld* world = GameWorld();
    if (!world)
        return 0;
    const CVector2 hero = world->hero.body.position;

    CActor* shot = new CActor();
    LoadSheet(*shot, "ProJ1.png");
    shot->CreateAnimations(1);
    CutRow(shot->animations[0], {32, 32}, 0, 1, 0, 0, 32, 32, 16, 16);
    shot->animations[0].SetFrameRect(12.0f, 12.0f, 25.0f, -5.0f, 12.0f, 1);
    const CVector2 target(hero.x, hero.y - kTargetUp);
    const CVector2 start(e->position.x, e->position.y - kMuzzleUp);
    shot->position = shot->previousPosition = start;
    // Facing 0 is right, chosen when the hero stands at or to the right of the Byte.
    e->facing = hero.x >= e->position.x ? 0 : 1;

    // The aim is jittered by a = 0..29 px of height. One branch shrinks dy by a and slows the shot
    // by up to 24; the other grows dy by a and speeds it up by up to 24. With shotSpeed 300 and a
    // draw of 7, the speed is 293 or 307.
    const int32_t a = rand() % 30;
    float dy, speed;
    if (rand() % 2 != 0) {
        dy = target.y - (start.y + static_cast<float>(a));
        speed = static_cast<float>(b.shotSpeed) - static_cast<float>(rand() % 25);
    } else {
        dy = target.y - (start.y - static_cast<float>(a));
        speed = static_cast<float>(b.shotSpeed) + static_cast<float>(rand() % 25);
    }
    // AimShot scales the (dx, dy) direction to the chosen speed.
    shot->velocity = AimShot(target.x - start.x, dy, speed);
    LaunchShot(shot, now);
    return 0;
}
