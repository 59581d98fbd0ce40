// A unique temporary folder for one test's files, removed with its contents afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

class TempFolder {
public:
    // The name joins two random_device values, so runs at the same time get different folders
    // under the system temporary directory.
    TempFolder()
    {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("melorak_test_" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder()
    {
        // The error_code overload is used so that a failed removal is ignored instead of throwing
        // from the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // Copying is deleted so that two objects can never remove the same folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path(const std::string& name) const { return (path_ / name).string(); }

    std::string Write(const std::string& name, const std::string& bytes) const
    {
        // The temporary stream is opened in binary mode, so line ends are written unchanged. It is
        // closed at the end of this statement, so the bytes are on disk before the caller uses the
        // path.
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }

    // The file's bytes, or "<missing>" when there is no such file.
    std::string Read(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        if (!in) {
            return "<missing>";
        }
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::size_t EntryCount() const
    {
        // Counts only the folder's direct entries, not those inside subfolders.
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(path_),
                                                      std::filesystem::directory_iterator()));
    }

private:
    std::filesystem::path path_;
};
