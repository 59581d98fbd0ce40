// CTextMenu and CMenuItem: drawing with the item logic interleaved, the item callbacks and
// ShowMenuPage.
#include "game/ui/text_menu.h"

#include "game/actors/room_item.h"
#include "game/actors/sprite.h"
#include "game/app/control_loop.h"
#include "game/input/input.h"
#include "game/world/room.h"
#include "game/world/world.h"

namespace {

// Action numbers for IsActionDown: MenuItemMouseUpdate uses the first, MenuItemMouseUpdateAlt the
// second.
constexpr int kClickAction = 6;     // left mouse: room items
constexpr int kPageClickAction = 17; // page buttons
constexpr int32_t kDefaultHeight = 24;

// The shared hover / press / click rule; the cursor must lie strictly inside.
void MouseRule(CMenuItemDesc& desc, const CFloatRect& c, int action)
{
    CControlLoop* app = GetApp();
    CInput* input = app ? app->input : nullptr;
    // Without an input the state is left unchanged.
    if (!input)
        return;
    const float x = input->cursorX, y = input->cursorY;
    // Held inside gives Pressed. Released inside gives Clicked only straight after Pressed, and
    // the next call turns Clicked into Hover. Leaving the rectangle resets to Normal, so dragging
    // out of a pressed item cancels the click. A cursor exactly on an edge counts as outside.
    if (c.left < x && x < c.right && c.top < y && y < c.bottom) {
        if (input->IsActionDown(action))
            desc.state = ItemPressed;
        else
            desc.state = desc.state == ItemPressed ? ItemClicked : ItemHover;
    } else {
        desc.state = ItemNormal;
    }
}

} // namespace

CMenuItemDesc::CMenuItemDesc(const std::string& text, D3DCOLOR normalColour,
                             D3DCOLOR hoverColour, D3DCOLOR pressedColour, CSprite* anchor,
                             int32_t state, CFrameRect* rect, int32_t id)
    : text(text), normalColour(normalColour), hoverColour(hoverColour),
      pressedColour(pressedColour), anchor(anchor), state(state), id(id), rect(rect)
{
}

CMenuItem::CMenuItem(const CMenuItemDesc& description, MenuItemCallback callback)
    : callback(callback ? callback : MenuItemMouseUpdate), description(description)
{
}

// Each item deletes its own anchor and rectangle, so no two items may share one.
CMenuItem::~CMenuItem()
{
    delete description.anchor;
    delete description.rect;
}

void CMenuItem::Draw(CGraphics& graphics, ID3DXFont* font, ID3DXSprite* sprite, DWORD format)
{
    const float z = graphics.GetScale();
    CMenuItemDesc& d = description;
    CFloatRect r{};
    // The rectangle hangs from the sprite's position, raised by the current animation's sheet
    // height (0 without a valid animation). At (100, 200) with height 32 and frame box 8, 0, 8, 32
    // it is 92, 168, 108, 200.
    if (d.anchor) {
        CFrameRect box;
        d.anchor->GetFrameRect(box);
        const CSprite& a = *d.anchor;
        const float h = a.animations && a.currentAnimation < a.animationCount
                            ? a.animations[a.currentAnimation].sheetHeight
                            : 0.0f;
        const float x = a.position.x, y = a.position.y;
        r = CFloatRect{x - box.left, y - h - box.top, x + box.right, y - h + box.bottom};
    } else if (d.rect) {
        r = CFloatRect{d.rect->left, d.rect->top, d.rect->right, d.rect->bottom};
    } else {
        return;
    }

    // The callback gets the rectangle scaled by z and moved down by (z - 1) * HudHeight, unchanged
    // at z 1. The text below uses the unscaled rectangle moved down by HudHeight.
    const float shift = (z - 1.0f) * HudHeight;
    callback(d, CFloatRect{r.left * z, r.top * z + shift, r.right * z, r.bottom * z + shift});
    // Hidden (0) and revealed (-1) items stop here, after their callback has run.
    if (d.state <= 0)
        return;

    RECT screen{static_cast<LONG>(r.left), static_cast<LONG>(r.top) + HudHeight,
                static_cast<LONG>(r.right), static_cast<LONG>(r.bottom) + HudHeight};
    // Room items move with the camera and are skipped when wholly outside the screen size scaled
    // by z.
    if (d.id == ItemIdInRoom) {
        const LONG dx = static_cast<LONG>(graphics.cameraX);
        const LONG dy = static_cast<LONG>(graphics.cameraY);
        screen.left += dx;
        screen.right += dx;
        screen.top += dy;
        screen.bottom += dy;
        if (screen.right < 0 || screen.bottom < 0 ||
            screen.left > static_cast<LONG>(graphics.width * z) ||
            screen.top > static_cast<LONG>(graphics.height * z))
            return;
    }
    // format is a copy, so only this item's layout changes.
    if (d.id == ItemIdTopLeft)
        format = MenuFormatTopLeft;

    if (d.anchor)
        graphics.DrawSprite(d.anchor, false, d.id == ItemIdInRoom);

    const D3DCOLOR colour = d.state == ItemNormal  ? d.normalColour
                            : d.state == ItemHover ? d.hoverColour
                                                   : d.pressedColour;
    // The anchor is still drawn when the text cannot be.
    if (!font || !sprite)
        return;
    sprite->Begin(D3DXSPRITE_ALPHABLEND | D3DXSPRITE_SORT_TEXTURE);
    font->DrawTextA(sprite, d.text.c_str(), -1, &screen, format, colour);
    sprite->End();
}

CTextMenu::CTextMenu(int32_t height, uint16_t style, MenuCallback callback, DWORD format)
    : state(0), sprite(nullptr), font(nullptr),
      callback(callback ? callback : static_cast<MenuCallback>(NoOpCallback)),
      background(nullptr), format(format ? format : MenuFormatCentred)
{
    CGraphics* graphics = CGraphics::Instance();
    IDirect3DDevice9* device = graphics ? graphics->device : nullptr;
    if (!device)
        return;
    if (FAILED(D3DXCreateSprite(device, &sprite)))
        sprite = nullptr;
    const INT cellHeight = height ? height : kDefaultHeight;
    // Bit 0 is the italic flag and is cleared from the weight: style 701 gives weight 700 italic,
    // 400 gives weight 400 upright.
    const UINT weight = style & ~1u;
    const BOOL italic = (style & 1u) ? TRUE : FALSE;
    if (FAILED(D3DXCreateFontA(device, cellHeight, 0, weight, 0, italic, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                               "Comic Sans MS", &font)))
        font = nullptr;
}

CTextMenu::~CTextMenu()
{
    for (CMenuItem* item : items)
        delete item;
    delete background;
    if (sprite)
        sprite->Release();
    if (font)
        font->Release();
}

void CTextMenu::Draw(CGraphics& graphics)
{
    if (state == 0)
        return;
    if (background)
        graphics.DrawSprite(background, false, false);
    // Indexes, not iterators: a callback may append items.
    for (size_t i = 0; i < items.size(); ++i) {
        // A callback may set the state to 0, for example when ShowMenuPage hides this page. The
        // remaining items are then neither drawn nor called back.
        if (state == 0)
            return;
        items[i]->Draw(graphics, font, sprite, format);
        // The menu callback sees the state that this pass's item callback produced.
        callback(this, static_cast<int>(i), items[i]);
    }
}

void CTextMenu::SetBackground(CSprite* newBackground)
{
    // Setting the same sprite again must not delete the sprite that is kept.
    if (newBackground == background)
        return;
    delete background;
    background = newBackground;
}

void MenuItemMouseUpdate(CMenuItemDesc& desc, const CFloatRect& rect)
{
    const CWorld* world = GameWorld();
    // Room items freeze while any page is open; without a world they still follow the mouse.
    if (world && world->currentPage != -1)
        return;
    MouseRule(desc, rect, kClickAction);
}

void MenuItemMouseUpdateAlt(CMenuItemDesc& desc, const CFloatRect& rect)
{
    if (!desc.anchor && !desc.rect)
        return;
    MouseRule(desc, rect, kPageClickAction);
}

void MenuItemProximityUpdate(CMenuItemDesc& desc, const CFloatRect& c)
{
    const CWorld* world = GameWorld();
    // Only hidden items are tested, so later calls leave a revealed item alone.
    if (!world || desc.state != ItemHidden)
        return;
    const float hx = world->hero.body.position.x, hy = world->hero.body.position.y;
    // The margins are uneven. For a rectangle 1000, 400, 1032, 528 the hero reveals it with x
    // strictly between 904 and 1192 and y strictly between 144 and 656.
    if (c.left - 96.0f < hx && hx < c.right + 160.0f && c.top - 256.0f < hy &&
        hy < c.bottom + 128.0f)
        desc.state = ItemRevealed;
}

void SaveMenuItemUpdate(CMenuItemDesc& desc, const CFloatRect& rect)
{
    // One heal clock for the whole program.
    static DWORD lastHeal = 0;
    // The unsigned DWORD differences below stay correct when GetTickCount wraps.
    const DWORD now = GetTickCount();
    CWorld* world = GameWorld();
    CRoom* room = world ? world->CurrentRoom() : nullptr;
    if (room && !room->items.empty()) {
        // The room's first item is taken as the save station. Its frame advances once more than
        // 150 ms have passed and wraps to 0 at animation 0's frame count.
        CActor& station = room->items.front()->actor;
        if (now - station.time > 150) {
            ++station.currentFrame;
            station.time = now;
            if (station.animationCount > 0 &&
                station.currentFrame >= station.animations[0].frameCount)
                station.currentFrame = 0;
        }
    }
    if (now - lastHeal > 500) {
        lastHeal = now;
        if (world && world->hero.GetHealth() < world->hero.GetMaxHealth())
            world->hero.Heal(1);
    }
    MenuItemMouseUpdateAlt(desc, rect);
}

void NoOpCallback(CMenuItemDesc&, const CFloatRect&) {}

void NoOpCallback(CTextMenu*, int, CMenuItem*) {}

void ShowMenuPage(int page)
{
    CWorld* world = GameWorld();
    if (!world)
        return;
    // A number that names no page would leave currentPage pointing past the list.
    if (page != -1 && (page < 0 || page >= static_cast<int>(world->pages.size())))
        return;
    world->currentPage = static_cast<int16_t>(page);
    // Every page is hidden first, so at most one page is shown afterwards. -1 leaves all pages
    // hidden and lets MenuItemMouseUpdate respond again.
    for (size_t i = world->pages.size(); i-- > 0;)
        world->pages[i]->state = 0;
    if (page != -1)
        world->pages[page]->state = 1;
}
