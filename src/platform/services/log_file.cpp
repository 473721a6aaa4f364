#include "platform/services/log_file.h"

#include <cstdio>

namespace platform {

LogFile::LogFile(std::string path, long maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {
    Open();
}

LogFile::~LogFile() {
    if (file_)
        std::fclose(file_);
}

void LogFile::Open() {
    file_ = std::fopen(path_.c_str(), "a");
}

void LogFile::Write(std::string_view line) {
    if (!file_)
        return;
    if (std::ftell(file_) + static_cast<long>(line.size()) + 1 > maxBytes_) {
        std::fclose(file_);
        std::rename(path_.c_str(), (path_ + ".1").c_str());
        Open();
        if (!file_)
            return;
    }
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    // Flushed at once: the lines before a crash are the ones a report needs.
    std::fflush(file_);
}

}  // namespace platform
