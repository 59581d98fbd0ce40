// Entry points that feed one file of outside data to the reader that takes it, inside a
// sample world built once per process. The fuzz targets call them with generated inputs, and
// the regression tests with the inputs kept from them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using Entry = void (*)(const uint8_t* data, size_t size);

struct Target {
    const char* name; // also the folder of its seeds and kept inputs
    Entry entry;
};

// Every target, in the order the scripts run them.
const std::vector<Target>& Targets();
// Null when no target has that name.
const Target* FindTarget(const std::string& name);

// The game folder with the sample world and the application built in it, made the working
// directory; built at the first call.
void PrepareWorld();

// Writes the target's seed inputs into `folder` (an absolute path), made from the sample
// world's files; false when the folder cannot be written.
bool WriteSeeds(const Target& target, const std::string& folder);

} // namespace fuzz
