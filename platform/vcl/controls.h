// Visual controls of the form framework: position, parent, alignment and caption, each
// control backed by one Qt widget.
#pragma once

#include <functional>
#include <vector>

#include "platform/vcl/classes.h"

class QObject;
class QRect;
class QWidget;

enum TAlign { alNone, alLeft, alClient };

class TWinControl;

class TControl : public TComponent {
public:
    ~TControl() override;

    // Places the control on parent (null takes it off); a control is shown with its parent.
    void SetParent(TWinControl* parent);
    TWinControl* Parent() const { return parent_; }

    // Position in the parent's coordinates and size, in pixels.
    void SetBounds(int left, int top, int width, int height);
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // alLeft keeps the width and fills the parent's height from its left edge; alClient
    // fills what the other aligned controls leave.
    void SetAlign(TAlign align);
    TAlign Align() const { return align_; }

    void SetCaption(const AnsiString& caption);
    const AnsiString& Caption() const { return caption_; }

    // The Qt widget behind the control: for the framework and for tests that act as the
    // user. Null once Qt has destroyed it.
    QWidget* Widget() const { return widget_; }

protected:
    // Takes ownership of widget.
    TControl(TComponent* owner, QWidget* widget);

    virtual void CaptionChanged();
    // True for a control that is a window of its own and stays one on any parent.
    virtual bool IsWindow() const { return false; }
    // After the position or size changed (also by alignment).
    virtual void BoundsChanged();
    virtual void ParentChanged();

private:
    friend class TWinControl;
    void Detach();
    void ApplyBounds(int left, int top, int width, int height);

    QWidget* widget_;
    TWinControl* parent_ = nullptr;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    TAlign align_ = alNone;
    AnsiString caption_;
};

// A control that holds other controls and aligns them when it is resized.
class TWinControl : public TControl {
public:
    ~TWinControl() override;

    // The widget the children are placed on.
    virtual QWidget* ClientWidget() const;
    // Realigns the aligned children inside the client area.
    void Realign();

protected:
    TWinControl(TComponent* owner, QWidget* widget);
    // Watches client for resizes; call once the client widget exists.
    void WatchClient(QWidget* client);
    // The rectangle aligned children share, in client coordinates.
    virtual QRect AlignArea() const;

private:
    friend class TControl;
    std::vector<TControl*> children_;
    QObject* watcher_ = nullptr;
};

namespace vcl {

// Runs an event handler on behalf of Qt. An exception it raises is shown in the standard
// exception box and the program goes on; but when the event was caused by code of another
// handler (a radio button checked from code), the exception is kept for RethrowPending, so
// that it reaches that handler as a direct call would.
void RunHandler(const std::function<void()>& handler);

// Rethrows an exception kept by RunHandler, if any.
void RethrowPending();

} // namespace vcl
