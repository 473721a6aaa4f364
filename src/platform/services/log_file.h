#pragma once
// The game's log on disk: lines appended to a file in the data folder, so a player's terminal
// stays quiet and a bug report can still carry what happened. The file is kept small: past
// `maxBytes` it moves aside to "<file>.1" (replacing the older one) and a new one starts.

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

class LogFile {
  public:
    explicit LogFile(std::string path, long maxBytes = 1 << 20);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // False when the file could not be opened; lines are then dropped.
    bool ok() const { return file_ != nullptr; }
    void Write(std::string_view line);

  private:
    void Open();

    std::string path_;
    long maxBytes_;
    std::FILE* file_ = nullptr;
};

}  // namespace platform
