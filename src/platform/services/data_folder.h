#pragma once
// The app's private data folder: the settings database, the profile picture, the
// notification schedule, analytics and remote configuration files live here.
//
// It is the folder set with SetDataFolder (the app's --data-dir) when there is one, else
// $XDG_DATA_HOME/bonbrio (XDG_DATA_HOME counts only when it is an absolute path), else
// ~/.local/share/bonbrio.

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The folder, without a trailing '/', created (with its parents) when missing; a folder that
// cannot be made is logged once and still returned, so writes there fail and are reported.
std::string DataFolder();

// The same folder, without making it (for --help and messages).
std::string DataFolderPath();

class World;

// Overrides the folder for the calling thread, or for one world (a world's own folder comes
// first); an empty text restores the default.
void SetDataFolder(std::string folder);
void SetDataFolder(World& world, std::string folder);

// DataFolder() + "/" + name.
std::string DataFilePath(std::string_view name);

// One data folder belongs to one running game: each keeps what it read of the settings in
// memory, so a second copy would write its stale values over the first's. The lock is an
// exclusive lock on "bonbrio.lock" in the folder, held while the object lives and let go by the
// system when the process ends in any way (a kill too); programs the game starts do not inherit
// it.
class DataFolderLock {
  public:
    // The folder's lock, or null with a one-line reason in *error when another process holds
    // it. A folder where no lock file can be made (read-only, missing) is not locked: nothing
    // can be saved there either, and *error says so while a lock object is still returned.
    static std::unique_ptr<DataFolderLock> Acquire(const std::string& folder, std::string* error);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool held() const { return fd_ >= 0; }

  private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace platform
