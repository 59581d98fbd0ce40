// The three question pages: the confirm page over the pause page, the death page and the
// restore point's page. Each keeps the answer in its state: 4 for the first button, 2 for the
// second, 3 for the third, 1 while none is chosen.
#pragma once

class CTextMenu;
class CMenuItem;

// "Yes." and "No." and the question; the pause page's callback acts on the answer.
void BuildConfirmPage(CTextMenu& page);
// Continue, the main menu or leaving, under the message that the hero was rolled back.
void BuildDeathPage(CTextMenu& page);
// Saving and continuing, continuing without saving, or saving and quitting, while the
// station heals the hero.
void BuildRestorePointPage(CTextMenu& page);

// Stores the answer of a clicked button (ids 0 to 2) in the menu's state.
void MapMenuChoiceToState(CTextMenu* menu, int index, CMenuItem* item);
// Turns the station the hero came back to; once answered, closes the pages and brings the
// hero back to his save, to the front end, or quits.
void DeathMenuCallback(CTextMenu* menu, int index, CMenuItem* item);
// Once answered, closes the pages and saves the restore point, quitting after it when asked.
void RestorePointMenuCallback(CTextMenu* menu, int index, CMenuItem* item);
