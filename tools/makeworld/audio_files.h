// Generated sound files: tones mixed into mono samples, written as WAV, Ogg Vorbis or MP3.
#pragma once

#include <string>
#include <vector>

namespace makeworld {

inline constexpr int kAudioRate = 44100;

// A sine tone: from `start` for `length` seconds, with short fades at both ends.
struct Tone {
    double start;
    double length;
    double frequency;
    double amplitude; // 0 to 1
};

// `seconds` of mono samples (-1 to 1) holding the tones.
std::vector<float> RenderTones(double seconds, const std::vector<Tone>& tones);

// File contents of the samples; empty when the encoder fails.
std::string EncodeWav(const std::vector<float>& samples);
std::string EncodeOgg(const std::vector<float>& samples);
std::string EncodeMp3(const std::vector<float>& samples);

} // namespace makeworld
