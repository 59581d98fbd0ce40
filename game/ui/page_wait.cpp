// CaptureUntilDone: the one wait loop of the controls pages and the crash screen.
#include "game/ui/page_wait.h"

#include "game/app/control_loop.h"
#include "game/input/input.h"

void CaptureUntilDone(int action)
{
    CInput* input = CInput::Instance();
    if (!input || !input->initialized)
        return;
    // A millisecond's sleep a turn, as the main loop takes, keeps the wait off a whole core.
    while (!input->CaptureBinding(action)) {
        if (WaitMustEnd())
            return;
        Sleep(1);
    }
}
