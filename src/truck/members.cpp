// The one definition of this room's class-wide members with their values at process start,
// and their names in the shared context.
#include "truck/members.h"

#include "state/shared_context.h"
#include "truck/JControlledCar.h"
#include "truck/moveCarNow.h"
#include "truck/newsmoothfollow.h"
#include "truck/smooth.h"

// 0 lies below the first level, so GoodsReadout draws nothing while this value stands.
int JControlledCar::currentlevel = 0;
float JControlledCar::timeseconds = 0;
bool JControlledCar::finshpointnogoods = false;
// newsmoothfollow follows CubeCamara while this is 1 and topviewcamera for any other value.
int JControlledCar::camview = 1;
// While false, neither the level clock nor the goods readout runs; newsmoothfollow::onStart clears
// it again.
bool JControlledCar::started = false;
bool JControlledCar::ispaused = false;
bool JControlledCar::disableLoadDrag = false;
// These references start empty, so code that uses them has to test them first, as the follow
// camera does.
cv::Ref<cv::GameObject> JControlledCar::HelpPop;
cv::Ref<cv::GameObject> JControlledCar::CubeCamara;
cv::Ref<cv::GameObject> JControlledCar::topviewcamera;
cv::Ref<cv::GameObject> JControlledCar::levelfailpage;
cv::Ref<cv::GameObject> JControlledCar::levelfailbg;

// A clock that has run out also leaves 0 here, so 0 alone does not show that a run was lost.
int newsmoothfollow::qvtotalTime = 0;
float newsmoothfollow::startTime = 0;
// Holds the elapsed time negated: 12.5 seconds into the run it is -12.5, and the rounded value
// below is -12.
float newsmoothfollow::restSeconds = 0;
int newsmoothfollow::roundedRestSeconds = 0;
// Empty until newsmoothfollow::onStart stores the chosen or default template name.
std::string newsmoothfollow::selectedtruck;

float smooth::startTime = 0;
bool moveCarNow::startnow1 = false;
bool moveCarNow::startnow2 = false;
bool moveCarNow::startnow3 = false;
bool moveCarNow::startnow4 = false;

// Passes the address of each member under a "Class.member" name. The members are static, so these
// addresses stay valid for as long as the program runs.
void registerTruckMembers() {
    cv::NamedValues& t = sharedcontext::table();
    t.add("JControlledCar.currentlevel", &JControlledCar::currentlevel);
    t.add("JControlledCar.timeseconds", &JControlledCar::timeseconds);
    t.add("JControlledCar.finshpointnogoods", &JControlledCar::finshpointnogoods);
    t.add("newsmoothfollow.qvtotalTime", &newsmoothfollow::qvtotalTime);
    // In-level signals.
    t.add("smooth.startTime", &smooth::startTime);
    t.add("JControlledCar.camview", &JControlledCar::camview);
    t.add("JControlledCar.started", &JControlledCar::started);
    t.add("JControlledCar.ispaused", &JControlledCar::ispaused);
    t.add("JControlledCar.disableLoadDrag", &JControlledCar::disableLoadDrag);
    // Object references are entered through addHandle, unlike the plain values, which go straight
    // into the table.
    sharedcontext::addHandle("JControlledCar.HelpPop", &JControlledCar::HelpPop);
    sharedcontext::addHandle("JControlledCar.CubeCamara", &JControlledCar::CubeCamara);
    sharedcontext::addHandle("JControlledCar.topviewcamera", &JControlledCar::topviewcamera);
    sharedcontext::addHandle("JControlledCar.levelfailpage", &JControlledCar::levelfailpage);
    sharedcontext::addHandle("JControlledCar.levelfailbg", &JControlledCar::levelfailbg);
    t.add("newsmoothfollow.startTime", &newsmoothfollow::startTime);
    t.add("newsmoothfollow.restSeconds", &newsmoothfollow::restSeconds);
    t.add("newsmoothfollow.roundedRestSeconds", &newsmoothfollow::roundedRestSeconds);
    t.add("newsmoothfollow.selectedtruck", &newsmoothfollow::selectedtruck);
    t.add("moveCarNow.startnow1", &moveCarNow::startnow1);
    t.add("moveCarNow.startnow2", &moveCarNow::startnow2);
    t.add("moveCarNow.startnow3", &moveCarNow::startnow3);
    t.add("moveCarNow.startnow4", &moveCarNow::startnow4);
}
