// The acoustic kernel: spreading, edge diffraction, directivity, element and gap losses,
// surface reflections, and the helpers the pair procedures share.

#include <cmath>
#include <limits>
#include <string>

#include "PathFixture.h"

namespace calyx::test {
namespace {

// Expected losses are typed to two or three decimals, so the tolerance is half a unit in the
// second: 20 log10(78/39) is 6.0206 and must match 6.02.
constexpr float kKernelTol = 0.005f;

// Row entry 0 belongs to band 22 and entry 17 to band 39, hence the n - 22. Exact equality works
// because the table entries are small whole numbers, which a float holds without rounding.
void expectRow(const BandLoss &got, const int (&row)[18], const char *what) {
    for (int n = 22; n <= 39; ++n) EXPECT_EQ(got(n), static_cast<float>(row[n - 22])) << what << " band " << n;
}
void expectBands(const BandLoss &got, const BandSpectrum &want, const char *what) {
    for (int n = 22; n <= 39; ++n) EXPECT_EQ(got(n), want(n)) << what << " band " << n;
}
// Checks the analysed bands 22 to 39 only; a caller that cares about bands outside them has to
// test those itself.
void expectAll(const BandLoss &got, float v, const char *what) {
    for (int n = 22; n <= 39; ++n) EXPECT_EQ(got(n), v) << what << " band " << n;
}

// ---- spreading ----------------------------------------------------------------------------

using KernelSpreading = PathFixture;

TEST_F(KernelSpreading, NothingWithin39InchesThenTwentyLogOfTheRatio) {
    // The reference distance is 39 inches: at or below it, including zero and negative distances,
    // the loss is 0 and no logarithm of a bad ratio may surface. Beyond it the loss is 20 log10(d
    // / 39), so 390 gives 20. The 39.5 case gives 0.11, which shows that the curve leaves zero
    // without a jump.
    struct Case { float distance; float loss; } cases[] = {
        {0, 0}, {-12, 0}, {39, 0}, {78, 6.02f}, {156, 12.04f}, {390, 20.0f}, {39.5f, 0.11f},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(SpreadingLoss(env, c.distance), c.loss, kKernelTol) << c.distance;
}

// ---- edge diffraction ----------------------------------------------------------------------

using KernelDiffraction = PathFixture;

// Band 30 is 1000 Hz, so a Fresnel factor of N / 1000 gives Fresnel number N there.
TEST_F(KernelDiffraction, FresnelNumberCurve) {
    // For N at or above 0 the expected values follow 5 + 20 log10(x / tanh x) with x = sqrt(2 pi
    // N). Factor 0.001 gives N = 1, x = 2.507 and 13.10 dB. Between -0.3 and 0 the loss climbs in
    // a straight line to 5, so N = -0.1 gives about 5 - 5/3 = 3.333. Below -0.3 it is 0.
    struct Case { float factor; float loss; } cases[] = {
        {-0.0005f, 0.0f}, {-0.0003f, 0.0f}, {-0.0001f, 3.333f}, {0.0f, 5.0f},
        {0.0001f, 6.59f},  {0.001f, 13.10f}, {0.01f, 22.98f},
    };
    for (const auto &c : cases) {
        BandLoss out;
        BarrierDiffractionLoss(env, c.factor, out);
        EXPECT_NEAR(out(30), c.loss, kKernelTol) << c.factor;
    }
}

// At N = -0.29999 the sloping branch already lies slightly under zero, and that value is returned
// unclamped. The two branches therefore meet with a step smaller than 0.01 dB, which this test
// pins; adding a floor at zero or changing the slope would break it.
TEST_F(KernelDiffraction, BelowMinusPointThreeIsExactlyZeroAndJustAboveIsATouchNegative) {
    BandLoss out;
    BarrierDiffractionLoss(env, -0.5f / 1000.0f, out);
    EXPECT_EQ(out(30), 0.0f);
    BarrierDiffractionLoss(env, -0.29999f / 1000.0f, out);
    EXPECT_LT(out(30), 0.0f);
    EXPECT_GT(out(30), -0.01f);
}

// The factor is multiplied by the band frequency, so factor 0 means N = 0 everywhere and a flat 5
// dB. With 0.002, N runs up to 2 at band 30 and 16 at band 39, and the loss must rise strictly
// from band to band.
TEST_F(KernelDiffraction, ZeroFactorGivesFiveInEveryBandAndGrowsWithFrequency) {
    BandLoss out;
    BarrierDiffractionLoss(env, 0.0f, out);
    expectAll(out, 5.0f, "zero factor");
    BarrierDiffractionLoss(env, 0.002f, out);
    for (int n = 23; n <= 39; ++n) EXPECT_GT(out(n), out(n - 1)) << n;
}

// At band 30 this factor gives N = 1,000,000, for which the formula itself would yield only about
// 73 dB. The fault therefore marks the range of the calculation, not the size of the loss.
TEST_F(KernelDiffraction, AbsurdFresnelNumberRaisesOverflowInsteadOfInfinity) {
    BandLoss out;
    try {
        BarrierDiffractionLoss(env, 1000.0f, out);
        // Reached only when the call returns normally, so a missing exception fails the test
        // instead of passing unnoticed.
        FAIL() << "no fault";
    } catch (const Fault &f) {
        EXPECT_EQ(f.code(), FaultCode::Overflow);
    }
}

// ---- direction and directivity ---------------------------------------------------------------

TEST(KernelDirection, CosineOfFacingAndDirection) {
    // Codes 1 to 8 step round the plan by 45 degrees: 1 is +x, 3 is +y, 5 is -x and 7 is -y. The
    // height component z is ignored, so (0.6, 0, 0.8) facing 1 gives 0.6. Diagonals use 0.7072 for
    // both components, and the 1e-6 tolerance would reject 0.7071. Code 6 with (-0.6, -0.8) gives
    // 0.7072 x 1.4. Codes outside 1 to 8 give 0.
    struct Case { Integer facing; float x, y, z, cosine; } cases[] = {
        {1, 1, 0, 0, 1.0f},       {3, 1, 0, 0, 0.0f},        {2, 1, 0, 0, 0.7072f},
        {1, 0.6f, 0, 0.8f, 0.6f}, {0, 1, 0, 0, 0.0f},        {9, 1, 0, 0, 0.0f},
        {5, 1, 0, 0, -1.0f},      {7, 0, 1, 0, -1.0f},       {4, 0, 1, 0, 0.7072f},
        {6, -0.6f, -0.8f, 0, 0.7072f * 1.4f}, {8, 0, 0, 1, 0.0f}, {-1, 1, 1, 1, 0.0f},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(DirectionCosine(c.facing, c.x, c.y, c.z), c.cosine, 1e-6f)
            << "facing " << c.facing;
}

TEST(KernelDirectivity, SectorByCosineBoundaryGoesToTheLargerAngle) {
    static const int row0[18] = {};
    static const int row3[18] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    static const int row9[18] = {1, 1, 2, 3, 4, 5, 6, 6, 7, 7, 8, 9, 10, 11, 11, 12, 13, 14};
    static const int row10[18] = {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 17, 18, 20};
    static const int row13[18] = {1, 1, 3, 4, 5, 6, 8, 9, 10, 12, 14, 17, 18, 19, 21, 22, 24, 25};
    static const int row18[18] = {1, 2, 2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 18, 19, 21, 23, 24};
    // Pairs of cosines straddle the sector limits. 0.906 itself already selects row3 while 0.9061
    // still selects row0, and -0.009 selects row10 while -0.0089 stays in row9. Cosines beyond 1
    // or -1 fall into the end sectors instead of faulting. Holding a pointer to the whole array
    // keeps the length 18 in the type, as expectRow requires.
    struct Case { float cosine; const int (*row)[18]; } cases[] = {
        {1.0f, &row0},   {0.996f, &row0}, {0.906f, &row3},   {0.9061f, &row0}, {0.9059f, &row3},
        {0.0f, &row9},   {0.009f, &row9}, {-0.009f, &row10}, {-0.0089f, &row9},
        {-0.707f, &row13}, {-0.70f, &row13}, {-1.0f, &row18}, {-0.996f, &row18},
        {2.0f, &row0},   {-2.0f, &row18},
    };
    for (const auto &c : cases) {
        BandLoss out;
        // The value 99 appears in no row, so a band the function fails to write shows up as a
        // mismatch.
        out.fill(99);
        TalkerDirectivity(c.cosine, out);
        expectRow(out, *c.row, std::to_string(c.cosine).c_str());
    }
}

TEST(KernelDirectivity, PathDirectivityNormalisesAndFaultsOnAZeroLength) {
    BandLoss out;
    // The components are divided by the last argument, the path length: (24, 0, 0) / 24 is +x,
    // facing 5 is -x, and the cosine is -1.
    PathDirectivity(5, 24, 0, 0, 24, out);  // facing away from the listener: straight behind
    // This 24 is the band 39 entry of row18 in the sector test above; that it equals the path
    // length is coincidence.
    EXPECT_EQ(out(39), 24.0f);
    try {
        PathDirectivity(1, 0, 0, 0, 0, out);
        FAIL() << "no fault";
    } catch (const Fault &f) {
        EXPECT_EQ(f.code(), FaultCode::DivisionByZero);
    }
}

// ---- gaps -----------------------------------------------------------------------------------

TEST(KernelGap, WidthClasses) {
    static const int closed[18] = {70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70};
    static const int narrow[18] = {3, 3, 3, 3, 3, 3, 3, 3, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7};
    static const int w9[18] = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4};
    static const int w19[18] = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2};
    static const int w31[18] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2};
    static const int open[18] = {};
    // Both ends of the width classes are listed: up to 1 inch counts as closed, including negative
    // widths, then 2 to 8, 9 to 18, 19 to 30, 31 to 42, and from 43 on there is no loss. The
    // limits are whole inches, so moving a comparison by one changes a row here.
    struct Case { Long width; const int (*row)[18]; } cases[] = {
        {-40, &closed}, {0, &closed}, {1, &closed}, {2, &narrow}, {8, &narrow}, {9, &w9},
        {18, &w9}, {19, &w19}, {30, &w19}, {31, &w31}, {42, &w31}, {43, &open}, {100000, &open},
    };
    for (const auto &c : cases) {
        BandLoss out;
        out.fill(-1);
        GapDiffractionLoss(c.width, out);
        expectRow(out, *c.row, std::to_string(c.width).c_str());
    }
}

// ---- separating element --------------------------------------------------------------------

class KernelElement : public PathFixture {
protected:
    // The words start out stale so that a path without a description must be actively cleared to
    // the empty string. The design comes from the fixture and keeps its changes from one run to
    // the next within a test.
    void run(float crossing, float fresnel) {
        words(1) = "stale";
        words(2) = "stale";
        SeparatingElementLoss(env, crossing, fresnel, trans, over, words);
    }
    BandLoss trans, over;
    ElementWordArray words;
};

TEST_F(KernelElement, TransmissionThroughWhatTheCrossingMeets) {
    enum Want { Panel, Clear, Blocked };
    // A crossing exactly at a top still counts as meeting that panel, so 60 is furniture and 80 is
    // clear. The clear height matters only while ClearPanels is on: with it off, a crossing at 70
    // is blocked even though the clear height is 80. Blocked means 70 dB and an empty word.
    struct Case { const char *name; bool clearPanels; Integer clearHeight; float crossing; Want want; const char *word; } cases[] = {
        {"below the panel top", false, 0, 30, Panel, "through furniture panel"},
        {"exactly at the panel top", false, 0, 60, Panel, "through furniture panel"},
        {"on the clear panel", true, 80, 60.5f, Clear, "through clear panel"},
        {"exactly at the clear top", true, 80, 80, Clear, "through clear panel"},
        {"above the clear panel", true, 80, 80.5f, Blocked, ""},
        {"above the panel, no clear panels", false, 0, 61, Blocked, ""},
        {"clear height set but clear panels off", false, 80, 70, Blocked, ""},
    };
    for (const auto &c : cases) {
        // Both fields are set for each case because the design is shared by the whole loop.
        design.ClearPanels = c.clearPanels;
        design.SeparatingClearHeight = c.clearHeight;
        run(c.crossing, 0.001f);
        if (c.want == Panel) expectBands(trans, design.PanelTL, c.name);
        if (c.want == Clear) expectBands(trans, design.ClearPanelTL(kClearSeparating), c.name);
        if (c.want == Blocked) expectAll(trans, 70, c.name);
        EXPECT_EQ(words(1), c.word) << c.name;
    }
}

TEST_F(KernelElement, WayOverTheTopOpeningEdgeAndWords) {
    // Ceiling 108 suspended (structural 144 ignored). Band 22 and 39 of gap + edge (+ shelves).
    struct Case {
        // A band22 of -1 means that only the wording is checked. Otherwise the numbers are gap
        // plus edge, capped at 70: 2 inches of opening give 3 and 7, and an edge at factor 0 adds
        // 5, making 8 and 12. With the suspended ceiling off the opening is 144 - 108 = 36 inches,
        // giving 0 + 5 and 2 + 5. The wording turns from "directly above" to "diffraction" once
        // the factor is greater than zero.
        const char *name; Integer panel, clear; bool clearPanels, suspended; float crossing, fresnel;
        float band22, band39; const char *word;
    } cases[] = {
        {"top at the ceiling", 108, 0, false, true, 30, 0.001f, 70, 70, ""},
        {"top 1 inch below", 107, 0, false, true, 30, 0.0f, 70, 70, "directly above the panel"},
        {"top 2 inches below", 106, 0, false, true, 30, 0.0f, 8, 12, "directly above the panel"},
        {"structural ceiling, 36-inch opening", 108, 0, false, false, 30, 0.0f, 5, 7, "directly above the panel"},
        {"top above the ceiling", 120, 0, false, true, 30, 0.0f, 70, 70, "directly above the panel"},
        {"open above a 60-inch panel", 60, 0, false, true, 30, -1.0f, 0, 0, "directly above the panel"},
        {"diffraction over furniture", 60, 0, false, true, 30, 0.001f, -1, -1,
         "diffraction over the furniture panel"},
        {"clear top taller, clear panels off", 60, 80, false, true, 30, 0.0001f, -1, -1,
         "diffraction over the clear panel"},
        {"clear panels on", 60, 100, true, true, 30, 0.0001f, -1, -1,
         "diffraction over the clear panel"},
        {"no element height at all", 0, 0, false, true, 30, 0.0f, 5, 5, "directly to listener"},
    };
    for (const auto &c : cases) {
        design.SeparatingPanelHeight = c.panel;
        design.SeparatingClearHeight = c.clear;
        design.ClearPanels = c.clearPanels;
        design.SuspendedCeiling = c.suspended;
        run(c.crossing, c.fresnel);
        if (c.band22 >= 0) {
            EXPECT_EQ(over(22), c.band22) << c.name;
            EXPECT_EQ(over(39), c.band39) << c.name;
        }
        EXPECT_EQ(words(2), c.word) << c.name;
    }
}

TEST_F(KernelElement, OverTheTopIsGapPlusEdgeBandByBand) {
    design.SeparatingPanelHeight = 60;
    // ClearPanels is not switched on here, yet the opening is measured from the 80-inch clear
    // height: 108 - 80 = 28. The route over the top thus differs from the route through the
    // element, which ignores the clear height until the flag is set.
    design.SeparatingClearHeight = 80;  // opening of 28 inches to the 108-inch ceiling
    BandLoss edge, gap;
    BarrierDiffractionLoss(env, 0.0005f, edge);
    GapDiffractionLoss(28, gap);
    run(30, 0.0005f);
    for (int n = 22; n <= 39; ++n) EXPECT_EQ(over(n), gap(n) + edge(n)) << n;
}

TEST_F(KernelElement, BookShelvesAddTwoDecibelsOnlyOnMidHeightPanelsWithoutClearPanels) {
    // The extra 2 dB needs a panel of 56 to 69 inches, no clear panels, and a crossing more than 6
    // inches below the top. For a 56-inch panel the limit is 50, so 50 adds nothing and 49.5 adds
    // 2. At 69 inches the opening is 39, and band 39 becomes 2 + 5 + 2 = 9.
    struct Case { const char *name; Integer panel; bool clearPanels; float crossing; float extra; } cases[] = {
        {"56-inch panel", 56, false, 40, 2},
        {"69-inch panel", 69, false, 40, 2},
        {"55-inch panel", 55, false, 40, 0},
        {"70-inch panel", 70, false, 40, 0},
        {"clear panels", 56, true, 40, 0},
        {"crossing exactly 6 below the top", 56, false, 50, 0},
        {"crossing just below that", 56, false, 49.5f, 2},
    };
    for (const auto &c : cases) {
        design.SeparatingPanelHeight = c.panel;
        // The clear height is made equal to the panel height so that the opening stays at 108 -
        // c.panel and the expected gap loss holds for this case too.
        design.SeparatingClearHeight = c.clearPanels ? c.panel : 0;
        design.ClearPanels = c.clearPanels;
        design.BookShelves = true;
        run(c.crossing, 0.0f);  // edge 5, opening of 38 inches or more: 0 or 1
        BandLoss gap;
        GapDiffractionLoss(108 - c.panel, gap);
        for (int n = 22; n <= 39; ++n) EXPECT_EQ(over(n), gap(n) + 5 + c.extra) << c.name << " " << n;
    }
}

TEST_F(KernelElement, WallsTransmitTheirLossLessTheInstallationDegradation) {
    // Drives one band under zero after the subtraction: 3 - 5 = -2.
    design.WallTL(25) = 3;  // below the 5 dB degradation
    for (Integer kind : {kOfficeWall, kBoundingWall}) {
        design.SeparatingKind = kind;
        run(30, 0.001f);
        EXPECT_EQ(trans(22), design.WallTL(22) - 5) << kind;
        // Only the office wall is floored at zero; the bounding wall hands on the negative value.
        // Merging the two branches would change one of these results.
        EXPECT_EQ(trans(25), kind == kOfficeWall ? 0.0f : -2.0f) << kind;
        expectAll(over, 70, "over a wall");
        EXPECT_EQ(words(1), "through the wall");
        EXPECT_EQ(words(2), "");
    }
}

TEST_F(KernelElement, NoElementIsFreeOverTheTopAndUnknownKindsAreBlocked) {
    // With no element the whole sound is credited to the route over the top at 0 dB, and the route
    // through is set to 70 so that it does not count a second time.
    design.SeparatingKind = kNoSurface;
    run(30, 0.001f);
    expectAll(trans, 70, "kind 4 through");
    expectAll(over, 0, "kind 4 over");
    EXPECT_EQ(words(1), "");
    EXPECT_EQ(words(2), "");
    design.SeparatingKind = 7;
    // Refilled because the previous run already left 70 in trans, which would hide a branch that
    // writes nothing.
    trans.fill(12);
    over.fill(12);
    run(30, 0.001f);
    expectAll(trans, 70, "unknown kind through");
    expectAll(over, 70, "unknown kind over");
    EXPECT_EQ(words(1), "");
}

TEST_F(KernelElement, CapsAt70AndWritesOnlyTheAnalysedBandsOfASpectrum) {
    design.PanelTL(30) = 85;
    // The 1-inch opening already costs 70, and the edge loss on top would exceed it, so the sum
    // must be cut back to 70. The 85 in PanelTL tests the same cap on the route through the panel.
    design.SeparatingPanelHeight = 107;  // 1-inch opening: 70 plus the edge
    BandSpectrum t, o;
    t.fill(123);
    o.fill(123);
    SeparatingElementLoss(env, 30, 0.01f, t, o, words);
    EXPECT_EQ(t(30), 70.0f);
    EXPECT_EQ(t(29), design.PanelTL(29));
    for (int n = 22; n <= 39; ++n) EXPECT_EQ(o(n), 70.0f) << n;
    // Bands 21 and 40 are the direct neighbours of the analysed range and catch a loop that runs
    // one band too far at either end.
    for (int n : {14, 21, 40, 42}) {
        EXPECT_EQ(t(n), 123.0f) << n;
        EXPECT_EQ(o(n), 123.0f) << n;
    }
}

// ---- vertical surfaces -----------------------------------------------------------------------

class KernelVertical : public PathFixture {
protected:
    enum Want { Panel, Clear, Wall, Blocked };
    // Out and word are given wrong starting contents, so a blocked reflection must write 70 in the
    // analysed bands and also clear the word.
    void check(const char *name, Integer kind, Integer top, float height, float x, Want want,
               const char *word) {
        BandLoss out;
        out.fill(-1);
        std::string w = "stale";
        VerticalReflectionLoss(env, kind, top, height, x, out, w);
        if (want == Panel) expectBands(out, design.PanelReflLoss, name);
        if (want == Clear) expectBands(out, design.ClearPanelReflLoss(kClearSeparating), name);
        if (want == Wall) expectBands(out, design.WallReflLoss, name);
        if (want == Blocked) expectAll(out, 70, name);
        EXPECT_EQ(w, word) << name;
    }
};

// A reflection exactly at a panel top misses it, the opposite of the transmission rule, where the
// top still belongs to the panel. The top argument of 80 does not extend the furniture: at height
// 60 the result is blocked until clear panels are on, and these then cover 60 up to but not
// including 80.
TEST_F(KernelVertical, FurniturePanelIsAsTallAsTheSeparatingPanel) {
    check("below the top", kFurniturePanel, 80, 59.5f, 0, Panel, "furniture panel");
    check("at the separating top, taller wing", kFurniturePanel, 80, 60, 0, Blocked, "");
    design.ClearPanels = true;
    check("on the clear panel", kFurniturePanel, 80, 60, 0, Clear, "clear panel");
    check("at the clear top", kFurniturePanel, 80, 80, 0, Blocked, "");
    check("below with clear panels", kFurniturePanel, 80, 10, 0, Panel, "furniture panel");
}

TEST_F(KernelVertical, WallsDoorsAndWallsBehindPanels) {
    check("wall", kOfficeWall, 108, 50, 0, Wall, "wall");
    // For a bounding wall the top argument is the height of the panel standing in front. At 60 the
    // ray clears the panel and meets the wall; at 59 it meets the panel.
    check("wall behind panel at its top", kBoundingWall, 60, 60, 0, Wall, "wall");
    check("wall behind panel below its top", kBoundingWall, 60, 59, 0, Panel, "furniture panel");
    check("none", kNoSurface, 60, 30, 0, Blocked, "");
    check("unknown kind", 0, 60, 30, 0, Blocked, "");

    // The doors are set up only now because the design persists, and the checks above expect plain
    // surfaces. Talker positions have negative x and listener positions positive x. An opening is
    // 36 inches wide from its door distance, so it covers -24 to -60 and 10 to 46, with the edges
    // themselves still wall.
    design.TalkerRightKind = kOfficeWall;
    design.TalkerDoor = kDoorOpen;
    design.TalkerDoorDistance = 24;
    design.ListenerRightKind = kOfficeWall;
    design.ListenerDoor = kDoorOpen;
    design.ListenerDoorDistance = 10;
    check("in the talker's door", kOfficeWall, 108, 50, -30, Blocked, "");
    check("talker door edge near", kOfficeWall, 108, 50, -24, Wall, "wall");
    check("talker door edge far", kOfficeWall, 108, 50, -60, Wall, "wall");
    check("talker door just inside far edge", kOfficeWall, 108, 50, -59.5f, Blocked, "");
    check("in the listener's door", kOfficeWall, 108, 50, 20, Blocked, "");
    check("listener door edge", kOfficeWall, 108, 50, 46, Wall, "wall");
    check("at the element", kOfficeWall, 108, 50, 0, Wall, "wall");
    // The same x of -30 was blocked with a top of 108; with a top of 0 the door is not applied and
    // the wall reflects.
    check("no top", kOfficeWall, 0, 50, -30, Wall, "wall");
    design.TalkerDoor = kDoorClosed;
    check("closed door", kOfficeWall, 108, 50, -30, Wall, "wall");
}

// ---- ceiling ---------------------------------------------------------------------------------

class KernelCeiling : public PathFixture {
protected:
    enum Want { Ceiling, Light, Pendant, Grille };
    void check(const char *name, float x, float y, Want want) {
        BandLoss out;
        out.fill(-1);
        // Both flags start at the opposite of the expected result, so the call has to write them
        // in either direction, not merely set them on a hit.
        design.LightHit = !(want == Light || want == Pendant);  // stale opposite values
        design.GrilleHit = want != Grille;
        CeilingReflectionLoss(env, x, y, out);
        if (want == Ceiling) expectBands(out, design.CeilingReflLoss, name);
        if (want == Light) expectBands(out, design.LightReflLoss, name);
        if (want == Grille) expectAll(out, 70, name);
        if (want == Pendant)
            for (int n = 22; n <= 39; ++n) {
                // A pendant is charged the ceiling loss minus the fixture loss, with zero as the
                // floor.
                const float v = design.CeilingReflLoss(n) - design.LightReflLoss(n);
                EXPECT_EQ(out(n), v < 0 ? 0.0f : v) << name << " " << n;
            }
        EXPECT_EQ(design.LightHit, want == Light || want == Pendant) << name;
        EXPECT_EQ(design.GrilleHit, want == Grille) << name;
    }
};

TEST_F(KernelCeiling, PlainCeiling) { check("plain", -20, 40, Ceiling); }

// The footprint is centred on LightX and LightY with half sizes 24 and 12, so it spans x from -54
// to -6 and y from 38 to 62. A point exactly on an edge belongs to the ceiling. Type 2 has the
// same depth, since y = 39 still hits.
TEST_F(KernelCeiling, FlatFixtureIs48By24InchesWithOpenEdges) {
    design.LightFixture = true;
    design.LightType = 1;
    design.LightX = -30;
    design.LightY = 50;
    check("centre", -30, 50, Light);
    check("x edge", -6, 50, Ceiling);
    check("x edge other side", -54, 50, Ceiling);
    check("inside x edge", -6.5f, 50, Light);
    check("y edge", -30, 62, Ceiling);
    check("inside y edge", -30, 61.9f, Light);
    design.LightType = 2;
    check("parabolic", -30, 39, Light);
}

TEST_F(KernelCeiling, PendantIsSixInchesWideAndNeverNegative) {
    design.LightFixture = true;
    design.LightType = 3;
    design.LightX = 0;
    design.LightY = 50;
    // Makes the difference negative at band 30, 8.3 - 20 = -11.7, so that the floor at zero is
    // exercised there.
    design.LightReflLoss(30) = 20;  // more than the ceiling's 8.3
    // The half width is 3 inches, which puts the limits at y = 47 and 53; 53 itself is already
    // ceiling.
    check("y edge", 0, 53, Ceiling);
    check("inside", 0, 52.9f, Pendant);
    BandLoss out;
    CeilingReflectionLoss(env, 0, 50, out);
    EXPECT_EQ(out(30), 0.0f);
}

TEST_F(KernelCeiling, GrillesSwallowTheSoundUnlessAFixtureIsPresent) {
    design.Grilles = true;
    // The talker's grille position is stored as a positive offset, but its office lies at negative
    // x, so the hit is expected at -48 and not at 48. Grilles reach 12 inches to each side with
    // open edges: -48 + 12 = -36 misses, while 41.9 and 111.9 fall just inside 42 and 112.
    design.TalkerGrilleX = 48;
    design.TalkerGrilleY = 60;
    design.ListenerGrilleX = 30;
    design.ListenerGrilleY = 100;
    check("over the talker's grille", -48, 60, Grille);
    check("mirrored into the listener's office", 48, 60, Ceiling);
    check("over the listener's grille", 30, 100, Grille);
    check("talker grille edge", -36, 60, Ceiling);
    check("listener grille corner inside", 41.9f, 111.9f, Grille);
    // The mere presence of a fixture switches the grille test off, even though this one is far
    // from the point checked. The same point at -48, 60 that returned 70 above now returns the
    // ceiling loss.
    design.LightFixture = true;
    design.LightType = 1;
    design.LightX = 200;
    design.LightY = 200;
    check("fixture elsewhere", -48, 60, Ceiling);
}

// The flags describe the latest call only, so code that needs them must read them before the next
// ceiling reflection is computed.
TEST_F(KernelCeiling, AMissAfterAHitClearsTheFlag) {
    design.LightFixture = true;
    design.LightType = 1;
    BandLoss out;
    CeilingReflectionLoss(env, 0, 0, out);
    EXPECT_TRUE(design.LightHit);
    CeilingReflectionLoss(env, 100, 0, out);
    EXPECT_FALSE(design.LightHit);
}

// ---- shared helpers --------------------------------------------------------------------------

TEST(KernelHelpers, MirroredFacingCodes) {
    //                       f = 0  1  2  3  4  5  6  7  8  9
    const Integer wing[10] = {0, 1, 8, 7, 6, 5, 4, 3, 2, 0};
    // The rear mirror flips x, which swaps 1 with 5, 2 with 4 and 6 with 8, and leaves 3 and 7
    // alone.
    const Integer rear[10] = {0, 5, 4, 3, 2, 1, 8, 7, 6, 0};
    // Both mirrors together are a half turn, four codes on: 2 goes to 4 by the rear mirror and
    // then to 6 by the wing mirror. Codes outside 1 to 8 become 0, for which DirectionCosine
    // returns 0.
    const Integer both[10] = {0, 5, 6, 7, 8, 1, 2, 3, 4, 0};
    for (Integer f = 0; f <= 9; ++f) {
        EXPECT_EQ(MirrorFacingWing(f), wing[f]) << f;
        EXPECT_EQ(MirrorFacingRear(f), rear[f]) << f;
        EXPECT_EQ(MirrorFacingRearWing(f), both[f]) << f;
    }
    EXPECT_EQ(MirrorFacingWing(-3), 0);
}

TEST(KernelHelpers, OpeningWordCapitalisesOnlyTheFirstLetter) {
    EXPECT_EQ(OpeningWord("directly above the panel"), "Directly above the panel");
    EXPECT_EQ(OpeningWord("diffraction over the clear panel"), "Diffraction over the clear panel");
    EXPECT_EQ(OpeningWord(""), "");
}

TEST_F(KernelElement, CeilingAndElementTop) {
    EXPECT_EQ(CeilingHeight(design), 108);
    design.SuspendedCeiling = false;
    EXPECT_EQ(CeilingHeight(design), 144);
    // A clear height of 84 has no effect on ElementTop until ClearPanels is on, so the first
    // reading is still the 60-inch panel.
    design.SeparatingClearHeight = 84;
    EXPECT_EQ(ElementTop(design), 60);
    design.ClearPanels = true;
    EXPECT_EQ(ElementTop(design), 84);
}

TEST(KernelHelpers, FresnelFactorSignAndCrossingHeight) {
    // The size is the detour over the edge, 50 + 60 - 100 = 10, divided by 6768. The sign depends
    // on the last two arguments, edge height and crossing height: positive when the edge is at or
    // above the crossing, so 57 against 57 stays positive, and negative when the edge is below.
    EXPECT_FLOAT_EQ(FresnelFactorOf(50, 60, 100, 60, 57), 10.0f / 6768.0f);
    EXPECT_FLOAT_EQ(FresnelFactorOf(50, 60, 100, 54, 57), -10.0f / 6768.0f);
    EXPECT_FLOAT_EQ(FresnelFactorOf(50, 60, 100, 57, 57), 10.0f / 6768.0f);
    // Linear interpolation along the path: 60 + 24 x (-12) / 96 = 57. A total length of 0 raises a
    // fault, even when the partial distance is 0 as well.
    EXPECT_FLOAT_EQ(CrossingHeightOf(60, 24, -12, 96), 57.0f);
    EXPECT_THROW(CrossingHeightOf(60, 0, -12, 0), Fault);
    EXPECT_FLOAT_EQ(PlanDistance(3, 4), 5.0f);
    EXPECT_FLOAT_EQ(SpaceDistance(2, 3, 6), 7.0f);
}

TEST(KernelFaultTrap, FaultBecomesTheModuleErrorText) {
    BandSpectrum a, b;
    std::string error = "old";
    // The flag only controls the "Error " prefix. The fault is caught inside RunPathPair and
    // turned into text, so nothing is thrown at the caller.
    RunPathPair("PathLoss0102", true, a, b, error, [] { raise(FaultCode::DivisionByZero); });
    EXPECT_EQ(error, "Error Division by zero occurred in Module PathLoss0102");
    RunPathPair("PathLoss0304", false, a, b, error, [] { raise(FaultCode::Overflow); });
    EXPECT_EQ(error, "Overflow occurred in Module PathLoss0304");
    // A run without a fault must also empty the text left by the run before it; otherwise a caller
    // would read an old failure as a new one.
    RunPathPair("PathLoss0304", false, a, b, error, [] {});
    EXPECT_EQ(error, "");
}

TEST(KernelFaultTrap, NonFiniteResultIsReportedNotPassedOn) {
    BandSpectrum a, b;
    std::string error;
    RunPathPair("PathLoss0506", false, a, b, error,
                [&] { b(39) = std::numeric_limits<float>::infinity(); });
    EXPECT_EQ(error, "Overflow occurred in Module PathLoss0506");
    // Removes the infinity by hand so that the second run tests nothing but the NaN in band 14.
    b(39) = 0;
    a(14) = std::numeric_limits<float>::quiet_NaN();  // outside the analysed bands: not ours
    RunPathPair("PathLoss0506", false, a, b, error, [] {});
    EXPECT_EQ(error, "");
}

}  // namespace
}  // namespace calyx::test

namespace calyx::test {
namespace {

TEST_F(KernelDiffraction, LargeFresnelNumbersFollowTwentyLogOfX) {
    // Band 39 is 8000 Hz: N = 8000 x factor; beyond x = 20 the curve is 5 + 20 log10 x.
    for (float N : {60.0f, 500.0f, 20000.0f, 60000.0f}) {
        BandLoss out;
        BarrierDiffractionLoss(env, N / 8000.0f, out);
        // Dividing and multiplying by 8000 in float repeats the rounding that the factor passed to
        // the call has undergone, so that rounding does not count against the 1e-4 tolerance.
        const double x = std::sqrt(6.28318 * (8000.0f * (N / 8000.0f)));
        EXPECT_NEAR(out(39), 5.0 + 20.0 * std::log10(x), 1e-4) << N;
    }
}

}  // namespace
}  // namespace calyx::test
