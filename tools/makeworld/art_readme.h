// The ReadMe's sheet: the note on its post that it sleeps as (also the marker of sector 1's
// room texts) and its awake frames.
#pragma once

#include "raster.h"
#include "world_folder.h"

namespace makeworld {

bool WriteReadMeArt(const WorldFolder& folder);

// The colours that tell its poses apart, each found in one kind of frame only.
namespace readme {
inline constexpr Argb kNote = 0xFFF8E060;   // the note on its post: asleep, beaten, every marker
inline constexpr Argb kBack = 0xFFC89838;   // the folded sheet's back, while it rises and sinks
inline constexpr Argb kPaper = 0xFFF0C030;  // the risen sheet, standing and crouching
inline constexpr Argb kInside = 0xFFD8F8FF; // the bright inside of the open sheet
inline constexpr Argb kHurt = 0xFFE0602C;   // the crumpled, scorched sheet of the hurt pose
} // namespace readme

} // namespace makeworld
