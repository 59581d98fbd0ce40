// CEnemy: construction.
#include "game/actors/enemy.h"

CEnemy::CEnemy() : kind(0), variant(0), endX(0), endY(0) {}

CEnemy::~CEnemy() = default;
