/*
 * Remembers where the truck was and prints the end state of a run as "name = value" lines. The
 * pose is recorded while frames are drawn, and printing only reads the last one recorded, so the
 * two need not happen in the same scene.
 */
#include "app/dump.h"

#include <cstdio>
#include <iostream>

#include "engine/prefs/pref_store.h"
#include "state/shared_context.h"
#include "truck/JControlledCar.h"

namespace {

// Nine significant digits tell every float apart.
std::string exact(std::initializer_list<float> values) {
    std::string out;
    for (float v : values) {
        char text[32];
        // 0.1f, for example, prints as 0.100000001.
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
        out += (out.empty() ? "" : ", ") + std::string(text);
    }
    return out;
}

}  // namespace

void TruckPose::sceneLoaded() {
    // The last pose is kept across the load; only the search for a truck starts afresh.
    truck_ = nullptr;
    searchesLeft_ = 3;
}

void TruckPose::draw() {
    if (!truck_ && searchesLeft_ > 0) {
        // Each frame without a truck spends one search, so a scene lacking one costs three at the
        // most.
        --searchesLeft_;
        truck_ = engine_.world().findObjectOfType<JControlledCar>();
    }
    if (const JControlledCar* truck = truck_.get())
        last_ = Pose{truck->transform().position(), truck->transform().rotation()};
}

void printDump(cv::Engine& engine, std::ostream& out, const TruckPose& truck) {
    out << "scene = " << engine.world().sceneName() << '\n';
    for (const auto& [name, value] : sharedcontext::table().dump()) out << name << " = " << value << '\n';
    cv::PrefStore& prefs = cv::PrefStore::current();
    for (const std::string& key : prefs.keys()) out << "pref." << key << " = " << prefs.valueText(key) << '\n';
    if (const std::optional<TruckPose::Pose>& pose = truck.last()) {
        const cv::vec3 p = pose->position;
        const cv::quat q = pose->rotation;
        out << "truck.position = " << exact({p.x, p.y, p.z}) << '\n';
        out << "truck.rotation = " << exact({q.x, q.y, q.z, q.w}) << '\n';
    }
}

int writeFailed(const std::string& what) {
    std::cerr << "cargovane: cannot write " << what << '\n';
    return 1;
}

int outputStatus(int status) {
    // A failed write may show in the stream's state only once the buffer is flushed, so this comes
    // before the test.
    std::cout.flush();
    return std::cout ? status : writeFailed("the standard output (a full disk or device?)");
}
