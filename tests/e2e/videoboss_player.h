// A player of the VideoBoss's fight who knows only what the captured frames show: where the
// hero stands against the grate's slots, which guns hang open over them (gold) and which are
// broken (charred), and when the boss comes down. He walks to the nearest open gun with the
// hand held up through the grate, jumps onto the bench to cross between the floors, and once
// the boss is down stands east of it against the bench, where its shots come back off the hand.
#pragma once

#include "tests/e2e/game_run.h"

#include <string>
#include <vector>

namespace e2e {

// What a frame of the fight shows.
struct FightView {
    bool placed = false; // the grate seen and the view placed in the room by its slots
    int cameraX = 0;     // room x of the screen's left edge
    int grateY = -1;     // screen y of the grate's top: high on the screen at the top stop
    int heroX = -1;      // room x of the hero's body, -1 when not seen
    bool onBench = false;
    std::vector<int> open, broken; // room x of the open (gold) and broken (charred) guns
    std::vector<int> guns;         // room x of every gun wholly on the screen
    int stop = -1;                 // the ride's stop the guns hang at: 0 top, 1 middle, 2 bottom
    bool bossDown = false;         // its screen lowered onto the floors
    bool fanShots = false;
    bool suit = false; // the hero in the fire suit: the boss beaten
};

// `lastCameraX` settles which slots are in view when their widths alone do not.
FightView SeeFight(const Image& frame, int lastCameraX);

// Pixels of the block (x0, y0)-(x1, y1) in the blues of the hero's plain suit, in any of its
// shades; the same for the fire suit.
int HeroPixels(const Image& frame, int x0, int y0, int x1, int y1);
int FireSuitPixels(const Image& frame, int x0, int y0, int x1, int y1);

class VideoBossPlayer : public LivePlayer {
public:
    // `delay`: the frames between a look and the first act on it; `lastInput`: the frame of the
    // script's last input before the player's first; `heldKey`: the walk key the script left
    // held (0: none).
    VideoBossPlayer(int delay, int lastInput, int heldKey)
        : delay(delay), lastInput(lastInput), heldKey(heldKey)
    {
    }

    std::string Look(size_t n, const Image& frame) override;
    int Delay() const { return delay; }

    // What the player saw, by the first frame that showed it (0: never).
    size_t firstOpen = 0, firstBroken = 0, allBroken = 0, bossDown = 0, fanShots = 0, suit = 0;
    // The frame from which the lines of afterWin count.
    int afterWinFrom = 0;
    int westBreaks = 0, breaks = 0;
    // What he does once the boss is beaten, as script lines whose frames count from his first
    // act after the look that shows it; without it he ends the run two seconds later.
    std::string afterWin;
    // The lines the player sent, in order.
    std::string sent;

private:
    void Act(std::string& out, int frame, const std::string& what);

    int delay, lastInput;
    int cameraX = 1000;
    int heldKey;           // the walk key the player holds or has sent to hold (0: none)
    int nextJumpLook = 0;  // the first look that may plan another jump
    std::vector<int> lastOpen;
    bool eastBroken[3] = {}; // the guns over the east slots broken, the top stop's first
};

} // namespace e2e
