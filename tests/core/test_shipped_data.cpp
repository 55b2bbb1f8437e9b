// The shipped program folder: it loads as start-up loads it, and its values are consistent
// with themselves and inside the limits the program holds them to.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "core/BandUtils.h"
#include "core/DataFile.h"
#include "core/Databases.h"
#include "core/Program.h"
#include "core/SpectrumFiles.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"

using namespace calyx;

namespace {

// Weighted level over bands 22 to 39, the same eighteen bands that the spectrum files carry.
float dba(const Constants &c, const BandSpectrum &s) { return CalcDBA(c, 22, 39, s); }

// Each test gets its own copy of the shipped files, so nothing it does can reach the originals.
// The message recorder is handed over by address and is declared before the program, so it
// outlives it.
struct ShippedFolder : ::testing::Test {
    test::TempFolder dir;
    test::ScriptedMessages msgs;
    std::unique_ptr<Program> p = std::make_unique<Program>();

    void SetUp() override {
        dir.copyShippedData();
        p->folder = dir.path();
        // Needs the folder set on the line before, because filePath builds the full name from it.
        p->design.DefaultSpectraPath = p->filePath("DEFSPEC.DAT");
        p->services.messages = &msgs;
        InitConstants(p->constants);
    }

    // The loads of start-up, in its order, for the files of this part of the program.
    void loadAsStartUp() {
        // One status serves the four loads. It is tested after each, so the first load that fails
        // ends the sequence and is the one reported.
        Integer status = 0;
        LoadOwnerData(*p, p->folder, status);
        ASSERT_EQ(status, 0);
        LoadMaskingSpectra(*p, p->folder, status);
        ASSERT_EQ(status, 0);
        LoadDatabases(*p, p->folder, status);
        ASSERT_EQ(status, 0);
        LoadDefaultSpectra(*p, status);
        ASSERT_EQ(status, 0);
        // A load can also report trouble in a box, so a clean start must leave the recorder empty
        // as well as the status at zero.
        EXPECT_TRUE(msgs.shown.empty());
    }
};

}  // namespace

TEST_F(ShippedFolder, LoadsAsStartUpDoes) {
    loadAsStartUp();
    const auto &db = p->databases;
    for (int n : {db.FurnitureDB.FurnDBCount, db.CeilingDB.CeilDBCount, db.Ceiling13DB.Ceil13DBCount,
                  db.WallDB.WallDBCount}) {
        EXPECT_GE(n, 20);
        EXPECT_LE(n, 40);
    }
    // The first owner field is the name that goes into the main window caption.
    EXPECT_FALSE(p->OwnerInfo(1).empty());
}

TEST_F(ShippedFolder, FurnitureIsRealistic) {
    loadAsStartUp();
    const auto &t = p->databases.FurnitureDB;
    std::map<std::string, std::set<double>> stcByMaker;
    for (int i = 1; i <= t.FurnDBCount; ++i) {
        SCOPED_TRACE(t.FurnDBProduct(i));
        const double stc = stcTextValue(t.FurnDBSTC(i));
        // The rating is stored as text and must be a plain whole number. "21" comes back as "21",
        // but "21.5" or "021" would not match.
        EXPECT_EQ(t.FurnDBSTC(i), std::to_string(static_cast<int>(stc)));
        EXPECT_GE(stc, 14);
        EXPECT_LE(stc, 28);
        // The small margin lets a value lying exactly on a limit pass despite single-precision
        // rounding.
        EXPECT_GE(t.FurnDBNRC(i), 0.5f - 1e-6f);
        EXPECT_LE(t.FurnDBNRC(i), 0.95f + 1e-6f);
        EXPECT_FALSE(t.FurnDBMaker(i).empty());
        // A set keeps distinct ratings, so the check after the loop asks for three different STC
        // values per maker and not merely three products.
        stcByMaker[t.FurnDBMaker(i)].insert(stc);
    }
    // Each maker offers better and worse panels.
    for (const auto &[maker, stcs] : stcByMaker) EXPECT_GE(stcs.size(), 3u) << maker;
}

TEST_F(ShippedFolder, CeilingNrcComesBackFromItsOwnCoefficients) {
    loadAsStartUp();
    const auto &t = p->databases.CeilingDB;
    for (int i = 1; i <= t.CeilDBCount; ++i) {
        SCOPED_TRACE(t.CeilDBMaker(i) + " " + t.CeilDBProduct(i));
        // Each octave coefficient stands for its three one-third-octave bands.
        BandSpectrum a;
        // Octave k fills three neighbouring bands: k = 1 gives 23 to 25, k = 2 gives 26 to 28, and
        // k = 5 gives 35 to 37.
        for (int k = 1; k <= 5; ++k)
            for (int b = 0; b < 3; ++b) a(23 + 3 * (k - 1) + b) = t.CeilDBAbsorption(i)(k);
        // The rating is stored beside the coefficients it follows from. Changing one without the
        // other breaks the agreement, which must hold within half of a hundredth.
        EXPECT_NEAR(CalcNRC(a), t.CeilDBNRC(i), 0.005);
        EXPECT_GE(t.CeilDBNRC(i), 0.5f - 1e-6f);
        EXPECT_LE(t.CeilDBNRC(i), 0.95f + 1e-6f);
        EXPECT_GE(t.CeilDBCAC(i), 25);
        EXPECT_LE(t.CeilDBCAC(i), 45);
        EXPECT_GT(t.CeilDBCost(i), 0.5f);
        EXPECT_LT(t.CeilDBCost(i), 10.0f);
        for (int k = 1; k <= 5; ++k) {
            EXPECT_GT(t.CeilDBAbsorption(i)(k), 0.0f);
            // The limit is above 1 because measured absorption coefficients can exceed it slightly
            // through edge effects of the sample.
            EXPECT_LE(t.CeilDBAbsorption(i)(k), 1.1f);
        }
    }
}

TEST_F(ShippedFolder, ThirdOctaveCeilingNrcComesBackFromItsBands) {
    loadAsStartUp();
    const auto &t = p->databases.Ceiling13DB;
    for (int i = 1; i <= t.Ceil13DBCount; ++i) {
        SCOPED_TRACE(t.Ceil13DBMaker(i) + " " + t.Ceil13DBProduct(i));
        BandSpectrum a;
        // This table has nineteen one-third-octave values per product, and they go in unexpanded:
        // k = 1 is band 21 and k = 19 is band 39.
        for (int k = 1; k <= 19; ++k) a(k + 20) = t.Ceil13DBAbsorption(i)(k);
        EXPECT_NEAR(CalcNRC(a), t.Ceil13DBNRC(i), 0.005);
        EXPECT_GE(t.Ceil13DBCAC(i), 25);
        EXPECT_LE(t.Ceil13DBCAC(i), 45);
    }
}

TEST_F(ShippedFolder, WallLossesArePlausibleForTheirStc) {
    // The losses rise with frequency (a coincidence dip aside) and sit around the STC at
    // 500 Hz; their rating is checked with the rating procedures in the metrics tests.
    loadAsStartUp();
    const auto &t = p->databases.WallDB;
    std::map<std::string, std::set<int>> stcByMaker;
    for (int i = 1; i <= t.WallDBCount; ++i) {
        SCOPED_TRACE(t.WallDBMaker(i) + " " + t.WallDBProduct(i));
        const int stc = t.WallDBSTC(i);
        EXPECT_GE(stc, 35);
        EXPECT_LE(stc, 60);
        // The window is uneven, eight below to four above. A wall rated STC 50 must have a loss
        // from 42 to 54 here.
        EXPECT_GE(t.WallDBTL(i)(2), stc - 8);  // 500 Hz
        EXPECT_LE(t.WallDBTL(i)(2), stc + 4);
        EXPECT_LT(t.WallDBTL(i)(1), t.WallDBTL(i)(2));
        EXPECT_LT(t.WallDBTL(i)(2), t.WallDBTL(i)(3));
        // The fourth value is not compared with anything, which leaves room for the dip there. By
        // the fifth the loss must be back at the third or higher.
        EXPECT_GE(t.WallDBTL(i)(5), t.WallDBTL(i)(3));
        EXPECT_GT(t.WallDBCost(i), 1.0f);
        stcByMaker[t.WallDBMaker(i)].insert(stc);
    }
    for (const auto &[maker, stcs] : stcByMaker) EXPECT_GE(stcs.size(), 3u) << maker;
}

TEST_F(ShippedFolder, MaskingPricesFallWithArea) {
    loadAsStartUp();
    const auto &m = p->databases.MaskingPrices;
    // Each of the seven prices must be strictly below the one before it.
    for (int k = 2; k <= 7; ++k) EXPECT_LT(m(k), m(k - 1));
    // The last price is the lowest by the loop above, so checking it alone proves that all seven
    // are positive.
    EXPECT_GT(m(7), 0.0f);
}

TEST_F(ShippedFolder, MaskingSpectraSitNear45To48DbaAndFall) {
    loadAsStartUp();
    const auto &s = p->maskingSpectra;
    // Entry 0 has a name in the same list, but its levels are kept apart in SpecBackground, so the
    // loop over SpecLevel starts at 1.
    EXPECT_EQ(s.SpecName(0), "Background");
    const float background = dba(p->constants, s.SpecBackground);
    EXPECT_GT(background, 30.0f);
    EXPECT_LT(background, 45.0f);
    int named = 0;
    for (int i = 1; i <= 20; ++i) {
        SCOPED_TRACE(s.SpecName(i));
        // An unused slot is recognised by its name and skipped, so its levels are not held to the
        // limits below.
        if (s.SpecName(i) == "Empty") continue;
        ++named;
        const float level = dba(p->constants, s.SpecLevel(i));
        // The range of 45 to 48 is widened by a tenth at both ends to allow for levels that are
        // rounded in the file.
        EXPECT_GE(level, 44.9f);
        EXPECT_LE(level, 48.1f);
        // Compares 27 with 26, then on up to 39 with 38. Equal neighbours are allowed.
        for (int n = 27; n <= 39; ++n) EXPECT_LE(s.SpecLevel(i)(n), s.SpecLevel(i)(n - 1));
        // A flat spectrum would pass the loop above. This demands a real fall of more than 10 dB
        // across the nine steps from band 27 to band 36.
        EXPECT_GT(s.SpecLevel(i)(27), s.SpecLevel(i)(36) + 10.0f);
    }
    EXPECT_GE(named, 2);
}

TEST_F(ShippedFolder, DefaultShapesAreSpectraAndAbsorptions) {
    loadAsStartUp();
    const auto &s = p->shapes;
    for (int n = 22; n <= 39; ++n) {
        // The loss shapes are in decibels and the absorptions below are fractions up to 1, so a
        // column read into the wrong kind of shape tends to break one of the two limits.
        for (const BandSpectrum *tl : {&s.CeilingCACShape, &s.PanelSTCShape, &s.WallSTCShape}) {
            EXPECT_GT((*tl)(n), 0.0f);
            EXPECT_LE((*tl)(n), 70.0f);
        }
        for (const BandSpectrum *a : {&s.MineralNRCShape, &s.FiberglassNRCShape, &s.PanelNRCShape}) {
            EXPECT_GT((*a)(n), 0.0f);
            EXPECT_LE((*a)(n), 1.0f);
        }
    }
    // Together with the next line this fixes an order: mineral lowest, panel between, fiberglass
    // highest. Interchanging two absorption columns in the file would upset it.
    EXPECT_LT(CalcNRC(s.MineralNRCShape), CalcNRC(s.PanelNRCShape));
    EXPECT_LT(CalcNRC(s.PanelNRCShape), CalcNRC(s.FiberglassNRCShape));
}

TEST_F(ShippedFolder, DefaultFactorsFileHoldsItsTwelveLinesWithinTheEditorLimits) {
    // The reader hands out values strictly in file order, so each read below must stay in its
    // place. Declarators separated by commas are evaluated from left to right, which keeps several
    // reads in one declaration in order.
    DataReader r(dir.read("ZIDE95.DAT"));
    // line 1
    const int talkerX = r.readInteger(), talkerY = r.readInteger(), talkerHeight = r.readInteger();
    const int listenerX = r.readInteger(), listenerY = r.readInteger(), listenerHeight = r.readInteger();
    const int width = r.readInteger(), listenerWidth = r.readInteger();
    const int length = r.readInteger(), listenerLength = r.readInteger();
    const float printScale = r.readSingle();
    for (int v : {talkerX, talkerY, listenerX, listenerY}) {
        EXPECT_GE(v, 24);
        EXPECT_LE(v, 60);
    }
    EXPECT_GT(talkerHeight, 0);
    EXPECT_GT(listenerHeight, 0);
    EXPECT_GE(width, 72);
    EXPECT_LE(width, 144);
    // The listener side must repeat the talker side, here for the width and below for the length
    // and the door.
    EXPECT_EQ(listenerWidth, width);
    EXPECT_GE(length, 72);
    EXPECT_LE(length, 144);
    EXPECT_EQ(listenerLength, length);
    // Exact comparison works because 1, 0.75 and 0.5 have exact binary forms.
    EXPECT_TRUE(printScale == 1.0f || printScale == 0.75f || printScale == 0.5f);
    // line 2
    const int hall = r.readInteger(), sitting = r.readInteger(), standing = r.readInteger();
    const int panel = r.readInteger(), suspended = r.readInteger(), structural = r.readInteger();
    r.readString();
    EXPECT_GE(hall, 36);
    EXPECT_LE(hall, 72);
    EXPECT_GE(sitting, 30);
    EXPECT_LE(sitting, 54);
    EXPECT_GE(standing, 60);
    EXPECT_LE(standing, 78);
    EXPECT_LT(sitting, standing);
    EXPECT_GE(panel, 48);
    EXPECT_LE(panel, 80);
    EXPECT_GE(suspended, 96);
    EXPECT_GE(structural, 108);
    EXPECT_LE(structural, 360);
    // More than 4 must remain above the suspended ceiling: with a structural height of 108 it may
    // be at 103 but not at 104.
    EXPECT_GT(structural, suspended + 4);
    // line 3
    const int door = r.readInteger(), listenerDoor = r.readInteger();
    const int openAcc = r.readInteger(), openUnacc = r.readInteger();
    const int closedAcc = r.readInteger(), closedUnacc = r.readInteger();
    const int distractionPI = r.readInteger(), noNegCeil = r.readInteger(), noNegFurn = r.readInteger();
    EXPECT_GE(door, 0);
    EXPECT_LT(door, length - 36);
    EXPECT_EQ(listenerDoor, door);
    EXPECT_GE(openAcc, 44);
    EXPECT_LE(openAcc, 50);
    EXPECT_GE(openUnacc, 48);
    EXPECT_LE(openUnacc, 54);
    EXPECT_GE(openUnacc - openAcc, 3);
    EXPECT_GE(closedAcc, 40);
    EXPECT_LE(closedAcc, 46);
    EXPECT_GE(closedUnacc, 45);
    EXPECT_LE(closedUnacc, 48);
    // This is tighter than the separate ranges suggest: the upper value may not pass 48, so the
    // lower can be no more than 45 although its own limit is 46.
    EXPECT_GE(closedUnacc - closedAcc, 3);
    EXPECT_GE(distractionPI, 60);
    EXPECT_LE(distractionPI, 95);
    EXPECT_TRUE(noNegCeil == 0 || noNegCeil == 1);
    EXPECT_TRUE(noNegFurn == 0 || noNegFurn == 1);
    // line 4: panel NRC, panel height, wall panel price, wall and ceiling multipliers
    EXPECT_GE(r.readSingle(), 0.1f);
    EXPECT_GE(r.readSingle(), 1.0f);
    const float wallPanel = r.readSingle();
    EXPECT_GE(wallPanel, 1.0f);
    EXPECT_LE(wallPanel, 40.0f);
    for (int i = 0; i < 2; ++i) {
        const float m = r.readSingle();
        EXPECT_GE(m, 0.5f);
        EXPECT_LE(m, 3.0f);
    }
    // line 5: clear panel price, carpet prices, four panel widths, wall STC, panel STC, carpet NRC
    const float clear = r.readSingle();
    EXPECT_GE(clear, 1.0f);
    EXPECT_LE(clear, 40.0f);
    EXPECT_GT(r.readSingle(), 0.0f);
    EXPECT_GT(r.readSingle(), 0.0f);
    for (int i = 0; i < 4; ++i) EXPECT_GE(r.readSingle(), 1.0f);
    for (int i = 0; i < 3; ++i) EXPECT_GE(r.readSingle(), 0.1f);
    // lines 6 to 10
    EXPECT_FALSE(r.readString().empty());
    for (int i = 0; i < 2; ++i) {
        const int degradation = r.readInteger();
        EXPECT_GE(degradation, 0);
        EXPECT_LE(degradation, 15);
    }
    EXPECT_GE(r.readInteger(), 1);
    // The number also selects a spectrum for the comparison at the end, hence the range 1 to 20.
    const int quick = r.readInteger();
    EXPECT_GE(quick, 1);
    EXPECT_LE(quick, 20);
    const int goal = r.readInteger();
    EXPECT_TRUE(goal == 1 || goal == 2);
    // lines 11 and 12: the levels of the quick-analysis spectrum, as in the masking file
    Integer status = 0;
    // The full start-up sequence is not run in this test, so the masking file is loaded here to
    // have something to compare with.
    LoadMaskingSpectra(*p, p->folder, status);
    ASSERT_EQ(status, 0);
    // Eighteen levels spread over two lines, read without regard to the line end. They must equal
    // the masking file exactly, so editing the chosen spectrum in one file means editing the
    // other.
    for (int n = 22; n <= 39; ++n) EXPECT_EQ(r.readSingle(), p->maskingSpectra.SpecLevel(quick)(n)) << n;
    // Nothing may follow the last level, which also confirms that the reads above add up to the
    // whole file.
    EXPECT_TRUE(r.atEnd());
}

TEST_F(ShippedFolder, EveryFileIsWrittenBackByteForByte) {
    loadAsStartUp();
    const auto &db = p->databases;
    // Each writer must reproduce its file exactly, so column order, quoting and number form all
    // count. A hand edit has to use the writer's form, as in DEFSPEC.DAT, where .22 is written
    // without a leading zero.
    EXPECT_EQ(writeFurnitureDB(db.FurnitureDB), dir.read("FURN30.DAT"));
    EXPECT_EQ(writeCeilingDB(db.CeilingDB), dir.read("CEIL30.DAT"));
    EXPECT_EQ(writeCeiling13DB(db.Ceiling13DB), dir.read("CEIL31.DAT"));
    EXPECT_EQ(writeWallDB(db.WallDB), dir.read("WALL30.DAT"));
    EXPECT_EQ(writeMaskingPrices(db.MaskingPrices), dir.read("MASK30.DAT"));
    EXPECT_EQ(writeMaskingSpectra(p->maskingSpectra), dir.read("SPECDATA.DAT"));
    EXPECT_EQ(writeDefaultSpectra(p->shapes), dir.read("DEFSPEC.DAT"));
    EXPECT_EQ(writeOwnerData(p->OwnerInfo), dir.read("DNAME.DAT"));
}

TEST(ShippedFiles, EndEveryLineWithCrLf) {
    test::TempFolder dir;
    dir.copyShippedData();
    for (const char *name : {"FURN30.DAT", "CEIL30.DAT", "CEIL31.DAT", "WALL30.DAT", "SPECDATA.DAT",
                             "DEFSPEC.DAT", "DNAME.DAT", "ZIDE95.DAT", "MASK30.DAT"}) {
        const std::string text = dir.read(name);
        // An empty file ends the test here, before the last two characters are taken.
        ASSERT_FALSE(text.empty()) << name;
        // CR LF line ends only.
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') {
                // The position is tested first, so a line feed at the very start fails without
                // reading the character before it.
                ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << name;
            }
        }
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << name;
    }
}
