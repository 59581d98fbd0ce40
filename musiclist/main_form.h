// TForm1: the music-list tool's one form: eight slots, the Files list, menus and dialogs.
#pragma once

#include <cstdint>

#include "platform/vcl/vcl.h"

class TForm1 : public TForm {
public:
    // Components, created and laid out by the constructor.
    TGroupBox* GroupBox1;
    TRadioButton* RadioButton1;
    TRadioButton* RadioButton2;
    TRadioButton* RadioButton3;
    TRadioButton* RadioButton4;
    TRadioButton* RadioButton5;
    TRadioButton* RadioButton6;
    TRadioButton* RadioButton7;
    TRadioButton* RadioButton8;
    TLabeledEdit* Playlist;
    TLabeledEdit* Menu;
    TLabeledEdit* Readme;
    TLabeledEdit* Sound;
    TLabeledEdit* Video;
    TLabeledEdit* OS;
    TLabeledEdit* GameOver;
    TLabeledEdit* Boss;
    TButton* Load;
    TButton* Save;
    TButton* LoadM;
    TButton* LoadR;
    TButton* LoadS;
    TButton* LoadV;
    TButton* LoadO;
    TButton* LoadG;
    TButton* Button1;
    TGroupBox* GroupBox3;
    TListBox* FileBox;
    TMainMenu* MainMenu;
    TMenuItem* File1;
    TMenuItem* New1;
    TMenuItem* ClearSelected1;
    TMenuItem* Open1;
    TMenuItem* Save1;
    TMenuItem* N1;
    TMenuItem* Exit1;
    TMenuItem* Help1;
    TMenuItem* Ma1;
    TMenuItem* GameMusic1;
    TOpenDialog* OpenPlaylist;
    TOpenDialog* OpenFolder;
    TSaveDialog* SaveFolder;
    TSaveDialog* SaveOverall;
    TOpenDialog* OpenOverall;

    // Event handlers.
    void LoadMClick(TObject* Sender);
    void LoadRClick(TObject* Sender);
    void LoadSClick(TObject* Sender);
    void LoadVClick(TObject* Sender);
    void LoadOClick(TObject* Sender);
    void LoadGClick(TObject* Sender);
    void LoadBClick(TObject* Sender);
    void LoadClick(TObject* Sender);
    void SaveClick(TObject* Sender);
    void RadioButtonClick(TObject* Sender);
    void ClearSelected1Click(TObject* Sender);
    void New1Click(TObject* Sender);
    void Open1Click(TObject* Sender);
    void Save1Click(TObject* Sender);
    void Exit1Click(TObject* Sender);
    void Ma1Click(TObject* Sender);
    void GameMusic1Click(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);

    explicit TForm1(TComponent* Owner);
    ~TForm1() override;

private:
    // Empties FileBox and fills it with the track lines of the playlist at path; a file
    // that cannot be read leaves it empty, without a message.
    void LoadPlaylistFile(const AnsiString& path);
    // Writes the lines of FileBox to path with its extension changed to ".kzp".
    void SavePlaylistFile(const AnsiString& path);
    AnsiString SlotToListingLine(const AnsiString& text);
    AnsiString ListingLineToSlot(const AnsiString& line);

    // The steps every game-music slot's Load button shares.
    void LoadGameMusicSlot(TLabeledEdit* edit, TRadioButton* radio);
    // A save writes chosen with its extension changed to target; the dialog asked about
    // replacing chosen only, so ask about target when it is another existing file.
    // Returns false when the user keeps that file.
    bool MayReplace(const AnsiString& chosen, const AnsiString& target);

    void CreateComponents();
    void CreateMenus();
    void CreateDialogs();

    TStringList* FSelectedFiles;
    bool FUserSelected = false;
    bool FShowSaveReminder = true;
    std::int8_t FActiveSlot = 0;
};

extern TForm1* Form1;
