// Product comparisons over the shipped material tables: one line per record in table order,
// the loss each product gives, and a design record left as it was.

#include <gtest/gtest.h>

#include "analyses/Comparisons.h"
#include "core/SurfaceSpectra.h"
#include "core/WorkingCopy.h"
#include "metrics/MaterialSpectra.h"
#include "support/RecordFill.h"
#include "support/SampleDesigns.h"
#include "support/qt_WindowFixture.h"

namespace calyx::test {
namespace {

TEST(ComparisonLine, PrefixFollowsTheUnroundedLoss) {
    struct Case {
        float loss;
        std::string line;
    };
    // The leading blanks depend on whether the loss itself reaches 10, before rounding. So 9.6 and
    // 10.0 both show 10, but 9.6 keeps the three blanks of a one-digit number and 10.0 has one.
    const Case cases[] = {
        {23.0f, " 23 dB  Maker Tile"},  {9.6f, "   10 dB  Maker Tile"},
        {9.4f, "   9 dB  Maker Tile"},  {10.0f, " 10 dB  Maker Tile"},
        {22.5f, " 22 dB  Maker Tile"},  {23.5f, " 24 dB  Maker Tile"},
        {0.0f, "   0 dB  Maker Tile"},  {-4.0f, "  -4 dB  Maker Tile"},
        {-0.4f, "   0 dB  Maker Tile"},
    };
    for (const Case &c : cases) EXPECT_EQ(comparisonLine(c.loss, "Maker", "Tile"), c.line) << c.loss;
}

TEST(ComparisonCaptions, ByOfficeType) {
    // Type 0 is among these: it gets the furniture table and caption just as the types 1, 5, 6 and
    // 13 do.
    for (int type : {1, 5, 6, 13, 0}) {
        EXPECT_EQ(furnitureButtonTable(type), ProductTable::Furniture) << type;
        EXPECT_EQ(furnitureButtonCaption(type), "Compare Furniture");
    }
    for (int type : {7, 9, 12}) {
        EXPECT_EQ(furnitureButtonTable(type), ProductTable::Walls) << type;
        EXPECT_EQ(furnitureButtonCaption(type), "Compare Walls");
    }
    EXPECT_EQ(comparisonCaption(ProductTable::Ceilings), "Comparison of Ceilings");
    EXPECT_EQ(comparisonCaption(ProductTable::Furniture), "Comparison of Furniture Panels");
    EXPECT_EQ(comparisonCaption(ProductTable::Walls), "Comparison of Walls");
}

struct ComparisonFixture : ::testing::Test {
    WindowFixture f;

    // The loss that the design gives with record r of the table in place of its product,
    // worked out on a copy of the design.
    Single lossWith(ProductTable table, int r) {
        Program &p = f.program;
        // What follows changes the program's own design, because d refers to it and DoAnalysis
        // works on the program. This copy is what puts it back.
        const DesignRecord keep = p.design;
        const MaterialDatabases &db = p.databases;
        DesignRecord &d = p.design;
        float nrc = 0;
        if (table == ProductTable::Ceilings) {
            OctaveAbsorption a;
            // A ceiling changes in two ways: its absorption sets the reflection loss, and its CAC
            // sets the transmission loss. Replacing only one would mix two products.
            for (int k = 1; k <= 5; ++k) a(k) = db.CeilingDB.CeilDBAbsorption(r)(k);
            CeilingOctaveToLoss(a, d.CeilingReflLoss, nrc);
            d.CeilingCAC = db.CeilingDB.CeilDBCAC(r);
            CeilingSpectrumFromCAC(d.CeilingCAC, p.shapes.CeilingCACShape, d.CeilingTL);
        } else if (table == ProductTable::Furniture) {
            d.PanelNRC = db.FurnitureDB.FurnDBNRC(r);
            ReflectionSpectrumFromNRC(p.constants, p.shapes, 3, d.PanelNRC, d.PanelReflLoss);
            // std::stoi skips leading blanks but throws on text that does not start with a number,
            // so this helper may be called only for panels with a numeric STC.
            d.PanelSTC = static_cast<Integer>(std::stoi(db.FurnitureDB.FurnDBSTC(r)));
            PanelSpectrumFromSTC(d.PanelSTC, p.shapes.PanelSTCShape, d.PanelTL);
        } else {
            d.WallNRC = db.WallDB.WallDBNRC(r);
            ReflectionSpectrumFromNRC(p.constants, p.shapes, 3, d.WallNRC, d.WallReflLoss);
            OctaveTL tl;
            for (int k = 1; k <= 5; ++k) tl(k) = db.WallDB.WallDBTL(r)(k);
            int16_t stc = 0;
            // The wall's STC comes out of this conversion together with the third-octave spectrum;
            // it is not read from the table.
            OctaveTLToThirdOctave(tl, d.WallTL, stc);
            d.WallSTC = stc;
        }
        Single loss = 0;
        PathSpeechLosses paths;
        BandSpectrum overall;
        // An EXPECT rather than an ASSERT: ASSERT cannot be used in a function that returns a
        // value, and going on after a failure lets the next line restore the design.
        EXPECT_TRUE(DoAnalysis(p, loss, paths, overall));
        p.design = keep;
        // A negative loss counts as 0 for ceilings and furniture, while walls keep theirs. The
        // expected lines depend on this difference.
        if (table != ProductTable::Walls && loss < 0) loss = 0;
        return loss;
    }
};

TEST_F(ComparisonFixture, ListsEveryRecordInTableOrderAndLeavesTheDesignAsItWas) {
    struct Case {
        ProductTable table;
        int design;
    };
    for (const Case &c : {Case{ProductTable::Ceilings, 1}, Case{ProductTable::Furniture, 3},
                          Case{ProductTable::Walls, 2}}) {
        SCOPED_TRACE(comparisonCaption(c.table));
        f.program.design = analysedDesign(c.design);
        f.program.design.CriticalPath = 17;  // a result the comparison must not leave changed
        // Taken after CriticalPath is set to 17, so the comparison below also proves that this
        // value comes back.
        const DesignRecord before = f.program.design;
        Single overall = 0;
        PathSpeechLosses paths;
        const auto lines = CompareProducts(f.program, c.table, overall, paths);
        expectSameRecord(f.program.design, before);

        const MaterialDatabases &db = f.program.databases;
        const int count = c.table == ProductTable::Ceilings    ? db.CeilingDB.CeilDBCount
                          : c.table == ProductTable::Furniture ? db.FurnitureDB.FurnDBCount
                                                               : db.WallDB.WallDBCount;
        // Records 1, 2 and the last are checked below; more than two records makes them three
        // different ones.
        ASSERT_GT(count, 2);
        ASSERT_EQ(static_cast<int>(lines.size()), count);
        for (int r : {1, 2, count}) {
            const std::string maker = c.table == ProductTable::Ceilings    ? db.CeilingDB.CeilDBMaker(r)
                                      : c.table == ProductTable::Furniture ? db.FurnitureDB.FurnDBMaker(r)
                                                                           : db.WallDB.WallDBMaker(r);
            const std::string product = c.table == ProductTable::Ceilings ? db.CeilingDB.CeilDBProduct(r)
                                        : c.table == ProductTable::Furniture
                                            ? db.FurnitureDB.FurnDBProduct(r)
                                            : db.WallDB.WallDBProduct(r);
            // Table records count from 1 and the lines from 0. The expected loss is worked out
            // afresh for each record, and lossWith restores the design each time, so one product
            // cannot affect the next.
            EXPECT_EQ(lines[size_t(r - 1)], comparisonLine(lossWith(c.table, r), maker, product)) << r;
        }
        // The window keeps the last product's losses.
        EXPECT_EQ(overall, lossWith(c.table, count));
    }
}

TEST_F(ComparisonFixture, EmptyTableListsNothing) {
    f.program.design = analysedDesign(1);
    // Only the count is set to 0 and the records are left alone, so it is the count that decides
    // how many are compared.
    f.program.databases.WallDB.WallDBCount = 0;
    // A start value that an untouched result must still have at the end: with no product compared,
    // the caller's loss is not overwritten.
    Single overall = 5;
    PathSpeechLosses paths;
    EXPECT_TRUE(CompareProducts(f.program, ProductTable::Walls, overall, paths).empty());
    EXPECT_EQ(overall, 5.0f);
}

TEST_F(ComparisonFixture, FurniturePanelWithoutANumericSTCIsLeftOut) {
    f.program.design = analysedDesign(3);
    FurnitureTable &t = f.program.databases.FurnitureDB;
    // A record whose STC cannot be read as a number drops out by itself; the records after it must
    // still be listed.
    t.FurnDBSTC(2) = "n/a";
    t.FurnDBSTC(3) = " 21 ";  // blanks around a number are fine
    Single overall = 0;
    PathSpeechLosses paths;
    const auto lines = CompareProducts(f.program, ProductTable::Furniture, overall, paths);
    // One line fewer than the table has records. From the gap on, lines move up by one, so record
    // 3 stands at position 1 and a line's position no longer gives its record number.
    ASSERT_EQ(static_cast<int>(lines.size()), t.FurnDBCount - 1);
    EXPECT_NE(lines[0].find(t.FurnDBProduct(1)), std::string::npos);
    EXPECT_NE(lines[1].find(t.FurnDBProduct(3)), std::string::npos);
}

}  // namespace
}  // namespace calyx::test
