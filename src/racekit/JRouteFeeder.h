#pragma once
// The race scene's feeder: every physics step it adds the race car's pose and the inputs
// it has just driven with to the recorder. It must sit after the car's script, so that it
// sees that step's inputs.
#include "engine/scene/ref.h"
#include "racekit/JRaceCar.h"
#include "racekit/JRecordRoute.h"

class JRouteFeeder : public cv::Behaviour {
public:
    cv::Ref<JRaceCar> car;
    cv::Ref<JRecordRoute> record;

    static void describe(cv::TypeBuilder<JRouteFeeder>& t) {
        t.field("car", &JRouteFeeder::car).field("record", &JRouteFeeder::record);
    }
    void onFixedUpdate() override;
};
