#pragma once
// Stored progress: integer and text values by key, kept in an SQLite file.
//
// A key holds one kind of value, the one last written to it: writing a text to a
// key that held an integer replaces it, and reading the other kind gives the
// fallback (getInt of a key holding "5" gives the fallback, not 5).
//
// Every write is committed on its own and synced, so a process killed at any
// moment keeps every write that returned. A damaged file (not a database, failing
// its integrity check, or laid out by another program) is moved aside (kept, never
// deleted) and an empty store starts in its place. A file that is sound but cannot
// be written (read-only, locked, disk full) is left alone: what it holds is still
// read, and writes that fail are kept in memory for the rest of the run (and stored
// by the next write that succeeds). Errors are logged once; nothing throws.
#include <map>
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

    ~PrefStore();

    int getInt(const std::string& key, int fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    // False when the value could only be kept in memory.
    bool setInt(const std::string& key, int value);
    bool setString(const std::string& key, const std::string& value);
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

    PrefStore(std::string path, std::unique_ptr<Connection> connection);
    static std::unique_ptr<Connection> connect(const std::string& path);
    static std::unique_ptr<Connection> connectForReading(const std::string& path);
    static std::unique_ptr<PrefStore> replaceDamaged(const std::string& path, const std::string& reason);
    static std::unique_ptr<PrefStore> inMemoryInstead(const std::string& path, const std::string& reason);

    Value read(const std::string& key) const;
    [[nodiscard]] bool write(const std::string& key, const Value& value);
    [[nodiscard]] bool store(const std::string& key, const Value& value);  // into the file only

    std::string path_;
    std::unique_ptr<Connection> connection_; // null only when not even memory could be had
    std::map<std::string, Value> unsaved_;    // written this run, not yet in the file
    bool writeFailureLogged_ = false;
};

} // namespace cv
