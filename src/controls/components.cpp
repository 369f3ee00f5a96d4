// The data names of the controls room: the component types its scenes and templates name,
// each beside the class that runs it (the fields of each are listed by its describe()):
// the on-screen pedals, steering wheel and gear knob, the button sounds and the music switch.
#include "controls/components.h"

#include "controls/PlayAreaGUIContr.h"
#include "controls/Sound_RS.h"
#include "controls/SounsScript.h"
#include "controls/changetexture.h"
#include "controls/multitouch.h"
#include "controls/steering.h"
#include "controls/steerworking.h"
#include "controls/swipe1.h"
#include "engine/scene/component_registry.h"

void registerControlsComponents() {
    cv::ComponentRegistry& r = cv::ComponentRegistry::instance();
    r.add<multitouch>("multitouch");
    r.add<PlayAreaGUIContr>("PlayAreaGUIContr");
    r.add<changetexture>("changetexture");
    r.add<Sound_RS>("Sound_RS");
    r.add<SounsScript>("SounsScript");
    r.add<steerworking>("steerworking");
    r.add<steering>("steering");
    r.add<swipe1>("swipe1");
    // The lambda reads myscript when it is called, not here, because SounsScript fills it only in
    // its onStart.
    setClickSound([]() -> ClickSound* { return SounsScript::myscript.get(); });
}
