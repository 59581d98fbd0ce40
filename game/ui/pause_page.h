// The pause page: the in-game menu with its six buttons beside the right-hand panel that
// shows the map, controls, sound or confirm page.
#pragma once

class CTextMenu;
class CMenuItem;

// Appends the two panels and the six buttons and installs the callback.
void BuildPausePage(CTextMenu& page);
// Opens the map in the right panel while nothing else is in it, opens the page of each
// button, asks the confirm page before leaving for the main menu or quitting, and carries
// out its answer.
void PauseMenuCallback(CTextMenu* menu, int index, CMenuItem* item);
