// makeworld DIR: writes a small game folder that vantro starts and plays in.
#include <cstdio>

#include "world_folder.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makeworld DIR\n");
        return 2;
    }
    makeworld::WorldFolder folder(argv[1]);
    bool ok = makeworld::WriteStartupFiles(folder);
    return ok ? 0 : 1;
}
