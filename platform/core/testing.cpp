// The test interface of the platform layer.
#include "platform/core/testing.h"

#include "platform/core/audio.h"
#include "platform/core/internal.h"
#include "platform/core/script.h"
#include "platform/win32/win32.h"

namespace plat::testing {

void ResetAll()
{
    // The window layer is reset first; the later steps clear the message queue, the script devices
    // and the clock.
    win32::ResetForTests();
    dinput::SetFault(dinput::Fault::None);
    dmusic::SetFault(false);
    ClearMessages();
    ClearBackBufferSize();
    ClearMessageBoxLog();
    ResetScriptDevices();
    UseRealClock();
    SetSleepHook(nullptr);
    ResetFrames();
}

void KeyDown(int dikCode) { SetScriptKey(dikCode, true); }
void KeyUp(int dikCode) { SetScriptKey(dikCode, false); }
void MouseButton(int button, bool down) { SetScriptMouseButton(button, down); }
void MouseMove(int dx, int dy) { AddScriptMouseMotion(dx, dy); }

void CloseWindow()
{
    if (MainWindow()) PostWindowMessage(MainWindow(), WM_CLOSE, 0, 0);
}

void SetFocus(bool focused) { SetFocusOverride(focused ? 1 : 0); }

void UseVirtualClock(uint32_t stepPerFrame) { plat::UseVirtualClock(stepPerFrame); }
void OnSleep(void (*hook)(uint32_t milliseconds)) { SetSleepHook(hook); }
void SetTicks(uint32_t ticks)
{
    // Selecting the scripted clock with step 0 keeps the set value from moving on at each present.
    if (!VirtualClock()) plat::UseVirtualClock(0);
    SetVirtualTicks(ticks);
}

void AdvanceTicks(uint32_t milliseconds)
{
    // Same fallback as SetTicks, so advancing works whether or not a test picked a step.
    if (!VirtualClock()) plat::UseVirtualClock(0);
    AdvanceVirtualTicks(milliseconds);
}

std::vector<std::string> LoadScript(const std::string& text)
{
    std::vector<std::string> errors;
    // Bad lines are skipped rather than stopping the install: the good lines still replace any
    // script in force.
    InstallScript(ParseScript(text, errors));
    return errors;
}

void FailNextWindowCreation() { win32::FailNextWindowCreation(); }

void FailDirectInput(InputFault fault)
{
    // The cast works because InputFault and dinput::Fault list the same cases in the same order,
    // so their numeric values match.
    dinput::SetFault(static_cast<dinput::Fault>(static_cast<int>(fault)));
}

void FailDirectMusic(bool fail) { dmusic::SetFault(fail); }

SoundVoice Voice(int slot)
{
    const audio::Voice voice = audio::VoiceOf(slot);
    // A silent slot gives the default: empty file, volume 0, no loop.
    if (!voice.sound) return SoundVoice{};
    return SoundVoice{audio::SoundFile(voice.sound), voice.volume, voice.loop};
}

void FinishSound(int slot) { audio::FinishForTests(slot); }

const std::vector<std::string>& MessageBoxes() { return plat::MessageBoxLog(); }

} // namespace plat::testing
