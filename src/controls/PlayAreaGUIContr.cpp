#include "controls/PlayAreaGUIContr.h"

#include "base/scene_lookup.h"
#include "state/shared_context.h"

void PlayAreaGUIContr::onStart() {
    myScript = this;
    Is_Paused = false;
    const char* names[] = {"pause", "NewPlayareabtns", "timerpatch"};
    for (size_t i = 0; i < PlayAreaObj.size(); ++i) PlayAreaObj[i] = findObject("PlayAreaGUIContr", "start", names[i]);
    // The driving controls and the clock wait for the Start button and the clock. A Start
    // tapped within the first 0.2 s has shown them already, and they stay for the run.
    invoke(
        [this] {
            if (sharedcontext::flag("JControlledCar.started")) return;
            for (size_t i : {size_t{2}, size_t{1}})
                if (cv::GameObject* o = PlayAreaObj[i].get()) o->setActive(false);
        },
        0.2f);
}

void PlayAreaGUIContr::On_GUI() {
    setShown(true);
    Is_Paused = false;
}

void PlayAreaGUIContr::Off_GUI() {
    setShown(false);
    Is_Paused = true;
}

void PlayAreaGUIContr::setShown(bool shown) {
    for (const cv::Ref<cv::GameObject>& o : PlayAreaObj)
        if (o) o->setActive(shown);
}
