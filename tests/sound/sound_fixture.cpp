// Fixture of the sound tests.
#include "tests/sound/sound_fixture.h"

#include "game/sound/sound_system.h"
#include "game/world/profile.h"
#include "platform/win32/win32.h"
#include "tools/makeworld/audio_files.h"

#include <filesystem>

namespace test {
namespace {

// An empty path gives "", so a free mixer slot compares equal to "".
std::string FileName(const std::string& path)
{
    return path.empty() ? "" : std::filesystem::path(path).filename().string();
}

} // namespace

void SoundTest::SetUp()
{
    GameFolderTest::SetUp();
    // No engine of an earlier test plays on.
    CSoundSystem::Instance()->Shutdown();
    // The volume 5, unmuted state and sound engine 0 are what the engine tests' expected levels
    // and engine choice rest on.
    CProfile* profile = CProfile::Instance();
    profile->musicVolume = 5;
    profile->effectsVolume = 5;
    profile->musicMuted = 0;
    profile->effectsMuted = 0;
    profile->soundEngine = 0;
}

void SoundTest::TearDown()
{
    CSoundSystem::Instance()->Shutdown();
    GameFolderTest::TearDown();
}

void SoundTest::WriteTone(const std::string& name, double frequency, double seconds)
{
    // A single tone lasting the whole length of the file.
    const std::vector<float> samples =
        makeworld::RenderTones(seconds, {{0, seconds, frequency, 0.5}});
    const std::string extension = std::filesystem::path(name).extension().string();
    // Only a lower-case ".ogg" or ".mp3" picks those encoders. Any other name becomes WAV.
    WriteFile("Sound/" + name, extension == ".ogg"   ? makeworld::EncodeOgg(samples)
                               : extension == ".mp3" ? makeworld::EncodeMp3(samples)
                                                     : makeworld::EncodeWav(samples));
}

void SoundTest::WriteList(const std::string& list, const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += name + "\r\n";
    WriteFile("Sound/" + list, text);
}

std::string SoundTest::Music() { return FileName(Voice(-1).file); }

std::string SoundTest::Ambient() { return FileName(Voice(1).file); }

std::vector<std::string> SoundTest::Effects()
{
    std::vector<std::string> names;
    // Channels 0 and 1 are left out. An empty file name marks a free channel.
    for (int channel = 2; channel < 32; ++channel)
        if (!Voice(channel).file.empty())
            names.push_back(FileName(Voice(channel).file));
    return names;
}

void SoundTest::Pump()
{
    MSG message;
    // Messages are removed and never dispatched, so the end notices take effect within
    // PeekMessageA. The loop runs until the queue is empty and drops any WM_QUIT on the way.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

} // namespace test
