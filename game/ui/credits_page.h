// The credits page: the blocks of Settings\Credits.txt rolled two at a time, a names page and
// a credits page, each pair for seven seconds with a two-second gap; the last pair stays until
// Escape. Closing it marks the credits as seen and sends the hero to the front end.
#pragma once

#include <cstdint>

class CMenuItem;
class CTextMenu;

// Appends one item per block of the file and sets the page's callback. A file without any
// block gives one empty item, which ends the roll at once.
void BuildCreditsPage(CTextMenu& page);
// Shows the current pair (the page's state), moves on when its time is up, and ends the roll
// when the state is -1 or a pair with an empty page comes up.
void CreditsMenuCallback(CTextMenu* menu, int index, CMenuItem* item);

// The roll's process-wide values. The end of a roll starts the timer and the phase afresh
// for the next showing; the ids and the highest pair stay.
struct CreditsRollState {
    int32_t highestPair = 0; // the highest pair number among the items seen
    uint32_t pairTimer = 0;  // tick count when the current pair or gap began; 0 not started
    int32_t phase = 0;       // 0 showing, 1 names hidden, 2 gap running, 3 gap over
    int32_t nextId = 0;      // the id the next credit item gets
};
extern CreditsRollState CreditsRoll;
