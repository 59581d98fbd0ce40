// Face lookup (fontconfig) and sizing (SDL_ttf) of D3DX fonts.
#include "platform/d3dx9/font_face.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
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

// The point size whose font height is closest to height from below.
int SizeForCellHeight(TTF_Font* font, int height)
{
    TTF_SetFontSize(font, height);
    const int measured = TTF_FontHeight(font);
    int size = measured > 0 ? std::max(1, height * height / measured) : height;
    TTF_SetFontSize(font, size);
    while (size > 1 && TTF_FontHeight(font) > height) TTF_SetFontSize(font, --size);
    while (true) {
        TTF_SetFontSize(font, size + 1);
        if (TTF_FontHeight(font) > height) break;
        ++size;
    }
    TTF_SetFontSize(font, size);
    return size;
}

} // namespace

TTF_Font* OpenFace(const std::string& family, int height, int weight, bool italic)
{
    static std::map<std::tuple<std::string, int, int, bool>, TTF_Font*> open;
    const auto key = std::make_tuple(family, height, weight, italic);
    if (auto it = open.find(key); it != open.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    FaceFile face;
    if (!FindFace(family, weight, italic, face)) return nullptr;
    const int start = height > 0 ? height : height < 0 ? -height : 16;
    TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), start, face.index);
    if (!font) return nullptr;
    if (height > 0) SizeForCellHeight(font, height);
    int style = TTF_STYLE_NORMAL;
    if (weight >= 600 && !face.bold) style |= TTF_STYLE_BOLD;
    if (italic && !face.italic) style |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(font, style);
    open[key] = font;
    return font;
}

} // namespace d3dx9impl
