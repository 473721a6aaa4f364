// The settings store's recovery: any bytes found as the database (and, when the first byte
// says so, as its write-ahead log) open without a crash, and what the store made of them is a
// healthy store: a second open finds nothing to repair (rows it cannot read are kept and
// skipped again), and a value written after recovery reads back.
//
// Input: byte 0 bit 0 set = the rest is split into the database and its log, at the offset in
// bytes 1-2; otherwise the rest is the database alone.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/store/sqlite_settings_store.h"

namespace fs = std::filesystem;

namespace {

// A folder of this process's own, in memory when the machine has one.
const fs::path& Folder() {
    static const fs::path folder = [] {
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0
                                  ? fs::path("/dev/shm")
                                  : fs::temp_directory_path();
        std::string pattern = (base / "bonbrio-store-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        return fs::path(pattern);
    }();
    return folder;
}

struct Removal {
    ~Removal() {
        std::error_code ec;
        fs::remove_all(Folder(), ec);
    }
} removal;

void WriteBytes(const fs::path& p, std::string_view bytes) {
    std::ofstream(p, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& dir = Folder();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        fs::remove_all(entry.path(), ec);
    const std::string file = (dir / "settings.db").string();

    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::string_view log;
    if (size >= 3 && (data[0] & 1)) {
        rest.remove_prefix(3);
        const std::size_t at = (data[1] | (std::size_t{data[2]} << 8)) % (rest.size() + 1);
        log = rest.substr(at);
        rest = rest.substr(0, at);
    } else if (size > 0) {
        rest.remove_prefix(1);
    }
    WriteBytes(file, rest);
    if (!log.empty())
        WriteBytes(file + "-wal", log);

    int failedWrites = 0;
    platform::LogSink previous = platform::SetLogSink([&](std::string_view line) {
        failedWrites += line.find("failed in") != std::string_view::npos;
    });
    bool wrote = false;
    {
        platform::SqliteSettingsStore store(file);
        (void)store.GetInt("active_level");
        (void)store.GetString("invited_user_ids");
        if (store.persistent()) {
            store.SetInt("fuzz_probe", 7);
            wrote = failedWrites == 0;
        }
    }
    // Rows of a kind this game cannot read stay in the file (a newer game may read them), so
    // the reopen may say again that it skipped them; anything else it says is a repair.
    int reopenLines = 0;
    platform::SetLogSink([&](std::string_view line) {
        reopenLines += line.find("unreadable values") == std::string_view::npos;
    });
    {
        platform::SqliteSettingsStore again(file);
        if (wrote && (!again.persistent() || reopenLines != 0 || again.GetInt("fuzz_probe") != 7))
            std::abort();
    }
    platform::SetLogSink(std::move(previous));
    return 0;
}
