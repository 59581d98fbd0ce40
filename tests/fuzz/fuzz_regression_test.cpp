// The fuzz targets' entries on their seeds and on the inputs kept from the faults the fuzzing
// found (tests/fuzz/kept/<target>/): each runs to its end without a fault.
#include "tests/fuzz/fuzz_inputs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void RunFolder(const fuzz::Target& target, const fs::path& folder)
{
    // A target with no folder of kept inputs is simply skipped.
    if (!fs::is_directory(folder))
        return;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Tags any failure with the input file that caused it.
        SCOPED_TRACE(entry.path().string());
        const std::string bytes = ReadAll(entry.path());
        // No result is checked: an input passes when its entry returns without a fault.
        target.entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
}

TEST(FuzzInputs, KeptInputsRunThroughTheirReaders)
{
    // Each subfolder name must be a target name. The ASSERT ends the test at the first unknown
    // one.
    for (const fs::path& folder : fs::directory_iterator(VANTRO_FUZZ_KEPT)) {
        if (!fs::is_directory(folder))
            continue;
        const fuzz::Target* target = fuzz::FindTarget(folder.filename().string());
        ASSERT_NE(target, nullptr) << "kept inputs of an unknown target: " << folder;
        RunFolder(*target, folder);
    }
}

TEST(FuzzInputs, EveryTargetHasSeedsThatRunThroughItsReader)
{
    fuzz::PrepareWorld();
    for (const fuzz::Target& target : fuzz::Targets()) {
        SCOPED_TRACE(target.name);
        const fs::path folder = fs::temp_directory_path() / ("vantro-seeds-" + std::string(target.name));
        // The folder is emptied before and after each target, so seeds from an earlier run never
        // mix in.
        fs::remove_all(folder);
        ASSERT_TRUE(fuzz::WriteSeeds(target, folder.string()));
        EXPECT_FALSE(fs::is_empty(folder));
        RunFolder(target, folder);
        fs::remove_all(folder);
    }
}

} // namespace
