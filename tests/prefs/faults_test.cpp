// The store under faults: games starting together on a new file, values it did not
// write, and a file that cannot be written (read-only, locked, full).
#include "engine/prefs/pref_store.h"

#include "engine/core/log.h"
#include "support/games_at_once.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using cv::PrefStore;

using PrefFaultTest = ProgressFileTest;

// Runs check in a child process and returns what it reported ("" when every check held).
// Root passes every permission check, so a root test drops to an ordinary user first.
std::string inChild(const std::function<std::string()>& check) {
    // The verdict has to travel through a pipe: the child works on a copy of the memory, so
    // nothing it sets or logs reaches the parent.
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        cv::Log::setEcho(false);
        std::string verdict;
        // The group goes first, because a process that has given up root may no longer change it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) verdict = "cannot drop root";
        if (verdict.empty()) verdict = check();
        if (write(fds[1], verdict.data(), verdict.size()) < 0) _exit(2);
        // Leaving by _exit skips the exit handlers and the buffered output that the child copied
        // from the test program.
        _exit(0);
    }
    // While the parent holds a write end of its own, the read loop below would wait for an end of
    // file that does not come.
    close(fds[1]);
    std::string verdict;
    char buf[512];
    // The pipe is emptied before the wait: a child stuck on a full pipe would not end, and the
    // parent would wait for it for good.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) verdict.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that crashed has sent nothing, which would otherwise read as every check held.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) verdict += " (child ended abnormally)";
    return verdict;
}

// Counts the lines logged in this process since the log was last cleared; in a child these include
// the lines it took over from the parent.
size_t errorLines() {
    size_t n = 0;
    for (const cv::LogLine& line : cv::Log::lines()) n += line.level == cv::LogLevel::Error;
    return n;
}

TEST_F(PrefFaultTest, GamesStartingTogetherOnANewFileKeepItAndEveryWrite) {
    constexpr int kGames = 6;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // A new folder each round means that the games also race to create the file.
        TempDir roundDir;
        const std::string file = roundDir.file("progress.db");
        const int lost = gamesAtOnce(kGames, [&file](int g) {
            auto store = PrefStore::open(file);
            // A store that had to give up its file does not answer with that path, so a game
            // succeeds only if it stored its value and still has the file.
            return store->setInt("game" + std::to_string(g), g + 100) && store->path() == file;
        });
        EXPECT_EQ(lost, 0) << "games that lost their file";
        EXPECT_TRUE(roundDir.entriesWith(".corrupt-").empty());
        auto store = PrefStore::open(file);
        // Each game wrote its own key and number, so a lost write shows up as the default 0.
        for (int g = 0; g < kGames; ++g) EXPECT_EQ(store->getInt("game" + std::to_string(g)), g + 100);
    }
}

TEST_F(PrefFaultTest, ValuesTheGameNeverWritesReadAsMissingWithAnError) {
    auto store = PrefStore::open(path);
    // The store stays open with a good value in it while the other program writes, so the reads
    // below meet rows that appeared after it was opened.
    store->setInt("Score", 5);
    // Another program writes behind the game's back, past the table's own checks.
    sqliteRun(path,
              "PRAGMA ignore_check_constraints = 1;"
              "INSERT INTO prefs VALUES ('big', 1099511627776), ('low', -3000000000), ('real', 2.5),"
              "('blob', x'00ff'), ('huge', printf('%.*c', 2000000, 'x'));");
    // 1099511627776 and -3000000000 lie outside the range of a 32-bit int; the others are not
    // integers at all. Each gives the caller's fallback, not a cut or rounded number.
    for (const char* key : {"big", "low", "real", "blob", "huge"}) {
        SCOPED_TRACE(key);
        // Clearing for each key ties the single error line to that key's read.
        cv::Log::clear();
        EXPECT_EQ(store->getInt(key, -1), -1);
        EXPECT_EQ(errorLines(), 1u);
        EXPECT_TRUE(cv::Log::contains(key));
    }
    EXPECT_EQ(store->getInt("Score"), 5);
}

TEST_F(PrefFaultTest, UnwritableFileKeepsWhatItHoldsAndThisRunsWritesInMemory) {
    struct Case {
        const char* name;
        mode_t dirMode, fileMode;
        bool locked;
    };
    const std::vector<Case> cases = {
        {"read-only file", 0777, 0444, false},
        {"read-only folder", 0555, 0666, false},
        {"locked by another process", 0777, 0666, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        const std::string file = caseDir.file("progress.db");
        {
            auto store = PrefStore::open(file);
            store->setInt("LevelsUnlocked", 4);
            store->setString("bike1data", "true");
        }
        // Taken before the store meets the obstacle, to show at the end that not one byte of the
        // file has changed.
        const std::string bytes = readBytes(file);
        chmod(file.c_str(), c.fileMode);
        chmod(caseDir.file("").c_str(), c.dirMode);

        sqlite3* holder = nullptr;
        if (c.locked) {
            sqlite3_open(file.c_str(), &holder);
            // The transaction is left open, so the lock lasts until holder is closed, after the
            // child has ended.
            sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
        }
        const std::string verdict = inChild([&]() -> std::string {
            auto store = PrefStore::open(file);
            if (store->getInt("LevelsUnlocked") != 4 || store->getString("bike1data") != "true")
                return "stored values were not read";
            // The result says whether the value reached the file; one that is only kept in memory
            // gives false.
            if (store->setInt("Score", 300)) return "a write claimed to be stored";
            // This key is in the file with 4. The value from memory has to hide the stored one on
            // reading, and the key may be listed only once.
            store->setInt("LevelsUnlocked", 5);
            store->setString("bike2data", "true");
            if (store->getInt("Score") != 300 || store->getInt("LevelsUnlocked") != 5 ||
                store->getString("bike2data") != "true")
                return "this run's writes were not kept in memory";
            if (store->keys() != std::vector<std::string>{"LevelsUnlocked", "Score", "bike1data", "bike2data"})
                return "keys do not list both kinds";
            // A lock may pass before the run ends, so that one is reported as the store ends.
            store.reset();
            if (errorLines() != 1 || !cv::Log::contains(file)) return "expected one error line naming the file";
            return "";
        });
        EXPECT_EQ(verdict, "");
        if (holder) sqlite3_close(holder);
        // An ordinary user cannot delete a file from a folder without write permission, so the
        // permission comes back before caseDir is cleaned up.
        chmod(caseDir.file("").c_str(), 0700);
        EXPECT_EQ(readBytes(file), bytes);
        EXPECT_TRUE(caseDir.entriesWith(".corrupt-").empty());
    }
}

TEST_F(PrefFaultTest, FullDiskKeepsEveryStoredWriteAndTheRestInMemory) {
    // The temporary store closes at the end of the statement, so the file exists with one value
    // before the limit applies.
    PrefStore::open(path)->setInt("Score", 1);
    // The child may run as another user, who needs to write both the file and the folder around
    // it.
    chmod(dir.file("").c_str(), 0777);
    chmod(path.c_str(), 0666);
    int storedUntil = -1;
    const std::string verdict = inChild([&]() -> std::string {
        auto store = PrefStore::open(path);
        // A file size limit makes the disk look full to SQLite.
        signal(SIGXFSZ, SIG_IGN);
        // With the signal ignored, a write past the limit fails with an error and does not end the
        // process. 200 texts of 2000 bytes come to 400000 bytes, so the 65536 allowed must run out
        // on the way. The limit holds for the child only.
        const rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        int failures = 0;
        for (int i = 0; i < 200; ++i) {
            if (!store->setString("k" + std::to_string(i), std::string(2000, 'a' + i % 26)))
                ++failures;
            else if (failures)
                return "a write succeeded after the disk was full";
            else
                storedUntil = i;
        }
        if (failures == 0) return "the disk never filled";
        // The run still reads every value, whether it went to the file or stayed in memory.
        for (int i = 0; i < 200; ++i)
            if (store->getString("k" + std::to_string(i)) != std::string(2000, 'a' + i % 26)) return "lost a value";
        if (errorLines() != 1) return "expected one error line, got " + std::to_string(errorLines());
        return "stored until " + std::to_string(storedUntil);
    });
    ASSERT_EQ(verdict.rfind("stored until ", 0), 0u) << verdict;
    // The child set only its own copy of storedUntil, so the number is taken from the verdict,
    // after the 13 characters of "stored until ".
    storedUntil = std::stoi(verdict.substr(13));
    auto store = PrefStore::open(path);
    EXPECT_EQ(store->path(), path);
    EXPECT_EQ(store->getInt("Score"), 1);
    for (int i = 0; i <= storedUntil; ++i) EXPECT_EQ(store->getString("k" + std::to_string(i)).size(), 2000u) << i;
    EXPECT_EQ(sqliteRun(path, "PRAGMA integrity_check"), "ok");
}

// A lock held past the busy timeout at the start passes a moment later: the run's writes reach
// the file after all, and nothing is reported.
TEST_F(PrefFaultTest, AFileHeldAtTheStartIsWrittenOnceFree) {
    PrefStore::open(path)->setInt("LevelsUnlocked", 3);
    // One pipe for each step of the order: the holder has the lock, the game has opened its store,
    // the holder has let go. A single byte passes each of them.
    int locked[2], opened[2], released[2];
    ASSERT_EQ(pipe(locked), 0);
    ASSERT_EQ(pipe(opened), 0);
    ASSERT_EQ(pipe(released), 0);
    // The game starts before the holder opens the file: a child of a process with the file
    // open would share its SQLite's record of the locks.
    const pid_t game = fork();
    if (game == 0) {
        cv::Log::setEcho(false);
        char go = 0;
        // The game waits here until the lock is held, so its open is sure to meet it.
        if (read(locked[0], &go, 1) != 1) _exit(3);
        auto store = PrefStore::open(path);
        if (write(opened[1], &go, 1) != 1 || read(released[0], &go, 1) != 1) _exit(3);
        const bool stored = store->setInt("Score", 500);
        // The store may report a failure only as it ends, so it is closed before the errors are
        // counted.
        store.reset();
        _exit(stored && errorLines() == 0 ? 0 : 1);
    }
    sqlite3* holder = nullptr;
    sqlite3_open(path.c_str(), &holder);
    // The update gives the holder a change of its own, 3 to 4, which has to survive the game's
    // late write.
    sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = 4;", nullptr,
                 nullptr, nullptr);
    char go = 0;
    ASSERT_EQ(write(locked[1], &go, 1), 1);
    ASSERT_EQ(read(opened[0], &go, 1), 1);
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    // In exclusive locking mode the connection keeps its lock past the commit; only closing it
    // frees the file, so the game is told afterwards.
    sqlite3_close(holder);
    ASSERT_EQ(write(released[1], &go, 1), 1);
    int status = 0;
    waitpid(game, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write was lost or reported";
    auto store = PrefStore::open(path);
    EXPECT_EQ(store->getInt("Score"), 500);
    // Both sides' changes are there: the game added its score without putting back the level it
    // might have known from before.
    EXPECT_EQ(store->getInt("LevelsUnlocked"), 4);
}

// Games adding to one key at once: every addition counts.
TEST_F(PrefFaultTest, GamesAddingToOneKeyAtOnceLoseNothing) {
    constexpr int kGames = 4, kAdds = 40;
    PrefStore::open(path)->setInt("Score", 0);
    EXPECT_EQ(gamesAtOnce(kGames,
                          [this](int) {
                              auto store = PrefStore::open(path);
                              // Reading, adding and writing have to be one step. With a separate
                              // read and write, two games could both read 30 and both store 40,
                              // and one addition would be gone.
                              for (int i = 0; i < kAdds; ++i)
                                  store->updateInt("Score", 0, [](int score) { return score + 10; });
                              return true;
                          }),
              0);
    // 4 games with 40 additions of 10 each make 1600.
    EXPECT_EQ(PrefStore::open(path)->getInt("Score"), kGames * kAdds * 10);
}

// Paths the file system refuses: one line each, and the run keeps its progress in memory.
TEST_F(PrefFaultTest, APathTheFileSystemRefusesKeepsProgressInMemory) {
    // The two links point at each other, so following either of them does not arrive at a file.
    std::filesystem::create_symlink(dir.file("loop b"), dir.file("loop a"));
    std::filesystem::create_symlink(dir.file("loop a"), dir.file("loop b"));
    std::filesystem::create_directory(dir.file("closed"));
    chmod(dir.file("").c_str(), 0777);
    // Common Linux file systems take names of up to 255 bytes, so 300 is refused both as a file
    // and as a folder.
    const std::string longName(300, 'n');
    const std::vector<std::string> paths = {dir.file("loop a"), dir.file("loop a/progress.db"), dir.file(longName),
                                            dir.file(longName + "/progress.db"),
                                            dir.file("closed/cargovane/progress.db")};
    // Without any permission the folder cannot be entered, so nothing can be created below it.
    // Root would pass, which is why the checks run through inChild.
    chmod(dir.file("closed").c_str(), 0);
    for (const std::string& file : paths) {
        SCOPED_TRACE(file.substr(dir.file("").size()));
        const std::string verdict = inChild([&]() -> std::string {
            auto store = PrefStore::open(file);
            store->setInt("Score", 300);
            if (store->getInt("Score") != 300) return "the write was not kept in memory";
            if (errorLines() != 1 || !cv::Log::contains("kept in memory only")) return "expected one error line";
            return "";
        });
        EXPECT_EQ(verdict, "");
    }
    // The folder is opened again so that the clean-up can look inside it.
    chmod(dir.file("closed").c_str(), 0700);
}

// A text another program stored under a number key: said once, and it stays until a write of
// the game replaces it, not replaced by a rule that builds on a number.
TEST_F(PrefFaultTest, ATextWhereANumberBelongsIsSaidOnceAndKept) {
    PrefStore::open(path)->setInt("Score", 1);
    sqliteRun(path, "UPDATE prefs SET value = '1200 points' WHERE key = 'Score'");
    auto store = PrefStore::open(path);
    EXPECT_EQ(store->getInt("Score", -1), -1);
    // The second read gives the fallback again but adds no line, as the count below shows.
    EXPECT_EQ(store->getInt("Score", -1), -1);
    // Taking the fallback 0 here would store 500 over the text; the update has to leave the row
    // alone.
    store->updateInt("Score", 0, [](int score) { return score + 500; });
    EXPECT_EQ(errorLines(), 1u);
    EXPECT_TRUE(cv::Log::contains("\"Score\""));
    EXPECT_EQ(sqliteRun(path, "SELECT value FROM prefs WHERE key = 'Score'"), "1200 points");
    store->setInt("Score", 7);
    // Once a plain write has put a number there, the rule works again: 7 + 500 is stored and
    // returned.
    EXPECT_EQ(store->updateInt("Score", 0, [](int score) { return score + 500; }), 507);
    EXPECT_EQ(sqliteRun(path, "SELECT value FROM prefs WHERE key = 'Score'"), "507");
}

}  // namespace
