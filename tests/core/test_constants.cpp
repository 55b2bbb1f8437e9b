// The constant tables: their edges, sums and the entries that stay empty.

#include <gtest/gtest.h>

#include <cmath>

#include "core/Constants.h"
#include "core/DefaultFactors.h"
#include "support/SharedConstants.h"

using namespace calyx;

// Both lists start at band 14, hence the index n - 14: band 30 is entry 16, which is 1000 Hz with
// a weighting of 0.
TEST(Constants, BandFrequenciesAndAWeightingOverAllBands) {
    const Constants &c = test::constants();
    const int freq[] = {25,   31,   40,   50,   63,   80,   100,  125,   160,   200,
                        250,  315,  400,  500,  630,  800,  1000, 1250,  1600,  2000,
                        2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000};
    // Halves go to the even whole dB: -22.5 at 80 Hz, +0.5 at 6.3 kHz, -2.5 at 10 kHz.
    const int aw[] = {-45, -39, -35, -30, -26, -22, -19, -16, -13, -11, -9, -7, -5, -3, -2,
                      -1,  0,   1,   1,   1,   1,   1,   1,   0,   0,   -1, -2, -4, -7};
    for (int n = 14; n <= 42; ++n) {
        EXPECT_EQ(c.BandFrequency(n), freq[n - 14]) << "band " << n;
        EXPECT_EQ(c.AWeighting(n), aw[n - 14]) << "band " << n;
    }
    // Band 19 is 80 Hz, band 37 is 5 kHz and band 40 is 10 kHz. They are pinned on their own
    // because they depend on how halves are rounded.
    EXPECT_EQ(c.AWeighting(19), -22);
    EXPECT_EQ(c.AWeighting(37), 0);
    EXPECT_EQ(c.AWeighting(40), -2);
}

// The weights run over bands 22 to 39, but 22, 38 and 39 carry none. They add up to 0.0333, so a
// full 30 dB in every band gives 0.999, which the articulation index rounds to 1.
TEST(Constants, ArticulationWeightsAndTheirSums) {
    const Constants &c = test::constants();
    for (int n : {22, 38, 39}) {
        EXPECT_EQ(c.AIWeight(n), 0.0f) << n;
        EXPECT_EQ(c.AIWeight30(n), 0.0f) << n;
    }
    EXPECT_FLOAT_EQ(c.AIWeight(23), 0.0004f);
    EXPECT_FLOAT_EQ(c.AIWeight(32), 0.0037f);
    EXPECT_FLOAT_EQ(c.AIWeight(33), 0.0038f);
    EXPECT_FLOAT_EQ(c.AIWeight(37), 0.0020f);
    double sum = 0, sum30 = 0;
    for (int n = 22; n <= 39; ++n) {
        sum += c.AIWeight(n);
        sum30 += c.AIWeight30(n);
        // Exact equality holds when each entry is the single product of 30 and the stored weight.
        // A table typed in as decimals could differ in the last bit.
        EXPECT_EQ(c.AIWeight30(n), 30.0f * c.AIWeight(n)) << n;
    }
    // The sums have a tolerance because each weight is a single and carries its own small rounding
    // error.
    EXPECT_NEAR(sum, 0.0333, 1e-7);
    EXPECT_NEAR(sum30, 0.999, 1e-6);
    // Outside 22..39 the 30-fold table stays empty.
    EXPECT_EQ(c.AIWeight30(21), 0.0f);
    EXPECT_EQ(c.AIWeight30(40), 0.0f);
}

TEST(Constants, SpeechIntelligibilityTables) {
    const Constants &c = test::constants();
    double importance = 0;
    // The importances are shares of a whole, so changing one band means rebalancing the others to
    // keep the sum at 1.
    for (int n = 22; n <= 39; ++n) importance += c.SIIImportance(n);
    EXPECT_NEAR(importance, 1.0, 1e-6);
    EXPECT_FLOAT_EQ(c.SIIImportance(22), 0.0083f);
    EXPECT_FLOAT_EQ(c.SIIImportance(39), 0.0185f);
    // The bandwidth term rises by exactly 1 per band, from 15.65 at band 22 to 15.65 + 17 = 32.65
    // at band 39.
    for (int n = 22; n <= 39; ++n) EXPECT_FLOAT_EQ(c.SIIBandwidth(n), 15.65f + (n - 22)) << n;
    EXPECT_FLOAT_EQ(c.SIIBandwidth(39), 32.65f);
    EXPECT_FLOAT_EQ(c.SIIInternalNoise(22), 0.6f);
    EXPECT_FLOAT_EQ(c.SIIInternalNoise(39), -7.1f);
    EXPECT_FLOAT_EQ(c.SIIEardrumTransfer(22), 0.0f);
    EXPECT_FLOAT_EQ(c.SIIEardrumTransfer(39), 1.8f);
    // The thresholds fall from 12 at band 22 to 1 at band 29 and are zero from band 30 up.
    const float threshold[] = {12, 9, 5, 4, 3, 2, 2, 1};
    for (int n = 22; n <= 39; ++n)
        EXPECT_EQ(c.SIIThreshold(n), n <= 29 ? threshold[n - 22] : 0.0f) << n;
}

// The factors turn a natural logarithm into decibels: 10 log10(x) is 4.3429448 ln(x). They are
// worked in double and rounded to single once, so the comparison can be exact.
TEST(Constants, DecibelFactorsAreSingles) {
    const Constants &c = test::constants();
    EXPECT_EQ(c.PowerDBFactor, static_cast<float>(10.0 / std::log(10.0)));
    EXPECT_EQ(c.AmplitudeDBFactor, static_cast<float>(20.0 / std::log(10.0)));
    EXPECT_NEAR(c.PowerDBFactor, 4.3429448, 1e-6);
}

// Group names sit at the odd indexes, with the even ones from 2 to 46 left empty, while each of
// the 46 paths has a name of its own. Office descriptions fill 1 to 12, and 13 to 30 stay empty.
TEST(Constants, PathAndOfficeNames) {
    const Constants &c = test::constants();
    for (int n = 2; n <= 46; n += 2) EXPECT_EQ(c.PathGroupName(n), "") << n;
    EXPECT_EQ(c.PathGroupName(1), "Direct Transmission");
    EXPECT_EQ(c.PathGroupName(45), "Plenum Reflection and Return Air Grille Transmission");
    EXPECT_EQ(c.PathGroupName(29), "Talker Rear Wall/Panel to Left Wing Wall/Panel Reflection");
    EXPECT_EQ(c.PathName(1), "Direct transmission through panel/wall");
    EXPECT_EQ(c.PathName(34), "Diffraction over panel and reflection through listener rear wall/panel");
    EXPECT_EQ(c.PathName(46), "Transmission through return air grilles");
    for (int n = 1; n <= 46; ++n) EXPECT_FALSE(c.PathName(n).empty()) << n;
    EXPECT_EQ(c.OfficeDescription(1),
              "Open office workstations for both talker and listener.  There are no bounding walls.");
    EXPECT_EQ(c.OfficeDescription(7),
              "The talker is in a closed office and the listener is in an open office workstation. "
              "There are no other bounding walls.");
    EXPECT_EQ(c.OfficeDescription(12),
              "Closed offices for both talker and listener.  There is a wall across the hallway for "
              "sound reflection.");
    for (int n = 13; n <= 30; ++n) EXPECT_EQ(c.OfficeDescription(n), "") << n;
}

// Each table is probed on both sides of its edges, so a fill shifted by one band fails. The page
// shape covers bands 25 to 39 and the noise floor bands 22 to 39, with zeros just outside.
TEST(Constants, PagingAndImportTables) {
    const Constants &c = test::constants();
    EXPECT_EQ(c.PageSetting(31), 0);
    EXPECT_EQ(c.PageSetting(32), -1);
    EXPECT_EQ(c.PageSetting(42), -20);
    EXPECT_EQ(c.PageShape(24), 0.0f);
    EXPECT_EQ(c.PageShape(25), 1.0f);
    EXPECT_EQ(c.PageShape(33), 6.0f);
    EXPECT_EQ(c.PageShape(39), 1.0f);
    EXPECT_EQ(c.PageShape(40), 0.0f);
    EXPECT_EQ(c.IE45NoiseFloor(21), 0.0f);
    EXPECT_EQ(c.IE45NoiseFloor(22), 3.0f);
    EXPECT_EQ(c.IE45NoiseFloor(39), 15.0f);
    EXPECT_EQ(c.IE45NoiseFloor(40), 0.0f);
    EXPECT_EQ(c.Colors.WallColor, (Rgb{255, 255, 150}));
    EXPECT_EQ(c.Colors.BookShelfColor, (Rgb{230, 200, 150}));
}

TEST(Constants, SecondFillWritesTheSameValuesAndTheTalkerFacing) {
    // The test changes a name, so it works on its own tables. The shared ones serve as the
    // reference and have to stay as filled.
    Constants c;
    DefaultFactors defaults;
    InitConstants(c, defaults);
    // A changed entry proves that the second fill really writes again. Without it, a fill that did
    // nothing the second time would pass.
    c.PathName(3) = "changed";
    InitConstants(c, defaults);
    EXPECT_EQ(c.PathName(3), test::constants().PathName(3));
    EXPECT_EQ(c.AWeighting, test::constants().AWeighting);
    EXPECT_EQ(defaults.DefaultTalkerFacing, 1);
}
