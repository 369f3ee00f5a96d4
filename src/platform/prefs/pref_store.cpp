/*
 * Keeps integers and strings under text keys in one SQLite table, and gives callers a working
 * object even when the file cannot be used. Opening checks the file's soundness and layout, then
 * prepares the three statements that later reads, writes and listings share. A damaged file is
 * moved aside and a new one started; other failures lead to a database in memory, and if that
 * fails too the store has no connection, finds nothing and logs the writes it drops. Failures
 * inside connect travel as OpenError and end as log lines plus a substitute store.
 */
#include "platform/prefs/pref_store.h"

#include "platform/core/log.h"
#include "platform/prefs/move_aside.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace cv {
namespace {

namespace fs = std::filesystem;

const std::string kMemoryPath = ":memory:";

// user_version of a file laid out as below; 0 is a file we have not set up yet.
constexpr int kLayoutVersion = 1;

// The CHECK keeps the table to the two kinds of value a key may hold.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  value ANY NOT NULL CHECK (typeof(value) = 'text' OR"
    "    (typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647))"
    ") STRICT, WITHOUT ROWID;";

// SQLite can hand out a handle even when opening fails, and that handle needs closing too;
// sqlite3_close_v2 accepts it.
struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
// Leaves a shared statement ready for its next use.
struct Reset {
    void operator()(sqlite3_stmt* statement) const {
        // The reset ends the read or write the statement holds open and lets it be bound again.
        // Clearing then drops the pointers bound with SQLITE_STATIC, which refer to strings of the
        // caller.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;
using Use = std::unique_ptr<sqlite3_stmt, Reset>;

// Why a file could not be opened. Damaged files are moved aside; anything else
// (no such directory, no permission, locked, disk error) leaves the file alone.
struct OpenError {
    // Decides the fallback in open: true leads to replaceDamaged, false straight to
    // inMemoryInstead.
    bool damaged;
    std::string reason;
};

// Only the file's own contents make our fixed statements fail with these.
bool isDamage(int code) {
    // Connections here report extended codes, which keep the primary code in the low byte:
    // SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff is 11, SQLITE_CORRUPT. SQLITE_ERROR counts as
    // damage because the SQL is fixed, so a missing table or column must come from the file.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR;
}

// Turns a failing result code into an OpenError. Call it straight after the step it judges:
// sqlite3_errmsg describes the latest failed call on the connection, so another call in between
// could replace the text.
void check(sqlite3* db, int code, const std::string& step) {
    if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return;
    throw OpenError{isDamage(code), step + ": " + sqlite3_errmsg(db)};
}

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    // Owned before the check, so that the throw below cannot leak it.
    Statement statement(raw);
    check(db, code, "preparing \"" + std::string(sql) + "\"");
    return statement;
}

// First column of the first row of a pragma.
std::string pragma(sqlite3* db, const char* sql) {
    Statement statement = prepare(db, sql);
    const int code = sqlite3_step(statement.get());
    check(db, code, sql);
    const unsigned char* text = code == SQLITE_ROW ? sqlite3_column_text(statement.get(), 0) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Runs one or more statements and ignores the rows they return. sqlite3_exec stops at the first
// statement that fails.
void execute(sqlite3* db, const char* sql, const std::string& step) {
    check(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr), step);
}

// A sound file yields the single row "ok"; otherwise up to three rows are joined into one message.
// The loop also ends when stepping itself fails, so the code is checked before the verdict is
// judged.
void checkIntegrity(sqlite3* db) {
    Statement statement = prepare(db, "PRAGMA quick_check(3)"); // the first three faults tell enough
    std::string verdict;
    int code;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        verdict += (verdict.empty() ? "" : "; ") + std::string(line ? line : "");
    }
    check(db, code, "checking integrity");
    // Keeps the report on one line of the log.
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    if (verdict != "ok") throw OpenError{true, "integrity check: " + verdict};
}

// Brings a new file to the current layout and refuses a file with a foreign version number.
// Version 1 returns at once, 0 creates the table, and 2, for instance, is reported as damage, so
// open moves that file aside.
void prepareLayout(sqlite3* db) {
    const int version = std::atoi(pragma(db, "PRAGMA user_version").c_str());
    if (version == kLayoutVersion) return;
    if (version != 0) throw OpenError{true, "unknown layout version " + std::to_string(version)};
    // The table and the version number are committed together. If the work is cut short, the file
    // still says 0 and has no table, so the next opening can start over; when a statement fails,
    // closing the connection rolls the open transaction back.
    const std::string create = std::string("BEGIN;") + kCreateTable +
                               "PRAGMA user_version = " + std::to_string(kLayoutVersion) + ";COMMIT;";
    execute(db, create.c_str(), "creating the table");
}

void createParentDirectory(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    // A bare file name has no parent and belongs in the working directory, so nothing needs
    // creating.
    if (parent.empty()) return;
    std::error_code error;
    fs::create_directories(parent, error);
    // Not marked as damage: the trouble lies in the directory, and the file must stay where it is.
    if (error) throw OpenError{false, "creating " + parent.string() + ": " + error.message()};
}

std::string homeDirectory() {
    // An empty HOME counts as unset, and the user database is asked instead.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = getpwuid(getuid())) return user->pw_dir;
    return "";
}

std::unique_ptr<PrefStore>& currentStore() {
    // Built on first use, so it does not depend on the order in which globals of other source
    // files are set up.
    static std::unique_ptr<PrefStore> store;
    return store;
}

} // namespace

// One open database with its prepared statements. Each statement is a single shared cursor, so
// only one use of it may be under way at a time. A PrefStore holding a null Connection has nowhere
// to store anything.
struct PrefStore::Connection {
    Db db; // declared first so that it closes after its statements
    Statement find;
    Statement upsert;
    Statement list;
};

PrefStore::PrefStore(std::string path, std::unique_ptr<Connection> connection)
    : path_(std::move(path)), connection_(std::move(connection)) {}

// Defined here, where Connection is complete, because unique_ptr needs the full type to delete it.
PrefStore::~PrefStore() = default;

// Opens, verifies and sets up a database, or throws OpenError. Whatever has been opened by then is
// closed during unwinding, so the file is already released when a catch block in open goes on to
// move it.
std::unique_ptr<PrefStore::Connection> PrefStore::connect(const std::string& path) {
    if (path != kMemoryPath) createParentDirectory(path);
    auto connection = std::make_unique<Connection>();
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Taken over before the result is looked at, because a failed opening may still leave a handle
    // to close.
    connection->db.reset(raw);
    // Never marked as damage. SQLite reads the file's contents only later, so a file that is not a
    // database shows up in checkIntegrity.
    if (opened != SQLITE_OK) throw OpenError{false, std::string("opening: ") + sqlite3_errstr(opened)};
    sqlite3* db = raw;
    sqlite3_extended_result_codes(db, 1);
    // Waits up to two seconds for a lock held by another connection. After that the call fails as
    // busy, which is not damage, so the file stays in place.
    sqlite3_busy_timeout(db, 2000);
    // Until the file proves to be ours, closing it must not fold a leftover
    // write-ahead log into it: a damaged file is kept exactly as found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // SQLite falls back to read-only access when a file is write-protected, and still reports
    // success. Without this test the first sign would be a failing write.
    if (sqlite3_db_readonly(db, "main") == 1) throw OpenError{false, "the file is read-only"};

    checkIntegrity(db);
    prepareLayout(db);
    // Preparing looks up the table and its columns, so it must follow prepareLayout. A file that
    // claims version 1 but lacks the table fails here as damaged.
    connection->find = prepare(db, "SELECT value FROM prefs WHERE key = ?1");
    connection->upsert = prepare(db,
        "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    connection->list = prepare(db, "SELECT key FROM prefs ORDER BY key");

    // Each write commits on its own (autocommit); FULL syncs every commit to disk.
    // The file has proved sound by now, so a failure here never moves it aside.
    try {
        execute(db, "PRAGMA journal_mode = WAL", "choosing the journal");
        execute(db, "PRAGMA synchronous = FULL", "choosing the sync level");
    } catch (OpenError& error) {
        error.damaged = false;
        throw;
    }
    // From here on, closing may fold the log into the file again, as SQLite does by default.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return connection;
}

// Returns a store in every case that ends in an OpenError. A path of ":memory:" has no file to
// move, so even a failure marked as damage goes to the memory fallback.
std::unique_ptr<PrefStore> PrefStore::open(const std::string& path) {
    try {
        return std::unique_ptr<PrefStore>(new PrefStore(path, connect(path)));
    } catch (const OpenError& error) {
        if (error.damaged && path != kMemoryPath) return replaceDamaged(path, error.reason);
        return inMemoryInstead(path, error.reason);
    }
}

std::unique_ptr<PrefStore> PrefStore::replaceDamaged(const std::string& path, const std::string& reason) {
    std::error_code moveError;
    // An empty result means the damaged file is still in place, so the path is not opened again.
    const std::optional<std::string> aside = moveAside(path, moveError);
    if (!aside) return inMemoryInstead(path, reason + "; moving it aside failed: " + moveError.message());
    Log::error("Progress file " + path + " is unusable (" + reason + "); moved it to " + *aside +
               " and started with empty progress");
    // The second attempt starts from a free path. If it fails too, the store goes to memory
    // whatever the reason, which rules out an endless round of moving files aside.
    try {
        return std::unique_ptr<PrefStore>(new PrefStore(path, connect(path)));
    } catch (const OpenError& error) {
        return inMemoryInstead(path, error.reason);
    }
}

std::unique_ptr<PrefStore> PrefStore::inMemoryInstead(const std::string& path, const std::string& reason) {
    if (path != kMemoryPath)
        Log::error("Cannot use progress file " + path + " (" + reason + "); progress of this run is kept in memory only");
    // Stays null when even memory fails; the store returned below accepts that.
    std::unique_ptr<Connection> connection;
    try {
        connection = connect(kMemoryPath);
    } catch (const OpenError& error) {
        Log::error("Cannot keep progress even in memory (" + error.reason + "); nothing will be stored");
    }
    // The store reports ":memory:" as its path, not the file that was asked for.
    return std::unique_ptr<PrefStore>(new PrefStore(kMemoryPath, std::move(connection)));
}

// With XDG_DATA_HOME set to /data this gives /data/cargovane/progress.db; with it unset and HOME
// at /home/u it gives /home/u/.local/share/cargovane/progress.db.
std::string PrefStore::defaultPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid by the XDG rules and are ignored.
    const fs::path base = dataHome && fs::path(dataHome).is_absolute()
                              ? fs::path(dataHome)
                              : fs::path(homeDirectory()) / ".local" / "share";
    return (base / "cargovane" / "progress.db").string();
}

// Falls back to an empty store in memory when none has been set, so callers need no null check.
PrefStore& PrefStore::current() {
    std::unique_ptr<PrefStore>& store = currentStore();
    if (!store) store = open(kMemoryPath);
    return *store;
}

// Destroys the previous store, which ends references obtained from current(). Passing null makes
// the next current() open a fresh store in memory.
void PrefStore::setCurrent(std::unique_ptr<PrefStore> store) { currentStore() = std::move(store); }

const std::string& PrefStore::path() const { return path_; }

// Gives the stored int or string, or the empty alternative when the key is absent, the read fails
// or there is no connection; only the failure is logged.
PrefStore::Value PrefStore::read(const std::string& key) const {
    if (!connection_) return {};
    // Resets the shared statement on every way out. The result is copied before that happens,
    // which matters because column pointers end with the reset.
    Use find(connection_->find.get());
    int code = sqlite3_bind_text(find.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (code == SQLITE_OK) code = sqlite3_step(find.get());
    if (code == SQLITE_ROW) {
        sqlite3_stmt* row = find.get();
        if (sqlite3_column_type(row, 0) == SQLITE_INTEGER) return sqlite3_column_int(row, 0);
        // The length is taken from SQLite and not from a terminator, so text with zero bytes
        // inside comes back whole.
        const auto* text = static_cast<const char*>(sqlite3_column_blob(row, 0));
        return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    }
    if (code != SQLITE_DONE)
        Log::error("Cannot read progress key \"" + key + "\" from " + path_ + ": " +
                   sqlite3_errmsg(connection_->db.get()));
    return {};
}

// Inserts the key or replaces its value, whichever kind it had before. Failures are logged and not
// reported to the caller.
void PrefStore::write(const std::string& key, const Value& value) {
    if (!connection_) {
        Log::error("Progress key \"" + key + "\" was not stored: no store is available");
        return;
    }
    Use upsert(connection_->upsert.get());
    sqlite3_stmt* statement = upsert.get();
    int code = sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (code == SQLITE_OK) {
        // A Value that holds neither kind leaves the second parameter NULL, which the table's NOT
        // NULL refuses.
        if (const int* number = std::get_if<int>(&value))
            code = sqlite3_bind_int(statement, 2, *number);
        else if (const std::string* text = std::get_if<std::string>(&value))
            code = sqlite3_bind_text(statement, 2, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    }
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code != SQLITE_DONE)
        Log::error("Cannot store progress key \"" + key + "\" in " + path_ + ": " +
                   sqlite3_errmsg(connection_->db.get()));
}

// There is no conversion between kinds: a key that holds the text "12" yields the fallback here. A
// failed read does so too.
int PrefStore::getInt(const std::string& key, int fallback) const {
    const Value value = read(key);
    const int* number = std::get_if<int>(&value);
    return number ? *number : fallback;
}

std::string PrefStore::getString(const std::string& key, const std::string& fallback) const {
    Value value = read(key);
    std::string* text = std::get_if<std::string>(&value);
    return text ? std::move(*text) : fallback;
}

void PrefStore::setInt(const std::string& key, int value) { write(key, value); }

void PrefStore::setString(const std::string& key, const std::string& value) { write(key, value); }

// Unlike getString, this also renders integers: a stored 7 comes back as "7".
std::string PrefStore::valueText(const std::string& key) const {
    Value value = read(key);
    if (const int* number = std::get_if<int>(&value)) return std::to_string(*number);
    if (std::string* text = std::get_if<std::string>(&value)) return std::move(*text);
    return "";
}

// Reads the value to find out, so a failed read counts as absent.
bool PrefStore::hasKey(const std::string& key) const {
    return !std::holds_alternative<std::monostate>(read(key));
}

// Lists the keys in the order of SQLite's default text comparison, which goes by bytes: "Z" comes
// before "a".
std::vector<std::string> PrefStore::keys() const {
    std::vector<std::string> found;
    if (!connection_) return found;
    Use list(connection_->list.get());
    int code;
    while ((code = sqlite3_step(list.get())) == SQLITE_ROW) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(list.get(), 0));
        found.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(list.get(), 0)));
    }
    // When stepping fails midway, the keys gathered so far are still returned.
    if (code != SQLITE_DONE)
        Log::error("Cannot list progress keys of " + path_ + ": " + sqlite3_errmsg(connection_->db.get()));
    return found;
}

} // namespace cv
