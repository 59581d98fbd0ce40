// ID3DXFont on SDL_ttf: laid-out strings are rendered once into a texture and kept while they
// are drawn, so unchanged text costs one copy per frame.
#include "platform/d3dx9/d3dx9.h"

#include "platform/core/core.h"
#include "platform/d3d9/device.h"
#include "platform/d3d9/faults.h"
#include "platform/d3dx9/d3dx9_test.h"
#include "platform/d3dx9/font_face.h"
#include "platform/d3dx9/text_layout.h"

#include <cstring>
#include <functional>
#include <unordered_map>

namespace d3dx9impl {
namespace {

// Counts every line passed to the renderer, including failed ones; TextRasterisations reads it.
uint64_t rasterisations = 0;

// Other flags are reported through plat::Unsupported, and the text is still drawn with them.
constexpr DWORD kFormats = DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_NOCLIP;
// A cached string not drawn for this many presented frames is dropped.
constexpr uint32_t kIdleFrames = 120;
// The cache is swept only once it holds more strings than this.
constexpr size_t kSweepAbove = 64;

// Windows-1252 to UTF-8, through the layer's code-page conversion.
std::string ToUtf8(const std::string& text)
{
    // One wide character per byte, plus room for the terminator.
    std::vector<WCHAR> wide(text.size() + 1);
    const int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), int(text.size()), wide.data(),
                                      int(wide.size()));
    std::string out;
    for (int i = 0; i < n; ++i) {
        const uint32_t c = uint32_t(wide[i]);
        // Each UTF-16 unit becomes one, two or three bytes. For example, 0x20AC gives 0xE2 0x82
        // 0xAC.
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Any change in text, colour, rectangle or format is a different string, and it is rendered anew.
struct Key {
    std::string text;
    D3DCOLOR colour;
    LONG left, top, right, bottom;
    DWORD format;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    size_t operator()(const Key& k) const
    {
        size_t h = std::hash<std::string>()(k.text);
        // Coordinates go through uint32_t, so -1 hashes as 0xFFFFFFFF. Each field is xor-ed in and
        // then multiplied.
        for (uint64_t v : {uint64_t(k.colour), uint64_t(uint32_t(k.left)), uint64_t(uint32_t(k.top)),
                           uint64_t(uint32_t(k.right)), uint64_t(uint32_t(k.bottom)),
                           uint64_t(k.format)})
            h = (h ^ v) * 0x100000001B3ull;
        return h;
    }
};

// A rendered string: the part of its texture to copy and where.
struct Rendered {
    // The texture is null when nothing is visible. Such entries stay cached, so later draws of the
    // same string do no work.
    SDL_Texture* texture = nullptr; // null when nothing is visible
    SDL_Rect src{}, dst{};
    int height = 0; // DrawText's result
    uint32_t lastUsed = 0;
};

// The font owns the textures of its cache and holds a reference on the device. It does not close
// the face, which is shared.
class Font final : public ID3DXFont, public d3d9impl::RefCounted {
public:
    Font(d3d9impl::Device* device, const Face& face)
        : device_(device), face_(face.font), cellHeight_(face.cellHeight)
    {
        device_->AddRef();
    }
    ULONG Release() override
    {
        const ULONG left = DropRef();
        if (left == 0) delete this;
        return left;
    }
    INT DrawTextA(ID3DXSprite* sprite, LPCSTR text, INT count, LPRECT rect, DWORD format,
                  D3DCOLOR colour) override;

private:
    // The cached textures are destroyed before the device reference is dropped.
    ~Font() override
    {
        for (auto& [key, r] : cache_)
            if (r.texture) device_->DestroySdlTexture(r.texture);
        device_->Release();
    }
    Rendered Render(const Key& key);
    void Sweep();

    d3d9impl::Device* device_;
    TTF_Font* face_;
    int cellHeight_; // lines are this far apart
    std::unordered_map<Key, Rendered, KeyHash> cache_;
    // The PresentCount of the last sweep, so a sweep runs at most once per presented frame.
    uint32_t sweptAt_ = 0;
};

INT Font::DrawTextA(ID3DXSprite*, LPCSTR text, INT count, LPRECT rect, DWORD format,
                    D3DCOLOR colour)
{
    if (format & ~kFormats)
        plat::Unsupported("DrawTextA: formats other than DT_CENTER, DT_VCENTER, DT_WORDBREAK "
                          "and DT_NOCLIP",
                          __FILE__, __LINE__);
    // Nothing is cached or drawn outside a scene. The result is then 0.
    if (!text || !rect || !device_->InScene()) return 0;
    // With a count, strnlen still stops at an earlier NUL.
    const size_t length = count < 0 ? std::strlen(text) : strnlen(text, size_t(count));
    Key key{std::string(text, length), colour, rect->left, rect->top, rect->right, rect->bottom,
            format};
    auto it = cache_.find(key);
    if (it == cache_.end()) it = cache_.emplace(key, Render(key)).first;
    Rendered& r = it->second;
    // Stamping the frame here lets Sweep age the entry. Because this entry's age is now 0, Sweep
    // keeps it.
    r.lastUsed = device_->PresentCount();
    if (r.texture) device_->DrawScreenTexture(r.texture, r.src, r.dst);
    // The height is copied before Sweep, because Sweep erases map entries.
    const int height = r.height;
    Sweep();
    return height;
}

Rendered Font::Render(const Key& key)
{
    Rendered r;
    const RECT rect{key.left, key.top, key.right, key.bottom};
    const int lineHeight = cellHeight_;
    // The face's own line sits in the middle of the cell.
    const int lineTop = (cellHeight_ - TTF_FontHeight(face_)) / 2;
    auto measure = [this](const std::string& s) {
        int w = 0, h = 0;
        TTF_SizeUTF8(face_, s.c_str(), &w, &h);
        return w;
    };
    const std::vector<LaidLine> lines =
        LayOutText(ToUtf8(key.text), rect, key.format, lineHeight, measure);
    // Every laid-out line counts, including empty ones and ones that fail to render. For example,
    // 3 lines in a cell of 20 give 60.
    r.height = int(lines.size()) * lineHeight;
    // Each line is rendered once; the block holding them becomes one texture.
    const SDL_Color colour = {Uint8(key.colour >> 16), Uint8(key.colour >> 8), Uint8(key.colour),
                              255};
    std::vector<std::pair<SDL_Surface*, SDL_Point>> rendered;
    // The bounds start inverted so that the first rendered line sets them.
    int left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    for (const LaidLine& line : lines) {
        if (line.text.empty()) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(face_, line.text.c_str(), colour);
        ++rasterisations;
        if (!s) continue;
        const int y = line.y + lineTop;
        rendered.push_back({s, {line.x, y}});
        left = std::min(left, line.x);
        top = std::min(top, y);
        right = std::max(right, line.x + s->w);
        bottom = std::max(bottom, y + s->h);
    }
    if (rendered.empty()) return r;
    SDL_Surface* block =
        SDL_CreateRGBSurfaceWithFormat(0, right - left, bottom - top, 32, SDL_PIXELFORMAT_ARGB8888);
    for (auto& [s, at] : rendered) {
        if (block) {
            // With no blending, each line's alpha is copied as it is into the transparent block
            // rather than blended onto it.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_Rect d = {at.x - left, at.y - top, s->w, s->h};
            SDL_BlitSurface(s, nullptr, block, &d);
        }
        SDL_FreeSurface(s);
    }
    // If the block cannot be created, an empty entry with no texture is cached.
    if (!block) return r;
    r.dst = {left, top, block->w, block->h};
    r.src = {0, 0, block->w, block->h};
    // The block is cut to the rectangle. For a block at (10,5) of 100x20 and a rect of
    // (0,0,50,50), visible is (10,5,40,20) and src is (0,0,40,20).
    if (!(key.format & DT_NOCLIP)) {
        const SDL_Rect clip = {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
        SDL_Rect visible;
        if (!SDL_IntersectRect(&r.dst, &clip, &visible)) {
            SDL_FreeSurface(block);
            return r;
        }
        r.src = {visible.x - left, visible.y - top, visible.w, visible.h};
        r.dst = visible;
    }
    r.texture = device_->CreateSdlTexture(block);
    SDL_FreeSurface(block);
    // The surface was rendered with alpha 255, and the colour's own alpha is applied as the
    // texture's alpha mod.
    if (r.texture) SDL_SetTextureAlphaMod(r.texture, Uint8(key.colour >> 24));
    return r;
}

void Font::Sweep()
{
    const uint32_t now = device_->PresentCount();
    // The sweep is skipped when it already ran this frame, or when the cache holds 64 strings or
    // fewer.
    if (now == sweptAt_ || cache_.size() <= kSweepAbove) return;
    sweptAt_ = now;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // The unsigned subtraction stays right across counter wraparound. An entry unused for 121
        // frames or more is dropped.
        if (now - it->second.lastUsed > kIdleFrames) {
            if (it->second.texture) device_->DestroySdlTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace
} // namespace d3dx9impl

HRESULT WINAPI D3DXCreateFontA(IDirect3DDevice9* device, INT height, UINT, UINT weight, UINT,
                               BOOL italic, DWORD, DWORD, DWORD, DWORD, LPCSTR faceName,
                               ID3DXFont** font)
{
    // Only this layer's device is accepted. Any other pointer gives D3DERR_INVALIDCALL.
    auto* d = dynamic_cast<d3d9impl::Device*>(device);
    if (!d || !faceName || !font) return D3DERR_INVALIDCALL;
    *font = nullptr;
    // This is a test fault switch that forces the failure path.
    if (d3d9impl::ShouldFail(d3d9test::Fault::D3DXCreateFont)) return E_FAIL;
    const d3dx9impl::Face face = d3dx9impl::OpenFace(faceName, height, int(weight), italic != 0);
    if (!face.font) return E_FAIL;
    *font = new d3dx9impl::Font(d, face);
    return D3D_OK;
}

namespace d3dx9test {

uint64_t TextRasterisations() { return d3dx9impl::rasterisations; }

} // namespace d3dx9test
