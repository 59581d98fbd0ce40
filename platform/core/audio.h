// The one SDL_mixer device behind the DirectMusic and FMOD stand-ins: sound files, the
// music stream, the mixer channels, end notices handed to the main thread, and the capture
// of what is heard. Only platform/ code includes this header.
#pragma once

#include <cstdint>
#include <string>

namespace plat::audio {

// Output format of the device and of the capture file.
inline constexpr int kRate = 44100;
inline constexpr int kChannels = 32;
// Channels 0 and 1 are only played when named; free-channel requests take 2 to 31.
inline constexpr int kNamedChannels = 2;
// Slot number of the music stream in end notices and voice queries.
inline constexpr int kMusicSlot = -1;
// Full volume of a voice.
inline constexpr int kFullVolume = 128;

// A sound file that SDL_mixer can decode. Streams are opened again for each play; a chunk
// is decoded whole at its first play on a channel and kept.
struct Sound;

// Opens the device once per process (SDL's dummy driver when headless) and keeps it open.
// False when there is no device.
bool Start();
bool Started();

// A file SDL_mixer decodes (checked now), or null when it is missing or cannot be decoded.
// The path is a Windows path resolved by the path resolver.
Sound* OpenSound(const std::string& windowsPath);
// Stops every voice that plays it, then frees it. Null is ignored.
void FreeSound(Sound* sound);
const std::string& SoundFile(const Sound* sound);

// The music stream: one file decoded while it plays. A new play replaces the old one.
bool PlayMusic(Sound* sound, bool loop, int volume);
void StopMusic();
void SetMusicVolume(int volume);

// Mixer channels: `channel` -1 takes a free one of 2 to 31; a named channel is taken over.
// Returns the channel, or -1 when nothing could be played.
int PlayChannel(Sound* sound, int channel, bool loop, int volume);
void StopChannel(int channel);
void SetChannelVolume(int channel, int volume);

// Stops the music stream and every channel.
void StopAll();

// What a slot (kMusicSlot or a channel) plays, as the stand-ins last set it.
struct Voice {
    const Sound* sound = nullptr; // null when the slot is silent
    int volume = 0;
    bool loop = false;
};
Voice VoiceOf(int slot);

// Called on the main thread, from the event pump, for each slot whose sound came to its
// natural end (never for a stop or a replacement). One handler; null removes it.
using EndHandler = void (*)(int slot);
void SetEndHandler(EndHandler handler);
// Delivers the end notices that are due; the event pump calls it.
void DeliverEndNotices();

// Gain of a level in hundredths of a decibel, as a voice volume (0 dB is full volume;
// louder levels are held at full volume).
int VolumeOfHundredthsDb(int32_t level);

// Test hooks: ends the slot's sound as if it had played out (the notice comes with the next
// event pump), and the frames written to the capture so far.
void FinishForTests(int slot);
uint64_t CapturedFrames();

} // namespace plat::audio
