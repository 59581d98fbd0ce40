// CDeathEffect: construction.
#include "game/actors/death_effect.h"

CDeathEffect::CDeathEffect() : enemyIndex(-1), sprite(), state(DoNothingState) {}

CDeathEffect::~CDeathEffect() = default;
