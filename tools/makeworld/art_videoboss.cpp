// The VideoBoss's sheets.
#include "art_videoboss.h"

#include "art_common.h"

namespace makeworld {

bool WriteVideoBossArt(const WorldFolder& folder)
{
    const std::string dir = "Art Assests\\";
    const std::vector<Rect> gunsLower = Columns({{0, 128}, {128, 128}, {256, 124}, {380, 128}, {512, 128},
                                                 {640, 128}, {768, 128}, {896, 128}, {1024, 128}, {1152, 128},
                                                 {1280, 128}, {1408, 128}, {1664, 128}, {1792, 128}, {1920, 128}},
                                                256, 256);
    bool ok = folder.Png(dir + "VideoBoss.png",
                         PlaceholderSheet(1024, 1024, Join({FrameRow(8, 0, 0, 128, 512), FrameRow(8, 0, 512, 128, 512)})));
    ok &= folder.Png(dir + "elctrongunSprite.png",
                     PlaceholderSheet(2048, 512, Join({FrameRow(16, 0, 0, 128, 256), gunsLower})));
    for (const char* shot : {"ProJ3.png", "electron.png"})
        ok &= folder.Png(dir + shot, PlaceholderSheet(32, 32, FrameRow(1, 0, 0, 32, 32)));
    ok &= folder.Png(dir + "ProJ6.png", PlaceholderSheet(256, 32, FrameRow(8, 0, 0, 32, 32)));
    return ok;
}

} // namespace makeworld
