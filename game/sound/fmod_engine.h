// CFmodEngine: the second sound engine. Effects play as samples and ambient sounds as
// streams; music comes from the eight playlists of the selected profile's music listing,
// each track of the game mapped to one playlist slot.
#pragma once

#include "game/sound/sound_lists.h"
#include "game/sound/sound_system.h"
#include "platform/fmod/fmod.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CFmodEngine : public CSoundEngine {
public:
    std::vector<FSOUND_SAMPLE*> samples;        // entry n = effect n; null where not loaded
    std::vector<FSOUND_STREAM*> ambientStreams; // entry n = ambient n
    std::array<std::vector<FSOUND_STREAM*>, kGameListingSlots> playlists;
    int32_t currentSlot;    // the slot music plays from; -1 before the first track
    uint16_t loadedProfile; // the profile whose listing the playlists hold
    int16_t streamIndex;    // the playing entry of the current slot; -1 when none
    int32_t pendingAmbient; // the ambient number last requested

    // The engine, started on the first call. Throws the integer 1 when a sound list cannot
    // be opened.
    static CFmodEngine* Instance();

    void PlaySfx(int32_t sfx) override;
    void PlayMusic(int32_t track) override;
    void PlayAmbient(int32_t ambient) override;
    // Frees everything and closes the library; destroys the engine when it is the running one.
    void Shutdown() override;

    static int32_t SelectSlotForTrack(int32_t track);
    int32_t TrackOfCurrentSlot() const;
    // Reads the selected profile's listing when the selection has changed since the last one.
    void LoadMusicListing();
    void LoadPlaylist(const std::string& path, int slot);
    // Starts the next playable entry of the current slot's playlist, from the first after the
    // last one.
    void PlayNext();
    void StartAmbient();

private:
    CFmodEngine();
    ~CFmodEngine() override = default;

    [[noreturn]] void Fail();
    void LoadAmbientList();
    void LoadSfxList();
    void ClosePlaylists();

    FSOUND_STREAM* playingMusic_ = nullptr; // the stream PlayNext started last, while it plays
    int32_t playingAmbient_ = -1;           // the ambient loop on channel 1; -1 for none
};

// Stream-end notices of the music and ambient streams; each runs on the engine that exists.
signed char MusicEndCallback(FSOUND_STREAM* stream, void* buff, int len, void* userdata);
signed char AmbientEndCallback(FSOUND_STREAM* stream, void* buff, int len, void* userdata);

// A profile volume 0 to 10 as an FMOD volume 0 to 255.
int FmodVolume(int8_t volume);
