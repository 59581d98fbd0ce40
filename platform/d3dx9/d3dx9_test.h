// What tests and the benchmark read from the D3DX9 stand-in: how often it touched image
// files and rasterised text. The fault switches are in platform/d3d9/d3d9_test.h.
#pragma once

#include "platform/d3d9/d3d9_test.h"

#include <cstdint>

namespace d3dx9test {

// Image files the texture loader has tried to open since the program started.
uint64_t ImageFileOpens();

// Text lines rasterised by fonts since the program started (a drawing served from a font's
// cache of rendered strings adds nothing).
uint64_t TextRasterisations();

} // namespace d3dx9test
