// The crash-screen page and CrashScreenMenuCallback.
#include "game/ui/crash_page.h"

#include "game/sound/sound_system.h"
#include "game/ui/page_items.h"
#include "game/ui/page_wait.h"
#include "game/ui/text_menu.h"
#include "game/world/profile.h"
#include "game/world/sector_music.h"
#include "platform/win32/win32.h"

namespace {

constexpr int32_t kCountdownId = 0;
constexpr int kAnyKeyAction = 15;
constexpr DWORD kStepTime = 1000;   // one countdown step
constexpr DWORD kSettleTime = 100;  // from the last text to the wait for a key

const char kPressAnyKey[] = "Press any key to continue.";
const char kMessage[] =
    "Kernel has caused a fatal exception in Vantro.exe at memory address "
    "0001:4D6F726C616E6474 in Readme Helper at offset 0x4461766978. The current application "
    "and user will be terminated.\n\n* Press any key to attempt to fight the great and "
    "almighty Colonel Kernel in a feeble attempt to save yourself, the program, and the "
    "system.";

// The music while the screen shows (leaving false) and once it has closed (leaving true).
// With FMOD the first request after start-up is skipped, as everywhere else.
void PlayCrashMusic(bool leaving)
{
    CSoundSystem* sound = CSoundSystem::Instance();
    const bool skip = SkipMusicRequest && sound && sound->IsFmod();
    SkipMusicRequest = false;
    if (skip || !sound)
        return;
    if (!CProfile::Instance()->readMeBeaten) {
        sound->PlayMusic(MusicReadMeSector);
        sound->PlayAmbient(AmbientStop);
    } else if (!leaving) {
        sound->PlayAmbient(AmbientStop);
        sound->PlayMusic(MusicStop);
    } else {
        sound->PlayMusic(MusicReadMeBeaten);
        sound->PlayAmbient(AmbientReadMeBeaten);
    }
}

} // namespace

void BuildCrashPage(CTextMenu& page)
{
    CSprite* titleBar = NewPageSprite("Art Assests\\TextBox.png", {0, 0, 128, 32, 32, 32},
                                      {0, 128, 0, 32}, 448, 128);
    CMenuItemDesc desc("Flotilla OS", 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, titleBar, ItemNormal,
                       nullptr, PageLabelId);
    page.items.push_back(new CMenuItem(desc, MenuItemMouseUpdateAlt));

    desc.text = kMessage;
    desc.normalColour = desc.hoverColour = desc.pressedColour = PageLabelColour;
    desc.anchor = nullptr;
    desc.rect = new CFrameRect(192, 160, 832, 416);
    desc.id = ItemIdTopLeft;
    page.items.push_back(new CMenuItem(desc, MenuItemMouseUpdateAlt));

    desc.text = "3";
    desc.rect = new CFrameRect(320, 448, 704, 480);
    desc.id = kCountdownId;
    page.items.push_back(new CMenuItem(desc, MenuItemMouseUpdateAlt));
    page.callback = CrashScreenMenuCallback;
}

void CrashScreenMenuCallback(CTextMenu*, int, CMenuItem* item)
{
    // Kept from one showing to the next: a later showing steps on its first pass.
    static bool started = false;
    static DWORD reference = 0;

    CMenuItemDesc& d = item->description;
    if (d.id != kCountdownId)
        return;
    const DWORD now = GetTickCount();
    if (!started) {
        started = true;
        reference = now;
    }
    PlayCrashMusic(false);

    // Elapsed times in unsigned arithmetic stay right across the tick counter's wrap.
    if (now - reference > kSettleTime && d.text == kPressAnyKey) {
        CaptureUntilDone(kAnyKeyAction);
        ShowMenuPage(-1);
        d.text = "4";
        PlayCrashMusic(true);
    }
    if (now - reference > kStepTime) {
        if (!d.text.empty() && d.text[0] == '1')
            d.text = kPressAnyKey;
        else if (!d.text.empty())
            --d.text[0];
        reference = now;
    }
}
