// The FMOD stand-in on the shared SDL_mixer device.
#include "platform/fmod/fmod.h"

#include "platform/core/audio.h"

#include <vector>

namespace audio = plat::audio;

// Owns one opened sound; FSOUND_Sample_Free releases the sound and then this wrapper.
struct FSOUND_SAMPLE {
    audio::Sound* sound;
};

struct FSOUND_STREAM {
    audio::Sound* sound;
    bool loop;
    // Channel 0 means the mixer's music stream, and a positive value means a mixer channel. Halt,
    // OnEnd and FSOUND_Close reset it to -2.
    int channel = -2; // the channel it plays on; -2 while it does not play
    FSOUND_STREAMCALLBACK endCallback = nullptr;
    void* userdata = nullptr;
};

namespace {

constexpr int kFullFmodVolume = 255;

// StreamOnChannel searches this list to find which stream holds a channel. FSOUND_Stream_Close
// removes a stream before freeing it, so no end notice can reach a deleted stream.
std::vector<FSOUND_STREAM*> streams; // every open stream
int masterVolume = kFullFmodVolume;
int channelCount = audio::kChannels;

// Clamps to 0..255 and scales linearly with integer division. For example, 255 gives
// audio::kFullVolume, 0 gives 0 and 128 gives about half, rounded down.
int MixerVolume(int fmodVolume)
{
    if (fmodVolume < 0) fmodVolume = 0;
    if (fmodVolume > kFullFmodVolume) fmodVolume = kFullFmodVolume;
    return fmodVolume * audio::kFullVolume / kFullFmodVolume;
}

// Channel 0 is the mixer's music stream.
int SlotOfChannel(int channel) { return channel == 0 ? audio::kMusicSlot : channel; }

// A linear search that returns the first open stream whose channel matches.
FSOUND_STREAM* StreamOnChannel(int channel)
{
    for (FSOUND_STREAM* stream : streams)
        if (stream->channel == channel) return stream;
    return nullptr;
}

// Clearing the channel means a later end notice for this slot finds no stream, so the stream's
// callback is not run.
void Halt(FSOUND_STREAM* stream)
{
    if (stream->channel == 0)
        audio::StopMusic();
    else if (stream->channel > 0)
        audio::StopChannel(stream->channel);
    stream->channel = -2;
}

// Maps the music slot back to channel 0. The channel is cleared before the callback, so the
// callback may play the stream again.
void OnEnd(int slot)
{
    FSOUND_STREAM* stream = StreamOnChannel(slot == audio::kMusicSlot ? 0 : slot);
    if (!stream) return;
    stream->channel = -2;
    if (stream->endCallback) stream->endCallback(stream, nullptr, 0, stream->userdata);
}

} // namespace

signed char FSOUND_Init(int, int maxsoftwarechannels, unsigned int)
{
    // Requests above the mixer's channel count are cut down to it.
    channelCount = maxsoftwarechannels < audio::kChannels ? maxsoftwarechannels : audio::kChannels;
    if (!audio::Start()) return 0;
    // The end handler is installed only once the mixer has started.
    audio::SetEndHandler(&OnEnd);
    masterVolume = kFullFmodVolume;
    return 1;
}

void FSOUND_Close()
{
    // Streams are marked idle before everything stops, so no end notice is attributed to them.
    for (FSOUND_STREAM* stream : streams) stream->channel = -2;
    audio::StopAll();
    audio::SetEndHandler(nullptr);
}

FSOUND_SAMPLE* FSOUND_Sample_Load(int, const char* name, unsigned int, int, int)
{
    audio::Sound* sound = name ? audio::OpenSound(name) : nullptr;
    return sound ? new FSOUND_SAMPLE{sound} : nullptr;
}

void FSOUND_Sample_Free(FSOUND_SAMPLE* sample)
{
    if (!sample) return;
    audio::FreeSound(sample->sound);
    delete sample;
}

int FSOUND_PlaySound(int channel, FSOUND_SAMPLE* sample)
{
    if (!sample) return -1;
    // A negative channel such as FSOUND_FREE passes through, and PlayChannel's result is returned
    // as the channel used.
    if (channel >= channelCount) return -1;
    // A stream holding that channel is stopped first, since the sample takes the channel over.
    if (FSOUND_STREAM* stream = channel >= 0 ? StreamOnChannel(channel) : nullptr) Halt(stream);
    return audio::PlayChannel(sample->sound, channel, false, MixerVolume(masterVolume));
}

signed char FSOUND_SetSFXMasterVolume(int volume)
{
    masterVolume = volume < 0 ? 0 : volume > kFullFmodVolume ? kFullFmodVolume : volume;
    // Channels that play a sample follow the master volume; stream channels keep theirs.
    for (int channel = audio::kNamedChannels; channel < audio::kChannels; ++channel)
        if (audio::VoiceOf(channel).sound && !StreamOnChannel(channel))
            audio::SetChannelVolume(channel, MixerVolume(masterVolume));
    return 1;
}

FSOUND_STREAM* FSOUND_Stream_Open(const char* name, unsigned int mode, int, int)
{
    audio::Sound* sound = name ? audio::OpenSound(name) : nullptr;
    if (!sound) return nullptr;
    FSOUND_STREAM* stream = new FSOUND_STREAM{sound, (mode & FSOUND_LOOP_NORMAL) != 0};
    streams.push_back(stream);
    return stream;
}

int FSOUND_Stream_Play(int channel, FSOUND_STREAM* stream)
{
    if (!stream || channel < 0 || channel >= channelCount) return -1;
    // If the stream already plays somewhere, that play is stopped first.
    if (stream->channel >= 0) Halt(stream);
    // A stream already on the target channel is only marked idle, because the new play replaces
    // its sound there. If playing fails, this stream also stays at -2.
    if (FSOUND_STREAM* other = StreamOnChannel(channel)) other->channel = -2;
    bool played;
    if (channel == 0)
        played = audio::PlayMusic(stream->sound, stream->loop, audio::kFullVolume);
    else
        played = audio::PlayChannel(stream->sound, channel, stream->loop, audio::kFullVolume) >= 0;
    if (!played) return -1;
    stream->channel = channel;
    return channel;
}

signed char FSOUND_Stream_Stop(FSOUND_STREAM* stream)
{
    if (!stream) return 0;
    if (stream->channel >= 0) Halt(stream);
    return 1;
}

signed char FSOUND_Stream_Close(FSOUND_STREAM* stream)
{
    if (!stream) return 0;
    FSOUND_Stream_Stop(stream);
    // The stream is taken out of the registry before it is freed.
    for (size_t i = 0; i < streams.size(); ++i)
        if (streams[i] == stream) {
            streams.erase(streams.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    audio::FreeSound(stream->sound);
    delete stream;
    return 1;
}

signed char FSOUND_Stream_SetEndCallback(FSOUND_STREAM* stream, FSOUND_STREAMCALLBACK callback,
                                         void* userdata)
{
    if (!stream) return 0;
    stream->endCallback = callback;
    stream->userdata = userdata;
    return 1;
}

signed char FSOUND_SetVolumeAbsolute(int channel, int volume)
{
    if (channel < 0 || channel >= channelCount) return 0;
    // Channel 0 maps to the music slot, so its volume goes to the music stream.
    if (SlotOfChannel(channel) == audio::kMusicSlot)
        audio::SetMusicVolume(MixerVolume(volume));
    else
        audio::SetChannelVolume(channel, MixerVolume(volume));
    return 1;
}
