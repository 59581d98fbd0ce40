// TForm1's handlers: loading and saving playlists, the slots and the music listing.
#include "musiclist/main_form.h"

#include <fstream>
#include <memory>

#include "game/sound/music_listing.h"

// Null until main passes it to Application->CreateForm at start-up.
TForm1* Form1 = nullptr;

void TForm1::LoadPlaylistFile(const AnsiString& path)
{
    FileBox->Items()->Clear();
    std::ifstream in(path, std::ios::binary);
    TStringList tracks;
    // The tracks are gathered in a local TStringList so that FileBox receives them in one Assign;
    // the line limit passed is the tool's constant from the music listing header.
    for (const std::string& track : ReadPlaylistTracks(in, kToolPlaylistLineLimit)) {
        tracks.Add(track);
    }
    FileBox->Items()->Assign(&tracks);
}

void TForm1::SavePlaylistFile(const AnsiString& path)
{
    // SaveClick has already asked MayReplace about this same changed name, so a save as "mix.txt"
    // writes "mix.kzp".
    FileBox->Items()->SaveToFile(ChangeFileExt(path, ".kzp"));
}

AnsiString TForm1::SlotToListingLine(const AnsiString& text)
{
    // The conversion in each direction lives in the music listing code; Save1Click and Open1Click
    // reach it only through these two wrappers.
    return ListingLineOfSlot(text);
}

AnsiString TForm1::ListingLineToSlot(const AnsiString& line)
{
    return SlotOfListingLine(line);
}

bool TForm1::MayReplace(const AnsiString& chosen, const AnsiString& target)
{
    // The dialog's own overwrite prompt already covered chosen, and a missing target needs no
    // question. For example, chosen "a.txt" with an existing "a.kzl" as target asks the user.
    if (target == chosen || !FileExists(target)) {
        return true;
    }
    const AnsiString question = target + " already exists.\nDo you want to replace it?";
    return MessageBoxA(NULL, question.c_str(), "Confirm Save As", MB_YESNO | MB_ICONWARNING) ==
           IDYES;
}

void TForm1::LoadGameMusicSlot(TLabeledEdit* edit, TRadioButton* radio)
{
    if (!OpenPlaylist->Execute()) {
        return;
    }
    edit->SetText(OpenPlaylist->FileName());
    // The edit's text is the path, so FileBox shows the slot's tracks straight away.
    LoadPlaylistFile(edit->Text());
    // When the button was not checked yet, its handler shows the slot again.
    radio->SetChecked(true);
}

void TForm1::LoadMClick(TObject*)
{
    // Each Load button pairs its edit with its radio button, in the same order as the arrays in
    // RadioButtonClick.
    LoadGameMusicSlot(Menu, RadioButton2);
}

void TForm1::LoadRClick(TObject*)
{
    LoadGameMusicSlot(Readme, RadioButton3);
}

void TForm1::LoadSClick(TObject*)
{
    LoadGameMusicSlot(Sound, RadioButton4);
}

void TForm1::LoadVClick(TObject*)
{
    LoadGameMusicSlot(Video, RadioButton5);
}

void TForm1::LoadOClick(TObject*)
{
    LoadGameMusicSlot(OS, RadioButton6);
}

void TForm1::LoadGClick(TObject*)
{
    LoadGameMusicSlot(GameOver, RadioButton7);
}

void TForm1::LoadBClick(TObject*)
{
    LoadGameMusicSlot(Boss, RadioButton8);
}

void TForm1::LoadClick(TObject*)
{
    if (!OpenFolder->Execute()) {
        return;
    }
    const AnsiString name = OpenFolder->FileName();
    Playlist->SetText(name);
    // The name is unchanged only when its extension is already .m3u. "mix.m3u" loads as a
    // playlist, while "a.ogg" becomes "a.m3u", differs, and counts as a selection of sound files.
    if (ChangeFileExt(name, ".m3u") == name) {
        FUserSelected = false;
        LoadPlaylistFile(name);
    } else {
        FUserSelected = true;
        Playlist->SetText("User Selected Music");
        FileBox->Items()->Assign(OpenFolder->Files());
        // Playlist now holds a caption instead of a path, so this copy is what RadioButtonClick
        // restores when slot 1 is shown again.
        FSelectedFiles->Assign(OpenFolder->Files());
    }
    RadioButton1->SetChecked(true);
}

void TForm1::SaveClick(TObject*)
{
    if (!SaveFolder->Execute()) {
        return;
    }
    const AnsiString name = SaveFolder->FileName();
    if (MayReplace(name, ChangeFileExt(name, ".kzp"))) {
        SavePlaylistFile(name);
    }
}

void TForm1::RadioButtonClick(TObject* Sender)
{
    if (Sender == RadioButton1) {
        if (FUserSelected) {
            FileBox->Items()->Assign(FSelectedFiles);
        } else {
            LoadPlaylistFile(Playlist->Text());
        }
        // FActiveSlot tells ClearSelected1Click which edit to empty.
        FActiveSlot = 1;
        return;
    }
    TRadioButton* const radios[] = {RadioButton2, RadioButton3, RadioButton4, RadioButton5,
                                    RadioButton6, RadioButton7, RadioButton8};
    TLabeledEdit* const edits[] = {Menu, Readme, Sound, Video, OS, GameOver, Boss};
    // radios[i] is slot i + 2; for example, RadioButton4 at i = 2 is slot 4. A Sender that matches
    // nothing leaves FActiveSlot as it was.
    for (int i = 0; i < 7; ++i) {
        if (Sender == radios[i]) {
            LoadPlaylistFile(edits[i]->Text());
            FActiveSlot = static_cast<std::int8_t>(i + 2);
        }
    }
}

void TForm1::ClearSelected1Click(TObject*)
{
    TLabeledEdit* const edits[] = {Playlist, Menu, Readme, Sound, Video, OS, GameOver, Boss};
    // Slot 1 is handled apart because it also drops the user selection. FActiveSlot 0, before any
    // radio button was clicked, only empties FileBox.
    if (FActiveSlot == 1) {
        Playlist->SetText("");
        FUserSelected = false;
    } else if (FActiveSlot >= 2 && FActiveSlot <= 8) {
        // Slot s maps to edits[s - 1]; for example, slot 3 clears Readme.
        edits[FActiveSlot - 1]->SetText("");
    }
    FileBox->Items()->Clear();
}

void TForm1::New1Click(TObject*)
{
    for (TLabeledEdit* edit : {Playlist, Menu, Readme, Sound, Video, OS, GameOver, Boss}) {
        edit->SetText("");
    }
    // FSelectedFiles and FActiveSlot are kept; only the flag decides whether the copy is used.
    FUserSelected = false;
    FileBox->Items()->Clear();
}

void TForm1::Open1Click(TObject* Sender)
{
    if (!OpenOverall->Execute()) {
        return;
    }
    // The unique_ptr frees the list on every return.
    const std::unique_ptr<TStringList> lines(new TStringList);
    lines->LoadFromFile(OpenOverall->FileName());
    Playlist->SetText("");
    FUserSelected = false;
    // Too few lines: every slot is emptied, slot 2 is shown, and the notice becomes a FileBox
    // line. It is added after RadioButtonClick because LoadPlaylistFile there clears FileBox.
    if (lines->Count() < kListingSlotCount) {
        New1Click(Sender);
        RadioButton2->SetChecked(true);
        RadioButtonClick(RadioButton2);
        FileBox->Items()->Add("Corrupt *.kzl file!");
        return;
    }
    TLabeledEdit* const listed[] = {Menu, Readme, Sound, Video, OS, GameOver, Boss};
    // Lines after the first kListingSlotCount are ignored.
    for (int i = 0; i < kListingSlotCount; ++i) {
        listed[i]->SetText(ListingLineToSlot(lines->Strings(i)));
    }
    RadioButton2->SetChecked(true);
    // Called directly as well, since checking an already checked button runs no handler.
    RadioButtonClick(RadioButton2);
}

void TForm1::Save1Click(TObject*)
{
    if (FShowSaveReminder) {
        MessageBoxA(NULL,
                    "For Vantro to read your file it must be named soundprofileX.kzl (X=1,2 or 3 "
                    "based on which profile will be using it) and be in the Vantro\\Sound folder.",
                    "Reminder!", MB_OK);
        // The reminder is shown only at the first save of each run.
        FShowSaveReminder = false;
    }
    if (!SaveOverall->Execute()) {
        return;
    }
    const AnsiString name = SaveOverall->FileName();
    const AnsiString target = ChangeFileExt(name, ".kzl");
    if (!MayReplace(name, target)) {
        return;
    }
    const std::unique_ptr<TStringList> lines(new TStringList);
    // This order matches the one Open1Click reads back into, so a saved listing reopens into the
    // same slots. The Playlist slot is not saved.
    for (TLabeledEdit* edit : {Menu, Readme, Sound, Video, OS, GameOver, Boss}) {
        lines->Add(SlotToListingLine(edit->Text()));
    }
    lines->SaveToFile(target);
}

void TForm1::Exit1Click(TObject*)
{
    Close();
}

void TForm1::Ma1Click(TObject*)
{
    MessageBoxA(NULL,
                "Pick a Winamp Playlist to change into a Vantro Playlist OR switch the opening "
                "file type to be able to mass-select all of the *.mp3's and *.ogg's that you wish "
                "to have in your playlist.",
                "How to", MB_OK);
}

void TForm1::GameMusic1Click(TObject*)
{
    MessageBoxA(NULL, "Pick a Winamp Playlist or a Vantro Playlist for that particular level's music.",
                "How To", MB_OK);
}

void TForm1::FormClose(TObject*, TCloseAction&)
{
    delete FSelectedFiles;
    // Nulling it makes the destructor's later delete act on null.
    FSelectedFiles = nullptr;
}
