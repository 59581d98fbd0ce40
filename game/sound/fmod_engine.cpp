// CFmodEngine: start-up, the sound lists, the music listing and its playlists, and the four
// requests. The library's end notices arrive on the main thread, between frames.
#include "game/sound/fmod_engine.h"

#include "game/app/control_loop.h"
#include "game/world/profile.h"
#include "game/world/world.h"

namespace {

// The running engine, or null; the stream-end notices go through it, so they do nothing once the
// engine is gone.
CFmodEngine* g_fmod = nullptr;

// Set until the first engine has started: the listing is not read during start-up.
bool g_listingSkip = true;
// Raised by each ambient request and cleared by StartAmbient or a stop, so the end notice's call
// to StartAmbient starts nothing unless a request is waiting.
bool g_ambientPending = false;

constexpr int kMusicChannel = 0;
constexpr int kAmbientChannel = 1;
// The ambient channel plays this much below the effects volume, down to 0: effects volume 5 gives
// 127, so the channel gets 95; volume 1 gives 25, so the channel gets 0.
constexpr int kAmbientQuieter = 32;

// While the application is still being built there is no selected profile yet.
uint16_t SelectedProfile()
{
    const CControlLoop* app = BuiltApp();
    // Profile 0 is used when there is no application or no world.
    return app && app->world ? app->world->selectedProfile : 0;
}

std::string SoundPath(const std::string& name) { return "Sound\\" + name; }

} // namespace

int FmodVolume(int8_t volume)
{
    // The result is truncated: 10 gives 255, 5 gives 127.5, stored as 127, and 0 gives 0.
    return static_cast<int>(static_cast<float>(volume) * 0.1f * 255);
}

CFmodEngine::CFmodEngine()
    : currentSlot(-1), loadedProfile(0), streamIndex(-1), pendingAmbient(-1)
{
    // The library is opened before the lists because the lists open samples and streams through
    // it.
    FSOUND_Init(44100, 32, FSOUND_INIT_GLOBALFOCUS);
    LoadMusicListing();
    LoadAmbientList();
    LoadSfxList();
    g_listingSkip = false;
}

CFmodEngine* CFmodEngine::Instance()
{
    // When the constructor throws, g_fmod stays null, so the next call tries a fresh start.
    if (!g_fmod)
        g_fmod = new CFmodEngine();
    return g_fmod;
}

// The half-built engine is not the instance yet: Shutdown only releases, the throw frees it.
void CFmodEngine::Fail()
{
    // Shutdown also closes the library that the constructor opened.
    Shutdown();
    throw 1;
}

void CFmodEngine::LoadAmbientList()
{
    std::vector<std::string> names;
    if (!ReadSoundList("Sound\\AMBLoad.kzp", names))
        Fail();
    // Ambient sounds loop until they are stopped or replaced.
    for (const std::string& name : names)
        ambientStreams.push_back(
            name.empty() ? nullptr
                         : FSOUND_Stream_Open(SoundPath(name).c_str(),
                                              FSOUND_STEREO | FSOUND_LOOP_NORMAL, 0, 0));
}

void CFmodEngine::LoadSfxList()
{
    std::vector<std::string> names;
    if (!ReadSoundList("Sound\\SFXLoad.kzp", names))
        Fail();
    // An empty name leaves a null entry, so every later effect keeps its number.
    for (const std::string& name : names)
        samples.push_back(name.empty() ? nullptr
                                       : FSOUND_Sample_Load(FSOUND_FREE, SoundPath(name).c_str(),
                                                            0, 0, 0));
}

int32_t CFmodEngine::SelectSlotForTrack(int32_t track)
{
    static constexpr int32_t slots[] = {0, 6, 1, 5, 5, 2, 3, 4};
    return track >= 0 && track < 8 ? slots[track] : 6;
}

int32_t CFmodEngine::TrackOfCurrentSlot() const
{
    static constexpr int32_t tracks[] = {0, 2, 5, 6, 7, 4, 1, 3};
    return currentSlot >= 0 && currentSlot < 8 ? tracks[currentSlot] : -1;
}

void CFmodEngine::ClosePlaylists()
{
    for (std::vector<FSOUND_STREAM*>& list : playlists) {
        while (!list.empty()) {
            // Each stream is stopped before it is closed. The lists are emptied from the back.
            FSOUND_Stream_Stop(list.back());
            FSOUND_Stream_Close(list.back());
            list.pop_back();
        }
    }
    // With the lists emptied, nothing plays and the next PlayNext starts from the first entry.
    streamIndex = -1;
    playingMusic_ = nullptr;
}

void CFmodEngine::LoadMusicListing()
{
    const uint16_t selected = SelectedProfile();
    // The playlists already hold this profile's listing, or the engine is still starting, so
    // nothing is reread.
    if (g_listingSkip || selected == loadedProfile)
        return;
    ClosePlaylists();
    loadedProfile = selected;
    // The old slot belonged to the old listing: the next track starts afresh.
    currentSlot = -1;
    std::string name = "Sound\\soundprofile0.kzl";
    // The character replaced is the digit before ".kzl". For example, profile 3 reads
    // "Sound\soundprofile3.kzl".
    name[name.size() - 5] = static_cast<char>('0' + selected);
    std::array<std::string, kGameListingSlots> lines;
    if (!ReadGameMusicListing(name, lines)) {
        // The default is written only when no file exists, but every slot uses the default
        // playlist in this run either way.
        WriteDefaultMusicListing(name);
        lines.fill(kDefaultPlaylist);
    }
    for (int slot = 0; slot < kGameListingSlots; ++slot)
        if (!lines[static_cast<size_t>(slot)].empty())
            LoadPlaylist(lines[static_cast<size_t>(slot)], slot);
}

void CFmodEngine::LoadPlaylist(const std::string& path, int slot)
{
    if (slot < 0 || slot >= kGameListingSlots)
        return;
    // A track that fails to open still takes its place in the list; PlayNext passes over entries
    // that cannot be played.
    for (const std::string& track : ReadGamePlaylist(path))
        playlists[static_cast<size_t>(slot)].push_back(
            FSOUND_Stream_Open(track.c_str(), FSOUND_STEREO, 0, 0));
}

void CFmodEngine::PlaySfx(int32_t sfx)
{
    const CProfile* profile = CProfile::Instance();
    if (sfx < 0 || profile->effectsMuted || static_cast<size_t>(sfx) >= samples.size() ||
        !samples[static_cast<size_t>(sfx)])
        return;
    // The master volume is set on each play, so a volume change is heard from the next effect.
    FSOUND_SetSFXMasterVolume(FmodVolume(profile->effectsVolume));
    FSOUND_PlaySound(FSOUND_FREE, samples[static_cast<size_t>(sfx)]);
}

void CFmodEngine::PlayAmbient(int32_t number)
{
    if (number == AmbientStop) {
        if (playingAmbient_ != -1 && static_cast<size_t>(playingAmbient_) < ambientStreams.size())
            FSOUND_Stream_Stop(ambientStreams[static_cast<size_t>(playingAmbient_)]);
        playingAmbient_ = -1;
        g_ambientPending = false;
        return;
    }
    const CProfile* profile = CProfile::Instance();
    if (number < 0 || profile->effectsMuted ||
        static_cast<size_t>(number) >= ambientStreams.size() ||
        !ambientStreams[static_cast<size_t>(number)])
        return;
    // The lava asks every frame: the loop that plays goes on.
    if (number == playingAmbient_)
        return;
    // The number is stored first because StartAmbient plays whatever is pending.
    pendingAmbient = number;
    g_ambientPending = true;
    StartAmbient();
}

void CFmodEngine::StartAmbient()
{
    if (!g_ambientPending)
        return;
    g_ambientPending = false;
    if (pendingAmbient < 0 || static_cast<size_t>(pendingAmbient) >= ambientStreams.size())
        return;
    FSOUND_STREAM* stream = ambientStreams[static_cast<size_t>(pendingAmbient)];
    // After a failed start nothing is recorded as playing, so asking again for the same number
    // retries.
    if (FSOUND_Stream_Play(kAmbientChannel, stream) < 0) {
        playingAmbient_ = -1;
        return;
    }
    playingAmbient_ = pendingAmbient;
    FSOUND_Stream_SetEndCallback(stream, &AmbientEndCallback, nullptr);
    const int volume = FmodVolume(CProfile::Instance()->effectsVolume);
    FSOUND_SetVolumeAbsolute(kAmbientChannel, volume > kAmbientQuieter ? volume - kAmbientQuieter : 0);
}

void CFmodEngine::PlayMusic(int32_t track)
{
    const CProfile* profile = CProfile::Instance();
    // While the music is muted every request is ignored, stops included. For that reason SetVolume
    // sends MusicStop before it sets the mute flag.
    if (track < MusicApplyVolume || profile->musicMuted)
        return;
    // A new profile's listing first, so its music plays even for the track that played.
    LoadMusicListing();
    // Only a track that still plays is left alone; a stopped one starts again.
    if (track == TrackOfCurrentSlot() && streamIndex != -1)
        return;
    // Only the music channel's volume changes; the playing stream goes on.
    if (track == MusicApplyVolume) {
        FSOUND_SetVolumeAbsolute(kMusicChannel, FmodVolume(profile->musicVolume));
        return;
    }
    if (track == MusicStop) {
        if (streamIndex != -1 && playingMusic_)
            FSOUND_Stream_Stop(playingMusic_);
        streamIndex = -1;
        playingMusic_ = nullptr;
        return;
    }
    if (track >= 0)
        currentSlot = SelectSlotForTrack(track);
    if (currentSlot >= 0 && !playlists[static_cast<size_t>(currentSlot)].empty()) {
        // PlayNext first advances the index, so -1 makes playback begin at entry 0.
        streamIndex = -1;
        PlayNext();
    }
}

void CFmodEngine::PlayNext()
{
    if (currentSlot < 0 || CProfile::Instance()->musicMuted)
        return;
    const std::vector<FSOUND_STREAM*>& list = playlists[static_cast<size_t>(currentSlot)];
    if (list.empty())
        return;
    // Entries that cannot be played are passed over; with none playable nothing plays.
    for (size_t tries = 0; tries < list.size(); ++tries) {
        ++streamIndex;
        // The index wraps round: in a list of 3 with index 2, the next index is 3, which becomes
        // 0.
        if (static_cast<size_t>(streamIndex) >= list.size())
            streamIndex = 0;
        FSOUND_STREAM* entry = list[static_cast<size_t>(streamIndex)];
        if (FSOUND_Stream_Play(kMusicChannel, entry) < 0)
            continue;
        playingMusic_ = entry;
        FSOUND_SetVolumeAbsolute(kMusicChannel, FmodVolume(CProfile::Instance()->musicVolume));
        // The end notice calls PlayNext, so the playlist advances entry by entry and starts over
        // after the last one.
        FSOUND_Stream_SetEndCallback(entry, &MusicEndCallback, nullptr);
        return;
    }
    // No entry could be played, so the state reads as stopped.
    streamIndex = -1;
    playingMusic_ = nullptr;
}

void CFmodEngine::Shutdown()
{
    while (!samples.empty()) {
        FSOUND_Sample_Free(samples.back());
        samples.pop_back();
    }
    while (!ambientStreams.empty()) {
        FSOUND_Stream_Close(ambientStreams.back());
        ambientStreams.pop_back();
    }
    ClosePlaylists();
    // The library is closed only after every sample and stream it made has been released.
    FSOUND_Close();
    // During Fail the half-built engine is not g_fmod, so it is not deleted here.
    if (g_fmod == this) {
        g_fmod = nullptr;
        delete this;
    }
}

signed char MusicEndCallback(FSOUND_STREAM*, void*, int, void*)
{
    if (g_fmod)
        g_fmod->PlayNext();
    return 0;
}

signed char AmbientEndCallback(FSOUND_STREAM*, void*, int, void*)
{
    if (g_fmod)
        g_fmod->StartAmbient();
    return 0;
}
