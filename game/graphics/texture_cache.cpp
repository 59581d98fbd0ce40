// CGraphics: the texture cache: one reference-counted record per lower-cased image path.
#include "game/graphics/graphics.h"

#include <cstring>
#include <list>
#include <memory>

namespace {

// In creation order; searched from the front.
std::list<std::unique_ptr<CTextureRecord>> g_textures;

constexpr size_t kLongestPath = 1023;
constexpr size_t kLongestName = 255;
constexpr D3DCOLOR kColourKey = 0xFFFF00FF; // opaque magenta becomes transparent

} // namespace

CTextureRecord* CGraphics::LoadTexture(const char* path)
{
    // A longer path would have to be cut and could then name another file.
    size_t length = std::strlen(path);
    if (length > kLongestPath)
        return nullptr;
    char lower[kLongestPath + 1];
    for (size_t i = 0; i <= length; ++i) {
        char c = path[i];
        lower[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }

    for (auto& record : g_textures) {
        if (std::strcmp(record->name, lower) == 0) {
            ++record->refCount;
            return record.get();
        }
    }

    IDirect3DTexture9* texture = nullptr;
    if (FAILED(D3DXCreateTextureFromFileExA(device, lower, 0, 0, 1, 0, D3DFMT_A8R8G8B8,
                                            D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT,
                                            kColourKey, nullptr, nullptr, &texture)) ||
        !texture)
        return nullptr;

    auto record = std::make_unique<CTextureRecord>();
    record->refCount = 1;
    record->texture = texture;
    // Kept: a name cut here never matches its full path again, so such a file is loaded
    // anew on every request.
    size_t kept = length < kLongestName ? length : kLongestName;
    std::memcpy(record->name, lower, kept);
    record->name[kept] = '\0';
    D3DSURFACE_DESC desc = {};
    texture->GetLevelDesc(0, &desc);
    record->width = static_cast<uint16_t>(desc.Width);
    record->height = static_cast<uint16_t>(desc.Height);
    g_textures.push_back(std::move(record));
    return g_textures.back().get();
}

void CGraphics::ReleaseTexture(IDirect3DTexture9* texture)
{
    for (auto& record : g_textures) {
        if (record->texture == texture) {
            --record->refCount;
            return;
        }
    }
}

void CGraphics::PurgeUnusedTextures()
{
    for (auto it = g_textures.begin(); it != g_textures.end();) {
        if ((*it)->refCount == 0) {
            if ((*it)->texture)
                (*it)->texture->Release();
            it = g_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void CGraphics::ReleaseAllTextures()
{
    for (auto& record : g_textures) {
        if (record->texture)
            record->texture->Release();
    }
    g_textures.clear();
}
