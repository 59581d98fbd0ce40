// The colonel's sheets: the colonel, his attack arm and his bouncing shot.
#pragma once

#include "world_folder.h"

namespace makeworld {

bool WriteColonelArt(const WorldFolder& folder); // colonel, attackarm, ProJ5

// The colours that tell his frames apart on the screen. The sheet is drawn facing west: the
// game mirrors it when he faces east.
namespace colonel {
inline constexpr Argb kUniform = 0xFF6E7F3C;  // his olive uniform (flying and diving) and his arm
inline constexpr Argb kWeakSpot = 0xFF40E8FF; // the power cell on his back, open while he dives
inline constexpr Argb kStruck = 0xFFD0DCF4;   // the flash of his uniform when the hand strikes
inline constexpr Argb kScorched = 0xFF8A6E48; // his uniform singed as he sinks and in the duel
inline constexpr Argb kCapBand = 0xFFD8B030;  // the gold band round his cap, in every frame
inline constexpr Argb kBouncingShot = 0xFF80FF80; // the ball he bounces at the hero in the duel
} // namespace colonel

} // namespace makeworld
