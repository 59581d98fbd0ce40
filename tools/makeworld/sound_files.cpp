// The sound folder: the three sound lists, a short tone for each effect, ambient loops, the
// music tracks with the script that plays tracks 0 to 4, and the default playlist.
#include "audio_files.h"
#include "sample_world.h"

#include <cstdio>

namespace makeworld {
namespace {

constexpr int kEffects = 15;
constexpr int kAmbients = 8;
constexpr int kTracks = 11;
constexpr int kScriptTracks = 5;
constexpr double kMusicSeconds = 6.0;
constexpr double kAmbientSeconds = 2.0;

// What each file is called; tracks alternate between Ogg Vorbis and MP3.
std::string EffectFile(int n) { return "sfx" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".wav"; }
std::string AmbientFile(int n) { return "amb" + std::to_string(n) + ".wav"; }
std::string TrackFile(int t)
{
    return "music" + std::string(t < 10 ? "0" : "") + std::to_string(t) + (t % 2 ? ".mp3" : ".ogg");
}

// A steady tone at the signature under a little tune a fifth and an octave above it, so the
// signature stays the strongest frequency of the track.
std::vector<float> Track(double signature)
{
    std::vector<Tone> tones{{0, kMusicSeconds, signature, 0.30}};
    static constexpr double steps[] = {1.5, 2.0, 2.25, 2.0, 1.5, 1.25, 1.5, 3.0};
    const double note = kMusicSeconds / 24;
    for (int i = 0; i < 24; ++i)
        tones.push_back({i * note, note * 0.9, signature * steps[i % 8], 0.12});
    return RenderTones(kMusicSeconds, tones);
}

// A falling pair of tones: short and clearly apart from the music.
std::vector<float> Effect(int n)
{
    const double f = EffectSignature(n);
    return RenderTones(0.25, {{0, 0.15, f, 0.6}, {0.12, 0.12, f * 0.75, 0.3}});
}

// A soft hum that loops without a seam: whole cycles in the loop's length.
std::vector<float> Ambient(int n)
{
    const double f = 150 + 25 * n;
    return RenderTones(kAmbientSeconds, {{0, kAmbientSeconds, f, 0.15}, {0, kAmbientSeconds, f * 2, 0.05}});
}

std::string List(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) text += name + "\r\n";
    return text;
}

bool Audio(const WorldFolder& folder, const std::string& name, const std::string& bytes)
{
    if (bytes.empty()) {
        std::fprintf(stderr, "makeworld: could not encode %s\n", name.c_str());
        return false;
    }
    return folder.Bytes("Sound\\" + name, bytes);
}

} // namespace

double MusicSignature(int track)
{
    static constexpr double signatures[kTracks] = {440, 370, 330, 294, 262, 494,
                                                   554, 622, 698, 784, 880};
    return track >= 0 && track < kTracks ? signatures[track] : 0;
}

double EffectSignature(int sfx) { return 1200 + 100 * sfx; }

bool WriteSoundFiles(const WorldFolder& folder)
{
    bool ok = true;
    std::vector<std::string> effects, ambients, listTracks;
    for (int n = 0; n < kEffects; ++n) {
        effects.push_back(EffectFile(n));
        ok &= Audio(folder, effects.back(), EncodeWav(Effect(n)));
    }
    for (int n = 0; n < kAmbients; ++n) {
        ambients.push_back(AmbientFile(n));
        ok &= Audio(folder, ambients.back(), EncodeWav(Ambient(n)));
    }
    std::string script =
        "# The music script: PlayBGM plays the track named for the value of Playing, looping.\n"
        "volume -750\n";
    for (int t = 0; t < kTracks; ++t) {
        const std::vector<float> samples = Track(MusicSignature(t));
        ok &= Audio(folder, TrackFile(t), t % 2 ? EncodeMp3(samples) : EncodeOgg(samples));
        if (t < kScriptTracks)
            script += "track " + std::to_string(t) + " " + TrackFile(t) + "\n";
        else
            listTracks.push_back(TrackFile(t));
    }
    ok &= folder.Text("Sound\\SFXload.kzp", List(effects));
    ok &= folder.Text("Sound\\AMBload.kzp", List(ambients));
    ok &= folder.Text("Sound\\BGMload.kzp", List(listTracks));
    ok &= folder.Text("Sound\\Vantro.spt", script);
    // The default playlist stands for one track of its own (its lines are not read).
    ok &= folder.Text("Sound\\default.kzp", "# Vantro's own music\r\n");
    std::vector<Tone> bossy{{0, kMusicSeconds, kDefaultTrackSignature, 0.3}};
    for (int i = 0; i < 12; ++i)
        bossy.push_back({i * 0.5, 0.4, kDefaultTrackSignature * (i % 2 ? 1.5 : 2.0), 0.1});
    ok &= Audio(folder, "bossy.wav", EncodeWav(RenderTones(kMusicSeconds, bossy)));
    return ok;
}

} // namespace makeworld
