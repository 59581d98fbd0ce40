// Entry points of the fuzz targets and their seeds.
#include "tests/fuzz/fuzz_inputs.h"

#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "game/sound/music_listing.h"
#include "game/sound/sound_lists.h"
#include "game/ui/credits_page.h"
#include "game/ui/text_menu.h"
#include "game/ui/room_texts.h"
#include "game/world/profile.h"
#include "game/world/room.h"
#include "game/world/sector.h"
#include "game/world/world.h"
#include "platform/core/script.h"
#include "platform/d3dx9/d3dx9.h"
#include "tools/makeworld/image_files.h"
#include "tools/makeworld/raster.h"
#include "tools/makeworld/sample_world.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <unistd.h>

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// The game folder of this process; empty until PrepareWorld has built it.
fs::path& Folder()
{
    // A function-local static, so the path exists on first use from any target or from the exit
    // handler. PrepareWorld tests it for emptiness, which is how the world gets built only once
    // per process.
    static fs::path folder;
    return folder;
}

// A new WorldFolder over the same folder on each call. Every file write and path lookup of the
// targets goes through it.
makeworld::WorldFolder World()
{
    return makeworld::WorldFolder(Folder().string());
}

// The length comes from `size`, not from a terminator, so embedded zero bytes of a fuzz input are
// kept.
std::string Text(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Writes the input over the game file `gamePath` ("GameData\\...").
void Put(const std::string& gamePath, const uint8_t* data, size_t size)
{
    // The reader under test then finds the fuzz input in place of the sample-world file of that
    // name.
    World().Bytes(gamePath, Text(data, size));
}

std::string ReadAll(const fs::path& path)
{
    // A file that cannot be opened yields an empty string, because the failed stream gives no
    // characters.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Null when GetApp gives no application, so targets that need the world return early instead of
// dereferencing it.
CWorld* AppWorld()
{
    CControlLoop* app = GetApp();
    return app ? app->world : nullptr;
}

// The room the room-file targets write: sector 1 room 5, whose sector file links its doors.
constexpr uint16_t kRoomSector = 1;
constexpr uint16_t kRoomNumber = 5;

// Both room targets share this entry and differ only in the seeds WriteSeeds gives them. The room
// is local, so each input loads into a fresh room that is destroyed at the end of the call.
void RoomFile(const uint8_t* data, size_t size)
{
    PrepareWorld();
    Put(makeworld::RoomFileName(kRoomSector, kRoomNumber), data, size);
    CRoom room;
    room.Load(kRoomSector, kRoomNumber);
}

void SectorFile(const uint8_t* data, size_t size)
{
    PrepareWorld();
    const std::string path = makeworld::SectorFolder(kRoomSector) + "Sector1.txt";
    // The sample sector file is kept so it can be put back. Later loads in the same process, such
    // as the regression test that runs every target, then read the sample file again.
    const std::string kept = ReadAll(World().Path(path));
    Put(path, data, size);
    // The room count, then the link lines of an older-layout room and its version-11
    // neighbours.
    {
        // Scoped in braces so the sector is destroyed before its file is restored.
        CSector sector;
        sector.Load(kRoomSector, kRoomNumber);
    }
    World().Bytes(path, kept);
}

void MapFile(const uint8_t* data, size_t size)
{
    PrepareWorld();
    Put(makeworld::SectorFolder(kRoomSector) + "Map.txt", data, size);
    // Reads sector 1's map file, just overwritten, through the profile singleton.
    CProfile::Instance()->LoadSectorMap(kRoomSector);
}

void SaveFile(const uint8_t* data, size_t size)
{
    PrepareWorld();
    CWorld* world = AppWorld();
    if (!world)
        return;
    // Profile 1 matches the `profile1.kzs` name the input is written to. WriteSeeds selects the
    // same slot when it makes the save seed.
    world->selectedProfile = 1;
    Put("profile1.kzs", data, size);
    CProfile::Instance()->Load();
}

void MusicLists(const uint8_t* data, size_t size)
{
    // Needs no world: everything is read from memory streams.
    const std::string text = Text(data, size);
    for (size_t limit : {kGamePlaylistLineLimit, kToolPlaylistLineLimit}) {
        // Each limit gets its own stream, because reading consumes it.
        std::istringstream in(text);
        ReadPlaylistTracks(in, limit);
    }
    std::istringstream in(text);
    std::string line;
    // Each line goes to a slot and back again, so both conversions run on arbitrary text.
    while (ReadTextLine(in, line))
        ListingLineOfSlot(SlotOfListingLine(line));
}

// One file read the three ways the sound engines read theirs: as a sound list, as a playlist,
// and as a music listing.
void SoundLists(const uint8_t* data, size_t size)
{
    PrepareWorld();
    const std::string path = "Sound\\fuzz.kzp";
    Put(path, data, size);
    std::vector<std::string> names;
    // The same file runs through all three readers in turn, each with its own output.
    ReadSoundList(path.c_str(), names);
    ReadGamePlaylist(path);
    std::array<std::string, kGameListingSlots> slots;
    ReadGameMusicListing(path, slots);
}

void CreditsFile(const uint8_t* data, size_t size)
{
    PrepareWorld();
    // Without a graphics instance there is nothing to build the page into, so the input is
    // skipped.
    if (!CGraphics::Instance())
        return;
    Put("Settings\\Credits.txt", data, size);
    // Fresh numbers each time, as for a new roll: the item ids would otherwise only grow.
    CreditsRoll = CreditsRollState();
    // The page is local and thrown away; only building it from the file is exercised.
    CTextMenu page;
    BuildCreditsPage(page);
}

void GraphicsIni(const uint8_t* data, size_t size)
{
    PrepareWorld();
    CGraphics* graphics = CGraphics::Instance();
    if (!graphics)
        return;
    // The screen size is saved and written back after ReadSettings, so a fuzzed ini cannot change
    // the size that later inputs of the same process see.
    const auto width = graphics->width, height = graphics->height;
    Put("Settings\\Graphics.ini", data, size);
    graphics->ReadSettings();
    graphics->width = width;
    graphics->height = height;
}

void WorldFile(const uint8_t* data, size_t size)
{
    PrepareWorld();
    Put("fuzz-world.txt", data, size);
    // The relative name resolves in the game folder, because PrepareWorld made that folder the
    // working directory.
    if (FILE* file = std::fopen("fuzz-world.txt", "r")) {
        ParseSectorCount(file);
        std::fclose(file);
    }
}

void ImageFile(const uint8_t* data, size_t size)
{
    PrepareWorld();
    CGraphics* graphics = CGraphics::Instance();
    if (!graphics)
        return;
    Put("fuzz.img", data, size);
    IDirect3DTexture9* texture = nullptr;
    // One mip level, A8R8G8B8 in the managed pool, no filtering, with a colour key. The texture is
    // released only when creation succeeded and gave a pointer.
    if (SUCCEEDED(D3DXCreateTextureFromFileExA(graphics->device, "fuzz.img", 0, 0, 1, 0,
                                               D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DX_FILTER_NONE,
                                               D3DX_DEFAULT, 0xFFFF00FF, nullptr, nullptr,
                                               &texture)) &&
        texture)
        texture->Release();
}

void RoomTexts(const uint8_t* data, size_t size)
{
    PrepareWorld();
    Put(makeworld::SectorFolder(kRoomSector) + "Script.txt", data, size);
    // A few tags, the boss room's among them ('0' + 24 is 'H').
    for (uint16_t number : {0, 1, 4, 9, 24}) {
        // A new room for each number, cleared before it goes out of scope.
        CRoom room;
        CreateRoomScriptObjects(&room, kRoomSector, number);
        room.Clear();
    }
}

void InputScript(const uint8_t* data, size_t size)
{
    // Parse errors are collected and then dropped; only the parse itself is exercised.
    std::vector<std::string> errors;
    plat::ParseScript(Text(data, size), errors);
}

// ---- Seeds --------------------------------------------------------------------------------

bool Save(const fs::path& folder, const std::string& name, const std::string& bytes)
{
    // The stream state after the write tells both a failed open and a failed write apart from
    // success.
    std::ofstream out(folder / name, std::ios::binary);
    out << bytes;
    return bool(out);
}

// Calls `take` with every sample-world file whose name ends in `suffix` (any case).
template <typename Take>
void EachFile(const std::string& suffix, Take take)
{
    // Walks the whole sample world, so Folder must already be built. Every caller reaches this
    // through WriteSeeds, which runs PrepareWorld first.
    for (const auto& entry : fs::recursive_directory_iterator(Folder())) {
        if (!entry.is_regular_file())
            continue;
        std::string name = entry.path().filename().string();
        // Lowercasing makes the match case-insensitive, so `suffix` must be given in lowercase:
        // "Map.txt" matches "map.txt", and "Sector1.TXT" matches ".txt".
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The size check keeps the compare's start index from underflowing on names shorter than
        // the suffix.
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            take(entry.path(), ReadAll(entry.path()));
    }
}

bool IsVersion11(const std::string& bytes)
{
    // The first four bytes must be exactly 0x0b 0 0 0; files shorter than four bytes never count.
    return bytes.size() >= 4 && bytes.compare(0, 4, std::string("\x0b\0\0\0", 4)) == 0;
}

// Images of the sample world small enough to mutate quickly, and a few made here.
bool WriteImageSeeds(const fs::path& folder, const std::string& suffix)
{
    bool ok = true;
    int n = 0;
    // At most 24 files of 64 KiB or less are taken. The running number keeps same-named files from
    // different folders apart.
    EachFile(suffix, [&](const fs::path& path, const std::string& bytes) {
        if (bytes.size() <= 65536 && n < 24)
            ok &= Save(folder, std::to_string(n++) + "-" + path.filename().string(), bytes);
    });
    // A 7 x 5 opaque gradient: red rises 36 per column (0 to 216) and blue 50 per row (0 to 200),
    // so both stay within a byte.
    makeworld::Raster image(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            image.Set(x, y, 0xFF000000u | uint32_t(x * 36) << 16 | uint32_t(y * 50));
    const fs::path made = folder / ("made" + suffix);
    // ".png" writes a PNG; any other suffix writes a JPEG.
    ok &= suffix == ".png" ? makeworld::WritePng(made.string(), image)
                           : makeworld::WriteJpeg(made.string(), image, 50);
    return ok;
}

// Seed texts for the playlist and listing readers: CRLF and LF endings, a comment, a blank line
// and a last line without a newline.
const char* const kMusicSeeds[] = {
    "#EXTM3U\r\n#EXTINF:123,Artist - Title\r\nC:\\Music\\one.mp3\r\nC:\\Music\\two.ogg\r\n",
    "Sound\\menu.ogg\nSound\\walk.mp3\n# comment\nSound\\noise.wav\n\nlast.ogg",
    ("Sound\\menu.kzp\nSound\\readme.kzp\ndefault.kzp\nSound\\video.kzp\nSound\\os.kzp\n"
     "Sound\\over.kzp\nSound\\boss.kzp\n"),
};

// The first script covers each command kind; the second mixes in a line that is not a command and
// out-of-range or short arguments.
const char* const kScriptSeeds[] = {
    ("tick 16\n# walk right, jump, throw\n1 key 32 down\n40 key 32 up\n41 key 57 down\n"
     "42 key 57 up\n50 move 12 -7\n51 mouse 0 down\n53 mouse 0 up\n60 key 0x01 down\n"
     "61 key 0x01 up\n70 focus lost\n71 focus gained\n90 close\n"),
    "5 mouse 1 down\n6 mouse 2 up\nbad line\n7 key 999 down\n8 move -3\n",
};

} // namespace

const std::vector<Target>& Targets()
{
    // room_v11 and room_legacy share RoomFile, and image_png and image_jpeg share ImageFile; each
    // pair differs only in the seeds WriteSeeds gives it.
    static const std::vector<Target> targets = {
        {"room_v11", RoomFile},         {"room_legacy", RoomFile},
        {"sector", SectorFile},         {"map", MapFile},
        {"save", SaveFile},             {"music_lists", MusicLists},
        {"graphics_ini", GraphicsIni},  {"world", WorldFile},
        {"image_png", ImageFile},       {"image_jpeg", ImageFile},
        {"script", InputScript},        {"room_texts", RoomTexts},
        {"sound_lists", SoundLists},    {"credits", CreditsFile},
    };
    return targets;
}

const Target* FindTarget(const std::string& name)
{
    // A linear search; the names in the table are all distinct, so at most one matches.
    for (const Target& t : Targets())
        if (name == t.name)
            return &t;
    return nullptr;
}

void PrepareWorld()
{
    // Only the first call in a process builds anything.
    if (!Folder().empty())
        return;
    // With overwrite 0, a value the caller already put in the environment is kept.
    setenv("VANTRO_HEADLESS", "1", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* base = std::getenv("TMPDIR");
    // TMPDIR falls back to /tmp when it is unset or empty. The process id keeps parallel fuzzer
    // processes apart, for example /tmp/vantro-fuzz-4242.
    Folder() = fs::path(base && *base ? base : "/tmp") / ("vantro-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(Folder());
    // The working directory moves here, so relative names such as "fuzz.img" and "fuzz-world.txt"
    // land in the game folder.
    fs::current_path(Folder());
    // The sample world is written before GetApp builds the application inside it.
    makeworld::WriteSampleWorld(World());
    GetApp();
    // The folder goes when the process ends, whichever way the fuzzer ends it.
    std::atexit([] {
        // The application goes first. The working directory then leaves the folder before it is
        // removed, and the error_code overloads keep any failure from throwing during exit.
        DestroyApp();
        std::error_code ignored;
        fs::current_path("/", ignored);
        fs::remove_all(Folder(), ignored);
    });
}

bool WriteSeeds(const Target& target, const std::string& where)
{
    PrepareWorld();
    const fs::path folder = where;
    fs::create_directories(folder);
    const std::string name = target.name;
    bool ok = true;
    // One counter across all `each` calls of a target, so seeds from several suffixes never share
    // a file name.
    int n = 0;
    // Saves every sample-world file ending in `suffix` for which `keep` holds, numbered in the
    // order found.
    const auto each = [&](const std::string& suffix, auto keep) {
        EachFile(suffix, [&](const fs::path& path, const std::string& bytes) {
            if (keep(bytes))
                ok &= Save(folder, std::to_string(n++) + "-" + path.filename().string(), bytes);
        });
    };
    const auto all = [](const std::string&) { return true; };
    if (name == "room_v11") {
        each(".map", IsVersion11);
    } else if (name == "room_legacy") {
        // Older files, and the version-11 ones without their version word: the same header
        // and tile layers, other object layers.
        EachFile(".map", [&](const fs::path& path, const std::string& bytes) {
            // Dropping the first four bytes removes the version word; other files are copied
            // unchanged.
            const std::string legacy = IsVersion11(bytes) ? bytes.substr(4) : bytes;
            ok &= Save(folder, std::to_string(n++) + "-" + path.filename().string(), legacy);
        });
    } else if (name == "sector") {
        // Only the text files that hold a "Room:" line serve as sector seeds.
        each(".txt", [](const std::string& b) { return b.find("Room:") != std::string::npos; });
    } else if (name == "map") {
        each("map.txt", all);
    } else if (name == "save") {
        // The seed is whatever the profile writes for slot 1 in the freshly built world.
        CWorld* world = AppWorld();
        if (world) {
            world->selectedProfile = 1;
            CProfile::Instance()->Save();
            ok &= Save(folder, "profile1.kzs", ReadAll(Folder() / "profile1.kzs"));
        }
    } else if (name == "music_lists") {
        for (const char* seed : kMusicSeeds)
            ok &= Save(folder, std::to_string(n++) + ".txt", seed);
    } else if (name == "graphics_ini") {
        each("graphics.ini", all);
    } else if (name == "world") {
        each("world.txt", all);
        // Leading whitespace of every kind, then a number at the top of the 16-bit range, then
        // trailing text.
        ok &= Save(folder, "spaces.txt", " \t\r\n 65535 trailing");
    } else if (name == "image_png") {
        ok &= WriteImageSeeds(folder, ".png");
    } else if (name == "image_jpeg") {
        ok &= WriteImageSeeds(folder, ".jpg");
    } else if (name == "room_texts") {
        each("script.txt", all);
    } else if (name == "sound_lists") {
        each(".kzp", all);
        each(".kzl", all);
        // Hand-made listing and name-list seeds follow the sample files and continue their
        // numbering.
        ok &= Save(folder, std::to_string(n++) + "-listing.kzl",
                   "Sound\\menu.kzp\r\nSound\\BGMload.kzp\r\ndefault.kzp\r\nC:\\Music\\x.kzp\r\n");
        ok &= Save(folder, std::to_string(n++) + "-names.kzp", "a.wav ..\\b.wav\t/c.ogg Sound/../d.mp3\r\n");
    } else if (name == "credits") {
        each("credits.txt", all);
    } else if (name == "script") {
        for (const char* seed : kScriptSeeds)
            ok &= Save(folder, std::to_string(n++) + ".txt", seed);
    }
    // False when any Save failed. A name no branch handles writes nothing and returns true.
    return ok;
}

} // namespace fuzz
