// Forms and the application object: start-up, the message loop and the standard
// exception box.
#pragma once

#include <functional>

#include "platform/vcl/controls.h"

class QApplication;
class QMainWindow;
class TMainMenu;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

enum TBorderIcon : unsigned { biSystemMenu = 1u << 0, biMinimize = 1u << 1, biMaximize = 1u << 2 };
using TBorderIcons = unsigned;

// A top-level window with a caption, an optional main menu and a client area for its
// controls.
class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    // Closing the main form ends the message loop. OnClose runs first and may set its
    // action to caNone to keep the form open.
    void Close();
    void Show();

    void SetMenu(TMainMenu* menu);
    void SetBorderIcons(TBorderIcons icons);
    // The font of the client area, inherited by every control on it; pixelHeight is the
    // height of the characters.
    void SetFont(const AnsiString& name, int pixelHeight);

    QWidget* ClientWidget() const override;

    TCloseEvent OnClose;

protected:
    void CaptionChanged() override;
    bool IsWindow() const override { return true; }
    // Left and Top place the window frame; Width and Height are its outer size.
    void BoundsChanged() override;

private:
    class Window;
    friend class Window;
    // Runs OnClose for a close the user or the code asked for; false keeps the form open.
    bool HandleClose();

    QMainWindow* window_;
    QWidget* client_;
};

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Starts the windowing system (once; a running Qt application is reused).
    void Initialize();
    // Creates a form owned by the application; the first one becomes the main form.
    template <class TFormClass>
    void CreateForm(TFormClass*& reference)
    {
        reference = new TFormClass(this);
        if (!mainForm_) {
            mainForm_ = reference;
        }
    }
    // Shows the main form and runs the message loop until the main form closes.
    void Run();
    // The standard exception box: the message under the application's title.
    void ShowException(const Exception* e);
    // Ends the message loop.
    void Terminate();
    // Destroys the forms and the windowing system; the last call of the program.
    void Shutdown();

    TForm* MainForm() const { return mainForm_; }

    AnsiString Title;

private:
    friend class TForm;
    TForm* mainForm_ = nullptr;
    QApplication* qtApplication_ = nullptr;
};

extern TApplication* Application;
