/*
 * Plays the click through the holder in SounsScript::myscript, or logs a warning naming the
 * calling script.
 */
#include "screens/button_click.h"

#include <string>

#include "controls/SounsScript.h"
#include "platform/core/log.h"

void playButtonClick(std::string_view script) {
    if (SounsScript* holder = SounsScript::myscript.get()) holder->playClick();
    else cv::Log::warning(std::string(script) + ": no click sound (SounsScript.myscript is not set)");
}
