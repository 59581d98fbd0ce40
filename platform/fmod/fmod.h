// The FMOD 3 calls the game's FMOD engine makes, played through SDL_mixer.
//
// Channel 0 plays streams through the mixer's one music stream (decoded while it plays);
// streams on any other channel are decoded whole when first played there; samples take a
// free channel of 2 to 31. Stream-end notices are called on the main thread, from the
// window-message pump, never from the audio thread.
#pragma once

struct FSOUND_SAMPLE;
struct FSOUND_STREAM;

#define F_CALLBACKAPI

// Stream-end notice: the stream, no data (null, 0) and the user value; the result is unused.
using FSOUND_STREAMCALLBACK = signed char(F_CALLBACKAPI*)(FSOUND_STREAM* stream, void* buff,
                                                          int len, void* userdata);

inline constexpr int FSOUND_FREE = -1;
inline constexpr unsigned int FSOUND_INIT_GLOBALFOCUS = 0x2;
inline constexpr unsigned int FSOUND_LOOP_NORMAL = 0x2; // the stream starts again at its end
inline constexpr unsigned int FSOUND_STEREO = 0x40;

// Opens the mixer with `maxsoftwarechannels` channels (at most 32); false without a device.
signed char FSOUND_Init(int mixrate, int maxsoftwarechannels, unsigned int flags);
// Stops everything that plays.
void FSOUND_Close();

// A sound file loaded for FSOUND_PlaySound, or null when it is missing or cannot be decoded.
FSOUND_SAMPLE* FSOUND_Sample_Load(int index, const char* name, unsigned int mode, int offset,
                                  int length);
void FSOUND_Sample_Free(FSOUND_SAMPLE* sample);
// Plays the sample once on a free channel at the effects' master volume; returns the channel,
// -1 for a null sample.
int FSOUND_PlaySound(int channel, FSOUND_SAMPLE* sample);
// 0 to 255; applies to the samples that play and that start later.
signed char FSOUND_SetSFXMasterVolume(int volume);

// A stream of a sound file (MP3, Ogg Vorbis, WAV), or null when it is missing or cannot be
// decoded. FSOUND_LOOP_NORMAL in the mode makes it loop.
FSOUND_STREAM* FSOUND_Stream_Open(const char* name, unsigned int mode, int offset, int length);
// Plays the stream from its start on the channel, taking the channel over; -1 for null.
int FSOUND_Stream_Play(int channel, FSOUND_STREAM* stream);
// Stops the stream; its end notice is not called.
signed char FSOUND_Stream_Stop(FSOUND_STREAM* stream);
signed char FSOUND_Stream_Close(FSOUND_STREAM* stream);
// The notice called when the stream plays to its end.
signed char FSOUND_Stream_SetEndCallback(FSOUND_STREAM* stream, FSOUND_STREAMCALLBACK callback,
                                         void* userdata);

// Volume 0 to 255 of what plays on the channel (not scaled by the master volume).
signed char FSOUND_SetVolumeAbsolute(int channel, int volume);
