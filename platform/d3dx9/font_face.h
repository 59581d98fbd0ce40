// Installed font faces found through fontconfig and opened with SDL_ttf at a GDI-style cell
// height. Faces are shared and stay open until the program ends.
#pragma once

#include <SDL_ttf.h>

#include <string>

namespace d3dx9impl {

// The face closest to family with the weight (OpenType scale; 0 = normal) and slant, sized so
// that TTF_FontHeight is height (or, when the face cannot hit it exactly, the largest size
// below it); height < 0 asks for a character height of -height pixels instead. Missing bold
// or italic faces are synthesised. Null when SDL_ttf cannot start or no face can be opened.
TTF_Font* OpenFace(const std::string& family, int height, int weight, bool italic);

} // namespace d3dx9impl
