// Installed font faces found through fontconfig and opened with SDL_ttf at a GDI-style cell
// height. Faces are shared and stay open until the program ends.
#pragma once

#include <SDL_ttf.h>

#include <string>

namespace d3dx9impl {

// An open face and the height of its lines (the GDI cell).
struct Face {
    TTF_Font* font = nullptr;
    int cellHeight = 0;
};

// The face closest to family with the weight (OpenType scale; 0 = normal) and slant, for a
// cell of height pixels; height < 0 asks for a character height of -height pixels instead,
// with the face's own line height as the cell. A cell is the requested family's: for a family
// whose GDI metrics are known the face gets the em that family has in that cell, so that a
// substitute face sets text as wide as the requested one would; otherwise the face is sized so
// that TTF_FontHeight is the cell (or, without an exact hit, the largest size below it).
// Missing bold or italic faces are synthesised. A null font when SDL_ttf cannot start or no
// face can be opened.
Face OpenFace(const std::string& family, int height, int weight, bool italic);

} // namespace d3dx9impl
