#include "platform/core/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

std::string SizeText(std::size_t bytes) {
    if (bytes % (std::size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

std::optional<std::string> Fail(InputFault* fault, std::string reason, bool missing = false) {
    if (fault) {
        fault->missing = missing;
        fault->reason = std::move(reason);
    }
    return std::nullopt;
}

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            close(fd);
    }
};

}  // namespace

std::optional<std::string> ReadInputFile(const std::string& path, InputFault* fault,
                                         std::size_t maxBytes) {
    if (path.empty())
        return Fail(fault, "no file name", true);
    // Non-blocking, so that opening a FIFO returns at once; the kind is checked on what was
    // opened, not on the name, which could change in between.
    Descriptor d{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (d.fd < 0) {
        const int e = errno;
        return Fail(fault, std::strerror(e), e == ENOENT || e == ENOTDIR);
    }
    struct stat st {};
    if (fstat(d.fd, &st) != 0)
        return Fail(fault, std::strerror(errno));
    if (S_ISDIR(st.st_mode))
        return Fail(fault, "a folder, not a file");
    if (!S_ISREG(st.st_mode))
        return Fail(fault, "not a regular file");
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        return Fail(fault, "larger than " + SizeText(maxBytes));

    // Reading past the size fstat gave tells a file that grew meanwhile; never more than one
    // byte past the limit is read.
    std::string bytes(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > maxBytes)
                return Fail(fault, "larger than " + SizeText(maxBytes));
            bytes.resize(maxBytes + 1);
        }
        const ssize_t n = read(d.fd, bytes.data() + got, bytes.size() - got);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Fail(fault, std::strerror(errno));
        }
        got += static_cast<std::size_t>(n);
    }
    if (got > maxBytes)
        return Fail(fault, "larger than " + SizeText(maxBytes));
    bytes.resize(got);
    return bytes;
}

std::optional<Json> ReadJsonFile(const std::string& path, InputFault* fault) {
    auto bytes = ReadInputFile(path, fault);
    if (!bytes)
        return std::nullopt;
    std::string error;
    auto json = ParseJson(*bytes, &error);
    if (!json && fault) {
        fault->missing = false;
        fault->reason = "not JSON: " + error;
    }
    return json;
}

}  // namespace platform
