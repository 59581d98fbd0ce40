// The sample world: the writers of its parts, and the helpers they share.
#include "sample_world.h"

#include <cstdio>

namespace makeworld {

std::string SectorFolder(int sector) { return "GameData\\Sector" + std::to_string(sector) + "\\"; }

std::string RoomFileName(int sector, int room)
{
    const std::string r = (room < 10 ? "0" : "") + std::to_string(room);
    return SectorFolder(sector) + "S" + std::to_string(sector) + "_Room" + r + ".map";
}

namespace {

bool WriteRoomFile(const WorldFolder& folder, int sector, int room, const RoomPlan& plan)
{
    const std::vector<std::string> problems = CheckRoom(plan);
    for (const std::string& p : problems)
        std::fprintf(stderr, "makeworld: sector %d room %d: %s\n", sector, room, p.c_str());
    if (!problems.empty())
        return false;
    const std::string bytes = EncodeRoomFile(plan);
    if (bytes.empty()) {
        std::fprintf(stderr, "makeworld: sector %d room %d: the older layout cannot hold it\n", sector, room);
        return false;
    }
    return folder.Bytes(RoomFileName(sector, room), bytes);
}

} // namespace

bool WriteSector(const WorldFolder& folder, const SampleSector& sector)
{
    const std::string dir = SectorFolder(sector.number);
    bool ok = folder.Text(dir + "Sector" + std::to_string(sector.number) + ".txt", EncodeSector(sector.links));
    for (const auto& [number, room] : sector.rooms)
        ok &= WriteRoomFile(folder, sector.number, number, room);
    if (sector.map)
        ok &= folder.Text(dir + "Map.txt", EncodeMap(*sector.map));
    if (!sector.script.empty())
        ok &= folder.Text(dir + "Script.txt", sector.script);
    return ok;
}

std::vector<SampleSector> SampleSectors()
{
    return {FrontEndSector(), ArenaSector(), ReadMeSector(), SoundSector(), VideoSector(), OsSector()};
}

bool WriteCredits(const WorldFolder& folder)
{
    // Blocks alternate names and credits; the empty names block at the end closes the last pair.
    // A credits block stands 208 pixels right of its names block and one line lower, so the
    // names lines are kept short enough not to run into it.
    return folder.Text("Settings\\Credits.txt",
                       "[n]\nVantro\nSample world\n"
                       "[c]\nPlaceholder art: procedural\nPlaceholder rooms: makeworld\n"
                       "[n]\nThanks for playing\n"
                       "[c]\nPress Escape to return\n"
                       "[n]\n[c]\n");
}

bool WriteSampleWorld(const WorldFolder& folder)
{
    bool ok = true;
    for (const SampleSector& sector : SampleSectors())
        ok &= WriteSector(folder, sector);
    using Writer = bool (*)(const WorldFolder&);
    const Writer writers[] = {WriteStartupFiles, WriteCredits, WriteTileSets, WriteHeroArt,
                              WriteRoomObjectArt, WriteEnemyArt, WritePageArt, WriteSoundFiles};
    for (Writer w : writers)
        ok &= w(folder);
    return ok;
}

} // namespace makeworld
