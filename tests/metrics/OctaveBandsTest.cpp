// A spectrum carried past the analysed bands and summed into octaves, as the masking and
// equalization windows list and rate it.

#include <gtest/gtest.h>

#include <cmath>

#include "core/Fault.h"
#include "metrics/OctaveBands.h"
#include "support/SharedConstants.h"

namespace calyx::test {
namespace {

// A sloping spectrum over 22..39 and a marker everywhere else.
BandSpectrum sloping() {
    BandSpectrum s;
    s.fill(-99.0f);
    for (int b = 22; b <= 39; ++b) s(b) = 50.0f - 1.5f * static_cast<float>(b - 22);
    return s;
}

TEST(ExtendMaskingBands, RisesBelowAndCarriesTheTopSlopeOnFromTheValuesJustWritten) {
    BandSpectrum s = sloping();  // band 22 50, band 38 26, band 39 24.5
    s(38) = 30.0f;               // a steeper last step: 39 lies 5.5 dB below 38
    ExtendMaskingBands(s);
    EXPECT_FLOAT_EQ(s(21), 51.0f);
    EXPECT_FLOAT_EQ(s(20), 52.0f);
    EXPECT_FLOAT_EQ(s(40), 19.0f);   // 2 × 24.5 − 30
    EXPECT_FLOAT_EQ(s(41), 13.5f);   // 2 × 19 − 24.5, from the band 40 just written
    // The analysed bands and the bands further out are untouched.
    EXPECT_FLOAT_EQ(s(22), 50.0f);
    EXPECT_FLOAT_EQ(s(39), 24.5f);
    EXPECT_FLOAT_EQ(s(19), -99.0f);
    EXPECT_FLOAT_EQ(s(42), -99.0f);
}

TEST(MaskingOctaveLevels, PowerSumsOfThreeBandsRoundedToWholeDecibels) {
    BandSpectrum s;
    s.fill(0.0f);
    s(22) = 40.0f;
    for (int b = 23; b <= 39; ++b) s(b) = 40.0f;
    ExtendMaskingBands(s);  // 20 = 42, 21 = 41, 40 = 40
    BandSpectrum octave;
    octave.fill(-5.0f);
    MaskingOctaveLevels(constants(), s, octave);
    struct Case { int centre; float level; };
    const Case cases[] = {
        {21, 46.0f},  // 42, 41, 40 dB: 45.85
        {24, 45.0f},  // three bands of 40 dB: 44.77
        {39, 45.0f},  // 38, 39 and the extended band 40
    };
    for (const auto &c : cases) EXPECT_FLOAT_EQ(octave(c.centre), c.level) << "band " << c.centre;
    // Only the octave centres are written.
    for (int b : {14, 20, 22, 23, 25, 38, 40, 42}) EXPECT_FLOAT_EQ(octave(b), -5.0f) << "band " << b;
}

TEST(MaskingOctaveLevels, OneLoudBandDominatesAndEqualBandsAddFourPointSevenDecibels) {
    const Constants &c = constants();
    BandSpectrum s;
    s.fill(20.0f);
    s(30) = 60.0f;
    EXPECT_NEAR(OctaveLevel(c, s, 30), 60.0, 0.001);  // two bands 40 dB down add 0.0009 dB
    EXPECT_NEAR(OctaveLevel(c, s, 33), 10.0 * std::log10(3.0) + 20.0, 1e-5);
    BandSpectrum octave;
    MaskingOctaveLevels(c, s, octave);
    EXPECT_FLOAT_EQ(octave(30), 60.0f);
    EXPECT_FLOAT_EQ(octave(33), 25.0f);  // 24.77
    EXPECT_FLOAT_EQ(octave(27), 25.0f);
}

TEST(MaskingOctaveLevels, LevelsBeyondTheNumberRangeRaiseOverflow) {
    BandSpectrum s;
    s.fill(40.0f);
    s(26) = 4000.0f;  // 10^400 is no number
    BandSpectrum octave;
    try {
        MaskingOctaveLevels(constants(), s, octave);
        FAIL() << "no fault raised";
    } catch (const Fault &f) {
        EXPECT_EQ(f.code(), FaultCode::Overflow);
    }
}

}  // namespace
}  // namespace calyx::test
