#pragma once
// A fresh engine with every component type registered, the shared context at its
// process-start values and a quiet, empty log.
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/scene/engine.h"
#include "state/shared_context.h"

class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        cv::Log::setEcho(false);
        cv::Log::clear();
        sharedcontext::reset();
        registerAllComponents();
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

    cv::Engine engine;
};
