// A libFuzzer target: VANTRO_FUZZ_TARGET names the entry it feeds. With VANTRO_FUZZ_SEEDS set
// to a folder it writes its seed inputs there and ends. The target works inside a game folder
// of its own, so the corpus folders and -artifact_prefix given to it must be absolute paths.
#include "tests/fuzz/fuzz_inputs.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const fuzz::Target& ThisTarget()
{
    static const fuzz::Target* target = fuzz::FindTarget(VANTRO_FUZZ_TARGET);
    if (!target) {
        std::fprintf(stderr, "unknown fuzz target %s\n", VANTRO_FUZZ_TARGET);
        std::abort();
    }
    return *target;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const fuzz::Target& target = ThisTarget();
    const char* seeds = std::getenv("VANTRO_FUZZ_SEEDS");
    const std::string folder = seeds ? std::filesystem::absolute(seeds).string() : "";
    fuzz::PrepareWorld();
    if (seeds)
        std::exit(fuzz::WriteSeeds(target, folder) ? 0 : 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ThisTarget().entry(data, size);
    return 0;
}
