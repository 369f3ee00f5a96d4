/*
 * Each frame turns the needle to the car's current speed and splits the distance travelled into
 * wheel readings, each digit being worth 36 degrees of its wheel.
 */
#include "racekit/JDisplaySpeed.h"

#include <array>

void JDisplaySpeed::dialValues(float totalDistance, std::span<float> values) {
    int d = static_cast<int>(totalDistance);
    // Below zero the wheels count down from all nines: -50 becomes 99999950.
    if (d < 0) d += 100000000;
    int q = d / 100;
    int f = d % 100;
    for (float& value : values) {
        const int digit = q % 10;
        q /= 10;
        value = static_cast<float>(digit) + static_cast<float>(f) * 0.01f;
        // The fraction carries on only through nines: 19950 gives 9.5, 9.5, 1.5 and then 0.
        if (digit != 9) f = 0;
    }
}

void JDisplaySpeed::onUpdate() {
    if (!car) return;
    transform().setLocalRotation(cv::angleAxis(car->CurrentSpeed() * factor, {0, 1, 0}));
    std::array<float, 16> values{};
    const size_t count = std::min(dials.size(), values.size());
    dialValues(car->TotalDistance(), std::span(values.data(), count));
    for (size_t i = 0; i < count; ++i) dials[i]->setLocalRotation(cv::angleAxis(-36 * values[i], {1, 0, 0}));
}
