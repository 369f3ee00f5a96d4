#pragma once
// Frame times of a run, summed up at its end.
#include <ostream>
#include <vector>

class FrameStats {
public:
    FrameStats() { ms_.reserve(1 << 16); }
    void add(double milliseconds) { ms_.push_back(milliseconds); }
    // The p-th percentile (0..100) by the nearest rank; 0 without frames.
    double percentile(double p) const;
    // "frame.median_ms = X" and "frame.p99_ms = Y".
    void print(std::ostream& out) const;

private:
    std::vector<double> ms_;
};
