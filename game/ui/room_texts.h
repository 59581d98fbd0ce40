// Room texts: the panels of words that adventure rooms show, read from their sector's
// Script.txt, with the small icons beside them and the two menu callbacks that page them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CMenuItem;
class CRoom;
class CTextMenu;

// One text of a room's block: its box in room pixels and its words.
struct ScriptText {
    float left = 0, top = 0, right = 0, bottom = 0;
    std::string text;
};

// The tag that starts room `room`'s block: "[", the character '0' + room, "]:".
std::string ScriptTag(uint16_t room);
// Finds room `room`'s block in the text of a Script.txt file and reads its texts into
// `texts`. False when the tag does not stand in the file as a token of its own. Entries stop
// where the file ends or a box edge is not a number; a text without its end marker ends with
// the file.
bool ParseRoomScript(const std::string& file, uint16_t room, std::vector<ScriptText>& texts);

// The room's text menu and decorations for sectors 1 to 4, the front-end labels for sector 7;
// nothing for other sectors or when the sector's Script.txt cannot be read.
void CreateRoomScriptObjects(CRoom* room, uint16_t sector, uint16_t roomNo);

// Sector 1: the page of the panel the hero has come near is shown, and the icons of the
// pages passed vanish.
void ScriptMenuCallback(CTextMenu* menu, int index, CMenuItem* item);
// Sectors 2 to 4: the first text; in room 11 the reward pages once every enemy is gone.
void RoomRewardTextCallback(CTextMenu* menu, int index, CMenuItem* item);

// The reward clock shared by every room 11 (ms of the tick count; 0 = not started).
extern uint32_t RoomRewardStartTime;
