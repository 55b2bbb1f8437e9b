#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>

#include "core/Fault.h"
#include "metrics/NoiseCriteria.h"

using namespace calyx;

namespace {

// Octave levels 31.5 Hz .. 8 kHz.
OctaveLevels octaves(std::initializer_list<int> levels) {
    OctaveLevels L;
    int i = 0;
    for (int v : levels) L(kOctaveBands[i++]) = static_cast<int16_t>(v);
    return L;
}

OctaveLevels nrCurve(int value) {
    OctaveLevels c;
    NRCurve(static_cast<int16_t>(value), c);
    return c;
}

OctaveLevels ncbCurve(int value) {
    OctaveLevels c;
    NCBCurve(static_cast<int16_t>(value), c);
    return c;
}

std::string nr(const OctaveLevels &L) {
    std::string t = "unset";
    CalcNR(L, t);
    return t;
}

struct NCBResult {
    std::string text, note;
    int16_t status;
};
NCBResult ncb(const OctaveLevels &L) {
    NCBResult r{"unset", "unset", -7};
    CalcNCB(L, r.text, r.note, r.status);
    return r;
}

struct RCResult {
    std::string text, note;
};
RCResult rc(const OctaveLevels &L) {
    RCResult r{"unset", "unset"};
    CalcRC(L, r.text, r.note);
    return r;
}

std::string nc40(const BandSpectrum &s) {
    std::string t = "unset";
    CalcNC40(s, t);
    return t;
}

const int kNC40[] = {81, 80, 79, 78, 77, 75, 75, 74};  // 400 Hz .. 2 kHz

BandSpectrum nc40ContourPlus(int x) {
    BandSpectrum s;
    for (int b = 26; b <= 33; ++b) s(b) = static_cast<float>(kNC40[b - 26] + x);
    return s;
}

const OctaveLevels kExample = octaves({40, 45, 48, 47, 45, 42, 38, 33, 28});

}  // namespace

TEST(NoiseCriteria, TheWorkedExampleSpectrum) {
    EXPECT_EQ(rc(kExample).text, "42N");
    EXPECT_EQ(rc(kExample).note, "");
    const NCBResult n = ncb(kExample);
    EXPECT_EQ(n.text, "40H");
    EXPECT_EQ(n.status, 0);
    EXPECT_EQ(n.note, "");
    EXPECT_EQ(nr(kExample), "42");
}

TEST(NoiseCriteria, NoiseRatingShiftsTheCurveUntilItMeetsALevel) {
    OctaveLevels touches65 = nrCurve(65);
    for (int b : {15, 18, 21, 24, 27, 33, 36, 39}) touches65(b) = static_cast<int16_t>(touches65(b) - 3);
    OctaveLevels above65 = nrCurve(65);
    above65(30) = static_cast<int16_t>(above65(30) + 1);
    // A masking-like spectrum: low octaves far below the curves; NR 40 less 1 dB meets 2 kHz.
    OctaveLevels masking = octaves({20, 25, 30, 35, 40, 38, 36, 30, 22});
    struct Case {
        const char *name;
        OctaveLevels levels;
        const char *nr;
    } cases[] = {
        {"worked example", kExample, "42"},
        {"touches NR 65 at 1 kHz only", touches65, "65"},
        {"1 dB above NR 65 at 1 kHz", above65, "0"},
        // The 31.5 Hz curve rises less than 1 dB per NR step, so it is met first, 4 steps up.
        {"on the NR 40 curve", nrCurve(40), "44"},
        // The estimate from NR 65 starts at NR 40, 14 dB above at 31.5 Hz: met 14 steps down.
        {"on the NR 20 curve", nrCurve(20), "26"},
        {"masking-like spectrum", masking, "39"},
    };
    for (const auto &c : cases) EXPECT_EQ(nr(c.levels), c.nr) << c.name;
}

TEST(NoiseCriteria, NoiseRatingEndsBelowEveryCurve) {
    // Far below the NR 5 curve the shifted curve keeps returning to the NR 5 row and would
    // never meet the levels; the rating ends with "0", which the windows do not show.
    for (int level : {-20, -100, -32768}) {
        OctaveLevels L;
        for (int b : kOctaveBands) L(b) = static_cast<int16_t>(level);
        EXPECT_EQ(nr(L), "0") << "all bands at " << level;
    }
    // The NR 5 curve lowered by a few dB: the shifted curve comes down to the NR 5 row less
    // 5 dB at most before it returns to the row, so from 6 dB down it never meets the levels.
    struct Case {
        int drop;
        const char *nr;
    } cases[] = {{0, "13"}, {3, "9"}, {4, "5"}, {5, "4"}, {6, "0"}, {12, "0"}};
    for (const auto &c : cases) {
        OctaveLevels L = nrCurve(5);
        for (int b : kOctaveBands) L(b) = static_cast<int16_t>(L(b) - c.drop);
        EXPECT_EQ(nr(L), c.nr) << "NR 5 curve less " << c.drop << " dB";
    }
}

TEST(NoiseCriteria, CurveTables) {
    // NR: a value of 9 or less is the NR 5 row; a multiple of 5 its row; others change nothing.
    OctaveLevels c = nrCurve(40);
    EXPECT_EQ(c(15), 83);
    EXPECT_EQ(c(39), 33);
    EXPECT_EQ(nrCurve(-4), nrCurve(5));
    EXPECT_EQ(nrCurve(9), nrCurve(5));
    EXPECT_EQ(nrCurve(5)(36), -1);
    OctaveLevels untouched = nrCurve(40);
    for (int v : {41, 44, 66, 70}) {
        NRCurve(static_cast<int16_t>(v), untouched);
        EXPECT_EQ(untouched, nrCurve(40)) << v;
    }
    // NCB: four low octaves from the table, the five upper ones from the value.
    struct Case {
        int value;
        int low[4];
    } rows[] = {{3, {46, 30, 18, 10}}, {10, {61, 43, 31, 21}}, {15, {62, 45, 35, 26}},
                {16, {62, 45, 35, 26}}, {37, {73, 60, 52, 46}}, {38, {73, 60, 53, 47}},
                {65, {88, 79, 75, 72}}};
    for (const auto &r : rows) {
        const OctaveLevels n = ncbCurve(r.value);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(n(kOctaveBands[i]), r.low[i]) << r.value << " " << i;
        EXPECT_EQ(n(27), r.value + 5);
        EXPECT_EQ(n(30), r.value + 2);
        EXPECT_EQ(n(33), r.value - 2);
        EXPECT_EQ(n(36), r.value - 5);
        EXPECT_EQ(n(39), r.value - 8);
    }
    OctaveLevels high = ncbCurve(40);
    NCBCurve(70, high);  // above 65 the four low octaves stay as they were
    EXPECT_EQ(high(15), 74);
    EXPECT_EQ(high(27), 75);
}

TEST(NoiseCriteria, BalancedNoiseCriterion) {
    OctaveLevels ncb35 = octaves({71, 58, 51, 44, 40, 37, 33, 30, 27});
    OctaveLevels ncb20 = ncbCurve(20);
    OctaveLevels rumble = kExample;
    rumble(21) = 60;  // 125 Hz above the NCB 43 curve (57)
    // The loud 125 Hz band lifts the low-frequency value to 41, whose curve 1 kHz .. 4 kHz
    // still covers; 8 kHz does not.
    OctaveLevels rumbleAndHiss = rumble;
    rumbleAndHiss(39) = 40;
    // 1 kHz .. 8 kHz on the NCB 36 curve, the low-frequency value of these low octaves.
    OctaveLevels quiet = octaves({40, 45, 48, 47, 45, 38, 34, 31, 28});
    struct Case {
        const char *name;
        OctaveLevels levels;
        const char *text;
        int status;
        const char *note;
    } cases[] = {
        {"worked example", kExample, "40H", 0, ""},
        {"on the NCB 35 curve", ncb35, "35N", 0, "Moderately Perceptible Vibration"},
        // 125 Hz reads 38 dB on both the 19 and the 20 rows, so the low-frequency value is 19.
        {"on the NCB 20 curve", ncb20, "20H", 0, ""},
        {"rumble", rumble, "40R", 0, ""},
        {"rumble and hiss", rumbleAndHiss, "40RH", 0, ""},
        {"neither", quiet, "37N", 0, ""},
        {"5 dB everywhere", octaves({5, 5, 5, 5, 5, 5, 5, 5, 5}), "0", 1, ""},
        {"above range", octaves({90, 90, 90, 90, 70, 68, 66, 64, 60}), "0", 2, ""},
        // N = 9.5 rounds to the even 10, in range (the example's 39.5 gives 40).
        {"half rounds to even", octaves({20, 20, 20, 20, 10, 10, 9, 9, 9}), "10H", 0, ""},
        {"31.5 Hz at 75 dB", [] { OctaveLevels L = kExample; L(15) = 75; return L; }(), "40H", 0,
         "Clearly Noticeable Vibration"},
        {"63 Hz replaces the 31.5 Hz note", [] { OctaveLevels L = kExample; L(15) = 75; L(18) = 70; return L; }(),
         "40RH", 0, "Moderately Perceptible Vibration"},
        {"63 Hz at 80 dB", [] { OctaveLevels L = kExample; L(18) = 80; return L; }(), "40RH", 0,
         "Clearly Noticeable Vibration"},
    };
    for (const auto &c : cases) {
        const NCBResult r = ncb(c.levels);
        EXPECT_EQ(r.text, c.text) << c.name;
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.note, c.note) << c.name;
    }
}

TEST(NoiseCriteria, RoomCriterion) {
    struct Case {
        const char *name;
        OctaveLevels levels;
        const char *text;
        const char *note;
    } cases[] = {
        {"worked example", kExample, "42N", ""},
        {"5 dB everywhere", octaves({5, 5, 5, 5, 5, 5, 5, 5, 5}), "5H", ""},
        // Hiss needs more than 3 dB of excess: 2 kHz at the curve + 3 is still neutral.
        {"3 dB over at 2 kHz", octaves({40, 45, 48, 47, 45, 42, 40, 33, 28}), "42N", ""},
        {"4 dB over at 4 kHz", octaves({40, 45, 48, 47, 45, 42, 38, 36, 28}), "42H", ""},
        {"rumble at 31.5 Hz", octaves({68, 45, 48, 47, 45, 42, 38, 33, 28}), "42R",
         "Moderately Perceptible Vibration"},
        {"rumble and hiss", octaves({40, 45, 48, 53, 45, 42, 38, 37, 28}), "42RH", ""},
        {"clearly noticeable, small v", octaves({75, 45, 48, 47, 45, 42, 38, 33, 28}), "42R",
         "Clearly Noticeable vibration"},
        {"63 Hz replaces 31.5 Hz", octaves({75, 70, 48, 47, 45, 42, 38, 33, 28}), "42R",
         "Moderately Perceptible Vibration"},
        {"8 kHz is not rated", octaves({40, 45, 48, 47, 45, 42, 38, 33, 90}), "42N", ""},
    };
    for (const auto &c : cases) {
        const RCResult r = rc(c.levels);
        EXPECT_EQ(r.text, c.text) << c.name;
        EXPECT_EQ(r.note, c.note) << c.name;
    }
}

TEST(NoiseCriteria, NC40) {
    BandSpectrum flat40;
    flat40.fill(40.0f);
    BandSpectrum above;
    for (int b = 26; b <= 33; ++b) above(b) = static_cast<float>(kNC40[b - 26] + 1);
    struct Case {
        const char *name;
        BandSpectrum spectrum;
        const char *text;
    } cases[] = {
        {"flat 40 dB", flat40, "42"},
        {"NC40 contour less 40 dB", nc40ContourPlus(-40), "39"},
        {"zeros", BandSpectrum{}, "2"},
        {"1 dB above the contour", above, "80"},
        {"far above the contour", nc40ContourPlus(30), "80"},
    };
    for (const auto &c : cases) EXPECT_EQ(nc40(c.spectrum), c.text) << c.name;

    // Bands outside 400 Hz .. 2 kHz do not count.
    BandSpectrum wide = flat40;
    wide(25) = 90;
    wide(34) = -90;
    EXPECT_EQ(nc40(wide), "42");

    // A band that is not a number is a fault, not a rating or an endless loop.
    BandSpectrum bad = flat40;
    bad(30) = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(nc40(bad), Fault);
}
