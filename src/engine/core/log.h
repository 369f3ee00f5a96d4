#pragma once
// The game log: the latest lines are kept in memory (tests and scenario expectations read
// them back) and every line is echoed to stderr or to a file; while a file takes the log,
// the terminal can still be given the warnings and errors.
#include <cstddef>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>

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

    // The memory keeps this many lines; older ones go, so a long run stays bounded.
    static constexpr std::size_t kKeptLines = 10000;

    // The latest lines written since start or the last clear(), oldest first.
    static const std::deque<LogLine>& lines();
    static bool contains(std::string_view text);
    static void clear();

    // Echo to this file instead of stderr, emptied first when fresh; returns false when it
    // cannot be opened. Every line goes to the file's end as it is at that moment, so games
    // that share the file (a second game started while one runs) add to it in turn and never
    // write over each other (a fresh start empties it, and the other game goes on at the end).
    [[nodiscard]] static bool openFile(const std::string& path, bool fresh);
    // While a file takes the log, warnings and errors also go to stderr.
    static void warningsToTerminal(bool on);
    // Keep lines in memory only (tests that expect errors stay quiet).
    static void setEcho(bool on);
};

}  // namespace cv
