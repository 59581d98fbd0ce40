// Fixture of the sound tests: a game folder with generated sound files, the profile's sound
// options at their new-game values, and what the mixer plays read back by file name.
#pragma once

#include "platform/core/testing.h"
#include "tests/app/game_folder.h"

#include <string>
#include <vector>

namespace test {

class SoundTest : public GameFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A short tone file in Sound\ (the extension picks WAV, Ogg Vorbis or MP3).
    void WriteTone(const std::string& name, double frequency = 440, double seconds = 0.5);
    // A sound list in Sound\ holding the names, one a line.
    void WriteList(const std::string& list, const std::vector<std::string>& names);

    // File names (without folders) of what plays on the mixer slots: "music" is the music
    // stream, "ambient" channel 1, "effects" channels 2 to 31 in channel order.
    static std::string Music();
    static std::string Ambient();
    static std::vector<std::string> Effects();
    static plat::testing::SoundVoice Voice(int slot) { return plat::testing::Voice(slot); }
    // Lets the window-message pump deliver the end notices that are due.
    static void Pump();
};

} // namespace test
