// Strings, exceptions and file-name helpers of the form framework the music-list tool uses.
#pragma once

#include <string>

// 8-bit text as the tool reads and writes it; file names are the system's own bytes.
using AnsiString = std::string;

// The framework's exception: one message, shown by the standard exception box.
class Exception {
public:
    explicit Exception(const AnsiString& message);
    virtual ~Exception();

    AnsiString Message;
};

// A file could not be created (or replaced) for writing.
class EFCreateError : public Exception {
public:
    using Exception::Exception;
};

// A file could not be opened for reading.
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// Writing to a file failed after it was opened.
class EWriteError : public Exception {
public:
    using Exception::Exception;
};

// fileName with its extension (from the last '.' of the name after the last '/') replaced
// by ext, or with ext appended when it has none: "x.txt" -> "x.kzl".
AnsiString ChangeFileExt(const AnsiString& fileName, const AnsiString& ext);

// True when fileName names an existing file (not a folder).
bool FileExists(const AnsiString& fileName);
