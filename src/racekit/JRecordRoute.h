#pragma once
// The most recent samples of a car's drive in a ring buffer, each stamped with a running
// sample number: the samples stamped index - len to index - 1 are kept, stamp s in slot
// s mod maxSamples. Ghost cars replay stretches of it.
#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "drivetrain/JCarPoint.h"

class JRecordRoute : public cv::Behaviour {
public:
    int maxSamples = 1000;
    std::vector<JCarPoint> trail;  // maxSamples long once the recorder has started
    int index = 0;                 // samples ever added: the stamp of the next one
    int len = 0;                   // samples kept, at most maxSamples

    static void describe(cv::TypeBuilder<JRecordRoute>& t) { t.field("maxSamples", &JRecordRoute::maxSamples); }

    void onStart() override;
    // Stores go's local pose, its body's velocity and the inputs as the next sample.
    void Add(const cv::GameObject& go, float accel, float steer, int gear);
    int GetLen() const { return len; }
    int GetPos() const { return index; }
    bool IsValid(int stamp) const { return index > stamp && index - len <= stamp; }
    // The sample with that stamp; none (and a log line) when it is not kept.
    std::optional<JCarPoint> GetHistory(int stamp) const;

private:
    void makeTrail();  // once; never again after the recorder has started
};
