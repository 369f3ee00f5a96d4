#pragma once
// Runs the game binary as a player's script or CI would, and reads what it printed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

struct GameRun {
    int status = -1;  // exit status, -1 when the game did not exit normally
    std::string out;  // standard output
    std::string err;  // standard error
};

// This test program's scratch folder: one per process (other checkouts may run the same tests at
// the same time), removed at exit unless a test failed, so a failure's files stay to be read.
class ScratchFolder {
public:
    ScratchFolder() : path_(::testing::TempDir() + "/cv_tests_" + std::to_string(getpid())) {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        if (::testing::UnitTest::GetInstance()->Passed()) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A path in the scratch folder, unique to the running test.
inline std::string testTempPath(const std::string& name) {
    static const ScratchFolder folder;
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '_');  // parameterised tests are named "Name/Case"
    return folder.path() + "/" + test + "_" + name;
}

// Runs CV_GAME_BINARY with args (a shell word list), in the folder dir when one is given,
// after the shell commands in before (for example a ulimit).
inline GameRun runGame(const std::string& args, const std::string& dir = "", const std::string& before = "") {
    const std::string errFile = testTempPath("stderr.txt");
    const std::string cmd = (dir.empty() ? "" : "cd '" + dir + "' && ") + before + std::string(CV_GAME_BINARY) + " " +
                            args + " 2>" + errFile;
    GameRun r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) r.out.append(buf, n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(errFile);
    std::stringstream text;
    text << err.rdbuf();
    r.err = text.str();
    return r;
}

// The "NAME = VALUE" lines of --dump.
inline std::map<std::string, std::string> dumpOf(const std::string& out) {
    std::map<std::string, std::string> values;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (auto eq = line.find(" = "); eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 3);
    return values;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
