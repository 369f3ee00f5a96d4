// The data names of the menus room: the component types its scenes name, each beside the
// class that runs it (the fields of each are listed by its describe()): the menu pages, the
// showroom and its motion scripts, the level and world pickers, the shop and service
// buttons, and the accepted inert names.
#include "menus/components.h"

#include "menus/AdTimer.h"
#include "menus/GPlus.h"
#include "menus/LevelSelection_GUi.h"
#include "menus/QuitPanel.h"
#include "menus/SelectCar.h"
#include "menus/ShowroomTruck.h"
#include "menus/Store.h"
#include "menus/TapAction.h"
#include "menus/controlspage.h"
#include "menus/inert_scripts.h"
#include "menus/menu.h"
#include "menus/level_picker.h"
#include "menus/menu_music.h"
#include "menus/service_scripts.h"
#include "menus/settings.h"
#include "menus/settingsnew.h"
#include "menus/showroom_motion.h"
#include "menus/worldselection.h"
#include "engine/scene/component_registry.h"

void registerMenusComponents() {
    cv::ComponentRegistry& r = cv::ComponentRegistry::instance();
    r.add<AdTimer>("AdTimer");
    r.add<menu>("menu");
    r.add<MenuMusic>("MenuMusic");
    r.add<TapAction>("TapAction");
    r.add<controlspage>("controlspage");
    r.add<QuitPanel>("QuitPanel");
    r.add<settingsnew>("settingsnew");
    r.add<settings>("settings");
    r.add<SelectCar>("SelectCar");
    r.add<ShowroomTruck>("ShowroomTruck");
    r.add<Rotate>("Rotate");
    r.add<Rotate1>("Rotate1");
    r.add<TyreLeft>("TyreLeft");
    r.add<FrontRight>("FrontRight");
    r.add<TyreRotate1>("TyreRotate1");
    r.add<carRevolveAnim>("carRevolveAnim");
    r.add<ArrowPanelAnimation>("ArrowPanelAnimation");
    r.add<Store>("Store");
    r.add<LevelPicker>("selectlevel");
    r.add<worldselection>("worldselection");
    r.add<LevelSelection_GUi>("LevelSelection_GUi");
    r.add<Store_RS>("Store_RS");
    r.add<AdsShow>("AdsShow");
    r.add<GPlus>("GPlus");
    r.add<PrivacyOpen>("PrivacyOpen");
    r.add<FullScreen>("FullScreen");

    // The accepted inert names (menus/inert_scripts.h): they do nothing, and are registered only
    // so that every file naming one loads.
    r.add<dummyscript>("dummyscript");
    r.add<NewBehaviourScript>("NewBehaviourScript");
    r.add<upgraderoate>("upgraderoate");
    r.add<TruckSelection_MyScript>("TruckSelection_MyScript");
}
