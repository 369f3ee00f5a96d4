/*
 * Checks what PrefStore::open does with a path that holds no usable preference store. Each
 * kDamaged entry builds one kind of bad file; the first test then expects an empty, working store
 * at the same path, the old bytes and log under a ".corrupt-" name, and a single logged error. The
 * second test takes the likely names for that copy beforehand. The third uses paths where no
 * database file can be opened and expects an in-memory store with nothing moved. Expected bytes
 * are read before open runs, since open replaces the file.
 */
#include "engine/prefs/pref_store.h"

#include "engine/core/log.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>

namespace {

using cv::PrefStore;

// The fixed seed makes each call give the same bytes, so a failure repeats. Unsigned arithmetic
// wraps, and bits 16 to 23 of the state become the byte: the first state is 3554416254, shifted
// 54236, so the first byte is 0xDC and the data cannot pass for an SQLite header, which begins
// with 'S'.
std::string garbage(size_t size) {
    std::string bytes(size, '\0');
    unsigned state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 16);
    }
    return bytes;
}

// A store of several pages whose last write still sits in its write-ahead log,
// cut to half its length.
void truncatedStoreWithLog(const std::string& path) {
    // The result is dropped at once; the call is here to create the prefs table that the INSERT
    // below needs.
    PrefStore::open(path);
    // 400 rows of 64 digits are 25,600 bytes of values alone, so cutting the file in half really
    // removes pages.
    sqliteRun(path,
              "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 399) "
              "INSERT INTO prefs SELECT 'key' || i, printf('%064d', i) FROM n");
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // Closing the last connection normally copies the log into the main file and deletes it. This
    // must be set before the close, or the update of key0 would not stay in the log.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_exec(db, "UPDATE prefs SET value = 'later' WHERE key = 'key0'", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // The header survives the cut, so the file still looks like SQLite but is shorter than the
    // page count it records. The log is a separate file and keeps its full length.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
}

// The moved-aside copies of progress.db, without the journal files that go with them.
std::vector<std::string> asideCopies(const TempDir& dir) {
    std::vector<std::string> copies;
    for (const std::string& name : dir.entriesWith(".corrupt-"))
        if (!name.ends_with("-wal") && !name.ends_with("-shm") && !name.ends_with("-journal"))
            copies.push_back(dir.file(name));
    return copies;
}

// make receives a path where nothing exists yet and must leave a closed file there; name only
// labels a failure.
struct DamagedCase {
    const char* name;
    std::function<void(const std::string&)> make;
};

// In the header case the length 16 is given explicitly because the header ends in a zero byte,
// which a plain C string would drop; 16 + 4080 bytes then fill 4096.
const std::vector<DamagedCase> kDamaged = {
    {"garbage bytes", [](const std::string& p) { writeBytes(p, garbage(3000)); }},
    {"SQLite header then garbage",
     [](const std::string& p) { writeBytes(p, std::string("SQLite format 3\0", 16) + garbage(4080)); }},
    {"truncated store with writes in its log", truncatedStoreWithLog},
    {"unknown layout version",
     [](const std::string& p) { sqliteRun(p, "CREATE TABLE t(x); PRAGMA user_version = 7;"); }},
    {"prefs table of another shape", [](const std::string& p) { sqliteRun(p, "CREATE TABLE prefs(name TEXT);"); }},
    {"layout version without its table",
     [](const std::string& p) { sqliteRun(p, "CREATE TABLE t(x); PRAGMA user_version = 1;"); }},
    {"foreign prefs table with our layout version",
     [](const std::string& p) {
         sqliteRun(p,
                   "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES ('Score', 9.5);"
                   "PRAGMA user_version = 1;");
     }},
    {"a value of a kind no key may hold",
     [](const std::string& p) {
         PrefStore::open(p)->setInt("Score", 1);
         // With the check constraints ignored, SQLite accepts 1099511627776 (2 to the 40th), too
         // big for a 32-bit int. The valid Score row beside it does not save the store: the test
         // still expects no keys.
         sqliteRun(p, "PRAGMA ignore_check_constraints = 1; INSERT INTO prefs VALUES ('big', 1099511627776);");
     }},
    {"tables of another program, no layout version", [](const std::string& p) { sqliteRun(p, "CREATE TABLE t(x);"); }},
    // Our own table with something beside it: a trigger that empties it at the first write, one
    // that calls itself without end, a view, an index.
    {"a trigger that wipes every key",
     [](const std::string& p) {
         PrefStore::open(p)->setInt("Score", 1);
         // Creating the trigger deletes nothing. Score is still there when the store is opened, so
         // the file has to be refused for its schema and not for its rows.
         sqliteRun(p, "CREATE TRIGGER wipe AFTER UPDATE ON prefs BEGIN DELETE FROM prefs; END;");
     }},
    {"a trigger that calls itself",
     [](const std::string& p) {
         PrefStore::open(p)->setInt("Score", 1);
         // Inserting key a would insert ax, then axx, and so on. As above, nothing fires until
         // somebody writes.
         sqliteRun(p,
                   "PRAGMA recursive_triggers = 1; CREATE TRIGGER grow AFTER INSERT ON prefs BEGIN "
                   "INSERT INTO prefs VALUES (new.key || 'x', 1); END;");
     }},
    {"a view",
     [](const std::string& p) {
         PrefStore::open(p)->setInt("Score", 1);
         sqliteRun(p, "CREATE VIEW scores AS SELECT * FROM prefs;");
     }},
    {"an index",
     [](const std::string& p) {
         PrefStore::open(p)->setInt("Score", 1);
         sqliteRun(p, "CREATE INDEX by_value ON prefs(value);");
     }},
};

using PrefRecoveryTest = ProgressFileTest;

TEST_F(PrefRecoveryTest, DamagedFileIsKeptAsideAndAnEmptyStoreTakesItsPlace) {
    for (const DamagedCase& c : kDamaged) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        const std::string file = caseDir.file("progress.db");
        c.make(file);
        const std::string bytes = readBytes(file);
        // readBytes gives an empty string for a missing file, so a case without a log compares
        // empty with empty further down.
        const std::string logBytes = readBytes(file + "-wal");
        // Some make functions open a PrefStore themselves; clearing here leaves only the lines of
        // the open under test.
        cv::Log::clear();

        {
            auto store = PrefStore::open(file);
            EXPECT_EQ(store->path(), file);
            EXPECT_TRUE(store->keys().empty());
            store->setInt("Score", 120);
        }

        const std::vector<std::string> aside = asideCopies(caseDir);
        ASSERT_EQ(aside.size(), 1u);
        const std::string& asidePath = aside[0];
        EXPECT_EQ(readBytes(asidePath), bytes);
        EXPECT_EQ(readBytes(asidePath + "-wal"), logBytes);
        ASSERT_EQ(cv::Log::lines().size(), 1u);
        EXPECT_EQ(cv::Log::lines()[0].level, cv::LogLevel::Error);
        // The copy's path begins with the original path, so the trailing space is needed to prove
        // that the original is named by itself.
        EXPECT_TRUE(cv::Log::contains(file + " "));
        EXPECT_TRUE(cv::Log::contains(asidePath));

        // The fresh store is a good one: it keeps its writes and is not moved again.
        cv::Log::clear();
        EXPECT_EQ(PrefStore::open(file)->getInt("Score"), 120);
        EXPECT_EQ(asideCopies(caseDir), aside);
        EXPECT_TRUE(cv::Log::lines().empty());
    }
}

// Gives eight digits, a hyphen and six digits in local time, 15 characters in all. It has to match
// the stamp PrefStore puts in its names, or the occupied names would not collide.
std::string stampAt(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

TEST_F(PrefRecoveryTest, MovingAsideNeverOverwritesAnEarlierCopy) {
    // Occupy the names of this second and the next, in case the clock ticks.
    const std::time_t now = std::time(nullptr);
    const std::vector<std::string> occupied = {path + ".corrupt-" + stampAt(now),
                                               path + ".corrupt-" + stampAt(now + 1)};
    // Each file holds its own name, so both overwriting and swapping them would show.
    for (const std::string& name : occupied) writeBytes(name, "earlier copy " + name);
    const std::string bytes = garbage(2048);
    writeBytes(path, bytes);
    writeBytes(path + "-wal", "its log");

    auto store = PrefStore::open(path);
    EXPECT_EQ(store->path(), path);

    for (const std::string& name : occupied) EXPECT_EQ(readBytes(name), "earlier copy " + name);
    // Three copies are expected now, so the moved one is found by its content and not by its name.
    std::vector<std::string> moved;
    for (const std::string& copy : asideCopies(dir))
        if (readBytes(copy) == bytes) moved.push_back(copy);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NE(moved[0], occupied[0]);
    EXPECT_NE(moved[0], occupied[1]);
    // The log SQLite kept beside the damaged file travels with it.
    EXPECT_EQ(readBytes(moved[0] + "-wal"), "its log");
}

TEST_F(PrefRecoveryTest, UnopenablePathFallsBackToMemoryAndIsLeftAlone) {
    struct Case {
        const char* name;
        std::string path;
        std::function<void()> make;
    };
    // Both cases share one directory and run in this order; their obstacles have different names
    // and stay in place for the checks after the loop.
    const std::vector<Case> cases = {
        {"parent is a file", dir.file("blocker/progress.db"), [&] { writeBytes(dir.file("blocker"), "plain file"); }},
        {"path is a directory", dir.file("progress.db"), [&] { std::filesystem::create_directory(path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        cv::Log::clear();

        auto store = PrefStore::open(c.path);
        EXPECT_EQ(store->path(), ":memory:");
        // The fallback store must still serve reads and writes while it is open.
        store->setString("bike1data", "true");
        EXPECT_EQ(store->getString("bike1data"), "true");

        ASSERT_FALSE(cv::Log::lines().empty());
        EXPECT_EQ(cv::Log::lines()[0].level, cv::LogLevel::Error);
        EXPECT_TRUE(cv::Log::contains(c.path));
        EXPECT_TRUE(dir.entriesWith(".corrupt-").empty());
    }
    EXPECT_EQ(readBytes(dir.file("blocker")), "plain file");
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

}  // namespace
