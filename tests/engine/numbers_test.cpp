/*
 * Feeds texts to cv::parseNumber and compares the optional it returns for integer and floating
 * types.
 */
#include <gtest/gtest.h>

#include "engine/core/numbers.h"

namespace {

TEST(ParseNumber, ReadsTheWholeTextOrNothing) {
    struct Case {
        const char* text;
        std::optional<int> whole;
        std::optional<double> real;
    };
    // A text can suit one type and not the other: "1.5" and "1e3" are no int, and 99999999999 is
    // too large for a 32-bit int but fits a double.
    const Case cases[] = {
        {"12", 12, 12.0},    {"-3", -3, -3.0}, {"+5", 5, 5.0},    {"1.5", {}, 1.5},
        {"1e3", {}, 1000.0}, {"", {}, {}},     {" 5", {}, {}},    {"5 ", {}, {}},
        {"5x", {}, {}},      {"+-1", {}, {}},  {"+", {}, {}},     {"0x10", {}, {}},
        {"inf", {}, {}},     {"nan", {}, {}},  {"1e999", {}, {}}, {"99999999999", {}, 99999999999.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cv::parseNumber<int>(c.text), c.whole) << '"' << c.text << '"';
        EXPECT_EQ(cv::parseNumber<double>(c.text), c.real) << '"' << c.text << '"';
    }
    // The sign is refused for an unsigned type instead of wrapping round to a huge value.
    EXPECT_EQ(cv::parseNumber<unsigned long>("-1"), std::nullopt);
    EXPECT_EQ(cv::parseNumber<float>("0.25"), 0.25f);
}

}  // namespace
