// Number text must read and write the same on every standard library the game is built with: the
// web build's lacks the floating-point std::from_chars and std::to_chars and makes them itself.

#include "engine/CharConv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(CharConvTest, WritesTheShortestTextThatReadsBack) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {100.0, "100"},
        {123456.0, "123456"},
        {0.001, "0.001"}, // as long as 1e-03: the fixed form wins a tie
        {1e-5, "1e-05"},
        {1e15, "1e+15"},
        {1.2345678901234568e20, "123456789012345683968"}, // a whole number: all its exact digits
        {1.0 / 3, "0.3333333333333333"},
        {0.1 + 0.2, "0.30000000000000004"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {0.0, "0"},
        {-0.0, "-0"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const auto& c : cases) {
        char buffer[64];
        auto [end, ec] = pel::toChars(buffer, buffer + sizeof buffer, c.value);
        ASSERT_EQ(ec, std::errc()) << c.text;
        EXPECT_EQ(std::string(buffer, end), c.text);
    }
    char tiny[2];
    EXPECT_EQ(pel::toChars(tiny, tiny + sizeof tiny, 0.125).ec, std::errc::value_too_large);
}

TEST(CharConvTest, ReadsNumbersWithTheStandardGrammar) {
    const struct {
        const char* text;
        std::errc ec;
        size_t used; // characters read
        double value;
    } cases[] = {
        {"1.5", std::errc(), 3, 1.5},
        {"-0.25", std::errc(), 5, -0.25},
        {"1e3", std::errc(), 3, 1000},
        {"2.5x", std::errc(), 3, 2.5},
        {"0x10", std::errc(), 1, 0}, // no hexadecimal: the 0 before the x
        {"+1", std::errc::invalid_argument, 0, 0},
        {" 1", std::errc::invalid_argument, 0, 0},
        {"", std::errc::invalid_argument, 0, 0},
        {"abc", std::errc::invalid_argument, 0, 0},
        {"-", std::errc::invalid_argument, 0, 0},
        {"1e400", std::errc::result_out_of_range, 5, 0},
    };
    for (const auto& c : cases) {
        const std::string text = c.text;
        double value = 0;
        auto [end, ec] = pel::fromChars(text.data(), text.data() + text.size(), value);
        EXPECT_EQ(ec, c.ec) << '"' << text << '"';
        EXPECT_EQ(static_cast<size_t>(end - text.data()), c.used) << '"' << text << '"';
        if (ec == std::errc()) {
            EXPECT_EQ(value, c.value) << '"' << text << '"';
        }
    }
    float f = 0;
    const std::string tenth = "0.1";
    EXPECT_EQ(pel::fromChars(tenth.data(), tenth.data() + tenth.size(), f).ec, std::errc());
    EXPECT_EQ(f, 0.1f); // rounded once, to float, not through double
    double special = 0;
    const std::string nan = "nan";
    EXPECT_EQ(pel::fromChars(nan.data(), nan.data() + nan.size(), special).ec, std::errc());
    EXPECT_TRUE(std::isnan(special));
}

} // namespace
