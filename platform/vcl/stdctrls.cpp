// The standard controls the tool's form uses: group box, button, radio button, list box
// and the edit with a label above it.
#include "platform/vcl/stdctrls.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

QString ToQt(const AnsiString& text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

// Gap between a labelled edit and its label.
constexpr int kLabelSpacing = 3;

} // namespace

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner, new QGroupBox)
{
    // The caption sits on the top line of the frame, so controls placed just below the
    // caption stay inside the frame.
    Widget()->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
        " left: 8px; padding: 0px 2px; }"));
    WatchClient(Widget());
}

void TGroupBox::CaptionChanged()
{
    if (auto* box = static_cast<QGroupBox*>(Widget())) {
        box->setTitle(ToQt(Caption()));
    }
}

QRect TGroupBox::AlignArea() const
{
    const QWidget* box = Widget();
    if (!box) {
        return QRect();
    }
    // Below the caption and inside the frame.
    const int top = box->fontMetrics().height() + 2;
    return box->rect().adjusted(2, top, -2, -2);
}

TButton::TButton(TComponent* owner) : TControl(owner, new QPushButton)
{
    QObject::connect(static_cast<QPushButton*>(Widget()), &QPushButton::clicked, [this] {
        vcl::RunHandler([this] {
            if (OnClick) {
                OnClick(this);
            }
        });
    });
}

void TButton::CaptionChanged()
{
    if (auto* button = static_cast<QPushButton*>(Widget())) {
        button->setText(ToQt(Caption()));
    }
}

TRadioButton::TRadioButton(TComponent* owner) : TControl(owner, new QRadioButton)
{
    QObject::connect(static_cast<QRadioButton*>(Widget()), &QRadioButton::toggled,
                     [this](bool checked) {
                         if (!checked) {
                             return;
                         }
                         vcl::RunHandler([this] {
                             if (OnClick) {
                                 OnClick(this);
                             }
                         });
                     });
}

bool TRadioButton::Checked() const
{
    auto* button = static_cast<QRadioButton*>(Widget());
    return button && button->isChecked();
}

void TRadioButton::SetChecked(bool checked)
{
    if (auto* button = static_cast<QRadioButton*>(Widget())) {
        button->setChecked(checked);
    }
    vcl::RethrowPending();
}

void TRadioButton::CaptionChanged()
{
    if (auto* button = static_cast<QRadioButton*>(Widget())) {
        button->setText(ToQt(Caption()));
    }
}

// The list box's lines; every change is shown at once.
class TListBox::TListBoxStrings : public TStrings {
public:
    explicit TListBoxStrings(TListBox* box) : box_(box) {}

protected:
    void Changed() override
    {
        auto* list = static_cast<QListWidget*>(box_->Widget());
        if (!list) {
            return;
        }
        list->clear();
        for (int i = 0; i < Count(); ++i) {
            list->addItem(ToQt(Strings(i)));
        }
    }

private:
    TListBox* box_;
};

TListBox::TListBox(TComponent* owner)
    : TControl(owner, new QListWidget), items_(new TListBoxStrings(this))
{
}

TListBox::~TListBox()
{
    delete items_;
}

TStrings* TListBox::Items() const
{
    return items_;
}

TBoundLabel::TBoundLabel(TComponent* owner) : TControl(owner, new QLabel) {}

void TBoundLabel::CaptionChanged()
{
    if (auto* label = static_cast<QLabel*>(Widget())) {
        label->setText(ToQt(Caption()));
    }
    if (auto* edit = dynamic_cast<TLabeledEdit*>(Owner())) {
        edit->PlaceLabel();
    }
}

TLabeledEdit::TLabeledEdit(TComponent* owner)
    : TControl(owner, new QLineEdit), label_(new TBoundLabel(this))
{
}

AnsiString TLabeledEdit::Text() const
{
    auto* edit = static_cast<QLineEdit*>(Widget());
    if (!edit || edit->text() == ToQt(text_)) {
        return text_;
    }
    const QByteArray typed = edit->text().toLocal8Bit();
    return AnsiString(typed.constData(), static_cast<std::size_t>(typed.size()));
}

void TLabeledEdit::SetText(const AnsiString& text)
{
    text_ = text;
    if (auto* edit = static_cast<QLineEdit*>(Widget())) {
        edit->setText(ToQt(text_));
        edit->setCursorPosition(0); // show the start of a long path, not its end
    }
}

void TLabeledEdit::BoundsChanged()
{
    PlaceLabel();
}

void TLabeledEdit::ParentChanged()
{
    label_->SetParent(Parent());
    PlaceLabel();
}

void TLabeledEdit::PlaceLabel()
{
    // The label takes the size of its text in the font it inherits from its parent.
    QWidget* label = label_->Widget();
    if (!label) {
        return;
    }
    const QSize size = label->sizeHint();
    label_->SetBounds(Left(), Top() - size.height() - kLabelSpacing, size.width(),
                      size.height());
}
