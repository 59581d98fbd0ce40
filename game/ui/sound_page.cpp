// The sound page: its items and the callback that applies each click through the sound system.
#include "game/ui/sound_page.h"

#include "game/app/control_loop.h"
#include "game/sound/sound_system.h"
#include "game/ui/text_menu.h"
#include "game/world/profile.h"
#include "game/world/sector_music.h"
#include "game/world/world.h"

#include <algorithm>
#include <string>

namespace {

// The engine buttons show the engine in use in kWhite and the other in kGrey. Refresh recolours
// them from the profile on every pass.
constexpr D3DCOLOR kWhite = 0xFFFFFFFF;
constexpr D3DCOLOR kHover = 0xFFBBBBBB;
constexpr D3DCOLOR kGrey = 0xFF777777;

// IdLabel is shared by every label row and falls to the default case in Refresh and Click. It is
// neither ItemIdInRoom (-1) nor ItemIdTopLeft (-3), so labels are laid out with the menu's own
// format.
enum : int32_t {
    IdLabel = -2,
    IdDirectMusic = 0,
    IdFmod = 1,
    IdMusicSource = 2,
    IdMusicMute = 4,
    IdMusicUp = 5,
    IdMusicDown = 6,
    IdMusicVolume = 7,
    IdEffectsMute = 8,
    IdEffectsUp = 9,
    IdEffectsDown = 10,
    IdEffectsVolume = 11,
    IdFmodNote = 12,
};

constexpr int8_t kLoudest = 10;

const char kFmodNote[] =
    "(FMOD is turned on: the game will use music provided by the user through the Melorak "
    "program in the Vantro folder. The filename for the music this current profile will use "
    "is: soundprofile0.kzl)";

// Label rows get NoOpCallback, so their state stays whatever the row or Refresh sets. The other
// rows follow the mouse.
struct ItemRow {
    const char* text;
    int32_t id;
    D3DCOLOR normal, hover, pressed;
    float left, top, right, bottom;
    bool label; // NoOpCallback instead of the page-button mouse logic
    int32_t state;
};

// Rectangles are in the menu plane. The "5" and "Off" texts are overwritten by Refresh right after
// each item's first draw. The note row starts hidden with state 0.
constexpr ItemRow kItems[] = {
    {"Active Sound Engine:", IdLabel, kWhite, kWhite, kWhite, 388, 128, 622, 160, true, 1},
    {"DirectMusic", IdDirectMusic, kWhite, kHover, kGrey, 630, 128, 782, 160, false, 1},
    {"FMOD", IdFmod, kGrey, kHover, kGrey, 782, 128, 880, 160, false, 1},
    {"(Game Provides Music)", IdMusicSource, kWhite, kWhite, kWhite, 622, 160, 880, 192, false, 1},
    {"BGM Mute:", IdLabel, kWhite, kWhite, kWhite, 492, 224, 622, 256, true, 1},
    {"Off", IdMusicMute, kWhite, kHover, kGrey, 622, 224, 718, 256, false, 1},
    {"BGM Volume:", IdLabel, kWhite, kWhite, kWhite, 472, 256, 622, 288, true, 1},
    {"+", IdMusicUp, kWhite, kHover, kGrey, 702, 256, 750, 288, false, 1},
    {"-", IdMusicDown, kWhite, kHover, kGrey, 766, 256, 814, 288, false, 1},
    {"5", IdMusicVolume, kWhite, kWhite, kWhite, 638, 256, 670, 288, false, 1},
    {"SFX Mute:", IdLabel, kWhite, kWhite, kWhite, 492, 320, 622, 352, true, 1},
    {"Off", IdEffectsMute, kWhite, kHover, kGrey, 622, 320, 718, 352, false, 1},
    {"SFX Volume:", IdLabel, kWhite, kWhite, kWhite, 472, 352, 622, 384, true, 1},
    {"+", IdEffectsUp, kWhite, kHover, kGrey, 702, 352, 750, 384, false, 1},
    {"-", IdEffectsDown, kWhite, kHover, kGrey, 766, 352, 814, 384, false, 1},
    {"5", IdEffectsVolume, kWhite, kWhite, kWhite, 638, 352, 670, 384, false, 1},
    {kFmodNote, IdFmodNote, kWhite, kWhite, kWhite, 368, 480, 876, 512, true, 0},
};

// Only the stored value 1 means FMOD, as the profile's load reads it.
bool FmodChosen(const CProfile& profile) { return profile.soundEngine == SoundEngineFmod; }

// Stores the engine, switches the sound system if there is one, and restarts the current sector's
// music. Without a world, only the profile and the sound system change.
void ChooseEngine(CProfile& profile, int32_t engine)
{
    profile.soundEngine = static_cast<uint8_t>(engine);
    if (CSoundSystem* sound = CSoundSystem::Instance())
        sound->SetEngine(engine);
    if (const CWorld* world = GameWorld())
        PlaySectorMusic(world->currentSector, 0);
}

void SetVolume(bool music, int32_t volume, uint8_t mute)
{
    if (CSoundSystem* sound = CSoundSystem::Instance())
        sound->SetVolume(music, volume, mute);
}

// The int8_t is promoted to int before the step and then clamped to 0..kLoudest: 10 + 1 gives 10,
// 0 - 1 gives 0, 4 + 1 gives 5.
int32_t Stepped(int8_t volume, int step)
{
    return std::clamp(volume + step, 0, static_cast<int>(kLoudest));
}

// Runs for every item after each draw, so texts, colours and the note's visibility follow the
// profile all the time, not only on clicks.
void Refresh(CMenuItemDesc& item, const CProfile& profile)
{
    const bool fmod = FmodChosen(profile);
    switch (item.id) {
    case IdMusicVolume:
        item.text = std::to_string(profile.musicVolume);
        break;
    case IdEffectsVolume:
        item.text = std::to_string(profile.effectsVolume);
        break;
    case IdDirectMusic:
        item.normalColour = fmod ? kGrey : kWhite;
        break;
    case IdFmod:
        item.normalColour = fmod ? kWhite : kGrey;
        break;
    case IdMusicSource:
        item.text = fmod ? " (See Message Below)" : "(Game Provides Music)";
        break;
    case IdFmodNote:
        item.state = fmod ? ItemNormal : ItemHidden;
        if (fmod) {
            // The last '.' in the note belongs to the file name, so the character before it is the
            // profile digit. With selectedProfile 2 the text ends in soundprofile2.kzl. Without a
            // world the digit becomes 0.
            const size_t dot = item.text.rfind('.');
            const CWorld* world = GameWorld();
            if (dot != std::string::npos && dot > 0)
                item.text[dot - 1] = static_cast<char>('0' + (world ? world->selectedProfile : 0));
        }
        break;
    // The mute buttons show the profile's flags, so a loaded profile's mutes read true.
    case IdMusicMute:
        item.text = profile.musicMuted ? "On" : "Off";
        break;
    case IdEffectsMute:
        item.text = profile.effectsMuted ? "On" : "Off";
        break;
    default:
        break;
    }
}

// Reached only on the pass where MouseRule has turned a released press into ItemClicked. That
// state lasts one call, so each click acts once.
void Click(CMenuItemDesc& item, CProfile& profile)
{
    const bool fmod = FmodChosen(profile);
    switch (item.id) {
    case IdDirectMusic:
        // Clicking the engine already in use does nothing. The colour set here is corrected from
        // the profile by Refresh on the next pass.
        if (fmod) {
            item.normalColour = kWhite;
            ChooseEngine(profile, SoundEngineDirectMusic);
        }
        break;
    case IdFmod:
        if (!fmod) {
            item.normalColour = kWhite;
            ChooseEngine(profile, SoundEngineFmod);
        }
        break;
    case IdMusicMute:
    case IdEffectsMute: {
        // Refresh has just set the text from the profile, so the choice follows the profile's
        // flag. Volume -1 goes with mute byte 0 to unmute or 1 to mute.
        const bool unmute = item.text == "On";
        SetVolume(item.id == IdMusicMute, -1, unmute ? 0 : 1);
        item.text = unmute ? "Off" : "On";
        break;
    }
    case IdMusicUp:
    case IdMusicDown:
        // The step starts from the profile's volume, not the item's text, and 255 fills the mute
        // position.
        SetVolume(true, Stepped(profile.musicVolume, item.id == IdMusicUp ? 1 : -1), 255);
        break;
    case IdEffectsUp:
    case IdEffectsDown:
        SetVolume(false, Stepped(profile.effectsVolume, item.id == IdEffectsUp ? 1 : -1), 255);
        break;
    default:
        break;
    }
}

} // namespace

void BuildSoundPage(CTextMenu& page)
{
    // Each row becomes a CMenuItem that owns a new CFrameRect and has no anchor. The items are
    // appended after any the page already holds.
    for (const ItemRow& row : kItems) {
        const CMenuItemDesc desc(row.text, row.normal, row.hover, row.pressed, nullptr, row.state,
                                 new CFrameRect(row.left, row.top, row.right, row.bottom), row.id);
        // The cast picks the item-callback overload of NoOpCallback.
        const MenuItemCallback callback =
            row.label ? static_cast<MenuItemCallback>(NoOpCallback) : MenuItemMouseUpdateAlt;
        page.items.push_back(new CMenuItem(desc, callback));
    }
    page.callback = &SoundMenuCallback;
}

void SoundMenuCallback(CTextMenu*, int, CMenuItem* item)
{
    if (!item)
        return;
    CProfile& profile = *CProfile::Instance();
    // Refresh runs before Click, so a mute click decides from the profile's flag rather than from
    // the text shown on the last pass.
    Refresh(item->description, profile);
    if (item->description.state == ItemClicked)
        Click(item->description, profile);
}
