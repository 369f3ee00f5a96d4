#pragma once
// Keeps the best lap ever driven on a track in the preference store under key (a text
// holding seconds) and shows it under the finish line's panel. A stored value that is not
// a finite positive number counts as none.
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/ref.h"
#include "racekit/JFinish.h"

class JBestLap : public cv::Behaviour {
public:
    cv::Ref<JFinish> finish;
    std::string key = "RacetrackBestLap";

    static void describe(cv::TypeBuilder<JBestLap>& t) {
        t.field("finish", &JBestLap::finish).field("key", &JBestLap::key);
    }

    void onStart() override;
    void onUpdate() override;
    void onGui() override;

    // Seconds from a stored text; none unless it is a finite positive number.
    static std::optional<float> parseTime(std::string_view text);
    std::optional<float> record;  // the best lap stored

private:
    void showRecord();
    char line_[64] = "";  // the shown line, made when the record changes
};
