// makeworld DIR: writes a small game folder that vantro starts and plays in.
#include <cstdio>

#include "sample_world.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makeworld DIR\n");
        return 2;
    }
    const makeworld::WorldFolder folder(argv[1]);
    return makeworld::WriteSampleWorld(folder) ? 0 : 1;
}
