// What the masking windows say about a design: the goal note, the colours and notes of the
// ratings, the spectrum list, the level and loss ratings, and the price bracket.

#include <gtest/gtest.h>

#include <cmath>

#include "MaskingFixture.h"
#include "support/SharedConstants.h"
#include "core/Formats.h"
#include "masking/TypedValue.h"
#include "masking/TuneRatings.h"
#include "metrics/NoiseCriteria.h"
#include "metrics/OctaveBands.h"
#include "metrics/SpeechWeighted.h"

namespace calyx::test::masking {
namespace {

using namespace calyx::masking;

// The index in the text is 100 times one less ai: 0.15 gives 85, and 0.33 has to come out as 67
// although a float holds it inexactly. Goals 3 to 5 each take their number from a different
// argument, and goals outside 1 to 5 give an empty text.
TEST(GoalNote, NamesEachGoalWithItsNumberAfterABlank) {
    struct Case { int goal; float ai; int level; float background; const char *text; };
    const Case cases[] = {
        {1, 0.05f, 0, 38, "to provide Confidential Privacy."},
        {2, 0.2f, 0, 38, "to provide Normal Privacy."},
        {3, 0.15f, 0, 38, "to a fixed Privacy Index of 85."},
        {3, 0.33f, 0, 38, "to a fixed Privacy Index of 67."},  // never 66.99999
        {3, 1.0f - 0.99f, 0, 38, "to a fixed Privacy Index of 99."},
        {4, 0.0f, 45, 38, "to a fixed masking level of 45 dBA."},
        {5, 0.2f, 0, 38, "to the background level of 38 dBA."},
        {5, 0.2f, 0, 45.3f, "to the background level of 45.3 dBA."},
        {0, 0.0f, 0, 38, ""},
        {6, 0.0f, 0, 38, ""},
    };
    for (const auto &c : cases) EXPECT_EQ(GoalNote(c.goal, c.ai, c.level, c.background), c.text);
}

// A limit belongs to the class below it: 0.30 is still yellow, 0.20 is green and 0.05 is cyan. A
// negative index, below the whole scale, gives white.
TEST(RatingColours, SpeechIntelligibilityIndexClasses) {
    struct Case { float sii; Rgb back, text; };
    const Case cases[] = {
        {0.31f, kRed, kYellow},   {1.0f, kRed, kYellow},    {0.30f, kYellow, kBlack},
        {0.21f, kYellow, kBlack}, {0.20f, kGreen, kBlack},  {0.06f, kGreen, kBlack},
        {0.05f, kCyan, kBlack},   {0.0f, kCyan, kBlack},    {-0.01f, kWhite, kBlack},
    };
    for (const auto &c : cases) {
        // Odd starting colours, so that a colour SetSIIColours left alone would show up in the
        // checks.
        Readout r{"", {1, 2, 3}, {4, 5, 6}};
        SetSIIColours(r, c.sii);
        EXPECT_EQ(r.BackColor, c.back) << c.sii;
        EXPECT_EQ(r.ForeColor, c.text) << c.sii;
    }
}

// Both limits are inclusive: 46 itself is still acceptable and 50 itself is still marginal.
TEST(AcceptabilityNote, OpenOfficeLimitsOf46And50) {
    struct Case { float level; const char *text; };
    const Case cases[] = {
        {40, "The masking level is generally acceptable."},
        {46, "The masking level is generally acceptable."},
        {47, "The masking level is marginally high."},
        {50, "The masking level is marginally high."},
        {51, "The masking level is generally unacceptable."},
    };
    for (const auto &c : cases) EXPECT_EQ(AcceptabilityNote(c.level, 46, 50), c.text) << c.level;
}

TEST(SpectrumListLines, ExtendedBandsOctavesAndPadsForTheWiderFrequencies) {
    const Constants &c = calyx::test::constants();
    BandSpectrum m = flatSpectrum(40.0f);
    // Listed rounded, as 38. With its two neighbours at 40 dB it sums to 44.1, so the 1000 Hz
    // octave shows 44.
    m(31) = 37.6f;
    m(33) = 0.0f;  // a band at 0 dB shows only its frequency
    ExtendMaskingBands(m);
    BandSpectrum octave;
    MaskingOctaveLevels(c, m, octave);
    const auto lines = SpectrumListLines(c, "Masking Spectrum", m, octave);
    // Three heading lines, then one line for each of the bands 20 to 40, so lines[n] shows band n
    // + 17.
    ASSERT_EQ(lines.size(), 3u + 21u);
    EXPECT_EQ(lines[0], "Masking Spectrum");
    EXPECT_EQ(lines[1], "Freq    1/3    1/1");
    EXPECT_EQ(lines[2], "===================");
    EXPECT_EQ(lines[3], "100       42");
    EXPECT_EQ(lines[4], "125       41      46");  // 42, 41 and 40 dB
    EXPECT_EQ(lines[5], "160       40");
    EXPECT_EQ(lines[12], "800       40");
    EXPECT_EQ(lines[13], "1000     40      44");  // 40, 40 and 37.6 dB
    EXPECT_EQ(lines[14], "1250     38");
    // The band's own level is 0 and stays blank, while the octave still sums its neighbours, 40
    // and 40 dB, to 43.
    EXPECT_EQ(lines[16], "2000           43");
    EXPECT_EQ(lines[23], "10000   40");
}

// RateLevels writes to the spectrum it is given: bands 14 to 21 get the level of band 22, here 40,
// while bands 40 and 41 keep theirs.
TEST(RateLevels, LowBandsTakeBand22AndTheRatingsReadTheOctaveSums) {
    BandSpectrum m = flatSpectrum(40.0f);
    m(40) = 33.0f;
    m(41) = 31.0f;
    m(20) = m(21) = 99.0f;  // replaced before the ratings
    const LevelRatings r = RateLevels(m, true);
    for (int b = 14; b <= 21; ++b) EXPECT_FLOAT_EQ(m(b), 40.0f) << "band " << b;
    EXPECT_FLOAT_EQ(m(40), 33.0f);
    EXPECT_FLOAT_EQ(m(41), 31.0f);
    // Every octave from 31.5 Hz to 4 kHz sums three 40 dB bands: 44.77, 45 whole.
    OctaveLevels octave;
    octave.fill(0);
    for (int i = 15; i <= 36; i += 3) octave(i) = 45;
    // Octave 39 takes bands 38 to 40, at 40, 40 and 33 dB: 43.4, so 43 whole. Band 41 lies outside
    // it.
    octave(39) = toInteger(10.0 * std::log10(std::pow(10.0, 4.0) * 2 + std::pow(10.0, 3.3)));
    std::string nr, rc, ncb, nc40, note;
    int16_t status = 0;
    CalcNR(octave, nr);
    CalcRC(octave, rc, note);
    CalcNCB(octave, ncb, note, status);
    // NC40 is worked out from the spectrum as RateLevels left it, so this has to come after that
    // call.
    CalcNC40(m, nc40);
    EXPECT_EQ(r.NR, nr);
    EXPECT_EQ(r.RC, rc);
    EXPECT_EQ(r.NCB, ncb);
    EXPECT_EQ(r.NCBStatus, status);
    EXPECT_EQ(r.NC40, nc40);
    EXPECT_GT(r.ZwickerLoudness, 0.0f);

    // A fresh spectrum, since the first call changed m.
    BandSpectrum again = flatSpectrum(40.0f);
    EXPECT_EQ(RateLevels(again, false).ZwickerLoudness, 0.0f);  // not asked for
}

TEST(LossRatings, EffectiveLossWithoutMaskingAndEstimatedIndex) {
    const Constants &c = calyx::test::constants();
    BandSpectrum att;
    // 10 dB at band 22 and one more in each band, up to 27 dB at band 39.
    for (int b = 22; b <= 39; ++b) att(b) = 10.0f + static_cast<float>(b - 22);
    const BandSpectrum background = flatSpectrum(30.0f);
    BandSpectrum masking = background;
    // Masking equal to the background adds nothing to the attenuation.
    EXPECT_EQ(EffectiveSpeechLoss(c, masking, att, background), toInteger(SpeechWeightedLoss(c, att)));
    masking = flatSpectrum(37.0f);
    BandSpectrum raised = att;
    // Masking 7 dB above the background in each band counts as 7 dB more attenuation in each band.
    for (int b = 22; b <= 39; ++b) raised(b) += 7.0f;
    EXPECT_EQ(EffectiveSpeechLoss(c, masking, att, background), toInteger(SpeechWeightedLoss(c, raised)));
    // The measured window counts the attenuation alone for the background goal.
    EXPECT_EQ(MeasuredEffectiveSpeechLoss(c, 5, masking, att, background), toInteger(SpeechWeightedLoss(c, att)));
    EXPECT_EQ(MeasuredEffectiveSpeechLoss(c, 2, masking, att, background),
              EffectiveSpeechLoss(c, masking, att, background));

    struct Tenths { Integer tenths, whole; };
    // Tenths become whole decibels with halves going to the even neighbour: 12.5 gives 12 but 13.5
    // gives 14, and -1.5 gives -2.
    for (const auto &t : {Tenths{125, 12}, Tenths{135, 14}, Tenths{127, 13}, Tenths{-15, -2}, Tenths{0, 0}})
        EXPECT_EQ(SpeechLossWithoutMasking(t.tenths), t.whole) << t.tenths;

    // a = (speech level − loss − weighted masking) / 30: 60 − loss − (30 − loss) = 30 gives 0.
    const float loss = SpeechWeightedLoss(c, att);
    EXPECT_EQ(EstimatedPrivacy(c, 60.0f, att, 30.0f - loss), 0);
    // 60 − loss − (54 − loss) leaves 6, a fifth of 30, and 100 × (1 − 0.2) is 80. The loss cancels
    // out, so neither check depends on its value.
    EXPECT_EQ(EstimatedPrivacy(c, 60.0f, att, 54.0f - loss), 80);  // a = 0.2
}

// The first bracket stops short of its limit, so 1000 already belongs to the second, while the
// later ones include theirs: 5000 is still entry 2 and 5001 is entry 3.
TEST(MaskingPriceEntry, FloorAreaBrackets) {
    struct Case { Single area; int entry; };
    const Case cases[] = {{0, 1},      {999, 1},    {1000, 2},   {5000, 2},   {5001, 3},
                          {10000, 3},  {10001, 4},  {20000, 4},  {20001, 5},  {40000, 5},
                          {40001, 6},  {80000, 6},  {80001, 7},  {1e6f, 7}};
    for (const auto &c : cases) EXPECT_EQ(MaskingPriceEntry(c.area), c.entry) << c.area;
}

// Reading skips leading blanks and stops at the first character that cannot continue the number,
// so an exponent letter without digits is dropped and the hexadecimal text reads as the 0 before
// its x. A text without a leading number gives 0.
TEST(TypedValue, TheLeadingNumberOfATypedText) {
    struct T { const char *text; double v; };
    const T typed[] = {{"", 0},      {"abc", 0},   {"  45", 45},  {"45.7x", 45.7}, {"-12", -12},
                       {".5", 0.5},  {".", 0},     {"1e3", 1000}, {"12e", 12},     {"0x1A", 0},
                       {"99999999999", 99999999999.0}};
    for (const auto &t : typed) EXPECT_DOUBLE_EQ(typedValue(t.text), t.v) << t.text;
    // A number too large for a double must come out huge, not 0; infinity passes as well as the
    // largest finite value.
    EXPECT_GT(typedValue("1e999"), 1e300);
}

}  // namespace
}  // namespace calyx::test::masking
