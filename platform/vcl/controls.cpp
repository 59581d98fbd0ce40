// Visual controls of the form framework: position, parent, alignment and caption, each
// control backed by one Qt widget.
#include "platform/vcl/controls.h"

#include <QEvent>
#include <QObject>
#include <QRect>
#include <QWidget>

#include <algorithm>

TControl::TControl(TComponent* owner, QWidget* widget) : TComponent(owner), widget_(widget)
{
    // Qt may destroy the widget on its own, for example along with a parent widget. Nulling
    // widget_ then keeps later calls and the destructor away from it.
    QObject::connect(widget_, &QObject::destroyed, [this] { widget_ = nullptr; });
}

TControl::~TControl()
{
    // Detaching first removes this control from the parent's child list before the control goes
    // away. When Qt already destroyed the widget, widget_ is null here.
    Detach();
    delete widget_;
}

void TControl::Detach()
{
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    }
}

void TControl::SetParent(TWinControl* parent)
{
    // Setting the same parent again does nothing: there is no realign and no ParentChanged.
    if (parent == parent_) {
        return;
    }
    Detach();
    parent_ = parent;
    // A control that is a window keeps its own top-level widget; only the bookkeeping changes.
    if (widget_ && !IsWindow()) {
        widget_->setParent(parent_ ? parent_->ClientWidget() : nullptr);
        if (parent_) {
            widget_->show();
        }
    }
    if (parent_) {
        parent_->children_.push_back(this);
        if (align_ != alNone) {
            parent_->Realign();
        }
    }
    ParentChanged();
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    ApplyBounds(left, top, width, height);
    // For an aligned control, the parent's Realign may replace the bounds just given.
    if (parent_ && align_ != alNone) {
        parent_->Realign();
    }
}

void TControl::ApplyBounds(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    // Negative sizes are stored as 0.
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    if (widget_) {
        widget_->setGeometry(left_, top_, width_, height_);
    }
    BoundsChanged();
}

void TControl::SetAlign(TAlign align)
{
    align_ = align;
    if (parent_) {
        parent_->Realign();
    }
}

void TControl::SetCaption(const AnsiString& caption)
{
    caption_ = caption;
    CaptionChanged();
}

void TControl::CaptionChanged() {}

void TControl::BoundsChanged() {}

void TControl::ParentChanged() {}

namespace {

// Realigns a container's children whenever its client widget changes size.
class ResizeWatcher : public QObject {
public:
    // The watcher is a child of the client QObject, so Qt destroys it along with the client.
    ResizeWatcher(QWidget* client, TWinControl* control) : QObject(client), control_(control)
    {
        client->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            control_->Realign();
        }
        // The event is passed on and not consumed, so the widget still handles its own resize.
        return QObject::eventFilter(watched, event);
    }

private:
    TWinControl* control_;
};

} // namespace

TWinControl::TWinControl(TComponent* owner, QWidget* widget) : TControl(owner, widget) {}

TWinControl::~TWinControl()
{
    // When the client went first, the destroyed connection has already set watcher_ to null.
    delete watcher_;
    // The children's widgets go with this one's; only the bookkeeping is undone here.
    for (TControl* child : children_) {
        // Children get a null parent, so their later Detach does not touch this destroyed list.
        child->parent_ = nullptr;
    }
}

QWidget* TWinControl::ClientWidget() const
{
    return Widget();
}

void TWinControl::WatchClient(QWidget* client)
{
    watcher_ = new ResizeWatcher(client, this);
    QObject::connect(watcher_, &QObject::destroyed, [this] { watcher_ = nullptr; });
}

QRect TWinControl::AlignArea() const
{
    const QWidget* client = ClientWidget();
    return client ? client->rect() : QRect();
}

// This runs in two passes. First, each alLeft child takes its width from the left edge, in list
// order, and narrows the area. Then every alClient child fills what remains. For example, with an
// area of 400x300 and a left child 100 wide, the left child gets (0,0,100,300) and an alClient
// child gets (100,0,300,300).
void TWinControl::Realign()
{
    QRect area = AlignArea();
    for (TControl* child : children_) {
        if (child->Align() == alLeft) {
            child->ApplyBounds(area.left(), area.top(), child->Width(), area.height());
            area.setLeft(area.left() + child->Width());
        }
    }
    for (TControl* child : children_) {
        if (child->Align() == alClient) {
            child->ApplyBounds(area.left(), area.top(), area.width(), area.height());
        }
    }
}
