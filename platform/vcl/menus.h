// The form's main menu and its items.
#pragma once

#include <vector>

#include "platform/vcl/classes.h"

class QAction;
class QMenuBar;

// One item of a menu: a command, a sub-menu (when it has items) or, with the caption
// "-", a separator. '&' in the caption marks the accelerator letter.
class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    void SetCaption(const AnsiString& caption);
    const AnsiString& Caption() const { return caption_; }

    // Appends item as the last entry of this item's sub-menu.
    void Add(TMenuItem* item);
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(static_cast<std::size_t>(index)); }

    // Runs when the user picks the item.
    TNotifyEvent OnClick;

    // The Qt action behind a command item: for the framework and for tests.
    QAction* Action() const { return action_; }

private:
    AnsiString caption_;
    std::vector<TMenuItem*> items_;
    QAction* action_;
};

// The menu bar of a form: the items of Items() are its menus.
class TMainMenu : public TComponent {
public:
    explicit TMainMenu(TComponent* owner);

    TMenuItem* Items() const { return items_; }

    // Fills bar with the menus as they stand now.
    void BuildMenuBar(QMenuBar* bar) const;

private:
    TMenuItem* items_;
};
