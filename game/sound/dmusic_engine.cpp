// CDirectMusicEngine: start-up, the segment lists and the script, and the four requests.
#include "game/sound/dmusic_engine.h"

#include "game/sound/sound_lists.h"
#include "game/world/profile.h"

#include <string>

namespace {

// The engine created by the first Instance call. Shutdown sets this back to null only when it runs
// on this same object.
CDirectMusicEngine* g_directMusic = nullptr;

// DirectMusic volumes are in hundredths of a decibel, so -750 is -7.5 dB, the same level
// DirectMusicVolume gives for volume 5.
constexpr LONG kStartLevel = -750;
// DirectMusic's lowest volume level, used when the volume is 0.
constexpr int32_t kSilentLevel = -9600;
// Tracks 0-4 are played by the script; track t from 5 upward is music[t - 5].
constexpr int32_t kFirstListTrack = 5; // tracks from here on are music-list entries
constexpr DWORD kPerformanceChannels = 32;

// Stops all playback first, then unloads each segment from the performance and drops the loader's
// cached copy, and only after that releases the list's own references; null entries are skipped.
void ReleaseList(std::vector<IDirectMusicSegment8*>& list, IDirectMusicPerformance8* performance,
                 IDirectMusicLoader8* loader)
{
    if (list.empty())
        return;
    if (performance)
        performance->Stop(nullptr, nullptr, 0, 0);
    for (IDirectMusicSegment8* segment : list)
        if (segment) {
            if (performance)
                segment->Unload(performance);
            if (loader)
                loader->ReleaseObjectByUnknown(segment);
        }
    for (IDirectMusicSegment8* segment : list)
        if (segment)
            segment->Release();
    list.clear();
}

template <class T> void ReleaseAndClear(T*& object)
{
    if (object)
        object->Release();
    object = nullptr;
}

std::wstring Wide(const std::string& name)
{
    std::wstring wide(name.size() + 1, L'\0');
    const int n = MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, wide.data(),
                                      static_cast<int>(wide.size()));
    // The count n includes the terminator, so n - 1 is the length. A failed conversion returns 0
    // and gives an empty name.
    wide.resize(n > 0 ? static_cast<size_t>(n - 1) : 0);
    return wide;
}

} // namespace

int32_t DirectMusicVolume(int8_t volume)
{
    // Each step is 1.5 dB down from 0 dB at volume 10. For example, volume 10 gives 0, volume 5
    // gives -750 and volume 1 gives -1350.
    return volume == 0 ? kSilentLevel : (static_cast<int32_t>(volume) - 10) * 150;
}

CDirectMusicEngine::CDirectMusicEngine()
    : loader(nullptr), performance(nullptr), effectsPath(nullptr), musicPath(nullptr),
      script(nullptr), currentTrack(-1), rememberedTrack(-1), currentAmbient(-1)
{
    // COM must be initialized on this thread before the CoCreateInstance calls; CoUninitialize in
    // Shutdown balances this call.
    CoInitialize(nullptr);
    if (FAILED(CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC,
                                IID_IDirectMusicLoader8, reinterpret_cast<void**>(&loader))) ||
        FAILED(CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC,
                                IID_IDirectMusicPerformance8,
                                reinterpret_cast<void**>(&performance))))
        Fail();
    if (FAILED(performance->InitAudio(nullptr, nullptr, nullptr,
                                      DMUS_APATH_SHARED_STEREOPLUSREVERB, kPerformanceChannels,
                                      DMUS_AUDIOF_ALL, nullptr)))
        Fail();
    // Effects and music use separate paths, so each SetVolume changes only its own group of
    // sounds.
    if (FAILED(performance->CreateStandardAudioPath(DMUS_APATH_SHARED_STEREOPLUSREVERB,
                                                    kPerformanceChannels, TRUE, &effectsPath)) ||
        FAILED(performance->CreateStandardAudioPath(DMUS_APATH_SHARED_STEREOPLUSREVERB,
                                                    kPerformanceChannels, TRUE, &musicPath)))
        Fail();
    effectsPath->SetVolume(kStartLevel, 0);
    musicPath->SetVolume(kStartLevel, 0);
    // The lists load in this order. When any step throws, Fail's Shutdown releases whatever was
    // loaded before it.
    LoadSfxList();
    LoadAmbientList();
    LoadMusic();
    currentTrack = -1;
    rememberedTrack = -1;
    currentAmbient = -1;
}

CDirectMusicEngine* CDirectMusicEngine::Instance()
{
    // When construction throws, the exception leaves this function before the assignment, so
    // g_directMusic stays null and the next call tries again.
    if (!g_directMusic)
        g_directMusic = new CDirectMusicEngine();
    return g_directMusic;
}

// The half-built engine is not the instance yet, so Shutdown only releases; the throw then
// frees the object.
void CDirectMusicEngine::Fail()
{
    Shutdown();
    throw 1;
}

void CDirectMusicEngine::LoadSegmentList(const char* path, std::vector<IDirectMusicSegment8*>& list,
                                         bool loop)
{
    std::vector<std::string> names;
    const bool opened = ReadSoundList(path, names);
    // Setting the loader's search directory here makes each name in the list resolve inside
    // Sound\.
    if (FAILED(loader->SetSearchDirectory(GUID_DirectMusicAllTypes, L"Sound\\", FALSE)))
        Fail();
    if (!opened)
        Fail();
    for (const std::string& name : names) {
        IDirectMusicSegment8* segment = nullptr;
        // An empty entry keeps the numbers of the names after it.
        if (!name.empty() &&
            SUCCEEDED(loader->LoadObjectFromFile(CLSID_DirectMusicSegment, IID_IDirectMusicSegment8,
                                                 Wide(name).c_str(),
                                                 reinterpret_cast<void**>(&segment))) &&
            segment) {
            // A segment must be downloaded to this performance before it can play here; Unload in
            // ReleaseList undoes this.
            segment->Download(performance);
            if (loop) {
                // Loop points of 0,0 loop the whole segment, and infinite repeats keep ambient and
                // music running until StopEx stops them.
                segment->SetLoopPoints(0, 0);
                segment->SetRepeats(DMUS_SEG_REPEAT_INFINITE);
            }
        } else {
            segment = nullptr;
        }
        // A name that fails to load still adds a null entry, so later indices do not shift.
        list.push_back(segment);
    }
}

void CDirectMusicEngine::LoadSfxList() { LoadSegmentList("Sound\\SFXload.kzp", effects, false); }

void CDirectMusicEngine::LoadAmbientList() { LoadSegmentList("Sound\\AMBload.kzp", ambient, true); }

void CDirectMusicEngine::LoadMusic()
{
    if (FAILED(loader->LoadObjectFromFile(CLSID_DirectMusicScript, IID_IDirectMusicScript8,
                                          L"Vantro.spt", reinterpret_cast<void**>(&script))) ||
        !script)
        Fail();
    if (FAILED(script->Init(performance, nullptr)))
        Fail();
    // The script's Init routine runs before the music list is read; tracks 0-4 depend only on the
    // script.
    if (FAILED(script->CallRoutine(L"Init", nullptr)))
        Fail();
    LoadSegmentList("Sound\\BGMload.kzp", music, true);
}

void CDirectMusicEngine::CallScript(const wchar_t* routine)
{
    if (script)
        script->CallRoutine(routine, nullptr);
}

IDirectMusicSegment8* CDirectMusicEngine::MusicEntry(int32_t track) const
{
    // For example, track 7 reads music[2]. Tracks below 5, or past the end of the list, give null.
    const int32_t index = track - kFirstListTrack;
    if (index < 0 || static_cast<size_t>(index) >= music.size())
        return nullptr;
    return music[static_cast<size_t>(index)];
}

// Script tracks (and -1) stop through the script, list tracks by their segment.
void CDirectMusicEngine::StopTrack(int32_t track)
{
    // This branch also covers -1, so stopping when no track is set still calls the script's Stop.
    if (track < kFirstListTrack) {
        CallScript(L"Stop");
        return;
    }
    if (IDirectMusicSegment8* segment = MusicEntry(track))
        performance->StopEx(segment, 0, 0);
}

void CDirectMusicEngine::PlaySfx(int32_t sfx)
{
    const CProfile* profile = CProfile::Instance();
    if (sfx < 0 || profile->effectsMuted || static_cast<size_t>(sfx) >= effects.size() ||
        !effects[static_cast<size_t>(sfx)])
        return;
    effectsPath->SetVolume(DirectMusicVolume(profile->effectsVolume), 0);
    // The volume is applied again before each play, so a change in the profile takes effect on the
    // next sound. Secondary segments can overlap one another and the music.
    performance->PlaySegmentEx(effects[static_cast<size_t>(sfx)], nullptr, nullptr,
                               DMUS_SEGF_SECONDARY, 0, nullptr, nullptr, effectsPath);
}

void CDirectMusicEngine::PlayAmbient(int32_t number)
{
    const CProfile* profile = CProfile::Instance();
    // A request of -1 stops the current loop. A request for the loop that is already playing is
    // ignored.
    if (number == -1) {
        if (currentAmbient != -1) {
            if (static_cast<size_t>(currentAmbient) < ambient.size() &&
                ambient[static_cast<size_t>(currentAmbient)])
                performance->StopEx(ambient[static_cast<size_t>(currentAmbient)], 0, 0);
            currentAmbient = -1;
        }
        return;
    }
    if (number < 0 || profile->effectsMuted || number == currentAmbient ||
        static_cast<size_t>(number) >= ambient.size() || !ambient[static_cast<size_t>(number)])
        return;
    IDirectMusicSegment8* previous =
        currentAmbient == -1 ? nullptr : ambient[static_cast<size_t>(currentAmbient)];
    currentAmbient = number;
    effectsPath->SetVolume(DirectMusicVolume(profile->effectsVolume), 0);
    // Passing the old loop as the segment to stop ends it at the moment the new one starts.
    performance->PlaySegmentEx(ambient[static_cast<size_t>(number)], nullptr, nullptr,
                               DMUS_SEGF_SECONDARY, 0, nullptr, previous, effectsPath);
}

void CDirectMusicEngine::PlayMusic(int32_t track)
{
    const CProfile* profile = CProfile::Instance();
    if (track < MusicApplyVolume)
        return;
    if (profile->musicMuted) {
        // Only a real track waits for the resume; a stop forgets it, and the resume and the
        // volume requests of unmuting must not replace it.
        if (track >= 0 && track < MusicStop)
            rememberedTrack = track;
        else if (track == MusicStop)
            rememberedTrack = -1;
        return;
    }
    // Asking again for the track that is playing does nothing, so the song is not restarted.
    if (track == currentTrack && track != -1)
        return;
    if (track == MusicApplyVolume) {
        if (script) {
            script->SetVariableNumber(L"Volume", DirectMusicVolume(profile->musicVolume), nullptr);
            CallScript(L"SetVolume");
        }
        return;
    }
    if (track == MusicStop) {
        // The stopped track is remembered, so a later MusicResume plays it again.
        rememberedTrack = currentTrack;
        currentTrack = -1;
        StopTrack(rememberedTrack);
        return;
    }
    if (track > MusicStop)
        return;
    // A new track moves the current one into rememberedTrack. A resume sets current to the
    // remembered track; for example, after a stop of 7, resume sets current to 7, stops 7, then
    // plays it again.
    if (track != MusicResume) {
        rememberedTrack = currentTrack;
        currentTrack = track;
    } else {
        currentTrack = rememberedTrack;
    }
    if (rememberedTrack != -1)
        StopTrack(rememberedTrack);
    if (currentTrack < kFirstListTrack) {
        // Tracks 0-4 are started by setting the script's Playing variable. If setting it fails,
        // PlayBGM is skipped.
        if (!script || FAILED(script->SetVariableNumber(L"Playing", currentTrack, nullptr)))
            return;
        CallScript(L"PlayBGM");
        return;
    }
    IDirectMusicSegment8* stopOnStart = nullptr;
    // For example, switching from track 6 to track 8 passes segment 6 to be stopped when 8 starts.
    // Coming from script track 2, the script's Stop is called instead.
    if (rememberedTrack != currentTrack && rememberedTrack != -1) {
        if (rememberedTrack < kFirstListTrack)
            CallScript(L"Stop");
        else
            stopOnStart = MusicEntry(rememberedTrack);
    }
    IDirectMusicSegment8* segment = MusicEntry(currentTrack);
    if (!segment)
        return;
    musicPath->SetVolume(DirectMusicVolume(profile->musicVolume), 0);
    performance->PlaySegmentEx(segment, nullptr, nullptr, DMUS_SEGF_SECONDARY, 0, nullptr,
                               stopOnStart, musicPath);
}

void CDirectMusicEngine::Shutdown()
{
    // Segments are unloaded while the performance and loader still exist; the script is stopped
    // first when a track is set.
    ReleaseList(ambient, performance, loader);
    ReleaseList(effects, performance, loader);
    if (script) {
        if (currentTrack != -1)
            CallScript(L"Stop");
        if (loader)
            loader->ReleaseObjectByUnknown(script);
        ReleaseAndClear(script);
    }
    ReleaseList(music, performance, loader);
    ReleaseAndClear(loader);
    if (performance) {
        // The performance must be closed down before it is released.
        performance->CloseDown();
        ReleaseAndClear(performance);
    }
    ReleaseAndClear(effectsPath);
    ReleaseAndClear(musicPath);
    CoUninitialize();
    if (g_directMusic == this) {
        g_directMusic = nullptr;
        // After delete this, no member can be used.
        delete this;
    }
}
