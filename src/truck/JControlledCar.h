#pragma once
// The player's truck. Its class-wide members carry the run's state to the follow
// camera, the level clock and the result screens.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class JControlledCar : public cv::Behaviour {
public:
    // Carried across scenes.
    static int currentlevel;         // number of the level scene being played
    static float timeseconds;        // whole seconds since the run started
    static bool finshpointnogoods;   // destination reached without enough goods

    // Signals within a level scene.
    static int camview;              // camera mode, 1 or 3
    static bool started;             // Start pressed in this run
    static bool ispaused;
    static bool disableLoadDrag;     // run in progress
    static cv::Ref<cv::GameObject> HelpPop;
    static cv::Ref<cv::GameObject> CubeCamara;
    static cv::Ref<cv::GameObject> topviewcamera;
    static cv::Ref<cv::GameObject> levelfailpage;
    static cv::Ref<cv::GameObject> levelfailbg;
};
