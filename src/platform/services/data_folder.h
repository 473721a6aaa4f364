#pragma once
// The app's private data folder: the settings database, the profile picture, the
// notification schedule, analytics and remote configuration files live here.
//
// It is the folder set with SetDataFolder (the app's --data-dir) when there is one, else
// $XDG_DATA_HOME/bonbrio (XDG_DATA_HOME counts only when it is an absolute path), else
// ~/.local/share/bonbrio.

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

}  // namespace platform
