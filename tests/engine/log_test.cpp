/*
 * Checks the lines the log keeps in memory and the file it writes. The first test overfills the
 * memory and looks at which lines remain, the second puts two forked processes on one file and
 * compares the bytes they leave. Everything goes through static calls on cv::Log, so its state
 * belongs to the whole process: the first test clears it before and after, and the second touches
 * it only in the children.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/log.h"

namespace {

TEST(LogTest, KeepsOnlyTheLatestLines) {
    cv::Log::setEcho(false);
    cv::Log::clear();
    const std::size_t extra = 25;
    // Numbers 0 to 24 must be pushed out, which leaves #25 in front. The closing semicolon keeps a
    // search for "line #24;" from matching a longer number such as #240.
    for (std::size_t i = 0; i < cv::Log::kKeptLines + extra; ++i) cv::Log::info("line #" + std::to_string(i) + ";");
    ASSERT_EQ(cv::Log::lines().size(), cv::Log::kKeptLines);
    EXPECT_EQ(cv::Log::lines().front().text, "line #" + std::to_string(extra) + ";");
    EXPECT_EQ(cv::Log::lines().back().text, "line #" + std::to_string(cv::Log::kKeptLines + extra - 1) + ";");
    EXPECT_FALSE(cv::Log::contains("line #" + std::to_string(extra - 1) + ";"));
    cv::Log::clear();
    cv::Log::setEcho(true);
}

// Two games on one log file: the second starts while the first is writing. Each game is a
// process of its own (forked), as it is for a player who starts the game twice.
TEST(LogTest, ASecondGameNeverWritesOverTheLogOfARunningOne) {
    struct Case {
        bool secondFresh;
        const char* expected;
    };
    const Case cases[] = {
        {false, "first game, line 1\nfirst game, line 2\nsecond game\nfirst game, line 3\n"},
        {true, "second game\nfirst game, line 3\n"},  // emptied at its start, never left with a hole
    };
    const std::string path = ::testing::TempDir() + "/cv_log_test_" + std::to_string(getpid()) + ".log";
    for (const Case& c : cases) {
        std::remove(path.c_str());
        const pid_t first = fork();
        ASSERT_GE(first, 0);
        if (first == 0) {
            cv::Log::setEcho(true);
            if (!cv::Log::openFile(path, false)) _exit(1);
            cv::Log::info("first game, line 1");
            cv::Log::info("first game, line 2");
            const pid_t second = fork();
            if (second == 0) {
                if (!cv::Log::openFile(path, c.secondFresh)) _exit(1);
                cv::Log::info("second game");
                // _exit leaves at once, so the child does not run on into the rest of the test or
                // flush stdio buffers it shares with its parent.
                _exit(0);
            }
            int status = 0;
            waitpid(second, &status, 0);
            cv::Log::info("first game, line 3");
            // Hands a failure of the second game up, so one status check in the test process
            // covers both.
            _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
        }
        int status = 0;
        waitpid(first, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str().find('\0'), std::string::npos) << "no hole of NUL bytes";
        EXPECT_EQ(text.str(), c.expected);
    }
    std::remove(path.c_str());
}

}  // namespace
