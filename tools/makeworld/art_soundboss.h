// The SoundBoss's sheets: the boss, its speakers and the notes and shots they let fly.
#pragma once

#include "raster.h"
#include "world_folder.h"

namespace makeworld {

bool WriteSoundBossArt(const WorldFolder& folder); // SoundBossSprite, speaker, ProJ2

// The colours that tell the pictures apart in a screenshot, each a flat patch of its own.
namespace soundboss {

// The boss: a grey hi-fi tower on two short legs, a round steel microphone for a head with
// headphones over it. Its belly's equaliser shows what it is doing: short amber bars while it
// stands, tall cyan bars while it hops; beaten, the tower sags, its screen dark and cracked,
// and grey smoke rises from it.
inline constexpr Argb kCabinet = 0xFF5A5E6E;     // the tower, in every frame
inline constexpr Argb kStandingBars = 0xFFFFB000; // standing: low amber bars
inline constexpr Argb kHoppingBars = 0xFF40E0FF;  // hopping: tall cyan bars
inline constexpr Argb kDeadScreen = 0xFF3C4C44;   // beaten: the dead screen
inline constexpr Argb kSmoke = 0xFFC8CCD4;        // beaten: the smoke over it
// Speakers: red lacquered boxes with a black cone in a steel ring; lit, the cones glow yellow.
inline constexpr Argb kSpeakerBox = 0xFF8A3040;
inline constexpr Argb kSpeakerCone = 0xFF202026;
inline constexpr Argb kSpeakerLit = 0xFFFFF0A0;
// Notes and aimed shots: a hot-pink eighth note.
inline constexpr Argb kNote = 0xFFFF40B0;

} // namespace soundboss

} // namespace makeworld
