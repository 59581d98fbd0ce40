// The arena's part of the frame: the bikes and their lasers in the room, and each player's
// counters in the status band.
#pragma once

class CGraphics;
class CWorld;

// Both bikes, then each flying laser, in room coordinates.
void DrawArenaBikes(CGraphics& graphics, const CWorld& world);
// For each bike its labels, boost bar and cover, an icon per point and one per laser left.
// Draws with the status band's view; moves the icons to where each is drawn.
void DrawArenaCounters(CGraphics& graphics, CWorld& world);
