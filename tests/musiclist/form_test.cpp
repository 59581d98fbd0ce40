// The music-list form's handlers, driven like a user through buttons, radio buttons and
// menu items, with scripted answers for its dialogs and message boxes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>

#include "musiclist/main_form.h"
#include "platform/vcl/script.h"
#include "temp_folder.h"

namespace {

using vcl::script::Shown;

// The exact text of the first message box the listing save shows, compared byte for byte in the
// reminder test.
const char kReminder[] =
    "For Vantro to read your file it must be named soundprofileX.kzl (X=1,2 or 3 based on which "
    "profile will be using it) and be in the Vantro\\Sound folder.";

// Each test builds a fresh TForm1 after the script has started, so every dialog and box the form
// shows takes a scripted answer and lands in the record.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Exception boxes take this title as their caption, which the write-error test checks.
        Application->Title = "Vantro Melorak";
        vcl::script::Start();
        form = new TForm1(nullptr);
    }
    void TearDown() override
    {
        // The form is deleted before the script stops, the reverse of the order in SetUp.
        delete form;
        vcl::script::Stop();
    }

    static void Click(TControl* control)
    {
        // The click goes through Qt's own button, so the handler runs as it would for a user. This
        // works for push buttons and radio buttons alike, since both wrap a QAbstractButton.
        static_cast<QAbstractButton*>(control->Widget())->click();
    }
    // Triggering the item's QAction runs the menu handler the same way a user's choice would.
    static void Pick(TMenuItem* item) { item->Action()->trigger(); }

    std::vector<std::string> Files() const
    {
        std::vector<std::string> items;
        for (int i = 0; i < form->FileBox->Items()->Count(); ++i) {
            items.push_back(form->FileBox->Items()->Strings(i));
        }
        return items;
    }
    // The eight slot texts are read in a fixed order, Playlist first and Boss last, which every
    // slot comparison in these tests relies on.
    std::vector<std::string> Slots() const
    {
        std::vector<std::string> texts;
        for (TLabeledEdit* edit : {form->Playlist, form->Menu, form->Readme, form->Sound,
                                   form->Video, form->OS, form->GameOver, form->Boss}) {
            texts.push_back(edit->Text());
        }
        return texts;
    }
    // Only the first texts.size() edits are set and the rest keep their text, so a two-item call
    // fills Playlist and Menu alone.
    void FillSlots(const std::vector<std::string>& texts)
    {
        TLabeledEdit* edits[] = {form->Playlist, form->Menu, form->Readme, form->Sound,
                                 form->Video, form->OS, form->GameOver, form->Boss};
        for (std::size_t i = 0; i < texts.size(); ++i) {
            edits[i]->SetText(texts[i]);
        }
    }
    // File dialogs are dropped, leaving message boxes and exception boxes in the order they were
    // shown.
    std::vector<Shown> Boxes() const
    {
        std::vector<Shown> boxes;
        for (const Shown& shown : vcl::script::Record()) {
            if (shown.kind != Shown::Dialog) {
                boxes.push_back(shown);
            }
        }
        return boxes;
    }
    // With VANTRO_SCREENSHOT_DIR set, the form as the user would see it goes to a PNG.
    void Screenshot(const char* name) const
    {
        const char* dir = std::getenv("VANTRO_SCREENSHOT_DIR");
        if (dir) {
            form->Show();
            form->Widget()->grab().save(QString::fromLocal8Bit(dir) + "/" + name);
        }
    }

    TempFolder folder;
    TForm1* form = nullptr;
};

TEST_F(FormTest, M3uPickShowsItsTracksAndSaveWritesThemAsKzp)
{
    // Of these lines only two are tracks. The header lines start with '#', y.OGG has an uppercase
    // extension and ab has none, and the playlist rules below require an exact lowercase .mp3 or
    // .ogg.
    const std::string m3u = folder.Write(
        "p.m3u", "#EXTM3U\r\n#EXTINF:200,Band - Song\r\nMusic\\x.mp3\r\ny.OGG\r\nz.ogg\r\nab\r\n");
    vcl::script::AcceptDialog({m3u});
    Click(form->Load);
    EXPECT_EQ(form->Playlist->Text(), m3u);
    EXPECT_EQ(Files(), (std::vector<std::string>{"Music\\x.mp3", "z.ogg"}));
    EXPECT_TRUE(form->RadioButton1->Checked());

    // The name is typed with .m3u, but the playlist is written as out.kzp with CRLF line ends, and
    // no .m3u file is made.
    vcl::script::AcceptDialog({folder.Path("out.m3u")});
    Click(form->Save);
    EXPECT_EQ(folder.Read("out.kzp"), "Music\\x.mp3\r\nz.ogg\r\n");
    EXPECT_EQ(folder.Read("out.m3u"), "<missing>");
}

TEST_F(FormTest, PickedFilesComeBackWithTheirSlotUntilAnM3uIsPicked)
{
    const std::vector<std::string> picked = {folder.Path("b.ogg"), folder.Path("a.ogg"),
                                             folder.Path("c.ogg")};
    vcl::script::AcceptDialog(picked);
    Click(form->Load);
    // For a multiple file pick the slot shows this marker instead of a path, and the list keeps
    // the pick's order (b, a, c), unsorted.
    EXPECT_EQ(form->Playlist->Text(), "User Selected Music");
    EXPECT_EQ(Files(), picked);

    const std::string menu = folder.Write("menu.kzp", "menu.ogg\r\n");
    vcl::script::AcceptDialog({menu});
    Click(form->LoadM);
    EXPECT_EQ(Files(), std::vector<std::string>{"menu.ogg"});
    // The form holds on to the picked files, so returning to the first slot shows them again after
    // another slot's list was shown.
    Click(form->RadioButton1);
    EXPECT_EQ(Files(), picked);
    Screenshot("melorak_picked_files.png");

    vcl::script::AcceptDialog({folder.Write("mix.m3u", "#EXTM3U\nm.mp3\n")});
    Click(form->Load);
    Click(form->RadioButton2);
    Click(form->RadioButton1);
    // Once an m3u is loaded into the first slot, the earlier pick is gone and switching back shows
    // the m3u's tracks.
    EXPECT_EQ(form->Playlist->Text(), folder.Path("mix.m3u"));
    EXPECT_EQ(Files(), std::vector<std::string>{"m.mp3"});
}

TEST_F(FormTest, EveryGameMusicLoadButtonFillsItsOwnSlot)
{
    struct Case {
        TButton* load;
        TLabeledEdit* edit;
        TRadioButton* radio;
    };
    const Case cases[] = {
        {form->LoadM, form->Menu, form->RadioButton2},
        {form->LoadR, form->Readme, form->RadioButton3},
        {form->LoadS, form->Sound, form->RadioButton4},
        {form->LoadV, form->Video, form->RadioButton5},
        {form->LoadO, form->OS, form->RadioButton6},
        {form->LoadG, form->GameOver, form->RadioButton7},
        {form->Button1, form->Boss, form->RadioButton8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.load->Name);
        const std::string list = folder.Write(c.edit->Name + ".kzp", c.edit->Name + ".ogg\r\n");
        // A cancelled dialog leaves the slot empty and checks nothing.
        vcl::script::CancelDialog();
        Click(c.load);
        EXPECT_EQ(c.edit->Text(), "");
        vcl::script::AcceptDialog({list});
        Click(c.load);
        EXPECT_EQ(c.edit->Text(), list);
        EXPECT_TRUE(c.radio->Checked());
        EXPECT_EQ(Files(), std::vector<std::string>{c.edit->Name + ".ogg"});
        // Again with the button already checked: the list still shows the new playlist.
        const std::string other = folder.Write("other.kzp", "other.mp3\r\n");
        vcl::script::AcceptDialog({other});
        Click(c.load);
        EXPECT_EQ(Files(), std::vector<std::string>{"other.mp3"});
    }
    // No slot load shows a box when it succeeds or is cancelled.
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(FormTest, SlotThatCannotBeReadShowsAnEmptyListWithoutMessage)
{
    // An item is placed in the list first, so an empty result proves the list was cleared rather
    // than left as it was.
    form->FileBox->Items()->Add("old");
    form->Menu->SetText(folder.Path("missing.kzp"));
    Click(form->RadioButton2);
    EXPECT_TRUE(Files().empty());
    // This path does not name a file in the test environment, so it fails the same quiet way as
    // the missing file.
    form->Readme->SetText("C:\\Vantro\\Sound\\menu.kzp");
    Click(form->RadioButton3);
    EXPECT_TRUE(Files().empty());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(FormTest, SavesChangeTheExtensionToTheFormatsOwn)
{
    struct Case {
        bool listing;
        std::string typed;
        std::string written;
    };
    const Case cases[] = {
        {false, "p.m3u", "p.kzp"},
        {false, "mix", "mix.kzp"},
        {true, "x.txt", "x.kzl"},
        {true, "profile", "profile.kzl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        vcl::script::AcceptDialog({folder.Path(c.typed)});
        // The listing save is a menu item while the playlist save is a button. Each puts its own
        // extension on the typed name, replacing one that is there or adding one that is not.
        if (c.listing) {
            Pick(form->Save1);
        } else {
            Click(form->Save);
        }
        EXPECT_NE(folder.Read(c.written), "<missing>");
        if (c.typed != c.written) {
            EXPECT_EQ(folder.Read(c.typed), "<missing>");
        }
    }
}

TEST_F(FormTest, ListingRoundTripKeepsEverySlotAndTheEmptyBossBattle)
{
    const std::string menu = folder.Write("menu.kzp", "#x\r\nMenu\\theme.ogg\r\n");
    // The first slot is the picked-files marker and is not written. The other seven slots become
    // the seven lines, with the empty Boss slot written as default.kzp. The spaces and the 0xE9
    // byte in the names are kept exactly.
    FillSlots({"User Selected Music", menu, "C:\\Lists\\readme.kzp", "Sound\\sound.m3u",
               "/home/me/video list.kzp", "os.kzp", "Sound\\m\xe9lange.kzp", ""});
    vcl::script::AcceptDialog({folder.Path("listing.kzl")});
    Pick(form->Save1);
    EXPECT_EQ(folder.Read("listing.kzl"),
              menu + "\r\nC:\\Lists\\readme.kzp\r\nSound\\sound.m3u\r\n/home/me/video list.kzp\r\n"
                     "os.kzp\r\nSound\\m\xe9lange.kzp\r\ndefault.kzp\r\n");

    // New clears all eight slots, so the values seen after Open come only from the file.
    Pick(form->New1);
    EXPECT_EQ(Slots(), std::vector<std::string>(8, ""));
    vcl::script::AcceptDialog({folder.Path("listing.kzl")});
    Pick(form->Open1);
    // Playlist stays empty after Open, and the default.kzp line reads back as an empty Boss slot.
    EXPECT_EQ(Slots(), (std::vector<std::string>{"", menu, "C:\\Lists\\readme.kzp",
                                                 "Sound\\sound.m3u", "/home/me/video list.kzp",
                                                 "os.kzp", "Sound\\m\xe9lange.kzp", ""}));
    EXPECT_TRUE(form->RadioButton2->Checked());
    // Open checks the second radio button and shows the menu list's tracks; the #x line is not a
    // track.
    EXPECT_EQ(Files(), std::vector<std::string>{"Menu\\theme.ogg"});
    Screenshot("melorak_listing.png");
}

TEST_F(FormTest, OpenProfileNeedsSevenLines)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> texts; // empty: refused
    };
    const std::vector<std::string> seven = {"", "1", "2", "3", "4", "5", "6", "7"};
    // Six lines or an empty file are refused. Seven lines are read with or without a final line
    // end and with CRLF or LF. Lines beyond seven are ignored. An empty seventh line gives an
    // empty Boss slot.
    const Case cases[] = {
        {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n", {}},
        {"", {}},
        {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7", seven},
        {"1\n2\n3\n4\n5\n6\n7\n", seven},
        {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n", seven},
        {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n\r\n", {"", "1", "2", "3", "4", "5", "6", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        // A new form for each case, so the last clicked radio button and the shown reminder do not
        // carry over.
        delete form;
        form = new TForm1(nullptr);
        FillSlots({"a", "b", "c", "d", "e", "f", "g", "h"});
        vcl::script::AcceptDialog({folder.Write("profile.kzl", c.bytes)});
        Pick(form->Open1);
        EXPECT_TRUE(form->RadioButton2->Checked());
        if (c.texts.empty()) {
            // A refused file empties every slot and puts the error text into the list as its only
            // item.
            EXPECT_EQ(Slots(), std::vector<std::string>(8, ""));
            EXPECT_EQ(Files(), std::vector<std::string>{"Corrupt *.kzl file!"});
        } else {
            EXPECT_EQ(Slots(), c.texts);
            // The list is empty because the Menu slot now holds "1", which is not a readable
            // playlist.
            EXPECT_TRUE(Files().empty());
        }
    }
}

TEST_F(FormTest, ReminderComesOnceBeforeTheFirstSaveDialogEvenWhenCancelled)
{
    // This first save has no scripted answer, so its dialog is cancelled, yet the reminder has
    // already been shown before it.
    Pick(form->Save1);
    vcl::script::AcceptDialog({folder.Path("p.kzl")});
    Pick(form->Save1);
    const std::vector<Shown>& shown = vcl::script::Record();
    // Three entries: the reminder, the cancelled dialog and the second dialog, with no second
    // reminder.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].kind, Shown::MessageBox);
    EXPECT_EQ(shown[0].caption, "Reminder!");
    EXPECT_EQ(shown[0].text, kReminder);
    EXPECT_EQ(shown[1].name, "SaveOverall");
    EXPECT_EQ(shown[1].text, "");
    EXPECT_EQ(shown[2].name, "SaveOverall");
    std::string sevenEmpty;
    for (int i = 0; i < 7; ++i) {
        sevenEmpty += "default.kzp\r\n";
    }
    // With every slot empty, the listing is seven default.kzp lines.
    EXPECT_EQ(folder.Read("p.kzl"), sevenEmpty);
}

TEST_F(FormTest, ClearSelectedEmptiesTheSlotLastClicked)
{
    const std::vector<std::string> filled = {"p", "m", "r", "s", "v", "o", "g", "b"};
    // Before any radio button was clicked only the list is emptied.
    FillSlots(filled);
    form->FileBox->Items()->Add("shown");
    // No radio button has been clicked yet, so there is no slot to clear and only the list is
    // emptied.
    Pick(form->ClearSelected1);
    EXPECT_EQ(Slots(), filled);
    EXPECT_TRUE(Files().empty());

    Click(form->RadioButton4);
    Pick(form->ClearSelected1);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"p", "m", "r", "", "v", "o", "g", "b"}));

    vcl::script::AcceptDialog({folder.Path("a.ogg"), folder.Path("b.mp3")});
    // Picking files checks the first radio button, so the clear that follows empties Playlist and
    // also drops the picked files, leaving nothing to show on return.
    Click(form->Load);
    Pick(form->ClearSelected1);
    EXPECT_EQ(form->Playlist->Text(), "");
    Click(form->RadioButton2);
    Click(form->RadioButton1);
    EXPECT_TRUE(Files().empty());
}

TEST_F(FormTest, FileThatCannotBeWrittenShowsAnErrorAndChangesNothing)
{
    // A folder takes the name the playlist save will use, so creating that file fails.
    std::filesystem::create_directory(folder.Path("taken.kzp"));
    const std::string m3u = folder.Write("p.m3u", "x.ogg\r\n");
    vcl::script::AcceptDialog({m3u});
    Click(form->Load);
    FillSlots({"", "menu.kzp"});
    const std::vector<std::string> before = Slots();
    const std::size_t entries = folder.EntryCount();

    // The typed name has no extension, and the save adds .kzp, which turns it into the folder's
    // name.
    vcl::script::AcceptDialog({folder.Path("taken")});
    Click(form->Save);
    vcl::script::AcceptDialog({folder.Path("no/such/folder/x.kzl")});
    Pick(form->Save1);

    const std::vector<Shown> boxes = Boxes();
    // The reminder sits at index 1, before the listing's save dialog.
    ASSERT_EQ(boxes.size(), 3u); // the reminder comes in between
    EXPECT_EQ(boxes[0].kind, Shown::ExceptionBox);
    EXPECT_EQ(boxes[0].caption, "Vantro Melorak");
    // rfind at position 0 checks that the message starts with this text.
    EXPECT_EQ(boxes[0].text.rfind("Cannot create file \"" + folder.Path("taken.kzp") + "\".", 0), 0u)
        << boxes[0].text;
    EXPECT_EQ(boxes[2].kind, Shown::ExceptionBox);
    EXPECT_EQ(boxes[2].text.rfind("Cannot create file \"" + folder.Path("no/such/folder/x.kzl"), 0),
              0u)
        << boxes[2].text;
    EXPECT_EQ(Slots(), before);
    EXPECT_EQ(Files(), std::vector<std::string>{"x.ogg"});
    // The entry count is unchanged, so no partial or stray file was left behind.
    EXPECT_EQ(folder.EntryCount(), entries);
}

TEST_F(FormTest, ListingThatCannotBeReadShowsAnErrorAndChangesNothing)
{
    FillSlots({"p", "m", "r", "s", "v", "o", "g", "b"});
    std::filesystem::create_directory(folder.Path("folder.kzl"));
    vcl::script::AcceptDialog({folder.Path("folder.kzl")});
    Pick(form->Open1);
    const std::vector<Shown> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, Shown::ExceptionBox);
    EXPECT_EQ(boxes[0].text.rfind("Cannot open file \"" + folder.Path("folder.kzl") + "\".", 0), 0u);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"p", "m", "r", "s", "v", "o", "g", "b"}));
    // A failed read leaves the radio buttons as they were, unlike a refused or accepted listing,
    // both of which check the second one.
    EXPECT_FALSE(form->RadioButton2->Checked());
}

TEST_F(FormTest, SavingUnderAnotherExtensionAsksBeforeReplacingThatFile)
{
    struct Case {
        int answer;
        std::string kept;
    };
    // With IDNO the existing p.kzp keeps its old contents, and with IDYES it takes the new track.
    const Case cases[] = {{IDNO, "old\r\n"}, {IDYES, "new.ogg\r\n"}};
    for (const Case& c : cases) {
        // p.kzp is rewritten at the start of each case, so the second case replaces a file that
        // exists again.
        folder.Write("p.kzp", "old\r\n");
        vcl::script::AcceptDialog({folder.Write("new.m3u", "new.ogg\r\n")});
        Click(form->Load);
        // The question is about p.kzp, the name the save will write, not about the typed p.m3u.
        vcl::script::AcceptDialog({folder.Path("p.m3u")});
        vcl::script::AnswerBox(c.answer);
        Click(form->Save);
        EXPECT_EQ(folder.Read("p.kzp"), c.kept);
        ASSERT_FALSE(Boxes().empty());
        // Boxes build up across cases, so the last one is the confirmation just shown.
        EXPECT_EQ(Boxes().back().caption, "Confirm Save As");
    }
}

TEST_F(FormTest, HelpItemsShowTheirBoxesAndExitClosesTheForm)
{
    Pick(form->Ma1);
    Pick(form->GameMusic1);
    const std::vector<Shown> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "How to");
    EXPECT_EQ(boxes[0].text,
              "Pick a Winamp Playlist to change into a Vantro Playlist OR switch the opening file "
              "type to be able to mass-select all of the *.mp3's and *.ogg's that you wish to have "
              "in your playlist.");
    // This caption uses "To" with an uppercase T, unlike the first box's caption.
    EXPECT_EQ(boxes[1].caption, "How To");
    EXPECT_EQ(boxes[1].text,
              "Pick a Winamp Playlist or a Vantro Playlist for that particular level's music.");

    // The form is shown first, so that a hidden form after Exit proves Exit hid it.
    form->Show();
    ASSERT_TRUE(form->Widget()->isVisible());
    Pick(form->Exit1);
    EXPECT_FALSE(form->Widget()->isVisible());
}

} // namespace
