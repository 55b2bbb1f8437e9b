/*
 * Calls small text, naming and timing helpers directly and compares what they return or write with
 * fixed expectations. Where a helper answers through an output argument, the variable starts with
 * a value that no case expects, so a call that leaves it untouched fails. The timing test measures
 * the wait on a fake clock, whose time must move on while the helper waits.
 */
#include <gtest/gtest.h>

#include "core/Utilities.h"
#include "support/FakeUi.h"

using namespace calyx;

// A valid last character is enough: "a12" passes despite its letter, while "12 " fails on the
// trailing space. Empty text has no last character and gives 0.
TEST(CheckCharacters, OnlyTheLastCharacterDecides) {
    struct Case {
        const char *text, *allowed;
        int16_t result;
    } cases[] = {
        {"12a", "0123456789.", 0},
        {"a12", "0123456789.", 1},
        {"", "0123456789.", 0},
        {"1,250", "0123456789.,", 1},
        {"ny", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 1},  // compared in capitals
        {"say \"", "\"", 1},
        {"12 ", "0123456789.", 0},
    };
    for (const auto &c : cases) {
        int16_t result = -5;
        CheckCharacters(c.text, c.allowed, result);
        EXPECT_EQ(result, c.result) << "'" << c.text << "' in '" << c.allowed << "'";
    }
}

TEST(StripPath, UpperCasedLastComponent) {
    struct Case {
        const char *path, *name;
    } cases[] = {
        {"C:\\DESIGNS\\Office1.dsg", "OFFICE1.DSG"},
        {"office2.dsg", "OFFICE2.DSG"},
        {"C:\\DESIGNS\\", ""},
        {"/home/user/designs/Open Plan.DSG", "OPEN PLAN.DSG"},
        {"", ""},
    };
    for (const auto &c : cases) {
        std::string name = "junk";
        StripPath(c.path, name);
        EXPECT_EQ(name, c.name) << c.path;
    }
}

// Types 1 to 12 have a picture; the neighbours 0 and 13 give an empty name.
TEST(OfficeTypePicture, NamedByTheTypeInTwoDigits) {
    EXPECT_EQ(OfficeTypePicture(7), "WS07.bmp");
    EXPECT_EQ(OfficeTypePicture(1), "WS01.bmp");
    EXPECT_EQ(OfficeTypePicture(12), "WS12.bmp");
    EXPECT_EQ(OfficeTypePicture(0), "");
    EXPECT_EQ(OfficeTypePicture(13), "");
}

TEST(Pause, WaitsTheSecondsAskedAlsoAcrossMidnight) {
    test::FakeClock clock;
    clock.now = 100.0;
    Pause(clock, 0.0f);
    EXPECT_EQ(clock.now, 100.0) << "a pause of 0 returns at once";
    Pause(clock, 1.0f);
    EXPECT_GE(clock.now, 101.0);
    EXPECT_LT(clock.now, 101.05);
    // The clock counts seconds of the day and starts again at 86400, so the end is 86399.5 + 2 -
    // 86400 = 1.5. A plain comparison with 86401.5 would never be met.
    clock.now = 86399.5;  // half a second before midnight
    Pause(clock, 2.0f);
    EXPECT_GE(clock.now, 1.5);
    EXPECT_LT(clock.now, 1.55);
}

TEST(UpperCase, OnlyTheLettersAToZChange) {
    struct Case {
        const char *text, *upper;
    } cases[] = {
        {"office1.dsg", "OFFICE1.DSG"},
        {"Open Plan-2_b.Dsg", "OPEN PLAN-2_B.DSG"},
        {"", ""},
        {"caf\xc3\xa9.dsg", "CAF\xc3\xa9.DSG"},  // bytes of other alphabets are left as they are
    };
    for (const auto &c : cases) EXPECT_EQ(upperCase(c.text), c.upper) << c.text;
}
