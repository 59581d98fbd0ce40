// The controls pages: the mouse sensitivity and the adventure keys, and the arena keys.
#pragma once

#include "game/world/frame_rect.h"

#include <cstdint>

class CTextMenu;
class CMenuItem;

// The rectangle of a key button, carrying the action the button shows and rebinds.
class CBindingRect : public CFrameRect {
public:
    int32_t action; // input action 0 to 17

    CBindingRect(const CFrameRect& rect, int32_t action);
};

// The adventure page: "Mouse Sensitivity:" with its digit and "+" / "-", then six actions
// with their key buttons.
void BuildControlsPage(CTextMenu& page);
// The arena page: the four bike actions of each player with their key buttons.
void BuildBikeControlsPage(CTextMenu& page);

// Page callback of both pages: shows the sensitivity and the key names, steps the sensitivity
// and rebinds the action of a clicked key button, waiting for the key inside this pass.
void OptionsMenuCallback(CTextMenu* menu, int index, CMenuItem* item);
