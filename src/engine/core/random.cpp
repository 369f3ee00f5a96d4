/*
 * Draws each number from one generator shared by the whole program, so the same seed followed by
 * the same calls gives the same sequence.
 */
#include "engine/core/random.h"

namespace cv {

std::mt19937_64& Random::engine() {
    static std::mt19937_64 generator(20261223u);
    return generator;
}

void Random::seed(std::uint64_t value) { engine().seed(value); }

float Random::range(float min, float max) {
    if (!(min < max)) return min;
    // Own mapping instead of uniform_real_distribution, whose results differ between library versions.
    const double unit = static_cast<double>(engine()() >> 11) * (1.0 / 9007199254740991.0);
    return static_cast<float>(min + (max - min) * unit);
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits first, since max - min can overflow an int: from -2147483648 to
    // 2147483647 the span is 4294967295.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(engine()() % span));
}

}  // namespace cv
