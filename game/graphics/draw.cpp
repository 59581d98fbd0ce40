// CGraphics: drawing sprites, tile layers and spike strips through the quad buffer, and the
// camera: centring within the room and the shake.
#include "game/actors/enemy.h"
#include "game/actors/sprite.h"
#include "game/graphics/graphics.h"
#include "game/world/tile_layer.h"

#include <algorithm>
#include <cmath>

MainLayerLookup CurrentMainLayer = nullptr;

namespace {

constexpr UINT kQuadBytes = 4 * sizeof(CQuadVertex);

// Whether the next shake moves the camera back to the left.
bool g_shaken = false;

float Unsigned(int32_t v)
{
    return static_cast<float>(static_cast<uint32_t>(v));
}

// The frame a sprite shows now, or null when its animation or frame does not exist.
const CFrame* CurrentFrame(const CSprite& s, const CAnimation** animation)
{
    if (!s.animations || s.currentAnimation >= s.animationCount)
        return nullptr;
    const CAnimation& a = s.animations[s.currentAnimation];
    if (!a.frames || s.currentFrame >= a.frameCount)
        return nullptr;
    *animation = &a;
    return &a.frames[s.currentFrame];
}

// First and end (exclusive) index of the visible cells along one axis, from the camera.
// A camera to the right of or below the room's origin (a room smaller than the screen)
// starts at cell 0 instead of showing nothing.
void VisibleRange(float camera, float screen, int tileSize, int32_t cells, uint32_t* first,
                  uint32_t* end)
{
    const int64_t start = static_cast<int64_t>(std::trunc(-camera)) / tileSize;
    *first = static_cast<uint32_t>(std::max<int64_t>(start, 0));
    const float stop = std::trunc(static_cast<float>(*first) + screen / tileSize + 1.0f);
    *end = static_cast<uint32_t>(std::clamp(stop, 0.0f, static_cast<float>(cells)));
}

} // namespace

void CGraphics::DrawSprite(const CSprite* sprite, bool cull, bool scaleFlag)
{
    const CAnimation* animation = nullptr;
    const CFrame* f = CurrentFrame(*sprite, &animation);
    if (!f)
        return;
    const float s = scaleFlag ? 1.0f : zoom;
    const float w = Unsigned(width);
    const float h = Unsigned(height);
    const float x = sprite->position.x;
    const float y = sprite->position.y;
    const float ox = static_cast<float>(f->originX);
    const float oy = static_cast<float>(f->originY);
    const float fw = static_cast<float>(f->width);
    const float fh = static_cast<float>(f->height);

    if (cull && !(x - ox + cameraX > -fw && y - oy + cameraY > -fh &&
                  x + cameraX <= w * zoom + ox && y + cameraY <= h * zoom + oy))
        return;

    float leftU = f->u0;
    float rightU = f->u1;
    if (sprite->facing == 1) {
        // Swapped and one texel to the left, so that with pixel centres on whole coordinates
        // the mirrored columns are exactly the frame's own.
        const float d = 1.0f / animation->sheetWidth;
        leftU = f->u1 - d;
        rightU = f->u0 - d;
    }

    if (FAILED(quadBuffer->Lock(0, kQuadBytes, reinterpret_cast<void**>(&lockedVertices), 0)))
        return;
    CQuadVertex* v = lockedVertices;
    v[0].x = 0;
    v[0].y = 0;
    v[1].x = fw * s;
    v[1].y = 0;
    v[2].x = fw * s;
    v[2].y = -fh * s;
    v[3].x = 0;
    v[3].y = -fh * s;
    v[0].u = leftU;
    v[1].u = rightU;
    v[2].u = rightU;
    v[3].u = leftU;
    v[0].v = v[1].v = f->v0;
    v[2].v = v[3].v = f->v1;
    quadBuffer->Unlock();
    lockedVertices = nullptr;

    // The origin's y is scaled with the frame, its x is not.
    D3DXMatrixTranslation(&world, x * s - ox - w * zoom / 2.0f,
                          h * zoom / 2.0f - (static_cast<float>(HudHeight) + y - oy) * s, 0.0f);
    device->SetTransform(D3DTS_WORLD, &world);
    device->SetTexture(0, sprite->texture);
    device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
}

void CGraphics::DrawTileLayer(const CTileLayer* layer, int offsetX, int offsetY)
{
    if (!layer)
        return;
    const float w = Unsigned(width);
    const float h = Unsigned(height);
    const float t = TileSizeF;
    const float baseX = static_cast<float>(offsetX) - w * zoom / 2.0f;
    const float baseY = h * zoom / 2.0f - static_cast<float>(offsetY);
    device->SetTexture(0, layer->texture);
    if (!layer->cells || layer->width <= 0 || layer->height <= 0 || TileSize <= 0)
        return;

    uint32_t firstRow, endRow, firstColumn, endColumn;
    VisibleRange(cameraY, h * zoom - static_cast<float>(HudHeight), TileSize, layer->height,
                 &firstRow, &endRow);
    VisibleRange(cameraX, w * zoom, TileSize, layer->width, &firstColumn, &endColumn);

    uint16_t previous = CTileLayer::EmptyCell;
    for (uint32_t row = firstRow; row < endRow; ++row) {
        const uint16_t* cells = layer->cells + size_t(row) * uint32_t(layer->width);
        for (uint32_t column = firstColumn; column < endColumn; ++column) {
            const uint16_t id = cells[column];
            // An id past the table has no square in the texture: not drawn (still solid).
            if (id == CTileLayer::EmptyCell || id >= layer->tileCount || !layer->tileUVs)
                continue;
            if (id != previous) {
                if (FAILED(quadBuffer->Lock(0, kQuadBytes,
                                            reinterpret_cast<void**>(&lockedVertices), 0)))
                    return;
                // Texture coordinates only: the positions are the tile quad's.
                const CTileUV& uv = layer->tileUVs[id];
                CQuadVertex* v = lockedVertices;
                v[0].u = uv.u0;
                v[0].v = uv.v0;
                v[1].u = uv.u1;
                v[1].v = uv.v0;
                v[2].u = uv.u1;
                v[2].v = uv.v1;
                v[3].u = uv.u0;
                v[3].v = uv.v1;
                quadBuffer->Unlock();
                lockedVertices = nullptr;
                previous = id;
            }
            D3DXMatrixTranslation(&world, static_cast<float>(column) * t + baseX,
                                  -(static_cast<float>(row) * t) + baseY, 0.0f);
            device->SetTransform(D3DTS_WORLD, &world);
            device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
        }
    }
}

void CGraphics::DrawSpikeStrip(CEnemy* spike)
{
    const float t = TileSizeF;
    const CVector2 start = spike->position;
    spike->currentFrame = 0;
    DrawSprite(spike, true, true);
    spike->currentFrame = 1;
    if (spike->subKind == 0 || spike->subKind == 2) {
        const float stop = static_cast<float>(spike->brain.patrolMaxX - 16) - t;
        for (spike->position.x += t; spike->position.x < stop; spike->position.x += t)
            DrawSprite(spike, true, true);
    } else {
        const float stop = static_cast<float>(spike->brain.patrolRightY) - t;
        for (spike->position.y += t; spike->position.y < stop; spike->position.y += t)
            DrawSprite(spike, true, true);
    }
    spike->currentFrame = 2;
    DrawSprite(spike, true, true);
    spike->position = start;
}

void CGraphics::CenterCamera(float x, float y)
{
    const CTileLayer* main = CurrentMainLayer ? CurrentMainLayer() : nullptr;
    if (!main)
        return;
    CenterCameraOn(x, y, main->width, main->height);
}

void CGraphics::CenterCameraOn(float x, float y, int32_t columns, int32_t rows)
{
    const float a = static_cast<float>(width / 2) * zoom;
    const float b = static_cast<float>(height / 2) * zoom;
    const float band = static_cast<float>(HudHeight);

    cameraX = a - x;
    if (x - a < 0.0f)
        cameraX = 0.0f;
    else if (static_cast<float>(int64_t(columns) * TileSize) < a + x)
        cameraX = -(static_cast<float>(columns) * TileSizeF - static_cast<float>(width) * zoom);

    cameraY = b - y;
    if (y - b < 0.0f)
        cameraY = 0.0f;
    else if (static_cast<float>(int64_t(rows) * TileSize) < b + y - band)
        cameraY = -(static_cast<float>(rows) * TileSizeF -
                    (static_cast<float>(height) * zoom - band));
}

void CGraphics::Shake()
{
    if (g_shaken) {
        cameraX -= 2.0f;
        g_shaken = false;
    } else {
        cameraX += 2.0f;
        g_shaken = true;
    }
}
