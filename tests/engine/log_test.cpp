#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"

namespace {

TEST(LogTest, KeepsOnlyTheLatestLines) {
    cv::Log::setEcho(false);
    cv::Log::clear();
    const std::size_t extra = 25;
    for (std::size_t i = 0; i < cv::Log::kKeptLines + extra; ++i) cv::Log::info("line #" + std::to_string(i) + ";");
    ASSERT_EQ(cv::Log::lines().size(), cv::Log::kKeptLines);
    EXPECT_EQ(cv::Log::lines().front().text, "line #" + std::to_string(extra) + ";");
    EXPECT_EQ(cv::Log::lines().back().text, "line #" + std::to_string(cv::Log::kKeptLines + extra - 1) + ";");
    EXPECT_FALSE(cv::Log::contains("line #" + std::to_string(extra - 1) + ";"));
    cv::Log::clear();
    cv::Log::setEcho(true);
}

} // namespace
