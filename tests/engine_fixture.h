#pragma once
// A fresh engine with the engine's own component types registered, memory-backed stored
// progress and a quiet, empty log. Game tests use game_fixture.h.
#include <gtest/gtest.h>

#include "engine/audio/components.h"
#include "engine/core/log.h"
#include "engine/gui/components.h"
#include "engine/physics/components.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/components.h"
#include "engine/scene/components.h"
#include "engine/scene/engine.h"

class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        cv::Log::setEcho(false);
        cv::Log::clear();
        cv::registerSceneComponents();
        cv::registerAudioComponents();
        cv::registerPhysicsComponents();
        cv::registerRenderComponents();
        cv::registerGuiComponents();
        cv::PrefStore::setCurrent(cv::PrefStore::open(":memory:"));
    }
    ~EngineTest() override { cv::Log::setEcho(true); }

    // Runs n frames of 1/60 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0f / 60.0f);
    }
    void loadScene(const std::string& name, const std::string& yaml) {
        engine.scenes().addScene(name, yaml);
        ASSERT_TRUE(engine.scenes().load(name));
    }
    // Loads a scene that must be refused and returns the error lines it logged.
    std::string loadError(const std::string& yaml) {
        cv::Log::clear();
        engine.scenes().addScene("level", yaml);
        EXPECT_FALSE(engine.scenes().load("level"));
        std::string all;
        for (const auto& line : cv::Log::lines())
            if (line.level == cv::LogLevel::Error) all += line.text + "\n";
        return all;
    }

    cv::Engine engine;
};
