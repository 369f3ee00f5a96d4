#pragma once
// Several games on one machine at once: each a child process that starts when all are forked.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include "engine/core/log.h"

// Runs play(0) .. play(count - 1), each in a process of its own with a quiet log; returns how
// many games failed (play returned false, something was logged, or the process died).
inline int gamesAtOnce(int count, const std::function<bool(int game)>& play) {
    int gate[2];
    if (pipe(gate) != 0) return count;
    std::vector<pid_t> games;
    for (int g = 0; g < count; ++g) {
        const pid_t child = fork();
        if (child == 0) {
            cv::Log::setEcho(false);
            close(gate[1]);
            char go;
            if (read(gate[0], &go, 1) != 0) _exit(3);  // all start when the gate closes
            const bool played = play(g);
            _exit(played && cv::Log::lines().empty() ? 0 : 1);
        }
        if (child > 0) games.push_back(child);
    }
    close(gate[0]);
    close(gate[1]);
    int failed = count - static_cast<int>(games.size());
    for (pid_t child : games) {
        int status = 0;
        waitpid(child, &status, 0);
        failed += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    return failed;
}
