// The DirectMusic stand-in on the shared SDL_mixer device: the loader, the performance with
// its audio paths, sound-file segments and the text script.
#include "platform/dmusic/dmusic.h"

#include "platform/core/audio.h"
#include "platform/core/internal.h"

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace audio = plat::audio;

const GUID GUID_DirectMusicAllTypes = {0xD2AC2893, 0xB39B, 0x11D1, {0x87, 0x04, 0x00, 0x60, 0x08, 0x93, 0xB1, 0xBD}};
const CLSID CLSID_DirectMusicLoader = {0xD2AC2892, 0xB39B, 0x11D1, {0x87, 0x04, 0x00, 0x60, 0x08, 0x93, 0xB1, 0xBD}};
const CLSID CLSID_DirectMusicPerformance = {0xD2AC2881, 0xB39B, 0x11D1, {0x87, 0x04, 0x00, 0x60, 0x08, 0x93, 0xB1, 0xBD}};
const CLSID CLSID_DirectMusicSegment = {0xD2AC2882, 0xB39B, 0x11D1, {0x87, 0x04, 0x00, 0x60, 0x08, 0x93, 0xB1, 0xBD}};
const CLSID CLSID_DirectMusicScript = {0x810B5013, 0xE88D, 0x11D2, {0x8B, 0xC1, 0x00, 0x60, 0x08, 0x93, 0xB1, 0xB6}};
const IID IID_IDirectMusicLoader8 = {0x19E7C08C, 0x0A44, 0x4E6A, {0xA1, 0x16, 0x59, 0x5A, 0x7C, 0xD5, 0xDE, 0x8C}};
const IID IID_IDirectMusicPerformance8 = {0x679C4137, 0xC62E, 0x4147, {0xB2, 0xB4, 0x9D, 0x56, 0x9A, 0xCB, 0x25, 0x4C}};
const IID IID_IDirectMusicSegment8 = {0xC6784488, 0x41A3, 0x418F, {0xAA, 0x15, 0xB3, 0x50, 0x93, 0xBA, 0x42, 0xD4}};
const IID IID_IDirectMusicScript8 = {0x2252373A, 0x5814, 0x489B, {0x82, 0x09, 0x31, 0xFE, 0xDE, 0xBA, 0xF1, 0x37}};

namespace plat::dmusic {
namespace {
// When true, CoCreateInstance fails for every class.
bool failCreation = false;
}
void SetFault(bool fail) { failCreation = fail; }
} // namespace plat::dmusic

namespace {

// Reference counting shared by the stand-in's objects.
template <class Interface>
class Counted : public Interface {
public:
    // Objects start with one reference, which belongs to the creator. The object deletes itself
    // when the count reaches 0, and the remaining count is returned.
    ULONG Release() override
    {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

private:
    ULONG references_ = 1;
};

// Each UTF-16 code unit is converted on its own to a CP1252 byte. Unmappable units become '?', and
// null gives an empty string.
std::string Narrow(const WCHAR* wide)
{
    std::string text;
    if (!wide) return text;
    for (; *wide; ++wide) {
        const int byte = plat::Cp1252FromUnicode(static_cast<uint32_t>(*wide));
        text += static_cast<char>(byte < 0 ? '?' : byte);
    }
    return text;
}

class Performance;

class AudioPath : public Counted<IDirectMusicAudioPath8> {
public:
    // owner_ is a plain pointer and holds no reference on the performance.
    AudioPath(Performance* owner, bool musicStream) : owner_(owner), musicStream_(musicStream) {}
    HRESULT SetVolume(LONG volume, DWORD) override;

    Performance* owner_;
    bool musicStream_; // plays through the music stream, else on mixer channels
    // Volume in hundredths of a decibel, starting at 0, as set by SetVolume and converted at play
    // time.
    LONG level_ = 0;
};

class Segment : public Counted<IDirectMusicSegment8> {
public:
    // The segment owns sound_ and frees it when destroyed.
    explicit Segment(audio::Sound* sound) : sound_(sound) {}
    ~Segment() override { audio::FreeSound(sound_); }
    HRESULT Download(IUnknown*) override { return S_OK; }
    HRESULT Unload(IUnknown*) override { return S_OK; }
    HRESULT SetLoopPoints(MUSIC_TIME, MUSIC_TIME) override { return S_OK; }
    HRESULT SetRepeats(DWORD repeats) override
    {
        // Any nonzero repeat count loops without end, so SetRepeats(2) loops just like
        // SetRepeats(1). Only 0 plays once.
        loop_ = repeats != 0;
        return S_OK;
    }

    audio::Sound* sound_;
    bool loop_ = false;
};

class Script;

// Who holds the music stream now, so a volume change or a stop reaches only its own sound.
struct MusicOwner {
    // Compared by address only, to tell whose music is playing.
    const void* owner = nullptr; // an audio path or the script
    const Segment* segment = nullptr;
};

class Performance : public Counted<IDirectMusicPerformance8> {
public:
    HRESULT InitAudio(IDirectMusic**, IDirectSound**, HWND, DWORD, DWORD, DWORD,
                      DMUS_AUDIOPARAMS*) override
    {
        // Every other method that plays needs ready_ to be set first.
        if (!audio::Start()) return E_FAIL;
        ready_ = true;
        return S_OK;
    }

    HRESULT CreateStandardAudioPath(DWORD, DWORD, BOOL, IDirectMusicAudioPath8** path) override
    {
        if (!ready_ || !path) return E_FAIL;
        *path = new AudioPath(this, pathsMade_++ > 0);
        return S_OK;
    }

    HRESULT PlaySegmentEx(IUnknown* source, WCHAR*, IUnknown*, DWORD, REFERENCE_TIME,
                          IDirectMusicSegmentState**, IUnknown* from, IUnknown* path) override
    {
        auto* segment = dynamic_cast<Segment*>(source);
        auto* audioPath = dynamic_cast<AudioPath*>(path);
        // Only this file's own segment and path objects are accepted. Anything else gives
        // E_INVALIDARG.
        if (!ready_ || !segment || !audioPath) return E_INVALIDARG;
        // The segment named by from is stopped before the new one starts.
        if (auto* old = dynamic_cast<Segment*>(from)) StopSegment(old);
        const int volume = audio::VolumeOfHundredthsDb(audioPath->level_);
        if (audioPath->musicStream_) {
            // The music stream holds one sound at a time, and music_ records whose it is so that
            // later volume changes and stops reach it.
            if (!audio::PlayMusic(segment->sound_, segment->loop_, volume)) return E_FAIL;
            music_ = MusicOwner{audioPath, segment};
            return S_OK;
        }
        // -1 lets the mixer choose a channel. A negative result means none was free.
        const int channel = audio::PlayChannel(segment->sound_, -1, segment->loop_, volume);
        if (channel < 0) return E_FAIL;
        // A reused channel number overwrites the record left by the earlier segment.
        channels_[channel] = ChannelPlay{audioPath, segment};
        return S_OK;
    }

    HRESULT StopEx(IUnknown* object, REFERENCE_TIME, DWORD) override
    {
        // Objects that are not segments are ignored, and the call still succeeds.
        if (auto* segment = dynamic_cast<Segment*>(object)) StopSegment(segment);
        return S_OK;
    }

    HRESULT Stop(IDirectMusicSegment8* segment, IDirectMusicSegmentState*, MUSIC_TIME,
                 DWORD) override
    {
        // A null segment stops all sound and forgets every record.
        if (segment) return StopEx(segment, 0, 0);
        audio::StopAll();
        channels_.clear();
        music_ = MusicOwner{};
        return S_OK;
    }

    HRESULT CloseDown() override
    {
        // Calling CloseDown again after the first time does nothing more.
        if (ready_) Stop(nullptr, nullptr, 0, 0);
        ready_ = false;
        return S_OK;
    }

    // A path's level now reaches what plays on it.
    void ApplyLevel(const AudioPath* path)
    {
        const int volume = audio::VolumeOfHundredthsDb(path->level_);
        // Volume is applied only if this path still owns the music and the slot still holds a
        // sound.
        if (music_.owner == path && audio::VoiceOf(audio::kMusicSlot).sound)
            audio::SetMusicVolume(volume);
        for (const auto& [channel, play] : channels_)
            if (play.path == path && audio::VoiceOf(channel).sound)
                audio::SetChannelVolume(channel, volume);
    }

    // The script's tracks go through the music stream too.
    void PlayScriptTrack(const Script* script, const Segment* track, int volume)
    {
        if (!ready_ || !track) return;
        // Script tracks always loop. music_ changes only when playing succeeds.
        if (audio::PlayMusic(track->sound_, true, volume)) music_ = MusicOwner{script, track};
    }

    void StopOwner(const void* owner)
    {
        // A script's stop cannot silence music started on a path, and a path's stop cannot silence
        // the script's music.
        if (music_.owner != owner) return;
        audio::StopMusic();
        music_ = MusicOwner{};
    }

    void SetOwnerVolume(const void* owner, int volume)
    {
        if (music_.owner == owner && audio::VoiceOf(audio::kMusicSlot).sound)
            audio::SetMusicVolume(volume);
    }

    bool ready_ = false;

private:
    struct ChannelPlay {
        const AudioPath* path;
        const Segment* segment;
    };

    void StopSegment(const Segment* segment)
    {
        // Music playing from a loop in channels_ cannot match here, because music and channels are
        // recorded separately.
        if (music_.segment == segment) {
            audio::StopMusic();
            music_ = MusicOwner{};
        }
        for (auto it = channels_.begin(); it != channels_.end();) {
            if (it->second.segment == segment) {
                // Only while the channel still plays this segment's sound.
                if (audio::VoiceOf(it->first).sound == segment->sound_)
                    audio::StopChannel(it->first);
                it = channels_.erase(it);
            } else {
                ++it;
            }
        }
    }

    int pathsMade_ = 0;
    // Records stay after their sounds finish. Only StopSegment and Stop remove them.
    std::map<int, ChannelPlay> channels_;
    MusicOwner music_;
};

HRESULT AudioPath::SetVolume(LONG volume, DWORD)
{
    // The level is stored first, so later plays on this path use it too.
    level_ = volume;
    owner_->ApplyLevel(this);
    return S_OK;
}

// The music script: "track <n> <file>" names what PlayBGM plays for Playing = n, "volume
// <level>" the starting Volume in hundredths of a decibel; '#' starts a comment.
class Script : public Counted<IDirectMusicScript8> {
public:
    ~Script() override
    {
        // The script stops the music only if it holds it, then drops its reference to each track.
        if (performance_) performance_->StopOwner(this);
        for (auto& [number, track] : tracks_) track->Release();
    }

    // False when a line is not understood.
    bool Parse(const std::string& text, const std::string& folder)
    {
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            // Strips the '\r' of CRLF files before comments are cut.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const size_t hash = line.find('#');
            if (hash != std::string::npos) line.erase(hash);
            std::istringstream words(line);
            std::string keyword;
            if (!(words >> keyword)) continue;
            std::string rest;
            if (keyword == "volume") {
                if (!(words >> volume_) || (words >> rest)) return false;
            } else if (keyword == "track") {
                long number = 0;
                std::string file;
                if (!(words >> number >> file) || (words >> rest)) return false;
                // A file that cannot be played leaves its track silent.
                if (audio::Sound* sound = audio::OpenSound(folder + file)) {
                    auto* track = new Segment(sound);
                    // Tracks loop until stopped.
                    track->loop_ = true;
                    auto [it, added] = tracks_.emplace(number, track);
                    if (!added) {
                        it->second->Release();
                        it->second = track;
                    }
                }
            } else {
                return false;
            }
        }
        return true;
    }

    HRESULT Init(IDirectMusicPerformance8* performance, DMUS_SCRIPT_ERRORINFO*) override
    {
        // Only this file's Performance is accepted.
        performance_ = dynamic_cast<Performance*>(performance);
        return performance_ ? S_OK : E_FAIL;
    }

    HRESULT CallRoutine(const WCHAR* name, DMUS_SCRIPT_ERRORINFO*) override
    {
        const std::string routine = Narrow(name);
        if (!performance_) return E_FAIL;
        // Routine names are matched case-sensitively. Init does nothing.
        if (routine == "Init") return S_OK;
        if (routine == "PlayBGM") {
            // Playing starts at -1, so PlayBGM before Playing is set stops the script's music.
            const auto it = tracks_.find(playing_);
            if (it == tracks_.end()) {
                performance_->StopOwner(this);
                return S_OK;
            }
            performance_->PlayScriptTrack(this, it->second, audio::VolumeOfHundredthsDb(volume_));
            return S_OK;
        }
        if (routine == "Stop") {
            performance_->StopOwner(this);
            return S_OK;
        }
        if (routine == "SetVolume") {
            // Applies the current Volume only while the script holds the music.
            performance_->SetOwnerVolume(this, audio::VolumeOfHundredthsDb(volume_));
            return S_OK;
        }
        return DMUS_E_NOT_FOUND;
    }

    HRESULT SetVariableNumber(const WCHAR* name, LONG value, DMUS_SCRIPT_ERRORINFO*) override
    {
        const std::string variable = Narrow(name);
        // Setting a variable has no effect by itself. It takes effect at the next PlayBGM or
        // SetVolume.
        if (variable == "Playing") playing_ = value;
        else if (variable == "Volume") volume_ = value;
        else return DMUS_E_NOT_FOUND;
        return S_OK;
    }

private:
    // Not reference counted, yet the destructor calls StopOwner on it.
    Performance* performance_ = nullptr;
    std::map<long, Segment*> tracks_;
    long playing_ = -1;
    long volume_ = 0;
};

class Loader : public Counted<IDirectMusicLoader8> {
public:
    HRESULT SetSearchDirectory(REFGUID, const WCHAR* path, BOOL) override
    {
        if (!path) return E_INVALIDARG;
        folder_ = Narrow(path);
        // For example, "music" becomes "music\". An empty path stays empty.
        if (!folder_.empty() && folder_.back() != '\\' && folder_.back() != '/') folder_ += '\\';
        return S_OK;
    }

    HRESULT LoadObjectFromFile(REFCLSID classId, REFIID, const WCHAR* file,
                               void** object) override
    {
        if (!object || !file) return E_INVALIDARG;
        *object = nullptr;
        std::string name = Narrow(file);
        // Only a name starting with a slash or backslash skips folder_. Names like "C:\x.wav" are
        // still prefixed with it.
        const bool absolute = !name.empty() && (name[0] == '\\' || name[0] == '/');
        const std::string path = absolute ? name : folder_ + name;
        if (classId == CLSID_DirectMusicSegment) {
            // Segments are opened as sound files.
            audio::Sound* sound = audio::OpenSound(path);
            if (!sound) return E_FAIL;
            *object = static_cast<IDirectMusicSegment8*>(new Segment(sound));
            return S_OK;
        }
        if (classId == CLSID_DirectMusicScript) {
            FILE* in = plat::OpenFile(path, "rb");
            if (!in) return E_FAIL;
            std::string text;
            char buffer[4096];
            size_t got;
            while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, got);
            std::fclose(in);
            auto* script = new Script;
            // Track files are looked up in the search folder. If parsing fails, Release deletes
            // the half-built script.
            if (!script->Parse(text, folder_)) {
                script->Release();
                return E_FAIL;
            }
            *object = static_cast<IDirectMusicScript8*>(script);
            return S_OK;
        }
        // Any other class gives E_INVALIDARG.
        return E_INVALIDARG;
    }

    HRESULT ReleaseObjectByUnknown(IUnknown*) override { return S_OK; } // nothing is cached

private:
    std::string folder_;
};

} // namespace

HRESULT CoInitialize(LPVOID) { return S_OK; }

HRESULT CoCreateInstance(REFCLSID classId, LPUNKNOWN, DWORD, REFIID, LPVOID* object)
{
    if (!object) return E_INVALIDARG;
    *object = nullptr;
    if (plat::dmusic::failCreation) return E_FAIL;
    // Each call makes a new object holding one reference.
    if (classId == CLSID_DirectMusicLoader) {
        *object = static_cast<IDirectMusicLoader8*>(new Loader);
        return S_OK;
    }
    if (classId == CLSID_DirectMusicPerformance) {
        *object = static_cast<IDirectMusicPerformance8*>(new Performance);
        return S_OK;
    }
    return E_NOINTERFACE;
}

void CoUninitialize() {}
