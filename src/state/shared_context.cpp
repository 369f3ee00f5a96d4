// The one definition of the shared context with the values it holds when the process starts.
// The table below is built in this file after every member, so it records those values.
#include "state/shared_context.h"

#include "controls/PlayAreaGUIContr.h"
#include "controls/SounsScript.h"
#include "controls/Sound_RS.h"
#include "controls/changetexture.h"
#include "controls/multitouch.h"
#include "controls/steering.h"
#include "controls/steerworking.h"
#include "controls/swipe1.h"
#include "menus/SelectCar.h"
#include "state/Loading.h"
#include "state/selectlevel.h"
#include "truck/JControlledCar.h"
#include "truck/moveCarNow.h"
#include "truck/newsmoothfollow.h"
#include "truck/smooth.h"

int selectlevel::qvcurrentlevel = 1;
std::optional<std::string> selectlevel::qvlevelname;
int selectlevel::goodscount = 0;
int selectlevel::qvmaxtime = 120;

int JControlledCar::currentlevel = 0;
float JControlledCar::timeseconds = 0;
bool JControlledCar::finshpointnogoods = false;
int JControlledCar::camview = 0;
bool JControlledCar::started = false;
bool JControlledCar::ispaused = false;
bool JControlledCar::disableLoadDrag = false;
cv::Ref<cv::GameObject> JControlledCar::HelpPop;
cv::Ref<cv::GameObject> JControlledCar::CubeCamara;
cv::Ref<cv::GameObject> JControlledCar::topviewcamera;
cv::Ref<cv::GameObject> JControlledCar::levelfailpage;
cv::Ref<cv::GameObject> JControlledCar::levelfailbg;

int newsmoothfollow::qvtotalTime = 0;
float newsmoothfollow::startTime = 0;
float newsmoothfollow::restSeconds = 0;
int newsmoothfollow::roundedRestSeconds = 0;
std::string newsmoothfollow::selectedtruck;

std::optional<std::string> SelectCar::selectedbike;
std::string Loading::levelName = "";
bool Sound_RS::Sound = false;

bool multitouch::accelG = false;
bool multitouch::deAccelG = false;
bool multitouch::left = false;
bool multitouch::right = false;
bool multitouch::direct = false;
bool multitouch::gearG = false;
cv::Ref<cv::GameObject> multitouch::controls;
float steerworking::wheelAngle = 0;
bool changetexture::swipegear = false;
bool changetexture::park = false;
float steering::angle = 0;
bool swipe1::swipegear = false;
bool swipe1::park = false;
float smooth::startTime = 0;
cv::Ref<PlayAreaGUIContr> PlayAreaGUIContr::myScript;
bool moveCarNow::startnow1 = false;
bool moveCarNow::startnow2 = false;
bool moveCarNow::startnow3 = false;
bool moveCarNow::startnow4 = false;
cv::Ref<SounsScript> SounsScript::myscript;

namespace sharedcontext {
namespace {

template <class T>
void addHandle(cv::NamedValues& t, std::string name, cv::Ref<T>* ref) {
    t.addReadOnly(
        std::move(name),
        [ref] {
            const T* target = ref->get();
            if (!target) return std::string("none");
            if constexpr (std::is_same_v<T, cv::GameObject>) return target->name();
            else return target->gameObject().name();
        },
        [ref] { *ref = nullptr; });
}

cv::NamedValues build() {
    cv::NamedValues t;
    t.add("selectlevel.qvcurrentlevel", &selectlevel::qvcurrentlevel);
    t.add("selectlevel.qvlevelname", &selectlevel::qvlevelname);
    t.add("selectlevel.goodscount", &selectlevel::goodscount);
    t.add("selectlevel.qvmaxtime", &selectlevel::qvmaxtime);
    t.add("JControlledCar.currentlevel", &JControlledCar::currentlevel);
    t.add("JControlledCar.timeseconds", &JControlledCar::timeseconds);
    t.add("JControlledCar.finshpointnogoods", &JControlledCar::finshpointnogoods);
    t.add("newsmoothfollow.qvtotalTime", &newsmoothfollow::qvtotalTime);
    t.add("SelectCar.selectedbike", &SelectCar::selectedbike);
    t.add("Loading.levelName", &Loading::levelName);
    t.add("Sound_RS.Sound", &Sound_RS::Sound);
    // In-level signals.
    t.add("multitouch.accelG", &multitouch::accelG);
    t.add("multitouch.deAccelG", &multitouch::deAccelG);
    t.add("multitouch.left", &multitouch::left);
    t.add("multitouch.right", &multitouch::right);
    t.add("multitouch.direct", &multitouch::direct);
    t.add("multitouch.gearG", &multitouch::gearG);
    addHandle(t, "multitouch.controls", &multitouch::controls);
    t.add("steerworking.wheelAngle", &steerworking::wheelAngle);
    t.add("changetexture.swipegear", &changetexture::swipegear);
    t.add("changetexture.park", &changetexture::park);
    t.add("steering.angle", &steering::angle);
    t.add("swipe1.swipegear", &swipe1::swipegear);
    t.add("swipe1.park", &swipe1::park);
    t.add("smooth.startTime", &smooth::startTime);
    addHandle(t, "PlayAreaGUIContr.myScript", &PlayAreaGUIContr::myScript);
    t.add("JControlledCar.camview", &JControlledCar::camview);
    t.add("JControlledCar.started", &JControlledCar::started);
    t.add("JControlledCar.ispaused", &JControlledCar::ispaused);
    t.add("JControlledCar.disableLoadDrag", &JControlledCar::disableLoadDrag);
    addHandle(t, "JControlledCar.HelpPop", &JControlledCar::HelpPop);
    addHandle(t, "JControlledCar.CubeCamara", &JControlledCar::CubeCamara);
    addHandle(t, "JControlledCar.topviewcamera", &JControlledCar::topviewcamera);
    addHandle(t, "JControlledCar.levelfailpage", &JControlledCar::levelfailpage);
    addHandle(t, "JControlledCar.levelfailbg", &JControlledCar::levelfailbg);
    t.add("newsmoothfollow.startTime", &newsmoothfollow::startTime);
    t.add("newsmoothfollow.restSeconds", &newsmoothfollow::restSeconds);
    t.add("newsmoothfollow.roundedRestSeconds", &newsmoothfollow::roundedRestSeconds);
    t.add("newsmoothfollow.selectedtruck", &newsmoothfollow::selectedtruck);
    t.add("moveCarNow.startnow1", &moveCarNow::startnow1);
    t.add("moveCarNow.startnow2", &moveCarNow::startnow2);
    t.add("moveCarNow.startnow3", &moveCarNow::startnow3);
    t.add("moveCarNow.startnow4", &moveCarNow::startnow4);
    addHandle(t, "SounsScript.myscript", &SounsScript::myscript);
    return t;
}

cv::NamedValues g_table = build();

} // namespace

cv::NamedValues& table() { return g_table; }
void reset() { g_table.reset(); }

} // namespace sharedcontext
