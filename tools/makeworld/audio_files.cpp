// Generated sound files: the tone mixer and the three encoders.
#include "audio_files.h"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace makeworld {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFade = 0.005; // seconds; keeps the tone edges from clicking

// Writes the low `bytes` bytes of value, least significant first, which is the little-endian order
// the RIFF header needs; Append(out, 44100, 4) adds the bytes 44 AC 00 00.
void Append(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Clamps before scaling, so mixed tones that sum past ±1 saturate at the ends instead of wrapping
// round in the int16 cast; 0.5 becomes 16384, since 16383.5 rounds away from zero.
int16_t Pcm(float sample)
{
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    return static_cast<int16_t>(std::lround(clamped * 32767.0f));
}

} // namespace

// Tones are summed into one buffer, so overlapping tones add and the mix can leave the -1 to 1
// range until Pcm clamps it. A tone running past the end is cut at the last sample, and a tone
// starting past it adds nothing.
std::vector<float> RenderTones(double seconds, const std::vector<Tone>& tones)
{
    std::vector<float> samples(static_cast<size_t>(seconds * kAudioRate), 0.0f);
    for (const Tone& tone : tones) {
        const size_t first = static_cast<size_t>(tone.start * kAudioRate);
        const size_t count = static_cast<size_t>(tone.length * kAudioRate);
        for (size_t i = 0; i < count && first + i < samples.size(); ++i) {
            const double t = static_cast<double>(i) / kAudioRate;
            // The gain ramps linearly over kFade at each end: 0.001 s into a tone it is 0.2, and
            // it stays at 1 in the middle. A tone shorter than twice kFade never reaches its full
            // amplitude.
            const double edge = std::min({1.0, t / kFade, (tone.length - t) / kFade});
            samples[first + i] += static_cast<float>(tone.amplitude * std::max(0.0, edge) *
                                                     std::sin(2 * kPi * tone.frequency * t));
        }
    }
    return samples;
}

std::string EncodeWav(const std::vector<float>& samples)
{
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    Append(out, 36 + bytes, 4);
    out += "WAVEfmt ";
    Append(out, 16, 4);
    Append(out, 1, 2); // PCM
    Append(out, 1, 2); // mono
    Append(out, kAudioRate, 4);
    // Byte rate is 44100 samples times 2 bytes, 88200 per second; then come the 2-byte block align
    // and the 16 bits per sample.
    Append(out, kAudioRate * 2, 4);
    Append(out, 2, 2);
    Append(out, 16, 2);
    out += "data";
    Append(out, bytes, 4);
    // The cast to uint16_t keeps the two's-complement bits, so -1.0 becomes -32767, or 0x8001,
    // written as 01 80.
    for (float s : samples) Append(out, static_cast<uint16_t>(Pcm(s)), 2);
    return out;
}

// Sets up a mono VBR encoder and pushes the three header packets. It flushes them so they sit on
// their own pages, then feeds the samples in blocks and drains packets into pages. It stops once
// the end-of-stream page has been appended to out.
std::string EncodeOgg(const std::vector<float>& samples)
{
    std::string out;
    vorbis_info info;
    vorbis_info_init(&info);
    // On a setup failure only info needs freeing, and the empty string tells the caller the encode
    // failed.
    if (vorbis_encode_init_vbr(&info, 1, kAudioRate, 0.3f) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    auto take = [&](ogg_page& p) {
        out.append(reinterpret_cast<const char*>(p.header), static_cast<size_t>(p.header_len));
        out.append(reinterpret_cast<const char*>(p.body), static_cast<size_t>(p.body_len));
    };
    while (ogg_stream_flush(&stream, &page) != 0) take(page);

    constexpr size_t kBlock = 1024;
    bool ended = false;
    // Each pass feeds up to 1024 samples. Once all samples are fed, a pass with n == 0 tells the
    // encoder the input has ended, which makes it emit the final packets and the end-of-stream
    // page.
    for (size_t at = 0; !ended;) {
        const size_t n = std::min(kBlock, samples.size() - at);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            std::copy(samples.begin() + static_cast<std::ptrdiff_t>(at),
                      samples.begin() + static_cast<std::ptrdiff_t>(at + n), buffer[0]);
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            at += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    take(page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        if (n == 0 && !ended) { // the last packets are out; flush whatever is left
            while (ogg_stream_flush(&stream, &page) != 0) take(page);
            ended = true;
        }
    }
    // Teardown runs in the reverse order of setup.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// Encodes mono at a constant 64 kbit/s with no VBR tag frame; the whole input goes through one
// encode call and is then flushed.
std::string EncodeMp3(const std::vector<float>& samples)
{
    std::string out;
    lame_global_flags* lame = lame_init();
    if (!lame) return out;
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, kAudioRate);
    lame_set_out_samplerate(lame, kAudioRate);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 64);
    lame_set_quality(lame, 7);
    lame_set_bWriteVbrTag(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return out;
    }
    // LAME takes 16-bit PCM here, so the samples are clamped and scaled by the same Pcm as the WAV
    // path. The same buffer is passed as left and right because the stream is mono.
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) pcm[i] = Pcm(samples[i]);
    // For one second of 44100 samples this gives 55125 + 7200 = 62325 bytes. The flush reuses the
    // buffer once the first output has been copied out.
    std::vector<unsigned char> buffer(pcm.size() * 5 / 4 + 7200);
    int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()),
                               buffer.data(), static_cast<int>(buffer.size()));
    if (n >= 0) {
        out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(n));
        n = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
        if (n >= 0) out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(n));
    }
    lame_close(lame);
    // A negative count from either the encode or the flush discards any partial output, so callers
    // get the same empty string as on a setup failure.
    if (n < 0) out.clear();
    return out;
}

} // namespace makeworld
