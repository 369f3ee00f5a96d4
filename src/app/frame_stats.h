#pragma once
// Frame times of a run, summed up at its end.
#include <chrono>
#include <ostream>
#include <vector>

#include "engine/scene/engine.h"

// Marks the end of a frame's game logic (input, physics steps, scripts, routines, tweens and the
// GUI pass; drawing comes after). Added after every other system, its endGui runs last.
class LogicClock : public cv::EngineSystem {
public:
    void endGui() override { end_ = std::chrono::steady_clock::now(); }
    std::chrono::steady_clock::time_point end() const { return end_; }

private:
    std::chrono::steady_clock::time_point end_;
};

class FrameStats {
public:
    FrameStats() {
        ms_.reserve(1 << 16);
        swapMs_.reserve(1 << 16);
        logicMs_.reserve(1 << 16);
    }
    // A frame's time to the end of its draw submission, to the end of its buffer swap, and the
    // share of it that was game logic.
    void add(double submitted, double swapped, double logic) {
        ms_.push_back(submitted);
        swapMs_.push_back(swapped);
        logicMs_.push_back(logic);
    }
    // The p-th percentile (0..100) by the nearest rank; 0 without frames.
    static double percentile(const std::vector<double>& ms, double p);
    double percentile(double p) const { return percentile(ms_, p); }
    static double mean(const std::vector<double>& ms);
    // "frame.count = N" (the frames drawn), "frame.median_ms = X", "frame.p99_ms = Y",
    // "frame.median_swap_ms = Z", "frame.p99_swap_ms = W" and "frame.logic_ms = L" (the mean logic
    // time: browsers' clocks tick in steps of 0.1 ms, too coarse for a median of frames that short).
    void print(std::ostream& out) const;

private:
    std::vector<double> ms_, swapMs_, logicMs_;
};
