// CProfile's save file: writing it, reading it back and applying it, and deleting it.
#include "game/world/profile.h"

#include "game/actors/hero.h"
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "game/input/input.h"
#include "game/sound/sound_system.h"
#include "game/world/room.h"
#include "game/world/sector.h"
#include "game/world/world.h"
#include "platform/crt/crt.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The first word of every save file; Load rejects any other value, leaving the profile as Reset
// left it.
constexpr int32_t kVersion = 4;
constexpr uint16_t kArena = 8;
// Upper bound for a loaded arm slot count; with the lower bound 1, a stored 0 becomes 1 and a
// stored 7 becomes 3.
constexpr uint16_t kMaxArmSlots = 3;

// The binding set in force where the world is: the arena's in sector 8, else the adventure's.
uint32_t BindingSetInForce()
{
    const CWorld* world = GameWorld();
    // With no world this gives set 0, the adventure's.
    return world && world->currentSector == kArena ? 1u : 0u;
}

// Little-endian field writer into a byte buffer.
class Writer {
public:
    // Writes sizeof(T) bytes, lowest first: an int32_t 4 gives 04 00 00 00. Signed values widen
    // through uint64_t, so an int16_t -1 gives FF FF.
    template <typename T> void Put(T value)
    {
        for (size_t i = 0; i < sizeof(T); ++i)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
    }
    // Copies bytes as they lie in memory, without reordering; used only for the byte arrays keys
    // and visited.
    void PutBytes(const void* data, size_t size)
    {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
    }
    std::vector<uint8_t> bytes;
};

// Reads one little-endian field; false (value untouched) when the file ends inside it.
template <typename T> bool Get(FILE* stream, T& value)
{
    uint8_t raw[sizeof(T)];
    if (std::fread(raw, 1, sizeof(T), stream) != sizeof(T))
        return false;
    // Reassembles the bytes lowest first, mirroring Writer::Put; the final cast narrows to T, so
    // FF FF read into an int16_t gives -1 again.
    uint64_t v = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        v |= static_cast<uint64_t>(raw[i]) << (8 * i);
    value = static_cast<T>(v);
    return true;
}

// Any nonzero byte counts as set, so a damaged flag reads as 1 rather than as another value.
uint8_t Flag(uint8_t value)
{
    return value ? 1 : 0;
}

// Reads the keys and the progress flags, each forced to 0 or 1 (the upgrades are a bit set);
// false when the file ends among them, keeping those read.
bool ReadProgress(FILE* file, CProfile& p)
{
    bool whole = true;
    for (uint8_t& key : p.keys)
        whole = whole && Get(file, key);
    for (uint8_t& key : p.keys)
        key = Flag(key);
    for (uint8_t* flag : {&p.readMeBeaten, &p.soundBossBeaten, &p.videoBossBeaten, &p.spareFlag,
                          &p.roomRewardTaken, &p.armUpgrade, &p.fireSuit, &p.healthUpgrades,
                          &p.creditsSeen}) {
        whole = whole && Get(file, *flag);
        // healthUpgrades keeps its byte as read: each bit marks one upgrade, and forcing it to 1
        // would keep only the first.
        if (flag != &p.healthUpgrades)
            *flag = Flag(*flag);
    }
    return whole;
}

// Reads the six option bytes, brought into their ranges; false (options untouched) when the
// file ends before the last.
bool ReadOptions(FILE* file, CProfile& p)
{
    uint8_t options[6];
    // All six bytes are read at once, so a file ending anywhere among them changes no option.
    if (std::fread(options, 1, sizeof(options), file) != sizeof(options))
        return false;
    p.mouseSensitivity = std::clamp<uint8_t>(options[0], 1, 9);
    // The byte is read as signed before clamping, so 200 becomes negative and clamps to 0, not to
    // 10.
    p.musicVolume = std::clamp<int8_t>(static_cast<int8_t>(options[1]), 0, 10);
    p.effectsVolume = std::clamp<int8_t>(static_cast<int8_t>(options[2]), 0, 10);
    p.musicMuted = Flag(options[3]);
    p.effectsMuted = Flag(options[4]);
    // Only an exact 1 selects FMOD; every other byte falls back to 0, DirectMusic.
    p.soundEngine = options[5] == 1 ? 1 : 0;
    return true;
}

// Writes the whole file under a temporary name and renames it over `name`, so a failed
// write leaves the old save intact.
bool WriteReplacing(const std::string& name, const std::vector<uint8_t>& bytes)
{
    const std::string temporary = name + ".tmp";
    FILE* file = GameFileOpen(temporary.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The close result counts as well, since buffered bytes may first fail to reach the disk
    // there.
    const bool closed = std::fclose(file) == 0;
    const std::string from = GameFilePath(temporary.c_str());
    // On any failure the temporary file is removed; the save under `name` is touched only by a
    // successful rename.
    if (!written || !closed || std::rename(from.c_str(), GameFilePath(name.c_str()).c_str()) != 0) {
        std::remove(from.c_str());
        return false;
    }
    return true;
}

} // namespace

void ReplaceTexture(CSprite& sprite, const char* path)
{
    // The new image is loaded first, so a missing one leaves the sprite's current texture
    // unreleased and in place.
    CTextureRecord* record = CGraphics::Instance()->LoadTexture(path);
    if (!record)
        return;
    if (sprite.texture)
        CGraphics::ReleaseTexture(sprite.texture);
    sprite.texture = record->texture;
}

std::string GetProfileFileName(const CWorld* world)
{
    // Profile 0 means none selected; Save, Load and Delete all test for this empty name.
    if (!world || world->selectedProfile == 0)
        return std::string();
    return "profile" + std::to_string(world->selectedProfile) + ".kzs";
}

bool CProfile::Save()
{
    CWorld* world = GameWorld();
    const std::string name = GetProfileFileName(world);
    if (name.empty())
        return false;

    // Field order must match Load's reads exactly: version, keys, nine flags, place, play time,
    // door count and records, arm slots, both binding sets, visited rows, six option bytes.
    Writer w;
    w.Put(kVersion);
    w.PutBytes(keys, sizeof(keys));
    for (uint8_t flag : {readMeBeaten, soundBossBeaten, videoBossBeaten, spareFlag,
                         roomRewardTaken, armUpgrade, fireSuit, healthUpgrades, creditsSeen})
        w.Put(flag);
    w.Put(savedSector);
    w.Put(savedRoom);
    w.Put(savedDoor);
    // UpdatePlayTime also moves the clock start to now, so the saved time includes the session so
    // far.
    w.Put(UpdatePlayTime());
    w.Put(static_cast<int32_t>(openedDoors.size()));
    for (const DoorKey& door : openedDoors) {
        w.Put(door.sector);
        w.Put(door.room);
        w.Put(door.door);
    }
    // world is non-null here: a missing world gave an empty name and returned above.
    armSlots = world->hero.arm.usableSlots;
    w.Put(armSlots);
    // The input manager saves the set in force before both stored sets are written.
    if (CInput* input = CInput::Instance())
        input->SaveBindings(BindingSetInForce());
    for (const auto& set : bindings)
        for (int32_t code : set)
            w.Put(code);
    w.PutBytes(visited, sizeof(visited));
    w.Put(mouseSensitivity);
    w.Put(musicVolume);
    w.Put(effectsVolume);
    w.Put(musicMuted);
    w.Put(effectsMuted);
    w.Put(soundEngine);
    return WriteReplacing(name, w.bytes);
}

bool CProfile::ReadVisitedMaps(FILE* stream)
{
    for (auto& row : visited)
        if (std::fread(row, 1, MapCells, stream) != static_cast<size_t>(MapCells))
            return false;
    return true;
}

bool CProfile::Load()
{
    CWorld* world = GameWorld();
    const std::string name = GetProfileFileName(world);
    FILE* file = name.empty() ? nullptr : GameFileOpen(name.c_str(), "rb");
    // Reset runs even when no file opened, so every failed load still leaves a new-game profile.
    Reset(false);
    if (!file)
        return false;
    // Closes the file on every return below.
    struct Closer {
        FILE* f;
        ~Closer() { std::fclose(f); }
    } closer{file};

    int32_t version = 0;
    if (!Get(file, version) || version != kVersion)
        return false;

    const bool whole = ReadProgress(file, *this);

    // Applied straight after the flags, so a file cut later still leaves the hero's images and
    // health matching fireSuit.
    if (world) {
        CHero& hero = world->hero;
        ReplaceTexture(hero.body, fireSuit ? "art assests\\FireSuitSprite.png"
                                           : "art assests\\HeroSprite.png");
        ReplaceTexture(hero.armSprite, fireSuit ? "art assests\\FireArmSprite.png"
                                                : "art assests\\ArmSprite.png");
        hero.ResetHealth();
    }
    if (!whole || !Get(file, savedSector) || !Get(file, savedRoom) || !Get(file, savedDoor) ||
        !Get(file, playTime))
        return false;

    // Records are appended as they are read: a damaged count allocates nothing.
    int32_t count = 0;
    if (!Get(file, count))
        return false;
    // A negative count reads no record; a cut inside the records keeps the complete ones, and the
    // next read then meets the same end of file.
    for (int32_t i = 0; i < count; ++i) {
        DoorKey door;
        if (!Get(file, door.sector) || !Get(file, door.room) || !Get(file, door.door))
            break;
        openedDoors.push_back(door);
    }

    if (!Get(file, armSlots))
        return false;
    armSlots = std::clamp<uint16_t>(armSlots, 1, kMaxArmSlots);
    if (world)
        world->hero.arm.usableSlots = armSlots;

    // Read into a local buffer so a cut inside them leaves bindings at the defaults Reset copied.
    int32_t sets[2][18];
    for (auto& set : sets)
        for (int32_t& code : set)
            if (!Get(file, code))
                return false;
    std::memcpy(bindings, sets, sizeof(bindings));
    CInput* input = CInput::Instance();
    if (input)
        input->LoadBindings(BindingSetInForce());

    // A short read may have overwritten some rows, so all four sectors are reloaded from the map
    // files.
    if (!ReadVisitedMaps(file)) {
        for (int s = 1; s <= MapSectors; ++s)
            LoadSectorMap(s);
        return false;
    }

    if (!ReadOptions(file, *this))
        return false;
    if (input)
        input->SetMouseSensitivity(static_cast<int8_t>(mouseSensitivity));
    // Reached only when the whole file was read; every earlier return leaves the engine as Reset
    // set it.
    if (CSoundSystem* sound = CSoundSystem::Instance())
        sound->SetEngine(soundEngine == 1 ? SoundEngineFmod : SoundEngineDirectMusic);
    return true;
}

void CProfile::Delete()
{
    CWorld* world = GameWorld();
    const std::string name = GetProfileFileName(world);
    // The result is ignored: the reset follows whether or not a file existed.
    if (!name.empty())
        std::remove(GameFilePath(name.c_str()).c_str());
    if (world)
        world->selectedProfile = 0;
    Reset(false);
    if (!world)
        return;
    // Clear comes first because Load does nothing for a room that is still loaded.
    if (CRoom* room = world->GetRoom(world->currentSector, 0)) {
        room->Clear();
        room->Load(world->currentSector, 0);
    }
    world->hero.ResetHealth();
}
