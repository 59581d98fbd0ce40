// Buttons and labels of the overlay pages.
#include "game/ui/page_items.h"

// Frame (0, 0)-(160, 64) of a 256 x 64 sheet; MenuItemMouseUpdateAlt moves the item between the
// normal, hover and pressed colours, and the page's callback acts on the id.
void AddPageButton(CTextMenu& page, const std::string& text, int32_t id, float x, float y)
{
    CSprite* button = NewPageSprite("Art Assests\\MenuButton.png", {0, 0, 160, 64, 256, 64},
                                    {0.0f, 160.0f, 0.0f, 64.0f}, x, y);
    page.items.push_back(new CMenuItem(CMenuItemDesc(text, PageButtonColour, PageButtonHover,
                                                     PageButtonPressed, button, ItemNormal,
                                                     nullptr, id),
                                       MenuItemMouseUpdateAlt));
}

// The label has no sprite; its text is laid out in a CFrameRect built from the four edges, and the
// item takes PageLabelId.
void AddPageLabel(CTextMenu& page, const std::string& text, float left, float top, float right,
                  float bottom, MenuItemCallback callback)
{
    page.items.push_back(new CMenuItem(CMenuItemDesc(text, PageLabelColour, PageLabelColour,
                                                     PageLabelColour, nullptr, ItemNormal,
                                                     new CFrameRect(left, top, right, bottom),
                                                     PageLabelId),
                                       callback));
}
