#pragma once
// A real GL window of W x H on a private Xvfb, an engine drawing into it, and what it drew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/gl_window.h"
#include "engine/scene/engine.h"
#include "window/xvfb.h"

class GlWindowTest : public ::testing::Test {
protected:
    static constexpr int W = 320, H = 200;

    // A fixture that sets up more calls this first, and stops when the test is skipped or failed.
    void SetUp() override {
        if (!Xvfb::installed()) GTEST_SKIP() << "Xvfb is not installed";
        xvfb_ = std::make_unique<Xvfb>();
        ASSERT_FALSE(xvfb_->display().empty());
        setenv("DISPLAY", xvfb_->display().c_str(), 1);
        cv::GlWindow::Settings settings;
        settings.width = W;
        settings.height = H;
        std::string error;
        window_ = cv::GlWindow::open(settings, error);
        ASSERT_TRUE(window_) << error;
        engine_ = std::make_unique<cv::Engine>();
        engine_->screen() = {W, H};
    }
    bool setUpStopped() const { return IsSkipped() || HasFatalFailure(); }
    void TearDown() override {
        engine_.reset();
        window_.reset();
    }

    // Runs n frames of 1/60 s and reads back the last one (rows from the bottom).
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->runFrame(1 / 60.0f);
        pixels_.resize(W * H * 4);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    }

    std::unique_ptr<Xvfb> xvfb_;
    std::unique_ptr<cv::GlWindow> window_;
    std::unique_ptr<cv::Engine> engine_;
    std::vector<unsigned char> pixels_;
};
