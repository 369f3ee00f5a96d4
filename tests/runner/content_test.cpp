// How the game binary finds its content, and what it says when it cannot use the folder given.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include "game_binary.h"

namespace {

// Starts the game binary with good and bad content folders and reads its exit status, its error
// text and its log. A folder it cannot use must give status 2 and a message with the reason;
// without a --content option it must find its content by itself. The version it prints is also
// matched against the first line of the log.
TEST(Content, AnUnusableContentFolderIsOneLineAndStatusTwoBeforeAnyWindow) {
    struct Case {
        std::string folder;
        std::string message;
    };
    const std::string aFile = testTempPath("a_file");
    std::ofstream(aFile) << "not a folder\n";
    const Case cases[] = {
        {"/nonexistent/content", "the content folder \"/nonexistent/content\" does not exist"},
        {aFile, "is not a folder"},
        {"/" + std::string(5000, 'a'), "is a path too long for this system"},
        {"''", "the content folder is an empty path"},
    };
    for (const Case& c : cases) {
        // A windowed run (here without a display) stops before the window would open.
        for (const char* mode : {"--headless", ""}) {
            const GameRun r = runGame(std::string("--content ") + c.folder + " --prefs :memory: " + mode);
            EXPECT_EQ(r.status, 2) << c.message << mode;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
            EXPECT_EQ(r.err.rfind("cargovane: ", 0), 0u) << r.err;
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
            EXPECT_LT(r.err.size(), 300u) << "a long path is shortened in the message";
        }
    }
}

TEST(Content, AnUnreadableContentFolderIsNamedWithTheReason) {
    // Root is not held back by permission bits, so the folder would stay readable.
    if (geteuid() == 0) GTEST_SKIP() << "root reads every folder";
    const std::string folder = testTempPath("locked");
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::none);
    const GameRun r = runGame("--headless --prefs :memory: --content " + folder);
    // The permissions come back right after the run, before any check, so the temporary folder is
    // not left locked when a check fails.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot be read: Permission denied"), std::string::npos) << r.err;
}

TEST(Content, ABuildFolderRunFindsTheSourceTreeFromAnyWorkingFolder) {
    // Started in "/" and given no content folder, the binary cannot find its content by a path
    // relative to the working folder.
    const GameRun r = runGame("--headless --scene LEVEL1 --frames 2 --prefs :memory: --dump", "/");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dumpOf(r.out)["scene"], "LEVEL1");
}

TEST(Content, VersionNamesTheBuildAndTheLogStartsWithIt) {
    const GameRun version = runGame("--version");
    EXPECT_EQ(version.status, 0);
    std::smatch m;
    // The match must succeed before its groups are used below. It refers into version.out, so that
    // string has to outlive it.
    ASSERT_TRUE(std::regex_search(version.out, m, std::regex("^cargovane ([0-9]+\\.[0-9]+\\.[0-9]+)\n(.+ build)\n$")))
        << version.out;
    const std::string log = testTempPath("game.log");
    EXPECT_EQ(runGame("--headless --frames 1 --prefs :memory: --log " + log).status, 0);
    const std::string text = readFile(log);
    // Group 1 is the bare number and group 2 the second line with its word "build", so a version
    // 1.2.3 has to start the log as "Cargo Vane 1.2.3 (... build)".
    EXPECT_EQ(text.substr(0, text.find('\n')), "Cargo Vane " + m[1].str() + " (" + m[2].str() + ")");
}

}  // namespace
