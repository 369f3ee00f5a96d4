#include "engine/prefs/pref_store.h"

#include "engine/core/log.h"
#include "engine/core/xdg.h"
#include "engine/prefs/move_aside.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>

namespace cv {
namespace {

namespace fs = std::filesystem;

const std::string kMemoryPath = ":memory:";
void (*g_committed)() = nullptr;

// user_version of a file laid out as below; 0 is a file we have not set up yet.
constexpr int kLayoutVersion = 1;

// The CHECK keeps the table to the two kinds of value a key may hold. SQLite keeps this
// text as the table's definition, which is how a file proves that the table is ours.
constexpr const char* kTable =
    "CREATE TABLE prefs ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  value ANY NOT NULL CHECK (typeof(value) = 'text' OR"
    "    (typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647))"
    ") STRICT, WITHOUT ROWID";

// No value the game stores comes near this; a longer one is refused, never read into memory.
constexpr int kMaxValueBytes = 1 << 20;
constexpr std::chrono::milliseconds kBusyTimeout{2000};
// How often a game waiting for the file looks again whether it is free.
constexpr std::chrono::milliseconds kBusyPoll{1};
// A game that found the file held by another past the busy timeout tries it again at a store
// after this pause, so a file held for long does not stall every store by the busy timeout.
constexpr std::chrono::seconds kRetryPause{10};

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
// Leaves a shared statement ready for its next use.
struct Reset {
    void operator()(sqlite3_stmt* statement) const {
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
    bool damaged;
    std::string reason;
    bool busy = false;  // another connection held the lock past the busy timeout
};

bool isBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Only the file's own contents make our fixed statements fail with these. Anything
// else (busy, locked, full, read-only, out of memory) passes and must never cost a file.
bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

void check(sqlite3* db, int code, const std::string& step) {
    if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return;
    throw OpenError{isDamage(code), step + ": " + sqlite3_errmsg(db), isBusy(code)};
}

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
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

void execute(sqlite3* db, const char* sql, const std::string& step) {
    check(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr), step);
}

// SQLite calls this while another connection holds the lock it needs, only where waiting
// cannot deadlock; waits is how often it already did for this statement. SQLite's own
// handler backs off to sleeps of 25-100 ms, so games starting together on one file slept
// long after the file was free; this one looks again every kBusyPoll until the timeout.
int waitForTheLock(void* startedAt, int waits) {
    auto& since = *static_cast<std::chrono::steady_clock::time_point*>(startedAt);
    const auto now = std::chrono::steady_clock::now();
    if (waits == 0) since = now;
    if (now - since >= kBusyTimeout) return 0;
    std::this_thread::sleep_for(kBusyPoll);
    return 1;
}

// Switching the journal needs the file to itself, and SQLite gives up at once rather than
// wait where waiting could deadlock; another game opening the same file just then lets
// go within moments, so the switch is tried again until the busy timeout has passed.
void executeWhenFree(sqlite3* db, const char* sql, const std::string& step) {
    const auto until = std::chrono::steady_clock::now() + kBusyTimeout;
    int code;
    while (((code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr)) & 0xff) == SQLITE_BUSY &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(kBusyPoll);
    check(db, code, step);
}

void checkIntegrity(sqlite3* db) {
    Statement statement = prepare(db, "PRAGMA quick_check(3)");  // the first three faults tell enough
    std::string verdict;
    int code;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        verdict += (verdict.empty() ? "" : "; ") + std::string(line ? line : "");
    }
    check(db, code, "checking integrity");
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    if (verdict != "ok") throw OpenError{true, "integrity check: " + verdict};
}

std::string tableDefinition(sqlite3* db) {
    return pragma(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'");
}

int layoutVersion(sqlite3* db) { return std::atoi(pragma(db, "PRAGMA user_version").c_str()); }

// Only the one table is ours; a trigger, view or index beside it was made by someone else and
// could change what the game stores, so the file is not trusted.
void checkOurs(sqlite3* db) {
    if (const int version = layoutVersion(db); version != kLayoutVersion)
        throw OpenError{true, "unknown layout version " + std::to_string(version)};
    if (tableDefinition(db) != kTable) throw OpenError{true, "its prefs table is not ours"};
    const std::string foreign = pragma(db,
                                       "SELECT group_concat(type || ' ' || name, ', ') FROM sqlite_schema "
                                       "WHERE NOT (type = 'table' AND name = 'prefs')");
    if (!foreign.empty()) throw OpenError{true, "it holds schema objects of another program: " + foreign};
}

// Whatever a file's schema says, our connection runs no trigger or view of it and lets no
// statement write to the schema or the file's pages directly.
void distrustTheSchema(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
}

// Sets up a new file or proves an old one ours, in one transaction that holds the write
// lock: two games starting at once on a new file take turns (each waits up to the busy
// timeout), and the second finds the table the first made.
void prepareLayout(sqlite3* db) {
    execute(db, "BEGIN IMMEDIATE", "starting the set-up");
    try {
        if (layoutVersion(db) == 0) {
            if (pragma(db, "SELECT count(*) FROM sqlite_schema") != "0")
                throw OpenError{true, "it holds tables of another program"};
            std::string create = kTable;
            create.insert(std::strlen("CREATE TABLE "), "IF NOT EXISTS ");
            create += ";PRAGMA user_version = " + std::to_string(kLayoutVersion) + ";";
            execute(db, create.c_str(), "creating the table");
        }
        checkOurs(db);
        execute(db, "COMMIT", "finishing the set-up");
    } catch (const OpenError&) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// A file name as an SQLite URI path: everything but plain characters percent-encoded.
std::string uriPath(const std::string& path) {
    std::string out;
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            out += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

void createParentDirectory(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) return;
    std::error_code error;
    fs::create_directories(parent, error);
    if (error) throw OpenError{false, "creating " + parent.string() + ": " + error.message()};
}

std::unique_ptr<PrefStore>& currentStore() {
    Log::lines();  // the log is made first so that it outlives the store, whose end may still log
    static std::unique_ptr<PrefStore> store;
    return store;
}

}  // namespace

struct PrefStore::Connection {
    std::chrono::steady_clock::time_point busySince;  // when the current wait for the lock began; outlives db
    Db db;                                            // declared before its statements so that it closes after them
    Statement find;
    Statement upsert;
    Statement list;

    void prepareStatements();
};

PrefStore::PrefStore(std::string path, std::unique_ptr<Connection> connection)
    : path_(std::move(path)), connection_(std::move(connection)) {}

PrefStore::~PrefStore() {
    if (unsaved_.empty() || !connection_) return;
    retryAfter_ = {};  // the last chance: try the file once more whatever the pause
    storeUnsaved();
    if (!unsaved_.empty() && !writeFailureLogged_)
        Log::error("Cannot store progress file " + path_ + " (" + lastFailure_ + "); " +
                   std::to_string(unsaved_.size()) + " value(s) of this run were not stored");
}

void PrefStore::Connection::prepareStatements() {
    sqlite3* raw = db.get();
    find = prepare(raw, "SELECT value FROM prefs WHERE key = ?1");
    upsert = prepare(
        raw, "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    list = prepare(raw, "SELECT key FROM prefs ORDER BY key");
}

std::unique_ptr<PrefStore::Connection> PrefStore::connect(const std::string& path) {
    if (path != kMemoryPath) createParentDirectory(path);
    auto connection = std::make_unique<Connection>();
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    connection->db.reset(raw);
    if (opened != SQLITE_OK) throw OpenError{false, std::string("opening: ") + sqlite3_errstr(opened)};
    sqlite3* db = raw;
    sqlite3_extended_result_codes(db, 1);
    distrustTheSchema(db);
    sqlite3_busy_handler(db, waitForTheLock, &connection->busySince);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
    // Until the file proves to be ours, closing it must not fold a leftover
    // write-ahead log into it: a damaged file is kept exactly as found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(db, "main") == 1) throw OpenError{false, "the file is read-only"};

    checkIntegrity(db);
    prepareLayout(db);
    connection->prepareStatements();

    // Each write commits on its own (autocommit); FULL syncs every commit to disk.
    // The file has proved sound by now, so a failure here never moves it aside.
    try {
#ifdef __EMSCRIPTEN__
        // The browser's file system has no shared memory for a write-ahead log.
        executeWhenFree(db, "PRAGMA journal_mode = DELETE", "choosing the journal");
#else
        executeWhenFree(db, "PRAGMA journal_mode = WAL", "choosing the journal");
#endif
        execute(db, "PRAGMA synchronous = FULL", "choosing the sync level");
    } catch (OpenError& error) {
        error.damaged = false;
        throw;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return connection;
}

std::unique_ptr<PrefStore::Connection> PrefStore::connectForReading(const std::string& path) {
    // "immutable" also reads a file whose folder cannot take SQLite's shared-memory file.
    for (const char* mode : {"mode=ro", "immutable=1"}) {
        auto connection = std::make_unique<Connection>();
        sqlite3* raw = nullptr;
        const std::string uri = "file:" + uriPath(path) + "?" + mode;
        const int opened = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        connection->db.reset(raw);
        if (opened != SQLITE_OK) continue;
        // The writable open already waited for the lock.
        sqlite3_extended_result_codes(raw, 1);
        distrustTheSchema(raw);
        sqlite3_limit(raw, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
        try {
            checkIntegrity(raw);
            checkOurs(raw);
            connection->prepareStatements();
            return connection;
        } catch (const OpenError&) {}
    }
    return nullptr;
}

std::unique_ptr<PrefStore> PrefStore::open(const std::string& path) {
    try {
        return std::unique_ptr<PrefStore>(new PrefStore(path, connect(path)));
    } catch (const OpenError& error) {
        if (error.damaged && path != kMemoryPath) return replaceDamaged(path, error.reason);
        return inMemoryInstead(path, error.reason, error.busy);
    }
}

std::unique_ptr<PrefStore> PrefStore::replaceDamaged(const std::string& path, const std::string& reason) {
    std::error_code moveError;
    const std::optional<std::string> aside = moveAside(path, moveError);
    if (!aside) return inMemoryInstead(path, reason + "; moving it aside failed: " + moveError.message(), false);
    Log::error("Progress file " + path + " is unusable (" + reason + "); moved it to " + *aside +
               " and started with empty progress");
    try {
        return std::unique_ptr<PrefStore>(new PrefStore(path, connect(path)));
    } catch (const OpenError& error) {
        return inMemoryInstead(path, error.reason, error.busy);
    }
}

std::unique_ptr<PrefStore> PrefStore::inMemoryInstead(const std::string& path, const std::string& reason, bool busy) {
    if (path == kMemoryPath) {
        Log::error("Cannot keep progress even in memory (" + reason + "); nothing will be stored");
        return std::unique_ptr<PrefStore>(new PrefStore(kMemoryPath, nullptr));
    }
    // A file that can still be read keeps serving what it holds; this run's writes stay in memory.
    std::error_code notThere;  // a name too long, a loop of links, a folder we may not enter
    if (std::unique_ptr<Connection> reading = fs::is_regular_file(path, notThere) ? connectForReading(path) : nullptr) {
        auto store = std::unique_ptr<PrefStore>(new PrefStore(path, std::move(reading)));
        if (busy) {
            // Another game holds the file for now: the writes of this run go to it once it is free,
            // and only what is still unstored at the end is reported.
            store->reopenWhenFree_ = true;
            store->lastFailure_ = reason;
            return store;
        }
        Log::error("Cannot write progress file " + path + " (" + reason +
                   "); reading what it holds, progress of this run is kept in memory only");
        store->writeFailureLogged_ = true;
        return store;
    }
    Log::error("Cannot use progress file " + path + " (" + reason + "); progress of this run is kept in memory only");
    return open(kMemoryPath);
}

void PrefStore::onCommitted(void (*listener)()) { g_committed = listener; }

std::string PrefStore::defaultPath() { return xdgFile("XDG_DATA_HOME", ".local/share", "progress.db"); }

PrefStore& PrefStore::current() {
    std::unique_ptr<PrefStore>& store = currentStore();
    if (!store) store = open(kMemoryPath);
    return *store;
}

void PrefStore::setCurrent(std::unique_ptr<PrefStore> store) { currentStore() = std::move(store); }

const std::string& PrefStore::path() const { return path_; }

PrefStore::Value PrefStore::readStored(const std::string& key) const {
    if (!connection_) return {};
    Use find(connection_->find.get());
    int code = sqlite3_bind_text(find.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (code == SQLITE_OK) code = sqlite3_step(find.get());
    if (code == SQLITE_ROW) {
        sqlite3_stmt* row = find.get();
        switch (sqlite3_column_type(row, 0)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 number = sqlite3_column_int64(row, 0);
            if (number >= INT_MIN && number <= INT_MAX) return static_cast<int>(number);
            Log::error("Progress key \"" + key + "\" in " + path_ + " holds " + std::to_string(number) +
                       ", outside the whole numbers the game keeps; read as missing");
            return {};
        }
        case SQLITE_TEXT: {
            const auto* text = static_cast<const char*>(sqlite3_column_blob(row, 0));
            return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
        }
        default:
            Log::error("Progress key \"" + key + "\" in " + path_ +
                       " holds neither a number nor a text; read as missing");
            return {};
        }
    }
    if (code != SQLITE_DONE)
        Log::error("Cannot read progress key \"" + key + "\" from " + path_ + ": " +
                   sqlite3_errmsg(connection_->db.get()));
    return {};
}

PrefStore::Value PrefStore::read(const std::string& key) const {
    Value value = readStored(key);
    if (auto kept = unsaved_.find(key); kept != unsaved_.end()) value = kept->second(value);
    return value;
}

bool PrefStore::storeChange(const std::string& key, const Change& change) {
    if (!connection_) return false;
    sqlite3* db = connection_->db.get();
    int code = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) {
        // Read and written under one write lock, so a change never misses another game's.
        const Value value = change(readStored(key));
        Use upsert(connection_->upsert.get());
        sqlite3_stmt* statement = upsert.get();
        code = sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (code == SQLITE_OK) {
            if (const int* number = std::get_if<int>(&value))
                code = sqlite3_bind_int(statement, 2, *number);
            else if (const std::string* text = std::get_if<std::string>(&value))
                code = sqlite3_bind_text(statement, 2, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
        }
        // A change that leaves nothing (a key that is missing and stays so) writes nothing.
        if (code == SQLITE_OK && !std::holds_alternative<std::monostate>(value)) code = sqlite3_step(statement);
        if (code == SQLITE_OK || code == SQLITE_DONE) code = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    if (code == SQLITE_OK) return true;
    lastFailure_ = sqlite3_errmsg(db);
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    // A lock held by another game passes: this change waits for a later store or the end of the run.
    if (isBusy(code)) {
        retryAfter_ = std::chrono::steady_clock::now() + kRetryPause;
        return false;
    }
    if (!writeFailureLogged_)
        Log::error("Cannot store progress key \"" + key + "\" in " + path_ + " (" + lastFailure_ +
                   "); progress of this run is kept in memory only");
    writeFailureLogged_ = true;
    return false;
}

bool PrefStore::fileIsFree() {
    if (std::chrono::steady_clock::now() < retryAfter_) return false;
    if (!reopenWhenFree_) return true;
    try {
        connection_ = connect(path_);
        reopenWhenFree_ = false;
        return true;
    } catch (const OpenError& error) {
        lastFailure_ = error.reason;
        if (error.busy) {
            retryAfter_ = std::chrono::steady_clock::now() + kRetryPause;
            return false;
        }
        reopenWhenFree_ = false;  // it stays a file to read from
        if (!writeFailureLogged_)
            Log::error("Cannot write progress file " + path_ + " (" + error.reason +
                       "); progress of this run is kept in memory only");
        writeFailureLogged_ = true;
        return false;
    }
}

void PrefStore::storeUnsaved() {
    if (!fileIsFree()) return;
    while (!unsaved_.empty() && storeChange(unsaved_.begin()->first, unsaved_.begin()->second))
        unsaved_.erase(unsaved_.begin());
}

bool PrefStore::write(const std::string& key, Change change, bool replaces) {
    if (auto kept = unsaved_.find(key); kept != unsaved_.end() && !replaces)
        change = [earlier = std::move(kept->second), later = std::move(change)](const Value& v) {
            return later(earlier(v));
        };
    unsaved_[key] = std::move(change);
    if (!fileIsFree() || !storeChange(key, unsaved_[key])) return false;
    unsaved_.erase(key);
    // The fault has passed: what waited in memory goes to the file too.
    storeUnsaved();
    if (g_committed && path_ != kMemoryPath) g_committed();
    return true;
}

bool PrefStore::setValue(const std::string& key, Value value) {
    return write(
        key, [value = std::move(value)](const Value&) { return value; }, true);
}

int PrefStore::intOf(const std::string& key, const Value& value, int fallback) const {
    if (const int* number = std::get_if<int>(&value)) return *number;
    if (std::holds_alternative<std::string>(value) && textWhereNumberLogged_.insert(key).second)
        Log::error("Progress key \"" + key + "\" in " + path_ +
                   " holds a text where a number belongs; read as missing, "
                   "kept until a write replaces it");
    return fallback;
}

int PrefStore::getInt(const std::string& key, int fallback) const { return intOf(key, read(key), fallback); }

std::string PrefStore::getString(const std::string& key, const std::string& fallback) const {
    Value value = read(key);
    std::string* text = std::get_if<std::string>(&value);
    return text ? std::move(*text) : fallback;
}

bool PrefStore::setInt(const std::string& key, int value) { return setValue(key, value); }

bool PrefStore::setString(const std::string& key, const std::string& value) { return setValue(key, value); }

int PrefStore::updateInt(const std::string& key, int fallback, const std::function<int(int)>& change) {
    // Not stored, the change waits in memory like any other write.
    static_cast<void>(write(
        key,
        [this, key, fallback, change](const Value& stored) -> Value {
            if (std::holds_alternative<std::string>(stored)) {
                intOf(key, stored, fallback);  // said once; the text stays
                return stored;
            }
            return change(intOf(key, stored, fallback));
        },
        false));
    const Value now = read(key);
    const int* number = std::get_if<int>(&now);
    return number ? *number : change(fallback);
}

std::string PrefStore::valueText(const std::string& key) const {
    Value value = read(key);
    if (const int* number = std::get_if<int>(&value)) return std::to_string(*number);
    if (std::string* text = std::get_if<std::string>(&value)) return std::move(*text);
    return "";
}

bool PrefStore::hasKey(const std::string& key) const { return !std::holds_alternative<std::monostate>(read(key)); }

std::vector<std::string> PrefStore::keys() const {
    std::vector<std::string> found;
    for (const auto& kept : unsaved_) found.push_back(kept.first);
    if (!connection_) return found;
    Use list(connection_->list.get());
    int code;
    while ((code = sqlite3_step(list.get())) == SQLITE_ROW) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(list.get(), 0));
        found.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(list.get(), 0)));
    }
    if (code != SQLITE_DONE)
        Log::error("Cannot list progress keys of " + path_ + ": " + sqlite3_errmsg(connection_->db.get()));
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

}  // namespace cv
