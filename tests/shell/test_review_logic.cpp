// The review's own computations without a window: what a listing keeps, the grid's texts and
// colours, deleting listings, the details' texts, the graphs' lines, labels and read-outs, and
// the office plan.

#include <gtest/gtest.h>

#include "core/Constants.h"
#include "core/DefaultFactors.h"
#include "core/Program.h"
#include "shell/ReviewLogic.h"
#include "support/RecordFill.h"

using namespace calyx;
using calyx::shell::PlanOrigins;

namespace {

Constants constants() {
    Constants c;
    InitConstants(c);
    return c;
}

// Gives one value to all bands, which makes ratings easy to predict. flat(0) is also how a test
// below says that no attenuation was measured.
BandLoss flat(float v) {
    BandLoss s;
    s.fill(v);
    return s;
}

const Rgb kGreen{0, 255, 0}, kYellow{255, 255, 0}, kCyan{0, 255, 255};

}  // namespace

TEST(ReviewListingStore, CopiesTheDesignAndConvertsLongsAndTheMaskingLevel) {
    DesignRecord d;
    test::fillDistinct(d, 3);
    // 44.5 is kept as 44 and, further down, 45.5 as 46: halves go to the even number. Both cases
    // are needed, because rounding halves up would also give 46 and cutting off would also give
    // 44.
    d.ModelMaskingLevel = 44.5f;
    // Subscript 3 is kept as the background radius and subscript 4 as the masking radius.
    d.DistractionRadius(3) = 30;
    d.DistractionRadius(4) = 18;
    d.ModelAttenuation(22) = 11.5f;
    d.ModelAttenuation(39) = 42.25f;
    d.ModelAttenuation(40) = 99;  // outside the analysed bands: not kept
    d.MeasMasking(30) = 47.5f;
    ReviewListing l;
    StoreListing(d, "OFFICE1.DSG", l);
    EXPECT_EQ(l.ListingFileName, "OFFICE1.DSG");
    // ClientInfo is counted from 1: entry 1 is the company and entry 8 the project, the same
    // places they have in the header line that previewNote reads.
    EXPECT_EQ(l.ListingCompany, d.ClientInfo(1));
    EXPECT_EQ(l.ListingProject, d.ClientInfo(8));
    EXPECT_EQ(l.TalkerX, d.TalkerX);
    EXPECT_EQ(l.ListenerHeight, d.ListenerHeight);
    EXPECT_EQ(l.SuspendedHeight, d.SuspendedHeight);
    EXPECT_EQ(l.LeftGapWidth, d.LeftGapWidth);
    EXPECT_EQ(l.ListenerRearKind, d.ListenerRearKind);
    EXPECT_EQ(l.TalkerDoorDistance, d.TalkerDoorDistance);
    EXPECT_EQ(l.ListingMaskingLevel, 44);
    EXPECT_EQ(l.ListingBackgroundRadius, 30);
    EXPECT_EQ(l.ListingMaskingRadius, 18);
    EXPECT_EQ(l.ListenerOpen, d.ListenerOpen);
    EXPECT_EQ(l.DesignCost, d.DesignCost);
    EXPECT_EQ(l.WallProduct, d.WallProduct);
    EXPECT_EQ(l.ModelAttenuation(22), 11.5f);
    EXPECT_EQ(l.ModelAttenuation(39), 42.25f);
    EXPECT_EQ(l.MeasMasking(30), 47.5f);

    d.ModelMaskingLevel = 45.5f;
    StoreListing(d, "X.DSG", l);
    EXPECT_EQ(l.ListingMaskingLevel, 46);
}

TEST(ReviewListingStore, APositionBeyondSixteenBitsIsAnOverflowAndKeepsTheListing) {
    DesignRecord d;
    d.OfficeType = 3;
    ReviewListing l;
    StoreListing(d, "A.DSG", l);
    // 40000 does not fit in a signed 16-bit integer, whose largest value is 32767. The listing
    // must still carry the first file name after the fault, so StoreListing may not write the new
    // name before its conversions have succeeded.
    d.TalkerX = 40000;
    try {
        StoreListing(d, "B.DSG", l);
        FAIL() << "no fault";
    } catch (const Fault &f) {
        EXPECT_EQ(f.description(), "Overflow");
    }
    EXPECT_EQ(l.ListingFileName, "A.DSG");
}

TEST(ReviewGrid, RowTextsDropTheExtensionAndRoundTheLossHalvesAway) {
    const Constants c = constants();
    ReviewListing l;
    l.ListingFileName = "OFFICE1.DSG";
    l.OfficeType = 7;
    l.ListingMaskingLevel = 44;
    l.PrivacyIndex = 81;
    // A flat 24.52 dB attenuation rates 0.999 x 24.52 = 24.495..., 24.5 to a tenth.
    l.ModelAttenuation = flat(24.52f);
    const auto row = listingRowTexts(c, l, 3);
    EXPECT_EQ(row[0], "3");
    EXPECT_EQ(row[1], "OFFICE1");
    EXPECT_EQ(row[2], "7");
    // Two roundings in a row: 24.495 goes to 24.5 and then, halves away from zero, to 25, where
    // rounding once would give 24. The later 24.4 rates about 24.38, becomes 24.4 and shows 24.
    EXPECT_EQ(row[3], "25");
    EXPECT_EQ(row[4], "44");
    EXPECT_EQ(row[5], "81");
    l.ModelAttenuation = flat(24.4f);
    EXPECT_EQ(listingRowTexts(c, l, 1)[3], "24");
}

TEST(ReviewGrid, MaskingLevelColourFollowsTheOpenOrClosedLimits) {
    const Constants c = constants();
    DefaultFactors f;
    f.OpenAcceptableLevel = 48;
    f.OpenUnacceptableLevel = 50;
    f.ClosedAcceptableLevel = 40;
    f.ClosedUnacceptableLevel = 44;
    // Each limit belongs to the better colour: the acceptable level itself is still green and the
    // unacceptable level still yellow, with red above it. Level 48 is green in the open office and
    // red in the closed one, so ListenerOpen must select the pair of limits.
    struct Case {
        bool open;
        Integer level;
        Rgb want;
    } cases[] = {
        {true, 48, kGreen},  {true, 49, kYellow},  {true, 50, kYellow},  {true, 51, c.Colors.LightRedColor},
        {false, 40, kGreen}, {false, 41, kYellow}, {false, 44, kYellow}, {false, 45, c.Colors.LightRedColor},
        {false, 48, c.Colors.LightRedColor},
    };
    for (const auto &k : cases) {
        ReviewListing l;
        l.ListenerOpen = k.open;
        l.ListingMaskingLevel = k.level;
        EXPECT_EQ(maskingLevelColor(l, f, c.Colors), k.want) << k.open << " " << k.level;
    }
}

TEST(ReviewGrid, PrivacyIndexColourByClass) {
    const Constants c = constants();
    const Rgb red = c.Colors.LightRedColor;
    const std::pair<Integer, Rgb> cases[] = {{100, kCyan}, {95, kCyan}, {94, kGreen}, {80, kGreen},
                                             {79, kYellow}, {70, kYellow}, {69, red},   {0, red}};
    for (const auto &[pi, want] : cases) EXPECT_EQ(privacyIndexColor(pi, c.Colors), want) << pi;
}

TEST(ReviewPreview, NoteShowsClientDateAndProject) {
    const std::string header =
        "\"Acme\",\"1 Main St\",\"Town\",\"ST\",\"12345\",\"555\",\"Jo\",\"Claims floor\",\"3/4/2026\"\r\n1,2\r\n";
    // The note takes field 1 as client, field 8 as description and field 9 as date. The second
    // case runs out of text after two fields and must end in the fault instead of a note with
    // gaps.
    EXPECT_EQ(previewNote(header), "Client: Acme\nProject Date: 3/4/2026\nProject Description: Claims floor");
    try {
        previewNote("\"Acme\",\"x\"\r\n");
        FAIL() << "no fault";
    } catch (const Fault &f) {
        EXPECT_EQ(f.description(), "Input past end of file");
    }
}

TEST(ReviewOpenDesign, OnlyATitleMeansADesignFileIsOpen) {
    // The modeling step has no say in the result: a blank title at step 5 is still not open, while
    // OFFICE1 at step 0 is.
    const struct {
        const char *title;
        Integer step;
        bool open;
    } cases[] = {
        {"", 0, false}, {"   ", 0, false}, {"OFFICE1", 0, true}, {" A ", 0, true},
        {"", 1, false}, {"  ", 5, false}, {"OFFICE1", 4, true},
    };
    for (const auto &c : cases) {
        DesignRecord d;
        d.DesignTitle = c.title;
        d.ModelingStep = c.step;
        EXPECT_EQ(designIsOpen(d), c.open) << '"' << c.title << "\" step " << c.step;
    }
}

namespace {
// Fills listings 1 to count with values that depend on their number, so a moved listing can be
// recognized by more than its name. The last listing is made current, whichever one a test then
// deletes.
ReviewState stateWith(int count) {
    ReviewState s;
    for (int n = 1; n <= count; ++n) {
        s.Listings(n).ListingFileName = "F" + std::to_string(n) + ".DSG";
        s.Listings(n).ListenerFacing = static_cast<Integer>(n);
        s.Listings(n).MeasAttenuation = flat(static_cast<float>(n));
    }
    s.ListingCount = static_cast<Integer>(count);
    s.CurrentListing = count;
    return s;
}
}  // namespace

TEST(ReviewDelete, AListingBeforeTheLastMovesTheLaterOnesUpWithAllTheirValues) {
    ReviewState s = stateWith(3);
    // Copied before the call, since deleting 2 moves listing 3 to place 2 and resets place 3 to a
    // default listing.
    const ReviewListing third = s.Listings(3);
    EXPECT_EQ(deleteListing(s, 2), DeleteOutcome::MovedUp);
    EXPECT_EQ(s.ListingCount, 2);
    EXPECT_EQ(s.CurrentListing, 2);
    EXPECT_EQ(s.Listings(2), third);
    EXPECT_EQ(s.Listings(3), ReviewListing{});
    EXPECT_EQ(s.Listings(1).ListingFileName, "F1.DSG");
}

TEST(ReviewDelete, TheLastListingGoesAndTheOneBeforeBecomesCurrent) {
    ReviewState s = stateWith(3);
    EXPECT_EQ(deleteListing(s, 3), DeleteOutcome::RemovedLast);
    EXPECT_EQ(s.ListingCount, 2);
    EXPECT_EQ(s.CurrentListing, 2);
    EXPECT_EQ(s.Listings(3), ReviewListing{});

    // With the only listing gone, the current number becomes 0, which matches no listing because
    // they are counted from 1.
    ReviewState one = stateWith(1);
    EXPECT_EQ(deleteListing(one, 1), DeleteOutcome::EmptiedOnlyListing);
    EXPECT_EQ(one.ListingCount, 0);
    EXPECT_EQ(one.CurrentListing, 0);
    EXPECT_EQ(one.Listings(1), ReviewListing{});
}

TEST(ReviewDetails, FeetAndInchesOfBothKinds) {
    // Heights are in inches: 100 is 8 times 12 plus 4. Inches are left out when they are 0. The
    // kinds differ below one foot, where A prints no digit for the feet, so its text starts with a
    // blank, and B prints 0.
    struct Case {
        long h;
        FeetKind kind;
        const char *want;
    } cases[] = {
        {96, FeetKind::A, "8 Ft."},        {100, FeetKind::A, "8 Ft. 4 In."}, {120, FeetKind::B, "10 Ft."},
        {108, FeetKind::B, "9 Ft."},       {106, FeetKind::B, "8 Ft. 10 In."}, {6, FeetKind::A, " Ft. 6 In."},
        {6, FeetKind::B, "0 Ft. 6 In."},
    };
    for (const auto &k : cases) EXPECT_EQ(feetAndInches(k.h, k.kind), k.want) << k.h;
}

TEST(ReviewDetails, CurrencyAndNumberTexts) {
    EXPECT_EQ(currencyText(1234.5), "$1,234.50");
    EXPECT_EQ(currencyText(0), "$0.00");
    EXPECT_EQ(currencyText(1234567.25), "$1,234,567.25");
    EXPECT_EQ(currencyText(-1234.5), "($1,234.50)");
    EXPECT_EQ(currencyText(48250.75f), "$48,250.75");  // the total cost of a listing
    EXPECT_EQ(twoDecimals(0.65f), "0.65");
    // 0.125 is exact in binary, so this is a true half, and it goes to the even digit.
    // wholeAwayFromZero differs: 2.5 becomes 3, where half to even would give 2.
    EXPECT_EQ(twoDecimals(0.125f), "0.12");
    EXPECT_EQ(twoDecimals(0.5f), "0.50");
    EXPECT_EQ(wholeAwayFromZero(2.5), "3");
    EXPECT_EQ(wholeAwayFromZero(1.5), "2");
    EXPECT_EQ(wholeAwayFromZero(-2.5), "-3");
}

namespace {
// One listing with several values on the borders the tests look at. Tests change l and call
// details() again, which builds the texts anew from the current l and program; a ListingDetails
// taken earlier does not follow the change.
struct DetailsFixture {
    Program program;
    ReviewListing l;
    DetailsFixture() {
        InitConstants(program.constants, program.defaults);
        // Decides between seated and standing: the talker at 48 is shown as seated and the
        // listener at 66 as standing.
        program.defaults.DefaultSittingHeight = 48;
        l.ListingCompany = "Acme";
        l.ListingProject = "Claims floor";
        l.OfficeType = 4;
        l.CriticalPath = 1;
        l.SuspendedCeiling = true;
        l.SuspendedHeight = 108;
        l.StructuralHeight = 120;
        l.TalkerLength = 96;
        l.ListenerLength = 100;
        l.TalkerWidth = 90;
        l.SeparatingPanelHeight = 108;
        l.TalkerX = 30;
        l.TalkerY = 40;
        l.TalkerHeight = 48;
        l.ListenerX = 36;
        l.ListenerY = 44;
        l.ListenerHeight = 66;
        l.TalkerFacing = 1;
        l.ListenerFacing = 1;
        l.CarpetNRC = 0.3f;
        l.ClosedArea = 120.5f;
        l.OpenArea = 121.5f;
        l.DesignCost = 1234.5f;
    }
    ListingDetails details() const { return listingDetails(program, l); }
};
}  // namespace

TEST(ReviewDetails, OfficeTextsHeightsAndPeople) {
    DetailsFixture f;
    ListingDetails v = f.details();
    EXPECT_EQ(v.DatClient, "Acme");
    EXPECT_EQ(v.DatProject, "Claims floor");
    EXPECT_EQ(v.DatWS, f.program.constants.OfficeDescription(4));
    EXPECT_FALSE(v.DatWS.empty());
    EXPECT_EQ(v.DatCrit, "The critical Path: " + f.program.constants.PathName(1));
    EXPECT_EQ(v.DatSuspended, "9 Ft.");
    EXPECT_EQ(v.DatStructural, "10 Ft.");
    EXPECT_EQ(v.DatTalkLeng, "8 Ft.");
    EXPECT_EQ(v.DatListLeng, "8 Ft. 4 In.");
    EXPECT_EQ(v.DatWidth, "7 Ft. 6 In.");
    // The divider is called a wall because its height of 108 reaches the suspended ceiling at 108.
    // At 107 it is a panel, and further down 108 is a panel too once the suspended ceiling is
    // gone, with the structure at 120.
    EXPECT_EQ(v.LabPanHt, "Dividing Wall Height");
    EXPECT_EQ(v.DatPanHt, "108 In.");
    EXPECT_EQ(v.DatClosed, "120 SF");  // halves to even
    EXPECT_EQ(v.DatOpen, "122 SF");
    EXPECT_EQ(v.DatCost, "$1,234.50");
    EXPECT_EQ(v.DatTalkX, "30 In.");
    EXPECT_EQ(v.DatTalkY, "40 In.");
    EXPECT_EQ(v.DatTalkZ, "Seated");
    EXPECT_EQ(v.DatListZ, "Standing");
    EXPECT_EQ(v.DatFace, "Facing toward listener");
    EXPECT_EQ(v.talkerPicture, "T00.bmp");
    EXPECT_EQ(v.DatLFace, "Facing toward talker");
    // Code 1 gives each person a different picture because they look at each other: toward is 0
    // degrees for the talker and 180 for the listener. Code 6 below, 135 degrees left, gives the
    // listener 180 - 135 = 45.
    EXPECT_EQ(v.listenerPicture, "T180.bmp");
    EXPECT_FALSE(v.gapVisible);

    f.l.SeparatingPanelHeight = 107;
    f.l.LeftGapWidth = 12;
    // A code without a direction leaves the text at its first word and gives no picture, so a
    // caller must test talkerPicture before using it.
    f.l.TalkerFacing = 9;
    f.l.ListenerFacing = 6;
    v = f.details();
    EXPECT_EQ(v.LabPanHt, "Dividing Panel Height");
    EXPECT_TRUE(v.gapVisible);
    EXPECT_EQ(v.DatGap, "12 In.");
    EXPECT_EQ(v.DatFace, "Facing ");
    EXPECT_FALSE(v.talkerPicture.has_value());
    EXPECT_EQ(v.DatLFace, "Facing 135 degrees left");
    EXPECT_EQ(v.listenerPicture, "T45.bmp");

    f.l.SuspendedCeiling = false;
    f.l.SeparatingPanelHeight = 108;
    v = f.details();
    EXPECT_EQ(v.DatSuspended, "");
    EXPECT_EQ(v.LabPanHt, "Dividing Panel Height");
    f.l.OfficeType = 14;
    EXPECT_EQ(f.details().DatWS, "");
}

TEST(ReviewDetails, RadiiAreShownInWholeFeetRoundedUpFromHalves) {
    DetailsFixture f;
    // A zero background radius hides the radii even though the masking radius is set. With 30 and
    // 18 inches, 2.5 feet shows as 3 and 1.5 as 2; half to even would give 2 for both.
    f.l.ListingBackgroundRadius = 0;
    f.l.ListingMaskingRadius = 18;
    EXPECT_FALSE(f.details().radiiVisible);
    f.l.ListingBackgroundRadius = 30;
    const ListingDetails v = f.details();
    EXPECT_TRUE(v.radiiVisible);
    EXPECT_EQ(v.DatRB, "3 Ft.");
    EXPECT_EQ(v.DatRM, "2 Ft.");
}

TEST(ReviewDetails, MaterialsShowOnlyWhereAMakerIsNamedAndTheCarpetAlways) {
    DetailsFixture f;
    f.l.CeilingProduct = "Tile";
    f.l.CeilingNRC = 0.65f;
    f.l.CeilingCAC = 35;
    f.l.PanelMaker = "Panelco";
    f.l.PanelProduct = "P-60";
    f.l.PanelNRC = 0.8f;
    f.l.PanelSTC = 21;
    f.l.WallMaker = "Drywall Inc";
    f.l.WallProduct = "W-45";
    f.l.WallSTC = 45;
    ListingDetails v = f.details();
    // The joined texts equal the empty string only if all four are empty, although product, NRC
    // and CAC are set. Naming the maker later brings them all out.
    EXPECT_EQ(v.DatCMfr + v.DatCModel + v.DatCNRC + v.DatCSTC, "");
    EXPECT_EQ(v.DatPMFr, "Panelco");
    EXPECT_EQ(v.DatPModel, "P-60");
    EXPECT_EQ(v.DatPNRC, "0.80");
    EXPECT_EQ(v.DatPSTC, "21");
    EXPECT_EQ(v.DatWMfr, "Drywall Inc");
    EXPECT_EQ(v.DatWSTC, "45");
    EXPECT_EQ(v.DatFNRC, "0.30");
    f.l.CeilingMaker = "Ceilco";
    v = f.details();
    EXPECT_EQ(v.DatCMfr, "Ceilco");
    EXPECT_EQ(v.DatCModel, "Tile");
    EXPECT_EQ(v.DatCNRC, "0.65");
    EXPECT_EQ(v.DatCSTC, "35");
}

TEST(ReviewDetails, MeasurementsByMeasuredNicAndMeasuredAttenuation) {
    DetailsFixture f;
    ListingDetails v = f.details();
    EXPECT_FALSE(v.measButtonVisible);

    // There are two independent signs of a measurement, and either one shows the button. The
    // measured attenuation decides whether its curve is drawn; MeasNIC decides whether the fields
    // are filled and the note is shown.
    f.l.MeasAttenuation = flat(30);
    v = f.details();  // measured attenuation, no NIC
    EXPECT_TRUE(v.measButtonVisible);
    EXPECT_FALSE(v.measFieldsEnabled);
    EXPECT_EQ(v.DatSTC + v.DatAC, "");
    EXPECT_FALSE(v.measNoteVisible);
    EXPECT_TRUE(v.drawMeasured);

    f.l.MeasAttenuation = flat(0);
    f.l.MeasNIC = 40;
    f.l.MeasSpeechLoss = 33;
    v = f.details();  // NIC without measured attenuation
    EXPECT_TRUE(v.measButtonVisible);
    EXPECT_TRUE(v.measFieldsEnabled);
    EXPECT_EQ(v.DatSTC, "40");
    EXPECT_EQ(v.DatAC, "33");
    EXPECT_TRUE(v.measNoteVisible);
    EXPECT_FALSE(v.drawMeasured);
}

TEST(ReviewGraphs, GridFromTheLowerLevelTo60WithOctaveBandsDoubleWidth) {
    const Constants c = constants();
    const auto lines = bandGridLines(reviewGraphGrid(20, c.Colors));
    // The borders get no grid lines: between 20 and 60, in tens, lie 3 levels, and from 0 there
    // are 5. The level lines come before the band lines, which the indexes below depend on.
    ASSERT_EQ(lines.size(), 3u + 16u);  // levels 30, 40, 50; bands 23..38
    EXPECT_EQ(lines[0], (GraphLine{22, 30, 39, 30, c.Colors.LightGreyColor, 1}));
    EXPECT_EQ(lines[2].y1, 50);
    for (std::size_t i = 3; i < lines.size(); ++i) {
        const int b = static_cast<int>(lines[i].x1);
        EXPECT_EQ(lines[i].width, b % 3 == 0 ? 2 : 1) << b;
        EXPECT_EQ(lines[i].y1, 20);
        EXPECT_EQ(lines[i].y2, 60);
    }
    EXPECT_EQ(bandGridLines(reviewGraphGrid(0, c.Colors)).size(), 5u + 16u);
}

TEST(ReviewGraphs, AxisLabelsAroundTheAttenuationGraph) {
    const Constants c = constants();
    // The graph's left, top, width and height are passed in, and a fixed width of 700 stands for
    // the measured text. The centred caption is then predictable: 300 + (3132 - 700) / 2 = 1516.
    const auto texts = bandAxisTexts(reviewAxisLayout(), reviewGraphGrid(0, c.Colors), c, 300, 3195, 3132, 1752,
                                     [](const std::string &) { return 700.0; });
    ASSERT_EQ(texts.size(), 7u + 6u + 1u);
    EXPECT_EQ(texts[0], (AxisText{0, 3195 + 1752 - 80, " 0"}));
    EXPECT_EQ(texts[6], (AxisText{0, 3195 - 80, " 60"}));
    // Levels count up from the bottom: 10 of 60 is 292 twips of the 1752, so this label sits 292
    // above the one for 0.
    EXPECT_DOUBLE_EQ(texts[1].y, 3195 + 1752 - 10 * 1752 / 60.0 - 80);
    // 3132 \ 18 = 174 twips per band.
    EXPECT_EQ(texts[7], (AxisText{174 * 2 + 300 - 150, 3195 + 1752 + 100, " 250"}));
    EXPECT_EQ(texts[12], (AxisText{174 * 17 + 300 - 150, 3195 + 1752 + 100, " 8000"}));
    EXPECT_EQ(texts[13], (AxisText{300 + (3132 - 700) / 2, 3195 + 1752 + 300, "Frequency"}));
}

TEST(ReviewGraphs, ReadOutBandBoxPlaceAndCaption) {
    // The position is rounded to the nearest band, with 22.5 going up to 23, and then held within
    // 22 to 39.
    const std::pair<double, int> bands[] = {{22.49, 22}, {22.5, 23}, {10, 22}, {38.7, 39}, {45, 39}};
    for (const auto &[x, b] : bands) EXPECT_EQ(bandUnder(x), b) << x;
    EXPECT_EQ(readoutLeft(30), 30);
    EXPECT_EQ(readoutLeft(37), 37);
    EXPECT_EQ(readoutLeft(38), 37);
    EXPECT_EQ(readoutLeft(39), 37);
    // The top is the first argument plus the second, held between the third and 60: 55 + 10 is cut
    // to 60, and 20 + 0 is raised to 24.
    EXPECT_EQ(readoutTop(55, 10, 10), 60);
    EXPECT_EQ(readoutTop(0, 10, 10), 10);
    EXPECT_EQ(readoutTop(33, 10, 10), 43);
    EXPECT_EQ(readoutTop(20, 0, 24), 24);
    EXPECT_EQ(readoutTop(44, 5, 24), 49);
    EXPECT_EQ(readoutCaption(44.5f), "44");
    EXPECT_EQ(readoutCaption(45.5f), "46");
    EXPECT_EQ(readoutCaption(-0.4f), "0");
}

TEST(ReviewPlan, OriginsByOfficeTypeAndUnknownTypesKeepThePrevious) {
    ReviewListing l;
    l.TalkerLength = 96;
    PlanOrigins o;
    l.OfficeType = 4;
    GetListingPlanOrigins(l, o);
    EXPECT_EQ(o, (PlanOrigins{8, 104, 108, 4, 4, 4, 4}));
    l.OfficeType = 14;
    GetListingPlanOrigins(l, o);
    EXPECT_EQ(o, (PlanOrigins{8, 104, 104, 8, 8, 4, 4}));
    l.OfficeType = 7;
    GetListingPlanOrigins(l, o);
    EXPECT_EQ(o, (PlanOrigins{0, 96, 100, 0, 0, 0, 0}));
    l.OfficeType = 15;
    GetListingPlanOrigins(l, o);
    EXPECT_EQ(o, (PlanOrigins{4, 100, 104, 4, 0, 4, 0}));
    // Type 0 has no layout, so the values of type 15 must stay in o. The changed length makes this
    // visible, as a new calculation would use 50 and not 96.
    l.OfficeType = 0;
    l.TalkerLength = 50;
    GetListingPlanOrigins(l, o);
    EXPECT_EQ(o, (PlanOrigins{4, 100, 104, 4, 0, 4, 0}));
}

namespace {
// Starts with all seven surfaces set to none, so a plan has just its floor until a test adds
// something. Surface kinds come from the listing l, but the heights of the side and rear panels
// come from the design record d.
struct PlanFixture {
    Palette palette = constants().Colors;
    ReviewListing l;
    DesignRecord d;
    PlanOrigins o;
    PlanFixture() {
        l.OfficeType = 1;  // origins 4, TL + 4, TL + 8, 4, 4, 4, 4
        l.TalkerLength = 96;
        l.ListenerLength = 90;
        l.TalkerWidth = 80;
        for (Integer *k : {&l.TalkerLeftKind, &l.TalkerRearKind, &l.TalkerRightKind, &l.SeparatingKind,
                           &l.ListenerLeftKind, &l.ListenerRearKind, &l.ListenerRightKind})
            *k = kNoSurface;
    }
    PlanDrawing draw() { return drawOfficePlan(l, d, palette, o, 14, 14); }
    // Draws the plan again on each call and picks by colour alone. A closed door has the panel
    // colour too, so counting panels this way needs a plan without one.
    std::vector<PlanRect> rectsOf(Rgb c) {
        std::vector<PlanRect> out;
        for (const auto &r : draw().rects)
            if (r.color == c) out.push_back(r);
        return out;
    }
};
PlanRect rectAt(double x1, double y1, double x2, double y2, Rgb c) { return {x1, y1, x2, y2, c}; }
}  // namespace

TEST(ReviewPlan, FloorBoundingWallsAndHallWall) {
    PlanFixture f;
    const Rgb wall = f.palette.WallEdgeColor;
    auto rects = f.draw().rects;
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], rectAt(0, 0, 312, 192, f.palette.FloorColor));
    f.l.BoundingWalls = 3;
    rects = f.draw().rects;
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[1], rectAt(0, 0, 312, 4, wall));
    EXPECT_EQ(rects[2], rectAt(0, 0, 4, 192, wall));
    f.l.BoundingWalls = 4;
    rects = f.draw().rects;
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_EQ(rects[3], rectAt(104 + 80 + 4, 0, 104 + 80 + 8, 192, wall));  // whatever the listener length
    f.l.BoundingWalls = 0;
    f.l.HallWall = 1;
    f.l.HallWallPosition = 120;
    rects = f.draw().rects;
    ASSERT_EQ(rects.size(), 2u);
    // The position counts from the talker's origin at y 4, so 120 gives 124, and the wall runs
    // across the full 312 of the floor.
    EXPECT_EQ(rects[1], rectAt(0, 124, 312, 128, wall));
}

TEST(ReviewPlan, SurfacesByKindHeightAndOpenness) {
    PlanFixture f;
    const Rgb panel = f.palette.PanelEdgeColor, wall = f.palette.WallEdgeColor;
    f.l.TalkerLeftKind = kFurniturePanel;
    // A panel of height 1 is not drawn and one of height 2 is.
    f.d.TalkerLeftPanelHeight = 1;
    EXPECT_TRUE(f.rectsOf(panel).empty());
    f.d.TalkerLeftPanelHeight = 2;
    ASSERT_EQ(f.rectsOf(panel).size(), 1u);
    EXPECT_EQ(f.rectsOf(panel)[0], rectAt(4, 0, 104, 4, panel));
    f.l.TalkerLeftKind = kOfficeWall;
    // A side wall disappears as soon as its own office is open. The separating wall further down
    // belongs to both offices and goes only when both are open.
    f.l.TalkerOpen = true;
    EXPECT_TRUE(f.rectsOf(wall).empty());
    f.l.TalkerOpen = false;
    EXPECT_EQ(f.rectsOf(wall).size(), 1u);
    f.l.TalkerLeftKind = kNoSurface;

    // The separating panel leaves the gap open; a separating wall closes it.
    f.l.SeparatingKind = kFurniturePanel;
    f.l.SeparatingPanelHeight = 60;
    f.l.LeftGapWidth = 12;
    ASSERT_EQ(f.rectsOf(panel).size(), 1u);
    // The gap is taken from the top: 4 + 12 = 16, down to 4 + 80 = 84. The wall that replaces the
    // panel starts at 4 instead.
    EXPECT_EQ(f.rectsOf(panel)[0], rectAt(100, 16, 104, 84, panel));
    f.l.SeparatingKind = kOfficeWall;
    f.l.TalkerOpen = true;
    EXPECT_EQ(f.rectsOf(wall).size(), 1u);  // one office still closed
    EXPECT_EQ(f.rectsOf(wall)[0], rectAt(100, 4, 104, 84, wall));
    f.l.ListenerOpen = true;
    EXPECT_TRUE(f.rectsOf(wall).empty());
    f.l.SeparatingKind = kNoSurface;
    f.l.ListenerOpen = false;

    // The listener's rear: a panel from the listener office's side, a wall from the talker's.
    f.l.OfficeType = 15;  // talker origin y 4, listener origin y 0
    f.l.ListenerRearKind = kBoundingWall;
    f.d.ListenerRearPanelHeight = 60;
    ASSERT_EQ(f.rectsOf(panel).size(), 1u);
    // Measured from the listener's origin y of 0, this runs from 0 - 4 to 0 + 80. The wall below
    // uses the talker's 4 and runs from 0 to 84, so the two are 4 apart in this office type.
    EXPECT_EQ(f.rectsOf(panel)[0], rectAt(104 + 90, -4, 104 + 94, 80, panel));
    f.l.ListenerRearKind = kOfficeWall;
    ASSERT_EQ(f.rectsOf(wall).size(), 1u);
    EXPECT_EQ(f.rectsOf(wall)[0], rectAt(104 + 90, 0, 104 + 94, 84, wall));
}

TEST(ReviewPlan, DoorsAndPeople) {
    PlanFixture f;
    f.l.TalkerDoor = kDoorClosed;
    f.l.TalkerDoorDistance = 24;
    f.l.ListenerDoor = kDoorOpen;
    f.l.ListenerDoorDistance = 10;
    const auto rects = f.draw().rects;
    ASSERT_EQ(rects.size(), 3u);
    // The talker's distance runs left from the inner edge at 100, so the door lies from 76 back to
    // 40; the listener's runs right from 104, from 114 to 150. Both are 36 wide. The closed door
    // has the panel colour, the open one the floor colour.
    EXPECT_EQ(rects[1], rectAt(100 - 60, 84, 100 - 24, 88, f.palette.PanelEdgeColor));
    EXPECT_EQ(rects[2], rectAt(114, 84, 150, 88, f.palette.FloorColor));
    f.l.TalkerDoor = kNoDoor;
    f.l.ListenerDoor = kNoDoor;
    EXPECT_EQ(f.draw().rects.size(), 1u);

    f.l.TalkerX = 30;
    f.l.TalkerY = 40;
    f.l.ListenerX = 36;
    f.l.ListenerY = 20;
    const PlanDrawing p = f.draw();
    // The picture is 14 wide and high, so 7 is taken off to centre it on the person. X again runs
    // left from 100 for the talker, giving 63, and right from 104 for the listener, giving 133.
    EXPECT_EQ(p.talkerLeft, 100 - 30 - 7);
    EXPECT_EQ(p.talkerTop, 4 + 40 - 7);
    EXPECT_EQ(p.listenerLeft, 104 + 36 - 7);
    EXPECT_EQ(p.listenerTop, 4 + 20 - 7);
}
