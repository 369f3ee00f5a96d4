/*
 * Reads the stored lap time at start, then compares it each update with the finish line's best and
 * writes back any lower time. The GUI pass only draws the text made at the last change.
 */
#include "racekit/JBestLap.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/numbers.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/engine.h"

std::optional<float> JBestLap::parseTime(std::string_view text) {
    const std::optional<float> seconds = cv::parseNumber<float>(text);
    if (!seconds || *seconds <= 0) return std::nullopt;
    return seconds;
}

void JBestLap::onStart() {
    cv::PrefStore& prefs = cv::PrefStore::current();
    if (!prefs.hasKey(key)) return;
    // Text that isn't a time leaves record empty, so the first lap completed replaces it.
    record = parseTime(prefs.valueText(key));
    if (!record)
        cv::Log::warning("JBestLap: the stored best lap \"" + prefs.valueText(key) + "\" is not a time; none kept");
    else
        showRecord();
}

void JBestLap::showRecord() {
    std::snprintf(line_, sizeof line_, "Track record: %s", JFinish::FmtTime(*record).c_str());
}

void JBestLap::onUpdate() {
    // bestTime is not positive until a lap is done. An equal time isn't stored again: with a
    // record of 62.5, a best of 62.5 stops here and 61.9 goes on.
    if (!finish || finish->bestTime <= 0 || (record && finish->bestTime >= *record)) return;
    record = finish->bestTime;
    cv::PrefStore::current().setString(key, cv::shortestText(*record));
    cv::Log::info("new best lap " + JFinish::FmtTime(*record));
    showRecord();
}

void JBestLap::onGui() {
    cv::GuiSystem* gui = cv::GuiSystem::current();
    if (!gui || !record) return;
    const float W = static_cast<float>(engine().screen().width);
    gui->label({W - 144, 148, 160, 24}, line_);
}
