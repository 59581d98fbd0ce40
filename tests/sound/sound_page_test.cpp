// The sound page: engine choice, mutes and volumes reach the profile and the sound system at
// once, and the items show the profile's values.
#include "game/app/control_loop.h"
#include "game/sound/sound_system.h"
#include "game/ui/sound_page.h"
#include "game/ui/text_menu.h"
#include "game/world/profile.h"
#include "game/world/world.h"
#include "tests/sound/sound_fixture.h"
#include "tests/world/sector_music_recorder.h"

#include <gtest/gtest.h>

namespace {

// Fixture that starts the app over a scratch world, hands each test the sound page, and drives
// that page the way drawing it would.
class SoundPageTest : public test::SoundTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so the scratch files below are written into the test's own
        // space, and both are written before GetApp so they are already in place when the app is
        // created.
        SoundTest::SetUp();
        WriteFile("GameData/World.txt", "9\n");
        WriteFrontEnd();
        app = GetApp();
        // A fatal failure here stops SetUp and gtest then skips the test body, so no test runs
        // with a null page.
        ASSERT_NE(app, nullptr);
        page = app->world->pages[SoundPage];
    }
    void TearDown() override
    {
        // Undone in reverse order: the app goes before the base fixture it was built on.
        DestroyApp();
        SoundTest::TearDown();
    }

    // Linear search by description id that returns the first match, or nullptr when no item has
    // that id; the helpers below dereference the result unchecked, so each id they pass must be on
    // the page.
    CMenuItem* Item(int32_t id)
    {
        for (CMenuItem* item : page->items)
            if (item->description.id == id)
                return item;
        return nullptr;
    }
    // One pass of the page callback over every item, as drawing the page runs it.
    void Pass()
    {
        // The page callback gets the page, the item's index and the item, one call per item in
        // order.
        for (size_t i = 0; i < page->items.size(); ++i)
            page->callback(page, static_cast<int>(i), page->items[i]);
    }
    // Marks one item clicked for exactly one pass, then puts it back to normal so later passes do
    // not click it again.
    void Click(int32_t id)
    {
        Item(id)->description.state = ItemClicked;
        Pass();
        Item(id)->description.state = ItemNormal;
    }
    std::string Text(int32_t id) { return Item(id)->description.text; }

    CControlLoop* app = nullptr;
    CTextMenu* page = nullptr;
};

TEST_F(SoundPageTest, ItemsStandWhereThePageSaysWithItsCallback)
{
    // The page must have all 17 items, and its callback must be the sound menu's.
    ASSERT_EQ(page->items.size(), 17u);
    EXPECT_TRUE(page->callback == &SoundMenuCallback);
    const CMenuItemDesc& fmod = Item(1)->description;
    EXPECT_EQ(fmod.text, "FMOD");
    EXPECT_EQ(fmod.normalColour, 0xFF777777u);
    EXPECT_EQ(fmod.rect->left, 782.0f);
    EXPECT_EQ(fmod.rect->bottom, 160.0f);
    // State 0 is the hidden state; the FMOD test below expects 1 once FMOD is chosen.
    EXPECT_EQ(Item(12)->description.state, 0) << "the FMOD note starts hidden";
    EXPECT_TRUE(Item(12)->callback == static_cast<MenuItemCallback>(NoOpCallback));
    EXPECT_TRUE(Item(5)->callback == &MenuItemMouseUpdateAlt);
}

TEST_F(SoundPageTest, VolumesStepWithinZeroToTenAndShowTheirValue)
{
    test::RecordingSound sound;
    CProfile* profile = CProfile::Instance();
    // Each case gives the item clicked, the volume before the click, the sound calls expected, and
    // the label expected afterwards. Ids 5 and 6 step music up and down, and 9 and 10 step
    // effects. Example: music at 4 with id 6 clicked becomes 3. Music already at 10 with id 5
    // clicked stays 10 but still records "music -2". Effects at a limit record nothing.
    const struct {
        int32_t click;
        int8_t before;
        std::string calls;
        const char* shown;
    } cases[] = {
        {5, 9, "music -2", "10"}, {5, 10, "music -2", "10"}, {6, 0, "music -2", "0"},
        {6, 4, "music -2", "3"},  {9, 10, "", "10"},          {10, 0, "", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.click);
        // Music and effects share the table, so the case picks which profile field it seeds and
        // which label it reads: 7 for music, 11 for effects.
        const bool music = c.click < 9;
        (music ? profile->musicVolume : profile->effectsVolume) = c.before;
        Click(c.click);
        EXPECT_EQ(test::RecordingSound::Take(), c.calls) << "the clamped value is still applied";
        // A second pass, with nothing clicked, refreshes the label from the value the click left.
        Pass();
        EXPECT_EQ(Text(music ? 7 : 11), c.shown);
    }
}

TEST_F(SoundPageTest, MuteButtonsToggleAndShowTheProfilesFlags)
{
    test::RecordingSound sound;
    CProfile* profile = CProfile::Instance();
    // Music mute (4) starts "Off". One click records "music 11", sets the flag and shows "On". A
    // second click records "music -1, music -2" and clears it. Effects mute (8) records "ambient
    // -1".
    Pass();
    EXPECT_EQ(Text(4), "Off");
    Click(4);
    EXPECT_EQ(test::RecordingSound::Take(), "music 11");
    EXPECT_EQ(profile->musicMuted, 1);
    EXPECT_EQ(Text(4), "On");
    Click(4);
    EXPECT_EQ(test::RecordingSound::Take(), "music -1, music -2");
    EXPECT_EQ(profile->musicMuted, 0);
    Click(8);
    EXPECT_EQ(test::RecordingSound::Take(), "ambient -1");
    EXPECT_EQ(profile->effectsMuted, 1);
    // The flag is changed behind the page's back, so the "Off" after the next pass shows that each
    // pass reads the label from the profile.
    profile->effectsMuted = 0; // a profile loaded meanwhile
    Pass();
    EXPECT_EQ(Text(8), "Off");
}

TEST_F(SoundPageTest, ChoosingFmodSwitchesTheEngineAndShowsTheProfilesListing)
{
    CSoundSystem* sound = CSoundSystem::Instance();
    // The engine starts as DirectMusic, and selected profile 3 is what the FMOD note's text must
    // name.
    ASSERT_EQ(sound->engineSelector, SoundEngineDirectMusic);
    app->world->selectedProfile = 3;
    // Choosing the engine that already plays leaves FMOD off.
    Click(0);
    EXPECT_FALSE(sound->IsFmod()) << "the engine that plays already";
    Click(1);
    EXPECT_TRUE(sound->IsFmod());
    EXPECT_EQ(CProfile::Instance()->soundEngine, 1);
    Pass();
    EXPECT_EQ(Item(12)->description.state, 1);
    EXPECT_NE(Text(12).find("will use is: soundprofile3.kzl)"), std::string::npos) << Text(12);
    // With FMOD chosen, the chosen engine's item turns white (FFFFFF), the other grey (777777),
    // and item 2 points at the note.
    EXPECT_EQ(Text(2), " (See Message Below)");
    EXPECT_EQ(Item(0)->description.normalColour, 0xFF777777u);
    EXPECT_EQ(Item(1)->description.normalColour, 0xFFFFFFFFu);

    // Switching back restores DirectMusic in both the sound system and the profile, hides the note
    // and restores item 2's text.
    Click(0);
    EXPECT_EQ(sound->engineSelector, SoundEngineDirectMusic);
    EXPECT_EQ(CProfile::Instance()->soundEngine, 0);
    Pass();
    EXPECT_EQ(Item(12)->description.state, 0);
    EXPECT_EQ(Text(2), "(Game Provides Music)");
}

TEST_F(SoundPageTest, AnEngineSwitchAsksForTheSectorsMusicAgain)
{
    test::RecordingSound sound;
    Click(1);
    // Switching to FMOD records the whole order: shut the old engine down, start the new one, stop
    // music, replay the sector's music (room 0 here), then "ambient -1".
    EXPECT_EQ(test::RecordingSound::Take(), "shutdown 0, start 1, music -2, music 0, ambient -1")
        << "room 0 of the front end";
}

} // namespace
