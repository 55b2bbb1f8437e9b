// Default surface spectra: clear panels, reflection loss from an NRC, and the floor.

#include <gtest/gtest.h>

#include <cmath>

#include "core/BandUtils.h"
#include "core/SurfaceSpectra.h"

using namespace calyx;

namespace {
// googletest builds a new fixture for each test and runs SetUp first, so the tests start from
// freshly initialised constants and can run in any order.
struct SurfaceSpectraTest : ::testing::Test {
    Constants c;
    void SetUp() override { InitConstants(c); }
};
}  // namespace

// The result switches between heights 1 and 2: zero, negative heights and 1 share one pair of
// losses, while 2 and above share the other. The reflection loss does not depend on the height.
TEST_F(SurfaceSpectraTest, ClearPanelTransmissionLossFollowsThePanelHeight) {
    struct Case {
        Integer height;
        float band22, band33;
    } cases[] = {{1, 22, 23}, {0, 22, 23}, {-5, 22, 23}, {2, 12, 25}, {10, 12, 25}, {60, 12, 25}};
    for (const auto &cs : cases) {
        SCOPED_TRACE(cs.height);
        SurfaceSpectra tl, refl;
        for (int k = 1; k <= 7; ++k) {
            // Two different marker values are filled in, so a band that was not written can be
            // told from a written one, and a mix-up of the two outputs shows as well.
            tl(k).fill(-1.0f);
            refl(k).fill(-2.0f);
        }
        SetDefaultSurfaceData(c, 4, cs.height, tl, refl);
        EXPECT_EQ(tl(4)(22), cs.band22);
        EXPECT_EQ(tl(4)(33), cs.band33);
        // These losses follow from absorption coefficients by -10 log10(1 - a): 0.15 gives 0.706,
        // 0.13 gives 0.605 and 0.10 gives 0.458.
        EXPECT_NEAR(refl(4)(22), 0.706f, 0.0005f);
        EXPECT_NEAR(refl(4)(23), 0.605f, 0.0005f);
        for (int n = 24; n <= 39; ++n) EXPECT_NEAR(refl(4)(n), 0.458f, 0.0005f) << n;
        // Only bands 22..39 of the given surface change.
        EXPECT_EQ(tl(4)(21), -1.0f);
        EXPECT_EQ(refl(4)(40), -2.0f);
        for (int k : {1, 2, 3, 5, 6, 7}) {
            EXPECT_EQ(tl(k)(30), -1.0f);
            EXPECT_EQ(refl(k)(30), -2.0f);
        }
    }
}

TEST_F(SurfaceSpectraTest, ClearPanelSurfaceOutsideOneToSevenFaults) {
    SurfaceSpectra tl, refl;
    EXPECT_THROW(SetDefaultSurfaceData(c, 0, 60, tl, refl), Fault);
    EXPECT_THROW(SetDefaultSurfaceData(c, 8, 60, tl, refl), Fault);
}

TEST_F(SurfaceSpectraTest, CarpetReflectionLossesAndNrc) {
    BandSpectrum s;
    // Band 21 lies just below the first band written, so the 9 has to survive the call.
    s(21) = 9;
    Single nrc = 0;
    CarpetReflectionLoss(c, 1, s, nrc);
    EXPECT_EQ(nrc, 0.03f);
    for (int n = 22; n <= 26; ++n) EXPECT_NEAR(s(n), 0.177f, 0.0005f);
    for (int n = 27; n <= 33; ++n) EXPECT_NEAR(s(n), 0.132f, 0.0005f);
    for (int n = 34; n <= 39; ++n) EXPECT_NEAR(s(n), 0.088f, 0.0005f);
    EXPECT_EQ(s(21), 9.0f);

    CarpetReflectionLoss(c, 2, s, nrc);
    EXPECT_EQ(nrc, 0.20f);  // the mean 0.205 rounds to the even digit

    CarpetReflectionLoss(c, 3, s, nrc);
    EXPECT_EQ(nrc, 0.38f);
    EXPECT_NEAR(s(22), 0.969f, 0.0005f);
    EXPECT_NEAR(s(33), 2.958f, 0.0005f);
    EXPECT_NEAR(s(39), 5.800f, 0.0005f);

    // Codes outside 1 to 3 fall back to a coefficient of 0.01 in all 18 bands, and -10 log10(0.99)
    // is 0.044. The spectrum still holds the values of carpet 3, so a band that was skipped would
    // show.
    for (Integer code : {0, 4, -1}) {
        CarpetReflectionLoss(c, code, s, nrc);
        EXPECT_EQ(nrc, 0.01f);
        for (int n = 22; n <= 39; ++n) EXPECT_NEAR(s(n), 0.044f, 0.0005f);
    }
}

TEST_F(SurfaceSpectraTest, ReflectionFromNrcShiftsTheShape) {
    DefaultShapes shapes;
    const float panel[] = {0.25f, 0.32f, 0.40f, 0.50f, 0.60f, 0.68f, 0.75f, 0.80f, 0.84f,
                           0.86f, 0.88f, 0.88f, 0.87f, 0.86f, 0.85f, 0.83f, 0.81f, 0.80f};
    for (int n = 22; n <= 39; ++n) {
        shapes.PanelNRCShape(n) = panel[n - 22];
        shapes.MineralNRCShape(n) = 0.3f;
    }
    // Asking for the NRC the shape already has makes the shift zero, which leaves just the
    // conversion to decibels to check.
    const float own = CalcNRC(shapes.PanelNRCShape);
    BandSpectrum s, unchanged;
    ReflectionSpectrumFromNRC(c, shapes, 3, own, s);
    // The shape converts unchanged: a coefficient of 0.25 gives 10 log10(1/0.75).
    EXPECT_NEAR(s(22), 1.249f, 0.001f);
    // 0.6 maps to 0.81 x 0.6 + 0.089.
    EXPECT_NEAR(s(26), static_cast<float>(-10 * std::log10(1 - (0.81 * 0.6 + 0.089))), 0.002f);

    ReflectionSpectrumFromNRC(c, shapes, 3, 5.0f, s);  // everything above 1.1: the cap
    // The cap stands for a coefficient of 0.98, since -10 log10(0.02) is 16.99. The mapping meets
    // it at the limit: 0.81 x 1.1 + 0.089 is also 0.98.
    for (int n = 22; n <= 39; ++n) EXPECT_NEAR(s(n), 16.99f, 0.005f);

    ReflectionSpectrumFromNRC(c, shapes, 3, -3.0f, s);  // negative: the floor of 0.1
    for (int n = 22; n <= 39; ++n) EXPECT_NEAR(s(n), 0.458f, 0.0005f);

    ReflectionSpectrumFromNRC(c, shapes, 1, 0.3f + 0.8f, s);  // exactly 1.1 still maps
    EXPECT_NEAR(s(30), 16.99f, 0.01f);

    ReflectionSpectrumFromNRC(c, shapes, 9, 0.4f, s);  // unknown kind: a flat spectrum
    // The requested 0.4 is used directly here; the 0.81 and 0.089 mapping would have given 0.413.
    for (int n = 22; n <= 39; ++n) EXPECT_NEAR(s(n), -10 * std::log10(0.6f), 0.0005f);

    s(21) = 3;
    s(40) = 4;
    ReflectionSpectrumFromNRC(c, shapes, 2, 0.5f, s);  // a zero fiberglass shape
    EXPECT_EQ(s(21), 3.0f);
    EXPECT_EQ(s(40), 4.0f);
    (void)unchanged;
}
