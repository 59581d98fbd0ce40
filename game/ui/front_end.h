// The front end: the labels and invisible buttons of sector 7's rooms, the buttons' state,
// the sector's update that walks the hero from door to door, and the special objects every
// room read adds (room texts, front-end buttons, the first room's pictures).
#pragma once

#include <cstdint>
#include <string>

class CButton;
class CRoom;
class CWorld;

// Called after every room read: the room's texts, then sector 7's buttons and sector 1
// room 0's welcome picture and portraits.
void CreateRoomSpecialObjects(CRoom* room, uint16_t sector, uint16_t roomNo);

// The labels of front-end room `roomNo` (0 to 7) as the room's text menu; nothing for other
// rooms.
void CreateFrontEndLabels(CRoom* room, uint16_t roomNo);
// The invisible buttons of front-end room `roomNo`, appended to its switches in button order.
void CreateFrontEndButtons(CRoom* room, uint16_t roomNo);

// "Sector: s  Room: r" from the save file `fileName`; "Sector: 1  Room: 0" when the file
// cannot be opened or is too short.
std::string ProfileLine(const std::string& fileName);

// State of the front-end buttons: (room, button, now, 0). The thrown hand stops on a button
// and toggles it at most once a second; a press releases the room's other buttons first.
int32_t FrontEndButtonState(CRoom* room, CButton* button, uint32_t now, int32_t unused);
// Update of sector 7: (world, current room, now, 0). Walks the hero from door to door by the
// room's pressed buttons and open doors.
int32_t FrontEndSectorUpdate(CWorld* world, CRoom* room, uint32_t now, int32_t unused);
