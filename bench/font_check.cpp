// Checking the shipped font before stb_truetype reads it: every table and glyph outline, once
// per font file the game opens.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/gui/font_check.h"

namespace {

void BM_CheckShippedFont(benchmark::State& state) {
    std::ifstream in(std::string(CV_CONTENT_DIR) + "/fonts/verdana.ttf", std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (auto _ : state) benchmark::DoNotOptimize(cv::fontFault(bytes.data(), bytes.size()));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_CheckShippedFont)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
