// The two-player arena's match rules: the countdown of each round, the rounds and the match
// counted from the crashes, and the result texts of the arena room.
#pragma once

#include <cstdint>

class CMenuItem;
class CRoom;
class CTextMenu;

// States of the arena room's text menu: what it shows.
constexpr int32_t ArenaMenuHidden = 0;
constexpr int32_t ArenaMenuRoundBlue = 1;
constexpr int32_t ArenaMenuRoundRed = 2;
constexpr int32_t ArenaMenuGameBlue = 3;
constexpr int32_t ArenaMenuGameRed = 4;
constexpr int32_t ArenaMenuCountdown = 6;
constexpr int32_t ArenaMenuClosing = -1; // hidden at its next drawing

// Game time (ms) of the countdown's last step; 0 before the first.
extern uint32_t ArenaCountdownStepTime;

// One step of the round's countdown at game time `now`, run from player 1's bike while it
// stands: every 1000 ms the next number, then the start. True when a number has just been
// shown and the bike's update ends there.
bool ArenaCountdownStep(uint32_t now);

// The arena room's result texts and countdown; the menu starts hidden.
void CreateArenaScriptObjects(CRoom& room);
// Shows the item of the menu's state and "Press Enter to Continue" with it; a closing menu
// becomes inactive.
void BikeResultsTextCallback(CTextMenu* menu, int index, CMenuItem* item);
