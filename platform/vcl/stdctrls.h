// The standard controls the tool's form uses: group box, button, radio button, list box
// and the edit with a label above it.
#pragma once

#include "platform/vcl/controls.h"

class QListWidget;

// A framed box with a caption that holds other controls.
class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* owner);

protected:
    void CaptionChanged() override;
    QRect AlignArea() const override;
};

class TButton : public TControl {
public:
    explicit TButton(TComponent* owner);

    // Runs when the user presses the button.
    TNotifyEvent OnClick;

protected:
    void CaptionChanged() override;
};

// The radio buttons of one parent exclude each other.
class TRadioButton : public TControl {
public:
    explicit TRadioButton(TComponent* owner);

    bool Checked() const;
    // Checking from code runs OnClick when the button was not checked; unchecks the
    // others. An exception from OnClick reaches the caller.
    void SetChecked(bool checked);

    // Runs whenever the button becomes checked, by the user or by code; clicking a button
    // that is already checked changes nothing and runs nothing.
    TNotifyEvent OnClick;

protected:
    void CaptionChanged() override;
};

// A list of lines that the user sees; Items holds them.
class TListBox : public TControl {
public:
    explicit TListBox(TComponent* owner);
    ~TListBox() override;

    TStrings* Items() const;

private:
    class TListBoxStrings;
    TListBoxStrings* items_;
};

// The label of a TLabeledEdit, kept above its edit.
class TBoundLabel : public TControl {
public:
    explicit TBoundLabel(TComponent* owner);

protected:
    void CaptionChanged() override;
};

// A one-line edit whose text the user may change, with its label above it.
class TLabeledEdit : public TControl {
public:
    explicit TLabeledEdit(TComponent* owner);

    // The text as shown; what the user typed comes back in the system's 8-bit encoding,
    // text set from code comes back byte for byte.
    AnsiString Text() const;
    void SetText(const AnsiString& text);

    TBoundLabel* EditLabel() const { return label_; }

protected:
    void BoundsChanged() override;
    void ParentChanged() override;

private:
    friend class TBoundLabel;
    void PlaceLabel();

    TBoundLabel* label_;
    AnsiString text_;
};
