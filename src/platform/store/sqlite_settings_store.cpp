#include "platform/store/sqlite_settings_store.h"

#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/core/log.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// Kinds as stored in the "kind" column.
constexpr int kKindInt = 0;
constexpr int kKindBool = 1;
constexpr int kKindString = 2;

constexpr int kBusyTimeoutMs = 2000;

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Describe(sqlite3* db, int rc) {
    std::string s = sqlite3_errstr(rc);
    if (db) {
        const char* msg = sqlite3_errmsg(db);
        if (msg && s != msg)
            s += std::string(": ") + msg;
    }
    return s;
}

// Runs a statement that may return rows; *firstText gets the first column of the first row.
int Exec(sqlite3* db, const char* sql, std::string* firstText = nullptr) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        return rc;
    }
    bool first = true;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (first && firstText) {
            const auto* t = sqlite3_column_text(st, 0);
            *firstText = t ? reinterpret_cast<const char*>(t) : "";
        }
        first = false;
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Adds the statement's current row (key, kind, value) to `out`; a row of an unknown kind or
// with a value that does not fit its kind is counted in *skipped.
void ReadRow(sqlite3_stmt* st, std::map<std::string, SettingValue>& out, int* skipped) {
    const auto* k = static_cast<const char*>(sqlite3_column_blob(st, 0));
    std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    const int kind = sqlite3_column_int(st, 1);
    const int type = sqlite3_column_type(st, 2);
    if ((kind == kKindInt || kind == kKindBool) && type == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(st, 2);
        if (kind == kKindInt && v >= INT_MIN && v <= INT_MAX) {
            out[key] = static_cast<int>(v);
            return;
        }
        if (kind == kKindBool && (v == 0 || v == 1)) {
            out[key] = v == 1;
            return;
        }
    } else if (kind == kKindString && (type == SQLITE_TEXT || type == SQLITE_BLOB)) {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(st, 2));
        out[key] = std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 2)));
        return;
    }
    ++*skipped;
}

// Reads every row it can; stops at the first error.
int LoadRows(sqlite3* db, std::map<std::string, SettingValue>& out, int* skipped) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM settings", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        return rc;
    }
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        ReadRow(st, out, skipped);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A damaged file: the rows in order as far as they read, then each row looked up on its own
// by row number, so a lost page costs only the rows on it (a table scan stops at the first
// one, which after a cut can be the very first). Row numbers run from 1 with few gaps here;
// the walk ends after a long run of numbers that give nothing.
void SalvageRows(sqlite3* db, std::map<std::string, SettingValue>& out, int* skipped) {
    // A file shorter than its header says is refused whole unless the schema is writable; this
    // connection is only read from, then closed.
    Exec(db, "PRAGMA writable_schema=ON");
    if (LoadRows(db, out, skipped) == SQLITE_OK)
        return;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM settings WHERE rowid = ?1", -1, &st,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return;
    }
    constexpr int kGiveUpAfter = 4096;
    int skippedAgain = 0;
    for (sqlite3_int64 rowid = 1, misses = 0; misses < kGiveUpAfter; ++rowid) {
        sqlite3_bind_int64(st, 1, rowid);
        std::map<std::string, SettingValue> row;
        if (sqlite3_step(st) == SQLITE_ROW) {
            ReadRow(st, row, &skippedAgain);
            out.insert(row.begin(), row.end());  // what the scan read stays
            misses = 0;
        } else {
            ++misses;
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

}  // namespace

struct SqliteSettingsStore::Attempt {
    OpenStatus status = OpenStatus::Ok;
    std::string reason;
    std::map<std::string, SettingValue> values;
    int skipped = 0;
};

SqliteSettingsStore::SqliteSettingsStore(std::string file) : file_(std::move(file)) {
    Open();
}

SqliteSettingsStore::~SqliteSettingsStore() {
    CloseDb();
}

void SqliteSettingsStore::Open() {
    const fs::path path(file_);
    std::error_code ec;
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), ec);
    if (ec) {
        Log("Settings: cannot create the folder of " + file_ + " (" + ec.message() +
            "); this run's settings are kept in memory only");
        return;
    }

    Attempt a;
    // A link to a database is followed; a folder (or anything else) in its place is not one.
    const auto status = fs::status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        a.status = OpenStatus::Damaged;
        a.reason = "not a regular file";
    } else {
        a = TryOpen();
    }

    if (a.status == OpenStatus::Ok) {
        values_ = std::move(a.values);
        if (a.skipped > 0)
            Log("Settings: skipped " + std::to_string(a.skipped) + " unreadable values in " +
                file_);
        return;
    }
    CloseDb();
    if (a.status == OpenStatus::Unusable) {
        values_ = std::move(a.values);
        Log("Settings: cannot use " + file_ + " (" + a.reason + "); loaded " +
            std::to_string(values_.size()) + " values, this run's changes are kept in memory only");
        return;
    }

    // Damaged: keep the old file beside the new one, never delete it.
    values_ = std::move(a.values);
    const std::string aside = MoveAside();
    if (aside.empty()) {
        Log("Settings: " + file_ + " is damaged (" + a.reason +
            ") and could not be moved aside; this run's settings are kept in memory only");
        return;
    }
    movedAsideTo_ = aside;
    Attempt fresh = TryOpen();
    if (fresh.status != OpenStatus::Ok) {
        CloseDb();
        Log("Settings: " + file_ + " was damaged (" + a.reason + ") and moved to " + aside +
            "; a new one cannot be made (" + fresh.reason +
            "), this run's settings are kept in memory only");
        return;
    }
    CarryOver(values_);
    Log("Settings: " + file_ + " was damaged (" + a.reason + "); moved it to " + aside +
        " and started afresh with the " + std::to_string(values_.size()) +
        " values that could still be read");
}

SqliteSettingsStore::Attempt SqliteSettingsStore::TryOpen() {
    Attempt a;
    auto fail = [&](int rc, const std::string& what) {
        a.status = IsDamage(rc) ? OpenStatus::Damaged : OpenStatus::Unusable;
        a.reason = what + ": " + Describe(db_, rc);
        if (a.status == OpenStatus::Damaged && db_ && a.values.empty())
            SalvageRows(db_, a.values, &a.skipped);
        return std::move(a);
    };

    int rc =
        sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        auto r = fail(rc, "open");
        // A file we may not even read is of no use where it is; moving it aside keeps it.
        std::error_code ec;
        if ((rc & 0xff) == SQLITE_CANTOPEN && fs::exists(file_, ec))
            r.status = OpenStatus::Damaged;
        return r;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    if (sqlite3_db_readonly(db_, "main") == 1) {
        LoadRows(db_, a.values, &a.skipped);
        a.status = OpenStatus::Unusable;
        a.reason = "read-only";
        return a;
    }
    if ((rc = Exec(db_, "PRAGMA journal_mode=WAL")) != SQLITE_OK)
        return fail(rc, "journal");
    if ((rc = Exec(db_, "PRAGMA synchronous=NORMAL")) != SQLITE_OK)
        return fail(rc, "synchronous");
    // The full check: the quick one does not compare the key index with the table, and an index
    // that names the wrong row makes an upsert overwrite another key's value.
    std::string check;
    if ((rc = Exec(db_, "PRAGMA integrity_check", &check)) != SQLITE_OK)
        return fail(rc, "check");
    if (check != "ok") {
        SalvageRows(db_, a.values, &a.skipped);
        a.status = OpenStatus::Damaged;
        a.reason = "integrity check: " + check;
        return a;
    }
    rc = Exec(db_,
              "CREATE TABLE IF NOT EXISTS settings ("
              "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
    if (rc != SQLITE_OK)
        return fail(rc, "create");
    rc = LoadRows(db_, a.values, &a.skipped);
    if (rc != SQLITE_OK) {
        if ((rc & 0xff) == SQLITE_ERROR) {
            // A "settings" table of another layout: keep that file, do not guess at it.
            a.status = OpenStatus::Damaged;
            a.reason = "unknown table layout: " + Describe(db_, rc);
            return a;
        }
        return fail(rc, "read");
    }
    if (!Prepare()) {
        a.status = OpenStatus::Unusable;
        a.reason = "prepare: " + Describe(db_, sqlite3_errcode(db_));
    }
    return a;
}

bool SqliteSettingsStore::Prepare() {
    const char* upsert =
        "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
    return sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &delete_, nullptr) ==
               SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM settings", -1, &deleteAll_, nullptr) == SQLITE_OK;
}

void SqliteSettingsStore::CloseDb() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(deleteAll_);
    upsert_ = delete_ = deleteAll_ = nullptr;
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::string SqliteSettingsStore::MoveAside() {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        const std::string aside = file_ + ".corrupt-" + std::to_string(n);
        if (fs::exists(fs::symlink_status(aside, ec)) ||
            fs::exists(fs::symlink_status(aside + "-wal", ec)))
            continue;
        fs::rename(file_, aside, ec);
        if (ec)
            return {};
        // The journal belongs to the old file: it travels with it.
        for (const char* side : {"-wal", "-shm", "-journal"})
            if (fs::exists(fs::symlink_status(file_ + side, ec)))
                fs::rename(file_ + side, aside + side, ec);
        return aside;
    }
    return {};
}

void SqliteSettingsStore::CarryOver(const std::map<std::string, SettingValue>& values) {
    if (values.empty() || !db_)
        return;
    Exec(db_, "BEGIN");
    const bool wasFailing = writesFailing_;
    for (auto& [key, value] : values)
        Write(key, value);
    if (Exec(db_, "COMMIT") != SQLITE_OK) {
        Exec(db_, "ROLLBACK");
        Log("Settings: could not carry the readable values into the new " + file_);
    }
    writesFailing_ = wasFailing;
}

void SqliteSettingsStore::Finish(sqlite3_stmt* st, const char* what) {
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc == SQLITE_DONE) {
        writesFailing_ = false;
        return;
    }
    // One line when writing starts to fail, not one per write.
    if (!writesFailing_)
        Log(std::string("Settings: ") + what + " failed in " + file_ + " (" + Describe(db_, rc) +
            "); the value is kept for this run");
    writesFailing_ = true;
}

void SqliteSettingsStore::Write(const std::string& key, const SettingValue& value) {
    if (!db_)
        return;
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (auto* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert_, 2, kKindInt);
        sqlite3_bind_int(upsert_, 3, *i);
    } else if (auto* b = std::get_if<bool>(&value)) {
        sqlite3_bind_int(upsert_, 2, kKindBool);
        sqlite3_bind_int(upsert_, 3, *b ? 1 : 0);
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_int(upsert_, 2, kKindString);
        sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    Finish(upsert_, "saving a value");
}

const SettingValue* SqliteSettingsStore::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int SqliteSettingsStore::GetInt(const std::string& key, int defaultValue) const {
    return ReadSettingInt(Find(key), defaultValue);
}

bool SqliteSettingsStore::GetBool(const std::string& key, bool defaultValue) const {
    return ReadSettingBool(Find(key), defaultValue);
}

std::string SqliteSettingsStore::GetString(const std::string& key,
                                           const std::string& defaultValue) const {
    return ReadSettingString(Find(key), defaultValue);
}

bool SqliteSettingsStore::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

void SqliteSettingsStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    Write(key, value);
}

void SqliteSettingsStore::SetBool(const std::string& key, bool value) {
    values_[key] = value;
    Write(key, value);
}

void SqliteSettingsStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    Write(key, value);
}

void SqliteSettingsStore::DeleteKey(const std::string& key) {
    values_.erase(key);
    if (!db_)
        return;
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    Finish(delete_, "deleting a value");
}

void SqliteSettingsStore::DeleteAll() {
    values_.clear();
    if (!db_)
        return;
    Finish(deleteAll_, "deleting all values");
}

}  // namespace platform
