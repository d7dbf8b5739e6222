// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    const std::filesystem::path& path() const { return path_; }

    // Writes bytes to a file below the folder, making folders as needed; returns its path.
    std::filesystem::path WriteFile(const std::filesystem::path& relative,
                                    std::string_view bytes) const;
    std::filesystem::path MakeDir(const std::filesystem::path& relative) const;

private:
    std::filesystem::path path_;
};

} // namespace testing_support
