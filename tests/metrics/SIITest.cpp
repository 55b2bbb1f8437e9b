// Speech intelligibility index: the tables, the band-level conversion, the worked cases, and
// agreement with an independent reading of the ANSI S3.5-1997 one-third-octave procedure.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "AnalysisFixtures.h"
#include "metrics/SII.h"

namespace calyx::test::analysis {
namespace {

// ---- ANSI S3.5-1997, one-third-octave band procedure, written out from the standard ----------

namespace ansi {
constexpr int kBands = 18;
using Row = std::array<double, kBands>;

const Row kCentre = {160,  200,  250,  315,  400,  500,  630,  800,  1000,
                     1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000};
// Band importance, average speech (Table 3).
const Row kImportance = {0.0083, 0.0095, 0.0150, 0.0289, 0.0440, 0.0578, 0.0653, 0.0711, 0.0818,
                         0.0844, 0.0882, 0.0898, 0.0868, 0.0844, 0.0771, 0.0527, 0.0364, 0.0185};
// Reference internal noise spectrum level (Table 3).
const Row kInternalNoise = {0.6,   -1.7,  -3.9,  -6.1,  -8.2,  -9.7,  -10.8, -11.9, -12.5,
                            -13.5, -15.4, -17.7, -21.2, -24.2, -25.9, -23.6, -15.8, -7.1};
// Standard speech spectrum levels (Table 3), normal, raised, loud and shouted vocal effort.
const Row kNormal = {32.41, 34.48, 34.75, 33.98, 34.59, 34.27, 32.06, 28.30, 25.01,
                     23.00, 20.15, 17.32, 13.18, 11.55, 9.33,  5.31,  2.59,  1.13};
const Row kRaised = {33.81, 33.92, 38.98, 38.57, 39.11, 40.15, 38.78, 36.37, 33.86,
                     31.89, 28.58, 25.32, 22.35, 20.15, 16.78, 11.47, 7.67,  5.07};
const Row kLoud = {35.29, 37.76, 41.55, 43.78, 43.30, 44.85, 45.55, 44.05, 42.16,
                   40.53, 37.70, 34.39, 30.98, 28.21, 25.41, 18.35, 13.87, 11.39};
const Row kShout = {30.77, 36.65, 42.50, 46.51, 47.40, 49.24, 51.21, 51.44, 51.31,
                    49.63, 47.65, 44.32, 40.80, 38.13, 34.41, 28.24, 23.45, 20.72};
// Free-field to eardrum transfer function (Table 3).
const Row kEardrum = {0.0, 0.5, 1.0,  1.4,  1.5,  1.8,  2.4,  3.1, 2.6,
                      3.0, 6.1, 12.0, 16.8, 15.0, 14.3, 10.7, 6.4, 1.8};

// SII from the equivalent speech (E'), noise (N') and hearing threshold (T') spectrum levels.
double sii(const Row &speech, const Row &noise, const Row &threshold) {
    Row B{}, C{};
    double total = 0.0;
    for (int i = 0; i < kBands; ++i) {
        const double selfMasking = speech[i] - 24.0;
        B[i] = std::max(noise[i], selfMasking);
        C[i] = -80.0 + 0.6 * (B[i] + 10.0 * std::log10(kCentre[i]) - 6.353);  // slope, dB/oct
        double Z = B[0];  // the lowest band has no spread from below
        if (i > 0) {
            double power = std::pow(10.0, 0.1 * noise[i]);
            for (int k = 0; k < i; ++k)
                power += std::pow(
                    10.0, 0.1 * (B[k] + 3.32 * C[k] * std::log10(0.89 * kCentre[i] / kCentre[k])));
            Z = 10.0 * std::log10(power);
        }
        const double internal = kInternalNoise[i] + threshold[i];
        const double disturbance = std::max(Z, internal);
        const double distortion = std::min(1.0, 1.0 - (speech[i] - kNormal[i] - 10.0) / 160.0);
        const double audibility =
            std::clamp((speech[i] - disturbance + 15.0) / 30.0, 0.0, 1.0);
        total += kImportance[i] * distortion * audibility;
    }
    return total;
}
}  // namespace ansi

// Hearing threshold of the program's SII: not zero in the low bands.
const ansi::Row kThreshold = {12, 9, 5, 4, 3, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

BandSpectrum spectrum(const ansi::Row &row) {
    BandSpectrum s;
    s.fill(-999.0f);  // outside 22..39: never read
    for (int i = 0; i < ansi::kBands; ++i) s(22 + i) = static_cast<float>(row[i]);
    return s;
}
ansi::Row row(const BandSpectrum &s) {
    ansi::Row r{};
    for (int i = 0; i < ansi::kBands; ++i) r[i] = s(22 + i);
    return r;
}
ansi::Row flatRow(double v) {
    ansi::Row r{};
    r.fill(v);
    return r;
}
ansi::Row plus(const ansi::Row &a, double d) {
    ansi::Row r = a;
    for (double &x : r) x += d;
    return r;
}

struct Result {
    float index = -1;
    float largest = -1;
    int16_t frequency = -1;
};
Result calc(const BandSpectrum &att, const BandSpectrum &speech, const BandSpectrum &noise) {
    Result r;
    CalcSII(constants(), att, speech, noise, r.index, r.largest, r.frequency);
    return r;
}

// The reference given what CalcSII is given: the speech at the listener less the eardrum
// transfer is the equivalent speech, the noise is used as passed.
double reference(const BandSpectrum &att, const BandSpectrum &speech, const BandSpectrum &noise) {
    ansi::Row E{};
    for (int i = 0; i < ansi::kBands; ++i)
        E[i] = static_cast<double>(speech(22 + i)) - att(22 + i) - ansi::kEardrum[i];
    return ansi::sii(E, row(noise), kThreshold);
}

TEST(SII, AgreesWithTheAnsiProcedure) {
    BandSpectrum office;  // a typical office attenuation, rising with frequency
    BandSpectrum background;
    for (int j = 22; j <= 39; ++j) {
        office(j) = 12.0f + 1.6f * static_cast<float>(j - 22);
        background(j) = 44.0f - 1.5f * static_cast<float>(j - 22);
    }
    BandSpectrum maskingLevels;  // band levels of a masking spectrum, turned to spectrum levels
    BandDifference(constants(), background, maskingLevels);
    ansi::Row lowRumble = flatRow(-10.0);
    lowRumble[0] = lowRumble[1] = lowRumble[2] = 60.0;

    struct Case {
        std::string name;
        ansi::Row speech, attenuation, noise;
    };
    const ansi::Row quiet = flatRow(-50.0), none = flatRow(0.0);
    const std::vector<Case> cases = {
        // The standard's own conditions: its speech spectra in quiet, and in speech-shaped noise.
        {"normal effort in quiet", ansi::kNormal, none, quiet},
        {"raised effort in quiet", ansi::kRaised, none, quiet},
        {"loud effort in quiet", ansi::kLoud, none, quiet},
        {"shouted effort in quiet", ansi::kShout, none, quiet},
        {"normal effort, speech-shaped noise at 0 dB", ansi::kNormal, none, ansi::kNormal},
        {"normal effort, speech-shaped noise at -10 dB", ansi::kNormal, none,
         plus(ansi::kNormal, -10.0)},
        {"normal effort, speech-shaped noise at +5 dB", ansi::kNormal, none,
         plus(ansi::kNormal, 5.0)},
        {"raised effort, speech-shaped noise at -5 dB", ansi::kRaised, none,
         plus(ansi::kRaised, -5.0)},
        {"shouted effort, white noise", ansi::kShout, none, flatRow(20.0)},
        // Office conditions as the program meets them.
        {"normal effort through 20 dB in quiet", ansi::kNormal, flatRow(20.0), quiet},
        {"normal effort through an office, masking", ansi::kNormal, row(office),
         row(maskingLevels)},
        {"raised effort through an office, masking", ansi::kRaised, row(office),
         row(maskingLevels)},
        {"loud effort through 10 dB, flat noise", ansi::kLoud, flatRow(10.0), flatRow(15.0)},
        {"normal effort, low-frequency rumble", ansi::kNormal, none, lowRumble},
        {"normal effort through 35 dB, near threshold", ansi::kNormal, flatRow(35.0), quiet},
        {"normal effort through 60 dB", ansi::kNormal, flatRow(60.0), quiet},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const BandSpectrum speech = spectrum(c.speech), att = spectrum(c.attenuation),
                           noise = spectrum(c.noise);
        const double expected = reference(att, speech, noise);
        const Result r = calc(att, speech, noise);
        EXPECT_NEAR(r.index, expected, 0.005)
            << c.name << ": SII " << r.index << ", ANSI " << expected << ", tolerance 0.005";
    }
}

TEST(SII, ReferenceBehavesAsTheStandardDescribes) {
    // Normal speech in quiet with normal hearing is nearly fully intelligible; speech-shaped
    // noise at the speech level leaves every band at most half audible (and the spread of
    // masking takes a little more); noise 15 dB above the speech leaves nothing.
    const ansi::Row zero = flatRow(0.0);
    EXPECT_GT(ansi::sii(ansi::kNormal, flatRow(-50.0), zero), 0.99);
    const double equal = ansi::sii(ansi::kNormal, ansi::kNormal, zero);
    EXPECT_LT(equal, 0.5);
    EXPECT_GT(equal, 0.45);
    EXPECT_EQ(ansi::sii(ansi::kNormal, plus(ansi::kNormal, 15.0), zero), 0.0);
}

TEST(SII, NoiseFarBelowTheSpeechDoesNotMatter) {
    const BandSpectrum speech = spectrum(ansi::kNormal);
    BandSpectrum att;
    att.fill(8.0f);
    BandSpectrum low, lower;
    low.fill(-40.0f);
    lower.fill(-120.0f);
    const Result a = calc(att, speech, low), b = calc(att, speech, lower);
    EXPECT_EQ(a.index, b.index);
    EXPECT_EQ(a.largest, b.largest);
    EXPECT_EQ(a.frequency, b.frequency);
    EXPECT_GT(a.index, 0.8f);
}

TEST(SII, NoiseFarAboveTheSpeechGivesNothing) {
    const BandSpectrum speech = spectrum(ansi::kNormal);
    BandSpectrum att;
    att.fill(0.0f);
    BandSpectrum noise;
    for (int j = 22; j <= 39; ++j)
        noise(j) = speech(j) - constants().SIIEardrumTransfer(j) + 40.0f;
    const Result r = calc(att, speech, noise);
    EXPECT_EQ(r.index, 0.0f);
    EXPECT_EQ(r.largest, 0.0f);
    EXPECT_EQ(r.frequency, 0);
}

TEST(SII, TiedLargestContributionsNameTheLowerBand) {
    // Bands 31 (1250 Hz) and 35 (3150 Hz) share the importance 0.0844; give both full
    // audibility at 20 dB equivalent speech and every other band none.
    BandSpectrum speech, att, noise;
    speech.fill(-100.0f);
    att.fill(0.0f);
    noise.fill(-100.0f);
    speech(31) = 20.0f + constants().SIIEardrumTransfer(31);
    speech(35) = 20.0f + constants().SIIEardrumTransfer(35);
    const Result r = calc(att, speech, noise);
    EXPECT_EQ(r.frequency, 1250);
    EXPECT_FLOAT_EQ(r.largest, 0.0844f);
    EXPECT_FLOAT_EQ(r.index, 0.17f);
}

TEST(SII, LevelDistortionLowersLoudBands) {
    // One band audible in full: at 10 dB above the normal reference the factor is 1, at 26 dB
    // above it is 0.9.
    struct Case {
        float aboveReference;
        float contribution;
    } cases[] = {{0.0f, 0.0818f}, {10.0f, 0.0818f}, {26.0f, 0.9f * 0.0818f}, {-5.0f, 0.0818f}};
    for (const Case &c : cases) {
        BandSpectrum speech, att, noise;
        speech.fill(-100.0f);
        att.fill(0.0f);
        noise.fill(-100.0f);
        speech(30) = 25.0f + c.aboveReference + constants().SIIEardrumTransfer(30);
        const Result r = calc(att, speech, noise);
        EXPECT_NEAR(r.largest, c.contribution, 1e-5) << c.aboveReference;
        EXPECT_EQ(r.frequency, 1000);
    }
}

TEST(SII, IndexIsRoundedAndLimited) {
    // Far too loud speech drives the distortion factor below zero: the index stops at 0.
    BandSpectrum speech, att, noise;
    speech.fill(400.0f);
    att.fill(0.0f);
    noise.fill(-100.0f);
    Result r = calc(att, speech, noise);
    EXPECT_EQ(r.index, 0.0f);
    EXPECT_EQ(r.frequency, 0);
    speech = spectrum(ansi::kNormal);
    r = calc(att, speech, noise);
    EXPECT_EQ(r.index, std::nearbyint(r.index * 100.0f) / 100.0f);
    EXPECT_LE(r.index, 1.0f);
}

TEST(SIITable, RowsByVocalEffort) {
    struct Case {
        int16_t kind;
        float b22, b30, b39;
    } cases[] = {{1, 27.4f, 19.0f, -5.1f},
                 {2, 32.41f, 25.0f, 1.1f},
                 {3, 33.8f, 33.9f, 5.1f},
                 {4, 35.3f, 42.2f, 11.4f},
                 {5, 30.8f, 51.3f, 20.7f}};
    for (const Case &c : cases) {
        BandSpectrum t;
        t.fill(-1.0f);
        SetSIITable(c.kind, t);
        EXPECT_EQ(t(22), c.b22) << c.kind;
        EXPECT_EQ(t(30), c.b30) << c.kind;
        EXPECT_EQ(t(39), c.b39) << c.kind;
        EXPECT_EQ(t(21), -1.0f);
        EXPECT_EQ(t(40), -1.0f);
    }
    // The normal row is the standard's, to 0.1 dB (0.05 at the halves).
    BandSpectrum normal;
    SetSIITable(2, normal);
    for (int i = 0; i < ansi::kBands; ++i)
        EXPECT_NEAR(normal(22 + i), ansi::kNormal[i], 0.051) << "band " << 22 + i;
    // Kind 1 lies 5 to 7.5 dB below normal in every band.
    BandSpectrum soft;
    SetSIITable(1, soft);
    for (int j = 22; j <= 39; ++j) {
        EXPECT_GE(normal(j) - soft(j), 4.99f) << j;
        EXPECT_LE(normal(j) - soft(j), 7.51f) << j;
    }
    for (int16_t kind : {int16_t{0}, int16_t{6}, int16_t{-2}}) {
        BandSpectrum t;
        t.fill(3.0f);
        const BandSpectrum before = t;
        SetSIITable(kind, t);
        EXPECT_EQ(t, before) << kind;
    }
}

TEST(BandDifference, BandLevelsToSpectrumLevels) {
    BandSpectrum zero, result;
    zero.fill(0.0f);
    result.fill(7.0f);
    BandDifference(constants(), zero, result);
    EXPECT_FLOAT_EQ(result(22), -15.65f);
    EXPECT_FLOAT_EQ(result(30), -23.65f);
    EXPECT_FLOAT_EQ(result(39), -32.65f);
    EXPECT_EQ(result(21), 7.0f);
    EXPECT_EQ(result(40), 7.0f);
}

}  // namespace
}  // namespace calyx::test::analysis
