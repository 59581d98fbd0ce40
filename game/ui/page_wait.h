// The waits that page handlers run inside the drawing pass.
#pragma once

// Calls CInput::CaptureBinding(action) until it reports success, sleeping 1 ms a turn. Window
// messages are taken meanwhile, so the keys keep changing and a closed window ends the wait;
// without usable input devices it returns at once.
void CaptureUntilDone(int action);
