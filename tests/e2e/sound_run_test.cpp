// What the real game plays, captured as audio: the front end's music from the start, the
// hero's landing and the thrown hand's effect on top of it.
#include "tests/e2e/game_run.h"

#include "tools/makeworld/sample_world.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace {

using namespace e2e;

constexpr int kRate = 44100;

// The captured samples, both channels averaged, -1 to 1; empty when the file is no
// 44100 Hz 16-bit stereo WAV.
std::vector<float> ReadCapture(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples;
    auto word = [&](size_t at, int n) {
        uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
        return v;
    };
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || word(22, 2) != 2 ||
        word(24, 4) != kRate || word(34, 2) != 16)
        return samples;
    const size_t frames = std::min<size_t>(word(40, 4), bytes.size() - 44) / 4;
    for (size_t i = 0; i < frames; ++i) {
        const auto left = static_cast<int16_t>(word(44 + 4 * i, 2));
        const auto right = static_cast<int16_t>(word(46 + 4 * i, 2));
        samples.push_back((left + right) / 65536.0f);
    }
    return samples;
}

// Loudness and the strength of one frequency (Goertzel) in a window of the capture.
double Rms(const std::vector<float>& s, size_t from, size_t n)
{
    double sum = 0;
    for (size_t i = from; i < from + n; ++i) sum += s[i] * s[i];
    return std::sqrt(sum / n);
}

double Strength(const std::vector<float>& s, size_t from, size_t n, double frequency)
{
    const double c = 2 * std::cos(2 * M_PI * frequency / kRate);
    double a = 0, b = 0;
    for (size_t i = from; i < from + n; ++i) {
        const double next = s[i] + c * a - b;
        b = a;
        a = next;
    }
    return std::sqrt(std::max(0.0, a * a + b * b - c * a * b)) / n;
}

class SoundRunTest : public GameRunTest {};

TEST_F(SoundRunTest, TheFrontEndsMusicIsHeardAndTheThrownHandPlaysItsEffect)
{
    const std::filesystem::path heard = root / "heard.wav";
    environment = "VANTRO_AUDIO_CAPTURE=" + heard.string();
    // The hand is thrown up and to the right once the hero stands in the first room.
    ASSERT_EQ(Run("tick 16\n200 move 200 -100\n220 mouse 0 down\n225 mouse 0 up\n400 close\n"), 0)
        << stderrText;
    ExpectNoSanitizerReport();
    const std::vector<float> samples = ReadCapture(heard);
    ASSERT_GT(samples.size(), static_cast<size_t>(5 * kRate)) << "paced by the scripted clock";

    const size_t window = kRate / 4;
    const double frontEnd = makeworld::MusicSignature(0);
    const double others[] = {makeworld::MusicSignature(2), makeworld::MusicSignature(5),
                             makeworld::kDefaultTrackSignature};
    int landings = 0, throws = 0;
    for (size_t from = kRate / 2; from + window <= samples.size(); from += window) {
        SCOPED_TRACE(static_cast<double>(from) / kRate);
        EXPECT_GT(Rms(samples, from, window), 0.03) << "never silent";
        const double music = Strength(samples, from, window, frontEnd);
        EXPECT_GT(music, 0.03) << "the front end's track plays throughout";
        for (double other : others)
            EXPECT_LT(Strength(samples, from, window, other), music / 4);
        if (Strength(samples, from, window, makeworld::EffectSignature(9)) > 0.01)
            ++landings;
        if (Strength(samples, from, window, makeworld::EffectSignature(7)) > 0.01)
            ++throws;
    }
    EXPECT_GE(landings, 1) << "the hero lands in the first room";
    EXPECT_GE(throws, 1) << "the hand's shot ends";
}

} // namespace
