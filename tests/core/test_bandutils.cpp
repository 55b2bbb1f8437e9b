// Single numbers from spectra: A-weighted level, articulation index, the report's percentage
// curve and the noise reduction coefficient; and the half-to-even rounding they share.

#include <gtest/gtest.h>

#include "core/BandUtils.h"
#include "core/Constants.h"
#include "core/Fault.h"
#include "support/SharedConstants.h"

using namespace calyx;

namespace {
// Gives every band the same level, so an expected result can be worked out by hand from the
// weights alone.
BandSpectrum flat(float v) {
    BandSpectrum s;
    s.fill(v);
    return s;
}
}  // namespace

// Ties are judged on the decimal value, not the stored binary one. 1.015 and 2.675 are held
// slightly below their halves, yet they must give 1.02 and 2.68, the even neighbours.
// 45.25000000001 is far enough from its half to round up to 45.3.
TEST(RoundHalfEven, ExactHalvesGoToTheEvenNeighbour) {
    struct Case {
        double x;
        int decimals;
        double want;
    } cases[] = {
        {0.125, 2, 0.12},   {0.375, 2, 0.38},       {2.5, 0, 2.0},     {3.5, 0, 4.0},
        {-2.5, 0, -2.0},    {-0.125, 2, -0.12},     {45.25, 1, 45.2},  {45.35, 1, 45.4},
        {1.005, 2, 1.0},    {1.015, 2, 1.02},       {2.675, 2, 2.68},  {0.999, 2, 1.0},
        {10.0 / 9.0, 2, 1.11}, {0.4995, 2, 0.5},    {1e-20, 2, 0.0},   {-0.001, 2, 0.0},
        // A value a little off a half keeps its side of it.
        {45.25000000001, 1, 45.3}, {45.24999999999, 1, 45.2}, {0.12500001, 2, 0.13},
        {123456789.125, 2, 123456789.12}, {1e300, 2, 1e300},
    };
    for (const Case &c : cases)
        EXPECT_EQ(roundHalfEven(c.x, c.decimals), c.want) << c.x << " to " << c.decimals;
    // A plain comparison takes -0.0 and 0.0 as equal, so the table above cannot show a negative
    // zero. The sign bit has to be checked separately.
    EXPECT_FALSE(std::signbit(roundHalfEven(-0.001, 2)));
}

// The level is an energy sum of the weighted bands, rounded to one decimal. At a flat 60 dB, bands
// 22 to 39 add up to about 14.0 times the energy of one unweighted band, which is 11.5 dB more,
// hence 71.5. The single 47.35f is stored just under 47.35, so it goes down to 47.3 instead of to
// the even 47.4.
TEST(CalcDBA, BandRangesAndLevels) {
    const Constants &c = test::constants();
    // At -200 dB a band adds nothing measurable to the sum, so band 30 alone sets the level.
    BandSpectrum one = flat(-200.0f);
    one(30) = 60.0f;  // 1 kHz: no A-weighting
    struct Case {
        const char *what;
        int first, last;
        BandSpectrum s;
        float want;
    } cases[] = {
        {"first above last", 30, 22, flat(60.0f), 0.0f},
        {"one band at 1 kHz", 30, 30, one, 60.0f},
        {"analysed bands at 60 dB", 22, 39, flat(60.0f), 71.5f},
        {"bands clamped to 14..42", 10, 50, flat(60.0f), 71.9f},
        {"all bands", 14, 42, flat(60.0f), 71.9f},
        {"125 Hz is weighted -16", 21, 21, flat(50.0f), 34.0f},
        {"single band below a half", 30, 30, flat(47.35f), 47.3f},
    };
    for (const Case &k : cases) EXPECT_EQ(CalcDBA(c, k.first, k.last, k.s), k.want) << k.what;
}

// A band contributes its weight times speech minus attenuation minus noise, held between 0 and 30
// dB. At 15 dB everywhere the sum is 15 x 0.0333 = 0.4995, reported as 0.5. Band 33 has the
// largest weight and so is the peak. When no band contributes, all tie at zero and the last one,
// 39, is reported.
TEST(CalcAI, ContributionsCappedFloorOfZeroAndPeakBand) {
    const Constants &c = test::constants();
    const BandSpectrum zero = flat(0.0f);
    struct Case {
        const char *what;
        BandSpectrum speech, attenuation, noise;
        float ai;
        int peak;
    } cases[] = {
        {"30 dB above noise everywhere", flat(70.0f), flat(10.0f), flat(30.0f), 1.0f, 33},
        {"far above noise: capped at 30 dB", flat(120.0f), zero, zero, 1.0f, 33},
        {"at the noise everywhere", flat(40.0f), flat(10.0f), flat(30.0f), 0.0f, 39},
        {"below the noise everywhere", flat(20.0f), flat(10.0f), flat(30.0f), 0.0f, 39},
        {"15 dB above noise", flat(45.0f), zero, flat(30.0f), 0.5f, 33},
    };
    for (const Case &k : cases) {
        float ai = -1;
        int16_t peak = -1;
        // The attenuation goes in before the speech, unlike the order of the fields in the case
        // table. Both have the same type, so a swap would still compile.
        CalcAI(c, k.attenuation, k.speech, k.noise, ai, peak);
        EXPECT_EQ(ai, k.ai) << k.what;
        EXPECT_EQ(peak, k.peak) << k.what;
    }
}

TEST(CalcAI, EqualContributionsGiveTheLaterBand) {
    const Constants &c = test::constants();
    BandSpectrum speech = flat(0.0f);
    speech(34) = 10.0f;  // bands 34 and 35 have the same weight
    speech(35) = 10.0f;
    float ai = 0;
    int16_t peak = 0;
    CalcAI(c, flat(0.0f), speech, flat(0.0f), ai, peak);
    EXPECT_EQ(peak, 35);
    EXPECT_EQ(ai, 0.07f);  // 2 x 10 x 0.0034 = 0.068
}

// The curve has a step: 98 holds from 0.01 until just below 0.02. From there it is straight
// between the points 0.02, 0.1, 0.3, 0.4, 0.5 and 1. For example, 0.2 lies halfway between 83 and
// 20, which gives 51.5.
TEST(PercentFromAI, PiecewiseCurve) {
    struct Case {
        float ai, percent;
    } cases[] = {
        {0.0f, 100.0f}, {0.0099f, 100.0f}, {0.01f, 98.0f}, {0.015f, 98.0f}, {0.02f, 96.6f},
        {0.05f, 91.5f}, {0.1f, 83.0f},     {0.2f, 51.5f},  {0.3f, 20.0f},   {0.35f, 13.5f},
        {0.4f, 7.0f},   {0.45f, 5.0f},     {0.5f, 3.0f},   {0.75f, 1.5f},   {1.0f, 0.0f},
    };
    for (const Case &k : cases) {
        float percent = -1;
        PercentFromAI(k.ai, percent);
        EXPECT_NEAR(percent, k.percent, 1e-4) << "AI " << k.ai;
    }
}

TEST(CalcNRC, MeanOfTheFourOctaveMeans) {
    EXPECT_EQ(CalcNRC(flat(0.5f)), 0.5f);
    BandSpectrum s = flat(0.0f);
    // Bands 23 to 34 get 0.1 to 1.2 in equal steps. The means of each three are 0.2, 0.5, 0.8 and
    // 1.1, and their mean is 0.65.
    for (int n = 23; n <= 34; ++n) s(n) = 0.1f * static_cast<float>(n - 22);
    EXPECT_NEAR(CalcNRC(s), 0.65f, 1e-6);
    // Bands outside 23..34 never count.
    BandSpectrum t = s;
    // A value of 9 dwarfs the others, so a stray band taken into the mean would show at once.
    t(22) = 9;
    for (int n = 35; n <= 39; ++n) t(n) = 9;
    t(14) = 9;
    EXPECT_EQ(CalcNRC(t), CalcNRC(s));
}
