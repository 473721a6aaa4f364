#pragma once
// The desktop settings store: one SQLite database file in the data folder.
//
// Every write is its own committed transaction before the call returns (WAL journal,
// synchronous=NORMAL), so a killed process loses nothing that was written; only a power cut
// can take the last moments. Reads come from a copy in memory loaded at open. Values keep
// their type (see settings_store.h for reads of another type).
//
// Opening never throws or crashes:
// - a damaged file (not a database, failed integrity check, unknown table layout) is moved
//   aside as "<file>.corrupt-<n>" together with its journal, the values that can still be read
//   are carried into a fresh database, and one log line says so;
// - a file that cannot be used this run (read-only, held by another program, disk trouble) is
//   left untouched: its readable values are loaded, changes live in memory until exit, and one
//   log line says so.

#include <map>
#include <string>

#include "platform/store/setting_value.h"
#include "platform/store/settings_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteSettingsStore : public SettingsStore {
  public:
    // Creates the file's folder when missing.
    explicit SqliteSettingsStore(std::string file);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetInt(const std::string& key, int value) override;
    bool GetBool(const std::string& key, bool defaultValue = false) const override;
    void SetBool(const std::string& key, bool value) override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::map<std::string, SettingValue> Values() const override { return values_; }

    const std::string& file() const { return file_; }
    // False when this run's changes are kept in memory only (the file could not be used).
    bool persistent() const { return db_ != nullptr; }
    // Where a damaged database was moved at open; empty when none was.
    const std::string& movedAsideTo() const { return movedAsideTo_; }

  private:
    enum class OpenStatus { Ok, Damaged, Unusable };
    struct Attempt;

    void Open();
    Attempt TryOpen();
    bool Prepare();
    void CloseDb();
    std::string MoveAside();
    void CarryOver(const std::map<std::string, SettingValue>& values);
    void Write(const std::string& key, const SettingValue& value);
    void Finish(sqlite3_stmt* statement, const char* what);
    const SettingValue* Find(const std::string& key) const;

    std::string file_;
    std::string movedAsideTo_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::map<std::string, SettingValue> values_;
    bool writesFailing_ = false;
};

}  // namespace platform
