// The path resolver: Windows relative paths with backslashes and any letter case onto the
// files that exist.
#include "platform/core/core.h"

#include <dirent.h>
#include <algorithm>
#include <string>
#include <vector>

namespace plat {
namespace {

bool SameIgnoringCase(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return i == a.size() && b[i] == '\0';
}

// Names in folder equal to name without regard to case: the exact spelling first, then the
// others in byte order, so the choice does not depend on the folder's order.
std::vector<std::string> Candidates(const std::string& folder, const std::string& name)
{
    std::vector<std::string> found;
    if (name == "..") {
        found.push_back(name);
        return found;
    }
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return found;
    while (const dirent* entry = readdir(dir))
        if (SameIgnoringCase(name, entry->d_name)) found.push_back(entry->d_name);
    closedir(dir);
    std::sort(found.begin(), found.end(), [&](const std::string& a, const std::string& b) {
        if ((a == name) != (b == name)) return a == name;
        return a < b;
    });
    return found;
}

// Resolves parts[index...] below folder into out; returns how many of them exist. Where
// several spellings exist ("Art Assests" and "art assests"), the one that leads deepest wins.
size_t ResolveFrom(const std::string& folder, const std::vector<std::string>& parts, size_t index,
                   std::vector<std::string>& out)
{
    if (index == parts.size()) return 0;
    size_t best = 0;
    std::vector<std::string> bestTail;
    bool any = false;
    for (const std::string& name : Candidates(folder, parts[index])) {
        std::vector<std::string> tail{name};
        const size_t depth = 1 + ResolveFrom(folder + name + "/", parts, index + 1, tail);
        if (!any || depth > best) {
            best = depth;
            bestTail = std::move(tail);
            any = true;
        }
        if (best == parts.size() - index) break;
    }
    if (!any) { // missing from here on: keep the rest as given
        out.insert(out.end(), parts.begin() + static_cast<std::ptrdiff_t>(index), parts.end());
        return 0;
    }
    out.insert(out.end(), bestTail.begin(), bestTail.end());
    return best;
}

std::vector<std::string> SplitComponents(const std::string& path)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            if (!part.empty() && part != ".") parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty() && part != ".") parts.push_back(part);
    return parts;
}

} // namespace

std::string ResolvePath(const std::string& windowsPath)
{
    const bool absolute = !windowsPath.empty() && (windowsPath[0] == '\\' || windowsPath[0] == '/');
    std::vector<std::string> resolved;
    ResolveFrom(absolute ? "/" : "", SplitComponents(windowsPath), 0, resolved);
    std::string result = absolute ? "/" : "";
    for (size_t i = 0; i < resolved.size(); ++i) {
        if (i > 0) result += '/';
        result += resolved[i];
    }
    return result;
}

FILE* OpenFile(const std::string& windowsPath, const char* mode)
{
    std::string openMode;
    for (const char* m = mode; *m; ++m)
        if (*m != 't') openMode += *m; // text mode is the only mode here
    return fopen(ResolvePath(windowsPath).c_str(), openMode.c_str());
}

} // namespace plat
