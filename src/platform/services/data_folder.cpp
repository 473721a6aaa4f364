/*
 * Finds the data folder, makes it when needed and guards it with a lock file. DataFolderPath only
 * picks the path; DataFolder also creates the folder, and DataFilePath goes through it, so asking
 * for a file's path can make folders. Both SetDataFolder forms store an override that
 * DataFolderPath looks up first. Acquire works on the folder it is given and does not consult the
 * override.
 */
#include "platform/services/data_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace platform {

namespace {

using Override = WorldHook<struct DataFolderTag, std::string>;

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
        return pw->pw_dir;
    return ".";
}

std::string WithoutTrailingSlash(std::string s) {
    // A lone "/" is kept, as removing it would leave an empty path.
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

}  // namespace

std::string DataFolderPath() {
    if (const std::string* folder = Override::Get())
        return *folder;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return WithoutTrailingSlash(std::string(xdg) + "/bonbrio");
    return WithoutTrailingSlash(HomeFolder()) + "/.local/share/bonbrio";
}

std::string DataFolder() {
    const std::string folder = DataFolderPath();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        // Holds the last folder that failed, per thread, so repeated calls for one bad folder log
        // once.
        thread_local std::string reported;
        if (ec && reported != folder) {
            reported = folder;
            Log("Data folder " + folder + " cannot be made: " + ec.message());
        }
    }
    return folder;
}

namespace {
// Absolute now, so a later change of the working folder does not move the data.
std::string Absolute(const std::string& folder) {
    if (folder.empty())
        return folder;
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(folder, ec);
    // Normalising works on the text alone: "/a/b/../c/" becomes "/a/c/", then "/a/c".
    return WithoutTrailingSlash(ec ? folder : absolute.lexically_normal().string());
}
}  // namespace

void SetDataFolder(std::string folder) {
    Override::SetForThread(Absolute(folder));
}

void SetDataFolder(World& world, std::string folder) {
    Override::Set(world, Absolute(folder));
}

std::string DataFilePath(std::string_view name) {
    return DataFolder() + "/" + std::string(name);
}

// Null means only that the lock is taken. When the file cannot be opened or locked for another
// reason, the object carries -1 and held() is false, so a non-null result alone does not prove the
// lock is held.
std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::string& folder,
                                                        std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string file = folder + "/bonbrio.lock";
    // The lock belongs to this open descriptor, not to the file's existence, so a leftover
    // bonbrio.lock blocks nobody.
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        if (error)
            *error = "cannot make " + file + " (" + std::strerror(errno) + ")";
        return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
    }
    int rc;
    while ((rc = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        // Saved first, because close may change errno.
        const int e = errno;
        close(fd);
        if (error)
            *error = e == EWOULDBLOCK ? "another copy of the game is using " + folder
                                      : "cannot lock " + file + " (" + std::strerror(e) + ")";
        if (e == EWOULDBLOCK)
            return nullptr;
        return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0)
        close(fd_);
}

}  // namespace platform
