// Face lookup (fontconfig) and sizing (SDL_ttf) of D3DX fonts.
#include "platform/d3dx9/font_face.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <strings.h>
#include <tuple>

namespace d3dx9impl {
namespace {

struct FaceFile {
    std::string path;
    int index = 0;
    bool bold = false;   // the file's own weight is bold
    bool italic = false; // the file's own slant is italic or oblique
};

bool FindFace(const std::string& family, int weight, bool italic, FaceFile& out)
{
    if (!FcInit()) return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT,
                        weight > 0 ? FcWeightFromOpenType(weight) : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    FcChar8* file = nullptr;
    int index = 0, matchedWeight = FC_WEIGHT_REGULAR, matchedSlant = FC_SLANT_ROMAN;
    const bool found = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
    if (found) out.path = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) out.index = index;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &matchedWeight);
    FcPatternGetInteger(match, FC_SLANT, 0, &matchedSlant);
    out.bold = matchedWeight >= FC_WEIGHT_DEMIBOLD;
    out.italic = matchedSlant != FC_SLANT_ROMAN;
    FcPatternDestroy(match);
    return found;
}

// GDI gives a font of cell height h an em of h × unitsPerEm / (ascent + descent) pixels, rounded,
// with the family's own design units. Menus are laid out for these families; a substitute that
// fontconfig offers in their place usually has a shorter cell for its em (Comic Neue: 1.15 em,
// against 1.39 for Comic Sans MS) and sized by the cell would set every text wider.
struct CellMetrics {
    const char* family;
    int unitsPerEm;
    int cell; // win ascent + win descent
};
constexpr CellMetrics kKnownCells[] = {
    {"Comic Sans MS", 2048, 2257 + 597},
};

const CellMetrics* KnownCell(const std::string& family)
{
    for (const CellMetrics& m : kKnownCells)
        if (strcasecmp(m.family, family.c_str()) == 0)
            return &m;
    return nullptr;
}

// Sizes the font so that its height is the cell height: the point size is the height and the
// resolution is tuned, which gives finer steps than whole points. Without an exact hit the
// largest height below is taken.
void SizeForCellHeight(TTF_Font* font, int height)
{
    int best = 0, bestRunStart = -1, bestRunEnd = -1;
    for (int dpi = 24; dpi <= 144; ++dpi) {
        TTF_SetFontSizeDPI(font, height, unsigned(dpi), unsigned(dpi));
        const int h = TTF_FontHeight(font);
        if (h > height) break;
        if (h > best) {
            best = h;
            bestRunStart = dpi;
        }
        if (h == best) bestRunEnd = dpi;
    }
    const int dpi = bestRunStart < 0 ? 72 : (bestRunStart + bestRunEnd) / 2;
    TTF_SetFontSizeDPI(font, height, unsigned(dpi), unsigned(dpi));
}

// The open faces; closed, with SDL_ttf and fontconfig, when the program ends.
struct Faces {
    std::map<std::tuple<std::string, int, int, bool>, Face> open;
    bool startedTtf = false;
    ~Faces()
    {
        for (auto& [key, face] : open) TTF_CloseFont(face.font);
        if (startedTtf) TTF_Quit();
        FcFini();
    }
};

} // namespace

Face OpenFace(const std::string& family, int height, int weight, bool italic)
{
    static Faces faces;
    auto& open = faces.open;
    const auto key = std::make_tuple(family, height, weight, italic);
    if (auto it = open.find(key); it != open.end()) return it->second;
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) return {};
        faces.startedTtf = true;
    }
    FaceFile file;
    if (!FindFace(family, weight, italic, file)) return {};
    const CellMetrics* known = height > 0 ? KnownCell(family) : nullptr;
    const int start = known    ? (height * known->unitsPerEm + known->cell / 2) / known->cell
                      : height > 0 ? height
                      : height < 0 ? -height
                                   : 16;
    Face face{TTF_OpenFontIndex(file.path.c_str(), std::max(start, 1), file.index), height};
    if (!face.font) return {};
    if (height > 0 && !known) SizeForCellHeight(face.font, height);
    if (height <= 0) face.cellHeight = TTF_FontHeight(face.font);
    int style = TTF_STYLE_NORMAL;
    if (weight >= 600 && !file.bold) style |= TTF_STYLE_BOLD;
    if (italic && !file.italic) style |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(face.font, style);
    open[key] = face;
    return face;
}

} // namespace d3dx9impl
