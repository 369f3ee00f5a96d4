// The one definition of this room's class-wide members with their values at process start,
// and their names in the shared context.
#include "controls/members.h"

#include "controls/PlayAreaGUIContr.h"
#include "controls/Sound_RS.h"
#include "controls/SounsScript.h"
#include "controls/changetexture.h"
#include "controls/multitouch.h"
#include "controls/steering.h"
#include "controls/steerworking.h"
#include "controls/swipe1.h"
#include "state/shared_context.h"

// Holds only until a Sound_RS starts, which sets it to true and the volume to full.
bool Sound_RS::Sound = false;
// These flags are static and so outlive a scene; multitouch::onStart puts them back to these same
// values.
bool multitouch::accelG = false;
bool multitouch::deAccelG = false;
bool multitouch::left = false;
bool multitouch::right = false;
bool multitouch::direct = true;  // straight ahead until a steering button says otherwise
bool multitouch::gearG = false;
// Empty until multitouch::onStart looks the panel up; while it is empty, pressAt ignores presses
// and steerworking draws no wheel.
cv::Ref<cv::GameObject> multitouch::controls;
float steerworking::wheelAngle = 0;
bool changetexture::swipegear = false;
bool changetexture::park = false;
float steering::angle = 0;
// swipe1::onStart changes this to true, so the gate begins a scene with its lever down.
bool swipe1::swipegear = false;
bool swipe1::park = false;
cv::Ref<PlayAreaGUIContr> PlayAreaGUIContr::myScript;
cv::Ref<SounsScript> SounsScript::myscript;

// Registers members by address under "Class.member" names. Such a name is matched as a string, so
// renaming a member here means changing the code that asks for it too.
void registerControlsMembers() {
    cv::NamedValues& t = sharedcontext::table();
    t.add("Sound_RS.Sound", &Sound_RS::Sound);
    // In-level signals.
    t.add("multitouch.accelG", &multitouch::accelG);
    t.add("multitouch.deAccelG", &multitouch::deAccelG);
    t.add("multitouch.left", &multitouch::left);
    t.add("multitouch.right", &multitouch::right);
    t.add("multitouch.direct", &multitouch::direct);
    t.add("multitouch.gearG", &multitouch::gearG);
    // Ref members are registered through addHandle, the plain bools and floats through the table's
    // own add.
    sharedcontext::addHandle("multitouch.controls", &multitouch::controls);
    t.add("steerworking.wheelAngle", &steerworking::wheelAngle);
    t.add("changetexture.swipegear", &changetexture::swipegear);
    t.add("changetexture.park", &changetexture::park);
    t.add("steering.angle", &steering::angle);
    t.add("swipe1.swipegear", &swipe1::swipegear);
    t.add("swipe1.park", &swipe1::park);
    sharedcontext::addHandle("PlayAreaGUIContr.myScript", &PlayAreaGUIContr::myScript);
    sharedcontext::addHandle("SounsScript.myscript", &SounsScript::myscript);
}
