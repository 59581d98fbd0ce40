// CTextMenu, CMenuItem and CMenuItemDesc: lists of text items drawn with one font, whose
// mouse, proximity and page logic runs while they are drawn; ShowMenuPage.
#pragma once

#include "game/graphics/graphics.h"
#include "game/world/frame_rect.h"
#include "platform/d3dx9/d3dx9.h"

#include <cstdint>
#include <string>
#include <vector>

class CSprite;
class CTextMenu;
class CMenuItem;

// Item states; hidden items are not drawn but still run their callback.
constexpr int32_t ItemHidden = 0;
constexpr int32_t ItemRevealed = -1; // still hidden; the owner turns it into a page change
constexpr int32_t ItemNormal = 1;
constexpr int32_t ItemHover = 2;
constexpr int32_t ItemPressed = 3;
constexpr int32_t ItemClicked = 4;

// Item ids that change drawing.
constexpr int32_t ItemIdInRoom = -1;   // placed in room coordinates, moves with the camera
constexpr int32_t ItemIdTopLeft = -3;  // always laid out left- and top-aligned

constexpr DWORD MenuFormatCentred = DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_NOCLIP; // 0x115
constexpr DWORD MenuFormatLeft = DT_VCENTER | DT_WORDBREAK | DT_NOCLIP;                // 0x114
constexpr DWORD MenuFormatTopLeft = DT_WORDBREAK | DT_NOCLIP;                          // 0x110

// What an item shows and how it stands. Owns nothing: builders reuse one description and
// hand each item new anchor and rectangle pointers.
class CMenuItemDesc {
public:
    std::string text;       // one DrawText call; may hold line breaks
    D3DCOLOR normalColour;  // state 1
    D3DCOLOR hoverColour;   // state 2
    D3DCOLOR pressedColour; // every other drawn state
    CSprite* anchor;        // may be null; the rectangle follows it and it is drawn under the text
    int32_t state;
    int32_t id;             // the owner's number for the item
    CFrameRect* rect;       // may be null; left, top, right, bottom in the menu plane

    // Note the order: the rectangle comes before the id.
    CMenuItemDesc(const std::string& text, D3DCOLOR normalColour, D3DCOLOR hoverColour,
                  D3DCOLOR pressedColour, CSprite* anchor, int32_t state, CFrameRect* rect,
                  int32_t id);
    CMenuItemDesc(const CMenuItemDesc&) = default;
    CMenuItemDesc& operator=(const CMenuItemDesc&) = default;
};

// Called each time an item is drawn with its description and its rectangle in cursor
// coordinates (left, top, right, bottom).
using MenuItemCallback = void (*)(CMenuItemDesc& desc, const CFloatRect& rect);
// Called after each item of a menu is drawn, with the item's index from 0.
using MenuCallback = void (*)(CTextMenu* menu, int index, CMenuItem* item);

// One text of a menu. Owns the anchor and the rectangle of its description.
class CMenuItem {
public:
    MenuItemCallback callback;
    CMenuItemDesc description;

    // Copies the description; a null callback means MenuItemMouseUpdate.
    CMenuItem(const CMenuItemDesc& description, MenuItemCallback callback = nullptr);
    // Deletes the anchor and the rectangle.
    ~CMenuItem();
    CMenuItem(const CMenuItem&) = delete;
    CMenuItem& operator=(const CMenuItem&) = delete;

    // Works out the rectangle, runs the callback, then draws the anchor and the text unless
    // the item is hidden or, in room coordinates, off the screen. Without anchor or
    // rectangle nothing happens. A null font or sprite draws no text.
    void Draw(CGraphics& graphics, ID3DXFont* font, ID3DXSprite* sprite, DWORD format);
};

// A menu: its items in drawing order, a font, an optional background and a callback.
class CTextMenu {
public:
    int32_t state;                 // 0 = inactive; other values belong to the owner
    std::vector<CMenuItem*> items; // owned; owners append
    ID3DXSprite* sprite;           // owned; null when it could not be created
    ID3DXFont* font;               // owned; null when it could not be created
    MenuCallback callback;
    CSprite* background;           // owned; may be null; drawn before the items
    DWORD format;

    // Font of `height` pixels (0: 24) in "Comic Sans MS"; style bit 0 = italic, the rest the
    // weight. A null callback means NoOpCallback, format 0 means centred. A font or sprite that
    // cannot be created leaves the pointer null: the menu then draws no text.
    explicit CTextMenu(int32_t height = 0, uint16_t style = 0, MenuCallback callback = nullptr,
                       DWORD format = 0);
    // Deletes the items and the background, releases the sprite and the font.
    ~CTextMenu();
    CTextMenu(const CTextMenu&) = delete;
    CTextMenu& operator=(const CTextMenu&) = delete;

    // Nothing while the state is 0. Otherwise the background, then each item followed by
    // the menu callback, stopping as soon as a callback sets the state to 0.
    void Draw(CGraphics& graphics);
    // Deletes the previous background and takes ownership of `sprite` (may be null).
    void SetBackground(CSprite* sprite);
};

// Mouse logic for room items: hover, press (action 6) and click; frozen while a page is open.
void MenuItemMouseUpdate(CMenuItemDesc& desc, const CFloatRect& rect);
// Mouse logic for page buttons: the same with action 17, also while a page is open; an item
// without anchor or rectangle is left alone.
void MenuItemMouseUpdateAlt(CMenuItemDesc& desc, const CFloatRect& rect);
// A hidden item (state 0) becomes -1 once the hero's body comes near its rectangle.
void MenuItemProximityUpdate(CMenuItemDesc& desc, const CFloatRect& rect);
// The restore point's message: animates the room's save station, heals the hero by one every
// half second, then the page-button mouse logic.
void SaveMenuItemUpdate(CMenuItemDesc& desc, const CFloatRect& rect);
// Does nothing (label items).
void NoOpCallback(CMenuItemDesc& desc, const CFloatRect& rect);
// Does nothing (the default menu callback).
void NoOpCallback(CTextMenu* menu, int index, CMenuItem* item);

// Shows overlay page `page` of the world (state 1) and hides every other page; -1 hides all.
// The world's current page becomes `page`. Other numbers are ignored.
void ShowMenuPage(int page);
