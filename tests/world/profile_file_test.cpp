// CProfile's save file: the byte layout, the clamps and cuts on reading, missing files,
// deleting, and which binding set is saved and applied.
#include "game/actors/hero.h"
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "game/input/input.h"
#include "game/world/profile.h"
#include "game/world/world.h"
#include "tests/app/game_folder.h"
#include "tests/world/sector_music_recorder.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Appends the low `size` bytes of value, least significant first. For example, Put(b, 0x1234, 2)
// appends 0x34 then 0x12, and any higher bytes are dropped.
void Put(Bytes& b, uint64_t value, int size)
{
    for (int i = 0; i < size; ++i)
        b.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// One opened-door record, written as three 2-byte fields, 6 bytes in all.
struct Door {
    uint16_t sector, room, door;
};

// A save file as the layout gives it, built field by field.
struct SaveImage {
    int32_t version = 4;
    uint8_t keys[4] = {1, 0, 1, 0};
    uint8_t flags[9] = {1, 0, 1, 0, 1, 0, 0, 0x05, 1}; // readMe .. creditsSeen
    uint16_t sector = 2, room = 11;
    // Written through a uint16_t cast, so -1 is stored as 0xFFFF and must read back as -1.
    int16_t door = -1;
    uint32_t playTime = 600000;
    std::vector<Door> doors = {{1, 4, 1}, {1, 4, 2}, {2, 11, 1}};
    uint16_t armSlots = 2;
    // Filled in the constructor with 10 * set + action + 1. Set 0 holds 1..18 and set 1 holds
    // 11..28, so a binding value shows which set was applied.
    int32_t sets[2][18];
    // Build fills map s (1..4) with visited + s, that is '4' to '7'.
    char visited = '3';
    // By the clamp test's offsets: sensitivity, music volume, effects volume, music mute, one more
    // byte, then the sound engine as the file's last byte.
    uint8_t options[6] = {7, 9, 2, 1, 0, 0};

    SaveImage()
    {
        for (int s = 0; s < 2; ++s)
            for (int a = 0; a < 18; ++a)
                sets[s][a] = 10 * s + a + 1;
    }

    // The file is 31 header bytes up to the door records, 6 bytes per door, then 2 for arm slots,
    // 2 * 18 * 4 = 144 for the binding sets, 4 * 100 for the maps and 6 for the options. That is
    // 583 + 6 * doors bytes, so three doors make 601.
    Bytes Build() const
    {
        Bytes b;
        Put(b, static_cast<uint32_t>(version), 4);
        b.insert(b.end(), keys, keys + 4);
        b.insert(b.end(), flags, flags + 9);
        Put(b, sector, 2);
        Put(b, room, 2);
        Put(b, static_cast<uint16_t>(door), 2);
        Put(b, playTime, 4);
        Put(b, doors.size(), 4);
        for (const Door& d : doors) {
            Put(b, d.sector, 2);
            Put(b, d.room, 2);
            Put(b, d.door, 2);
        }
        Put(b, armSlots, 2);
        for (const auto& set : sets)
            for (int32_t code : set)
                Put(b, static_cast<uint32_t>(code), 4);
        for (int s = 1; s <= 4; ++s)
            b.insert(b.end(), 100, static_cast<uint8_t>(visited + s));
        b.insert(b.end(), options, options + 6);
        return b;
    }
};

// Each sector's Map.txt holds 100 '1's followed by 100 copies of the sector digit. The tests
// expect the profile's layout rows to come from the second half, while the new-game visited value
// they expect is '1'. Every test starts from a reset profile with profile 1 selected.
class ProfileFileTest : public test::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        for (int s = 1; s <= 4; ++s)
            WriteFile("GameData/Sector" + std::to_string(s) + "/Map.txt",
                      std::string(100, '1') + std::string(100, static_cast<char>('0' + s)));
        profile = CProfile::Instance();
        profile->Reset(false);
        World().selectedProfile = 1;
    }

    CWorld& World() { return *app->world; }

    void WriteSave(const Bytes& bytes, const char* name = "profile1.kzs")
    {
        std::ofstream(root / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Reads the whole file; a missing file gives an empty vector.
    Bytes ReadSave(const char* name = "profile1.kzs")
    {
        std::ifstream in(root / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    CProfile* profile = nullptr;
};

// With no profile selected the name is empty, and Save fails without creating any file.
TEST_F(ProfileFileTest, NamesFollowTheSelectedProfile)
{
    EXPECT_EQ(GetProfileFileName(&World()), "profile1.kzs");
    World().selectedProfile = 3;
    EXPECT_EQ(GetProfileFileName(&World()), "profile3.kzs");
    World().selectedProfile = 0;
    EXPECT_EQ(GetProfileFileName(&World()), "");
    EXPECT_FALSE(profile->Save()) << "no profile selected";
    EXPECT_FALSE(std::filesystem::exists(root / "profile0.kzs"));
}

// Load applies every field; a save right after writes the same bytes; the layout is fixed.
TEST_F(ProfileFileTest, LoadThenSaveReproducesTheFileByteForByte)
{
    const SaveImage image;
    const Bytes bytes = image.Build();
    ASSERT_EQ(bytes.size(), 583u + 6 * 3);
    WriteSave(bytes);

    ASSERT_TRUE(profile->Load());
    EXPECT_EQ(profile->savedSector, 2);
    EXPECT_EQ(profile->savedRoom, 11);
    EXPECT_EQ(profile->savedDoor, -1);
    EXPECT_EQ(profile->playTime, 600000u);
    // playTime is restored, but clockStart stays 0 until something restarts the clock.
    EXPECT_EQ(profile->clockStart, 0u) << "the clock stays stopped after a load";
    ASSERT_EQ(profile->openedDoors.size(), 3u);
    EXPECT_EQ(profile->openedDoors[2].room, 11);
    EXPECT_EQ(profile->healthUpgrades, 0x05);
    EXPECT_EQ(World().hero.GetMaxHealth(), 7) << "health follows the upgrades read";
    EXPECT_EQ(World().hero.arm.usableSlots, 2);
    EXPECT_EQ(profile->mouseSensitivity, 7);
    EXPECT_EQ(profile->musicVolume, 9);
    EXPECT_EQ(profile->effectsVolume, 2);
    // Index 3 is map s = 4, which Build filled with '3' + 4.
    EXPECT_EQ(profile->visited[3][99], '3' + 4);
    EXPECT_EQ(profile->layout[3][0], '4') << "layout rows come from the map files";
    // Action 5 reads 6 = 10 * 0 + 5 + 1, so set 0 reached the input.
    EXPECT_EQ(app->input->GetBindings()[5], 6) << "set 0 is applied";

    ASSERT_TRUE(profile->Save());
    EXPECT_EQ(ReadSave(), bytes);
    // Save goes through profile1.kzs.tmp, which must be gone once the save succeeds. The
    // missing-file test shows a blocked tmp path makes Save fail and leaves the old file.
    EXPECT_FALSE(std::filesystem::exists(root / "profile1.kzs.tmp"));
}

// Save takes the arm's slot count and the bindings in use into the profile first.
TEST_F(ProfileFileTest, SaveWritesTheLayoutWithTheCurrentBindingsAsSetZero)
{
    // No doors, so the expected file is exactly 583 bytes. Set 0 mirrors the live bindings with
    // action 3 changed to 77 on both sides, so a match proves Save copied the input bindings into
    // set 0.
    SaveImage image;
    image.doors.clear();
    for (int a = 0; a < 18; ++a)
        image.sets[0][a] = app->input->GetBindings()[a];
    app->input->GetBindings()[3] = image.sets[0][3] = 77;

    std::memcpy(profile->keys, image.keys, 4);
    // Pointers in the file's order of the nine flag bytes, so the image's flags[i] lands in the
    // matching profile field.
    uint8_t* flags[] = {&profile->readMeBeaten, &profile->soundBossBeaten,
                        &profile->videoBossBeaten, &profile->spareFlag,
                        &profile->roomRewardTaken, &profile->armUpgrade, &profile->fireSuit,
                        &profile->healthUpgrades, &profile->creditsSeen};
    for (int i = 0; i < 9; ++i)
        *flags[i] = image.flags[i];
    profile->savedSector = image.sector;
    profile->savedRoom = image.room;
    profile->savedDoor = image.door;
    profile->playTime = image.playTime;
    World().hero.arm.usableSlots = image.armSlots;
    // Set 1 goes straight into the profile because, in this sector, Save only refreshes set 0 from
    // the input.
    std::memcpy(profile->bindings[1], image.sets[1], sizeof(image.sets[1]));
    for (int s = 0; s < 4; ++s)
        std::memset(profile->visited[s], image.visited + s + 1, 100);
    profile->mouseSensitivity = 7;
    profile->musicVolume = 9;
    profile->effectsVolume = 2;
    profile->musicMuted = 1;

    ASSERT_TRUE(profile->Save());
    const Bytes written = ReadSave();
    EXPECT_EQ(written.size(), 583u);
    EXPECT_EQ(written, image.Build());
    // The slot count comes from the arm, not from the profile's own field.
    EXPECT_EQ(profile->armSlots, 2);
}

TEST_F(ProfileFileTest, TheFireSuitFlagDressesTheHero)
{
    // Fills every pixel with one colour; only the texture identity matters here.
    const auto green = [](int, int) { return 0xFF00FF00u; };
    for (const char* name : {"HeroSprite", "ArmSprite", "FireSuitSprite", "FireArmSprite"})
        test::WritePng(std::string("art assests/") + name + ".png", 64, 64, green);
    const auto texture = [](const char* path) {
        return CGraphics::Instance()->LoadTexture(path)->texture;
    };
    struct Case {
        uint8_t fireSuit;
        const char* body;
        const char* arm;
    } const cases[] = {
        {1, "art assests\\FireSuitSprite.png", "art assests\\FireArmSprite.png"},
        {0, "art assests\\HeroSprite.png", "art assests\\ArmSprite.png"},
    };
    // The fire-suit case runs first, so the second load must switch both sprites back to the plain
    // ones.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        SaveImage image;
        // Index 6 of the flag bytes is fireSuit, in the order used by the save test's pointer
        // list.
        image.flags[6] = c.fireSuit;
        WriteSave(image.Build());
        ASSERT_TRUE(profile->Load());
        EXPECT_EQ(World().hero.body.texture, texture(c.body));
        EXPECT_EQ(World().hero.armSprite.texture, texture(c.arm));
    }
}

// The cases expect sensitivity clamped into 1..9, volumes into 0..10 with 0xFD read as -3 and
// raised to 0, mute to 0 or 1, and a sound engine of 2 reset to 0 while 1 is kept. Arm slots are
// clamped into 1..3. Despite the field comment, a non-negative offset indexes the option bytes.
TEST_F(ProfileFileTest, DamagedValuesAreClampedOnLoad)
{
    struct Case {
        const char* name;
        int offset; // from the end of the door records; -1 for the arm slots
        uint8_t value;
        int expected;
        int (*field)(const CProfile&);
    } const cases[] = {
        {"sensitivity 0", 0, 0, 1, [](const CProfile& p) { return int(p.mouseSensitivity); }},
        {"sensitivity 200", 0, 200, 9, [](const CProfile& p) { return int(p.mouseSensitivity); }},
        {"music volume 100", 1, 100, 10, [](const CProfile& p) { return int(p.musicVolume); }},
        {"effects volume -3", 2, 0xFD, 0, [](const CProfile& p) { return int(p.effectsVolume); }},
        {"music mute 7", 3, 7, 1, [](const CProfile& p) { return int(p.musicMuted); }},
        {"sound engine 2", 5, 2, 0, [](const CProfile& p) { return int(p.soundEngine); }},
        {"sound engine 1", 5, 1, 1, [](const CProfile& p) { return int(p.soundEngine); }},
        {"arm slots 0", -1, 0, 1, [](const CProfile& p) { return int(p.armSlots); }},
        {"arm slots 50", -1, 50, 3, [](const CProfile& p) { return int(p.armSlots); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveImage image;
        if (c.offset < 0)
            image.armSlots = c.value;
        else
            image.options[c.offset] = c.value;
        WriteSave(image.Build());
        EXPECT_TRUE(profile->Load());
        EXPECT_EQ(c.field(*profile), c.expected);
    }
    // The last case wrote 50 slots, so the arm must hold the clamped 3.
    EXPECT_EQ(World().hero.arm.usableSlots, 3) << "the arm gets the clamped count";

    // Key and flag bytes above 1 are cut to 1; only healthUpgrades keeps all its bits.
    SaveImage flags;
    flags.keys[1] = 0x80;
    flags.flags[0] = 2;    // readMeBeaten
    flags.flags[7] = 0xFF; // healthUpgrades is a bit set: kept
    WriteSave(flags.Build());
    EXPECT_TRUE(profile->Load());
    EXPECT_EQ(profile->keys[1], 1);
    EXPECT_EQ(profile->readMeBeaten, 1);
    EXPECT_EQ(profile->healthUpgrades, 0xFF);
}

// Load fails on every cut, but keeps what it read before the cut. The cut at 31 + 9 holds one full
// door record plus 3 bytes, so one door is kept. doorsEnd + 146 covers the arm slots and both
// sets, so set 0's value 1 is applied. The cut at doorsEnd + 346 has two whole maps, yet visited
// still expects '1'. Only the cut in the options expects map 1's '4', and the options keep their
// new-game values even with five of six bytes present.
TEST_F(ProfileFileTest, ShortOrDamagedFilesKeepWhatWasRead)
{
    const Bytes whole = SaveImage().Build();
    const size_t doorsEnd = 31 + 6 * 3;
    struct Case {
        const char* name;
        Bytes bytes;
        uint16_t sector;   // expected savedSector
        size_t doors;      // expected door records
        int32_t binding0;  // expected input binding of action 0
        char visited;      // expected visited[0][0]
    } const cases[] = {
        {"three bytes", Bytes(whole.begin(), whole.begin() + 3), 1, 0, 32, '1'},
        {"cut inside the flags", Bytes(whole.begin(), whole.begin() + 12), 1, 0, 32, '1'},
        {"cut inside the doors", Bytes(whole.begin(), whole.begin() + 31 + 9), 2, 1, 32, '1'},
        {"cut after binding set 1", Bytes(whole.begin(), whole.begin() + doorsEnd + 146), 2, 3,
         1, '1'},
        {"cut inside the maps", Bytes(whole.begin(), whole.begin() + doorsEnd + 346), 2, 3, 1,
         '1'},
        {"cut before the last option", Bytes(whole.begin(), whole.end() - 1), 2, 3, 1, '4'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSave(c.bytes);
        EXPECT_FALSE(profile->Load());
        EXPECT_EQ(profile->savedSector, c.sector);
        EXPECT_EQ(profile->openedDoors.size(), c.doors);
        EXPECT_EQ(app->input->GetBindings()[0], c.binding0);
        EXPECT_EQ(profile->visited[0][0], c.visited);
        EXPECT_EQ(profile->mouseSensitivity, 3) << "options keep their new-game values";
    }

    // A huge door count in a short file: only the records present are taken.
    SaveImage huge;
    Bytes bytes = huge.Build();
    // The door count field spans bytes 27 to 30; set to 0x7FFFFFFF, it claims far more records
    // than the two the file holds.
    bytes.resize(31 + 6 * 2);
    bytes[27] = bytes[28] = bytes[29] = 0xFF;
    bytes[30] = 0x7F;
    WriteSave(bytes);
    EXPECT_FALSE(profile->Load());
    EXPECT_EQ(profile->openedDoors.size(), 2u);

    // Another version number gives a new game: sector 1 and keys[0] of 0, although the image holds
    // 1.
    SaveImage other;
    other.version = 5;
    WriteSave(other.Build());
    EXPECT_FALSE(profile->Load());
    EXPECT_EQ(profile->savedSector, 1) << "another version leaves a new game";
    EXPECT_EQ(profile->keys[0], 0);
}

// A missing file resets the fields set just before to their new-game values.
TEST_F(ProfileFileTest, MissingFilesStartANewGameAndFailedSavesKeepTheOldOne)
{
    profile->savedSector = 4;
    profile->readMeBeaten = 1;
    EXPECT_FALSE(profile->Load()) << "profile1.kzs does not exist";
    EXPECT_EQ(profile->savedSector, 1);
    EXPECT_EQ(profile->readMeBeaten, 0);

    const Bytes old = SaveImage().Build();
    WriteSave(old);
    // A directory at the tmp path cannot be opened as a file, so the save fails before
    // profile1.kzs is touched.
    std::filesystem::create_directory(root / "profile1.kzs.tmp");
    EXPECT_FALSE(profile->Save()) << "the file cannot be written";
    EXPECT_EQ(ReadSave(), old) << "the old save is left intact";
}

// Only the selected profile's file is removed. The selection drops to 0, and both the profile and
// the hero's health return to new-game values.
TEST_F(ProfileFileTest, DeleteRemovesTheSaveAndStartsAfresh)
{
    WriteSave(SaveImage().Build());
    WriteSave(SaveImage().Build(), "profile2.kzs");
    ASSERT_TRUE(profile->Load());
    World().hero.health = 1;

    profile->Delete();
    EXPECT_FALSE(std::filesystem::exists(root / "profile1.kzs"));
    EXPECT_TRUE(std::filesystem::exists(root / "profile2.kzs"));
    EXPECT_EQ(World().selectedProfile, 0);
    EXPECT_EQ(profile->savedSector, 1);
    EXPECT_TRUE(profile->openedDoors.empty());
    EXPECT_EQ(World().hero.GetHealth(), 5);
}

// Whatever starts a new game after a profile that chose FMOD (an empty slot, a deleted
// profile, a damaged save) brings DirectMusic back with it, and the byte saved says so.
TEST_F(ProfileFileTest, ANewGameAfterAnFmodProfilePlaysThroughDirectMusic)
{
    SaveImage fmod;
    fmod.options[5] = 1;
    Bytes cutInTheMaps = fmod.Build();
    // Dropping the last 200 bytes cuts inside the maps, as the last 6 bytes are options.
    cutInTheMaps.resize(cutInTheMaps.size() - 200);
    SaveImage otherVersion = fmod;
    otherVersion.version = 5;
    struct Case {
        const char* name;
        Bytes second; // profile 2's file; empty: none
        bool remove;  // Delete instead of loading profile 2
    } const cases[] = {
        {"an empty slot", {}, false},
        {"a deleted profile", {}, true},
        {"a save of another version", otherVersion.Build(), false},
        {"a save cut inside the maps", cutInTheMaps, false},
    };
    // Take returns the sound events recorded so far. The first Take discards the events from
    // loading the FMOD profile, so the second one holds only the switch back.
    test::RecordingSound recording(SoundEngineDirectMusic);
    CSoundSystem* sound = CSoundSystem::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed each time so the empty-slot cases really find no file for profile 2.
        std::filesystem::remove(root / "profile2.kzs");
        if (!c.second.empty())
            WriteSave(c.second, "profile2.kzs");
        // Rewritten each time because the delete case removes profile 1's file.
        WriteSave(fmod.Build());
        World().selectedProfile = 1;
        ASSERT_TRUE(profile->Load());
        ASSERT_TRUE(sound->IsFmod());
        test::RecordingSound::Take();

        if (c.remove) {
            profile->Delete();
        } else {
            World().selectedProfile = 2;
            EXPECT_FALSE(profile->Load());
        }
        EXPECT_EQ(sound->engineSelector, SoundEngineDirectMusic);
        EXPECT_EQ(test::RecordingSound::Take(), "shutdown 1, start 0, music -2");
        EXPECT_EQ(profile->soundEngine, 0);
        World().selectedProfile = 3;
        ASSERT_TRUE(profile->Save());
        // The sound engine is the file's last byte.
        EXPECT_EQ(ReadSave("profile3.kzs").back(), 0) << "the engine byte";
    }
}

// The arena keeps its own set: a load there applies set 1, a save there stores into set 1.
TEST_F(ProfileFileTest, TheSetInForceIsAppliedAndSaved)
{
    WriteSave(SaveImage().Build());
    struct Case {
        uint16_t sector;
        uint32_t set;
    } const cases[] = {{1, 0}, {7, 0}, {8, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sector);
        World().currentSector = c.sector;
        ASSERT_TRUE(profile->Load());
        EXPECT_EQ(app->input->GetBindings()[0], int32_t(10 * c.set + 1));

        app->input->GetBindings()[0] = 99;
        ASSERT_TRUE(profile->Save());
        EXPECT_EQ(profile->bindings[c.set][0], 99);
        EXPECT_EQ(profile->bindings[1 - c.set][0], int32_t(10 * (1 - c.set) + 1));
        // Restores the file so the next case loads the original sets.
        WriteSave(SaveImage().Build());
    }
}

} // namespace
