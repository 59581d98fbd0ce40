// The open and save file dialogs.
#include "platform/vcl/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "platform/vcl/script.h"

namespace {

QString FromBytes(const AnsiString& text)
{
    // Converts a local 8-bit file name to a QString; ToBytes below converts back.
    return QFile::decodeName(QByteArray::fromStdString(text));
}

AnsiString ToBytes(const QString& text)
{
    return QFile::encodeName(text).toStdString();
}

// "Label|*.a;*.b|Other|*.c" -> "Label (*.a *.b)" entries for Qt. The dialog is told to hide
// the added pattern part, so the user sees each label as written.
QStringList QtNameFilters(const AnsiString& filter)
{
    // Parts are read in label and pattern pairs, and an unpaired last part is ignored. For
    // example, "Text|*.txt; *.log" becomes "Text (*.txt *.log)".
    const QStringList parts = FromBytes(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
        }
        filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters;
}

// The name as a dialog with a default extension returns it.
AnsiString WithDefaultExt(const AnsiString& name, const AnsiString& defaultExt)
{
    // A name has an extension when its last '.' or '/' is a '.'. So "x.dat" stays as it is, while
    // "a.b/c" with "txt" becomes "a.b/c.txt".
    const std::size_t mark = name.find_last_of("./");
    if (defaultExt.empty() || (mark != AnsiString::npos && name[mark] == '.')) {
        return name;
    }
    return name + "." + defaultExt;
}

} // namespace

TOpenDialog::TOpenDialog(TComponent* owner) : TComponent(owner), files_(new TStringList) {}

TOpenDialog::~TOpenDialog()
{
    delete files_;
}

bool TOpenDialog::Execute()
{
    std::vector<AnsiString> chosen;
    if (vcl::script::Active()) {
        // When a script is active, the answer comes from the script instead of a shown dialog. For
        // a save dialog, the default extension is then added here, because the Qt dialog's suffix
        // handling is not used.
        if (!vcl::script::TakeDialogAnswer(Name, Filter, chosen)) {
            return false;
        }
        if (IsSaveDialog()) {
            chosen.front() = WithDefaultExt(chosen.front(), DefaultExt);
        }
    } else if (!ExecuteQt(chosen)) {
        return false;
    }
    // FileName is the first chosen file, and Files lists all of them in the order given.
    fileName_ = chosen.front();
    files_->Clear();
    for (const AnsiString& name : chosen) {
        files_->Add(name);
    }
    // The current directory moves to the first file's folder unless ofNoChangeDir is set or a
    // script is active. The next Qt dialog then starts from that folder.
    if (!(Options & ofNoChangeDir) && !vcl::script::Active()) {
        QDir::setCurrent(QFileInfo(FromBytes(fileName_)).absolutePath());
    }
    return true;
}

bool TOpenDialog::ExecuteQt(std::vector<AnsiString>& chosen)
{
    QFileDialog dialog(QApplication::activeWindow());
    // Qt's own dialog on every desktop: it keeps the filter labels and the order in which
    // files were picked.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setDirectory(QDir::current());
    dialog.setNameFilters(QtNameFilters(Filter));
    if (IsSaveDialog()) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The overwrite confirmation is asked only when ofOverwritePrompt is set.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !(Options & ofOverwritePrompt));
        if (!DefaultExt.empty()) {
            dialog.setDefaultSuffix(FromBytes(DefaultExt));
        }
    } else if (Options & ofAllowMultiSelect) {
        dialog.setFileMode(QFileDialog::ExistingFiles);
    } else {
        dialog.setFileMode((Options & ofFileMustExist) ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    }
    if (OptionsEx & ofExNoPlacesBar) {
        // The side panel is looked up by its Qt object name; if none is found, nothing is hidden.
        if (auto* places = dialog.findChild<QWidget*>(QStringLiteral("sidebar"))) {
            places->hide();
        }
    }
    // A cancel or an empty selection returns false before Execute touches FileName or Files, so
    // both keep their earlier values.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    for (const QString& file : dialog.selectedFiles()) {
        chosen.push_back(ToBytes(file));
    }
    return true;
}
