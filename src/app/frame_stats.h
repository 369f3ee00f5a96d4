#pragma once
// Frame times of a run, summed up at its end.
#include <ostream>
#include <vector>

class FrameStats {
public:
    FrameStats() {
        ms_.reserve(1 << 16);
        swapMs_.reserve(1 << 16);
    }
    // A frame's time to the end of its draw submission, and to the end of its buffer swap.
    void add(double submitted, double swapped) {
        ms_.push_back(submitted);
        swapMs_.push_back(swapped);
    }
    // The p-th percentile (0..100) by the nearest rank; 0 without frames.
    static double percentile(const std::vector<double>& ms, double p);
    double percentile(double p) const { return percentile(ms_, p); }
    // "frame.count = N" (the frames drawn), "frame.median_ms = X", "frame.p99_ms = Y",
    // "frame.median_swap_ms = Z" and "frame.p99_swap_ms = W".
    void print(std::ostream& out) const;

private:
    std::vector<double> ms_, swapMs_;
};
