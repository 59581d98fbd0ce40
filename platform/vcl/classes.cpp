// Base objects of the form framework: objects, owned components, events and string lists.
#include "platform/vcl/classes.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

TObject::~TObject() = default;

TComponent::TComponent(TComponent* owner) : owner_(owner)
{
    if (owner_) {
        owner_->owned_.push_back(this);
    }
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (owner_) {
        auto& siblings = owner_->owned_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

void TComponent::DestroyComponents()
{
    while (!owned_.empty()) {
        delete owned_.back(); // its destructor takes it out of owned_
    }
}

void TStrings::Clear()
{
    items_.clear();
    Changed();
}

int TStrings::Add(const AnsiString& s)
{
    items_.push_back(s);
    Changed();
    return static_cast<int>(items_.size()) - 1;
}

void TStrings::AddStrings(const TStrings* strings)
{
    // A copy first, so adding a list to itself doubles it.
    const std::vector<AnsiString> added = strings->items_;
    items_.insert(items_.end(), added.begin(), added.end());
    Changed();
}

void TStrings::Assign(const TStrings* strings)
{
    if (strings != this) {
        items_ = strings->items_;
    }
    Changed();
}

int TStrings::Count() const
{
    return static_cast<int>(items_.size());
}

const AnsiString& TStrings::Strings(int index) const
{
    if (index < 0 || index >= Count()) {
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    }
    return items_[static_cast<std::size_t>(index)];
}

void TStrings::Changed() {}

static std::vector<AnsiString> SplitLines(const std::string& data)
{
    std::vector<AnsiString> lines;
    std::size_t start = 0;
    while (start < data.size()) {
        const std::size_t end = data.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(data.substr(start));
            break;
        }
        lines.push_back(data.substr(start, end - start));
        start = end + 1;
        if (data[end] == '\r' && start < data.size() && data[start] == '\n') {
            ++start;
        }
    }
    return lines;
}

void TStrings::LoadFromFile(const AnsiString& fileName)
{
    // A folder opens like a file here but reads as empty; it is no file to read.
    std::error_code ignored;
    if (std::filesystem::is_directory(fileName, ignored)) {
        throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(EISDIR));
    }
    std::ifstream in(fileName, std::ios::binary);
    std::string data;
    if (in) {
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (!in && !in.eof()) {
        const int error = errno;
        throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(error));
    }
    items_ = SplitLines(data);
    Changed();
}

static AnsiString SaveFailure(const char* what, const AnsiString& fileName, const QString& reason)
{
    return AnsiString(what) + " \"" + fileName + "\". " + reason.toLocal8Bit().toStdString();
}

void TStrings::SaveToFile(const AnsiString& fileName) const
{
    const QString name = QFile::decodeName(QByteArray::fromStdString(fileName));
    // The new content goes to a temporary file that replaces the old one when complete, so
    // respect a read-only file or a folder of that name as a direct write would.
    const QFileInfo info(name);
    if (info.isDir()) {
        throw EFCreateError(SaveFailure("Cannot create file", fileName, "Is a directory"));
    }
    if (info.exists() && !info.isWritable()) {
        throw EFCreateError(SaveFailure("Cannot create file", fileName, "Permission denied"));
    }
    QSaveFile file(name);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        throw EFCreateError(SaveFailure("Cannot create file", fileName, file.errorString()));
    }
    for (const AnsiString& item : items_) {
        file.write(item.data(), static_cast<qint64>(item.size()));
        file.write("\r\n", 2);
    }
    if (!file.commit()) {
        throw EWriteError(SaveFailure("Cannot write file", fileName, file.errorString()));
    }
}
