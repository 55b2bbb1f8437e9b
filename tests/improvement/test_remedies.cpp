// The improvement remedies on small tables: the anchors and the first candidate after them,
// strict margins, the computed wall STC, height limits, width steps, the carpet sequence,
// hall panels, the light position, the cost of an STC step, and trapped failures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImprovementFixture.h"
#include "core/SurfaceSpectra.h"
#include "improvement/Remedies.h"
#include "metrics/Costs.h"
#include "metrics/MaterialSpectra.h"

namespace calyx::test::improvement {
namespace {

// Runs each remedy on a small office design and compares three things with what is expected: the
// answer, the values handed back and the state of the design afterwards. The set-up functions
// overwrite the start of a product table and its count, and a test then sets the design's maker
// and rating so that a known row becomes the anchor of the search. Expected spectra are computed
// by calling the spectrum routines on a copy, so no band values are typed in. A successful remedy
// leaves its change in the design, so the loops rebuild the design or reassign the fields they
// check before the next case.
struct Furniture {
    std::string maker, stc;
    float nrc;
};
// Table columns are indexed from 1, the vector from 0, hence i + 1 throughout. Rows beyond the new
// count keep what they held, so the count alone marks where the test's table ends.
void setFurniture(Program &p, const std::vector<Furniture> &rows) {
    auto &t = p.databases.FurnitureDB;
    t.FurnDBCount = static_cast<Integer>(rows.size());
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        t.FurnDBMaker(i + 1) = rows[i].maker;
        t.FurnDBProduct(i + 1) = "P" + std::to_string(i + 1);
        t.FurnDBSTC(i + 1) = rows[i].stc;
        t.FurnDBNRC(i + 1) = rows[i].nrc;
    }
}
struct Ceiling {
    std::string maker;
    float cost, nrc;
    Integer cac;
};
void setCeilings(Program &p, const std::vector<Ceiling> &rows) {
    auto &t = p.databases.CeilingDB;
    t.CeilDBCount = static_cast<Integer>(rows.size());
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        t.CeilDBMaker(i + 1) = rows[i].maker;
        t.CeilDBProduct(i + 1) = "C" + std::to_string(i + 1);
        t.CeilDBCost(i + 1) = rows[i].cost;
        t.CeilDBNRC(i + 1) = rows[i].nrc;
        t.CeilDBCAC(i + 1) = rows[i].cac;
        // The five octave absorptions all equal the row's NRC, so a row's absorption follows from
        // that one number.
        for (int o = 1; o <= 5; ++o) t.CeilDBAbsorption(i + 1)(o) = rows[i].nrc;
    }
}
struct Wall {
    std::string maker;
    float cost;
    Integer stc;
    Integer tl[5];
};
// The listed STC and the octave losses are stored as given and need not agree. That lets a test
// tell a rating read from the table apart from one computed from the losses.
void setWalls(Program &p, const std::vector<Wall> &rows) {
    auto &t = p.databases.WallDB;
    t.WallDBCount = static_cast<Integer>(rows.size());
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        t.WallDBMaker(i + 1) = rows[i].maker;
        t.WallDBProduct(i + 1) = "W" + std::to_string(i + 1);
        t.WallDBCost(i + 1) = rows[i].cost;
        t.WallDBSTC(i + 1) = rows[i].stc;
        for (int o = 1; o <= 5; ++o) t.WallDBTL(i + 1)(o) = rows[i].tl[o - 1];
    }
}

class Remedies : public ::testing::Test {
protected:
    // Builds the type 2 office in the bench that already exists. Looping tests call this again to
    // undo the previous case's change.
    void SetUp() override { buildDesign(bench.p(), 2); }
    Program &p() { return bench.p(); }
    DesignRecord &d() { return bench.d(); }
    Bench bench;
};

// The third case depends on the sort: the 40 is entered ahead of the anchor at 20, so a search
// that went forward from the anchor in the entered order would miss it. In the last case 24 is
// just 4 above the design and the 40 belongs to maker B, so nothing qualifies.
TEST_F(Remedies, PanelSTCTakesTheFirstPanelOfTheMakerMoreThanFiveAbove) {
    struct Case {
        const char *name;
        std::vector<Furniture> table;
        Integer designSTC;
        bool possible;
        Integer newSTC;
    } cases[] = {
        {"exactly 5 above is passed over",
         {{"A", "20", .5f}, {"A", "25", .5f}, {"A", "26", .5f}}, 20, true, 26},
        {"another maker's panel is not taken",
         {{"A", "20", .5f}, {"B", "27", .5f}, {"A", "30", .5f}}, 20, true, 30},
        {"the anchor is sorted first, the search goes on after it",
         {{"A", "40", .5f}, {"A", "20", .5f}, {"A", "20", .5f}, {"A", "14", .5f}}, 20, true, 40},
        {"no panel of the maker with the design's STC",
         {{"A", "21", .5f}, {"A", "30", .5f}}, 20, false, 0},
        {"nothing stronger", {{"A", "20", .5f}, {"A", "24", .5f}, {"B", "40", .5f}}, 20, false, 0},
    };
    for (const Case &c : cases) {
        SetUp();
        setFurniture(p(), c.table);
        d().PanelMaker = "A";
        d().PanelSTC = c.designSTC;
        // The copy is made after the case's fields are set, so any difference found later comes
        // from the remedy.
        const DesignRecord before = d();
        Integer stc = 0;
        std::string noun;
        EXPECT_EQ(Improve_PanTL(p(), stc, noun), c.possible) << c.name;
        // The noun is filled in even when no stronger panel exists, so it is checked before the
        // two outcomes part.
        EXPECT_EQ(noun, "panels") << c.name;
        if (!c.possible) {
            EXPECT_EQ(d(), before) << c.name;
            continue;
        }
        EXPECT_EQ(stc, c.newSTC) << c.name;
        EXPECT_EQ(d().PanelSTC, c.newSTC) << c.name;
        // The expected spectrum starts from the old one, so a band that the routine does not write
        // still compares equal.
        BandSpectrum expected = before.PanelTL;
        PanelSpectrumFromSTC(c.newSTC, p().shapes.PanelSTCShape, expected);
        EXPECT_EQ(d().PanelTL, expected) << c.name;
        EXPECT_EQ(d().PanelMaker, "A") << c.name;
        // The product name stays that of the old panel, although the STC now comes from another
        // row.
        EXPECT_EQ(d().PanelProduct, before.PanelProduct) << c.name;
    }
}

// Office class 5 turns the same remedy to the wall table, where the maker sets the anchor but does
// not limit the search. The base is the design's 40, not the 0 listed in the anchor row: from 0
// the row at 41 would already do, while from 40 a row must exceed 45, which 52 is the first to do.
TEST_F(Remedies, WallSTCIsTheRatingOfTheNewWallsOctaveLosses) {
    d().OfficeClass = 5;
    d().WallMaker = "A";
    d().WallSTC = 40;
    setWalls(p(), {{"A", 3.0f, 0, {10, 10, 10, 10, 10}},
                   {"A", 4.0f, 41, {30, 40, 45, 48, 50}},
                   {"B", 5.0f, 45, {35, 44, 50, 52, 55}},   // exactly 5 above: passed over
                   {"B", 6.5f, 52, {40, 50, 55, 56, 62}}});
    Integer stc = 0;
    std::string noun;
    ASSERT_TRUE(Improve_PanTL(p(), stc, noun));
    EXPECT_EQ(noun, "walls");
    OctaveTL tl;
    const Integer octaves[5] = {40, 50, 55, 56, 62};
    for (int o = 1; o <= 5; ++o) tl(o) = octaves[o - 1];
    BandSpectrum spectrum = d().WallTL;
    int16_t rating = 0;
    OctaveTLToThirdOctave(tl, spectrum, rating);
    // The row lists 52, but the remedy reports the rating that the octave conversion returns for
    // the row's losses.
    EXPECT_EQ(stc, rating);
    EXPECT_EQ(d().WallSTC, rating);
    EXPECT_EQ(d().WallTL, spectrum);
    EXPECT_FLOAT_EQ(d().WallCost, 6.5f);
    // The cost is now that of maker B's row, yet the design keeps its own maker name.
    EXPECT_EQ(d().WallMaker, "A");
}

TEST_F(Remedies, PanelAndCeilingAbsorptionKeepStrictMarginsInSinglePrecision) {
    setFurniture(p(), {{"A", "20", .55f}, {"A", "20", .60f}, {"B", "20", .9f}, {"A", "20", .65f}});
    d().PanelMaker = "A";
    d().PanelNRC = .55f;
    Single nrc = 0;
    ASSERT_TRUE(Improve_PanNRC(p(), nrc));
    EXPECT_FLOAT_EQ(nrc, .65f);  // 0.60 is exactly 0.05 above
    BandSpectrum expected = d().PanelReflLoss;
    ReflectionSpectrumFromNRC(p().constants, p().shapes, 3, .65f, expected);
    EXPECT_EQ(d().PanelReflLoss, expected);

    setCeilings(p(), {{"M", 1.0f, .50f, 30}, {"M", 1.5f, .55f, 40}, {"N", 2.0f, .60f, 41},
                      {"N", 2.5f, .70f, 20}});
    d().SuspendedCeiling = true;
    d().CeilingMaker = "M";
    d().CeilingNRC = .50f;
    d().CeilingCAC = 30;
    ASSERT_TRUE(Improve_CeilNRC(p(), nrc));
    EXPECT_FLOAT_EQ(nrc, .60f);  // another maker's ceiling is taken
    EXPECT_FLOAT_EQ(d().CeilingCost, 2.0f);
    EXPECT_EQ(d().CeilingMaker, "M");
    // The next step anchors on maker M at NRC 0.60, which M does not have.
    const DesignRecord before = d();
    EXPECT_FALSE(Improve_CeilNRC(p(), nrc));
    EXPECT_EQ(d(), before);

    Integer cac = 0;
    // The CAC step finds its anchor, maker M at 30, even though the design's NRC is now 0.60, a
    // value M has no row for. The NRC therefore plays no part in finding this anchor.
    d().CeilingCAC = 30;
    ASSERT_TRUE(Improve_CeilCAC(p(), cac));
    EXPECT_EQ(cac, 41);  // 40 is exactly 10 above
    EXPECT_FLOAT_EQ(d().CeilingCost, 2.0f);
    BandSpectrum tl = before.CeilingTL;
    CeilingSpectrumFromCAC(41, p().shapes.CeilingCACShape, tl);
    EXPECT_EQ(d().CeilingTL, tl);

    // Without a suspended ceiling both ceiling remedies decline, whatever the table offers.
    d().SuspendedCeiling = false;
    EXPECT_FALSE(Improve_CeilNRC(p(), nrc));
    EXPECT_FALSE(Improve_CeilCAC(p(), cac));
}

// The text "x7" cannot be read as a number. The remedy traps the failure, shows one message that
// carries its own name and returns false. The usable panel at 30 is not taken and the design stays
// as it was.
TEST_F(Remedies, SearchFailureIsReportedInTheRemedysWordsAndChangesNothing) {
    setFurniture(p(), {{"A", "20", .5f}, {"A", "x7", .5f}, {"A", "30", .5f}});
    d().PanelMaker = "A";
    d().PanelSTC = 20;
    const DesignRecord before = d();
    Integer stc = 0;
    std::string noun;
    EXPECT_FALSE(Improve_PanTL(p(), stc, noun));
    ASSERT_EQ(bench.ui.messages.shown.size(), 1u);
    EXPECT_EQ(bench.ui.messages.shown[0].text, "Type mismatch occurred in Improve_PanTL.");
    EXPECT_EQ(bench.ui.messages.shown[0].title, "Program Error");
    EXPECT_EQ(bench.ui.messages.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(d(), before);
}

// The limit is tested on the present height, not on the raised one. With whole inches, 95 is the
// highest start below 96 and ends at 101, while a start at 96 is refused.
TEST_F(Remedies, PanelHeightRisesOneStepUpToItsLimit) {
    struct Case {
        Integer type;
        bool suspended;
        Long ceiling;
        Integer separating;
        bool possible;
        Integer newHeight;
    } cases[] = {
        {2, false, 0, 93, true, 99},    // may pass the 96 in limit by up to 5 in
        {2, false, 0, 96, false, 96},
        {2, true, 108, 95, true, 101},
        {2, true, 108, 96, false, 96},
        {7, true, 120, 60, true, 66},
    };
    for (const Case &c : cases) {
        SetUp();
        d().OfficeType = c.type;
        d().SuspendedCeiling = c.suspended;
        d().SuspendedHeight = c.ceiling;
        d().SeparatingPanelHeight = c.separating;
        // A height of 50 differs from the tested results, so it shows whether the talker's side
        // panel was raised with the separating panel (type 2) or left alone (type 7).
        d().TalkerLeftPanelHeight = 50;
        Integer h = 0;
        Single length = -1;
        EXPECT_EQ(Improve_PanHeight(p(), h, length), c.possible) << c.separating;
        // The height is handed back in both outcomes; when nothing can rise it is the present one.
        EXPECT_EQ(h, c.newHeight) << c.separating;
        if (!c.possible) continue;
        EXPECT_EQ(d().SeparatingPanelHeight, c.newHeight);
        if (c.type == 2) {
            EXPECT_EQ(d().TalkerLeftPanelHeight, c.newHeight);
            EXPECT_EQ(d().ListenerRearPanelHeight, c.newHeight);
            // The length covers the raised panels, converted from inches to feet: 2 × 270 + 96 =
            // 636 inches, or 53 feet. For type 7 it is the separating panel's 96 inches, or 8
            // feet.
            EXPECT_FLOAT_EQ(length, (2.0f * (90 + 84 + 96) + 96) / 12.0f);
        } else {
            EXPECT_EQ(d().TalkerLeftPanelHeight, 50);
            EXPECT_FLOAT_EQ(length, 96 / 12.0f);
        }
    }
}

// In type 10 the talker's three panels go from 40 straight to 66, which is one 6 inch step above
// the separating panel's 60, while the separating panel itself stays. The reported length is 264
// inches, or 22 feet.
TEST_F(Remedies, ClosedOfficePanelsRiseOnceAndTypeTwelveHasNone) {
    buildDesign(p(), 10);
    d().SeparatingPanelHeight = 60;
    d().TalkerLeftPanelHeight = d().TalkerRightPanelHeight = d().TalkerRearPanelHeight = 40;
    Integer h = 0;
    Single length = 0;
    ASSERT_TRUE(Improve_PanHeight(p(), h, length));
    EXPECT_EQ(h, 66);
    EXPECT_EQ(d().TalkerRearPanelHeight, 66);
    EXPECT_EQ(d().SeparatingPanelHeight, 60);
    EXPECT_FLOAT_EQ(length, (2 * 84 + 96) / 12.0f);
    const DesignRecord raised = d();
    EXPECT_FALSE(Improve_PanHeight(p(), h, length));  // nothing left to change
    EXPECT_EQ(d(), raised);

    buildDesign(p(), 12);
    d().SeparatingPanelHeight = 60;
    const DesignRecord before = d();
    EXPECT_FALSE(Improve_PanHeight(p(), h, length));
    EXPECT_EQ(d(), before);
}

TEST_F(Remedies, CarpetGoesToWearResistantThenDeepPile) {
    d().CarpetType = 1;
    Single nrc = 0;
    ASSERT_TRUE(Improve_Carpet(p(), nrc));
    EXPECT_EQ(d().CarpetType, 2);
    EXPECT_FLOAT_EQ(nrc, 0.20f);
    BandSpectrum floor = d().FloorReflLoss;
    Single tableNRC = 0;
    CarpetReflectionLoss(p().constants, 2, floor, tableNRC);
    EXPECT_EQ(d().FloorReflLoss, floor);
    EXPECT_FLOAT_EQ(d().CarpetNRC, tableNRC);
    ASSERT_TRUE(Improve_Carpet(p(), nrc));
    EXPECT_EQ(d().CarpetType, 3);
    EXPECT_FLOAT_EQ(nrc, 0.35f);
    const BandSpectrum deepPile = d().FloorReflLoss;
    EXPECT_FALSE(Improve_Carpet(p(), nrc));
    EXPECT_EQ(d().CarpetType, 3);
    EXPECT_FLOAT_EQ(d().CarpetNRC, 0.35f);
    EXPECT_EQ(d().FloorReflLoss, deepPile);
}

// The last step is cut short at the limit: 186 + 12 would be 198, so the width becomes 192. Types
// 9 and 10 are refused although 96 leaves ample room.
TEST_F(Remedies, WidthStepsOfTwelveUpToOneHundredNinetyTwo) {
    struct Case {
        Integer type, width;
        bool possible;
        Integer newWidth;
    } cases[] = {{7, 174, true, 186}, {8, 180, true, 192}, {7, 186, true, 192},
                 {7, 192, false, 192}, {9, 96, false, 96}, {10, 96, false, 96}};
    for (const Case &c : cases) {
        d().OfficeType = c.type;
        d().TalkerWidth = c.width;
        d().ListenerWidth = 77;
        Integer w = 0;
        EXPECT_EQ(Improve_PanWidth(p(), w), c.possible) << c.width;
        EXPECT_EQ(d().TalkerWidth, c.newWidth) << c.width;
        EXPECT_EQ(d().ListenerWidth, 77);
        if (c.possible) {
            EXPECT_EQ(w, c.newWidth);
        }
    }
}

TEST_F(Remedies, HallPanelsOnceThenNotPossible) {
    buildDesign(p(), 12);
    Single nrc = 0, cost = 0;
    ASSERT_TRUE(Improve_HallPanels(p(), nrc, cost));
    // The copy is taken after the remedy, so bands that the surface routine leaves alone match by
    // construction.
    BandSpectrum panels = d().WallReflLoss;
    float tableNRC = 0;
    SurfaceReflectionLoss(2, panels, tableNRC);
    EXPECT_EQ(d().WallReflLoss, panels);
    EXPECT_FLOAT_EQ(nrc, tableNRC);
    Single expected = 0;
    WallPanelCost(d(), p().defaults, 2, expected);
    EXPECT_FLOAT_EQ(cost, expected);
    EXPECT_GT(cost, 0.0f);
    EXPECT_FALSE(Improve_HallPanels(p(), nrc, cost));
}

// One matching coordinate is enough to count as already there. The light at (-30, 10) shares the
// target's x and the one at (5, 40) its y, and both stay. The target's x is the talker's x with
// the sign reversed.
TEST_F(Remedies, LightMovesOverTheTalkerOnlyWhenInAPathAndNotAlreadyThere) {
    struct Case {
        bool inPath;
        Integer x, y;
        bool possible;
    } cases[] = {{false, -20, 48, false}, {true, -30, 10, false}, {true, 5, 40, false},
                 {true, -20, 48, true}};
    for (const Case &c : cases) {
        d().LightInPath = c.inPath;
        d().LightX = c.x;
        d().LightY = c.y;  // talker at x 30, y 40
        EXPECT_EQ(Improve_LightPosition(p()), c.possible) << c.x << "," << c.y;
        EXPECT_EQ(d().LightX, c.possible ? -30 : c.x);
        EXPECT_EQ(d().LightY, c.possible ? 40 : c.y);
    }
}

TEST_F(Remedies, WingPanelsAreNeverLowered) {
    const DesignRecord before = d();
    for (Integer side = 1; side <= 4; ++side) {
        Integer n = 3, t = 60, l = 60;
        EXPECT_FALSE(Improve_LowerWingPanels(p(), n, side, t, l));
        EXPECT_EQ(n, 3);
        EXPECT_EQ(t, 60);
    }
    EXPECT_EQ(d(), before);
}

TEST_F(Remedies, CostOfAnSTCStepByWallOrPanelArea) {
    DefaultFactors f;
    f.WallSTCPrice = 0.5f;
    f.PanelSTCPrice = 0.25f;
    d().OfficeClass = 6;
    // Classes 6 and 1 choose the basis. The wall case uses the second area and the step from 40 to
    // 50: 0.5 × 200 × 10 = 1000. The panel cases use the first area and start from 20, so 26 costs
    // 150 and 14 gives -150, a saving.
    EXPECT_FLOAT_EQ(Improve_PanTLCost(d(), f, 100, 200, 50, 20, 40), 0.5f * 200 * 10);
    d().OfficeClass = 1;
    EXPECT_FLOAT_EQ(Improve_PanTLCost(d(), f, 100, 200, 26, 20, 40), 0.25f * 100 * 6);
    EXPECT_FLOAT_EQ(Improve_PanTLCost(d(), f, 100, 200, 14, 20, 40), -0.25f * 100 * 6);
}

}  // namespace
}  // namespace calyx::test::improvement
