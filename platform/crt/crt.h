// File access for the game: every file it reads, writes or removes is named through these,
// so Windows relative paths ("GameData\World.txt") reach the real files.
#pragma once

#include <cstdio>
#include <string>

// fopen of a Windows path: backslashes are separators and each component is matched without
// regard to case (writing reuses an existing file of another case). NULL when fopen fails.
FILE* GameFileOpen(const char* path, const char* mode);

// The real file name of a Windows path, for std::ifstream / std::ofstream / std::remove.
// Missing components are kept as given, so the name can be used to create a file.
std::string GameFilePath(const char* path);
