/*
 * Keeps one reader function for the whole program and calls it anew at each click; no reader
 * counts as no holder.
 */
#include "base/button_click.h"

#include <string>

#include "engine/core/log.h"

namespace {
ClickSoundReader g_reader = nullptr;
}

void setClickSound(ClickSoundReader reader) { g_reader = reader; }

void playButtonClick(std::string_view script) {
    if (ClickSound* holder = g_reader ? g_reader() : nullptr)
        holder->playClick();
    else
        cv::Log::warning(std::string(script) + ": no click sound (SounsScript.myscript is not set)");
}
