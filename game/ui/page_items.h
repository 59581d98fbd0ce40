// Building blocks shared by the overlay pages' builders.
#pragma once

#include "game/ui/page_sprite.h"
#include "game/ui/text_menu.h"

#include <string>

// Button colours: normal, hover, pressed.
constexpr D3DCOLOR PageButtonColour = 0xFFFFFFFF;
constexpr D3DCOLOR PageButtonHover = 0xFFBBBBBB;
constexpr D3DCOLOR PageButtonPressed = 0xFF777777;
// Labels: one colour for all three states.
constexpr D3DCOLOR PageLabelColour = 0xFFFFFFFF;
// Item id of labels and decorations, which no callback acts on.
constexpr int32_t PageLabelId = -2;

// The 160 x 64 button of "Art Assests\MenuButton.png" with its text centred on it, its
// bottom-left corner at (x, y) of the menu plane.
void AddPageButton(CTextMenu& page, const std::string& text, int32_t id, float x, float y);
// A label (id -2) in the rectangle (left, top, right, bottom) of the menu plane.
void AddPageLabel(CTextMenu& page, const std::string& text, float left, float top, float right,
                  float bottom, MenuItemCallback callback);
