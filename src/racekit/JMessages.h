#pragma once
// A timed on-screen message list, newest first, that starts with a short keyboard help;
// H shows the help again.
#include <list>
#include <string>

#include "racekit/JMessageData.h"
#include "racekit/optional_skin.h"

class JMessages : public cv::Behaviour {
public:
    OptionalSkin skin;
    std::list<JMessageData> messages;  // newest first
    std::string version;               // shown in the help text

    static void describe(cv::TypeBuilder<JMessages>& t) {
        optionalSkinField(t, "skin", &JMessages::skin);
        t.field("version", &JMessages::version);
    }

    void onStart() override;
    void onGui() override;

    void ShowHelp();
    void AddMessage(const std::string& msg, float timeout);
    void AddMessage(const std::string& msg, float delay, float timeout);

private:
    float now() const;
};
