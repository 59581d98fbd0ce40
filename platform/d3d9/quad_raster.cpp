// Direct3D 9 sampling rules on SDL geometry: pixel-exact spans for axis-aligned quads, and
// triangles cut along whole texture coordinates for anything else.
#include "platform/d3d9/quad_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace d3d9impl {
namespace {

// Vertex positions are snapped to this sub-pixel grid, as graphics hardware does, so that
// rounding noise of the transforms never moves a quad edge across a pixel centre.
constexpr double kSubPixels = 256.0;
// A sample this close below a texel edge (in texels) counts as on the edge.
constexpr double kTexelTolerance = 1.0 / 256.0;
// At most this many wrap cuts along one axis of a triangle; beyond it the rest is clamped.
constexpr int kMaxCuts = 256;

double Snap(double p) { return std::round(p * kSubPixels) / kSubPixels; }

int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0))) --q;
    return q;
}

int64_t Mod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

// A run of pixels along one axis that samples within one repetition of the texture: pixel
// edges p0..p1 (SDL coordinates) and the texel edges s0..s1 of the texels the run shows,
// s1 < s0 when they are shown mirrored. The run maps those texels onto its pixels evenly:
// exact for one texel per pixel and for whole magnifications, which is all the game draws at
// zoom 1; other scales pick their texels as SDL's nearest-pixel stretch does.
struct Span {
    int p0, p1;
    double s0, s1;
};

void PushSpan(int p0, int p1, int64_t firstTexel, int64_t lastTexel, int64_t base, int direction,
              std::vector<Span>& out)
{
    const double a = double(firstTexel - base), b = double(lastTexel - base);
    if (direction >= 0)
        out.push_back({p0, p1, a, b + 1});
    else
        out.push_back({p0, p1, a + 1, b});
}

// Spans of one-texel-per-pixel runs, found without visiting every pixel.
void UnitSpans(int first, int end, int64_t texel, int step, int size, std::vector<Span>& out)
{
    for (int i = first; i < end;) {
        const int64_t c = Mod(texel, size);
        const int64_t room = step > 0 ? size - c : c + 1;
        const int len = static_cast<int>(std::min<int64_t>(room, end - i));
        PushSpan(i, i + len, c, c + int64_t(step) * (len - 1), 0, step, out);
        i += len;
        texel += int64_t(step) * len;
    }
}

// Pixels covered between edge positions a and b (pixel centres on whole numbers, top-left
// rule: a centre on the leading edge is in, one on the trailing edge out), with texture
// coordinate ta at a and tb at b, cut where the sampled texel changes repetition.
void AxisSpans(double a, double b, double ta, double tb, int size, int limit,
               std::vector<Span>& out)
{
    if (b < a) {
        std::swap(a, b);
        std::swap(ta, tb);
    }
    const int first = static_cast<int>(std::max(0.0, std::ceil(a)));
    const int end = static_cast<int>(std::min(double(limit), std::ceil(b)));
    if (end <= first) return;
    const double d = (tb - ta) * size / (b - a); // texels per pixel
    const double f0 = ta * size + d * (first - a); // texel coordinate at the first centre
    auto texelAt = [&](int i) {
        return static_cast<int64_t>(std::floor(f0 + d * (i - first) + kTexelTolerance));
    };
    if (std::fabs(std::fabs(d) - 1.0) < 1e-6) {
        UnitSpans(first, end, texelAt(first), d > 0 ? 1 : -1, size, out);
        return;
    }
    const int direction = d > 0 ? 1 : d < 0 ? -1 : 0;
    int start = first;
    int64_t startTexel = texelAt(first), lastTexel = startTexel;
    int64_t cell = FloorDiv(startTexel, size);
    for (int i = first + 1; i < end; ++i) {
        const int64_t t = texelAt(i);
        const int64_t c = FloorDiv(t, size);
        if (c != cell) {
            PushSpan(start, i, startTexel, lastTexel, cell * size, direction, out);
            start = i;
            startTexel = t;
            cell = c;
        }
        lastTexel = t;
    }
    PushSpan(start, end, startTexel, lastTexel, cell * size, direction, out);
}

bool Near(double a, double b) { return std::fabs(a - b) < 1e-6; }

bool SameColour(SDL_Color a, SDL_Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A texture coordinate for a whole texel edge, rounded so that SDL's truncation of
// coordinate x size gives the edge back: from above, or from below for the far edge of a
// mirrored run (SDL measures a run from its near edge).
float TexCoord(double texel, int size, bool fromBelow)
{
    float u = float(texel / size);
    const float want = float(texel);
    if (fromBelow)
        while (u * float(size) > want) u = std::nextafterf(u, -1.0f);
    else
        while (u * float(size) < want) u = std::nextafterf(u, 2.0f);
    return std::clamp(u, 0.0f, 1.0f);
}

// A quad whose edge 0-1 runs along x and whose texture coordinates follow its edges, with one
// colour: drawn as pixel-exact rectangles. False when the quad is not of that kind.
bool AppendAlignedQuad(const ScreenVertex* q, int texW, int texH, int targetW, int targetH,
                       QuadGeometry& out)
{
    if (!Near(q[0].y, q[1].y) || !Near(q[3].y, q[2].y) || !Near(q[0].x, q[3].x) ||
        !Near(q[1].x, q[2].x))
        return false;
    if (!Near(q[0].u, q[3].u) || !Near(q[1].u, q[2].u) || !Near(q[0].v, q[1].v) ||
        !Near(q[3].v, q[2].v))
        return false;
    if (!SameColour(q[0].colour, q[1].colour) || !SameColour(q[0].colour, q[2].colour) ||
        !SameColour(q[0].colour, q[3].colour))
        return false;
    static thread_local std::vector<Span> xs, ys;
    xs.clear();
    ys.clear();
    AxisSpans(q[0].x, q[1].x, q[0].u, q[1].u, texW, targetW, xs);
    if (xs.empty()) return true;
    AxisSpans(q[0].y, q[3].y, q[0].v, q[3].v, texH, targetH, ys);
    for (const Span& y : ys) {
        for (const Span& x : xs) {
            const int base = static_cast<int>(out.vertices.size());
            const float u0 = TexCoord(x.s0, texW, false);
            const float u1 = TexCoord(x.s1, texW, x.s1 < x.s0);
            const float v0 = TexCoord(y.s0, texH, false);
            const float v1 = TexCoord(y.s1, texH, y.s1 < y.s0);
            const SDL_Color c = q[0].colour;
            out.vertices.push_back({{float(x.p0), float(y.p0)}, c, {u0, v0}});
            out.vertices.push_back({{float(x.p1), float(y.p0)}, c, {u1, v0}});
            out.vertices.push_back({{float(x.p1), float(y.p1)}, c, {u1, v1}});
            out.vertices.push_back({{float(x.p0), float(y.p1)}, c, {u0, v1}});
            for (int k : {0, 1, 2, 0, 2, 3}) out.indices.push_back(base + k);
        }
    }
    return true;
}

// ---- General fans: triangles cut along whole texture coordinates ----------------------------

struct Point {
    double x, y, u, v; // SDL pixel coordinates, texels
    double r, g, b, a;
};
using Polygon = std::vector<Point>;

Point Lerp(const Point& p, const Point& q, double t)
{
    auto l = [t](double a, double b) { return a + (b - a) * t; };
    return {l(p.x, q.x), l(p.y, q.y), l(p.u, q.u), l(p.v, q.v),
            l(p.r, q.r), l(p.g, q.g), l(p.b, q.b), l(p.a, q.a)};
}

// Splits a polygon by the line where the coordinate (u when alongU, else v) equals at.
void Cut(const Polygon& poly, bool alongU, double at, Polygon& below, Polygon& above)
{
    below.clear();
    above.clear();
    auto value = [alongU](const Point& p) { return alongU ? p.u : p.v; };
    for (size_t i = 0; i < poly.size(); ++i) {
        const Point& p = poly[i];
        const Point& q = poly[(i + 1) % poly.size()];
        const double vp = value(p) - at, vq = value(q) - at;
        (vp < 0 ? below : above).push_back(p);
        if ((vp < 0) != (vq < 0)) {
            const Point m = Lerp(p, q, vp / (vp - vq));
            below.push_back(m);
            above.push_back(m);
        }
    }
}

void CutAll(std::vector<Polygon>& polys, bool alongU, int size)
{
    double lo = 1e300, hi = -1e300;
    for (const Polygon& poly : polys)
        for (const Point& p : poly) {
            lo = std::min(lo, alongU ? p.u : p.v);
            hi = std::max(hi, alongU ? p.u : p.v);
        }
    const double firstCut = std::floor(lo / size) + 1;
    const double lastCut = std::min(std::ceil(hi / size) - 1, firstCut + kMaxCuts - 1);
    Polygon below, above;
    for (double c = firstCut; c <= lastCut; ++c) {
        std::vector<Polygon> next;
        for (const Polygon& poly : polys) {
            Cut(poly, alongU, c * size, below, above);
            if (below.size() >= 3) next.push_back(below);
            if (above.size() >= 3) next.push_back(above);
        }
        polys.swap(next);
    }
}

void AppendPolygon(const Polygon& poly, int texW, int texH, QuadGeometry& out)
{
    double cu = 0, cv = 0;
    for (const Point& p : poly) {
        cu += p.u;
        cv += p.v;
    }
    const double baseU = std::floor(cu / poly.size() / texW) * texW;
    const double baseV = std::floor(cv / poly.size() / texH) * texH;
    auto vertex = [&](const Point& p) {
        const SDL_Color c = {Uint8(std::lround(p.r)), Uint8(std::lround(p.g)),
                             Uint8(std::lround(p.b)), Uint8(std::lround(p.a))};
        out.indices.push_back(int(out.vertices.size()));
        out.vertices.push_back({{float(p.x), float(p.y)},
                                c,
                                {float((p.u - baseU) / texW), float((p.v - baseV) / texH)}});
    };
    // Triangles share no vertices, so that SDL's software renderer never takes a pair of
    // them for an unrotated rectangle copy.
    for (size_t k = 1; k + 1 < poly.size(); ++k) {
        vertex(poly[0]);
        vertex(poly[k]);
        vertex(poly[k + 1]);
    }
}

Point ToPoint(const ScreenVertex& s, int texW, int texH)
{
    // Direct3D 9 puts pixel centres on whole coordinates, SDL half a pixel further on.
    return {s.x + 0.5, s.y + 0.5, s.u * texW, s.v * texH,
            double(s.colour.r), double(s.colour.g), double(s.colour.b), double(s.colour.a)};
}

} // namespace

void AppendFan(const ScreenVertex* fan, int count, int texWidth, int texHeight, int targetWidth,
               int targetHeight, QuadGeometry& out)
{
    if (count < 3 || texWidth <= 0 || texHeight <= 0) return;
    static thread_local std::vector<ScreenVertex> snapped;
    snapped.assign(fan, fan + count);
    for (ScreenVertex& s : snapped) {
        s.x = Snap(s.x);
        s.y = Snap(s.y);
    }
    if (count == 4 &&
        AppendAlignedQuad(snapped.data(), texWidth, texHeight, targetWidth, targetHeight, out))
        return;
    for (int k = 1; k + 1 < count; ++k) {
        std::vector<Polygon> polys = {{ToPoint(snapped[0], texWidth, texHeight),
                                       ToPoint(snapped[k], texWidth, texHeight),
                                       ToPoint(snapped[k + 1], texWidth, texHeight)}};
        CutAll(polys, true, texWidth);
        CutAll(polys, false, texHeight);
        for (const Polygon& poly : polys) AppendPolygon(poly, texWidth, texHeight, out);
    }
}

} // namespace d3d9impl
