// The colonel's sheets.
#include "art_colonel.h"

#include "art_common.h"

namespace makeworld {

bool WriteColonelArt(const WorldFolder& folder)
{
    const std::string dir = "Art Assests\\";
    bool ok = folder.Png(dir + "colonel.png", PlaceholderSheet(1024, 512, FrameRow(4, 0, 0, 256, 512)));
    ok &= folder.Png(dir + "attackarm.png", PlaceholderSheet(96, 64, FrameRow(1, 0, 0, 96, 64)));
    ok &= folder.Png(dir + "ProJ5.png", PlaceholderSheet(32, 32, FrameRow(1, 0, 0, 32, 32)));
    return ok;
}

} // namespace makeworld
