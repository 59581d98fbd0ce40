// The SDL_mixer device shared by the sound stand-ins. SDL_mixer calls its finish hooks on
// the audio thread with the device locked, so the hooks only note which play ended; the
// event pump hands the notices to the stand-ins on the main thread.
#include "platform/core/audio.h"

#include "platform/core/internal.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace plat::audio {

struct Sound {
    std::string file;           // the resolved path
    Mix_Chunk* chunk = nullptr; // decoded at the first play on a channel
};

namespace {

constexpr int kSlots = kChannels + 1; // index 0 is the music stream, 1 + n channel n
constexpr int kChunkFrames = 512;     // one mix: about 11.6 ms
constexpr int kPacedChunkFrames = 2048; // fewer, larger mixes while the capture follows the clock
constexpr int kBytesPerFrame = 4;     // 16-bit stereo
constexpr int kFreeGroup = 1;         // the channels that free-channel requests take

int Index(int slot) { return slot == kMusicSlot ? 0 : slot + 1; }

bool started = false;
bool startFailed = false;
SDL_AudioDeviceID device = 0;
SDL_threadID mainThread = 0;
Mix_Music* music = nullptr; // the stream now open for the music slot

std::array<Voice, kSlots> voices;
// Each play gets a new number; a hook on the audio thread copies the number of the play
// that ended, so a notice for an older play is recognised and dropped.
std::array<std::atomic<uint32_t>, kSlots> playNumber{};
std::array<std::atomic<uint32_t>, kSlots> endedNumber{};
std::atomic<bool> endsPending{false};
EndHandler endHandler = nullptr;

// ---- Capture ----

FILE* capture = nullptr;
std::atomic<uint64_t> capturedFrames{0};
uint32_t captureStartTicks = 0;
bool pacingGivenUp = false;
std::mutex mixedMutex;
std::condition_variable mixed; // told after every captured block

void WriteLe(FILE* file, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), file);
}

// A 44-byte WAV header for `dataBytes` bytes of 16-bit stereo samples.
void WriteWavHeader(FILE* file, uint32_t dataBytes)
{
    std::fwrite("RIFF", 1, 4, file);
    WriteLe(file, 36 + dataBytes, 4);
    std::fwrite("WAVEfmt ", 1, 8, file);
    WriteLe(file, 16, 4);
    WriteLe(file, 1, 2); // PCM
    WriteLe(file, 2, 2);
    WriteLe(file, kRate, 4);
    WriteLe(file, kRate * kBytesPerFrame, 4);
    WriteLe(file, kBytesPerFrame, 2);
    WriteLe(file, 16, 2);
    std::fwrite("data", 1, 4, file);
    WriteLe(file, dataBytes, 4);
}

// Runs on the audio thread after each mix, with the device locked. The header is kept
// right after every block, so the file is whole whenever the game stops.
void CaptureMix(void*, Uint8* stream, int length)
{
    if (!capture) return;
    std::fwrite(stream, 1, static_cast<size_t>(length), capture);
    capturedFrames += static_cast<uint64_t>(length / kBytesPerFrame);
    const uint32_t bytes = static_cast<uint32_t>(capturedFrames * kBytesPerFrame);
    std::fseek(capture, 4, SEEK_SET);
    WriteLe(capture, 36 + bytes, 4);
    std::fseek(capture, 40, SEEK_SET);
    WriteLe(capture, bytes, 4);
    std::fseek(capture, 0, SEEK_END);
    std::fflush(capture);
    std::lock_guard<std::mutex> lock(mixedMutex);
    mixed.notify_all();
}

// Under the scripted clock the capture follows game time: after each present the device
// runs until it has mixed up to the clock and is then paused, so what the file holds at
// second s is what the game played at second s, however fast the frames run.
void PaceCapture(uint32_t ticks)
{
    if (!capture || !device || pacingGivenUp) return;
    const uint64_t target = static_cast<uint64_t>(ticks - captureStartTicks) * kRate / 1000;
    if (capturedFrames < target) {
        SDL_PauseAudioDevice(device, 0);
        // A device that stops mixing ends the pacing rather than the game.
        const auto allowed =
            std::chrono::milliseconds(2000 + 2 * (target - capturedFrames) * 1000 / kRate);
        std::unique_lock<std::mutex> lock(mixedMutex);
        if (!mixed.wait_for(lock, allowed, [&] { return capturedFrames >= target; })) {
            std::fprintf(stderr, "audio capture: the device stopped; pacing ends\n");
            pacingGivenUp = true;
        }
    }
    if (!pacingGivenUp) SDL_PauseAudioDevice(device, 1);
}

void OpenCapture()
{
    const char* path = std::getenv("VANTRO_AUDIO_CAPTURE");
    if (!path || !*path) return;
    capture = std::fopen(path, "wb");
    if (!capture) {
        std::fprintf(stderr, "audio capture: cannot write %s\n", path);
        return;
    }
    WriteWavHeader(capture, 0);
    std::fflush(capture);
    captureStartTicks = Ticks();
    Mix_SetPostMix(&CaptureMix, nullptr);
    if (VirtualClock()) {
        // Nothing is mixed ahead of the clock: the device runs only when a present asks.
        if (device) SDL_PauseAudioDevice(device, 1);
        SetPresentHook(&PaceCapture);
    }
}

// ---- Finish hooks (audio thread, device locked) ----

void NoteEnd(int index)
{
    // Ends caused by the main thread's own stop or replacement are no natural ends.
    if (SDL_ThreadID() == mainThread) return;
    endedNumber[index] = playNumber[index].load();
    endsPending = true;
}

void MusicFinished() { NoteEnd(0); }
void ChannelFinished(int channel)
{
    if (channel >= 0 && channel < kChannels) NoteEnd(channel + 1);
}

// A new play number for the slot, so any end still noted for the old play is stale.
void NewPlay(int index)
{
    ++playNumber[index];
    endedNumber[index] = 0;
}

int MixerVolume(int volume) { return volume < 0 ? 0 : volume > kFullVolume ? kFullVolume : volume; }

// The device lock is the one SDL_mixer mixes under.
void Lock() { SDL_LockAudioDevice(device); }
void Unlock() { SDL_UnlockAudioDevice(device); }

SDL_AudioDeviceID FindOpenDevice()
{
    for (SDL_AudioDeviceID id = 1; id < 64; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
    return 0;
}

// Headless, a paced capture mixes on SDL's disk driver writing to /dev/null, which runs
// about ten times faster than real time whenever it is not paused; otherwise the dummy
// driver mixes in real time.
bool OpenDevice()
{
    if (Headless()) {
        const char* path = std::getenv("VANTRO_AUDIO_CAPTURE");
        if (path && *path && VirtualClock()) {
            // The disk driver announces itself as a critical message; it is no news here.
            const SDL_LogPriority priority = SDL_LogGetPriority(SDL_LOG_CATEGORY_AUDIO);
            SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_NUM_LOG_PRIORITIES);
            // The disk driver's file and delay come from the environment, set at start-up.
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
            const bool opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
                                Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kPacedChunkFrames) == 0;
            SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, priority);
            if (opened) return true;
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        UseHeadlessDrivers();
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "SDL audio could not start: %s\n", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
        std::fprintf(stderr, "SDL_mixer could not open the device: %s\n", Mix_GetError());
        return false;
    }
    return true;
}

} // namespace

bool Start()
{
    if (started) return true;
    if (startFailed) return false;
    StartSession(); // the script says whether the clock is scripted
    mainThread = SDL_ThreadID();
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (!OpenDevice()) {
        startFailed = true;
        return false;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kNamedChannels);
    Mix_GroupChannels(kNamedChannels, kChannels - 1, kFreeGroup);
    Mix_HookMusicFinished(&MusicFinished);
    Mix_ChannelFinished(&ChannelFinished);
    device = FindOpenDevice();
    started = true;
    OpenCapture();
    return true;
}

bool Started() { return started; }

Sound* OpenSound(const std::string& windowsPath)
{
    if (!started) return nullptr;
    const std::string file = ResolvePath(windowsPath);
    // Opening it as a stream reads the headers: missing, empty and corrupt files fail here.
    Mix_Music* probe = Mix_LoadMUS(file.c_str());
    if (!probe) return nullptr;
    Mix_FreeMusic(probe);
    Sound* sound = new Sound;
    sound->file = file;
    return sound;
}

void FreeSound(Sound* sound)
{
    if (!sound) return;
    if (voices[0].sound == sound) StopMusic();
    for (int channel = 0; channel < kChannels; ++channel)
        if (voices[Index(channel)].sound == sound) StopChannel(channel);
    if (sound->chunk) Mix_FreeChunk(sound->chunk);
    delete sound;
}

const std::string& SoundFile(const Sound* sound)
{
    static const std::string none;
    return sound ? sound->file : none;
}

bool PlayMusic(Sound* sound, bool loop, int volume)
{
    if (!started || !sound) return false;
    Mix_Music* next = Mix_LoadMUS(sound->file.c_str());
    if (!next) return false;
    Lock();
    NewPlay(0);
    Mix_VolumeMusic(MixerVolume(volume));
    const bool playing = Mix_PlayMusic(next, loop ? -1 : 0) == 0;
    Unlock();
    if (music) Mix_FreeMusic(music);
    music = next;
    voices[0] = playing ? Voice{sound, volume, loop} : Voice{};
    return playing;
}

void StopMusic()
{
    if (!started) return;
    Lock();
    NewPlay(0);
    Mix_HaltMusic();
    Unlock();
    if (music) Mix_FreeMusic(music);
    music = nullptr;
    voices[0] = Voice{};
}

void SetMusicVolume(int volume)
{
    if (!started) return;
    Mix_VolumeMusic(MixerVolume(volume));
    if (voices[0].sound) voices[0].volume = volume;
}

int PlayChannel(Sound* sound, int channel, bool loop, int volume)
{
    if (!started || !sound || channel < -1 || channel >= kChannels) return -1;
    if (!sound->chunk) sound->chunk = Mix_LoadWAV(sound->file.c_str());
    if (!sound->chunk) return -1;
    Lock();
    int played = channel;
    if (played < 0) {
        // The group of free-channel requests: a free one, else the oldest of them.
        played = Mix_GroupAvailable(kFreeGroup);
        if (played < kNamedChannels) played = Mix_GroupOldest(kFreeGroup);
        if (played < kNamedChannels) played = kNamedChannels;
    }
    NewPlay(Index(played));
    Mix_Volume(played, MixerVolume(volume));
    const int result = Mix_PlayChannel(played, sound->chunk, loop ? -1 : 0);
    Unlock();
    if (result < 0) {
        voices[Index(played)] = Voice{};
        return -1;
    }
    voices[Index(played)] = Voice{sound, volume, loop};
    return played;
}

void StopChannel(int channel)
{
    if (!started || channel < 0 || channel >= kChannels) return;
    Lock();
    NewPlay(Index(channel));
    Mix_HaltChannel(channel);
    Unlock();
    voices[Index(channel)] = Voice{};
}

void SetChannelVolume(int channel, int volume)
{
    if (!started || channel < 0 || channel >= kChannels) return;
    Mix_Volume(channel, MixerVolume(volume));
    if (voices[Index(channel)].sound) voices[Index(channel)].volume = volume;
}

void StopAll()
{
    StopMusic();
    for (int channel = 0; channel < kChannels; ++channel) StopChannel(channel);
}

Voice VoiceOf(int slot)
{
    if (slot < kMusicSlot || slot >= kChannels) return Voice{};
    return voices[Index(slot)];
}

void SetEndHandler(EndHandler handler) { endHandler = handler; }

void DeliverEndNotices()
{
    if (!endsPending.exchange(false)) return;
    for (int index = 0; index < kSlots; ++index) {
        const uint32_t ended = endedNumber[index];
        if (ended == 0 || ended != playNumber[index]) continue;
        endedNumber[index] = 0;
        if (!voices[index].sound) continue;
        voices[index] = Voice{};
        if (endHandler) endHandler(index == 0 ? kMusicSlot : index - 1);
    }
}

int VolumeOfHundredthsDb(int32_t level)
{
    if (level >= 0) return kFullVolume;
    const double gain = std::pow(10.0, static_cast<double>(level) / 2000.0);
    return static_cast<int>(std::lround(gain * kFullVolume));
}

void FinishForTests(int slot)
{
    if (slot < kMusicSlot || slot >= kChannels) return;
    const int index = Index(slot);
    Lock();
    if (slot == kMusicSlot)
        Mix_HaltMusic();
    else
        Mix_HaltChannel(slot);
    endedNumber[index] = playNumber[index].load();
    endsPending = true;
    Unlock();
}

uint64_t CapturedFrames() { return capturedFrames; }

} // namespace plat::audio
