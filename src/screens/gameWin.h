#pragma once
// The game won screen (scene "Gamewin", also opened as "GameWin"): rates and scores the last
// run as the level complete screen does, shows the running score, drops the earned star and
// offers home, replay and rate-us beside buttons without an action.
#include <string>
#include <string_view>

#include "screens/score_screen.h"

class gameWin : public ScoreScreen {
public:
    static int levelscore;  // its own, separate from Levelcomplete's
    static int unlocklevel;
    // Set by the level complete screen's next button: the run it opens this screen for has
    // been scored there already, so this screen shows it without adding its points again.
    static bool scoredByLevelComplete;

    bool rateUsclicked = false;
    const cv::Texture* GsignedIn = nullptr;  // sign-in picture after a sign-in, assigned in the scene

    cv::GuiTexture* background = nullptr;
    cv::GuiTexture* rateUs = nullptr;
    cv::GuiTexture* home = nullptr;
    cv::GuiTexture* mgames = nullptr;
    cv::GuiTexture* retry = nullptr;
    cv::GuiTexture* fb = nullptr;
    cv::GuiTexture* lboard = nullptr;
    cv::GuiTexture* google = nullptr;
    cv::GuiTexture* achiev = nullptr;
    cv::GuiTexture* star1 = nullptr;
    cv::GuiTexture* star2 = nullptr;
    cv::GuiTexture* star3 = nullptr;

    const cv::vec3 _initratepos{0.7f, -1, 1};
    const cv::vec3 _initlboardpos{0.07f, -1, 1};
    const cv::vec3 _initgpos{0.05f, -1, 2};
    const cv::vec3 _initachpos{0.15f, -1, 1};
    const cv::vec3 _homepos{0.04f, 0.16f, 1};
    const cv::vec3 _retrypos{0.47f, 0.31f, 10};
    const cv::vec3 _mgamespos{0.84f, 0.16f, 1};
    const cv::vec3 _fbpos{0.36f, 0.1f, 1};
    const cv::vec3 _lboardpos{0.15f, 0.15f, 1};
    const cv::vec3 _googlepos{0.05f, 0.25f, 1};
    const cv::vec3 _achpos{0.05f, 0.15f, 1};
    const cv::vec3 _ratepos{0.7f, 0.05f, 1};
    const float _starY = 0.5f;  // _star1pos, _star2pos and _star3pos: y only

    static void describe(cv::TypeBuilder<gameWin>& t) {
        t.field<const cv::Font*>("scoreFont", &gameWin::scoreFont).field("GsignedIn", &gameWin::GsignedIn);
    }

    void onCreate() override;
    void onGui() override;
    void showRating() override;
    // The sign-in success handler; no sign-in service calls it.
    void authenticationSucceededEvent(std::string_view param);

protected:
    void MovementControl(cv::vec2 position) override;
    void offerButtons() override;

private:
    void findElements();
    void startIntro();

    std::string scoreText_;
};
