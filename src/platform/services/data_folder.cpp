#include "platform/services/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/log.h"

namespace platform {

namespace {

std::string& Override() {
    static std::string folder;
    return folder;
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
        return pw->pw_dir;
    return ".";
}

std::string WithoutTrailingSlash(std::string s) {
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

}  // namespace

std::string DataFolderPath() {
    if (!Override().empty())
        return Override();
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return WithoutTrailingSlash(std::string(xdg) + "/bonbrio");
    return WithoutTrailingSlash(HomeFolder()) + "/.local/share/bonbrio";
}

std::string DataFolder() {
    const std::string folder = DataFolderPath();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        static std::string reported;
        if (ec && reported != folder) {
            reported = folder;
            Log("Data folder " + folder + " cannot be made: " + ec.message());
        }
    }
    return folder;
}

void SetDataFolder(std::string folder) {
    if (folder.empty()) {
        Override().clear();
        return;
    }
    // Absolute now, so a later change of the working folder does not move the data.
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(folder, ec);
    Override() = WithoutTrailingSlash(ec ? folder : absolute.lexically_normal().string());
}

std::string DataFilePath(std::string_view name) {
    return DataFolder() + "/" + std::string(name);
}

}  // namespace platform
