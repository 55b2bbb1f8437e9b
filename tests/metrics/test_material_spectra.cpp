/*
 * Checks the conversions from absorption coefficients, octave losses and single-number ratings to
 * one-third-octave spectra over bands 21 or 22 to 39. Expected losses are worked out here from
 * adjusted coefficients through lossOf, or written out as tables. Most output spectra are first
 * filled with a sentinel, so that a test can tell a band that was written from one that was left
 * alone. Ratings are compared with CalcContourRating, so a change there moves both the results and
 * the expectations of the STC and CAC tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>

#include "core/Fault.h"
#include "metrics/Contour.h"
#include "metrics/MaterialSpectra.h"

using namespace calyx;

namespace {

// 99.5 has an exact float form, so untouched bands can be compared with EXPECT_EQ. It also lies
// above the 0..70 clamp of the CAC and STC spectra, so no clamped result can pass for it.
constexpr float kUntouched = 99.5f;

BandSpectrum sentinel() {
    BandSpectrum s;
    s.fill(kUntouched);
    return s;
}

// Loss in dB of the energy left after absorption: 0.5 gives 3.01 dB and 0.98 gives 16.99 dB. The
// argument must stay below 1, where the logarithm has no finite value; the adjusted coefficients
// end at 0.98.
double lossOf(double adjusted) { return -10.0 * std::log10(1.0 - adjusted); }

// The first value goes to band 22 and each later one to the next band. The count is not checked,
// so a list needs exactly 18 values to end at band 39.
BandSpectrum bands22to39(std::initializer_list<float> values) {
    BandSpectrum s;
    int b = 22;
    for (float v : values) s(b++) = v;
    return s;
}

// Default-shape fixtures, bands 22..39.
const BandSpectrum kCeilingShape =
    bands22to39({28, 29, 31, 32, 34, 36, 37, 39, 41, 42, 44, 45, 46, 47, 48, 49, 50, 51});
const BandSpectrum kPanelShape =
    bands22to39({9, 10, 12, 14, 16, 18, 19, 21, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32});

// Bands first..last are skipped, not checked, so the caller has to test those itself. The spectrum
// must have started as sentinel().
void expectUntouchedOutside(const BandSpectrum &s, int first, int last, const char *what) {
    for (int b = 14; b <= 42; ++b)
        if (b < first || b > last) {
            EXPECT_EQ(s(b), kUntouched) << what << " band " << b;
        }
}

}  // namespace

// Both variants cap at 0.98 but differ below it. The database column has a floor of 0.1 and turns
// 0.8 into 0.81 * 0.8 + 0.089 = 0.737; the shape column has a floor of 0.05 and turns 0.8 into
// 0.96 * 0.8 + 0.02 = 0.788. At 0.3 both leave the coefficient as it is.
TEST(MaterialSpectra, AbsorptionAdjustmentsOfTheTwoVariants) {
    struct Case {
        float a;
        double database, shape;  // adjusted coefficients
    } cases[] = {
        {0.5f, 0.494, 0.5},  {1.0f, 0.899, 0.98}, {1.2f, 0.98, 0.98},  {0.02f, 0.1, 0.05},
        {1.1f, 0.98, 0.98},  {0.1f, 0.1, 0.1},    {0.3f, 0.3, 0.3},    {0.07f, 0.1, 0.07},
        {0.0f, 0.1, 0.05},   {-0.4f, 0.1, 0.05},  {0.8f, 0.737, 0.788},
    };
    for (const auto &c : cases) {
        EXPECT_NEAR(DatabaseAbsorptionLoss(c.a), lossOf(c.database), 1e-4) << c.a;
        EXPECT_NEAR(ShapeAbsorptionLoss(c.a), lossOf(c.shape), 1e-4) << c.a;
    }
    // The extremes: 0.98 gives about 16.99 dB.
    EXPECT_NEAR(DatabaseAbsorptionLoss(5.0f), 16.9897, 1e-3);
    // A NaN fails every ordered comparison, so a plain floor and cap could let it through into the
    // spectrum; a Fault is expected instead.
    EXPECT_THROW(DatabaseAbsorptionLoss(std::numeric_limits<float>::quiet_NaN()), Fault);
}

// Elements 1..5 land on bands 24, 27, 30, 33 and 36, with the database adjustment. Bands between
// them are interpolated and rounded to 0.1 dB: 1.549 to 3.716 rises 0.722 per band, giving 2.3 and
// 3.0. Above band 36 the loss drops 1 dB per band, so 4.634 gives 3.6, 2.6 and 1.6. The NRC is the
// mean of the first four adjusted coefficients: (0.3 + 0.575 + 0.818 + 0.7775) / 4 rounds to 0.62.
TEST(MaterialSpectra, CeilingOctaveToLoss) {
    struct Case {
        const char *name;
        float a[5];
        float bands[19];  // 21..39; octave bands checked against their unrounded loss
        float nrc;
    } cases[] = {
        {"all 0.5",
         {0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
         {3.0f, 3.0f, 3.0f, 2.958f, 3.0f, 3.0f, 2.958f, 3.0f, 3.0f, 2.958f, 3.0f, 3.0f, 2.958f,
          3.0f, 3.0f, 2.958f, 2.0f, 1.0f, 0.0f},
         0.49f},
        // The loss falls below 250 Hz by the size of the rising 250-500 Hz step.
        {"rising then falling",
         {0.3f, 0.6f, 0.9f, 0.85f, 0.7f},
         {-0.6f, 0.1f, 0.8f, 1.549f, 2.3f, 3.0f, 3.716f, 4.9f, 6.2f, 7.399f, 7.1f, 6.8f, 6.527f,
          5.9f, 5.3f, 4.634f, 3.6f, 2.6f, 1.6f},
         0.62f},
    };
    for (const auto &c : cases) {
        OctaveAbsorption a;
        for (int i = 1; i <= 5; ++i) a(i) = c.a[i - 1];
        BandSpectrum loss = sentinel();
        float nrc = -1;
        CeilingOctaveToLoss(a, loss, nrc);
        for (int b = 21; b <= 39; ++b) {
            // Octave bands keep their unrounded loss, which the table holds to three decimals,
            // hence the tolerance. The other bands are rounded to a tenth and must match as
            // floats.
            const bool octave = b % 3 == 0 && b >= 24 && b <= 36;
            if (octave)
                EXPECT_NEAR(loss(b), c.bands[b - 21], 1e-3) << c.name << " band " << b;
            else
                EXPECT_FLOAT_EQ(loss(b), c.bands[b - 21]) << c.name << " band " << b;
        }
        EXPECT_FLOAT_EQ(nrc, c.nrc) << c.name;
        expectUntouchedOutside(loss, 21, 39, c.name);
    }
    {
        // 8 kHz of the all-0.5 ceiling rounds -0.04 to a plain zero, not a negative zero.
        OctaveAbsorption half;
        half.fill(0.5f);
        BandSpectrum loss = sentinel();
        float nrc = 0;
        CeilingOctaveToLoss(half, loss, nrc);
        // Negative zero compares equal to zero, so the table above would accept either; only the
        // sign bit tells them apart.
        EXPECT_FALSE(std::signbit(loss(39)));
    }
    // Falling 250-500 Hz step: the loss still falls below 250 Hz, by the same size.
    OctaveAbsorption falling;
    for (int i = 1; i <= 5; ++i) falling(i) = 0.3f;
    falling(1) = 0.6f;
    BandSpectrum loss = sentinel();
    float nrc = 0;
    CeilingOctaveToLoss(falling, loss, nrc);
    EXPECT_LT(loss(23), loss(24));
    // Band 24 is 3.716 and band 27 is 1.549, a step of 2.167. Band 21 comes out at 1.549 and is
    // rounded to 1.5, so the two differences are about 0.05 apart, which the 0.06 allows.
    EXPECT_NEAR(loss(24) - loss(21), loss(24) - loss(27), 0.06);
}

TEST(MaterialSpectra, CeilingThirdOctaveToLoss) {
    ThirdOctaveSlots a;
    a(1) = std::numeric_limits<float>::quiet_NaN();  // slot 1 (125 Hz) is not read
    // Slot k holds 0.05 * k, from 0.10 in slot 2 to 0.95 in slot 19, and feeds band k + 20.
    for (int k = 2; k <= 19; ++k) a(k) = 0.05f * static_cast<float>(k);
    BandSpectrum loss = sentinel();
    CeilingThirdOctaveToLoss(a, loss);
    for (int k = 2; k <= 19; ++k)
        EXPECT_FLOAT_EQ(loss(k + 20), DatabaseAbsorptionLoss(a(k))) << "slot " << k;
    EXPECT_NEAR(loss(22), lossOf(0.1), 1e-5);              // 0.10 stays
    EXPECT_NEAR(loss(39), lossOf(0.81 * 0.95 + 0.089), 1e-5);  // unrounded
    expectUntouchedOutside(loss, 22, 39, "third octave");
}

// Steps between octaves are split into three and rounded to 0.1 dB: 20 to 25 gives 21.7 and 23.3.
// The first step is carried on below band 24, here down to 15. In the dip case the last step is 48
// to 42, 2 dB per band, so the bands above 42 read 44, 46 and 48.
TEST(MaterialSpectra, OctaveTLToThirdOctave) {
    struct Case {
        const char *name;
        int16_t tl[5];
        float bands[19];  // 21..39
    } cases[] = {
        {"rising by 5 dB per octave",
         {20, 25, 30, 35, 40},
         {15, 16.7f, 18.3f, 20, 21.7f, 23.3f, 25, 26.7f, 28.3f, 30, 31.7f, 33.3f, 35, 36.7f,
          38.3f, 40, 41.7f, 43.3f, 45}},
        // Falling 2-4 kHz step: the loss still rises above 4 kHz, by the size of that step.
        {"coincidence dip at 4 kHz",
         {40, 45, 50, 48, 42},
         {35, 36.7f, 38.3f, 40, 41.7f, 43.3f, 45, 46.7f, 48.3f, 50, 49.3f, 48.7f, 48, 46, 44, 42,
          44, 46, 48}},
    };
    for (const auto &c : cases) {
        OctaveTL tl;
        for (int i = 1; i <= 5; ++i) tl(i) = c.tl[i - 1];
        BandSpectrum s = sentinel();
        int16_t stc = -1;
        OctaveTLToThirdOctave(tl, s, stc);
        for (int b = 21; b <= 39; ++b) EXPECT_FLOAT_EQ(s(b), c.bands[b - 21]) << c.name << " " << b;
        EXPECT_EQ(stc, CalcContourRating(21, 36, 8, 32, s)) << c.name;
        expectUntouchedOutside(s, 21, 39, c.name);
    }
    // The loop above only compares the STC with CalcContourRating on the same spectrum. This
    // repeats the rising case, 20 to 40 dB, against a fixed number, so an error shared by both
    // sides would still show.
    OctaveTL tl;
    for (int i = 1; i <= 5; ++i) tl(i) = static_cast<int16_t>(15 + 5 * i);
    BandSpectrum s;
    int16_t stc = 0;
    OctaveTLToThirdOctave(tl, s, stc);
    EXPECT_EQ(stc, 29);
}

TEST(MaterialSpectra, SpectraFromCACAndSTCMoveTheShapes) {
    // The shape's own rating is the reference: asking for that CAC returns the shape unchanged,
    // and asking for 10 more raises each unclamped band by 10 dB.
    const int16_t shapeCAC = CalcContourRating(21, 36, 8, 32, kCeilingShape);
    struct Case {
        int cacShift;
        float add;  // expected = shape + add, clamped to 0..70
    } cases[] = {{0, 0}, {10, 10}, {25, 25}, {-35, -35}};
    for (const auto &c : cases) {
        BandSpectrum out = sentinel();
        CeilingSpectrumFromCAC(static_cast<int16_t>(shapeCAC + c.cacShift), kCeilingShape, out);
        for (int b = 22; b <= 39; ++b) {
            // Both limits are reached: with +25, band 39 would be 51 + 25 = 76 and stops at 70;
            // with -35, band 22 would be 28 - 35 = -7 and stops at 0.
            const float want = std::min(70.0f, std::max(0.0f, kCeilingShape(b) + c.add));
            EXPECT_FLOAT_EQ(out(b), want) << "CAC shift " << c.cacShift << " band " << b;
        }
        expectUntouchedOutside(out, 22, 39, "CAC");
    }

    const int16_t shapeSTC = CalcContourRating(21, 36, 8, 32, kPanelShape);
    const int16_t correction[] = {1, 2, 3, 4, 5, 5, 6, 6, 7, 8, 9, 10, 10};  // 500 Hz .. 8 kHz
    for (int stc : {15, 16, 30}) {
        BandSpectrum out = sentinel();
        PanelSpectrumFromSTC(static_cast<int16_t>(stc), kPanelShape, out);
        for (int b = 22; b <= 39; ++b) {
            // The correction starts at band 27, so b - 27 indexes its 13 entries up to band 39. It
            // applies at STC 15 and is gone at 16, which is why both values are in the loop.
            const float corr = (stc <= 15 && b >= 27) ? correction[b - 27] : 0.0f;
            const float want =
                std::min(70.0f, std::max(0.0f, stc + kPanelShape(b) - shapeSTC - corr));
            EXPECT_FLOAT_EQ(out(b), want) << "STC " << stc << " band " << b;
        }
        expectUntouchedOutside(out, 22, 39, "STC");
    }
    // STC 15 and 16 differ by 1 dB below 500 Hz and by up to 11 dB at 8 kHz (when not clamped).
    BandSpectrum s15, s16;
    const BandSpectrum high = bands22to39(
        {40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40});
    PanelSpectrumFromSTC(15, high, s15);
    PanelSpectrumFromSTC(16, high, s16);
    EXPECT_FLOAT_EQ(s16(24) - s15(24), 1.0f);
    // One dB comes from the STC step and 10 from the last correction entry, which only the STC 15
    // spectrum loses.
    EXPECT_FLOAT_EQ(s16(39) - s15(39), 11.0f);

    // A broken shape is a fault, not a spectrum with holes.
    BandSpectrum broken = kPanelShape;
    // Band 38 lies above the 21..36 range passed to CalcContourRating, so the fault must not
    // depend on the rated bands alone.
    broken(38) = std::numeric_limits<float>::quiet_NaN();
    BandSpectrum out;
    EXPECT_THROW(PanelSpectrumFromSTC(30, broken, out), Fault);
}

TEST(MaterialSpectra, LightFixtureLoss) {
    struct Case {
        int type;
        float at160, at1k, at8k;
    } cases[] = {{1, 0, 2, 2}, {2, 2, 5, 4}, {3, 0, 2, 1}};
    for (const auto &c : cases) {
        BandSpectrum loss = sentinel();
        LightFixtureLoss(static_cast<int16_t>(c.type), loss);
        EXPECT_EQ(loss(22), c.at160) << c.type;
        EXPECT_EQ(loss(30), c.at1k) << c.type;
        EXPECT_EQ(loss(39), c.at8k) << c.type;
        expectUntouchedOutside(loss, 22, 39, "light");
    }
    BandSpectrum parabolic = sentinel();
    LightFixtureLoss(2, parabolic);
    const float row[] = {2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 6, 5, 5, 4, 4, 4};
    for (int b = 22; b <= 39; ++b) EXPECT_EQ(parabolic(b), row[b - 22]) << b;
    // A type outside 1..3 must leave the whole spectrum as it was, so callers cannot count on the
    // output being set.
    for (int type : {0, 4, -1}) {
        BandSpectrum loss = sentinel();
        LightFixtureLoss(static_cast<int16_t>(type), loss);
        EXPECT_EQ(loss, sentinel()) << type;
    }
}

// The NRC does not come from the adjusted coefficients: kind 1 reports 0.04 although its losses
// use the 0.10 floor. Kind 0 gives the same results as kind 3.
TEST(MaterialSpectra, SurfaceReflectionLoss) {
    struct Case {
        int kind;
        float nrc;
        double at160, at1k;  // adjusted coefficients
    } cases[] = {
        {1, 0.04f, 0.10, 0.10},  // every hard-surface coefficient is raised to 0.1
        {2, 0.7875f, 0.28, 0.81 * 0.90 + 0.089},
        {3, 0.0f, 0.10, 0.10},
        {0, 0.0f, 0.10, 0.10},
    };
    for (const auto &c : cases) {
        BandSpectrum loss = sentinel();
        float nrc = -1;
        SurfaceReflectionLoss(static_cast<int16_t>(c.kind), loss, nrc);
        EXPECT_FLOAT_EQ(nrc, c.nrc) << c.kind;
        EXPECT_NEAR(loss(22), lossOf(c.at160), 1e-4) << c.kind;
        EXPECT_NEAR(loss(30), lossOf(c.at1k), 1e-4) << c.kind;
        expectUntouchedOutside(loss, 22, 39, "surface");
    }
    BandSpectrum loss;
    float nrc = 0;
    SurfaceReflectionLoss(3, loss, nrc);
    for (int b = 22; b <= 39; ++b) EXPECT_NEAR(loss(b), 0.4576, 1e-4) << b;
}

TEST(MaterialSpectra, AbsorptionToLossUsesTheShapeVariant) {
    const BandSpectrum a = bands22to39({0.02f, 0.05f, 0.1f, 0.3f, 0.5f, 0.6f, 0.8f, 0.99f, 1.0f,
                                        1.2f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f});
    BandSpectrum loss = sentinel();
    AbsorptionToLoss(a, loss);
    // Only the first ten bands are compared; the 0.4 entries fill the list to 18. The first value
    // tells the variants apart: the shape floor of 0.05 gives 0.2228 dB, where the database floor
    // of 0.1 would give 0.4576.
    const double adjusted[] = {0.05, 0.05, 0.1, 0.3, 0.5, 0.596, 0.788, 0.9704, 0.98, 0.98};
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(loss(22 + i), lossOf(adjusted[i]), 1e-4) << 22 + i;
    EXPECT_NEAR(loss(22), 0.2228, 1e-4);
    expectUntouchedOutside(loss, 22, 39, "shape");
}
