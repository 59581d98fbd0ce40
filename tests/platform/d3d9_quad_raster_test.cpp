// The geometry handed to SDL: wrapped texture coordinates are cut into pieces that each stay
// within one repetition of the texture and still sample where the fan does.
#include "platform/d3d9/quad_raster.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using d3d9impl::AppendFan;
using d3d9impl::QuadGeometry;
using d3d9impl::ScreenVertex;

constexpr SDL_Color kWhite = {255, 255, 255, 255};

double Area(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c)
{
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

TEST(D3D9QuadRaster, TurnedQuadIsCutIntoPiecesThatSampleWhereTheQuadDoes)
{
    // A parallelogram turned by 30 degrees; u runs 0..2.5 and v -0.5..1 across it.
    const double c = std::cos(0.5236), s = std::sin(0.5236);
    const double ex[2] = {40 * c, 40 * s}, ey[2] = {-20 * s, 20 * c}; // its two edges
    const double o[2] = {50, 20};
    const double u0 = 0, u1 = 2.5, v0 = -0.5, v1 = 1;
    const ScreenVertex fan[4] = {
        {o[0], o[1], u0, v0, kWhite},
        {o[0] + ex[0], o[1] + ex[1], u1, v0, kWhite},
        {o[0] + ex[0] + ey[0], o[1] + ex[1] + ey[1], u1, v1, kWhite},
        {o[0] + ey[0], o[1] + ey[1], u0, v1, kWhite},
    };
    QuadGeometry g;
    AppendFan(fan, 4, 8, 8, 200, 200, g);
    ASSERT_EQ(g.indices.size() % 3, 0u);
    double area = 0;
    for (size_t t = 0; t < g.indices.size(); t += 3) {
        const SDL_Vertex& a = g.vertices[size_t(g.indices[t])];
        const SDL_Vertex& b = g.vertices[size_t(g.indices[t + 1])];
        const SDL_Vertex& d = g.vertices[size_t(g.indices[t + 2])];
        area += Area(a.position, b.position, d.position);
        for (const SDL_Vertex* v : {&a, &b, &d}) {
            EXPECT_GE(v->tex_coord.x, -1e-4);
            EXPECT_LE(v->tex_coord.x, 1 + 1e-4);
            EXPECT_GE(v->tex_coord.y, -1e-4);
            EXPECT_LE(v->tex_coord.y, 1 + 1e-4);
        }
        // At the piece's centroid the wrapped coordinates equal the fan's, less whole numbers.
        const double px = (a.position.x + b.position.x + d.position.x) / 3 - 0.5 - o[0];
        const double py = (a.position.y + b.position.y + d.position.y) / 3 - 0.5 - o[1];
        const double det = ex[0] * ey[1] - ex[1] * ey[0];
        const double fx = (px * ey[1] - py * ey[0]) / det, fy = (ex[0] * py - ex[1] * px) / det;
        const double u = u0 + (u1 - u0) * fx, v = v0 + (v1 - v0) * fy;
        const double gotU = (a.tex_coord.x + b.tex_coord.x + d.tex_coord.x) / 3;
        const double gotV = (a.tex_coord.y + b.tex_coord.y + d.tex_coord.y) / 3;
        EXPECT_NEAR(gotU, u - std::floor(u), 1e-3);
        EXPECT_NEAR(gotV, v - std::floor(v), 1e-3);
    }
    EXPECT_NEAR(area, 40.0 * 20.0, 0.05); // the pieces cover the quad once
    EXPECT_GE(g.indices.size() / 3, 3u * 2u * 2u); // three repetitions across, two down
}

TEST(D3D9QuadRaster, AlignedQuadOffTheTargetGivesNothing)
{
    const ScreenVertex fan[4] = {{-50, 10, 0, 0, kWhite}, {-10, 10, 1, 0, kWhite},
                                 {-10, 30, 1, 1, kWhite}, {-50, 30, 0, 1, kWhite}};
    QuadGeometry g;
    AppendFan(fan, 4, 8, 8, 100, 100, g);
    EXPECT_TRUE(g.Empty());
}

} // namespace
