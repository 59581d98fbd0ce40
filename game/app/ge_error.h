// CGEError: the game's exception type, thrown by value when the renderer cannot start.
#pragma once

struct CGEError {
    // A constant text with static storage; copying the error copies the pointer.
    const char* message;
};
