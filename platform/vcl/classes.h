// Base objects of the form framework: objects, owned components, events and string lists.
#pragma once

#include <functional>
#include <vector>

#include "platform/vcl/sysutils.h"

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject();
};

// An event handler; Sender is the component the event happened to.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// A component destroys the components it owns, newest first, when it is destroyed.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    // Destroys every component this one owns, newest first.
    void DestroyComponents();

    AnsiString Name;

private:
    TComponent* owner_;
    std::vector<TComponent*> owned_;
};

// A list of 8-bit strings. The file operations keep every byte of a line as it stands.
class TStrings : public TObject {
public:
    void Clear();
    // Appends s; returns its index.
    int Add(const AnsiString& s);
    void AddStrings(const TStrings* strings);
    // Replaces the content with a copy of strings.
    void Assign(const TStrings* strings);
    int Count() const;
    // Item index; throws EStringListError when there is no such item.
    const AnsiString& Strings(int index) const;

    // Replaces the content with the lines of the file: a line ends at CR LF, LF or CR, and
    // a final line end adds no empty item. Throws EFOpenError when the file cannot be read;
    // the content is then unchanged.
    void LoadFromFile(const AnsiString& fileName);
    // Writes every item followed by CR LF. The file is replaced only once it is complete;
    // throws EFCreateError when it cannot be created or replaced and EWriteError when
    // writing fails, leaving any earlier file of that name as it was.
    void SaveToFile(const AnsiString& fileName) const;

protected:
    // Called after every change of the content.
    virtual void Changed();

private:
    std::vector<AnsiString> items_;
};

// A string list that stands alone, created and freed by its user.
class TStringList : public TStrings {};

class EStringListError : public Exception {
public:
    using Exception::Exception;
};
