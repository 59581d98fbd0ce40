// The window-message queue with its quit request, and the small pieces of window state the
// stand-ins share: main window, back-buffer size and the message-box log.
#include "platform/core/internal.h"

#include <deque>

namespace plat {
namespace {

// Keeps posted window messages in arrival order, with one pending quit request beside them, plus
// the main window, the renderer's back-buffer size and the message-box log; each function here
// reads or writes these file-scope values directly. The quit request is held apart from the queue,
// so TakeWindowMessage never returns it, while ClearMessages drops both.
std::deque<QueuedMessage> queue;
bool quitPosted = false;
int quitCode = 0;

HWND__* mainWindow = nullptr;
int backBufferWidth = 0;
int backBufferHeight = 0;

std::vector<std::string> messageBoxLog;

} // namespace

void PostWindowMessage(HWND__* window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    queue.push_back(QueuedMessage{window, message, wParam, lParam});
}

bool TakeWindowMessage(QueuedMessage& out)
{
    if (queue.empty()) return false;
    out = queue.front();
    queue.pop_front();
    return true;
}

void PostQuit(int exitCode)
{
    quitPosted = true;
    quitCode = exitCode;
}

bool TakeQuit(int& exitCode)
{
    if (!quitPosted) return false;
    // A second PostQuit before a take overwrites the code, so only the latest is returned, and
    // only once.
    quitPosted = false;
    exitCode = quitCode;
    return true;
}

void ClearMessages()
{
    queue.clear();
    quitPosted = false;
    quitCode = 0;
}

HWND__* MainWindow() { return mainWindow; }
void SetMainWindow(HWND__* window) { mainWindow = window; }

void SetBackBufferSize(int width, int height)
{
    backBufferWidth = width;
    backBufferHeight = height;
}

bool BackBufferSize(int& width, int& height)
{
    // A size of zero or below in either dimension counts as unset, which is how
    // ClearBackBufferSize makes this report none.
    if (backBufferWidth <= 0 || backBufferHeight <= 0) return false;
    width = backBufferWidth;
    height = backBufferHeight;
    return true;
}

void ClearBackBufferSize() { backBufferWidth = backBufferHeight = 0; }

void RecordMessageBox(const std::string& caption, const std::string& text)
{
    messageBoxLog.push_back(caption + ": " + text);
}

const std::vector<std::string>& MessageBoxLog() { return messageBoxLog; }
void ClearMessageBoxLog() { messageBoxLog.clear(); }

} // namespace plat
