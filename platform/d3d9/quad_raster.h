// Turns a triangle fan in back-buffer pixels into SDL geometry that samples the texture the
// way Direct3D 9 does: point sampling at pixel centres lying on whole pixel coordinates, and
// wrapped texture coordinates, which SDL lacks, by splitting where they cross whole numbers.
#pragma once

#include <SDL.h>

#include <vector>

namespace d3d9impl {

// One fan vertex after the transforms and the viewport: x, y in back-buffer pixels (y down,
// pixel centres at whole numbers), u, v in texture units (1 = the texture's width/height).
struct ScreenVertex {
    double x, y;
    double u, v;
    SDL_Color colour;
};

// Vertices and triangle indices for one SDL_RenderGeometry call.
struct QuadGeometry {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    void Clear()
    {
        vertices.clear();
        indices.clear();
    }
    bool Empty() const { return indices.empty(); }
};

// Appends the fan's triangles for a texWidth x texHeight texture on a target of
// targetWidth x targetHeight pixels. Axis-aligned quads (every quad the game draws) are cut
// at pixel edges so that every covered pixel shows exactly the texel Direct3D 9 picks; any
// other fan is cut per triangle along whole texture coordinates (SDL's software renderer
// samples such triangles only to about a texel).
void AppendFan(const ScreenVertex* fan, int count, int texWidth, int texHeight, int targetWidth,
               int targetHeight, QuadGeometry& out);

} // namespace d3d9impl
