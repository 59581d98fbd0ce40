// The colours of the ordinary enemies' shots, which the end-to-end runs look for on the screen.
#pragma once

#include "raster.h"

namespace makeworld::shots {

inline constexpr Argb kByteShot = 0xFFF000B0; // the Byte's pellet, magenta
inline constexpr Argb kDisk = 0xFFFF60C0;     // the DiskThrow's and the colonel's disks, rose

} // namespace makeworld::shots
