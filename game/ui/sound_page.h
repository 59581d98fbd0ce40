// The sound page: the sound engine, music and effects mutes and volumes, and the note on the
// player's own music while FMOD plays.
#pragma once

class CTextMenu;
class CMenuItem;

// Appends the page's items and sets its callback.
void BuildSoundPage(CTextMenu& page);

// Refreshes the engine, mute and volume items from the profile and applies clicks at once.
void SoundMenuCallback(CTextMenu* menu, int index, CMenuItem* item);
