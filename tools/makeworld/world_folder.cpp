// WorldFolder: writing files under the game folder.
#include "world_folder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "image_files.h"

namespace makeworld {

std::string WorldFolder::Path(const std::string& gamePath) const
{
    // Game paths use backslashes; turning them into '/' lets std::filesystem split them on any
    // platform.
    std::string rel = gamePath;
    for (char& c : rel)
        if (c == '\\')
            c = '/';
    std::filesystem::path full = std::filesystem::path(root_) / rel;
    // A failure to create folders is held in ec and not reported here; it shows up when the file
    // cannot be opened.
    std::error_code ec;
    std::filesystem::create_directories(full.parent_path(), ec);
    return full.string();
}

bool WorldFolder::Report(bool ok, const std::string& gamePath) const
{
    // Path is called again only to build the message, so it may try to create the folders a second
    // time.
    if (!ok)
        std::fprintf(stderr, "makeworld: cannot write %s\n", Path(gamePath).c_str());
    return ok;
}

bool WorldFolder::Bytes(const std::string& gamePath, const std::string& content) const
{
    // trunc replaces any existing file, and binary mode keeps the bytes as given, with no newline
    // translation.
    std::ofstream out(Path(gamePath), std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // The stream state reflects a failed open as well as a failed write.
    return Report(static_cast<bool>(out), gamePath);
}

bool WorldFolder::Text(const std::string& gamePath, const std::string& content) const
{
    // Windows text files: every line ends in CR LF.
    std::string crlf;
    for (char c : content) {
        // A carriage return goes in before each line feed, so "9\n" is written as "9\r\n".
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    return Bytes(gamePath, crlf);
}

bool WorldFolder::Png(const std::string& gamePath, const Raster& image) const
{
    // The image encoders open and write the real path themselves; Report only adds the stderr
    // message on failure.
    return Report(WritePng(Path(gamePath), image), gamePath);
}

bool WorldFolder::Jpeg(const std::string& gamePath, const Raster& image) const
{
    return Report(WriteJpeg(Path(gamePath), image), gamePath);
}

bool WorldFolder::Ico(const std::string& gamePath, const Raster& image) const
{
    return Report(WriteIco(Path(gamePath), image), gamePath);
}

} // namespace makeworld
