// The number forms of the what-if and improvement texts.

#include <gtest/gtest.h>

#include "improvement/NumberForms.h"

namespace calyx::forms {
namespace {

TEST(NumberForms, NumbersPatternsAndMoney) {
    struct Signed {
        double v;
        const char *text;
    } signedCases[] = {{5, " 5"}, {0, " 0"}, {-3, "-3"}, {0.55f, " .55"}, {-0.5, "-.5"},
                       {0.7875f, " .7875"}, {1234567.0, " 1234567"}, {12.5, " 12.5"}};
    for (const auto &c : signedCases) EXPECT_EQ(signedNumber(c.v), c.text) << c.v;
    EXPECT_EQ(trimmedNumber(0.2f), ".2");
    EXPECT_EQ(trimmedNumber(144), "144");

    struct Pattern {
        double v;
        const char *format, *text;
    } patternCases[] = {
        {0.8, "0.00", "0.80"},  {0.125, "0.00", "0.13"}, {2.675, "0.00", "2.68"},
        {-0.004, "0.00", "0.00"}, {-1.5, "0.00", "-1.50"}, {0, "##", ""},
        {45, "##", "45"},       {0, "#0", "0"},          {44.5, "#0", "45"},
        {192, "##0", "192"},    {7.5, "##0", "8"},
    };
    for (const auto &c : patternCases) EXPECT_EQ(pattern(c.v, c.format), c.text) << c.v << " " << c.format;

    struct Money {
        double v;
        const char *text;
    } moneyCases[] = {{0, "$0.00"}, {1234.5, "$1,234.50"}, {-1234.5, "($1,234.50)"},
                      {1234567.891, "$1,234,567.89"}, {0.005, "$0.01"}, {-0.001, "$0.00"},
                      {999.995, "$1,000.00"}};
    for (const auto &c : moneyCases) EXPECT_EQ(money(c.v), c.text) << c.v;

    // NRC texts round an exact half to the even neighbour.
    EXPECT_EQ(nrcText(0.125), "0.12");
    EXPECT_EQ(nrcText(0.135), "0.14");
    EXPECT_EQ(nrcText(0.55f), "0.55");
    EXPECT_DOUBLE_EQ(textValue(" .55"), 0.55);
    EXPECT_DOUBLE_EQ(textValue(""), 0.0);
}

}  // namespace
}  // namespace calyx::forms
