/*
 * Times laps from two kinds of trigger. The checkpoints, numbered at start, report through
 * PassPort, which moves targetPort on only when they are met in order. The first crossing of the
 * line starts the race; a later one ends a lap only if targetPort has gone past the last
 * checkpoint. The panel works out its running times from startTime and passTime.
 */
#include "racekit/JFinish.h"

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/engine.h"

// Until this has run, the checkpoints have no finish line to report to and ignore what enters
// them.
void JFinish::onStart() {
    for (size_t i = 0; i < ports.size(); ++i) {
        ports[i]->finish = this;
        ports[i]->nr = static_cast<int>(i);
    }
    if (ports.empty())
        cv::Log::warning("JFinish on \"" + gameObject().name() +
                         "\": no checkpoints; every crossing after the first counts as a lap");
}

float JFinish::now() const { return static_cast<float>(engine().clock().time()); }

// Compares rigid bodies, so any collider attached to the car's body matches.
bool JFinish::counts(const cv::Collider& other) {
    if (!who) {
        if (!noCarLogged_)
            cv::Log::error("JFinish on \"" + gameObject().name() + "\": no car (who) is set; no lap counts");
        noCarLogged_ = true;
        return false;
    }
    return other.attachedRigidbody() == who.get();
}

void JFinish::ClearPorts() {
    for (JPort* port : ports) port->passed = false;
    targetPort = 0;
}

// Tells whether the checkpoint counts as passed. With targetPort at 2, checkpoint 2 gives true and
// moves it to 3, checkpoint 1 gives true and changes nothing, and checkpoint 3 gives false.
bool JFinish::PassPort(int nr) {
    if (!started) return false;
    if (targetPort == nr) {
        targetPort = nr + 1;
        return true;
    }
    return nr < targetPort;
}

void JFinish::onTriggerEnter(cv::Collider& other) {
    if (!counts(other)) return;
    if (started) {
        if (targetPort < static_cast<int>(ports.size())) return;  // the lap is not complete
        ClearPorts();
        round += 1;
        // passTime still holds the start of the lap just ended, so it must be read before the next
        // line overwrites it.
        roundTime = now() - passTime;
        passTime = now();
        if (roundTime < bestTime || bestTime <= 0) bestTime = roundTime;
    } else {
        started = true;
        startTime = passTime = now();
    }
    // Reached on the first crossing as well as after each full lap, but not when checkpoints are
    // still open.
    if (spawnGhosts) spawnGhosts->DoSpawn();
}

// The next checkpoint due, or the line itself before the start and once all checkpoints are
// passed.
cv::vec3 JFinish::Target() const {
    if (started && targetPort < static_cast<int>(ports.size()))
        return ports[static_cast<size_t>(targetPort)]->transform().position();
    return transform().position();
}

namespace {

using Line = char[64];

// prefix followed by the time as FmtTime writes it, without touching the heap.
void timeLine(Line& out, const char* prefix, float t) {
    // For 65.25 this gives 1 minute and 5.25 seconds, written "1:05.25"; the extra "0" keeps the
    // seconds two digits wide before the point.
    const int minutes = static_cast<int>(t / 60);
    float s = std::fmod(t, 60.0f);
    if (s < 0) s += 60;
    std::snprintf(out, sizeof out, "%s%d:%s%.2f", prefix, minutes, s < 10 ? "0" : "", static_cast<double>(s));
}

}  // namespace

std::string JFinish::FmtTime(float t) {
    Line line;
    timeLine(line, "", t);
    return line;
}

void JFinish::onGui() {
    cv::GuiSystem* gui = cv::GuiSystem::current();
    if (!gui) return;
    applySkin(*gui, guiskin);
    const float W = static_cast<float>(engine().screen().width);
    const cv::GuiRect area{W - 144, 16, 128, 128};
    if (started) {
        Line line;
        // round counts completed laps, so the one being driven is one higher.
        std::snprintf(line, sizeof line, "Round %d", round + 1);
        gui->beginArea(area, line, gui->skin().window);
        timeLine(line, "Total time: ", now() - startTime);
        gui->layoutLabel(line);
        timeLine(line, "Round time: ", now() - passTime);
        gui->layoutLabel(line);
        if (roundTime > 0) {
            timeLine(line, "Last round: ", roundTime);
            gui->layoutLabel(line);
        }
        if (bestTime > 0) {
            timeLine(line, "Best round: ", bestTime);
            gui->layoutLabel(line);
        }
    } else {
        gui->beginArea(area, "Controls:", gui->skin().window);
        gui->layoutLabel("Use left-right arrow keys to steer, up-down to accelerate, decelerate and space to brake.");
    }
    gui->endArea();
}
