#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "core/Fault.h"
#include "metrics/Loudness.h"

using namespace calyx;

namespace {

LoudnessLevels flat(int level) {
    LoudnessLevels L;
    L.fill(static_cast<int16_t>(level));
    return L;
}

float loudness(const LoudnessLevels &L) {
    float phons = -1;
    CalcLoudness(L, phons);
    return phons;
}

// 45 dB from 25 Hz to 160 Hz, a falling office spectrum from 200 Hz to 8 kHz, silence at 10
// and 12.5 kHz.
LoudnessLevels officeSpectrum() {
    LoudnessLevels L;
    int k = 1;
    for (; k <= 9; ++k) L(k) = 45;
    for (int v : {44, 42, 41, 40, 38, 37, 36, 35, 33, 32, 31, 29, 28, 27, 26, 24, 23}) L(k++) = static_cast<int16_t>(v);
    L(27) = 0;
    L(28) = 0;
    return L;
}

}  // namespace

TEST(Loudness, WorkedExamples) {
    struct Case {
        const char *name;
        LoudnessLevels levels;
        float phons;
    } cases[] = {
        {"all 0 dB", flat(0), 17.9f},
        {"all 20 dB", flat(20), 48.6f},
        {"all 40 dB", flat(40), 72.5f},
        {"all 60 dB", flat(60), 91.3f},
        {"office spectrum", officeSpectrum(), 66.0f},
    };
    for (const auto &c : cases) EXPECT_FLOAT_EQ(loudness(c.levels), c.phons) << c.name;
}

TEST(Loudness, WhichBandsReachWhichCriticalBands) {
    const float base = loudness(flat(40));
    // 12.5 kHz is critical band 20.
    LoudnessLevels high = flat(40);
    high(28) = 60;
    EXPECT_GT(loudness(high), base);
    // Every band from 50 Hz to 250 Hz is read (through the three lowest critical bands).
    for (int k = 4; k <= 11; ++k) {
        LoudnessLevels low = flat(40);
        low(k) = 70;
        EXPECT_GT(loudness(low), base) << "element " << k;
    }
    // Levels do not change in place.
    const LoudnessLevels before = officeSpectrum();
    LoudnessLevels levels = before;
    loudness(levels);
    EXPECT_EQ(levels, before);
}

TEST(Loudness, NeverBelowTheStartingTotal) {
    // The integration starts at 0.2 sone, so even silence far below threshold has a level.
    for (int level : {-200, -40, 0}) {
        const float phons = loudness(flat(level));
        EXPECT_GE(phons, 16.7f) << level;
        EXPECT_LE(phons, 17.9f) << level;
    }
    EXPECT_FLOAT_EQ(loudness(flat(-200)), 16.8f);  // 10 log2(0.2) + 40 = 16.78
}

TEST(Loudness, RisesWithLevelAndFaultsBeyondRange) {
    float last = 0;
    for (int level = 0; level <= 120; level += 10) {
        const float phons = loudness(flat(level));
        EXPECT_GT(phons, last) << level;
        last = phons;
    }
    // An intensity beyond single precision is an overflow, not an infinite loudness.
    try {
        loudness(flat(32000));
        ADD_FAILURE() << "no fault";
    } catch (const Fault &f) {
        EXPECT_EQ(f.description(), "Overflow");
    }
}
