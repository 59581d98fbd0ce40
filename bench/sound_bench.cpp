// Mixing cost of the FMOD stand-in against SDL_mixer playing the same files directly: 30
// effects on the free channels, the music stream on channel 0 and an ambient loop on channel
// 1, mixed as fast as SDL's disk driver takes it. Printed: process CPU seconds per second of
// audio for each, and their ratio.
#include "platform/fmod/fmod.h"
#include "tools/makeworld/audio_files.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace {

constexpr int kRate = 44100;
constexpr double kAudioSeconds = 20;
std::atomic<long long> mixedFrames{0};

void CountMix(void*, Uint8*, int length) { mixedFrames += length / 4; }

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// CPU seconds per second of audio while the mixer runs for kAudioSeconds of audio.
double Measure()
{
    mixedFrames = 0;
    const double start = CpuSeconds();
    while (mixedFrames < static_cast<long long>(kAudioSeconds * kRate)) SDL_Delay(1);
    return (CpuSeconds() - start) * kRate / static_cast<double>(mixedFrames);
}

void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

} // namespace

int main()
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    const std::string folder = "/tmp/vantro-sound-bench";
    std::system(("mkdir -p " + folder).c_str());
    using makeworld::RenderTones;
    Write(folder + "/effect.wav", makeworld::EncodeWav(RenderTones(30, {{0, 30, 1500, 0.02}})));
    Write(folder + "/ambient.wav", makeworld::EncodeWav(RenderTones(2, {{0, 2, 200, 0.1}})));
    Write(folder + "/music.ogg", makeworld::EncodeOgg(RenderTones(30, {{0, 30, 440, 0.3}})));

    // The stand-in, as the FMOD engine drives it.
    FSOUND_Init(kRate, 32, FSOUND_INIT_GLOBALFOCUS);
    Mix_SetPostMix(&CountMix, nullptr);
    FSOUND_SAMPLE* sample = FSOUND_Sample_Load(FSOUND_FREE, (folder + "/effect.wav").c_str(), 0, 0, 0);
    FSOUND_STREAM* music = FSOUND_Stream_Open((folder + "/music.ogg").c_str(), FSOUND_STEREO, 0, 0);
    FSOUND_STREAM* ambient = FSOUND_Stream_Open((folder + "/ambient.wav").c_str(),
                                                FSOUND_STEREO | FSOUND_LOOP_NORMAL, 0, 0);
    if (!sample || !music || !ambient) {
        std::fprintf(stderr, "sound_bench: the mixer or the files could not be opened\n");
        return 1;
    }
    FSOUND_Stream_Play(0, music);
    FSOUND_Stream_Play(1, ambient);
    for (int i = 0; i < 30; ++i) FSOUND_PlaySound(FSOUND_FREE, sample);
    const double standIn = Measure();
    FSOUND_Close();

    // The floor: SDL_mixer itself on the same device with the same files.
    Mix_Chunk* effect = Mix_LoadWAV((folder + "/effect.wav").c_str());
    Mix_Chunk* loop = Mix_LoadWAV((folder + "/ambient.wav").c_str());
    Mix_Music* stream = Mix_LoadMUS((folder + "/music.ogg").c_str());
    Mix_PlayMusic(stream, 0);
    Mix_PlayChannel(1, loop, -1);
    for (int channel = 2; channel < 32; ++channel) Mix_PlayChannel(channel, effect, 0);
    const double floor = Measure();
    Mix_HaltChannel(-1);
    Mix_HaltMusic();

    std::printf("stand-in: %.4f CPU s per audio s\n", standIn);
    std::printf("SDL_mixer directly: %.4f CPU s per audio s\n", floor);
    std::printf("ratio: %.2f (target at most 1.2)\n", standIn / floor);
    FSOUND_Sample_Free(sample);
    FSOUND_Stream_Close(music);
    FSOUND_Stream_Close(ambient);
    Mix_FreeChunk(effect);
    Mix_FreeChunk(loop);
    Mix_FreeMusic(stream);
    std::system(("rm -rf " + folder).c_str());
    return 0;
}
