// Kernel-side calls: module handle, tick counter, sleep, stock objects and cursors, and the
// Windows-1252 conversions.
#include "platform/core/internal.h"
#include "platform/win32/win32_internal.h"

#include <chrono>
#include <thread>

// The handle types carry no data; only their addresses serve as handle values.
struct HINSTANCE__ {};
struct HCURSOR__ {};
struct HBRUSH__ {};

namespace {

// Each of these calls returns the address of the same single instance every time.
HINSTANCE__ module;
HCURSOR__ arrow;
HBRUSH__ whiteBrush;

// Code points of bytes 0x80-0x9F; 0 where the byte is undefined.
constexpr uint16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

namespace plat {

uint32_t UnicodeFromCp1252(uint8_t byte)
{
    // Bytes outside 0x80–0x9F are already their own code points. Undefined bytes inside that range
    // also map to themselves.
    if (byte < 0x80 || byte >= 0xA0) return byte;
    const uint16_t code = kHighControls[byte - 0x80];
    return code ? code : byte;
}

int Cp1252FromUnicode(uint32_t codePoint)
{
    // The reverse lookup searches the 32 entries linearly and returns -1 for a code point with no
    // Windows-1252 byte. That includes the undefined bytes that `UnicodeFromCp1252` passed through
    // unchanged.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint < 0x100)) return static_cast<int>(codePoint);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] && kHighControls[i] == codePoint) return 0x80 + i;
    return -1;
}

std::string Utf8FromCp1252(const std::string& text)
{
    std::string out;
    for (char c : text) {
        const uint32_t code = UnicodeFromCp1252(static_cast<uint8_t>(c));
        // UTF-8 needs one byte below 0x80 and two below 0x800; every table value is below 0x10000,
        // so three bytes cover the rest. Byte 0xE9 becomes C3 A9.
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

} // namespace plat

HINSTANCE GetModuleHandleA(LPCSTR moduleName)
{
    if (moduleName) PLATFORM_UNSUPPORTED("GetModuleHandleA of another module");
    return &module;
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR cursorName)
{
    if (cursorName != IDC_ARROW) PLATFORM_UNSUPPORTED("cursors other than the arrow");
    return &arrow;
}

HGDIOBJ GetStockObject(int object)
{
    if (object != WHITE_BRUSH) PLATFORM_UNSUPPORTED("stock objects other than the white brush");
    return &whiteBrush;
}

DWORD GetTickCount() { return plat::Ticks(); }

void Sleep(DWORD milliseconds)
{
    // The requested sleep is noted even when the virtual clock skips the actual wait.
    plat::NoteSleep(milliseconds);
    // Under the scripted clock a run's timing comes from the script, not the wall clock.
    if (plat::VirtualClock()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR text, int byteCount, LPWSTR wide,
                        int wideCount)
{
    if (codePage != CP_ACP) PLATFORM_UNSUPPORTED("code pages other than CP_ACP");
    if (!text || byteCount < -1 || wideCount < 0) return 0;
    // A count of -1 means a NUL-terminated string, and the terminator is included in the count.
    const size_t count = byteCount == -1 ? std::char_traits<char>::length(text) + 1
                                         : static_cast<size_t>(byteCount);
    // A wide count of 0 is a size query: it returns the needed count without writing.
    if (wideCount == 0) return static_cast<int>(count);
    // If the buffer is too small, nothing is written and the result is 0.
    if (!wide || count > static_cast<size_t>(wideCount)) return 0;
    for (size_t i = 0; i < count; ++i)
        wide[i] = static_cast<WCHAR>(plat::UnicodeFromCp1252(static_cast<uint8_t>(text[i])));
    return static_cast<int>(count);
}
