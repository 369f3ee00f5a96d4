#pragma once
// Stored progress: integer and text values by key, kept in an SQLite file.
//
// A key holds one kind of value, the one last written to it: writing a text to a
// key that held an integer replaces it, and reading the other kind gives the
// fallback (getInt of a key holding "5" gives the fallback, not 5, and says so once in the log).
//
// Every write is committed on its own and synced, so a process killed at any
// moment keeps every write that returned. A damaged file (not a database, failing
// its integrity check, or laid out by another program) is moved aside (kept, never
// deleted) and an empty store starts in its place. A file that is sound but cannot
// be written (read-only, locked, disk full) is left alone: what it holds is still
// read, and writes that fail are kept in memory for the rest of the run (and stored
// by the next write that succeeds). A file another game holds past the busy timeout
// is tried again at later writes and once more when the store ends; only what is still
// unstored then is reported. Errors are logged once; nothing throws.
//
// Only our own table is trusted: a file with a trigger, view or index of another
// program counts as damaged, and no connection of ours runs triggers or views.
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace cv {

class PrefStore {
public:
    // Opens (creating if needed) the SQLite file at path; ":memory:" keeps nothing.
    static std::unique_ptr<PrefStore> open(const std::string& path);
    // $XDG_DATA_HOME/cargovane/progress.db, else ~/.local/share/cargovane/progress.db.
    static std::string defaultPath();

    // The process-wide store the game's scripts use. Until one is set it is a
    // fresh ":memory:" store. Setting another one ends the previous store.
    static PrefStore& current();
    static void setCurrent(std::unique_ptr<PrefStore> store);
    // Called after every write that reached a file (the browser build then copies its file
    // system to lasting storage); null for none.
    static void onCommitted(void (*listener)());

    ~PrefStore();

    int getInt(const std::string& key, int fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    // False when the value could only be kept in memory.
    bool setInt(const std::string& key, int value);
    bool setString(const std::string& key, const std::string& value);
    // Makes the key's new number from its stored one (fallback when it has none) in one
    // transaction, so games sharing the file never lose each other's changes; a key holding a
    // text is left as it is. Returns the number the key now holds for this run.
    int updateInt(const std::string& key, int fallback, const std::function<int(int)>& change);
    bool hasKey(const std::string& key) const;
    // The value whatever its kind, as text ("" for a missing key).
    std::string valueText(const std::string& key) const;
    // Every key in byte order.
    std::vector<std::string> keys() const;
    // The file in use; ":memory:" when nothing is kept.
    const std::string& path() const;

private:
    struct Connection;
    using Value = std::variant<std::monostate, int, std::string>;
    // What a write does to the stored value: a set ignores it, an update builds on it.
    using Change = std::function<Value(const Value&)>;

    PrefStore(std::string path, std::unique_ptr<Connection> connection);
    static std::unique_ptr<Connection> connect(const std::string& path);
    static std::unique_ptr<Connection> connectForReading(const std::string& path);
    static std::unique_ptr<PrefStore> replaceDamaged(const std::string& path, const std::string& reason);
    static std::unique_ptr<PrefStore> inMemoryInstead(const std::string& path, const std::string& reason, bool busy);

    Value readStored(const std::string& key) const;  // the file's value only
    Value read(const std::string& key) const;        // with this run's unstored changes
    int intOf(const std::string& key, const Value& value, int fallback) const;
    [[nodiscard]] bool setValue(const std::string& key, Value value);
    // Keeps the change (after an unstored one of the key unless it replaces it) and stores it.
    [[nodiscard]] bool write(const std::string& key, Change change, bool replaces);
    [[nodiscard]] bool storeChange(const std::string& key, const Change& change);  // into the file only
    void storeUnsaved();
    // False while another game held the file lately; opens it for writing once it is free.
    [[nodiscard]] bool fileIsFree();

    std::string path_;
    std::unique_ptr<Connection> connection_;  // null only when not even memory could be had
    std::map<std::string, Change> unsaved_;   // written this run, not yet in the file
    bool writeFailureLogged_ = false;
    bool reopenWhenFree_ = false;                       // opened for reading only because another game held the file
    std::chrono::steady_clock::time_point retryAfter_;  // no store is tried before
    std::string lastFailure_;                           // why the last write or open failed
    mutable std::set<std::string> textWhereNumberLogged_;
};

}  // namespace cv
