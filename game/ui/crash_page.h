// The staged crash screen that announces the final boss: a blue screen with a title bar, the
// crash message and a countdown that ends in a wait for any key.
#pragma once

class CTextMenu;
class CMenuItem;

// The background, the title bar, the message and the countdown.
void BuildCrashPage(CTextMenu& page);

// Page callback: keeps the music in the screen's mood, counts down once a second, then waits
// for a keyboard key, closes the page and starts the room's music.
void CrashScreenMenuCallback(CTextMenu* menu, int index, CMenuItem* item);
