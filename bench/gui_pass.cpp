// One frame of a screen with 50 labels drawn in the immediate-mode GUI and 30 GUI texture
// elements, as the renderer sees it (draw list and the elements back to front); and proof
// that after the first frame it allocates nothing.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "support/alloc_counter.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/gui_texture.h"
#include "engine/gui/texture.h"

namespace {

// Fifty score lines whose figures change every frame.
struct ScoreBoard : cv::Behaviour {
    long frame = 0;
    void onGui() override {
        cv::GuiSystem& gui = *cv::GuiSystem::current();
        cv::GuiStyle style;
        style.fontSize = 32;
        style.bold = true;
        char text[48];
        ++frame;
        for (int i = 0; i < 50; ++i) {
            std::snprintf(text, sizeof text, "                  %ld", frame * 100 + i);
            gui.label({640, 20.0f + 14 * static_cast<float>(i), 400, 40}, text, style);
        }
    }
};

void buildScreen(cv::Engine& engine) {
    const cv::Texture& picture = cv::Textures::solid("bench.button", 4, 4, {1, 1, 1, 1});
    for (int i = 0; i < 30; ++i) {
        cv::GameObject& o = engine.world().createObject("element" + std::to_string(i));
        o.transform().setPosition({0.03f * static_cast<float>(i), 0.5f, static_cast<float>(i % 4)});
        o.transform().setLocalScale({0, 0, 1});
        cv::GuiTexture& e = o.addComponent<cv::GuiTexture>();
        e.texture = &picture;
        e.pixelInset = {0, 0, 64, 64};
    }
    engine.world().createObject("scores").addComponent<ScoreBoard>();
}

void BM_GuiPass50Labels30Elements(benchmark::State& state) {
    cv::Engine engine;
    cv::GuiSystem& gui = engine.addSystem(std::make_unique<cv::GuiSystem>(engine));
    buildScreen(engine);
    engine.runFrame(1.0f / 60.0f);  // the first frame sizes the storage
    (void)gui.elementsInDrawOrder();
    const long before = alloc_counter::count.load();
    long frames = 0;
    for (auto _ : state) {
        engine.runFrame(1.0f / 60.0f);
        benchmark::DoNotOptimize(gui.elementsInDrawOrder().data());
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(alloc_counter::count.load() - before) / static_cast<double>(frames);
    state.counters["draw_calls"] = static_cast<double>(gui.drawList().size());
}
BENCHMARK(BM_GuiPass50Labels30Elements)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
