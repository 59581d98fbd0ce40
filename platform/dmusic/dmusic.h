// The COM and DirectMusic calls the game's DirectMusic engine makes, played through SDL_mixer.
//
// Segments are sound files (WAV, Ogg Vorbis, MP3). The first standard audio path created
// plays its segments on mixer channels (they overlap freely); later paths and the script play
// through the mixer's one music stream, where a new segment replaces the one before. The
// script is a small text file; see "The music script" in the README.
#pragma once

#include "platform/win32/win32.h"

#include <cstdint>

using MUSIC_TIME = int32_t;
using REFERENCE_TIME = int64_t;

class IDirectMusic;
class IDirectSound;
struct DMUS_AUDIOPARAMS;
struct DMUS_SCRIPT_ERRORINFO;
class IDirectMusicSegmentState;

inline constexpr DWORD CLSCTX_INPROC = 0x3; // in-process server or handler
inline constexpr DWORD DMUS_APATH_SHARED_STEREOPLUSREVERB = 1;
inline constexpr DWORD DMUS_AUDIOF_ALL = 0x3F;
inline constexpr DWORD DMUS_SEGF_SECONDARY = 0x80;
inline constexpr DWORD DMUS_SEG_REPEAT_INFINITE = 0xFFFFFFFF;
inline constexpr HRESULT DMUS_E_NOT_FOUND = static_cast<HRESULT>(0x88781192u);

extern const GUID GUID_DirectMusicAllTypes;
extern const CLSID CLSID_DirectMusicLoader;
extern const CLSID CLSID_DirectMusicPerformance;
extern const CLSID CLSID_DirectMusicSegment;
extern const CLSID CLSID_DirectMusicScript;
extern const IID IID_IDirectMusicLoader8;
extern const IID IID_IDirectMusicPerformance8;
extern const IID IID_IDirectMusicSegment8;
extern const IID IID_IDirectMusicScript8;

class IDirectMusicPerformance8;

class IDirectMusicAudioPath8 : public IUnknown {
public:
    // Level in hundredths of a decibel of everything that plays on the path (0 full).
    virtual HRESULT SetVolume(LONG volume, DWORD duration) = 0;
};

class IDirectMusicSegment8 : public IUnknown {
public:
    virtual HRESULT Download(IUnknown* performance) = 0;
    virtual HRESULT Unload(IUnknown* performance) = 0;
    // (0, 0) is the whole segment, the only loop the stand-in plays.
    virtual HRESULT SetLoopPoints(MUSIC_TIME start, MUSIC_TIME end) = 0;
    // DMUS_SEG_REPEAT_INFINITE loops for ever; 0 plays once; other counts loop for ever too.
    virtual HRESULT SetRepeats(DWORD repeats) = 0;
};

class IDirectMusicScript8 : public IUnknown {
public:
    virtual HRESULT Init(IDirectMusicPerformance8* performance,
                         DMUS_SCRIPT_ERRORINFO* errorInfo) = 0;
    // "Init", "PlayBGM", "Stop" or "SetVolume"; DMUS_E_NOT_FOUND for any other name.
    virtual HRESULT CallRoutine(const WCHAR* name, DMUS_SCRIPT_ERRORINFO* errorInfo) = 0;
    // "Playing" or "Volume"; DMUS_E_NOT_FOUND for any other name.
    virtual HRESULT SetVariableNumber(const WCHAR* name, LONG value,
                                      DMUS_SCRIPT_ERRORINFO* errorInfo) = 0;
};

class IDirectMusicLoader8 : public IUnknown {
public:
    virtual HRESULT SetSearchDirectory(REFGUID objectClass, const WCHAR* path, BOOL clear) = 0;
    // A segment (a sound file that can be decoded) or a script (the text format); relative
    // names are taken from the search directory. E_FAIL when the file cannot be used.
    virtual HRESULT LoadObjectFromFile(REFCLSID classId, REFIID interfaceId, const WCHAR* file,
                                       void** object) = 0;
    virtual HRESULT ReleaseObjectByUnknown(IUnknown* object) = 0;
};

class IDirectMusicPerformance8 : public IUnknown {
public:
    // Opens the mixer; E_FAIL without a device.
    virtual HRESULT InitAudio(IDirectMusic** music, IDirectSound** sound, HWND window,
                              DWORD defaultPathType, DWORD performanceChannels, DWORD flags,
                              DMUS_AUDIOPARAMS* params) = 0;
    virtual HRESULT CreateStandardAudioPath(DWORD type, DWORD performanceChannels, BOOL activate,
                                            IDirectMusicAudioPath8** path) = 0;
    // Plays the segment on the path (secondary segments overlap); `from` stops when it starts.
    virtual HRESULT PlaySegmentEx(IUnknown* source, WCHAR* segmentName, IUnknown* transition,
                                  DWORD flags, REFERENCE_TIME startTime,
                                  IDirectMusicSegmentState** state, IUnknown* from,
                                  IUnknown* audioPath) = 0;
    // Stops every play of the segment.
    virtual HRESULT StopEx(IUnknown* object, REFERENCE_TIME stopTime, DWORD flags) = 0;
    // With no segment: stops everything.
    virtual HRESULT Stop(IDirectMusicSegment8* segment, IDirectMusicSegmentState* state,
                         MUSIC_TIME stopTime, DWORD flags) = 0;
    virtual HRESULT CloseDown() = 0;
};

HRESULT CoInitialize(LPVOID reserved);
// The loader or the performance; E_NOINTERFACE for anything else.
HRESULT CoCreateInstance(REFCLSID classId, LPUNKNOWN outer, DWORD context, REFIID interfaceId,
                         LPVOID* object);
void CoUninitialize();
