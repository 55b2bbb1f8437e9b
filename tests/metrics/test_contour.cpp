#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/Fault.h"
#include "metrics/Contour.h"

using namespace calyx;

namespace {

// Reference contour of the sound transmission class, 125 Hz .. 4 kHz (bands 21..36).
constexpr int kE413Contour[16] = {-16, -13, -10, -7, -4, -1, 0, 1, 2, 3, 4, 4, 4, 4, 4, 4};

int16_t stc(const BandSpectrum &s) { return CalcContourRating(21, 36, 8, 32, s); }
int16_t nicPrime(const BandSpectrum &s) { return CalcContourRating(26, 33, 4, 16, s); }

BandSpectrum contourPlus(float x) {
    BandSpectrum s;
    for (int b = 21; b <= 36; ++b) s(b) = static_cast<float>(kE413Contour[b - 21]) + x;
    return s;
}

std::string show(const BandSpectrum &s) {
    std::ostringstream o;
    for (int b = 21; b <= 36; ++b) o << s(b) << (b < 36 ? "," : "");
    return o.str();
}

// A plain rating in the manner of the standard, written independently of the fit: the
// highest whole contour position whose deficiencies over 125 Hz..4 kHz sum to at most 32 dB
// with none above 8 dB. Deficiencies of whole-dB spectra are whole numbers.
struct Position {
    int sum = 0;
    int maxBelow500 = 0;  // largest deficiency at 125..400 Hz
    int max = 0;
};
Position positionAt(const BandSpectrum &s, int value) {
    Position p;
    for (int b = 21; b <= 36; ++b) {
        const int d = kE413Contour[b - 21] + value - static_cast<int>(s(b));
        if (d <= 0) continue;
        p.sum += d;
        if (d > p.max) p.max = d;
        if (b < 27 && d > p.maxBelow500) p.maxBelow500 = d;
    }
    return p;
}
int referenceRating(const BandSpectrum &s) {
    for (int value = 300; value >= -300; --value) {
        const Position p = positionAt(s, value);
        if (p.sum <= 32 && p.max <= 8) return value;
    }
    return std::numeric_limits<int>::min();
}

// Where the two differ by construction:
// - the fit rates 125 Hz from the 160 Hz value less 2 dB, so the spectra below hold exactly
//   that at 125 Hz and the band cannot decide;
// - the fit fails a position whose deficiency sum equals 32 (the standard passes it);
// - the fit stops a pass at the first band over the single-band limit, and when that band lies
//   below 500 Hz the 500 Hz point of the failing position has not been raised yet, which gives
//   1 dB less.
// Away from those two situations the ratings agree; in them the fit gives exactly 1 dB less.
struct Agreement {
    int reference;
    bool sumIs32;
    bool singleFailBelow500;
    bool agrees() const { return !sumIs32 && !singleFailBelow500; }
    int expectedFit() const { return agrees() ? reference : reference - 1; }
};
Agreement compare(const BandSpectrum &s) {
    Agreement a;
    a.reference = referenceRating(s);
    a.sumIs32 = positionAt(s, a.reference).sum == 32;
    a.singleFailBelow500 = positionAt(s, a.reference + 1).maxBelow500 > 8;
    return a;
}

BandSpectrum fromList(std::initializer_list<int> from160) {  // 160 Hz .. 4 kHz
    BandSpectrum s;
    int b = 22;
    for (int v : from160) s(b++) = static_cast<float>(v);
    s(21) = s(22) - 2.0f;
    return s;
}

}  // namespace

TEST(ContourRating, WorkedExamples) {
    BandSpectrum dip250 = contourPlus(40), dip1250 = contourPlus(40);
    dip250(24) -= 12;
    dip1250(31) -= 12;
    BandSpectrum negativeAt160;  // zeros, -25 dB at 160 Hz: the first pass fails below 500 Hz
    negativeAt160(22) = -25;
    struct Case {
        const char *name;
        BandSpectrum spectrum;
        int stc, nicPrime;
    } cases[] = {
        {"contour + 1", contourPlus(1), 3, 2},
        {"contour + 20", contourPlus(20), 22, 21},
        {"contour + 45", contourPlus(45), 47, 46},
        {"contour + 80", contourPlus(80), 82, 81},
        {"zeros", BandSpectrum{}, 0, 0},
        {"12 dB dip at 250 Hz on contour + 40", dip250, 35, 41},
        {"12 dB dip at 1250 Hz on contour + 40", dip1250, 36, 32},
        {"zeros with -25 dB at 160 Hz", negativeAt160, -1, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(stc(c.spectrum), c.stc) << c.name;
        EXPECT_EQ(nicPrime(c.spectrum), c.nicPrime) << c.name;
    }
}

TEST(ContourRating, The125HzBandOnlyMovesTheStart) {
    // 125 Hz is rated from the 160 Hz value less 2 dB, whatever the spectrum holds there.
    for (float at125 : {-5.0f, 10.0f, 30.0f, 55.0f, 200.0f}) {
        BandSpectrum s = contourPlus(30);
        s(21) = at125;
        EXPECT_EQ(stc(s), 32) << "125 Hz at " << at125;
    }
    // ...unless it ends the starting scan at 0: the fit then starts from the base contour and
    // visits every position up, to the same rating.
    BandSpectrum low = contourPlus(30);
    low(21) = -16;
    EXPECT_EQ(stc(low), 32);
}

TEST(ContourRating, NICPrimeReadsOnly400HzTo2kHz) {
    BandSpectrum base = contourPlus(25);
    BandSpectrum other = base;
    for (int b : {21, 22, 23, 24, 25, 34, 35, 36}) other(b) = (b % 2) ? -40.0f : 90.0f;
    EXPECT_EQ(nicPrime(base), 26);
    EXPECT_EQ(nicPrime(other), 26);
}

TEST(ContourRating, LimitsAreInclusiveAsWritten) {
    // One band 8 dB deficient passes, 9 fails (STC); the sum of 32 fails, 31 passes.
    struct Case {
        const char *name;
        BandSpectrum spectrum;
        int stc;
    } cases[] = {
        // contour + 40 with 630 Hz 10 dB low: at position 38 that band is 8 dB deficient and
        // the others none, which passes; at 39 it is 9 dB, which fails.
        {"single band of 8 passes", [] {
             BandSpectrum s = contourPlus(40);
             s(28) -= 10;
             return s;
         }(), 38},
        // contour + 40 gives sums 15 and 31 at 41 and 42, then 47: rating 42.
        {"sum of 31 passes", contourPlus(40), 42},
        // Raising 630 Hz by 1 dB (less deficiency) does not change the sum-limited rating, but
        // lowering it by 1 dB makes the position at 42 sum to exactly 32, which fails.
        {"sum of 32 fails", [] {
             BandSpectrum s = contourPlus(40);
             s(28) -= 1;
             return s;
         }(), 41},
    };
    for (const auto &c : cases) EXPECT_EQ(stc(c.spectrum), c.stc) << c.name;
}

TEST(ContourRating, FractionalDeficienciesAreRoundedAsTheFitGoes) {
    // 0.4 dB above contour + 40 rates as the whole-dB spectrum.
    EXPECT_EQ(stc(contourPlus(40.4f)), 42);
    // Half-dB deficiencies: the running sum is rounded after every band, halves to even. At the
    // NIC' position 42 each of the eight bands is 1.5 dB deficient; the running sum goes 2, 4,
    // 6 (3.5 and 5.5 round up to even), ..., 16, which fails, where the plain sum would be 12.
    EXPECT_EQ(nicPrime(contourPlus(40.5f)), 41);
}

TEST(ContourRating, AgreesWithAPlainStandardRatingAwayFromItsTwoRules) {
    // Measured-looking transmission losses, 160 Hz .. 4 kHz (125 Hz follows the fit's rule).
    struct Case {
        const char *name;
        BandSpectrum spectrum;
    } cases[] = {
        {"single stud gypsum wall",
         fromList({24, 27, 30, 33, 36, 38, 40, 42, 43, 44, 45, 44, 40, 38, 41})},
        {"double stud wall with insulation",
         fromList({36, 40, 44, 48, 51, 54, 56, 58, 60, 61, 62, 62, 61, 60, 62})},
        {"office panel", fromList({9, 10, 12, 14, 16, 18, 19, 21, 23, 24, 25, 26, 27, 28, 29})},
        {"ceiling attenuation",
         fromList({28, 29, 31, 32, 34, 36, 37, 39, 41, 42, 44, 45, 46, 47, 48})},
        {"coincidence dip at 2.5 kHz",
         fromList({30, 32, 35, 38, 41, 44, 46, 48, 50, 51, 50, 44, 39, 42, 47})},
        {"flat 35 dB", fromList({35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35})},
    };
    for (const auto &c : cases) {
        const Agreement a = compare(c.spectrum);
        ASSERT_TRUE(a.agrees()) << c.name << " lies where the two rules differ: " << show(c.spectrum);
        EXPECT_EQ(stc(c.spectrum), a.reference) << c.name << ": " << show(c.spectrum);
    }

    // Many smooth random spectra: equal where the rules agree, exactly 1 dB lower where the
    // deficiency sum is 32 or the single-band limit stops a pass below 500 Hz.
    uint32_t seed = 12345;
    auto next = [&](int lo, int hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + static_cast<int>((seed >> 8) % static_cast<uint32_t>(hi - lo + 1));
    };
    int agreeing = 0, differing = 0;
    for (int n = 0; n < 3000; ++n) {
        BandSpectrum s;
        int v = next(8, 45);
        for (int b = 22; b <= 36; ++b) {
            s(b) = static_cast<float>(v);
            v += next(-4, 6);
        }
        s(21) = s(22) - 2.0f;
        const Agreement a = compare(s);
        if (a.reference < 1) continue;
        (a.agrees() ? agreeing : differing) += 1;
        EXPECT_EQ(stc(s), a.expectedFit())
            << show(s) << " reference " << a.reference << (a.sumIs32 ? " (sum 32)" : "")
            << (a.singleFailBelow500 ? " (single-band stop below 500 Hz)" : "");
    }
    // Both kinds must have occurred, or the sweep proved nothing.
    EXPECT_GT(agreeing, 0);
    EXPECT_GT(differing, 0);
}

TEST(ContourRating, EveryCallEnds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char *name;
        int first, last;
        BandSpectrum spectrum;
        const char *fault;
    } cases[] = {
        {"not a number in a band", 21, 36, [&] { BandSpectrum s = contourPlus(30); s(30) = nan; return s; }(),
         "Invalid procedure call or argument"},
        {"infinite in every band after a low 125 Hz", 21, 36,
         [&] { BandSpectrum s; s.fill(inf); s(21) = -50; return s; }(),
         "Invalid procedure call or argument"},
        {"not a number at 160 Hz reaches 125 Hz", 21, 36,
         [&] { BandSpectrum s = contourPlus(30); s(22) = nan; return s; }(),
         "Invalid procedure call or argument"},
        {"empty range", 30, 28, contourPlus(30), "Invalid procedure call or argument"},
        {"range without 500 Hz", 28, 36, contourPlus(30), "Invalid procedure call or argument"},
        {"range outside the contour", 20, 36, contourPlus(30), "Invalid procedure call or argument"},
        {"rating beyond 16 bits", 21, 36, contourPlus(40000), "Overflow"},
    };
    for (const auto &c : cases) {
        try {
            CalcContourRating(static_cast<int16_t>(c.first), static_cast<int16_t>(c.last), 8, 32,
                              c.spectrum);
            ADD_FAILURE() << c.name << ": no fault";
        } catch (const Fault &f) {
            EXPECT_EQ(f.description(), c.fault) << c.name;
        }
    }
    // Very high but representable spectra still end, with the rating they earn.
    EXPECT_EQ(stc(contourPlus(20000)), 20002);
}
