/*
 * Checks writing a file in one piece and building a path from an outside name. WriteWholeFile must
 * either put the full new content in place or report the system's reason and leave the old file
 * alone; the tests count directory entries to see that no part file remains. PathInFolder gives a
 * path for a plain file name and nothing for the names it refuses.
 */
#include "platform/core/output_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts direct entries, hidden ones included, so a leftover part file shows whatever it is
// called.
std::size_t Entries(const fs::path& dir) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {}));
}

TEST(OutputFileTest, TheFileIsReplacedWholeAndNothingIsLeftBeside) {
    TempDir dir;
    const std::string file = dir.File("shot.png");
    std::string error;
    ASSERT_TRUE(WriteWholeFile(file, "first", &error)) << error;
    ASSERT_TRUE(WriteWholeFile(file, std::string(100000, 'x'), &error)) << error;
    EXPECT_EQ(Read(file), std::string(100000, 'x'));
    EXPECT_EQ(Entries(dir.path()), 1u);
}

TEST(OutputFileTest, FailuresAreReportedAndKeepWhatWasThere) {
    TempDir dir;
    const std::string file = dir.File("shot.png");
    ASSERT_TRUE(WriteWholeFile(file, "old picture"));
    fs::create_directories(dir.File("folder"));
    struct Case {
        std::string path;
        const char* reason;
    };
    // On Linux /dev/full can be opened but answers writes with ENOSPC, which gives the full-disk
    // error without filling a disk.
    const Case cases[] = {
        {"/dev/full", "No space left on device"},
        {dir.File("folder"), "Is a directory"},
        {dir.File("no-such-folder/shot.png"), "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_FALSE(WriteWholeFile(c.path, std::string(70000, 'p'), &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_EQ(Read(file), "old picture");
    EXPECT_EQ(Entries(dir.path()), 2u) << "the file and the folder, no part file";
}

// A disk that fills up mid-write (a file size limit stands in for it): the old file stays as
// it was and the part written is removed.
TEST(OutputFileTest, ADiskFullMidWriteLeavesTheOldFileWhole) {
    TempDir dir;
    const std::string file = dir.File("shot.png");
    ASSERT_TRUE(WriteWholeFile(file, "old picture"));
    // The size limit holds for the whole process, so it is set in a child and the test process
    // keeps its own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Past the limit the kernel sends SIGXFSZ, which by default kills the process; with the
        // signal ignored, the write fails with EFBIG instead and WriteWholeFile can report it.
        // 100000 bytes against 4096 make sure the limit is hit.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        const bool ok = WriteWholeFile(file, std::string(100000, 'n'), &error);
        // _exit skips destructors and stdio flushing, which would otherwise repeat in the child
        // what belongs to the parent. Status 0 means the write failed for the expected reason.
        _exit(!ok && error.find("File too large") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write failed, and said so";
    EXPECT_EQ(Read(file), "old picture");
    EXPECT_EQ(Entries(dir.path()), 1u);
}

TEST(OutputFileTest, NamesFromOutsideStayInTheirFolder) {
    struct Case {
        std::string name;
        bool taken;
    };
    const Case cases[] = {
        {"Level 12.json", true},
        {"bonbrio-20260101-120000.png", true},
        {"caf\xc3\xa9.json", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../settings.db", false},
        {"a/b.json", false},
        {"/etc/passwd", false},
        {"..\\x.json", false},
        {".hidden", false},
        {"-rf", false},
        {"line\nbreak.json", false},
        {std::string("nul\0.json", 9), false},
        {std::string(256, 'a'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.substr(0, 40));
        const auto path = PathInFolder("/data/levels", c.name);
        EXPECT_EQ(path.has_value(), c.taken);
        if (path) {
            EXPECT_EQ(*path, "/data/levels/" + c.name);
        }
    }
    // A folder that already ends in a slash gets no second one.
    EXPECT_EQ(PathInFolder("/data/levels/", "a.json"), "/data/levels/a.json");
}

}  // namespace
