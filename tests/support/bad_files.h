#pragma once
// The ways a file from outside turns up broken, for the readers of every such file: each case
// puts something in the place of a file and names the fault its reader must report.
//
//   for (const BadFile& bad : BadFiles(validText)) { bad.Make(path); ... bad.fault ... }

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

struct BadFile {
    std::string name;
    std::string fault;  // a fragment of the reason the reader gives
    // Puts the case at `path` (nothing must be there yet).
    void Make(const std::string& path) const {
        namespace fs = std::filesystem;
        switch (kind) {
            case Kind::Folder:
                fs::create_directories(path);
                break;
            case Kind::Fifo:
                mkfifo(path.c_str(), 0600);
                break;
            case Kind::LinkToZero:
                fs::create_symlink("/dev/zero", path);
                break;
            case Kind::Text:
                std::ofstream(path, std::ios::binary) << text;
                break;
        }
    }

    enum class Kind { Folder, Fifo, LinkToZero, Text };
    Kind kind = Kind::Text;
    std::string text;
};

// `valid` is a JSON object its reader accepts; the text cases break it in one way each.
inline std::vector<BadFile> BadFiles(const std::string& valid) {
    constexpr std::size_t kLimit = std::size_t{1} << 20;
    std::string big = valid;
    big.resize(kLimit + 1, ' ');  // trailing blanks: only the size is wrong
    std::string nul = valid + std::string(1, '\0') + "not JSON at all";
    // One member more, 33 containers deep counting the file's own object.
    std::string rest = valid.substr(valid.find('{') + 1);
    const bool empty = rest.find_first_not_of(" \t\r\n") == rest.find('}');
    std::string deep =
        "{\"deep\": " + std::string(32, '[') + std::string(32, ']') + (empty ? "" : ", ") + rest;
    using K = BadFile::Kind;
    return {
        {"a folder", "folder", K::Folder, ""},
        {"a FIFO", "not a regular file", K::Fifo, ""},
        {"a link to /dev/zero", "not a regular file", K::LinkToZero, ""},
        {"1 MiB + 1", "larger than 1 MiB", K::Text, big},
        {"a NUL byte", "NUL", K::Text, nul},
        {"nesting 33", "nested deeper than 32", K::Text, deep},
        {"not JSON", "not JSON", K::Text, "candy: yes\n"},
    };
}
