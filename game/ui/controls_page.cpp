// The controls pages and OptionsMenuCallback.
#include "game/ui/controls_page.h"

#include "game/input/input.h"
#include "game/ui/page_items.h"
#include "game/ui/page_wait.h"
#include "game/ui/text_menu.h"
#include "game/world/profile.h"

#include <algorithm>
#include <string>

namespace {

// Item ids of the pages.
constexpr int32_t kDigit = 0;
// Item ids are shared by both pages; OptionsMenuCallback picks its work by id alone, so the key
// buttons of both pages use kKeyButton and tell their actions apart through their rectangles.
constexpr int32_t kKeyButton = 1;
constexpr int32_t kPlus = 2;
constexpr int32_t kMinus = 3;

// The range stays within one digit so that OptionsMenuCallback can show the level as the single
// character '0' + level.
constexpr int8_t kLowestSensitivity = 1;
constexpr int8_t kHighestSensitivity = 9;

// Labels end and key buttons start at fixed columns; every row is 32 pixels high.
constexpr float kLabelRight = 622;
constexpr float kButtonLeft = 638;
constexpr float kButtonRight = 880;
constexpr float kRowHeight = 32;

// One row of a page: a label ending at kLabelRight, starting at labelLeft, beside a button showing
// the key bound to input action `action`.
struct KeyRow {
    const char* label;
    float labelLeft;
    float top;
    int32_t action;
};

const KeyRow kAdventureRows[] = {
    {"Right:", 557, 192, 0}, {"Left:", 563, 224, 1},  {"Jump:", 554, 256, 4},
    {"Duck:", 556, 288, 3},  {"Shoot:", 547, 320, 6}, {"Waypoint:", 510, 352, 7},
};

// Player 2's actions start at 8, matching kPlayerTwoActions in the bike code, so rows 8 to 11 are
// the same four actions as rows 0 to 3.
const KeyRow kArenaRows[] = {
    {"1P-Right:", 529, 128, 0}, {"1P-Left:", 536, 160, 1},  {"1P-Boost:", 524, 192, 2},
    {"1P-Laser:", 523, 224, 3}, {"2P-Right:", 523, 256, 8}, {"2P-Left:", 530, 288, 9},
    {"2P-Boost:", 517, 320, 10}, {"2P-Laser:", 516, 352, 11},
};

std::string KeyName(int32_t action)
{
    CInput* input = CInput::Instance();
    // Without an input instance the button shows an empty name.
    return input ? input->GetBindingName(action) : std::string();
}

// An item of the page's own in the rectangle (left, top, right, bottom) of the menu plane.
void AddItem(CTextMenu& page, const std::string& text, bool button, CFrameRect* rect,
             int32_t id)
{
    // Labels keep one colour in every state, so only buttons light up under the mouse.
    const D3DCOLOR hover = button ? PageButtonHover : PageLabelColour;
    const D3DCOLOR pressed = button ? PageButtonPressed : PageLabelColour;
    page.items.push_back(new CMenuItem(
        CMenuItemDesc(text, PageLabelColour, hover, pressed, nullptr, ItemNormal, rect, id),
        MenuItemMouseUpdateAlt));
}

template <size_t N>
void AddKeyRows(CTextMenu& page, const KeyRow (&rows)[N])
{
    for (const KeyRow& row : rows) {
        const float bottom = row.top + kRowHeight;
        AddPageLabel(page, row.label, row.labelLeft, row.top, kLabelRight, bottom, NoOpCallback);
        // The button's rectangle is a CBindingRect carrying the action, which is how
        // OptionsMenuCallback later finds which binding to show or capture.
        AddItem(page, KeyName(row.action), false,
                new CBindingRect(CFrameRect(kButtonLeft, row.top, kButtonRight, bottom),
                                 row.action),
                kKeyButton);
    }
}

void StepSensitivity(int step)
{
    CProfile* profile = CProfile::Instance();
    // The level is clamped, so pressing + at 9 leaves it at 9 and - at 1 leaves it at 1.
    const int level = std::clamp(profile->mouseSensitivity + step,
                                 static_cast<int>(kLowestSensitivity),
                                 static_cast<int>(kHighestSensitivity));
    profile->mouseSensitivity = static_cast<uint8_t>(level);
    if (CInput* input = CInput::Instance())
        input->SetMouseSensitivity(static_cast<int8_t>(level));
}

} // namespace

CBindingRect::CBindingRect(const CFrameRect& rect, int32_t action)
    : CFrameRect(rect), action(action)
{
}

void BuildControlsPage(CTextMenu& page)
{
    AddPageLabel(page, "Mouse Sensitivity:", 424, 128, 622, 160, MenuItemMouseUpdateAlt);
    AddItem(page, "+", true, new CFrameRect(702, 128, 750, 160), kPlus);
    AddItem(page, "-", true, new CFrameRect(766, 128, 814, 160), kMinus);
    // The "3" is replaced by the profile's level the first time the callback runs for this item.
    AddItem(page, "3", false, new CFrameRect(638, 128, 670, 160), kDigit);
    AddKeyRows(page, kAdventureRows);
    page.callback = OptionsMenuCallback;
}

void BuildBikeControlsPage(CTextMenu& page)
{
    AddKeyRows(page, kArenaRows);
    page.callback = OptionsMenuCallback;
}

void OptionsMenuCallback(CTextMenu*, int, CMenuItem* item)
{
    CMenuItemDesc& d = item->description;
    switch (d.id) {
    case kDigit: {
        const char digit = static_cast<char>('0' + CProfile::Instance()->mouseSensitivity);
        if (d.text.empty())
            d.text = std::string(1, digit);
        else
            d.text[0] = digit;
        break;
    }
    case kKeyButton: {
        // A key button whose rectangle carries no action is left as it is.
        const auto* binding = dynamic_cast<const CBindingRect*>(d.rect);
        if (!binding)
            break;
        d.text = KeyName(binding->action);
        // After a click the binding is captured, and the name is read again so the button shows
        // the new key; the state goes back to normal so that one click starts one capture.
        if (d.state == ItemClicked) {
            CaptureUntilDone(binding->action);
            d.text = KeyName(binding->action);
            d.state = ItemNormal;
        }
        break;
    }
    case kPlus:
    case kMinus:
        // Only a click changes the level, and the reset to normal makes each click exactly one
        // step.
        if (d.state == ItemClicked) {
            StepSensitivity(d.id == kPlus ? 1 : -1);
            d.state = ItemNormal;
        }
        break;
    default:
        break;
    }
}
