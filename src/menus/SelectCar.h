#pragma once
// The truck selection showroom: five trucks in a row under Trucks; Next and Previous slide
// the row, a lock overlay marks a locked truck. Tapping a free truck picks it and starts the
// chosen level through the loading scene; tapping a locked one opens the store. On opening,
// the trucks earned by level progress are granted.
#include <array>
#include <optional>
#include <string>

#include "engine/gui/gui_texture.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

class SelectCar : public cv::Behaviour {
public:
    static constexpr int truckCount = 5;
    struct Truck {
        const char* model;         // name of the tappable model
        const char* templateName;  // value given to selectedbike
        const std::string* key;    // unlock key; null: always free
        float x;                   // x of Trucks with this truck in front
    };
    static const std::array<Truck, truckCount> trucks;

    cv::GameObject* Trucks = nullptr;
    cv::GuiTexture* UnLockText2 = nullptr;
    cv::GuiTexture* UnLockText4 = nullptr;
    cv::GuiTexture* UnLockText6 = nullptr;
    cv::GuiTexture* UnLockText8 = nullptr;
    std::vector<cv::GuiTexture*> TruckLock;  // overlays of trucks 2 to 5

    int clickCount = 0;
    cv::vec3 Btn_Next_Pos{0.86f, 0.4f, 5};
    cv::vec3 Btn_Prev_Pos{0.02f, 0.4f, 5};
    cv::vec3 _inittitlepos{0.272f, 1.4f, 0}, _titlepos{0.272f, 0.77f, 0};
    cv::vec3 _inithomepos{-1, 0.07f, 1}, _homepos{0.02f, 0.02f, 1};
    float buildTexPageWidth = 1280, buildTexPageHeight = 800;

    static void describe(cv::TypeBuilder<SelectCar>& t) {
        t.field("Trucks", &SelectCar::Trucks)
            .field("UnLockText2", &SelectCar::UnLockText2)
            .field("UnLockText4", &SelectCar::UnLockText4)
            .field("UnLockText6", &SelectCar::UnLockText6)
            .field("UnLockText8", &SelectCar::UnLockText8)
            .field("TruckLock", &SelectCar::TruckLock);
    }

    // Template of the chosen truck; none means "truck1_CVNew".
    static std::optional<std::string> selectedbike;

    // Grants trucks 2..5 when LevelsUnlocked reaches 3, 5, 7, 9; creates the missing keys as "false".
    static void CheckMyTruckLocks();
    // A truck is free when it has no key or its key holds exactly "true".
    static bool unlocked(const Truck& truck);

    void onCreate() override;
    void onUpdate() override;
    void Sizer(const char* Name, float textureWidth, float textureHeight);
    void TruckPosition();
    void goToOtherLevel();

private:
    void MovementControl(cv::vec2 position);
    void pick(const Truck& truck);

    cv::GuiTexture* homebtn = nullptr;
    cv::GuiTexture* title = nullptr;
    cv::GuiTexture* Btn_Next_Gui = nullptr;
    cv::GuiTexture* Btn_Prev_Gui = nullptr;
    std::array<cv::GameObject*, truckCount> models_{};  // the tappable trucks, found at set-up
};
