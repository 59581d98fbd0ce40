// Forms and the application object: start-up, the message loop and the standard
// exception box.
#include "platform/vcl/forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>

#include <algorithm>
#include <cstdio>
#include <exception>

#include "platform/vcl/menus.h"
#include "platform/vcl/script.h"
#include "platform/vcl/windows.h"

namespace {

// The window frame around the client area: borders and caption.
constexpr int kFrameBorder = 4;
constexpr int kCaptionHeight = 22;

// The one application object; Application below points at it for the whole run, so forms and
// handlers reach it without an owner.
TApplication theApplication;

// handlerDepth counts RunHandler calls still running, one inside another; pendingException holds
// the first exception thrown by a nested one.
int handlerDepth = 0;
std::exception_ptr pendingException;

// Must be called from inside a catch block: the bare throw rethrows the exception being handled,
// so that its type can pick the message.
void ShowCurrentException()
{
    try {
        throw;
    } catch (const Exception& e) {
        Application->ShowException(&e);
    } catch (...) {
        // A failure without an exception object of the framework has no message to show.
        const Exception empty("");
        Application->ShowException(&empty);
    }
}

} // namespace

TApplication* Application = &theApplication;

// A handler that runs inside another, such as an OnClick set off by SetChecked or Close called
// from a button's handler, keeps its exception instead of showing it. The code that caused it can
// then take it with RethrowPending; only the outermost run shows an exception at once.
void vcl::RunHandler(const std::function<void()>& handler)
{
    ++handlerDepth;
    try {
        handler();
    } catch (...) {
        if (handlerDepth > 1) {
            // Only the first kept exception survives; later ones from nested handlers are dropped
            // until it is taken.
            if (!pendingException) {
                pendingException = std::current_exception();
            }
        } else {
            ShowCurrentException();
        }
    }
    --handlerDepth;
    // Depth is back to 0 only after the outermost handler ends. An exception still kept then was
    // never taken by RethrowPending, so it is shown here.
    if (handlerDepth == 0 && pendingException) {
        // Kept for a caller that never asked for it: show it now rather than lose it.
        const std::exception_ptr kept = pendingException;
        pendingException = nullptr;
        try {
            std::rethrow_exception(kept);
        } catch (...) {
            ShowCurrentException();
        }
    }
}

// Cleared before the rethrow, so a later call cannot throw the same exception twice.
void vcl::RethrowPending()
{
    if (pendingException) {
        const std::exception_ptr kept = pendingException;
        pendingException = nullptr;
        std::rethrow_exception(kept);
    }
}

// The form's top-level window: a close asks the form first.
class TForm::Window : public QMainWindow {
public:
    explicit Window(TForm* form) : form_(form) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Both a user's click on the close button and Close() arrive here; ignoring the event
        // leaves the window open.
        if (form_->HandleClose()) {
            event->accept();
        } else {
            event->ignore();
        }
    }

private:
    TForm* form_;
};

TForm::TForm(TComponent* owner) : TWinControl(owner, new Window(this))
{
    window_ = static_cast<QMainWindow*>(Widget());
    client_ = new QWidget;
    window_->setCentralWidget(client_);
    WatchClient(client_);
    SetBorderIcons(biSystemMenu | biMinimize | biMaximize);
}

// Clears the application's pointer so that Terminate and Shutdown never see a destroyed main form.
TForm::~TForm()
{
    if (Application->mainForm_ == this) {
        Application->mainForm_ = nullptr;
    }
}

void TForm::Close()
{
    if (Widget()) {
        Widget()->close();
    }
    // Widget()->close() runs OnClose through HandleClose and RunHandler. When Close is called from
    // a handler, that run is nested, so its exception waits here and reaches Close's caller.
    vcl::RethrowPending();
}

void TForm::Show()
{
    if (Widget()) {
        Widget()->show();
        Realign();
    }
}

bool TForm::HandleClose()
{
    // caHide is the default; only caNone keeps the form open, and every other action closes it the
    // same way.
    TCloseAction action = caHide;
    vcl::RunHandler([this, &action] {
        if (OnClose) {
            OnClose(this, action);
        }
    });
    if (action == caNone) {
        return false;
    }
    if (Application->MainForm() == this) {
        Application->Terminate();
    }
    return true;
}

void TForm::SetMenu(TMainMenu* menu)
{
    if (!Widget()) {
        return;
    }
    if (menu) {
        menu->BuildMenuBar(window_->menuBar());
    } else {
        window_->menuBar()->clear();
    }
}

void TForm::SetBorderIcons(TBorderIcons icons)
{
    if (!Widget()) {
        return;
    }
    // CustomizeWindowHint shows only the buttons listed; the title bar is always present.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (icons & biSystemMenu) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (icons & biMinimize) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if (icons & biMaximize) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    // Qt hides a visible window when its flags change, so a shown form is shown again.
    const bool visible = window_->isVisible();
    window_->setWindowFlags(flags);
    if (visible) {
        window_->show();
    }
}

void TForm::SetFont(const AnsiString& name, int pixelHeight)
{
    QFont font(QString::fromLocal8Bit(name.data(), static_cast<qsizetype>(name.size())));
    // The style hint picks a sans-serif fallback when no font of that name is installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    client_->setFont(font);
}

QWidget* TForm::ClientWidget() const
{
    return client_;
}

void TForm::CaptionChanged()
{
    if (Widget()) {
        window_->setWindowTitle(QString::fromLocal8Bit(Caption().data(),
                                                       static_cast<qsizetype>(Caption().size())));
    }
}

void TForm::BoundsChanged()
{
    if (Widget()) {
        // Width and Height include the frame: 400 by 300 gives a 392 by 270 window, and each side
        // is kept at 1 or more.
        window_->resize(std::max(Width() - 2 * kFrameBorder, 1),
                        std::max(Height() - 2 * kFrameBorder - kCaptionHeight, 1));
        window_->move(Left(), Top());
    }
}

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() = default;

void TApplication::Initialize()
{
    if (QApplication::instance()) {
        return;
    }
    // Static because QApplication keeps using argc and argv for as long as it exists.
    static int argc = 1;
    static char name[] = "melorak";
    static char* argv[] = {name, nullptr};
    qtApplication_ = new QApplication(argc, argv);
}

void TApplication::Run()
{
    if (!QApplication::instance()) {
        return;
    }
    // With no main form, Run returns at once and no loop runs.
    if (mainForm_) {
        mainForm_->Show();
        QApplication::exec();
    }
}

void TApplication::ShowException(const Exception* e)
{
    // While scripted, the box is only recorded and answered, never shown.
    if (vcl::script::Active()) {
        vcl::script::TakeBoxAnswer(vcl::script::Shown::ExceptionBox, Title, e->Message, IDOK);
        return;
    }
    // Without a Qt application there is no window for a box, so the message goes to standard
    // error.
    if (!QApplication::instance()) {
        std::fprintf(stderr, "%s: %s\n", Title.c_str(), e->Message.c_str());
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), QString::fromLocal8Bit(Title.c_str()),
                          QString::fromLocal8Bit(e->Message.c_str()));
}

void TApplication::Terminate()
{
    QApplication::quit();
}

void TApplication::Shutdown()
{
    // The forms and their widgets are destroyed before the QApplication they need is deleted.
    DestroyComponents();
    mainForm_ = nullptr;
    delete qtApplication_;
    qtApplication_ = nullptr;
}
