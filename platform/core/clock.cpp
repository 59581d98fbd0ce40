// The tick counter behind GetTickCount, real or driven frame by frame, and the frame count.
#include "platform/core/internal.h"

#include <atomic>
#include <chrono>

namespace plat {
namespace {

// Far enough above 0 that no tick value is mistaken for "not started".
constexpr uint32_t kTickBase = 100000;
// GetTickCount calls a frame may make before the scripted clock treats it as a busy wait.
constexpr uint32_t kCallsBeforeBusyWait = 64;

using Clock = std::chrono::steady_clock;

Clock::time_point RealStart()
{
    static const Clock::time_point start = Clock::now();
    return start;
}

std::atomic<bool> virtualClock{false};
std::atomic<uint32_t> virtualTicks{kTickBase};
std::atomic<uint32_t> stepPerFrame{0};
std::atomic<uint32_t> callsSincePresent{0};
std::atomic<uint32_t> framesPresented{0};
void (*presentHook)(uint32_t) = nullptr;
void (*sleepHook)(uint32_t) = nullptr;

} // namespace

uint32_t Ticks()
{
    StartSession();
    if (virtualClock) {
        // A loop that spins on the clock without presenting still sees time pass.
        if (++callsSincePresent > kCallsBeforeBusyWait) return ++virtualTicks;
        return virtualTicks;
    }
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - RealStart());
    return static_cast<uint32_t>(kTickBase + static_cast<uint64_t>(elapsed.count()));
}

void OnPresent()
{
    ++framesPresented;
    if (virtualClock) {
        virtualTicks += stepPerFrame;
        callsSincePresent = 0;
        if (presentHook) presentHook(virtualTicks);
    }
}

void SetPresentHook(void (*hook)(uint32_t ticks)) { presentHook = hook; }

void SetSleepHook(void (*hook)(uint32_t milliseconds)) { sleepHook = hook; }

void NoteSleep(uint32_t milliseconds)
{
    if (sleepHook) sleepHook(milliseconds);
}

uint32_t FramesPresented() { return framesPresented; }

void ResetFrames() { framesPresented = 0; }

void UseVirtualClock(uint32_t step)
{
    if (!virtualClock) virtualTicks = Ticks(); // no jump back when switching mid-run
    stepPerFrame = step;
    callsSincePresent = 0;
    virtualClock = true;
}

void UseRealClock()
{
    virtualClock = false;
    virtualTicks = kTickBase;
    callsSincePresent = 0;
}

bool VirtualClock() { return virtualClock; }

void SetVirtualTicks(uint32_t ticks)
{
    virtualTicks = ticks;
    callsSincePresent = 0;
}

void AdvanceVirtualTicks(uint32_t milliseconds) { virtualTicks += milliseconds; }

} // namespace plat
