#include "engine/prefs/pref_store.h"

#include "engine/core/log.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using cv::PrefStore;

std::string keyFor(int i, const std::string& prefix) { return prefix + std::to_string(i); }

// Even keys hold integers, odd keys texts, so both kinds of write are covered.
void writeValue(PrefStore& store, int i, const std::string& prefix = "k") {
    if (i % 2 == 0)
        store.setInt(keyFor(i, prefix), i * 7 + 1);
    else
        store.setString(keyFor(i, prefix), "value " + std::to_string(i));
}

void expectValue(const PrefStore& store, int i, const std::string& prefix = "k") {
    const std::string key = keyFor(i, prefix);
    if (i % 2 == 0)
        EXPECT_EQ(store.getInt(key, -1), i * 7 + 1) << key;
    else
        EXPECT_EQ(store.getString(key), "value " + std::to_string(i)) << key;
}

// Writes PREFIX0, PREFIX1, ... until killed, reporting each finished write on the pipe.
[[noreturn]] void writeUntilKilled(const std::string& path, int report, const std::string& prefix = "k") {
    cv::Log::setEcho(false);
    auto store = PrefStore::open(path);
    for (int i = 0;; ++i) {
        writeValue(*store, i, prefix);
        if (write(report, &i, sizeof i) != sizeof i) _exit(1);
    }
}

TEST(PrefDurability, KilledWriterKeepsEveryWriteItFinished) {
    cv::Log::setEcho(false);
    for (int killAfter : {1, 20, 150}) {
        SCOPED_TRACE("killed after " + std::to_string(killAfter) + " writes");
        TempDir dir;
        const std::string path = dir.file("progress.db");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeUntilKilled(path, fds[1]);
        }
        close(fds[1]);

        int last = -1;
        int reported;
        while (last + 1 < killAfter && read(fds[0], &reported, sizeof reported) == sizeof reported) last = reported;
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        while (read(fds[0], &reported, sizeof reported) == sizeof reported) last = reported;
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ASSERT_GE(last + 1, killAfter);

        cv::Log::clear();
        {
            auto store = PrefStore::open(path);
            EXPECT_EQ(store->path(), path);
            for (int i = 0; i <= last; ++i) expectValue(*store, i);
            // At most the one write under way when the kill came may have landed too.
            EXPECT_LE(store->keys().size(), static_cast<size_t>(last + 2));
        }
        EXPECT_TRUE(cv::Log::lines().empty());
        EXPECT_TRUE(dir.entriesWith(".corrupt-").empty());
        EXPECT_EQ(sqliteRun(path, "PRAGMA integrity_check"), "ok");
    }
}

// Round after round on one file, a writer is killed at a moment of chance (seeded, so a
// failing round can be replayed); every write it reported stays, and the file stays sound.
// CV_KILL_ROUNDS sets the number of rounds (the suite keeps it short).
TEST(PrefDurability, KillLoopNeverLosesACommittedValue) {
    cv::Log::setEcho(false);
    const char* rounds = std::getenv("CV_KILL_ROUNDS");
    const int kRounds = rounds ? std::atoi(rounds) : 40;
    TempDir dir;
    const std::string path = dir.file("progress.db");
    std::vector<int> committed;  // per round: the last write it reported
    unsigned chance = 20261223;
    for (int round = 0; round < kRounds; ++round) {
        chance = chance * 1103515245u + 12345u;
        const auto delay = std::chrono::microseconds(200 + (chance >> 8) % 15000);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeUntilKilled(path, fds[1], "r" + std::to_string(round) + "k");
        }
        close(fds[1]);
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        int last = -1, reported;
        while (read(fds[0], &reported, sizeof reported) == sizeof reported) last = reported;
        close(fds[0]);
        committed.push_back(last);
    }
    cv::Log::clear();
    auto store = PrefStore::open(path);
    EXPECT_EQ(store->path(), path);
    for (int round = 0; round < kRounds; ++round)
        for (int i = 0; i <= committed[static_cast<size_t>(round)]; ++i)
            expectValue(*store, i, "r" + std::to_string(round) + "k");
    EXPECT_TRUE(cv::Log::lines().empty());
    EXPECT_TRUE(dir.entriesWith(".corrupt-").empty());
    EXPECT_EQ(sqliteRun(path, "PRAGMA integrity_check"), "ok");
}

}  // namespace
