// CHero: construction, health and the damage rule.
#include "game/actors/hero.h"

#include "game/world/profile.h"
#include "platform/win32/win32.h"

#include <bit>

namespace {

// Health shown by the first row; the second shows what lies above it.
constexpr uint16_t kRowUnits = 5;
constexpr uint32_t kDamageInterval = 1000;

} // namespace

CHero::CHero()
    : maxHealth(kRowUnits), health(kRowUnits), body(), armSprite(), healthRow(), bufferRow(),
      arm(), keys{CRoomItem(1, 0, 1), CRoomItem(1, 1, 1), CRoomItem(1, 2, 1), CRoomItem(1, 3, 1)},
      jumpLatch(1), state(&CHero::WalkState), previousState(DoNothingState)
{
    body.position = CVector2(512.0f, 600.0f);
    body.previousPosition = body.position;
    body.lastStepX = body.position.x;
    body.lastStepY = body.position.y;
    body.speed = 240.0f;
    body.tag = 50.0f;
    body.facing = 0;
    body.time = GetTickCount();
    // The keys' status-band images and places come with the room items' set-up.
}

CHero::~CHero() = default;

uint16_t CHero::GetMaxHealth() const
{
    return maxHealth;
}

uint16_t CHero::GetHealth() const
{
    return health;
}

void CHero::ResetHealth()
{
    const int upgrades = std::popcount(CProfile::Instance()->healthUpgrades);
    maxHealth = health = static_cast<uint16_t>(kRowUnits + upgrades);
    healthRow.currentFrame = kRowUnits;
    bufferRow.currentFrame = static_cast<uint16_t>(upgrades);
}

void CHero::TakeDamage(int32_t amount, uint32_t now)
{
    if (healthRow.time + kDamageInterval >= now)
        return;
    healthRow.time = now;
    if (health > amount) {
        // The hurt effect comes with the sound system's effects.
        health = static_cast<uint16_t>(health - amount);
        if (maxHealth <= kRowUnits) {
            healthRow.currentFrame = health;
            bufferRow.currentFrame = 0;
        } else if (health > kRowUnits) {
            bufferRow.currentFrame = static_cast<uint16_t>(health - kRowUnits);
        } else {
            bufferRow.currentFrame = 0;
            healthRow.currentFrame = health;
        }
        return;
    }
    // Death. The death effect and music, the respawn, the death page and the flush of the
    // pending death effects come with the hero's respawn.
    previousState = state;
    state = DoNothingState;
}

int32_t CHero::WalkState(CHero*, uint32_t, bool)
{
    return 0;
}
