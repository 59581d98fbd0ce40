// WorldFolder: the game folder being written, addressed by the game's own Windows paths.
#pragma once

#include <string>

#include "raster.h"

namespace makeworld {

class WorldFolder {
public:
    explicit WorldFolder(std::string root) : root_(std::move(root)) {}

    // Real path of a game path ("GameData\\World.txt"); folders are created as needed.
    std::string Path(const std::string& gamePath) const;

    // Each writer returns false (and reports on stderr) when the file cannot be written.
    bool Text(const std::string& gamePath, const std::string& content) const;
    bool Bytes(const std::string& gamePath, const std::string& content) const;
    bool Png(const std::string& gamePath, const Raster& image) const;
    bool Jpeg(const std::string& gamePath, const Raster& image) const;
    bool Ico(const std::string& gamePath, const Raster& image) const;

private:
    bool Report(bool ok, const std::string& gamePath) const;
    std::string root_;
};

} // namespace makeworld
