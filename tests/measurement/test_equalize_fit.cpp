// The equalizer fit: the whole-number error, the level and low-pass passes with their
// direction rules and corner limits, and on realistic measured spectra a best error that
// never grows, an end closer to the target than the start and a corner the unit has.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "core/Constants.h"
#include "core/DefaultFactors.h"
#include "measurement/EqualizeFit.h"
#include "support/SharedConstants.h"

namespace calyx {
namespace {

using test::constants;

// A masking target of the usual shape: flat at the low end, falling 1.5 dB per band above
// 500 Hz.
BandSpectrum target() {
    BandSpectrum s;
    for (int b = 22; b <= 39; ++b) s(b) = b <= 27 ? 48.0f : 48.0f - 1.5f * static_cast<float>(b - 27);
    return s;
}

BandSpectrum response(int fc) {
    BandSpectrum r;
    LowPassResponse(constants(), fc, r);
    return r;
}

// What a unit gives when the target is played through its low-pass at the corner.
BandSpectrum throughLowPass(const BandSpectrum &s, int fc) {
    BandSpectrum out = s;
    AddSpectrum(out, response(fc));
    return out;
}

EqualizerFit fitOf(const BandSpectrum &desired, const BandSpectrum &measured, int corner) {
    EqualizerFit fit(constants());
    fit.DesiredSpectrum = desired;
    fit.MeasuredSpectrum = measured;
    fit.DesiredLevel = CalcLevel(desired);
    fit.LowPassCorner = static_cast<Integer>(corner);
    fit.ResponseCorner = fit.LowPassCorner;
    fit.BestError = WholeError(desired, measured);
    return fit;
}

TEST(EqualizerFitMeasures, ErrorLevelAndLowPassResponse) {
    BandSpectrum a, b;
    for (int k = 22; k <= 39; ++k) a(k) = 50;
    b = a;
    b(22) = 50.5f;   // 0.25
    b(39) = 49.75f;  // 0.0625
    EXPECT_FLOAT_EQ(SquaredError(a, b), 0.3125f);
    EXPECT_EQ(WholeError(a, b), 0) << "a change below half a unit counts as none";
    b(39) = 50;
    b(30) = 51.5f;  // 0.25 + 2.25 = 2.5: the half goes to the even 2
    EXPECT_EQ(WholeError(a, b), 2);
    b(31) = 50.5f;  // 2.75
    EXPECT_EQ(WholeError(a, b), 3);

    // Eleven bands of 50 dB: 50 + 10 log10 11.
    EXPECT_NEAR(CalcLevel(a), 50.0 + 10.0 * std::log10(11.0), 1e-4);
    BandSpectrum high = a;
    high(33) = 90;  // above 1600 Hz: not part of the level
    EXPECT_FLOAT_EQ(CalcLevel(high), CalcLevel(a));

    const BandSpectrum r = response(8000);
    EXPECT_NEAR(r(39), -10.0 * std::log10(2.0), 1e-5) << "the corner band is 3 dB down";
    for (int k = 22; k <= 39; ++k) EXPECT_LE(r(k), 0.0f) << k;
    EXPECT_GT(r(22), r(39));
}

TEST(EqualizerFitRun, EqualSpectraGiveNoCorrectionsAndKeepTheCorner) {
    const BandSpectrum t = target();
    EqualizerFit fit = fitOf(t, t, 6500);
    int redraws = 0;
    fit.DrawFitGraph = [&] { ++redraws; };
    fit.Run();
    EXPECT_EQ(fit.LowPassCorner, 6500);
    EXPECT_EQ(fit.BestError, 0);
    EXPECT_EQ(redraws, 7) << "every pass ends at its first trial and redraws once";
    for (int b = 22; b <= 39; ++b) EXPECT_EQ(correctionText(fit.Correction(b)), "  0.0") << b;
    EXPECT_EQ(fit.LevelAdjust, 0.0f);
    EXPECT_EQ(levelAdjustText(fit.LevelAdjust), " 0.0");
}

TEST(EqualizerFitLevel, MovesTowardTheTargetAndGoesDownFromAnEqualLevel) {
    struct Case {
        const char *name;
        float low, high;  // offset of bands 22..32 and of bands 33..39 from the target
        float expectedShift;
    } cases[] = {
        {"below the target", -4, -4, 4},
        {"above the target", 3, 3, -3},
        // The level counts bands 22..32 only: equal there, the trials go down, and are
        // taken while the 10 dB too loud treble gains more than the rest loses.
        {"equal level, loud treble", 0, 10, -4},
    };
    for (const Case &c : cases) {
        BandSpectrum measured = target();
        for (int b = 22; b <= 39; ++b) measured(b) += b <= 32 ? c.low : c.high;
        EqualizerFit fit = fitOf(target(), measured, 7000);
        fit.FitLevel();
        EXPECT_FLOAT_EQ(fit.MeasuredSpectrum(22) - measured(22), c.expectedShift) << c.name;
        EXPECT_EQ(fit.BestError, WholeError(target(), fit.MeasuredSpectrum)) << c.name;
        EXPECT_EQ(fit.LowPassCorner, 7000) << c.name;
    }
}

TEST(EqualizerFitLowPass, MovesTheUnitsOneResponseToTheNewCorner) {
    // Played through a corner of 5000 Hz, the unit gives what the target needs at 6300 Hz.
    const BandSpectrum desired = throughLowPass(target(), 6300);
    const BandSpectrum measured = throughLowPass(target(), 5000);
    struct Case {
        const char *name;
        BandSpectrum desired, measured;
        int start;
    } cases[] = {
        {"too little at 8 kHz: upward", desired, measured, 5000},
        {"too much at 8 kHz: downward", measured, desired, 6300},
    };
    for (const Case &c : cases) {
        EqualizerFit fit = fitOf(c.desired, c.measured, c.start);
        std::vector<int> corners;
        fit.DrawFitGraph = [&] { corners.push_back(fit.LowPassCorner); };
        fit.FitLowPass();
        ASSERT_GE(corners.size(), 2u) << c.name;
        const int step = c.start == 5000 ? 100 : -100;
        EXPECT_EQ(corners.front(), c.start + step) << c.name << ": 100 Hz at a time";
        EXPECT_EQ(fit.LowPassCorner, corners.back()) << c.name;
        EXPECT_LT(fit.BestError, WholeError(c.desired, c.measured)) << c.name;
        // The spectrum holds the unit's response at the new corner only, not one more
        // response for every step: the unit set to that corner gives what the fit shows.
        const int start = c.start == 5000 ? 5000 : 6300;
        const BandSpectrum expected = throughLowPass(target(), fit.LowPassCorner);
        for (int b = 22; b <= 39; ++b)
            EXPECT_NEAR(fit.MeasuredSpectrum(b), expected(b), 1e-3) << c.name << " " << b << " from " << start;
    }
}

TEST(EqualizerFitLowPass, AnEqual8kHzLevelTriesUpward) {
    BandSpectrum desired = throughLowPass(target(), 8000);
    const BandSpectrum measured = throughLowPass(target(), 5000);
    desired(39) = measured(39);
    EqualizerFit fit = fitOf(desired, measured, 5000);
    std::vector<int> corners;
    fit.DrawFitGraph = [&] { corners.push_back(fit.LowPassCorner); };
    fit.FitLowPass();
    ASSERT_FALSE(corners.empty());
    EXPECT_EQ(corners.front(), 5100);
}

// The unit's corner is set between 2000 and 8000 Hz: a pass may try one step beyond, but it
// ends inside the range, on the nearest corner, with that corner's spectrum and error.
TEST(EqualizerFitLowPass, CornersBeyondTheRangeComeBackAndThePassEndsInsideIt) {
    struct Case {
        const char *name;
        int start;            // the unit's corner
        int wanted;           // the corner that would reach the target
        std::vector<int> accepted;
        int end;
    } cases[] = {
        // 8000 upward tries 8100, which is better; the next repetition brings it back to 8000
        // without a step, which is worse than 8100, so the pass ends on 8000.
        {"one step above the top", 8000, 9000, {8100}, 8000},
        // 2000 downward tries 1900, then back to 2000; the pass ends on 2000.
        {"one step below the bottom", 2000, 1500, {1900}, 2000},
        // A corner above 8000 is first brought to 8000 without a step.
        {"entered above the top", 12000, 8000, {8000}, 8000},
        // A trial that is no better ends the pass where it started.
        {"already right", 6000, 6000, {}, 6000},
    };
    for (const Case &c : cases) {
        BandSpectrum desired = throughLowPass(target(), c.wanted);
        // A treble far too weak makes every 100 Hz near the top count.
        if (c.wanted > 8000)
            for (int b = 36; b <= 39; ++b) desired(b) += 20;
        const BandSpectrum measured = throughLowPass(target(), c.start);
        EqualizerFit fit = fitOf(desired, measured, c.start);
        std::vector<int> corners;
        fit.DrawFitGraph = [&] { corners.push_back(fit.LowPassCorner); };
        fit.FitLowPass();
        corners.pop_back();  // the redraw that ends the pass
        EXPECT_EQ(corners, c.accepted) << c.name;
        EXPECT_EQ(fit.LowPassCorner, c.end) << c.name;
        EXPECT_EQ(fit.KeptCorner, c.end) << c.name;
        EXPECT_EQ(fit.ResponseCorner, c.end) << c.name;
        // The spectrum is the one the unit gives at the corner the pass ends on, and the error
        // is that spectrum's.
        const BandSpectrum atEnd = throughLowPass(target(), c.end);
        for (int b = 22; b <= 39; ++b) EXPECT_NEAR(fit.MeasuredSpectrum(b), atEnd(b), 1e-3) << c.name << " " << b;
        EXPECT_EQ(fit.BestError, WholeError(desired, atEnd)) << c.name;
        EXPECT_EQ(fit.BestError, WholeError(desired, fit.MeasuredSpectrum)) << c.name;
    }
}

TEST(EqualizerFitRun, OnRealisticSpectraTheErrorFallsAndTheEndIsCloserOnACornerTheUnitHas) {
    struct Case {
        const char *name;
        float offset;       // level of the installed system against the target
        int unitCorner;     // the unit's low-pass corner when measured
        float slope;        // dB per band of a tilt in the room, from 1000 Hz
        float scatter;      // +- dB of band-to-band scatter
        unsigned seed;
    } cases[] = {
        {"a quiet system with a low corner", -6, 5000, 0, 1.5f, 1},
        {"a loud system, corner at the top", 5, 8000, 0, 1.0f, 2},
        {"a tilted room", 0, 7000, -0.8f, 2.0f, 3},
        {"a bright room", -2, 6000, 0.9f, 2.5f, 4},
        // 50 dB below the target in every band: a sum of squares no 16-bit number holds.
        {"far below the target", -50, 7000, 0, 0.5f, 5},
        // A treble far too strong wants a corner below the unit's lowest, and one far too weak
        // a corner above its highest: the fit still ends on a corner the unit has.
        {"a harsh room at the lowest corner", 0, 2000, 3.0f, 0.5f, 6},
        {"a dull room at the highest corner", 0, 8000, -2.0f, 0.5f, 7},
    };
    for (const Case &c : cases) {
        std::mt19937 random(c.seed);
        std::uniform_real_distribution<float> scatter(-c.scatter, c.scatter);
        BandSpectrum measured = throughLowPass(target(), c.unitCorner);
        for (int b = 22; b <= 39; ++b)
            measured(b) += c.offset + (b > 30 ? c.slope * static_cast<float>(b - 30) : 0.0f) + scatter(random);
        const BandSpectrum desired = target();
        EqualizerFit fit(constants());
        fit.DesiredSpectrum = desired;
        fit.MeasuredSpectrum = measured;
        fit.DesiredLevel = CalcLevel(desired);
        fit.LowPassCorner = static_cast<Integer>(c.unitCorner);
        const long long start = WholeError(desired, measured);
        struct Shown {
            long long error;
            int corner;
        };
        std::vector<Shown> shown;
        fit.DrawFitGraph = [&] { shown.push_back({WholeError(desired, fit.MeasuredSpectrum), fit.LowPassCorner}); };
        fit.Run();
        ASSERT_FALSE(shown.empty()) << c.name;
        // The error grows only where a corner tried beyond the range is taken back into it.
        Shown previous{start, c.unitCorner};
        for (const Shown &now : shown) {
            const bool broughtBack = previous.corner < 2000 || previous.corner > 8000;
            if (!broughtBack) {
                EXPECT_LE(now.error, previous.error) << c.name << " at " << now.corner;
            }
            previous = now;
        }
        EXPECT_LT(fit.BestError, start) << c.name;
        EXPECT_EQ(fit.BestError, WholeError(desired, fit.MeasuredSpectrum)) << c.name;
        EXPECT_GE(fit.LowPassCorner, 2000) << c.name;
        EXPECT_LE(fit.LowPassCorner, 8000) << c.name;
        EXPECT_NEAR(fit.LevelAdjust, fit.LevelAfter - fit.LevelBefore, 1e-4) << c.name;
        for (int b = 22; b <= 39; ++b)
            EXPECT_NEAR(fit.Correction(b), desired(b) - fit.MeasuredSpectrum(b), 0.05f + 1e-4f) << c.name << " " << b;
    }
}

TEST(EqualizerFitTexts, CorrectionsAndLevelAdjustmentAsTheWindowShowsThem) {
    struct Case {
        float value;
        const char *correction, *level;
    } cases[] = {
        {0.0f, "  0.0", " 0.0"},
        {2.5f, "+2.5", "+2.5"},
        {0.04f, "+0.0", "+0.0"},
        {12.25f, "+12.2", "+12.2"},
        {-3.0f, "- 3.0", "- 3.0"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(correctionText(c.value), c.correction) << c.value;
        EXPECT_EQ(levelAdjustText(c.value), c.level) << c.value;
    }
}

}  // namespace
}  // namespace calyx
