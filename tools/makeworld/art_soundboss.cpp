// The SoundBoss's sheets.
#include "art_soundboss.h"

#include "art_common.h"

namespace makeworld {

bool WriteSoundBossArt(const WorldFolder& folder)
{
    const std::string dir = "Art Assests\\";
    const std::vector<Rect> speakers = {{64, 30, 32, 34}, {96, 30, 32, 34}, {64, 0, 32, 25}, {0, 0, 64, 64},
                                        {192, 30, 32, 34}, {224, 30, 32, 34}, {192, 0, 32, 25}, {128, 0, 64, 64}};
    bool ok = folder.Png(dir + "SoundBossSprite.png",
                         PlaceholderSheet(512, 256, Columns({{0, 128}, {128, 128}, {256, 256}}, 0, 256)));
    ok &= folder.Png(dir + "speaker.png", PlaceholderSheet(256, 64, speakers));
    // Its notes, and the colonel's sparks.
    ok &= folder.Png(dir + "ProJ2.png", PlaceholderSheet(256, 32, FrameRow(8, 0, 0, 32, 32)));
    return ok;
}

} // namespace makeworld
