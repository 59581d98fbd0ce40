// TForm1's components: the form's layout, captions, menus and dialogs.
#include "musiclist/main_form.h"

namespace {

constexpr int kEditHeight = 21;
constexpr int kButtonWidth = 41;
// Edits and buttons share one row height; a radio button is centred in it, (21 - 17) / 2 = 2
// pixels down.
constexpr int kRadioSize = 17;

} // namespace

// FSelectedFiles exists before any handler can run. The components come first, so the menus and
// dialogs are added to a laid-out form.
TForm1::TForm1(TComponent* Owner) : TForm(Owner), FSelectedFiles(new TStringList)
{
    Name = "Form1";
    SetCaption("Vantro Melorak");
    SetBorderIcons(biSystemMenu | biMinimize);
    SetFont("MS Sans Serif", 11);
    // The values are left, top, width and height: a 735 by 454 window at 126, 110.
    SetBounds(126, 110, 735, 454);
    CreateComponents();
    CreateMenus();
    CreateDialogs();
    OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
}

TForm1::~TForm1()
{
    // After FormClose this is null.
    delete FSelectedFiles;
}

// Each component gets this form as owner and a Name equal to its field's name.
template <class TComponentClass>
static TComponentClass* Create(TComponent* owner, const char* name)
{
    auto* component = new TComponentClass(owner);
    component->Name = name;
    return component;
}

void TForm1::CreateComponents()
{
    GroupBox1 = Create<TGroupBox>(this, "GroupBox1");
    GroupBox1->SetCaption("Game Music");
    // The group keeps a fixed 369-pixel width on the left; GroupBox3 takes the rest.
    GroupBox1->SetBounds(0, 0, 369, Height());
    GroupBox1->SetParent(this);
    GroupBox1->SetAlign(alLeft);

    // Each Row builds one slot: its radio button, edit and Load button. The pointers to fields let
    // the loop fill the form's public members.
    struct Row {
        TRadioButton** radio;
        const char* radioName;
        TLabeledEdit** edit;
        const char* editName;
        const char* label;
        int top;
        int editWidth;
        TButton** load;
        const char* loadName;
        int loadLeft;
        void (TForm1::*handler)(TObject*);
    };
    // Rows are 48 pixels apart from top 32. Row 1's edit is 241 wide, ending at 265, which leaves
    // Load at 272 to 313 and Save at 320 to 361. The other rows have a 289-wide edit ending at 313
    // and their button at 320. Boss's button is named Button1 and runs LoadBClick.
    const Row rows[] = {
        {&RadioButton1, "RadioButton1", &Playlist, "Playlist", "Make a Vantro Playlist", 32, 241,
         &Load, "Load", 272, &TForm1::LoadClick},
        {&RadioButton2, "RadioButton2", &Menu, "Menu", "Main Menu", 80, 289, &LoadM, "LoadM",
         320, &TForm1::LoadMClick},
        {&RadioButton3, "RadioButton3", &Readme, "Readme", "Readme Sector", 128, 289, &LoadR,
         "LoadR", 320, &TForm1::LoadRClick},
        {&RadioButton4, "RadioButton4", &Sound, "Sound", "Sound Sector", 176, 289, &LoadS,
         "LoadS", 320, &TForm1::LoadSClick},
        {&RadioButton5, "RadioButton5", &Video, "Video", "Video Sector", 224, 289, &LoadV,
         "LoadV", 320, &TForm1::LoadVClick},
        {&RadioButton6, "RadioButton6", &OS, "OS", "OS Sector", 272, 289, &LoadO, "LoadO", 320,
         &TForm1::LoadOClick},
        {&RadioButton7, "RadioButton7", &GameOver, "GameOver", "Game Over", 320, 289, &LoadG,
         "LoadG", 320, &TForm1::LoadGClick},
        {&RadioButton8, "RadioButton8", &Boss, "Boss", "Boss Battle", 368, 289, &Button1,
         "Button1", 320, &TForm1::LoadBClick},
    };
    for (const Row& row : rows) {
        TRadioButton* radio = *row.radio = Create<TRadioButton>(this, row.radioName);
        // Row 1's radio button sits at top 32 + 2 = 34.
        radio->SetBounds(8, row.top + (kEditHeight - kRadioSize) / 2, 16, kRadioSize);
        radio->SetParent(GroupBox1);
        // Every radio button shares one handler, which tells them apart by Sender.
        radio->OnClick = [this](TObject* Sender) { RadioButtonClick(Sender); };

        TLabeledEdit* edit = *row.edit = Create<TLabeledEdit>(this, row.editName);
        edit->EditLabel()->SetCaption(row.label);
        edit->SetBounds(24, row.top, row.editWidth, kEditHeight);
        edit->SetParent(GroupBox1);

        TButton* load = *row.load = Create<TButton>(this, row.loadName);
        load->SetCaption("Load");
        load->SetBounds(row.loadLeft, row.top, kButtonWidth, kEditHeight);
        load->SetParent(GroupBox1);
        // The member pointer is copied into the lambda because rows is a local array gone after
        // this function returns.
        load->OnClick = [this, handler = row.handler](TObject* Sender) { (this->*handler)(Sender); };
    }

    Save = Create<TButton>(this, "Save");
    Save->SetCaption("Save");
    Save->SetBounds(320, 32, kButtonWidth, kEditHeight);
    Save->SetParent(GroupBox1);
    Save->OnClick = [this](TObject* Sender) { SaveClick(Sender); };

    GroupBox3 = Create<TGroupBox>(this, "GroupBox3");
    GroupBox3->SetCaption("Files");
    GroupBox3->SetParent(this);
    // alClient fills the space right of GroupBox1, and FileBox fills this group the same way.
    GroupBox3->SetAlign(alClient);

    FileBox = Create<TListBox>(this, "FileBox");
    FileBox->SetParent(GroupBox3);
    FileBox->SetAlign(alClient);
}

void TForm1::CreateMenus()
{
    MainMenu = Create<TMainMenu>(this, "MainMenu");
    struct Item {
        TMenuItem** item;
        const char* name;
        const char* caption;
        void (TForm1::*handler)(TObject*);
    };
    // N1's caption "-" makes a separator; its null handler leaves OnClick unset.
    const Item fileItems[] = {
        {&New1, "New1", "Clear &All", &TForm1::New1Click},
        {&ClearSelected1, "ClearSelected1", "&Clear Selected", &TForm1::ClearSelected1Click},
        {&Open1, "Open1", "&Open Profile", &TForm1::Open1Click},
        {&Save1, "Save1", "&Save Profile", &TForm1::Save1Click},
        {&N1, "N1", "-", nullptr},
        {&Exit1, "Exit1", "E&xit", &TForm1::Exit1Click},
    };
    const Item helpItems[] = {
        {&Ma1, "Ma1", "Make a Vantro Playlist", &TForm1::Ma1Click},
        {&GameMusic1, "GameMusic1", "Game Music", &TForm1::GameMusic1Click},
    };
    // Taking items as const auto& lets one lambda accept both arrays, which differ in length.
    auto addMenu = [this](TMenuItem*& top, const char* name, const char* caption,
                          const auto& items) {
        top = Create<TMenuItem>(this, name);
        top->SetCaption(caption);
        MainMenu->Items()->Add(top);
        for (const Item& entry : items) {
            TMenuItem* item = *entry.item = Create<TMenuItem>(this, entry.name);
            item->SetCaption(entry.caption);
            if (entry.handler) {
                item->OnClick = [this, handler = entry.handler](TObject* Sender) {
                    (this->*handler)(Sender);
                };
            }
            top->Add(item);
        }
    };
    addMenu(File1, "File1", "&File", fileItems);
    addMenu(Help1, "Help1", "&Help", helpItems);
    SetMenu(MainMenu);
}

void TForm1::CreateDialogs()
{
    // Open dialogs accept only an existing path and file.
    const TOpenOptions openOptions =
        ofHideReadOnly | ofPathMustExist | ofFileMustExist | ofEnableSizing;
    // The overwrite prompt checks only the name the dialog returns; MayReplace asks about the name
    // with its extension changed.
    const TOpenOptions saveOptions =
        ofOverwritePrompt | ofHideReadOnly | ofPathMustExist | ofEnableSizing;

    OpenPlaylist = Create<TOpenDialog>(this, "OpenPlaylist");
    OpenPlaylist->Filter = "Vantro-Compatible Playlists (*.m3u; *.kzp)|*.m3u;*.kzp";
    OpenPlaylist->Options = openOptions;

    OpenFolder = Create<TOpenDialog>(this, "OpenFolder");
    OpenFolder->Filter = "Winamp Playlist (*.m3u)|*.m3u|Multiple Sound Files (*.ogg;*.mp3)|*.ogg;*.mp3";
    // Multi-select lets LoadClick take every chosen sound file through Files().
    OpenFolder->Options = openOptions | ofAllowMultiSelect;

    // The default extensions let the dialogs' overwrite prompt see the name that is
    // really written when the user types a name without one.
    SaveFolder = Create<TSaveDialog>(this, "SaveFolder");
    SaveFolder->Filter = "Vantro Playlist (*.kzp)|*.kzp";
    SaveFolder->Options = saveOptions;
    SaveFolder->DefaultExt = "kzp";

    SaveOverall = Create<TSaveDialog>(this, "SaveOverall");
    SaveOverall->Filter = "Vantro Music Listing (*.kzl)|*.kzl";
    SaveOverall->Options = saveOptions;
    SaveOverall->DefaultExt = "kzl";

    OpenOverall = Create<TOpenDialog>(this, "OpenOverall");
    OpenOverall->Filter = "Vantro Music Listing (*.kzl)|*.kzl";
    // ofNoChangeDir keeps the process's current directory unchanged by this dialog.
    OpenOverall->Options = openOptions | ofNoChangeDir;
    OpenOverall->OptionsEx = ofExNoPlacesBar;
}
