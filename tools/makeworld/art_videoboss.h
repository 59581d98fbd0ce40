// The VideoBoss's sheets: the boss, its electron guns and their shots.
#pragma once

#include "raster.h"
#include "world_folder.h"

namespace makeworld {

bool WriteVideoBossArt(const WorldFolder& folder); // VideoBoss, elctrongunSprite, ProJ3, ProJ6, electron

// The flat colours of the pictures, which the end-to-end runs look for in the frames.
namespace videoboss {

// The boss, a tall television: its graphite cabinet and what its screen shows in each
// animation.
inline constexpr Argb kCabinet = 0xFF3A3D46;
inline constexpr Argb kScreenIdle = 0xFFB8E4F8;    // ice blue, a face looking about
inline constexpr Argb kScreenAngry = 0xFFF4EC8C;   // pale yellow, an angry face (fewer than 5 hits)
inline constexpr Argb kScreenCracked = 0xFFC8C8A0; // the same face cracked and fading (5 to 14)
inline constexpr Argb kScreenNoSignal = 0xFF2838B0; // beaten: a blue "NO SIGNAL" screen
// The lens under the screen that the fan's shots come out of.
inline constexpr Argb kLens = 0xFFE85AA8;

// The electron guns, barrels hanging from their carrier, by what their muzzle shows.
inline constexpr Argb kGunMetal = 0xFF5A616E;
inline constexpr Argb kShutter = 0xFF8A919E;   // closed: the shutter's blades over the muzzle
inline constexpr Argb kSweepGlow = 0xFF50D8B0; // open and spraying its beam
inline constexpr Argb kTargetGold = 0xFFFFC830; // open and hittable: a gold bull's-eye
inline constexpr Argb kTargetRing = 0xFFD02010;
inline constexpr Argb kBrokenChar = 0xFF3A1E14; // broken: a charred stump
inline constexpr Argb kEmber = 0xFFFF7A20;

// The shots: the beams' and broken guns' electrons, the fan's shots, the sparks of a hit.
inline constexpr Argb kElectron = 0xFF80FF80;
inline constexpr Argb kElectronOrbit = 0xFF4F9E4F;
inline constexpr Argb kElectronShine = 0xFFD0FFD0;
inline constexpr Argb kFanShot = 0xFFFF40A0;
inline constexpr Argb kSpark = 0xFFFF60C0;

} // namespace videoboss

} // namespace makeworld
