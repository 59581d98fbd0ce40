// The real game, run headless on the generated world and driven only by scripted input: from
// the front end into sector 1 room 0, past the save station (its restore-point page answered
// with Escape), into the room's walker, which costs the hero a health point; his thrown hand
// beats it, it bursts and is gone.
#include "tests/e2e/game_run.h"

#include <algorithm>
#include <set>

namespace {

using namespace e2e;

// The front end as the front-end run plays it; then D held until the walker has touched the
// hero, the cursor onto the walker beside him and the hand thrown at it a few times.
const std::string kScript = kIntoTheAdventure +
    "560 key 0x20 down\n"
    "720 key 0x01 down\n"
    "724 key 0x01 up\n"
    "910 key 0x20 up\n"
    "911 move -350 530\n"
    "915 mouse 0 down\n"
    "918 mouse 0 up\n"
    "955 mouse 0 down\n"
    "958 mouse 0 up\n"
    "995 mouse 0 down\n"
    "998 mouse 0 up\n"
    "1035 mouse 0 down\n"
    "1038 mouse 0 up\n"
    "1200 close\n";

constexpr size_t kEnd = 1190; // shortly before the close
constexpr uint32_t kByteOrange = 0xFFFF8C20;

int ByteInView(const Image& frame)
{
    return CountWithin(frame, 0, 96, frame.width, frame.height, kByteOrange, 30);
}

// Pixels of the burst's colours around the place where the walker met the hero.
int BurstPixels(const Image& frame, const std::set<uint32_t>& colours)
{
    int n = 0;
    for (uint32_t c : colours)
        n += CountWithin(frame, 400, 560, 800, 740, c, 10);
    return n;
}

class EnemyRunTest : public GameRunTest {};

TEST_F(EnemyRunTest, AWalkerCostsTheHeroAPointAndHisHandBeatsIt)
{
    ASSERT_EQ(Run(kScript, FrameList().Add(850).Add(910).Add(950, 1010).Add(1110).Add(kEnd).Text()),
              0)
        << stderrText;
    ExpectNoSanitizerReport();
    ASSERT_GE(FrameCount(), kEnd);

    // Full health on the way; the walker's touch empties the fifth unit.
    EXPECT_GT(HealthUnit(Frame(850), 4), 500) << "five units before the walker";
    EXPECT_EQ(HealthUnit(Frame(910), 4), 0) << "four after its touch";
    EXPECT_GT(ByteInView(Frame(910)), 100) << "the walker beside him";

    // The burst's colours, from its sheet.
    const Image death = Art("death.png");
    std::set<uint32_t> colours;
    for (uint32_t p : death.pixels)
        if ((p >> 24) == 0xFF)
            colours.insert(p);
    ASSERT_FALSE(colours.empty());
    int burst = 0;
    for (size_t n = 950; n <= 1010; n += 3)
        burst = std::max(burst, BurstPixels(Frame(n), colours));
    EXPECT_GT(burst, 300) << "the death effect's frames over the beaten walker";

    // Then it is gone, and so is its burst.
    for (size_t n : {size_t{1010}, size_t{1110}, kEnd})
        EXPECT_EQ(ByteInView(Frame(n)), 0) << "frame " << n;
    EXPECT_LT(BurstPixels(Frame(kEnd), colours), burst / 4) << "the burst has faded";
    EXPECT_EQ(HealthUnit(Frame(kEnd), 4), 0) << "the point stays lost";
}

} // namespace
