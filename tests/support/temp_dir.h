/*
 * Makes a uniquely named folder on construction and deletes it with its contents on destruction,
 * so it must outlive every use of its paths.
 */
#pragma once
// A fresh folder for one test, removed afterwards.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

class TempDir {
  public:
    explicit TempDir(const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
        // mkdtemp overwrites the six X's in this buffer, which then holds the real name.
        std::string pattern = (base / "bonbrio-test-XXXXXX");
        char* made = mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        path_ = pattern;
    }
    ~TempDir() {
        // The error_code overloads report failures without throwing out of the destructor.
        std::error_code ec;
        // Deleting entries needs write permission on the folder, which a test may have removed.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same folder twice.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};
