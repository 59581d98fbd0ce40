// CDirectMusicEngine: the first-choice sound engine. Effects and ambient loops play on the
// effects path, music segments on the music path, and the music script plays tracks 0 to 4.
#pragma once

#include "game/sound/sound_system.h"
#include "platform/dmusic/dmusic.h"

#include <cstdint>
#include <vector>

class CDirectMusicEngine : public CSoundEngine {
public:
    IDirectMusicLoader8* loader;
    IDirectMusicPerformance8* performance;
    IDirectMusicAudioPath8* effectsPath;
    IDirectMusicAudioPath8* musicPath;
    std::vector<IDirectMusicSegment8*> effects; // entry n = effect n; null where not loaded
    std::vector<IDirectMusicSegment8*> ambient; // entry n = ambient n; each loops
    std::vector<IDirectMusicSegment8*> music;   // entry k = track k + 5; each loops
    IDirectMusicScript8* script;                // plays tracks 0 to 4
    int32_t currentTrack;    // -1 when no music plays
    int32_t rememberedTrack; // the track a resume plays; -1 for none
    int32_t currentAmbient;  // -1 when no ambient sound plays

    // The engine, started on the first call. Throws the integer 1 when it cannot start.
    static CDirectMusicEngine* Instance();

    void PlaySfx(int32_t sfx) override;
    void PlayMusic(int32_t track) override;
    void PlayAmbient(int32_t ambient) override;
    // Stops and releases everything; destroys the engine when it is the running one.
    void Shutdown() override;

private:
    CDirectMusicEngine();
    ~CDirectMusicEngine() override = default;

    [[noreturn]] void Fail();
    void LoadSfxList();
    void LoadAmbientList();
    void LoadMusic();
    void LoadSegmentList(const char* path, std::vector<IDirectMusicSegment8*>& list, bool loop);
    void CallScript(const wchar_t* routine);
    void StopTrack(int32_t track);
    IDirectMusicSegment8* MusicEntry(int32_t track) const;
};

// Level of a profile volume in hundredths of a decibel: 0 is silence (-9600), 10 full (0),
// 150 less for each step below.
int32_t DirectMusicVolume(int8_t volume);
