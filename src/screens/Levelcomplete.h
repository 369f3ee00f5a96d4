#pragma once
// The level complete screen (scene "levelcomplete"): rates the run, adds its points to the
// stored score, unlocks the next level, slides its board, buttons and the earned medal in
// and, two seconds later, shows the four score figures. Home, retry, next and more games act;
// the sign-in and Facebook buttons do not.
#include <array>
#include <string>

#include "screens/score_screen.h"

class Levelcomplete : public ScoreScreen {
public:
    static int levelscore;   // the medal's points of the last rated run
    static int unlocklevel;  // the level played + 1

    bool dispscore = false;  // the score figures are shown

    cv::GuiTexture* background = nullptr;
    cv::GuiTexture* lcbox = nullptr;
    cv::GuiTexture* title = nullptr;
    cv::GuiTexture* next = nullptr;
    cv::GuiTexture* home = nullptr;
    cv::GuiTexture* mgames = nullptr;
    cv::GuiTexture* retry = nullptr;
    cv::GuiTexture* fb = nullptr;
    cv::GuiTexture* google = nullptr;
    cv::GuiTexture* bronze = nullptr;
    cv::GuiTexture* silver = nullptr;
    cv::GuiTexture* gold = nullptr;

    const cv::vec3 _titlePos{0.28f, 0.75f, 1};
    const cv::vec3 _lvlcomplBoardpos{0.17f, 0.115f, 0};
    const cv::vec3 _homepos{0.28f, 0.16f, 1};
    const cv::vec3 _retrypos{0.4f, 0.52f, 1};
    const cv::vec3 _nextpos{0.527f, 0.4f, 1};
    const cv::vec3 _mgamespos{0.65f, 0.28f, 1};
    const cv::vec3 _googlepos{0.03f, 0.25f, 2};
    const cv::vec3 _medalpos{0.6f, 0.48f, 1};  // _bronzepos, _silverpos and _goldpos alike

    static void describe(cv::TypeBuilder<Levelcomplete>& t) {
        t.field<const cv::Font*>("scoreFont", &Levelcomplete::scoreFont);
    }

    void onCreate() override;
    void onGui() override;

    void showRating() override;
    void ScorePushing();
    void Ad_LvlCmplt_RunAction();

protected:
    void MovementControl(cv::vec2 position) override;
    void offerButtons() override;

private:
    cv::Routine delayforscoredisplay();
    void findElements();
    void startIntro();

    bool waitStarted_ = false;
    std::array<std::string, 4> figures_;  // the four label texts, made once
};
