#pragma once
// The commands of a scenario file in tests/scenarios without its expectations and its quit,
// so that a test can carry the drive on with lines of its own.
#include <fstream>
#include <sstream>
#include <string>

inline std::string driveOf(const std::string& scenario) {
    std::ifstream in(std::string(CV_TEST_DIR) + "/scenarios/" + scenario);
    std::string lines;
    for (std::string line; std::getline(in, line);)
        if (line.find("expect-") == std::string::npos && line.find(" quit") == std::string::npos) lines += line + "\n";
    return lines;
}
