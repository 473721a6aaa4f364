/*
 * Holds the memory store and the SQLite store to the same rules by running each typed test once
 * per store. The fixture makes an empty store through its Kind, and the typed tests speak only to
 * the SettingsStore interface. The Prefs tests then check which store the current world hands out:
 * the installed one or, without one, a memory store of its own.
 */
#include "platform/store/settings_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "platform/core/world.h"
#include "platform/store/sqlite_settings_store.h"
#include "support/temp_dir.h"

using namespace platform;

namespace {

// Both stores must behave the same; the SQLite one also across a reopen (see below).
struct MemoryKind {
    std::unique_ptr<SettingsStore> Make() { return std::make_unique<MemorySettingsStore>(); }
};
struct SqliteKind {
    TempDir dir;
    std::unique_ptr<SettingsStore> Make() {
        return std::make_unique<SqliteSettingsStore>(dir.File("settings.db"));
    }
};

template <class Kind>
class SettingsStoreTest : public ::testing::Test {
  protected:
    // Declared before store so that it is destroyed after it: the database is closed before its
    // temporary folder goes away.
    Kind kind;
    std::unique_ptr<SettingsStore> store = kind.Make();
};
using Kinds = ::testing::Types<MemoryKind, SqliteKind>;
// A further kind needs only a Make() and a place in Kinds to run through all the typed tests.
TYPED_TEST_SUITE(SettingsStoreTest, Kinds);

TYPED_TEST(SettingsStoreTest, UnwrittenKeysReadTheirDefaults) {
    // A typed test is a template, so members of the fixture are found only through this->.
    SettingsStore& s = *this->store;
    EXPECT_EQ(s.GetInt("active_level", 1), 1);
    EXPECT_EQ(s.GetInt("ability_0", -1), -1);
    EXPECT_EQ(s.GetInt("nothing"), 0);
    EXPECT_TRUE(s.GetBool("music_on", true));
    EXPECT_FALSE(s.GetBool("nothing"));
    EXPECT_EQ(s.GetString("facebook_name", "none"), "none");
    EXPECT_EQ(s.GetString("nothing"), "");
    EXPECT_FALSE(s.HasKey("active_level"));
}

TYPED_TEST(SettingsStoreTest, ValuesKeepTheirTypeAndCrossTypeReadsFollowTheRules) {
    SettingsStore& s = *this->store;
    s.SetInt("coins", 42);
    s.SetInt("zero", 0);
    s.SetBool("sfx_on", false);
    s.SetBool("flag", true);
    s.SetString("name", "12");

    // The defaults in the number and switch reads differ from what is stored, so a read that
    // wrongly fell back would show.
    EXPECT_EQ(s.GetInt("coins", 5), 42);
    // Integers and switches read as each other.
    EXPECT_TRUE(s.GetBool("coins", false));
    EXPECT_FALSE(s.GetBool("zero", true));
    EXPECT_EQ(s.GetInt("flag", 7), 1);
    EXPECT_EQ(s.GetInt("sfx_on", 7), 0);
    // Text never converts, even when it looks like a number.
    EXPECT_EQ(s.GetInt("name", -3), -3);
    EXPECT_TRUE(s.GetBool("name", true));
    EXPECT_EQ(s.GetString("coins", "d"), "d");
    EXPECT_EQ(s.GetString("flag", "d"), "d");
    EXPECT_EQ(s.GetString("name", "d"), "12");

    // Overwriting with another type replaces the type too.
    s.SetString("coins", "many");
    EXPECT_EQ(s.GetInt("coins", 5), 5);
    EXPECT_EQ(s.GetString("coins"), "many");
}

TYPED_TEST(SettingsStoreTest, DeleteKeyAndDeleteAll) {
    SettingsStore& s = *this->store;
    s.SetInt("a", 1);
    s.SetBool("b", true);
    s.SetString("c", "x");
    s.DeleteKey("a");
    // Deleting a key that does not exist is allowed and changes nothing.
    s.DeleteKey("never-written");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("a", 9), 9);
    EXPECT_TRUE(s.HasKey("b"));
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_FALSE(s.HasKey("c"));
    EXPECT_EQ(s.GetString("c", "gone"), "gone");
    s.SetInt("a", 2);  // still usable afterwards
    EXPECT_EQ(s.GetInt("a"), 2);
}

TYPED_TEST(SettingsStoreTest, ValuesListsEveryKeyWithItsLastValueAndType) {
    SettingsStore& s = *this->store;
    EXPECT_TRUE(s.Values().empty());
    s.SetString("b", "x");
    s.SetInt("a", 3);
    s.SetBool("c", true);
    s.SetInt("b", 7);  // a new type replaces the old
    s.DeleteKey("c");
    // "c" is deleted and "b" holds the number 7 in place of its text, which leaves two entries; a
    // map compares by key, whatever the order of writing.
    const std::map<std::string, SettingValue> expected{{"a", 3}, {"b", 7}};
    EXPECT_EQ(s.Values(), expected);
}

TEST(PrefsTest, WorldWithoutStoreGetsItsOwnMemoryStore) {
    World first;
    first.MakeCurrent();
    Prefs().SetInt("coin_count", 30);
    EXPECT_EQ(Prefs().GetInt("coin_count"), 30);
    EXPECT_NE(first.GetSystem<SettingsStore>(), nullptr);
    {
        World second;
        second.MakeCurrent();
        EXPECT_EQ(Prefs().GetInt("coin_count", 5), 5) << "worlds do not share a lazy store";
    }
    // The world that was current has just been destroyed, so another must be made current before
    // Prefs() is used again.
    first.MakeCurrent();
    EXPECT_EQ(Prefs().GetInt("coin_count"), 30);
}

TEST(PrefsTest, InstalledStoreIsFoundThroughItsBaseType) {
    TempDir dir;
    World w;
    w.MakeCurrent();
    auto& installed =
        InstallSettingsStore(w, std::make_unique<SqliteSettingsStore>(dir.File("settings.db")));
    EXPECT_EQ(&Prefs(), &installed);
    EXPECT_EQ(w.GetSystem<SettingsStore>(), &installed);
    Prefs().SetInt("active_level", 12);
    // A second connection opened while the first is still in use sees only committed data, so
    // reading 12 shows that SetInt does not hold the write back until the store closes.
    SqliteSettingsStore reopened(dir.File("settings.db"));
    EXPECT_EQ(reopened.GetInt("active_level"), 12);

    World other;
    // The world is passed in directly, so it need not be the current one.
    EXPECT_NE(&InstallSettingsStore(other, nullptr), nullptr) << "null installs a memory store";
    EXPECT_NE(dynamic_cast<MemorySettingsStore*>(other.GetSystem<SettingsStore>()), nullptr);
}

}  // namespace
