// CGraphics: the two-step splash screen shown while the game starts.
#include "game/graphics/graphics.h"

#include "game/app/control_loop.h"

#include <cstdint>

namespace {

constexpr int kStepMilliseconds = 5000;
constexpr D3DCOLOR kBlack = 0xFF000000;
constexpr D3DCOLOR kWhite = 0xFFFFFFFF;

} // namespace

// Draws the image with its top-left corner at the screen centre minus the offsets, at the
// size of its texture; a missing image is left out.
void CGraphics::DrawSplashImage(const char* path, int offsetX, int offsetY)
{
    CTextureRecord* record = LoadTexture(path);
    if (!record)
        return;
    CFloatRect rect;
    rect.left = static_cast<float>(
        static_cast<int>(static_cast<float>(static_cast<uint32_t>(width) / 2) * zoom - offsetX));
    rect.top = static_cast<float>(
        static_cast<int>(static_cast<float>(static_cast<uint32_t>(height) / 2) * zoom - offsetY));
    rect.right = rect.left + record->width;
    rect.bottom = rect.top + record->height;
    DrawQuad(record->texture, rect, 0.0f);
    // The splash is its only user; the next purge may drop it.
    --record->refCount;
}

void CGraphics::DrawSplashText(const char* text, int top, int bottom, DWORD format)
{
    RECT rect = {0, top, static_cast<LONG>(width * zoom), bottom};
    font->DrawTextA(nullptr, text, -1, &rect, format, kWhite);
}

void CGraphics::ShowSplash()
{
    if (splashStep_ == 2) {
        splashStart_ = GetTickCount();
        device->Clear(0, nullptr, D3DCLEAR_TARGET, kBlack, 1.0f, 0);
        device->BeginScene();
        DrawSplashImage("art assests\\hvlogo.jpg", 196, 196);
        DrawSplashText("Halvern", 68, 128, DT_CENTER);
        DrawSplashText("A game by Halvern", 638, 758, DT_CENTER | DT_WORDBREAK);
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
        splashStep_ = 1;
        return;
    }

    if (splashStep_ == 1) {
        // The logo stays for five seconds from its first showing, however long start-up took.
        int64_t remaining = kStepMilliseconds - static_cast<int64_t>(GetTickCount() - splashStart_);
        WaitForKeyOrTimeout(remaining > 0 ? static_cast<int>(remaining) : 0);

        device->Clear(0, nullptr, D3DCLEAR_TARGET, kBlack, 1.0f, 0);
        device->BeginScene();
        DrawSplashImage("art assests\\Vantro.png", 256, 128);
        DrawSplashText("File System Now Loading....", 638, 758, DT_CENTER | DT_WORDBREAK);
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
        WaitForKeyOrTimeout(kStepMilliseconds);
        splashStep_ = 0;
    }
}
