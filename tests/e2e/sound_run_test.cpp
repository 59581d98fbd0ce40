// What the real game plays, captured as audio: the front end's music from the start, the
// hero's landing and the thrown hand's effect on top of it.
#include "tests/e2e/game_run.h"

#include "tools/makeworld/sample_world.h"

#include <cmath>
#include <cstdint>

namespace {

using namespace e2e;

constexpr int kRate = 44100;

// The captured samples, both channels averaged, -1 to 1; empty when the file is no
// 44100 Hz 16-bit stereo WAV.
std::vector<float> ReadCapture(const std::filesystem::path& path)
{
    const std::string bytes = ReadAll(path);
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

// The front end's Profile 1 and Adventure Mode buttons chosen by the thrown hand (as in the
// front-end run), a jump in sector 1 room 0, then Escape, the pause page's "Sound" button
// (menu plane 160-320 x 264-328) and the sound page's "FMOD" (782-880 x 128-160).
const std::string kScript = kIntoTheAdventure +
                            "600 key 57 down\n"
                            "606 key 57 up\n"
                            "700 key 1 down\n"
                            "702 key 1 up\n"
                            "710 move -3000 -3000\n"
                            "711 move 240 296\n"
                            "715 mouse 0 down\n"
                            "717 mouse 0 up\n"
                            "725 move 591 -152\n"
                            "730 mouse 0 down\n"
                            "732 mouse 0 up\n"
                            "900 close\n";

TEST_F(SoundRunTest, MusicFollowsTheWayIntoTheGameAndTheEngineChosenOnTheSoundPage)
{
    const std::filesystem::path heard = root / "heard.wav";
    environment = "VANTRO_AUDIO_CAPTURE=" + heard.string();
    ASSERT_EQ(Run(kScript, "1"), 0) << stderrText; // what is heard is judged, not the frames
    ExpectNoSanitizerReport();
    const std::vector<float> samples = ReadCapture(heard);
    ASSERT_GT(samples.size(), static_cast<size_t>(10 * kRate)) << "paced by the scripted clock";

    // Each quarter second: which track is strongest, and which effects are heard on top.
    // The tracks: the front end's, sector 1's, and FMOD's default playlist.
    const double tracks[] = {makeworld::MusicSignature(0), makeworld::MusicSignature(2),
                             makeworld::kDefaultTrackSignature};
    const size_t window = kRate / 4;
    std::vector<int> order; // the strongest track of each window, repeats left out
    int landings[3] = {}, throws[3] = {};
    for (size_t from = kRate / 2; from + window <= samples.size(); from += window) {
        SCOPED_TRACE(static_cast<double>(from) / kRate);
        EXPECT_GT(Rms(samples, from, window), 0.03) << "never silent";
        int strongest = 0;
        double power[3];
        for (int t = 0; t < 3; ++t) {
            power[t] = Strength(samples, from, window, tracks[t]);
            if (power[t] > power[strongest])
                strongest = t;
        }
        EXPECT_GT(power[strongest], 0.03);
        if (order.empty() || order.back() != strongest)
            order.push_back(strongest);
        if (Strength(samples, from, window, makeworld::EffectSignature(9)) > 0.01)
            ++landings[strongest];
        if (Strength(samples, from, window, makeworld::EffectSignature(7)) > 0.01)
            ++throws[strongest];
    }
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], 0) << "the front end";
    EXPECT_EQ(order[1], 1) << "then sector 1";
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2})) << "then the player's music once FMOD is chosen";
    EXPECT_GE(landings[0], 1) << "the hero lands in the front end's first room";
    EXPECT_GE(throws[0], 2) << "the hand's shot ends at each button";
    EXPECT_GE(landings[1], 1) << "the jump in sector 1";
}

} // namespace
