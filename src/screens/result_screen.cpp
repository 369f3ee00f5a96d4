#include "screens/result_screen.h"

#include "base/scene_lookup.h"
#include "base/sizing.h"
#include "platform/scene/engine.h"

void restoreGameClock() { cv::Engine::current().clock().setTimeScale(1); }

cv::GuiTexture* sizedElement(const char* script, const char* name, float pageres, float minscreen) {
    cv::GuiTexture* element = findElement(script, "set-up", name);
    if (element) referenceSizing(*element, pageres, minscreen);
    return element;
}

void moveElement(cv::GuiTexture* element, cv::TweenArgs args) {
    if (element) cv::tween::moveTo(element->gameObject(), args);
}

void fadeElement(cv::GuiTexture* element, cv::TweenArgs args) {
    if (element) cv::tween::fadeTo(element->gameObject(), args);
}

void withdraw(std::initializer_list<cv::GuiTexture**> buttons) {
    for (cv::GuiTexture** button : buttons) {
        if (*button) (*button)->gameObject().setActive(false);
        *button = nullptr;
    }
}
