// The music-list tool's form driven like a user, with scripted dialog answers.
#include "tests/sound/melorak_files.h"

#include "musiclist/main_form.h"
#include "platform/vcl/script.h"

#include <QAbstractButton>
#include <QAction>

namespace test {

void MakeWithMelorak(const std::vector<std::string>& tracks, const std::string& playlist,
                     const std::string& listing)
{
    // Dialog answers are queued before each click or trigger, so the dialog it opens takes them.
    vcl::script::Start();
    TForm1* form = new TForm1(nullptr);
    vcl::script::AcceptDialog(tracks);
    static_cast<QAbstractButton*>(form->Load->Widget())->click();
    vcl::script::AcceptDialog({playlist});
    static_cast<QAbstractButton*>(form->Save->Widget())->click();
    // The Menu field gets the playlist's path, which is what the saved listing puts in its Main
    // Menu slot.
    form->Menu->SetText(playlist);
    vcl::script::AcceptDialog({listing});
    form->Save1->Action()->trigger();
    delete form;
    vcl::script::Stop();
}

} // namespace test
