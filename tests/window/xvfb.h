#pragma once
// A private X server for real-window tests: Xvfb on a display number it picks itself.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

class Xvfb {
public:
    // Whether the X server (and xdotool, for clicks) can be run here.
    static bool installed(const char* program = "Xvfb") {
        return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
    }

    // Starts the server; display() is empty when it did not come up.
    Xvfb() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes its display number once it accepts clients.
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Openbox on a display, for what only a window manager does (minimising, restoring).
class WindowManager {
public:
    // Starts it and waits until it manages the display; ready() is false when it did not.
    WindowManager(const std::string& display, const std::string& readyFile) {
        std::filesystem::remove(readyFile);
        pid_ = fork();
        if (pid_ == 0) {
            setenv("DISPLAY", display.c_str(), 1);
            const std::string startup = "touch '" + readyFile + "'";
            if (!std::freopen("/dev/null", "w", stderr)) _exit(127);  // it speaks of its missing menus
            execlp("openbox", "openbox", "--sm-disable", "--startup", startup.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!ready_ && std::chrono::steady_clock::now() < end) {
            ready_ = std::filesystem::exists(readyFile);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    ~WindowManager() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    bool ready() const { return ready_; }

private:
    pid_t pid_ = -1;
    bool ready_ = false;
};
