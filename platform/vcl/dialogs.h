// The open and save file dialogs.
#pragma once

#include "platform/vcl/classes.h"

enum TOpenOption : unsigned {
    ofOverwritePrompt = 1u << 0,
    ofHideReadOnly = 1u << 1,
    ofNoChangeDir = 1u << 2,
    ofAllowMultiSelect = 1u << 3,
    ofPathMustExist = 1u << 4,
    ofFileMustExist = 1u << 5,
    ofEnableSizing = 1u << 6,
};
using TOpenOptions = unsigned;

enum TOpenOptionEx : unsigned {
    ofExNoPlacesBar = 1u << 0,
};
using TOpenOptionsEx = unsigned;

class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* owner);
    ~TOpenDialog() override;

    // Shows the dialog. Returns true when the user chose a file: FileName then holds it
    // and Files every file chosen (full paths, in the dialog's order). A cancel returns
    // false and changes nothing. Unless ofNoChangeDir is set, the chosen file's folder
    // becomes the current folder, where the next dialog opens.
    bool Execute();

    const AnsiString& FileName() const { return fileName_; }
    TStrings* Files() const { return files_; }

    // "label|pattern;pattern|label|pattern..."
    AnsiString Filter;
    TOpenOptions Options = ofHideReadOnly | ofEnableSizing;
    TOpenOptionsEx OptionsEx = 0;
    // Extension (without the dot) added to a name typed without one, before the
    // overwrite prompt sees it.
    AnsiString DefaultExt;

protected:
    virtual bool IsSaveDialog() const { return false; }

private:
    bool ExecuteQt(std::vector<AnsiString>& chosen);

    AnsiString fileName_;
    TStringList* files_;
};

class TSaveDialog : public TOpenDialog {
public:
    using TOpenDialog::TOpenDialog;

protected:
    bool IsSaveDialog() const override { return true; }
};
