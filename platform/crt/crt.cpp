// File access for the game through the path resolver.
#include "platform/crt/crt.h"

#include "platform/core/core.h"

FILE* GameFileOpen(const char* path, const char* mode)
{
    if (!path || !mode) return nullptr;
    return plat::OpenFile(path, mode);
}

std::string GameFilePath(const char* path) { return path ? plat::ResolvePath(path) : std::string(); }
