// Lava: a burning strip that beats through its frames and keeps its ambient sound going.
#include "game/actors/enemies/behaviours.h"
#include "game/actors/enemies/setup_common.h"

#include "game/actors/enemy.h"
#include "game/sound/sound_system.h"

#include <cstdlib>

using namespace enemy_setup;

namespace {

constexpr int32_t kLavaAmbient = 2;
constexpr uint32_t kBeatMs = 120;
// Neighbouring strips start four frames apart so that they beat out of step.
int32_t lavaBeat = 0;

} // namespace

void ResetLavaBeat()
{
    lavaBeat = 0;
}

bool CEnemy::SetupLava(int32_t variant, int32_t x0, int32_t y0)
{
    kind = EnemyLava;
    // The previous position goes with the strip too: a strip that never moves would
    // otherwise sweep its box from the room's corner.
    Place(*this, static_cast<float>(x0 - 16), static_cast<float>(y0));
    brain.patrolMinX = brain.patrolMaxX = brain.patrolRightY = brain.patrolLeftY = 0;
    LoadSheet(*this, "lava.png");
    CreateAnimations(1);
    CutRow(animations[0], {2048, 512}, 8, 8, 0, 0, 256, 512, 0, 0);
    Box(animations[0], 0.0f, 256.0f, 96.0f, 0.0f);
    hitPoints = 1000;
    contactDamage = 3;
    currentFrame = static_cast<uint16_t>(lavaBeat);
    lavaBeat = lavaBeat == 0 ? 4 : 0;
    brain.SetBehaviour(this, variant);
    return true;
}

int32_t LavaThink(CEnemy* e, uint32_t now, int32_t)
{
    CSoundSystem::Instance()->PlayAmbient(kLavaAmbient);
    if (now - e->brain.lastShotTime > kBeatMs) {
        const uint16_t count = e->animations ? e->animations[0].frameCount : 0;
        e->currentFrame = e->currentFrame + 1 >= count ? 0 : e->currentFrame + 1;
        e->brain.lastShotTime = now - static_cast<uint32_t>(rand() % 20);
    }
    return 0;
}
