// Speech-weighted loss and sum, and the talker speech spectra rated by them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "AnalysisFixtures.h"
#include "core/Fault.h"
#include "metrics/Speech.h"
#include "metrics/SpeechWeighted.h"

namespace calyx::test::analysis {
namespace {

TEST(SpeechWeighted, FlatSpectra) {
    struct Case {
        float level;
        float loss;  // rounded to 0.1 dB
        double sum;  // 0.999 x level
    } cases[] = {
        {70.0f, 69.9f, 69.93}, {0.0f, 0.0f, 0.0}, {-20.0f, -20.0f, -19.98},
        // The single-precision weights sum to just over 0.999 (0.99900002): 49.95 lies just
        // above the half. Products rounded to single precision would give 49.94999993 and 49.9.
        {50.0f, 50.0f, 49.95}, {-50.0f, -50.0f, -49.95}, {150.0f, 149.9f, 149.85},
        {35.0f, 35.0f, 34.965}, {10.0f, 10.0f, 9.99},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_FLOAT_EQ(SpeechWeightedLoss(constants(), flat(c.level)), c.loss);
        EXPECT_NEAR(SpeechWeightedSum(constants(), flat(c.level)), c.sum, 1e-4);
    }
}

TEST(SpeechWeighted, WeightsOnlyTheSpeechBands) {
    BandSpectrum s = flat(40.0f);
    for (int n : {14, 21, 22, 38, 39, 40, 42}) s(n) = 1e30f;
    EXPECT_FLOAT_EQ(SpeechWeightedLoss(constants(), s), 40.0f);  // 39.96
    EXPECT_NEAR(SpeechWeightedSum(constants(), s), 39.96, 1e-4);
}

TEST(SpeechWeighted, BandByBand) {
    // A single band counts with thirty times its articulation weight.
    struct Case {
        int band;
        float loss;
    } cases[] = {{23, 1.2f}, {27, 4.2f}, {32, 11.1f}, {33, 11.4f}, {37, 6.0f}};
    for (const Case &c : cases) {
        BandSpectrum s = flat(0.0f);
        s(c.band) = 100.0f;
        EXPECT_FLOAT_EQ(SpeechWeightedLoss(constants(), s), c.loss) << "band " << c.band;
    }
}

TEST(SpeechSpectrum, VoicesAndTheirLevels) {
    struct Case {
        int16_t voice;
        float b23, b30, b39;
        float level;
    } cases[] = {
        {kMaleCasual, 59, 48, 45, 48.9f},   {kMaleNormal, 60, 58, 38, 56.2f},
        {kMaleRaised, 63, 65, 44, 62.5f},   {kFemaleCasual, 59, 47, 45, 47.5f},
        {kFemaleNormal, 60, 57, 38, 54.8f}, {kFemaleRaised, 63, 64, 44, 61.2f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.voice);
        BandSpectrum s = flat(-3.0f);
        float level = 0;
        SetSpeechSpectrum(constants(), c.voice, s, level);
        EXPECT_EQ(s(23), c.b23);
        EXPECT_EQ(s(30), c.b30);
        EXPECT_EQ(s(39), c.b39);
        EXPECT_FLOAT_EQ(level, c.level);
        EXPECT_EQ(s(21), -3.0f);
        EXPECT_EQ(s(40), -3.0f);
        // Calling again gives the same.
        BandSpectrum again;
        float level2 = 0;
        SetSpeechSpectrum(constants(), c.voice, again, level2);
        for (int b = 22; b <= 39; ++b) EXPECT_EQ(again(b), s(b));
        EXPECT_EQ(level2, level);
    }
    BandSpectrum male;
    float level = 0;
    SetSpeechSpectrum(constants(), kMaleNormal, male, level);
    EXPECT_EQ(male(22), 56.0f);
    EXPECT_EQ(male(28), 64.0f);
}

TEST(SpeechSpectrum, OtherCodesRateTheSpectrumPassed) {
    for (int16_t voice : {int16_t{0}, int16_t{7}, int16_t{-1}}) {
        BandSpectrum s = flat(50.0f);
        s(22) = 1000.0f;  // weight 0
        const BandSpectrum before = s;
        float level = 0;
        SetSpeechSpectrum(constants(), voice, s, level);
        EXPECT_EQ(s, before);
        EXPECT_FLOAT_EQ(level, 50.0f);  // 49.9500009, just above the half
    }
}

}  // namespace
}  // namespace calyx::test::analysis

namespace calyx::test::analysis {
namespace {

TEST(SpeechWeighted, LossRoundsAsTheDecimalRuleDoes) {
    // The loss is the double sum of the products of the single-precision values, rounded
    // as roundHalfEven rounds it, near halves included.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int trial = 0; trial < 3000; ++trial) {
        BandSpectrum s;
        s.fill(0.0f);
        if (trial < 1000) {
            for (int n = 23; n <= 37; ++n) s(n) = -20.0f + 110.0f * next();
        } else {
            // One band whose product lies at or next to a half of a tenth.
            const int n = 23 + trial % 15;
            const double target = std::floor(200.0 * next()) / 10.0 + 0.05 + (trial % 3 - 1) * 1e-7;
            s(n) = static_cast<float>(target / constants().AIWeight30(n));
        }
        double sum = 0.0;
        for (int n = 23; n <= 37; ++n)
            sum += static_cast<double>(s(n)) * static_cast<double>(constants().AIWeight30(n));
        ASSERT_EQ(SpeechWeightedLoss(constants(), s), static_cast<float>(roundHalfEven(sum, 1)))
            << "trial " << trial << ", sum " << sum;
    }
}

}  // namespace
}  // namespace calyx::test::analysis

namespace calyx::test::analysis {
namespace {

TEST(SpeechWeighted, SumStoresTheRunningSumInSinglePrecisionAfterEveryBand) {
    // Each product of the two single-precision values enters whole; only the running sum is
    // rounded to single precision, band by band from 22 to 39. (Rounding the products too
    // moves about a third of these results by a unit in the last place.)
    uint32_t seed = 777;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int trial = 0; trial < 1000; ++trial) {
        BandSpectrum s;
        s.fill(0.0f);
        for (int n = 22; n <= 39; ++n) s(n) = trial == 0 ? 7.0f : -20.0f + 110.0f * next();
        float expected = 0.0f;
        for (int n = 22; n <= 39; ++n)
            expected = static_cast<float>(static_cast<double>(expected) +
                                          static_cast<double>(s(n)) *
                                              static_cast<double>(constants().AIWeight30(n)));
        ASSERT_EQ(SpeechWeightedSum(constants(), s), expected) << "trial " << trial;
    }
}

}  // namespace
}  // namespace calyx::test::analysis
