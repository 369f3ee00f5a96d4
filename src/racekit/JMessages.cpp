/*
 * Keeps lines stamped with a start and an end in game time, adding each at the front. The GUI pass
 * draws those whose start has come and then removes an expired one.
 */
#include "racekit/JMessages.h"

#include "engine/scene/engine.h"

float JMessages::now() const { return static_cast<float>(engine().clock().time()); }

void JMessages::onStart() {
    messages.clear();
    ShowHelp();
}

void JMessages::AddMessage(const std::string& msg, float timeout) { AddMessage(msg, 0, timeout); }

void JMessages::AddMessage(const std::string& msg, float delay, float timeout) {
    const float start = now() + delay;
    // At time 5, a delay of 60 and a timeout of 60 show the line from 65 to 125.
    messages.push_front({msg, start, start + timeout});
}

// Clears all messages, not only old help. As each line goes to the front, the last key listed is
// drawn above the others, with the version above them. The hint about h waits 60 seconds, so it
// appears as the version line runs out.
void JMessages::ShowHelp() {
    messages.clear();
    for (const char* line :
         {"r to reset car", "page up/page down to switch gear", "g toggles manual/automatic gears",
          "t cycles through all-, back- and frontdrive", "spacebar for brake", "arrows for steering, gas"})
        AddMessage(line, 10);
    AddMessage("JCar: " + version, 60);
    AddMessage("press h to get short help", 60, 60);
}

void JMessages::onGui() {
    cv::GuiSystem* gui = cv::GuiSystem::current();
    if (!gui) return;
    applySkin(*gui, skin);
    if (engine().input().keyDown("h")) ShowHelp();
    if (messages.empty()) return;
    const float t = now();
    gui->beginArea({160, 16, 420, static_cast<float>(engine().screen().height) - 32});
    // Only remembered during the loop and erased after it, since erasing the current element would
    // break the iterator. It ends on the last match, the line added earliest.
    auto expired = messages.end();
    for (auto it = messages.begin(); it != messages.end(); ++it) {
        if (it->startTime <= t) gui->layoutLabel(it->str);
        if (it->endTime < t) expired = it;
    }
    gui->endArea();
    if (expired != messages.end()) messages.erase(expired);  // one a pass
}
