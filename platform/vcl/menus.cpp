// The form's main menu and its items.
#include "platform/vcl/menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/vcl/controls.h"

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), action_(new QAction)
{
    // The click runs through RunHandler, so an exception from OnClick is shown or kept instead of
    // leaving Qt's event handling.
    QObject::connect(action_, &QAction::triggered, [this] {
        vcl::RunHandler([this] {
            if (OnClick) {
                OnClick(this);
            }
        });
    });
}

TMenuItem::~TMenuItem()
{
    delete action_;
}

void TMenuItem::SetCaption(const AnsiString& caption)
{
    caption_ = caption;
    // The caption "-" makes a separator line with no text.
    const bool separator = caption == "-";
    action_->setSeparator(separator);
    action_->setText(separator ? QString()
                               : QString::fromLocal8Bit(caption.data(),
                                                        static_cast<qsizetype>(caption.size())));
}

void TMenuItem::Add(TMenuItem* item)
{
    items_.push_back(item);
}

// The root item is owned by the menu; its direct items are the menu bar's menus.
TMainMenu::TMainMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(this)) {}

void TMainMenu::BuildMenuBar(QMenuBar* bar) const
{
    // Cleared first, so building again never adds a second copy of the menus.
    bar->clear();
    for (int i = 0; i < items_->Count(); ++i) {
        const TMenuItem* top = items_->Items(i);
        // Two levels are built: each top item becomes a menu titled with its action's text, and
        // its direct items become that menu's entries.
        QMenu* menu = bar->addMenu(top->Action()->text());
        for (int k = 0; k < top->Count(); ++k) {
            menu->addAction(top->Items(k)->Action());
        }
    }
}
