/*
 * Writes to a size-limited log and reads the files back from disk: a line that would pass the
 * limit first moves the old text to the same path with ".1" added.
 */
#include "platform/services/log_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace platform {
namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LogFile, AppendsLinesAndMovesAFullFileAside) {
    TempDir dir;
    const std::string path = dir.File("bonbrio.log");
    {
        LogFile log(path, 40);
        ASSERT_TRUE(log.ok());
        log.Write("first line of the run");  // 22 bytes
        log.Write("second");                 // 29 in all
        EXPECT_EQ(Read(path), "first line of the run\nsecond\n") << "written before the end";
        // 29 + 27 bytes would make 56, over the limit of 40, so both earlier lines move aside
        // first.
        log.Write("third line, past the limit");
    }
    EXPECT_EQ(Read(path + ".1"), "first line of the run\nsecond\n");
    EXPECT_EQ(Read(path), "third line, past the limit\n");
    LogFile again(path, 40);
    // The 27 bytes on disk and these 9 make 36, still within 40, so nothing moves.
    again.Write("next run");
    EXPECT_EQ(Read(path), "third line, past the limit\nnext run\n") << "a new run appends";
}

TEST(LogFile, AFileThatCannotOpenDropsLines) {
    TempDir dir;
    LogFile log(dir.File("no/such/folder/bonbrio.log"));
    EXPECT_FALSE(log.ok());
    log.Write("dropped");  // no crash
}

}  // namespace
}  // namespace platform
