// The map page: the current sector's picture with a ten by ten grid of cells over it that
// shows the rooms not yet seen, the hero's room and the rooms seen, and the play time.
#pragma once

class CTextMenu;
class CMenuItem;

// The four sector pictures (hidden) and the hundred cells.
void BuildMapPage(CTextMenu& page);

// Page callback: the cells from the profile's visited row, the current sector's picture with
// the play time, and the first sector's picture glitching after the crash screen.
void MapMenuCallback(CTextMenu* menu, int index, CMenuItem* item);
