/*
 * Replaces regular files through a temporary file and a rename, and writes straight into character
 * devices and FIFOs. WriteWholeFile chooses between the two by what stat finds under the name, and
 * both ways share WriteAll. Failures end in a false result and, when the caller gave a string, a
 * reason. PathInFolder stands apart: it only builds a path from a checked name and touches no
 * file.
 */
#include "platform/core/output_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

// Takes the error code as a value, since cleanup calls made before it can change errno.
bool Fail(std::string* error, const std::string& what, int code) {
    if (error)
        *error = what + ": " + std::strerror(code);
    return false;
}

// Every byte, or false with errno set.
bool WriteAll(int fd, std::string_view bytes) {
    // write may take only part of the bytes: if 4 of 10 go out, the next round offers the
    // remaining 6.
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A zero return sets no errno, so one is supplied here; retrying instead could loop
        // forever.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool WriteInto(const std::string& path, std::string_view bytes, std::string* error) {
    // Non-blocking: a FIFO without a reader is an error at once, not a wait without end.
    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Fail(error, "cannot open", errno);
    // Only the open had to be non-blocking. Left on, the flag would make a full pipe fail with
    // EAGAIN, which WriteAll treats as an error.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!WriteAll(fd, bytes)) {
        const int e = errno;
        close(fd);
        return Fail(error, "cannot write", e);
    }
    if (close(fd) != 0)
        return Fail(error, "cannot write", errno);
    return true;
}

}  // namespace

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error) {
    if (path.empty())
        return Fail(error, "no file name", ENOENT);
    struct stat st {};
    const bool exists = stat(path.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode))
            return Fail(error, "cannot write", EISDIR);
        // A disk or a socket under the name is never written to.
        if (!S_ISCHR(st.st_mode) && !S_ISFIFO(st.st_mode)) {
            if (error)
                *error = "cannot write: a block device or a socket, not a file";
            return false;
        }
        return WriteInto(path, bytes, error);
    }

    const std::size_t slash = path.rfind('/');
    // The folder keeps its slash: "saves/a.json" gives "saves/" and "a.json", and the temporary
    // name starts with "saves/.a.json.part-". Sharing the folder lets the rename replace the name
    // in one step rather than cross file systems.
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temp = (dir == "." ? std::string() : dir) + "." + name + ".part-XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return Fail(error, "cannot write beside it", errno);
    // The caller's errno is read as an argument, before close and unlink can overwrite it.
    auto abandon = [&](const char* what, int code) {
        close(fd);
        unlink(temp.c_str());
        return Fail(error, what, code);
    };
    if (!WriteAll(fd, bytes))
        return abandon("cannot write", errno);
    // On the disk before it takes the name: a crash leaves the old file or the new one whole.
    if (fsync(fd) != 0)
        return abandon("cannot write", errno);
    // The new file keeps the old one's permissions; mkostemp made it private.
    fchmod(fd, exists ? st.st_mode & 07777 : 0644);
    // A failed close can be the first report of a lost write, so the old file is still untouched
    // at this point.
    if (close(fd) != 0) {
        const int e = errno;
        unlink(temp.c_str());
        return Fail(error, "cannot write", e);
    }
    if (rename(temp.c_str(), path.c_str()) != 0) {
        const int e = errno;
        unlink(temp.c_str());
        return Fail(error, "cannot replace", e);
    }
    return true;
}

std::optional<std::string> PathInFolder(const std::string& folder, std::string_view name) {
    if (name.empty() || name.size() > 255 || name.front() == '.' || name.front() == '-')
        return std::nullopt;
    // Unsigned, so UTF-8 bytes from 0x80 up are not mistaken for control characters.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\')
            return std::nullopt;
    std::string path = folder;
    // An empty folder gets no slash, which would turn the name into a path from the root.
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += name;
    return path;
}

}  // namespace platform
