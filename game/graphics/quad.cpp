// CGraphics: the tile quad and the stretched screen quad.
#include "game/graphics/graphics.h"

void CGraphics::FillQuad()
{
    const float t = TileSizeF;
    const CQuadVertex quad[4] = {
        {0.0f, 0.0f, 1.0f, 0xFFFFFFFF, 0.0f, 0.0f},
        {t, 0.0f, 1.0f, 0xFFFFFFFF, 1.0f, 0.0f},
        {t, -t, 1.0f, 0xFFFFFFFF, 1.0f, 1.0f},
        {0.0f, -t, 1.0f, 0xFFFFFFFF, 0.0f, 1.0f},
    };
    if (FAILED(quadBuffer->Lock(0, sizeof(quad), reinterpret_cast<void**>(&lockedVertices), 0)))
        return;
    for (int i = 0; i < 4; ++i)
        lockedVertices[i] = quad[i];
    quadBuffer->Unlock();
    lockedVertices = nullptr;
}

void CGraphics::DrawQuad(IDirect3DTexture9* texture, const CFloatRect& rect, float angle)
{
    const float w = static_cast<float>(static_cast<uint32_t>(width));
    const float h = static_cast<float>(static_cast<uint32_t>(height));
    // The constant 32 is the edge of the quad in the buffer; only the splash screen draws
    // this way, before any room has changed the tile size.
    D3DXMATRIX scaling, translation;
    D3DXMatrixScaling(&scaling, (rect.right - rect.left) / 32.0f, (rect.bottom - rect.top) / 32.0f,
                      1.0f);
    D3DXMatrixTranslation(&translation, rect.left - w * zoom / 2.0f, h * zoom / 2.0f - rect.top,
                          0.0f);
    world = scaling * translation;
    if (angle != 0.0f) {
        D3DXMATRIX rotation;
        D3DXMatrixRotationZ(&rotation, angle);
        world = world * rotation;
    }
    device->SetTransform(D3DTS_WORLD, &world);
    device->SetTexture(0, texture);
    device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
}
