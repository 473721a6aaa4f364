/*
 * Runs SqliteSettingsStore against real files in a temporary folder and checks what a later store
 * finds there. The usual path is that one store writes inside an inner block and is destroyed at
 * its end, the file is then damaged, replaced or restricted, and a second store opens the same
 * path. The result shows in the values read back, in persistent(), in movedAsideTo(), in the
 * ".corrupt-N" names beside the file and in the number of log lines. The inner blocks matter: a
 * value read from a store that is still open would not prove that it reached the file.
 */
#include "platform/store/sqlite_settings_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/log.h"
#include "support/temp_dir.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture for each test, so every test has its own folder and the
// numbering of files moved aside starts again at 1.
class SqliteStoreTest : public ::testing::Test {
  protected:
    TempDir dir;
    // Must stay below dir: members are initialised in the order they are declared, and this one
    // calls dir.
    std::string file = dir.File("settings.db");

    // The number makes each text different, so a value carried over to the wrong key is noticed.
    // The 200 filler characters make 300 rows hold over 60,000 bytes, which spreads the table over
    // many pages and lets damage hit some rows and spare others.
    static std::string LongText(int i) {
        return "value " + std::to_string(i) + " " + std::string(static_cast<std::size_t>(200), 'x');
    }
    // Runs raw SQL on the file, as another program (or an older version) would.
    void RawSql(const std::string& sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        // EXPECT rather than ASSERT, so that a failing statement still reaches the free and the
        // close below. On success err stays null, which the message allows for and sqlite3_free
        // accepts.
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK)
            << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }
    std::vector<std::string> Aside() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos)
                out.push_back(e.path().filename().string());
        // A directory iterator gives names in no set order. The result holds bare file names, so a
        // caller needs dir.File() to open one.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(SqliteStoreTest, EveryKindOfValueSurvivesReopening) {
    // The length is given because a constructor that takes only the pointer would stop at the zero
    // byte and leave just "a".
    const std::string nul("a\0b", 3);
    struct Case {
        std::string key;
        SettingValue value;
    };
    // Covers both ends of the int range, text with quotes and SQL in a key, multi-byte characters,
    // and a zero byte in a value as well as in a key. SQL built by pasting strings together, or a
    // length taken with strlen, would fail here.
    const std::vector<Case> cases = {
        {"int_max", INT_MAX},
        {"int_min", INT_MIN},
        {"zero", 0},
        {"true", true},
        {"false", false},
        {"empty", std::string()},
        {"unicode", std::string("Süßigkeiten 🍬")},
        {"quotes'; DROP TABLE settings; --", std::string("it's \"quoted\"")},
        {"nul", nul},
        {nul, std::string("key with a zero byte")},
        {"", 77},
        {"candy_wheel_timer_start_time", std::string("2026,1,3,18,55,0")},
    };
    {
        SqliteSettingsStore s(file);
        ASSERT_TRUE(s.persistent());
        for (auto& c : cases)
            std::visit(
                [&](auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    // The types are compared exactly, so a bool cannot slip into SetInt by
                    // conversion. The choice must be made at compile time, since the lambda is
                    // built once for each alternative and SetInt would not compile with a string.
                    if constexpr (std::is_same_v<T, int>)
                        s.SetInt(c.key, v);
                    else if constexpr (std::is_same_v<T, bool>)
                        s.SetBool(c.key, v);
                    else
                        s.SetString(c.key, v);
                },
                c.value);
        s.SetInt("deleted", 1);
        s.DeleteKey("deleted");
    }
    SqliteSettingsStore s(file);
    for (auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Checked before the getters, because a missing key would make them return their default
        // and hide the cause.
        ASSERT_TRUE(s.HasKey(c.key));
        if (auto* i = std::get_if<int>(&c.value))
            EXPECT_EQ(s.GetInt(c.key, 12345), *i);
        else if (auto* b = std::get_if<bool>(&c.value)) {
            // The default is the opposite of the stored value, so a getter that falls back to it
            // fails for true and for false alike. The defaults 12345 and "d" do the same work for
            // numbers and text, as no case stores them.
            EXPECT_EQ(s.GetBool(c.key, !*b), *b);
            EXPECT_EQ(s.GetString(c.key, "d"), "d") << "a switch stays a switch";
        } else
            EXPECT_EQ(s.GetString(c.key, "d"), std::get<std::string>(c.value));
    }
    EXPECT_FALSE(s.HasKey("deleted"));
    EXPECT_EQ(s.GetInt("int_max"), INT_MAX);
}

TEST_F(SqliteStoreTest, DeleteAllPersists) {
    {
        SqliteSettingsStore s(file);
        s.SetInt("a", 1);
        s.SetString("b", "x");
        s.DeleteAll();
        // Written after DeleteAll, so it must survive: the deletion covers what was there before
        // it and leaves the store usable.
        s.SetBool("c", true);
    }
    SqliteSettingsStore s(file);
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_TRUE(s.GetBool("c"));
}

TEST_F(SqliteStoreTest, MakesMissingFolders) {
    const std::string deep = dir.File("a/b/c/settings.db");
    {
        SqliteSettingsStore s(deep);
        EXPECT_TRUE(s.persistent());
        s.SetInt("x", 3);
    }
    // The temporary store lives until the end of this statement, so the value comes from the file
    // and not from the store above.
    EXPECT_EQ(SqliteSettingsStore(deep).GetInt("x"), 3);
}

// A file that is not a database at all, in every way one turns up.
TEST_F(SqliteStoreTest, UnreadableFileIsMovedAsideAndAFreshStoreStarts) {
    // Three kinds of bad content: plain text, a correct 16-byte SQLite signature (15 characters
    // and a zero byte) followed by junk, and 8192 zero bytes with one more byte, which is no whole
    // number of pages. The second one shows that looking at the signature alone is not enough.
    const std::vector<std::string> contents = {
        "this is not a database, just some text that happens to be here\n",
        std::string("SQLite format 3\0", 16) + std::string(4000, '\x7f'),
        std::string(8192, '\0') + "x",
    };
    for (std::size_t i = 0; i < contents.size(); ++i) {
        SCOPED_TRACE(i);
        { std::ofstream(file, std::ios::binary) << contents[i]; }
        // Made anew in each round, so the count of one line below belongs to this round's file
        // alone.
        LogCapture log;
        {
            SqliteSettingsStore s(file);
            EXPECT_TRUE(s.persistent());
            // Files from earlier rounds stay in the folder, so the number rises: i = 0 expects
            // ".corrupt-1" and i = 1 expects ".corrupt-2".
            EXPECT_EQ(s.movedAsideTo(), file + ".corrupt-" + std::to_string(i + 1));
            EXPECT_EQ(s.GetInt("coin_count", 5), 5);
            s.SetInt("coin_count", 40);
        }
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.Contains("damaged"));
        EXPECT_EQ(SqliteSettingsStore(file).GetInt("coin_count"), 40);
        // The bad file is kept as it was, numbered after the earlier ones.
        std::ifstream kept(file + ".corrupt-" + std::to_string(i + 1), std::ios::binary);
        std::string keptText((std::istreambuf_iterator<char>(kept)), {});
        EXPECT_EQ(keptText, contents[i]);
        // The next round must start from its bad file alone, without this round's database or
        // SQLite's side files. fs::remove just returns false when a name does not exist, so it
        // does not matter which of them are left.
        fs::remove(file);
        fs::remove(file + "-wal");
        fs::remove(file + "-shm");
    }
    EXPECT_EQ(Aside().size(), contents.size());
}

TEST_F(SqliteStoreTest, DamagedDatabaseKeepsTheValuesThatStillRead) {
    constexpr int kCount = 300;
    {
        SqliteSettingsStore s(file);
        for (int i = 0; i < kCount; ++i)
            s.SetString("key_" + std::to_string(1000 + i), LongText(i));
    }
    // Break the page header of a page in the middle of the table.
    const auto size = fs::file_size(file);
    // Makes sure there is a middle page to hit, well away from the first pages, which the store
    // needs to find its table.
    ASSERT_GT(size, 20u * 4096u);
    {
        std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
        // The integer divisions round down to a page start: with 25 pages of 4096 bytes, 25 / 2 =
        // 12, and 12 * 4096 = 49152 is the first byte of the 13th page. A b-tree page begins with
        // its type byte, and 0x42 is not a valid one. Opening for both input and output keeps the
        // rest of the file, where output alone would empty it.
        f.seekp(static_cast<std::streamoff>(size / 4096 / 2 * 4096));
        const char garbage[8] = {'\x42', '\x42', '\x42', '\x42', '\x42', '\x42', '\x42', '\x42'};
        f.write(garbage, sizeof garbage);
    }
    LogCapture log;
    std::size_t kept = 0;
    {
        SqliteSettingsStore s(file);
        EXPECT_TRUE(s.persistent());
        EXPECT_FALSE(s.movedAsideTo().empty());
        for (int i = 0; i < kCount; ++i) {
            const std::string key = "key_" + std::to_string(1000 + i);
            // Losing a key is allowed here, but a key that is present must have its exact text.
            if (!s.HasKey(key))
                continue;
            ++kept;
            EXPECT_EQ(s.GetString(key), LongText(i)) << "a carried value must be the written one";
        }
        s.SetInt("after", 1);
    }
    EXPECT_GT(kept, 0u) << "the pages before the damage still read";
    // If all 300 came back, the garbage would have missed the rows and the test would prove
    // nothing.
    EXPECT_LT(kept, static_cast<std::size_t>(kCount));
    EXPECT_EQ(log.lines().size(), 1u);
    // Ties the log line to what was really carried: if 140 keys read back, it must contain "140
    // values".
    EXPECT_TRUE(log.Contains(std::to_string(kept) + " values"));
    // The fresh file holds the carried values; the damaged one lies beside it.
    SqliteSettingsStore again(file);
    EXPECT_EQ(again.GetInt("after"), 1);
    // key_1000 was written first, so if anything was carried over, it is expected to be among the
    // survivors.
    EXPECT_EQ(again.HasKey("key_1000"), kept > 0);
    EXPECT_EQ(Aside().size(), 1u);
}

// A key index that disagrees with its table reads fine row by row, but an upsert through it
// lands on the wrong row: such a file is damage too.
TEST_F(SqliteStoreTest, AKeyIndexNamingTheWrongRowIsDamage) {
    {
        SqliteSettingsStore s(file);
        s.SetInt("active_level", 12);
        s.SetInt("coin_count", 350);
    }
    // The index's copy of "coin_count" (the later page) becomes "other_name".
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The key is stored twice, once in the table and once in the index. The last copy in the file
    // is taken as the index's, and the check below makes sure it is not the only one.
    const auto at = bytes.rfind("coin_count");
    ASSERT_NE(at, std::string::npos);
    ASSERT_GT(at, bytes.find("coin_count")) << "the key is in the table and in the index";
    // Both names are 10 characters long, so no byte after them moves and the page stays well
    // formed. "other_name" also still sorts after "active_level", so the index looks ordered and
    // only a comparison with the table shows the mismatch.
    bytes.replace(at, 10, "other_name");
    { std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes; }

    LogCapture log;
    {
        SqliteSettingsStore s(file);
        EXPECT_FALSE(s.movedAsideTo().empty());
        EXPECT_EQ(s.GetInt("coin_count"), 350);
        // With the bad index still in use, this upsert would find the row of coin_count under the
        // name other_name and overwrite 350 with 7. The reopened store below must hold both
        // values.
        s.SetInt("other_name", 7);
    }
    EXPECT_EQ(log.lines().size(), 1u);
    SqliteSettingsStore again(file);
    EXPECT_EQ(again.GetInt("coin_count"), 350) << "another key's write must not land on it";
    EXPECT_EQ(again.GetInt("other_name"), 7);
    EXPECT_EQ(again.GetInt("active_level"), 12);
}

TEST_F(SqliteStoreTest, ReadableDatabasesAreNeverMovedAside) {
    // Another table beside ours, and rows of a kind this version does not know.
    {
        SqliteSettingsStore s(file);
        s.SetInt("coin_count", 99);
    }
    // One row has the unknown kind 7, the other a number above INT_MAX (2147483647). Both are
    // sound SQLite data, so the store has to skip them, count them in the log and leave the file
    // in place.
    RawSql(
        "CREATE TABLE extra(x); INSERT INTO extra VALUES(1);"
        "INSERT INTO settings VALUES('future', 7, 'x');"
        "INSERT INTO settings VALUES('too_big', 0, 99999999999);");
    LogCapture log;
    SqliteSettingsStore s(file);
    EXPECT_TRUE(s.movedAsideTo().empty());
    EXPECT_EQ(s.GetInt("coin_count"), 99);
    EXPECT_FALSE(s.HasKey("future"));
    EXPECT_FALSE(s.HasKey("too_big"));
    EXPECT_TRUE(log.Contains("skipped 2"));
    EXPECT_TRUE(Aside().empty());
}

TEST_F(SqliteStoreTest, ForeignLayoutIsKeptAsideNotRewritten) {
    // The table has the expected name but other columns: two, where the rows inserted by the test
    // above have three values. SQLite finds no damage in such a file, so the store has to notice
    // the layout itself.
    RawSql("CREATE TABLE settings(name TEXT, number INTEGER); INSERT INTO settings VALUES('a',1);");
    LogCapture log;
    {
        SqliteSettingsStore s(file);
        EXPECT_TRUE(s.persistent());
        EXPECT_FALSE(s.movedAsideTo().empty());
        s.SetInt("a", 2);
    }
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(SqliteSettingsStore(file).GetInt("a"), 2);
    // The old file still holds its own row.
    sqlite3* db = nullptr;
    // Opened with plain SQLite, since a store would treat this layout as foreign again. Finding 1
    // here and 2 in the new file shows that the write went only to the new one.
    ASSERT_EQ(sqlite3_open((file + ".corrupt-1").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT number FROM settings WHERE name='a'", -1, &st, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(SqliteStoreTest, FolderInThePlaceOfTheFileIsMovedAside) {
    // Creates a folder under the database's own name with another folder inside, so the move has
    // to take something that is not empty.
    fs::create_directories(file + "/inside");
    LogCapture log;
    {
        SqliteSettingsStore s(file);
        EXPECT_TRUE(s.persistent());
        s.SetInt("x", 1);
    }
    EXPECT_TRUE(fs::is_directory(file + ".corrupt-1/inside"));
    EXPECT_EQ(SqliteSettingsStore(file).GetInt("x"), 1);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SqliteStoreTest, LinkToADatabaseIsFollowed) {
    const std::string real = dir.File("elsewhere/real.db");
    {
        SqliteSettingsStore s(real);
        s.SetInt("coin_count", 77);
    }
    fs::create_symlink(real, file);
    LogCapture log;
    {
        SqliteSettingsStore s(file);
        EXPECT_EQ(s.GetInt("coin_count"), 77);
        s.SetInt("coin_count", 78);
    }
    EXPECT_TRUE(log.lines().empty());
    // A store that replaced the path with a new file would leave a regular file here and the old
    // value 77 in the real database.
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(SqliteSettingsStore(real).GetInt("coin_count"), 78);
}

TEST_F(SqliteStoreTest, ReadOnlyFileIsReadAndLeftUntouched) {
    // The superuser can write to a file whatever its permission bits say, so the store would be
    // persistent and the test would fail for no fault of its own.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    {
        SqliteSettingsStore s(file);
        s.SetInt("active_level", 7);
    }
    fs::permissions(file, fs::perms::owner_read);
    const auto before = fs::file_size(file);
    LogCapture log;
    {
        SqliteSettingsStore s(file);
        // Not persistent does not mean empty: the stored 7 is still loaded, and later writes
        // change only the copy in memory.
        EXPECT_FALSE(s.persistent());
        EXPECT_EQ(s.GetInt("active_level"), 7);
        s.SetInt("active_level", 8);  // kept for this run
        EXPECT_EQ(s.GetInt("active_level"), 8);
    }
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(Aside().empty());
    EXPECT_EQ(fs::file_size(file), before);
    // Write access comes back first, so the last check opens the file normally. It must find 7, as
    // the 8 belonged to the earlier run alone.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(SqliteSettingsStore(file).GetInt("active_level"), 7);
}

TEST_F(SqliteStoreTest, UnusableFolderKeepsTheRunInMemory) {
    { std::ofstream(dir.File("blocker")) << "a file, not a folder"; }
    // A path through a regular file cannot be created by anyone, the superuser included, so this
    // test needs no skip.
    const std::string inside = dir.File("blocker/settings.db");
    LogCapture log;
    SqliteSettingsStore s(inside);
    EXPECT_FALSE(s.persistent());
    s.SetInt("coin_count", 12);
    EXPECT_EQ(s.GetInt("coin_count"), 12);
    // Counted after the write, so one line covers the failed opening and the SetInt that could not
    // be saved.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(fs::is_regular_file(dir.File("blocker")));
}

// The disk fills up while the game runs (a file size limit stands in for it, in a child
// process): the failing writes are one log line in all, the run goes on with the new values in
// memory, and the file keeps the state from before the failure, undamaged.
TEST_F(SqliteStoreTest, AFullDiskKeepsThePreviousStateAndIsLoggedOnce) {
    {
        SqliteSettingsStore s(file);
        s.SetInt("coin_count", 350);
        s.SetString("invited_user_ids", "11,12");
    }
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        // Going over the file size limit raises SIGXFSZ, which ends the process by default. When
        // it is ignored, the write fails with an error instead, as it would on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        std::vector<std::string> lines;
        SetLogSink([&](std::string_view l) { lines.emplace_back(l); });
        // Opened before the limit is set, so that the opening succeeds and only the later writes
        // fail.
        SqliteSettingsStore s(file);
        const rlimit limit{2048, 2048};  // nothing may grow past what is there
        setrlimit(RLIMIT_FSIZE, &limit);
        // Each value is ten times the size limit and uses another letter than the one before, so
        // no write repeats the value already held.
        for (int i = 0; i < 50; ++i)
            s.SetString("invited_user_ids", std::string(20000, static_cast<char>('a' + i % 26)));
        s.SetInt("coin_count", 999);
        // Read back in memory, then report: lines, the value read, and the first line.
        const std::string report = std::to_string(lines.size()) + "\n" +
                                   std::to_string(s.GetInt("coin_count")) + "\n" +
                                   (lines.empty() ? "" : lines[0]) + "\n";
        // _exit skips destructors and exit handlers, so the child does not tear down its copy of
        // the fixture or of GoogleTest.
        _exit(write(fds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size())
                  ? 0
                  : 1);
    }
    // The parent must give up its own write end, or the read loop below would never see the end of
    // the pipe.
    close(fds[1]);
    std::string report;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        report.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    // Waits only after the pipe is drained; the other way round, a child blocked on a full pipe
    // and a waiting parent would hold each other up.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run went on to its end";
    std::istringstream in(report);
    std::string lineCount, coins, first;
    std::getline(in, lineCount);
    std::getline(in, coins);
    std::getline(in, first);
    EXPECT_EQ(lineCount, "1") << report;
    EXPECT_EQ(coins, "999") << "the run keeps its new values";
    EXPECT_NE(first.find("failed"), std::string::npos) << first;

    LogCapture log;
    SqliteSettingsStore again(file);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_EQ(again.GetInt("coin_count"), 350);
    EXPECT_EQ(again.GetString("invited_user_ids"), "11,12");
    EXPECT_TRUE(Aside().empty());
}

// A store cut short (a disk that lost its tail, a copy that stopped) is moved aside in one line
// and the game starts from the values that still read.
TEST_F(SqliteStoreTest, ATruncatedStoreIsMovedAsideAndKeepsWhatReads) {
    constexpr int kCount = 300;
    {
        SqliteSettingsStore s(file);
        for (int i = 0; i < kCount; ++i)
            s.SetString("key_" + std::to_string(1000 + i), LongText(i));
    }
    const auto size = fs::file_size(file);
    // Half the file is gone while the first page still describes the full size. Rows on the lost
    // pages cannot be read, and those before the cut may be.
    fs::resize_file(file, size / 2);
    LogCapture log;
    std::size_t kept = 0;
    {
        SqliteSettingsStore s(file);
        EXPECT_TRUE(s.persistent());
        EXPECT_FALSE(s.movedAsideTo().empty());
        for (int i = 0; i < kCount; ++i) {
            const std::string key = "key_" + std::to_string(1000 + i);
            if (s.HasKey(key)) {
                ++kept;
                EXPECT_EQ(s.GetString(key), LongText(i));
            }
        }
    }
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_GT(kept, 0u);
    EXPECT_LT(kept, static_cast<std::size_t>(kCount));
    EXPECT_EQ(Aside().size(), 1u);
    // The file moved aside must have its cut length, neither repaired nor padded. The fallback to
    // file avoids indexing an empty list when the check above has already failed.
    EXPECT_EQ(fs::file_size(Aside().empty() ? file : dir.File(Aside()[0])), size / 2);
}

}  // namespace
