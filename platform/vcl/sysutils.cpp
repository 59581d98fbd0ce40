// Strings, exceptions and file-name helpers of the form framework the music-list tool uses.
#include "platform/vcl/sysutils.h"

#include <sys/stat.h>

Exception::Exception(const AnsiString& message) : Message(message) {}

Exception::~Exception() = default;

AnsiString ChangeFileExt(const AnsiString& fileName, const AnsiString& ext)
{
    const std::size_t dot = fileName.find_last_of("./");
    if (dot == AnsiString::npos || fileName[dot] != '.') {
        return fileName + ext;
    }
    return fileName.substr(0, dot) + ext;
}

bool FileExists(const AnsiString& fileName)
{
    struct stat st {};
    return stat(fileName.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}
