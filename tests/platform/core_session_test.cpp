// Starting SDL's subsystems must not write the process environment: SDL's own threads read
// it (the audio thread does as it starts), and a setenv under them crashed a test run.
#include "platform/core/audio.h"
#include "platform/core/core.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

// Every entry of the environment with the address it is stored at: setenv replaces the
// entry of a name it sets even when the value stays the same.
std::vector<std::pair<const char*, std::string>> Environment()
{
    std::vector<std::pair<const char*, std::string>> entries;
    for (char** entry = environ; *entry; ++entry) entries.emplace_back(*entry, *entry);
    return entries;
}

TEST(SessionTest, StartingSoundThenVideoLeavesTheEnvironmentAlone)
{
    const auto before = Environment();
    ASSERT_TRUE(plat::audio::Start());
    ASSERT_TRUE(plat::EnsureVideo());
    EXPECT_EQ(Environment(), before);
}

} // namespace
