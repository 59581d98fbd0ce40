// CTextMenu: a text menu. For now only its state; items, font and drawing come later.
#pragma once

#include <cstdint>

class CTextMenu {
public:
    // 0 = inactive; any other value = shown, with meanings set by the menu's owner.
    int32_t state = 0;
};

// Shows overlay page `page` of the world (state 1) and hides every other page; -1 hides all.
// The world's current page becomes `page`. Other numbers are ignored.
void ShowMenuPage(int page);
