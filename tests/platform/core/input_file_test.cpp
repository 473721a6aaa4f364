/*
 * Checks how input files are read and refused: damaged files, files exactly at the limits, missing
 * files and binary content. ReadInputFile returns the raw bytes and ReadJsonFile a parsed value;
 * both return nullopt on failure and explain it through InputFault, where the missing flag
 * separates an absent file from a bad one.
 */
#include "platform/core/input_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/bad_files.h"
#include "support/temp_dir.h"

using namespace platform;

namespace {

class InputFileTest : public ::testing::Test {
  protected:
    TempDir dir;
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir.File(name), std::ios::binary) << bytes;
    }
};

TEST_F(InputFileTest, EveryBadFileIsRefusedWithItsReasonAndNothingBlocks) {
    for (const BadFile& bad : BadFiles(R"({"Spin_RV": 3})")) {
        SCOPED_TRACE(bad.name);
        const std::string path = dir.File("input.json");
        bad.Make(path);
        InputFault fault;
        EXPECT_EQ(ReadJsonFile(path, &fault), std::nullopt);
        EXPECT_FALSE(fault.missing);
        EXPECT_NE(fault.reason.find(bad.fault), std::string::npos) << fault.reason;
        EXPECT_EQ(fault.reason.find('\n'), std::string::npos) << "one line";
        // The cases share one path, so whatever this one made there has to go before the next is
        // built.
        std::filesystem::remove_all(path);
    }
}

TEST_F(InputFileTest, FilesAtTheLimitsAreRead) {
    // Exactly 1 MiB, 32 containers deep, and through a link to a regular file.
    std::string full = R"({"a": 1})";
    // Padding with spaces after the object reaches the exact size while the JSON stays valid.
    full.resize(kMaxInputFileBytes, ' ');
    Write("full.json", full);
    Write("deep.json", std::string(32, '[') + std::string(32, ']'));
    std::filesystem::create_symlink(dir.File("full.json"), dir.File("link.json"));
    for (const char* name : {"full.json", "deep.json", "link.json"}) {
        SCOPED_TRACE(name);
        InputFault fault;
        EXPECT_TRUE(ReadJsonFile(dir.File(name), &fault).has_value()) << fault.reason;
    }
}

TEST_F(InputFileTest, AMissingFileIsToldApartAndRawBytesMayHoldNul) {
    InputFault fault;
    EXPECT_EQ(ReadInputFile(dir.File("none.json"), &fault), std::nullopt);
    EXPECT_TRUE(fault.missing);
    EXPECT_EQ(ReadInputFile(dir.File("no-folder/none.json"), &fault), std::nullopt);
    EXPECT_TRUE(fault.missing);

    // The length is given because the data holds NUL bytes, at which a plain C string would end.
    // The 16 bytes then sit one above the limit of 15 used below.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    Write("picture.png", png);
    EXPECT_EQ(ReadInputFile(dir.File("picture.png")), png);
    // A smaller limit of the caller's own.
    EXPECT_EQ(ReadInputFile(dir.File("picture.png"), &fault, 15), std::nullopt);
    EXPECT_NE(fault.reason.find("larger than 15 bytes"), std::string::npos) << fault.reason;
}

}  // namespace
