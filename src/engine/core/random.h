#pragma once
// The game's one random source; seeded from the command line for repeatable runs.
#include <cstdint>
#include <random>

namespace cv {

class Random {
public:
    static void seed(std::uint64_t value);
    // Uniform in [min, max] for floats, [min, max) for integers.
    static float range(float min, float max);
    static int range(int min, int max);
    static float value() { return range(0.0f, 1.0f); }

private:
    static std::mt19937_64& engine();
};

}  // namespace cv
