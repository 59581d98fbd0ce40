// CDeathEffect: construction and the state shells.
#include "game/actors/death_effect.h"

CDeathEffect::CDeathEffect() : enemyIndex(-1), sprite(), state(DoNothingState) {}

CDeathEffect::~CDeathEffect() = default;

int32_t CDeathEffect::LingerState(int32_t, uint32_t, int32_t)
{
    return 0;
}
