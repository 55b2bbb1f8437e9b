// How numbers, money, dates and colour values are written: display patterns, numbers with
// their sign position, dollars, dates in English and &HBBGGRR colour values.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/Fault.h"
#include "core/Formats.h"

using namespace calyx;

TEST(NumberPatterns, DigitsRoundingAndLiteralText) {
    struct Case {
        const char *pattern;
        double value;
        const char *want;
    } cases[] = {
        // Whole numbers: "0" always written, "#" only when significant, all digits shown.
        {"#0", 5, "5"},
        {"#0", 0, "0"},
        {"##", 0, ""},
        {"##", 7, "7"},
        {"##", 123, "123"},
        {"##0", 1234, "1234"},
        {"####0", 12345.6, "12346"},
        {"####0", 0, "0"},
        {"00", 5, "05"},
        // Halves go away from zero, for display only.
        {"#0", 2.5, "3"},
        {"#0", 3.5, "4"},
        {"#0", -2.5, "-3"},
        {"##0", 44.5, "45"},
        // A value that rounds to 0 has no minus sign; "##" then writes nothing at all.
        {"#0", -0.4, "0"},
        {"##", -0.4, ""},
        {"##", 0.4, ""},
        // Decimals.
        {"0.00", 0.2, "0.20"},
        {"0.00", 0.125, "0.13"},
        {"0.00", 2.675, "2.68"},
        {"0.00", -0.005, "-0.01"},
        {"#0.00", 12.5, "12.50"},
        {"0.#0", 0.65, "0.65"},
        {"0.#0", 0.5, "0.50"},
        {"##0.0", 0.04, "0.0"},
        {"##0.0", 99.96, "100.0"},
        // No zero before the point where the pattern has none.
        {"###.0", 0.5, ".5"},
        {"###.0", 65.25, "65.3"},
        {"###.0", 0, ".0"},
        {"##.0", 0, ".0"},
        {"##.0", -0.5, "-.5"},
        {"##.0", 44.96, "45.0"},
        // Literal text, blanks as column spacing, signs written as they stand.
        {"## Ft.", 9, "9 Ft."},
        {"## Ft. ", 0, " Ft. "},
        {"## In.", 6, "6 In."},
        {"##0 In.", 0, "0 In."},
        {"#0 dB", 45.5, "46 dB"},
        {"## dBA", 48, "48 dBA"},
        {" ##     ", 21, " 21     "},
        {"0.#0     ", 0.7, "0.70     "},
        {"#0.00  ", 3, "3.00  "},
        {"#0     ", 35, "35     "},
        {"  #0", 5, "  5"},
        {"+#0.0", 2.25, "+2.3"},
        // A negative value's minus sign stands in front of the whole text.
        {" #0.0", -1.25, "- 1.3"},
        {"## In.", -6, "-6 In."},
        // Large values keep every digit.
        {"#0", 1e10, "10000000000"},
        {"#,##0", 1234, "1,234"},  // "," is no grouping here: literal text between places
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatNumber(c.value, c.pattern), c.want) << '"' << c.pattern << "\" with " << c.value;
}

TEST(NumberPatterns, SinglesAreTakenAsShownAndBadValuesAsZero) {
    // 1.005f is 1.00499999... in binary; shown with seven digits it is 1.005, which rounds up.
    EXPECT_EQ(formatNumber(1.005f, "0.00"), "1.01");
    EXPECT_EQ(formatNumber(static_cast<double>(1.005f), "0.00"), "1.00");
    EXPECT_EQ(formatNumber(0.65f, "0.00"), "0.65");
    EXPECT_EQ(formatNumber(44.5f, "##"), "45");
    EXPECT_EQ(formatNumber(static_cast<short>(12), "##0"), "12");
    EXPECT_EQ(formatNumber(std::numeric_limits<double>::quiet_NaN(), "#0"), "0");
    EXPECT_EQ(formatNumber(std::numeric_limits<double>::infinity(), "##"), "");
    EXPECT_EQ(formatNumber(0.5, ""), ".5");
}

TEST(NumberText, SignPositionSevenDigitsAndNoLeadingZero) {
    struct Case {
        float value;
        const char *want;
    } singles[] = {
        {23, " 23"},          {-4.5f, "-4.5"},  {0.85f, " .85"},         {-0.25f, "-.25"},
        {0, " 0"},            {-0.0f, " 0"},    {1.0f / 3, " .3333333"}, {12345678, " 1.234568E+07"},
        {1e8f, " 1E+08"},     {65.3f, " 65.3"}, {1234567, " 1234567"},   {1e-5f, " 1E-05"},
    };
    for (const auto &c : singles) EXPECT_EQ(numberText(c.value), c.want) << c.value;
    EXPECT_EQ(numberText(1.0 / 3), " .333333333333333");
    EXPECT_EQ(numberText(0.1 + 0.2), " .3");
    EXPECT_EQ(numberText(250), " 250");
    EXPECT_EQ(numberText(-7), "-7");
    EXPECT_EQ(plainNumberText(23), "23");
    EXPECT_EQ(plainNumberText(0.85f), ".85");
    EXPECT_EQ(printedNumber(23), " 23 ");
    EXPECT_EQ(printedNumber(-1.5f), "-1.5 ");
    EXPECT_THROW(numberText(std::numeric_limits<float>::infinity()), Fault);
}

TEST(Money, DollarsWithGroupingAndBracketsForNegatives) {
    struct Case {
        double amount;
        const char *want;
    } cases[] = {
        {1234.5, "$1,234.50"},   {0, "$0.00"},           {-1234.5, "($1,234.50)"}, {1234567.25, "$1,234,567.25"},
        {100, "$100.00"},        {999, "$999.00"},       {0.005, "$0.01"},         {-0.004, "$0.00"},
        {999.995, "$1,000.00"},  {0.1 + 0.2, "$0.30"},   {-0.5, "($0.50)"},        {12.345, "$12.35"},
        {std::numeric_limits<double>::quiet_NaN(), "$0.00"},
    };
    for (const auto &c : cases) EXPECT_EQ(currencyText(c.amount), c.want) << c.amount;
    // A Single is rounded as it is shown: 2.675f is 2.67499995 as a double.
    EXPECT_EQ(currencyText(2.675f), "$2.68");
    EXPECT_EQ(currencyText(static_cast<double>(2.675f)), "$2.67");
    EXPECT_EQ(currencyText(-1234.565f), "($1,234.57)");
    EXPECT_EQ(currencyText(1250), "$1,250.00");
}

TEST(Dates, EnglishNamesWhateverTheLocale) {
    struct Case {
        CalendarDate date;
        const char *pattern;
        const char *want;
    } cases[] = {
        {{2009, 3, 5}, "mmmm d, yyyy", "March 5, 2009"},
        {{2008, 12, 5}, "mmmm d, yyyy", "December 5, 2008"},
        {{2009, 3, 5}, "mmmm-dd-yyyy", "March-05-2009"},
        {{2026, 11, 30}, "mmmm-dd-yyyy", "November-30-2026"},
        {{2009, 3, 5}, "m/d/yyyy", "3/5/2009"},
        {{2026, 11, 30}, "M/d/yyyy", "11/30/2026"},
        {{2026, 1, 9}, "mm/dd/yy", "01/09/26"},
        {{2026, 9, 1}, "mmm d", "Sep 1"},
    };
    for (const auto &c : cases) EXPECT_EQ(formatDate(c.date, c.pattern), c.want) << c.pattern;
    EXPECT_EQ(shortDateText({2024, 2, 29}), "2/29/2024");
}

TEST(ColourValues, BlueGreenRedFromTheToolkitsNotation) {
    struct Case {
        const char *text;
        Rgb want;
    } cases[] = {
        {"&HFFFF00", {0, 255, 255}},   // cyan
        {"&HFF00", {0, 255, 0}},       // green
        {"&HFFFF", {255, 255, 0}},     // yellow
        {"&H00C0C0C0&", {192, 192, 192}},
        {"&H00FF0000&", {0, 0, 255}},  // blue
        {"&H0000FFFF&", {255, 255, 0}},
        {"&he0e0e0", {224, 224, 224}},
        {"&H8080FF", {255, 128, 128}},
    };
    for (const auto &c : cases) {
        const auto got = parseColorValue(c.text);
        ASSERT_TRUE(got.has_value()) << c.text;
        EXPECT_EQ(*got, c.want) << c.text;
    }
    for (const char *bad : {"", "FFFF00", "&H", "&HXYZ", "&H80000005&", "&H123456789"})
        EXPECT_FALSE(parseColorValue(bad).has_value()) << bad;
    EXPECT_EQ(colorFromBgr(0x0000FF), (Rgb{255, 0, 0}));
}
