// The one Win32 call the music-list tool makes, a message box, backed by Qt.
#include "platform/vcl/windows.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

#include "platform/vcl/script.h"

int vcl::MessageBoxA(HWND, const char* text, const char* caption, UINT type)
{
    // The low four bits choose the buttons and the next four the icon: MB_YESNO | MB_ICONWARNING
    // is 0x34, giving 0x04 for yes/no and 0x30 for the warning icon.
    const bool yesNo = (type & 0x0F) == MB_YESNO;
    const int firstButton = yesNo ? IDYES : IDOK;
    if (vcl::script::Active()) {
        return vcl::script::TakeBoxAnswer(vcl::script::Shown::MessageBox, caption, text,
                                          firstButton);
    }
    // Without a Qt application the message goes to standard error and the first button counts as
    // pressed.
    if (!QApplication::instance()) {
        std::fprintf(stderr, "%s: %s\n", caption, text);
        return firstButton;
    }
    QMessageBox box(QMessageBox::NoIcon, QString::fromLocal8Bit(caption),
                    QString::fromLocal8Bit(text),
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    if ((type & 0xF0) == MB_ICONWARNING) {
        box.setIcon(QMessageBox::Warning);
    }
    const int pressed = box.exec();
    // An OK box always returns IDOK; for a yes/no box, anything but Yes, including closing it,
    // gives IDNO.
    if (!yesNo) {
        return IDOK;
    }
    return pressed == QMessageBox::Yes ? IDYES : IDNO;
}
