#pragma once
#include <optional>
#include <ostream>
#include <string>

#include "engine/scene/engine.h"
#include "engine/scene/ref.h"

class JControlledCar;

// Keeps the player truck's pose as it was in the last frame the truck was in the scene, so that
// a run that ends on a result screen still tells where the truck got to.
class TruckPose : public cv::EngineSystem {
public:
    explicit TruckPose(cv::Engine& engine) : engine_(engine) {}
    void draw() override;
    void sceneLoaded() override;

    struct Pose {
        cv::vec3 position;
        cv::quat rotation;
    };
    const std::optional<Pose>& last() const { return last_; }

private:
    cv::Engine& engine_;
    std::optional<Pose> last_;
    // The camera makes the truck as the scene starts; a scene without one by its third frame
    // has none, and is not searched again.
    cv::Ref<JControlledCar> truck_;
    int searchesLeft_ = 3;
};

// "scene = NAME", every shared value as "CLASS.MEMBER = VALUE", every stored key as "pref.KEY = VALUE",
// and once a player truck was seen its last pose, "truck.position = X, Y, Z" and "truck.rotation =
// X, Y, Z, W" (a quaternion), each number printed so that it reads back as the same float.
void printDump(cv::Engine& engine, std::ostream& out, const TruckPose& truck);

// Prints "cargovane: cannot write WHAT" on stderr and returns 1, the status of a run whose
// output (a dump, a screenshot) did not reach its file.
int writeFailed(const std::string& what);
// status, or writeFailed when standard output could not take what was printed (a full disk
// or device).
int outputStatus(int status);
