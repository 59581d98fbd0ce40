// Path resolver: backslashes, letter case per component, twins and missing components.
#include "platform/core/core.h"
#include "platform/crt/crt.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

// Each test runs in its own temporary folder, named by process id and a random number. The folder
// is made the current directory so that relative game paths resolve inside it. TearDown restores
// the previous directory before it deletes the folder.
class CorePathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = fs::temp_directory_path() /
                ("vantro_paths_" + std::to_string(getpid()) + "_" + std::to_string(std::random_device{}()));
        fs::create_directories(root_);
        previous_ = fs::current_path();
        fs::current_path(root_);
        // "Art Assests" and "art assests" are distinct twin folders on a case-sensitive file
        // system, and each holds a file the other lacks.
        for (const char* file : {"Art Assests/GameIcon.ico", "Art Assests/hud.png",
                                 "art assests/cursor.png", "GameData/Sector1/Sector1.txt",
                                 "Sound/SFXLoad.kzp"}) {
            fs::create_directories(fs::path(file).parent_path());
            std::ofstream(file) << "x";
        }
    }

    void TearDown() override
    {
        fs::current_path(previous_);
        fs::remove_all(root_);
    }

    fs::path root_;
    fs::path previous_;
};

TEST_F(CorePathTest, MapsWindowsPathsOntoExistingFiles)
{
    struct Case {
        const char* windowsPath;
        const char* expected;
    };
    // Backslashes become slashes, a leading "." and doubled separators drop out, and each
    // component takes the spelling found on disk. For example, ".\\Sound\\\\sfxload.KZP" becomes
    // "Sound/SFXLoad.kzp".
    const Case cases[] = {
        {"Art Assests\\GameIcon.ico", "Art Assests/GameIcon.ico"},
        {"art assests\\gameicon.ico", "Art Assests/GameIcon.ico"},
        {"GAMEDATA\\sector1\\SECTOR1.TXT", "GameData/Sector1/Sector1.txt"},
        {"Sound\\SFXload.kzp", "Sound/SFXLoad.kzp"},
        {".\\Sound\\\\sfxload.KZP", "Sound/SFXLoad.kzp"},
        // Two folders differing only in case: each file is found in the one that holds it.
        {"art assests\\hud.png", "Art Assests/hud.png"},
        {"Art Assests\\cursor.png", "art assests/cursor.png"},
        // Missing components are kept as given below the part that exists.
        {"sound\\soundprofile1.kzl", "Sound/soundprofile1.kzl"},
        {"SOUND\\New Lists\\Mine.kzp", "Sound/New Lists/Mine.kzp"},
        {"Nowhere\\GameData\\x", "Nowhere/GameData/x"},
    };
    for (const Case& c : cases) EXPECT_EQ(plat::ResolvePath(c.windowsPath), c.expected) << c.windowsPath;
}

TEST_F(CorePathTest, ReadsAndWritesThroughTheResolver)
{
    // GameFileOpen resolves the mixed-case Windows path and then opens the file with the given
    // mode.
    FILE* file = GameFileOpen("gamedata\\SECTOR1\\sector1.txt", "rt");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::fgetc(file), 'x');
    std::fclose(file);

    // Writing another spelling of an existing file replaces it instead of making a twin.
    file = GameFileOpen("SOUND\\sfxload.kzp", "w");
    ASSERT_NE(file, nullptr);
    std::fputs("new", file);
    std::fclose(file);
    // GameFilePath hands back the resolved path as a string that any stream can open. The new file
    // keeps its given case inside the existing "Sound" folder.
    std::ofstream(GameFilePath("sound\\Profile1.kzs"), std::ios::binary) << "save";

    std::vector<std::string> names;
    // Exactly two entries show that both writes landed in "Sound" and that no second spelling of
    // SFXLoad.kzp appeared.
    for (const auto& entry : fs::directory_iterator("Sound")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Profile1.kzs", "SFXLoad.kzp"}));
    std::ifstream in("Sound/SFXLoad.kzp");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "new");

    // Removing through another spelling deletes the same file, and opening a missing file for
    // reading gives nullptr.
    EXPECT_EQ(std::remove(GameFilePath("SOUND\\PROFILE1.KZS").c_str()), 0);
    EXPECT_FALSE(fs::exists("Sound/Profile1.kzs"));
    EXPECT_EQ(GameFileOpen("Sound\\Missing.kzp", "r"), nullptr);
}

} // namespace
