/*
 * Reduces the recorded frame times to percentiles and a mean, and prints them as "name = value"
 * lines.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <numeric>

double FrameStats::percentile(const std::vector<double>& ms, double p) {
    if (ms.empty()) return 0;
    // Sorting a copy leaves the caller's times in frame order.
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const auto rank = static_cast<size_t>(std::ceil(p / 100 * static_cast<double>(sorted.size())));
    // Ranks count from 1: of four times, p = 50 takes the 2nd and p = 99 the 4th (3.96 rounded
    // up). The clamp keeps p = 0 from indexing before the start.
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

double FrameStats::mean(const std::vector<double>& ms) {
    return ms.empty() ? 0 : std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
}

void FrameStats::print(std::ostream& out) const {
    out << "frame.count = " << ms_.size() << '\n';
    out << std::fixed << std::setprecision(3) << "frame.median_ms = " << percentile(50) << '\n'
        << "frame.p99_ms = " << percentile(99) << '\n'
        << "frame.median_swap_ms = " << percentile(swapMs_, 50) << '\n'
        << "frame.p99_swap_ms = " << percentile(swapMs_, 99) << '\n'
        << "frame.logic_ms = " << mean(logicMs_) << '\n'
        << std::defaultfloat;
}
