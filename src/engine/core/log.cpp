/*
 * Keeps recent log lines in memory and echoes them to one stream, the log file if open, else
 * stderr. All of it works on a single shared state, which has no lock. Turning the echo off
 * silences the file and the terminal but still records the line.
 */
#include "engine/core/log.h"

#include <fcntl.h>
#include <unistd.h>

namespace cv {
namespace {

struct LogState {
    std::deque<LogLine> lines;
    std::FILE* file = nullptr;
    bool echo = true;
    bool warningsToTerminal = false;
    ~LogState() {
        if (file) std::fclose(file);
    }
};

LogState& state() {
    // Built on first use, so logging works even from another file's static initialiser.
    static LogState s;
    return s;
}

const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    default: return "";
    }
}

}  // namespace

void Log::write(LogLevel level, std::string_view text) {
    LogState& s = state();
    if (s.lines.size() == kKeptLines) s.lines.pop_front();
    s.lines.push_back({level, std::string(text)});
    if (!s.echo) return;
    std::FILE* out = s.file ? s.file : stderr;
    // The length is passed along because a string_view need not end in a null character.
    std::fprintf(out, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
    if (!s.file) return;
    // Flushing each line keeps it in the file even if the program crashes next.
    std::fflush(s.file);
    if (s.warningsToTerminal && level != LogLevel::Info)
        std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
}

const std::deque<LogLine>& Log::lines() { return state().lines; }

bool Log::contains(std::string_view text) {
    for (const LogLine& line : state().lines)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

void Log::clear() { state().lines.clear(); }

bool Log::openFile(const std::string& path, bool fresh) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (fresh ? O_TRUNC : 0), 0644);
    std::FILE* f = fd >= 0 ? ::fdopen(fd, "a") : nullptr;
    if (!f) {
        if (fd >= 0) ::close(fd);
        return false;
    }
    LogState& s = state();
    // The old file is closed only once the new one is open, so a failure leaves the log as it was.
    if (s.file) std::fclose(s.file);
    s.file = f;
    return true;
}

void Log::setEcho(bool on) { state().echo = on; }

void Log::warningsToTerminal(bool on) { state().warningsToTerminal = on; }

}  // namespace cv
