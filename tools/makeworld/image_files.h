// Image files: PNG, JPEG and ICO writers for the generated art.
#pragma once

#include <string>

#include "raster.h"

namespace makeworld {

// Each returns false when the file cannot be written.
bool WritePng(const std::string& path, const Raster& image);
bool WriteJpeg(const std::string& path, const Raster& image, int quality = 92);
// A one-image icon file holding a 32-bit bitmap with its mask.
bool WriteIco(const std::string& path, const Raster& image);

} // namespace makeworld
