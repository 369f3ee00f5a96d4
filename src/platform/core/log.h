#pragma once
// The game log: every line is kept in memory (tests read it back) and echoed
// to stderr or to a file chosen on the command line.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace cv {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, std::string_view text);

    // Lines written since start or the last clear().
    static const std::vector<LogLine>& lines();
    static bool contains(std::string_view text);
    static void clear();

    // Echo to this file instead of stderr; returns false when it cannot be opened.
    static bool openFile(const std::string& path);
    // Keep lines in memory only (tests that expect errors stay quiet).
    static void setEcho(bool on);
};

} // namespace cv
