#pragma once
// The player's truck. Each frame it turns the on-screen controls into a direct push along
// its forward axis (its local -z), a direct turn and drivetrain input with an automatic
// gearbox. It also keeps the level rules (goods, contacts, dead points), the in-level fail
// page and the pause, camera and Start buttons. Its class-wide members carry the run's
// state to the follow camera, the level clock and the result screens.
#include <optional>
#include <string_view>

#include "engine/gui/draw_list.h"
#include "engine/gui/gui_texture.h"
#include "engine/scene/ref.h"
#include "drivetrain/JCar.h"
#include "truck/cargo_carrier.h"

class JControlledCar : public JCar {
public:
    // Driving.
    bool automatic = true;
    bool automaticGears() const override { return automatic; }
    float shiftDownRPM = 1500;
    float shiftUpRPM = 2700;
    bool isaccelarate = false;
    bool isbrake = false;
    float steeringangle = 0;  // degrees
    bool isreverse = false;
    float speed = 0;         // of the direct push, distance per second
    bool showStart = true;   // Start still shown; the body is held still meanwhile
    float cargoHold = 0.8f;  // share of the direct push the bed's grip passes on to the load (cargo_carrier.h)

    // Level screens and buttons, found when the truck is created.
    cv::GuiTexture* pausesymbol = nullptr;
    cv::GuiTexture* pausebg = nullptr;
    cv::vec3 _pauseposqv{0, 0, 1};
    cv::GuiTexture* replay = nullptr;
    cv::GuiTexture* homebtn = nullptr;
    cv::GuiTexture* mgamesbtn = nullptr;
    const cv::Texture* camsymbol = nullptr;
    const cv::Texture* startBtnTex = nullptr;
    cv::GameObject* light = nullptr;

    static void describe(cv::TypeBuilder<JControlledCar>& t) {
        JCar::describe(t);
        t.field("automatic", &JControlledCar::automatic)
            .field("shiftDownRPM", &JControlledCar::shiftDownRPM)
            .field("shiftUpRPM", &JControlledCar::shiftUpRPM)
            .field("camsymbol", &JControlledCar::camsymbol)
            .field("cargoHold", &JControlledCar::cargoHold, cv::Bounds<float>{0, 1});
    }

    // --- the rules, as plain functions ---
    // The level number of a level scene ("LEVEL7" gives 7); none when the name carries none.
    static std::optional<int> levelOfScene(std::string_view sceneName);
    // The object "Light" is on in levels 4, 6 and 8 only.
    static bool lightOn(int level) { return level == 4 || level == 6 || level == 8; }
    // The scene a destination contact opens; null for a level outside the tables.
    static const char* destinationScene(int level, int goods);
    // The camera button: 1 becomes 3 and 3 becomes 1.
    static int nextCamView(int view);

    struct PedalResult {
        float accel = 0;
        std::optional<float> drag;  // the body's drag, when the pedals set it
    };
    // One frame of pedals: the accelerator adds dt to the push speed, the brake stops it.
    static PedalResult pedals(bool accelerator, bool brake, bool reverse, float dt, float& pushSpeed);

    // --- behaviour ---
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onGui() override;
    void onContact(const cv::Collision& collision) override;
    void onTriggerEnter(cv::Collider& other) override;
    // Leaving the game (another window, minimised, the page hidden) pauses a run.
    void onApplicationPause(bool background) override;
    void tapAt(cv::vec2 p);

    // Freezes the level under the in-level fail page.
    static void LevelFail();
    // The in-game advert hook; no script runs it.
    void Ad_InGame_RunAction();

    // Carried across scenes.
    static int currentlevel;        // number of the level scene being played
    static float timeseconds;       // whole seconds since the run started
    static bool finshpointnogoods;  // destination reached without enough goods

    // Signals within a level scene.
    static int camview;   // camera mode, 1 or 3
    static bool started;  // Start pressed in this run
    static bool ispaused;
    static bool disableLoadDrag;  // run in progress
    static cv::Ref<cv::GameObject> HelpPop;
    static cv::Ref<cv::GameObject> CubeCamara;
    static cv::Ref<cv::GameObject> topviewcamera;
    static cv::Ref<cv::GameObject> levelfailpage;
    static cv::Ref<cv::GameObject> levelfailbg;

private:
    void keyboard();
    // The in-level controls a key or the controller may press now (base/focus.h).
    void offerButtons();
    // The rectangles of the camera and Start buttons (GUI space) at this screen size.
    static cv::GuiRect cameraButton();
    static cv::GuiRect startButton();
    bool cameraShown() const;
    void pushAndTurn(float dt);
    void pressStart();
    // The pause button: the clock and the sound stop under the pause panel.
    void pause();
    cv::RigidBody* body() const;

    CargoCarrier load_;
    int startGoods_ = 0;  // the goods loaded when the run began, for the fail reason
};
