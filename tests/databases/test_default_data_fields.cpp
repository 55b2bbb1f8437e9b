// The default-factors window's fields without a screen: every field's reading, limits,
// relation rules, storing and showing, the missing-data question, the quick-analysis choices
// and the print size.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "databases/DefaultDataFields.h"
#include "databases/FieldText.h"

using namespace calyx;

namespace {

// The shipped factors: 3 ft talker and listener distances, 8 ft offices, 5 ft hall, seated 48
// and standing 69 inches, 62-inch panels, ceilings at 9 and 12 ft, door 2 ft; masking limits
// 47/50 open, 42/45 closed.
DefaultFactors shippedFactors() {
    // Lengths are whole inches, so 36 stands for 3 ft and 144 for 12 ft. Members not set here keep
    // what a new DefaultFactors gives them, and tests build on that: the refused 400-digit carpet
    // price is expected to show as 0.00.
    DefaultFactors f;
    f.DefaultTalkerX = f.DefaultTalkerY = f.DefaultListenerX = f.DefaultListenerY = 36;
    f.DefaultTalkerWidth = f.DefaultListenerWidth = 96;
    f.DefaultTalkerLength = f.DefaultListenerLength = 96;
    f.DefaultHallWidth = 60;
    f.DefaultSittingHeight = 48;
    f.DefaultStandingHeight = 69;
    f.DefaultPanelHeight = 62;
    f.DefaultSuspendedHeight = 108;
    f.DefaultStructuralHeight = 144;
    f.DefaultTalkerDoorDistance = f.DefaultListenerDoorDistance = 24;
    f.OpenAcceptableLevel = 47;
    f.OpenUnacceptableLevel = 50;
    f.ClosedAcceptableLevel = 42;
    f.ClosedUnacceptableLevel = 45;
    f.DistractionPI = 80;
    f.CACDegradation = 3;
    f.STCDegradation = 5;
    // A multiplier of 1 lies inside the cost limits of 0.5 to 5, so a corrected entry in the cost
    // test always differs from the starting value or equals a bound.
    f.WallMultiplier = f.CeilingMultiplier = 1;
    f.PortNumber = 1;
    return f;
}

using Messages = std::vector<FieldMessage>;

// One text serves both ends of the range, so 1.9 and 5.01 feet are expected to give the same
// message.
const std::string kTalkerX = "Set the default value of talker X position between 2 and 5 feet.";
// The same text covers an entry below 8 feet and one too close to the structural ceiling. The
// bound itself is the structural height less 4 inches, so with 144 inches the highest accepted
// value is 140.
const std::string kSuspended =
    "Set the default value of suspended ceiling height between 8 feet and the structural ceiling height.";

}  // namespace

// Reading skips leading blanks, takes digits and one point, and stops at the first character that
// does not fit. So 1.2.3 gives 1.2, 12abc gives 12, and a text with no digits gives 0 instead of
// an error.
TEST(FieldText, LeadingNumberReadsDigitsAndTheFirstPoint) {
    const std::map<std::string, double> cases = {
        {"", 0},      {"   ", 0},    {"12", 12},     {"  12.5", 12.5}, {"1.2.3", 1.2}, {".5", 0.5},
        {"5.", 5},    {".", 0},      {"abc", 0},     {"12abc", 12},    {"1 2", 1},     {"007", 7},
        {"0.05", 0.05},
    };
    // The quotes round the text in the failure message make the empty and the blank cases tell
    // apart.
    for (const auto &[text, want] : cases) EXPECT_DOUBLE_EQ(leadingNumber(text), want) << "'" << text << "'";
}

// A float such as 0.55 is not exact, and printing it with a double's digits would show the error.
// The expected text has just enough digits to name the same float, as 51.66667 does with seven,
// and no trailing zeros or bare point.
TEST(FieldText, PlainNumberIsTheShortestFormWithALeadingZero) {
    const std::map<float, std::string> cases = {
        {45.0f, "45"}, {45.7f, "45.7"}, {-1.0f, "-1"}, {0.55f, "0.55"}, {0.5f, "0.5"}, {0.0f, "0"}, {51.66667f, "51.66667"},
    };
    for (const auto &[value, want] : cases) EXPECT_EQ(plainNumber(value), want) << value;
}

// A row starts from the shipped factors, lets its setup change one height, then leaves one field
// with a typed text. The range test comes before rounding: 5.01 feet is 60.12 inches, which rounds
// to the permitted 60 but is still reported, and 80.5 inches is reported though its half would go
// to 80.
TEST(DefaultDataFields, GeometryFieldsStoreInchesAndKeepToTheirRanges) {
    struct Case {
        int field;
        const char *text;
        std::function<void(DefaultFactors &)> setup;  // null: the shipped factors
        // The design's talker office length in inches. It bounds the door at the length less 36:
        // 120 gives 84 inches, or 7 feet, and 12 gives -24, which the row expects as it stands.
        // Zero means no design length and so no upper bound.
        Integer talkerLength;
        // A broken relation moves the entered value and leaves the other height alone. Seated 54
        // against standing 50 becomes 32, which is 18 below. Standing 59 against seated 60 is
        // first raised to 60, is still not higher, and ends at 78, with a message for both steps.
        // Ceilings move to 4 inches from each other: 106 gives 110, and 120 gives 116.
        Integer stored;  // inches in the field's member
        // Feet are cut, not rounded, for showing: 139 inches reads 11 and 110 reads 9. The text
        // can therefore stand for less than the inches stored.
        const char *shown;
        // The boxes in the order they appear, as text and title. An empty list means the entry was
        // taken without a word.
        Messages messages;
    } cases[] = {
        // Feet entered, inches stored, whole feet shown.
        {1, "2.5", nullptr, 0, 30, "2", {}},
        {1, "2", nullptr, 0, 24, "2", {}},
        {1, "5", nullptr, 0, 60, "5", {}},
        {1, "1.9", nullptr, 0, 24, "2", {{kTalkerX, "Data Error"}}},
        {1, "5.01", nullptr, 0, 60, "5", {{kTalkerX, "Data Error"}}},
        {1, "2.125", nullptr, 0, 26, "2", {}},  // 25.5 inches: halves to the even inch
        {1, "2.875", nullptr, 0, 34, "2", {}},  // 34.5 inches
        {1, "4.0625", nullptr, 0, 49, "4", {}},  // 48.75 inches
        {2, "6", nullptr, 0, 60, "5", {{"Set the default value of talker Y position between 2 and 5 feet.", "Data Error"}}},
        {3, "1", nullptr, 0, 24, "2", {{"Set the default value of listener X position between 2 and 5 feet.", "Data Error"}}},
        {4, "9", nullptr, 0, 60, "5", {{"Set the default value of listener Y position between 2 and 5 feet.", "Data Error"}}},
        {5, "13", nullptr, 0, 144, "12", {{"Set the default value of office width between 6 and 12 feet.", "Data Error"}}},
        {6, "5", nullptr, 0, 72, "6", {{"Set the default value of office length between 6 and 12 feet.", "Data Error"}}},
        {7, "6.04", nullptr, 0, 72, "6", {{"Set the default value of hall width between 3 and 6 feet.", "Data Error"}}},
        {7, "2.9", nullptr, 0, 36, "3", {{"Set the default value of hall width between 3 and 6 feet.", "Data Error"}}},
        // Inches entered and shown; halves to the even inch.
        {8, "48.5", nullptr, 0, 48, "48", {}},
        {8, "49.5", nullptr, 0, 50, "50", {}},
        {8, "29.5", nullptr, 0, 30, "30",
         {{"Set the default value of seated ear height between 30 and 54 inches.", "Data Error"}}},
        {9, "79", nullptr, 0, 78, "78",
         {{"Set the default value of standing ear height between 60 and 78 inches.", "Data Error"}}},
        {10, "47", nullptr, 0, 48, "48", {{"Set the default value of panel height between 48 and 80 inches.", "Data Error"}}},
        {10, "80.5", nullptr, 0, 80, "80", {{"Set the default value of panel height between 48 and 80 inches.", "Data Error"}}},
        // Relations to the other height, only when that one is set.
        {8, "54", [](DefaultFactors &f) { f.DefaultStandingHeight = 50; }, 0, 32, "32",
         {{"Set the default value of seated ear height less than the standing height.", "Data Error"}}},
        {8, "54", [](DefaultFactors &f) { f.DefaultStandingHeight = 0; }, 0, 54, "54", {}},
        {9, "60", [](DefaultFactors &f) { f.DefaultSittingHeight = 60; }, 0, 78, "78",
         {{"Set the default value of standing ear height higher than the seated height.", "Data Error"}}},
        {9, "59", [](DefaultFactors &f) { f.DefaultSittingHeight = 60; }, 0, 78, "78",
         {{"Set the default value of standing ear height between 60 and 78 inches.", "Data Error"},
          {"Set the default value of standing ear height higher than the seated height.", "Data Error"}}},
        // Ceilings: the structural one 4 inches above the suspended one at least, and back.
        {11, "9", [](DefaultFactors &f) { f.DefaultSuspendedHeight = 106; }, 0, 110, "9",
         {{"Set the default value of structural ceiling height at least 1/2 foot higher than the suspended "
           "ceiling height.",
           "Data Error"}}},
        {11, "31", nullptr, 0, 360, "30",
         {{"Set the default value of structural ceiling (slab) height between 9 and 30 feet.", "Data Error"}}},
        {12, "20", [](DefaultFactors &f) { f.DefaultStructuralHeight = 120; }, 0, 116, "9", {{kSuspended, "Data Error"}}},
        {12, "11.6", nullptr, 0, 139, "11", {}},
        {12, "11.7", nullptr, 0, 140, "11", {{kSuspended, "Data Error"}}},
        // Below its minimum the relation is not looked at.
        {12, "7", [](DefaultFactors &f) { f.DefaultStructuralHeight = 100; }, 0, 96, "8", {{kSuspended, "Data Error"}}},
        // The door from the design's talker office length; none without a design length.
        {13, "8", nullptr, 120, 84, "7",
         {{"Set the default value of closed office door position between 0 and 7 feet.", "Data Error"}}},
        {13, "6.9", nullptr, 120, 83, "6", {}},
        {13, "8", nullptr, 0, 96, "8", {}},
        {13, "1", nullptr, 12, -24, "-2",
         {{"Set the default value of closed office door position between 0 and-2 feet.", "Data Error"}}},
    };
    for (const Case &c : cases) {
        // New factors for every row keep a corrected height from one row out of the relation rules
        // of the next.
        DefaultFactors f = shippedFactors();
        if (c.setup) c.setup(f);
        const FieldLeave out = leaveFactorField(FactorGroup::Geometry, c.field, c.text, f, c.talkerLength);
        const std::string what = "field " + std::to_string(c.field) + " '" + c.text + "'";
        // A corrected entry still counts as stored. Refusal is kept for numbers the member cannot
        // hold, which have their own test.
        EXPECT_TRUE(out.stored) << what;
        const DefaultFactors after = f;
        // Slot 0 is a filler so that the field number is the index. Fields 11 and 12 are the
        // structural and then the suspended ceiling, so the order here has to follow the field
        // numbers and not the order of heights.
        const Integer stored[14] = {0, after.DefaultTalkerX, after.DefaultTalkerY, after.DefaultListenerX,
                                    after.DefaultListenerY, after.DefaultTalkerWidth, after.DefaultTalkerLength,
                                    after.DefaultHallWidth, after.DefaultSittingHeight, after.DefaultStandingHeight,
                                    after.DefaultPanelHeight, after.DefaultStructuralHeight,
                                    after.DefaultSuspendedHeight, after.DefaultTalkerDoorDistance};
        EXPECT_EQ(stored[c.field], c.stored) << what;
        EXPECT_EQ(out.shown, c.shown) << what;
        EXPECT_EQ(out.messages, c.messages) << what;
        // The text given on leaving must be the one built afresh from the stored inches, or the
        // field would change its reading the next time the factors are shown.
        EXPECT_EQ(factorFieldText(FactorGroup::Geometry, c.field, f), c.shown) << what << " shown again";
    }
}

// The listener side has no width, length or door field among the thirteen, so it follows the
// talker's value.
TEST(DefaultDataFields, WidthLengthAndDoorAreCopiedToTheListenerSide) {
    DefaultFactors f = shippedFactors();
    // 13 feet is cut to 12 before the copy, so both sides receive the corrected 144 inches and not
    // the 156 typed.
    leaveFactorField(FactorGroup::Geometry, 5, "13", f, 0);
    EXPECT_EQ(f.DefaultTalkerWidth, 144);
    EXPECT_EQ(f.DefaultListenerWidth, 144);
    leaveFactorField(FactorGroup::Geometry, 6, "10", f, 0);
    EXPECT_EQ(f.DefaultListenerLength, 120);
    // With no design length the door has no upper bound, and 3 feet goes in as 36 inches on both
    // sides.
    leaveFactorField(FactorGroup::Geometry, 13, "3", f, 0);
    EXPECT_EQ(f.DefaultTalkerDoorDistance, 36);
    EXPECT_EQ(f.DefaultListenerDoorDistance, 36);
}

TEST(DefaultDataFields, ANumberTooLargeForItsMemberIsRefused) {
    // No structural height and no design length: the suspended ceiling and the door have no
    // upper bound, and 3000 feet are more inches than the member holds.
    for (int field : {12, 13}) {
        DefaultFactors f = shippedFactors();
        // Without this the suspended ceiling would be cut to 140 inches and stored, and the
        // overflow would not be reached. The door loses its bound through the zero design length
        // passed below.
        f.DefaultStructuralHeight = 0;
        // Taken after the setup, so the comparisons below show what the refused entry left
        // untouched.
        const DefaultFactors before = f;
        // 3000 feet comes to 36000 inches.
        const FieldLeave out = leaveFactorField(FactorGroup::Geometry, field, "3000", f, 0);
        EXPECT_FALSE(out.stored) << field;
        // A refused entry puts the held value back in the field, here 9 for the ceiling's 108
        // inches and 2 for the door's 24.
        EXPECT_EQ(out.shown, factorFieldText(FactorGroup::Geometry, field, before)) << field;
        EXPECT_EQ(f.DefaultSuspendedHeight, before.DefaultSuspendedHeight);
        EXPECT_EQ(f.DefaultTalkerDoorDistance, before.DefaultTalkerDoorDistance);
    }
    // More digits than a number holds.
    DefaultFactors f = shippedFactors();
    // 400 nines lie beyond the range of a double, so the refusal has to cover a number that
    // overflows while it is read and not just one too large for its member.
    const FieldLeave out = leaveFactorField(FactorGroup::Cost, 3, std::string(400, '9'), f, 0);
    EXPECT_FALSE(out.stored);
    EXPECT_EQ(out.shown, "0.00");
}

// Rounding comes before the limits here, the reverse of the geometry fields. So 60.5 becomes 60
// without a message, while 15.5 becomes 16, is over 15 and is reported. Range comes next and
// spacing last, which is why one entry can give two messages.
TEST(DefaultDataFields, LimitFieldsRoundFirstThenKeepToRangeAndSpacing) {
    // Titles are compared letter for letter, including the closed-office row whose title has a
    // small l in its second word.
    const std::string ml = "Masking Level", dr = "Data Recommendation";
    struct Case {
        int field;
        const char *text;
        std::function<void(DefaultFactors &)> setup;
        // Acceptable and unacceptable levels are kept 3 dB apart by moving the field being left.
        // Open unacceptable 47 is raised to 48, then to 50 because the acceptable level is 47.
        // Closed acceptable 47 is cut to 46, then to 45 under an unacceptable 48. A partner of 0
        // counts as not set, so 51 just drops to 50.
        Integer stored;
        Messages messages;
    } cases[] = {
        {1, "44", nullptr, 44, {}},
        {1, "46.5", nullptr, 46, {}},  // halves to even before anything else
        {1, "43", nullptr, 44, {{"Generally acceptable levels of masking for open offices are always greater than 43 dBA.", ml}}},
        {1, "50", [](DefaultFactors &f) { f.OpenUnacceptableLevel = 52; }, 49,
         {{"The generally acceptable level of masking for open offices must be at least 3 dB lower than the "
           "unacceptably high value.",
           ml}}},
        {1, "51", [](DefaultFactors &f) { f.OpenUnacceptableLevel = 0; }, 50,
         {{"Generally acceptable levels of masking for open offices are never higher than 50 dBA.", ml}}},
        {2, "53.5", nullptr, 54, {}},
        {2, "47", nullptr, 50,
         {{"Generally unacceptable levels of masking for open offices are never lower than 48 dBA.", ml},
          {"The generally unacceptable level of masking for open offices must be at least 3 dB higher than the "
           "generally acceptable level.",
           ml}}},
        {2, "55", nullptr, 54,
         {{"Generally unacceptable levels of masking for open offices start at levels less than 54 dBA.", ml}}},
        {3, "39", nullptr, 40,
         {{"Generally acceptable levels of masking for closed offices are always greater than 39 dBA.", ml}}},
        {3, "47", [](DefaultFactors &f) { f.ClosedUnacceptableLevel = 48; }, 45,
         {{"Generally acceptable levels of masking for closed offices start at levels less than 47 dBA.",
           "Masking level"},
          {"The generally acceptable level of masking for closed offices must be at least 3 dB lower than the "
           "unacceptably high value.",
           ml}}},
        // The spacing can carry a value past the field's own range.
        {4, "45", [](DefaultFactors &f) { f.ClosedAcceptableLevel = 46; }, 49,
         {{"The generally unacceptable level of masking for closed offices must be at least 3 dB higher than the "
           "generally acceptable level.",
           ml}}},
        {4, "44", [](DefaultFactors &f) { f.ClosedAcceptableLevel = 0; }, 45,
         {{"Generally unacceptable levels of masking for closed offices are never lower than 45 dBA.", ml}}},
        {4, "49", nullptr, 48,
         {{"Generally unacceptable levels of masking for closed offices start at levels less than 49 dBA.", ml}}},
        {5, "59", nullptr, 60, {{"At PI values less than 60, there is no acoustical privacy.", dr}}},
        {5, "60.5", nullptr, 60, {}},
        {5, "95.5", nullptr, 95, {{"PI values greater than 95 are not necessary.", dr}}},
        {6, "0", nullptr, 0, {}},
        {6, "15.5", nullptr, 15, {{"Degradation of CAC by more than 15 dB is unrealistic.", dr}}},
        {7, "14.5", nullptr, 14, {}},
        {7, "16", nullptr, 15, {{"Degradation of STC by more than 15 dB is unrealistic.", dr}}},
    };
    for (const Case &c : cases) {
        DefaultFactors f = shippedFactors();
        if (c.setup) c.setup(f);
        const FieldLeave out = leaveFactorField(FactorGroup::Limits, c.field, c.text, f, 0);
        const std::string what = "limit " + std::to_string(c.field) + " '" + c.text + "'";
        // Indexed by field number with a filler at 0: the open pair, the closed pair, then privacy
        // and the two degradations.
        const Integer stored[8] = {0, f.OpenAcceptableLevel, f.OpenUnacceptableLevel, f.ClosedAcceptableLevel,
                                   f.ClosedUnacceptableLevel, f.DistractionPI, f.CACDegradation, f.STCDegradation};
        EXPECT_EQ(stored[c.field], c.stored) << what;
        // Limits are whole numbers with no unit change, so the field shows exactly what is stored,
        // including after a correction.
        EXPECT_EQ(out.shown, std::to_string(c.stored)) << what;
        EXPECT_EQ(out.messages, c.messages) << what;
    }
}

TEST(DefaultDataFields, CostFieldsAreCentsKeptToTheirLimitsSilently) {
    struct Case {
        FactorGroup group;
        int field;
        const char *text;
        float stored;
        const char *shown;
    } cases[] = {
        {FactorGroup::Cost, 1, "7", 3.0f, "3.00"},         // above 5 becomes 3
        {FactorGroup::Cost, 1, "0.3", 0.5f, "0.50"},
        {FactorGroup::Cost, 1, "5", 5.0f, "5.00"},
        {FactorGroup::Cost, 1, "5.004", 5.0f, "5.00"},      // rounded first, then limited
        {FactorGroup::Cost, 1, "5.006", 3.0f, "3.00"},
        {FactorGroup::Cost, 2, "1.2.3", 1.2f, "1.20"},
        {FactorGroup::Cost, 3, "0.05", 0.1f, "0.10"},
        {FactorGroup::Cost, 3, "0.125", 0.12f, "0.12"},     // halves to the even cent
        {FactorGroup::Cost, 3, "0.135", 0.14f, "0.14"},
        {FactorGroup::Cost, 4, "41", 40.0f, "40.00"},
        {FactorGroup::Cost, 4, "0.5", 1.0f, "1.00"},
        {FactorGroup::Cost, 5, "40.004", 40.0f, "40.00"},
        {FactorGroup::Cost, 6, "", 0.1f, "0.10"},
        {FactorGroup::Furniture, 1, "0.01", 0.1f, "0.10"},
        {FactorGroup::Furniture, 2, "2.5", 2.5f, "2.50"},
        {FactorGroup::Furniture, 3, "0.99", 1.0f, "1.00"},
        {FactorGroup::Furniture, 4, "12.125", 12.12f, "12.12"},
        {FactorGroup::Furniture, 7, "99999", 99999.0f, "99999.00"},
    };
    for (const Case &c : cases) {
        DefaultFactors f = shippedFactors();
        const FieldLeave out = leaveFactorField(c.group, c.field, c.text, f, 0);
        const std::string what = std::to_string(static_cast<int>(c.group)) + "/" + std::to_string(c.field) + " '" + c.text + "'";
        // The group picks the list and the field number picks the slot, with a filler at 0.
        // Furniture has three single prices first, so its fields 4 to 7 are panel width prices 1
        // to 4.
        const float stored = c.group == FactorGroup::Cost
                                 ? std::vector<float>{0, f.WallMultiplier, f.CeilingMultiplier, f.CarpetNRCPrice,
                                                      f.WallPanelPrice, f.ClearPanelPrice, f.WallSTCPrice}[c.field]
                                 : std::vector<float>{0, f.PanelNRCPrice, f.PanelSTCPrice, f.PanelHeightPrice,
                                                      f.PanelWidthPrice(1), f.PanelWidthPrice(2), f.PanelWidthPrice(3),
                                                      f.PanelWidthPrice(4)}[c.field];
        // The comparison is exact, so the stored float has to be the one nearest to the rounded
        // cents: 12.125 must end as precisely 12.12f, with no remainder from the arithmetic.
        EXPECT_EQ(stored, c.stored) << what;
        EXPECT_EQ(out.shown, c.shown) << what;
        // Unlike geometry and limits, a cost that was changed gives no box. The user sees the
        // correction only in the field.
        EXPECT_TRUE(out.messages.empty()) << what;
    }
}

// The port reports through a note and not a box. The number is rounded first, so 0.5 becomes 0 and
// is refused while 1.5 becomes 2. Numbers up to 8 pass quietly, and 9 and 12 are stored with a
// warning.
TEST(DefaultDataFields, PortNumberNotes) {
    const std::string enter = "Please enter a Port Number in the box.";
    struct Case {
        const char *text;
        bool stored;
        Integer port;  // afterwards
        // An empty note is still a note: it is given for an accepted port, so that an earlier
        // warning can be replaced.
        const char *note;
        const char *shown;
    } cases[] = {
        {"", false, 1, "Please enter a Port Number in the box.", ""},
        {"0.5", false, 1, "Please enter a Port Number in the box.", "0.5"},  // rounds to 0
        {"1.5", true, 2, "", "2"},
        {"8", true, 8, "", "8"},
        {"9", true, 9, "A Port Number of 9may be incorrect. Please check.", "9"},
        {"12", true, 12, "A Port Number of 12may be incorrect. Please check.", "12"},
        {"99999", false, 1, "Please enter a Port Number in the box.", "99999"},  // no such port
    };
    for (const Case &c : cases) {
        DefaultFactors f = shippedFactors();
        const FieldLeave out = leaveFactorField(FactorGroup::Port, 1, c.text, f, 0);
        EXPECT_EQ(out.stored, c.stored) << c.text;
        EXPECT_EQ(f.PortNumber, c.port) << c.text;
        // This has to stop the test, since reading an optional without a value on the next line
        // would be undefined.
        ASSERT_TRUE(out.note.has_value()) << c.text;
        EXPECT_EQ(*out.note, c.note) << c.text;
        // A refused text stays as typed so the user can mend it, as 0.5 and 99999 do. An accepted
        // one is redrawn from the stored number, so 1.5 turns into 2.
        EXPECT_EQ(out.shown, c.shown) << c.text;
    }
}

TEST(DefaultDataFields, FieldsShowTheFactorsHeld) {
    DefaultFactors f = shippedFactors();
    f.DefaultTalkerX = 30;  // 2.5 ft shows the whole feet
    // Width price 4 belongs to furniture field 7, which is read back below.
    f.PanelWidthPrice(4) = 65;
    f.CarpetNRCPrice = 0.15f;
    EXPECT_EQ(factorFieldText(FactorGroup::Geometry, 1, f), "2");
    EXPECT_EQ(factorFieldText(FactorGroup::Geometry, 8, f), "48");
    EXPECT_EQ(factorFieldText(FactorGroup::Limits, 5, f), "80");
    // Prices have two decimals whatever the value: 0.15 here and 65.00 for the whole number below.
    EXPECT_EQ(factorFieldText(FactorGroup::Cost, 3, f), "0.15");
    EXPECT_EQ(factorFieldText(FactorGroup::Furniture, 7, f), "65.00");
    EXPECT_EQ(factorFieldText(FactorGroup::Port, 1, f), "1");
    // The double blank and the blank at the end belong to the label, and the comparison is exact.
    EXPECT_EQ(factorFieldLabel(FactorGroup::Cost, 3), "Cost to increase carpet  NRC by 0.1: $/SqFt of floor ");
    EXPECT_EQ(factorFieldHint(FactorGroup::Furniture, 4),
              "Enter the approximate cost to increase free panel width by 6 inches.  Panels less 48 inches high.");
}

// The port hint says where Windows lists its ports and how a port number finds its device on
// Linux.
TEST(DefaultDataFields, PortHintSaysHowAPortNumberFindsItsDevice) {
    // Port 1 thus looks for COM1 in the program folder, then /dev/ttyUSB0, then /dev/ttyS0.
    EXPECT_EQ(factorFieldHint(FactorGroup::Port, 1),
              "Enter the communications port number(x in COMx). To find, Minimize program and in Windows do "
              "Start/Settings/Control Panel/System/Device Manager/Ports.\n"
              "On Linux, port x opens the link COMx in the program folder when there is one, else "
              "/dev/ttyUSB(x-1) when present, else /dev/ttyS(x-1).");
}

// The tab named is the last in tab order, not the last in the row's list: Furniture, Geometry and
// Port empty together name Furniture. An empty port asks the question but adds no tab name, so
// alone it leaves the name out.
TEST(DefaultDataFields, MissingDataQuestionNamesTheLastMarkedTab) {
    struct Case {
        std::vector<std::pair<FactorGroup, int>> empty;
        std::vector<std::pair<FactorGroup, int>> blank;  // a text of blanks counts as filled
        // No value means that nothing is missing and no question is to be asked.
        std::optional<std::string> want;
    } cases[] = {
        {{}, {}, std::nullopt},
        {{}, {{FactorGroup::Limits, 3}}, std::nullopt},
        {{{FactorGroup::Geometry, 3}, {FactorGroup::Cost, 2}}, {},
         "Data are missing in  the Cost Factors Tab,. Save data anyway?"},
        {{{FactorGroup::Geometry, 13}}, {}, "Data are missing in  the Geometry Defaults Tab,. Save data anyway?"},
        {{{FactorGroup::Limits, 6}}, {}, "Data are missing in  the Limits Tab,. Save data anyway?"},
        {{{FactorGroup::Furniture, 7}, {FactorGroup::Geometry, 1}, {FactorGroup::Port, 1}}, {},
         "Data are missing in  the Furniture Tab,. Save data anyway?"},
        {{{FactorGroup::Port, 1}}, {}, "Data are missing in . Save data anyway?"},
    };
    for (const Case &c : cases) {
        // Stands in for the window's fields: it returns an empty text for the listed fields,
        // blanks for the blank ones and 1 for the rest, so a row needs to name only its
        // exceptions.
        const auto text = [&](FactorGroup g, int i) -> std::string {
            for (const auto &e : c.empty)
                if (e == std::make_pair(g, i)) return "";
            for (const auto &e : c.blank)
                if (e == std::make_pair(g, i)) return "  ";
            return "1";
        };
        EXPECT_EQ(missingDataQuestion(text), c.want) << c.want.value_or("none");
    }
}

// Unused spectra are left out of the list, so a list position and a spectrum number drift apart.
// The entry carries the number, and choosing goes by that number.
TEST(DefaultDataFields, QuickSpectrumListKeepsEachSpectrumsNumber) {
    MaskingSpectra s;
    for (int k = 1; k <= 20; ++k) {
        // Six of the twenty, 3, 6, 9, 12, 15 and 18, are unused, which leaves the 14 entries
        // expected below.
        s.SpecName(k) = k % 3 == 0 ? "Empty" : "Spec " + std::to_string(k);
        // The level encodes its origin: 422 can come only from spectrum 4, band 22.
        for (int b = 22; b <= 39; ++b) s.SpecLevel(k)(b) = static_cast<float>(k * 100 + b);
    }
    const auto entries = quickSpectrumEntries(s);
    // The size must hold before entries are indexed.
    ASSERT_EQ(entries.size(), 14u);
    EXPECT_EQ(entries[2], (QuickSpectrumEntry{4, "Spec 4"}));  // the third entry is spectrum 4

    DefaultFactors f;
    // A marker value, to show that a refused choice does not touch the levels.
    f.QuickSpectrum(22) = 1;
    EXPECT_FALSE(chooseQuickSpectrum(f, s, 3));  // "Empty": nothing changes
    EXPECT_EQ(f.QuickSpectrumChoice, 0);
    EXPECT_EQ(f.QuickSpectrum(22), 1.0f);
    // The third entry is passed by its number 4. Passing the list position would choose another
    // spectrum.
    EXPECT_TRUE(chooseQuickSpectrum(f, s, entries[2].number));
    EXPECT_EQ(f.QuickSpectrumChoice, 4);
    EXPECT_EQ(f.QuickSpectrum(22), 422.0f);
    EXPECT_EQ(f.QuickSpectrum(39), 439.0f);
    // Bands 22 to 39 are copied, and the one just below stays at 0.
    EXPECT_EQ(f.QuickSpectrum(21), 0.0f);
    // 0 and 21 lie just outside the twenty spectra and are refused, not brought into range.
    EXPECT_FALSE(chooseQuickSpectrum(f, s, 0));
    EXPECT_FALSE(chooseQuickSpectrum(f, s, 21));
}

TEST(DefaultDataFields, OpeningRepairsTheQuickChoices) {
    MaskingSpectra s;
    for (int k = 1; k <= 20; ++k) {
        s.SpecName(k) = "Spec " + std::to_string(k);
        // All bands of a spectrum hold its own number, so one band is enough to tell which
        // spectrum was copied.
        for (int b = 22; b <= 39; ++b) s.SpecLevel(k)(b) = static_cast<float>(k);
    }
    struct Case {
        // A choice outside 1 to 20 becomes spectrum 2, and a goal other than 1 or 2 becomes 1. The
        // last two rows are valid and must come through unchanged, with 20 and 2 at the upper
        // ends.
        Integer choice, goal, wantChoice, wantGoal;
    } cases[] = {{0, 0, 2, 1}, {25, 3, 2, 1}, {-3, -1, 2, 1}, {20, 2, 20, 2}, {7, 1, 7, 1}};
    for (const Case &c : cases) {
        DefaultFactors f;
        f.QuickSpectrumChoice = c.choice;
        f.QuickGoalKind = c.goal;
        repairQuickChoices(f, s);
        EXPECT_EQ(f.QuickSpectrumChoice, c.wantChoice) << c.choice;
        EXPECT_EQ(f.QuickGoalKind, c.wantGoal) << c.goal;
        // The levels are copied for a valid choice too, so choice 7 gives 7 in band 30 although
        // nothing needed repair.
        EXPECT_EQ(f.QuickSpectrum(30), static_cast<float>(c.wantChoice)) << c.choice;
    }
    // A choice naming an "Empty" spectrum keeps the levels held.
    s.SpecName(2) = "Empty";
    // The choice starts at 0 and is repaired to 2, which is now unused. The number is kept, but
    // there are no levels to copy, so the 44 set below must survive.
    DefaultFactors f;
    f.QuickSpectrum(30) = 44;
    repairQuickChoices(f, s);
    EXPECT_EQ(f.QuickSpectrumChoice, 2);
    EXPECT_EQ(f.QuickSpectrum(30), 44.0f);
}

// A scale of 0 means none was set and becomes 0.75. A scale between the three sizes, such as 0.6,
// selects no option and is left as it is.
TEST(DefaultDataFields, PrintSizeOptionFromTheScale) {
    struct Case {
        float scale;
        int option;
        float after;
    } cases[] = {{0.0f, 2, 0.75f}, {1.0f, 1, 1.0f}, {0.75f, 2, 0.75f}, {0.5f, 3, 0.5f}, {0.6f, 0, 0.6f}};
    for (const Case &c : cases) {
        // The call can change its argument, so it gets a copy that is compared afterwards.
        Single scale = c.scale;
        EXPECT_EQ(printSizeOption(scale), c.option) << c.scale;
        EXPECT_EQ(scale, c.after) << c.scale;
    }
    // The reverse direction: options 1 to 3 give back the scales from which they were found.
    EXPECT_EQ(printScaleOf(1), 1.0f);
    EXPECT_EQ(printScaleOf(2), 0.75f);
    EXPECT_EQ(printScaleOf(3), 0.5f);
}
