/*
 * Turns 28 whole-dB band levels into one loudness level in phons. The eleven lowest bands become
 * intensities and are summed into three critical bands; the other seventeen each serve as a
 * critical band of their own. Every critical band then gets a core specific loudness, or 0 at or
 * below its threshold. A single sweep over critical-band rate adds up the area under these cores
 * and the slopes that trail from each towards higher rates, and the total is converted to phons.
 * Nothing is kept between calls.
 */
#include "metrics/Loudness.h"

#include <algorithm>
#include <cmath>

#include "core/Fault.h"

namespace calyx {

namespace {

// 10 / ln 10, about 4.343: multiplied by a natural logarithm it gives decibels, so an intensity
// ratio of 2 becomes 3.01 dB.
const float kPowerDBFactor = static_cast<float>(10.0 / std::log(10.0));

// Thresholds of the three lowest one-third-octave bands (25, 31.5, 40 Hz).
constexpr float kLowThreshold[3] = {63, 54, 47};

// By critical band 1..20 (index 0..19).
constexpr float kThresholdLevel[20] = {36, 21, 12.5f, 9, 7.3f, 6, 5, 4.4f, 4, 4,
                                       4,  4,  4,     4, 4,    4, 4, 4,    4, 4};
constexpr float kEarCorrection[20] = {0,    0,    0,    0,    0,    0,    0,
                                      0,    0,    0,    -0.5f, -1.6f, -3.2f, -5.4f,
                                      -5.6f, -4.0f, -1.5f, 2,    5,    12};
// Added to the band level, the opposite sign convention to kEarCorrection.
constexpr float kDiffuseFieldCorrection[20] = {0,  0,     0.5f, 0.9f, 1.2f, 1.6f, 2.3f,
                                               2.8f, 3,   2,    0,    -1.4f, -2,   -1.9f,
                                               -1, 0.5f, 3,    4,    4.3f, 4};
// Subtracted only after the threshold test, so it changes how loud a band is but not whether it
// counts.
constexpr float kBandAdaptation[20] = {-0.25f, -0.6f, -0.8f, -0.8f, -0.5f, 0,    0.5f,
                                       1.1f,   1.5f,  1.7f,  1.8f,  1.8f,  1.7f, 1.6f,
                                       1.4f,   1.2f,  0.8f,  0.5f,  0,     -0.5f};

// Upper edge of each of the 21 pattern steps, Bark.
constexpr float kRateEdge[21] = {0.9f,  1.8f,  2.8f,  3.5f,  4.4f,  5.4f,  6.6f,
                                 7.9f,  9.2f,  10.6f, 12.3f, 13.8f, 15.2f, 16.7f,
                                 18.1f, 19.3f, 20.6f, 21.8f, 22.7f, 23.6f, 24};

// Specific-loudness ranges of the upper slopes (J = 1..16), sone per Bark.
constexpr float kLoudnessRange[16] = {23.5f, 19,   15.1f, 11.9f, 9,     6.6f,  4.6f,  3.2f,
                                      2.13f, 1.36f, 0.82f, 0.43f, 0.21f, 0.08f, 0.03f, 0};

// Steepness of the upper slopes by range J (rows) and slope group G 1..8 (columns).
constexpr float kSlopeSteepness[16][8] = {
    {13.0f, 8.2f, 5.7f, 5.0f, 5.0f, 5.0f, 5.0f, 5.0f},
    {9.0f, 7.5f, 6.0f, 5.1f, 4.5f, 4.5f, 4.5f, 4.5f},
    {7.8f, 6.7f, 5.6f, 4.9f, 4.4f, 3.9f, 3.9f, 3.9f},
    {6.4f, 5.5f, 4.7f, 4.1f, 3.6f, 3.2f, 3.2f, 3.2f},
    {5.6f, 5.0f, 4.5f, 4.3f, 3.5f, 2.9f, 2.9f, 2.9f},
    {4.2f, 3.9f, 3.7f, 3.3f, 2.9f, 2.42f, 2.42f, 2.42f},
    {3.2f, 2.8f, 2.5f, 2.3f, 2.2f, 2.2f, 2.2f, 2.02f},
    {2.8f, 2.1f, 1.9f, 1.8f, 1.7f, 1.6f, 1.6f, 1.41f},
    {1.6f, 1.5f, 1.4f, 1.3f, 1.2f, 1.1f, 1.1f, 1.02f},
    {1.5f, 1.2f, 0.94f, 0.77f, 0.77f, 0.77f, 0.77f, 0.77f},
    {0.72f, 0.66f, 0.61f, 0.54f, 0.54f, 0.54f, 0.54f, 0.54f},
    {0.44f, 0.41f, 0.40f, 0.39f, 0.39f, 0.39f, 0.39f, 0.39f},
    {0.29f, 0.25f, 0.22f, 0.22f, 0.22f, 0.22f, 0.22f, 0.22f},
    {0.15f, 0.13f, 0.13f, 0.13f, 0.13f, 0.13f, 0.13f, 0.13f},
    {0.06f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f},
    {0.04f, 0.04f, 0.04f, 0.04f, 0.04f, 0.04f, 0.04f, 0.04f},
};

// Specific loudness above threshold: 0.064 * 10^(T/40) * ((1 + 0.25 * 10^((E - T)/10))^0.25 - 1).
double specificLoudness(double E, double T) {
    // At E = T the result is still above 0, because the bracket is 1.25^0.25 - 1, about 0.057.
    // Callers must therefore test the threshold themselves.
    return 0.064 * checkedPow(10.0, T / 40.0) *
           (checkedPow(1.0 + 0.25 * checkedPow(10.0, (E - T) / 10.0), 0.25) - 1.0);
}

}  // namespace

void CalcLoudness(const LoudnessLevels &Levels, float &LoudnessLevel) {
    auto L = [&](int k) { return static_cast<double>(Levels(k)); };

    // Intensities of the eleven lowest bands; the three lowest are first weighted by their
    // hearing thresholds.
    float I[12] = {};
    for (int k = 1; k <= 3; ++k) {
        const double T = kLowThreshold[k - 1];
        // The same bracket as in specificLoudness, taken against the band's own threshold T.
        const double y =
            checkedPow(0.25 * checkedPow(10.0, (L(k) - T) / 10.0) + 1.0, 0.25) - 1.0;
        // The fourth power, the - 1 and the factor 4 undo the 0.25 power and the 0.25 factor, so v
        // is an intensity ratio again rather than a loudness.
        const double v =
            4.0 * (checkedPow(0.064 * checkedPow(10.0, T / 40.0) * y /
                                  (0.064 * checkedPow(10.0, kThresholdLevel[0] / 40.0)) +
                                  1.0,
                              4.0) -
                   1.0);
        // kPowerDBFactor * ln(v) / 10 is log10(v), so this is v times the threshold intensity. A v
        // of 0 has no logarithm and is stored as intensity 0.
        I[k] = v > 0.0 ? toSingle(checkedPow(10.0, kThresholdLevel[k - 1] / 10.0 +
                                                       kPowerDBFactor * std::log(v) / 10.0))
                       : 0.0f;
    }
    for (int k = 4; k <= 11; ++k) I[k] = toSingle(checkedPow(10.0, L(k) / 10.0));

    // Levels of the three lowest critical bands (25-80 Hz, 100-160 Hz, 200-250 Hz).
    float criticalBandLevel[3] = {kThresholdLevel[0], kThresholdLevel[1], kThresholdLevel[2]};
    // Levels cannot be added in dB, so the bands are summed as intensities: two bands at 60 dB
    // give 63 dB, not 120.
    const float sums[3] = {toSingle(static_cast<double>(I[1]) + I[2] + I[3] + I[4] + I[5] + I[6]),
                           toSingle(static_cast<double>(I[7]) + I[8] + I[9]),
                           toSingle(static_cast<double>(I[10]) + I[11])};
    // A sum of 0 has no logarithm; that band keeps the threshold level it was initialised with.
    for (int i = 0; i < 3; ++i) {
        if (sums[i] > 0.0f)
            criticalBandLevel[i] = toSingle(kPowerDBFactor * std::log(static_cast<double>(sums[i])));
    }

    // Core specific loudness per critical band; step 21 carries none.
    float core[22] = {};
    for (int i = 1; i <= 20; ++i) {
        // Critical bands 4..20 read elements 12..28 directly, that is 315 Hz to 12.5 kHz.
        double E = i <= 3 ? criticalBandLevel[i - 1] : L(i + 8);
        E = E - kEarCorrection[i - 1] + kDiffuseFieldCorrection[i - 1];
        const double T = kThresholdLevel[i - 1];
        core[i] = 0.0f;
        // Example for 1 kHz (i = 9) at 60 dB: E = 60 + 3 = 63 exceeds T = 4, the adaptation lowers
        // it to 61.5, and the core becomes about 1.48.
        if (E > T) {
            E -= kBandAdaptation[i - 1];
            core[i] = toSingle(specificLoudness(E, T));
        }
    }

    // Integrate the pattern with its upper slopes over critical-band rate.
    float N = 0.2f;
    // N1 and N2 are the specific loudness at the start and end of the current segment, Z1 and Z2
    // its critical-band rates. N starts at 0.2 and not at 0, which keeps the final logarithm
    // finite.
    float N1 = 0.0f, N2 = 0.0f;
    float Z1 = 0.0f, Z2 = 0.0f;
    // J is the current loudness range: it picks the slope row, and range(J) is the level at which
    // that row stops applying. Range 16 ends at 0.
    int J = 16;
    auto range = [](int j) { return kLoudnessRange[j - 1]; };
    for (int i = 1; i <= 21; ++i) {
        // G is 0 for i = 1, which would index before the table, but the slope branch is not
        // entered there: N1 is still 0 and no core is negative.
        const int G = std::min(i - 1, 8);
        const float edge = kRateEdge[i - 1];
        do {
            // The loudness carried over is above this step's core, so it decays along a slope
            // until it meets the core, the end of range J or the step's edge, whichever comes
            // first.
            if (N1 > core[i]) {
                const float steep = kSlopeSteepness[J - 1][G - 1];
                N2 = std::max(range(J), core[i]);
                float dZ = (N1 - N2) / steep;
                Z2 = Z1 + dZ;
                // The slope runs past the edge: cut the segment there and find the loudness it has
                // at that point, from which the next step goes on.
                if (Z2 > edge) {
                    Z2 = edge;
                    dZ = Z2 - Z1;
                    N2 = N1 - dZ * steep;
                }
                // Area of a trapezoid, as the loudness falls linearly from N1 to N2.
                N = toSingle(N + static_cast<double>(dZ) * (N1 + N2) / 2.0);
            } else {
                if (N < core[i]) {
                    // The range limits fall with j, so this stops at the first one below the core:
                    // 1.48 gives j = 10, whose limit is 1.36.
                    int j = 1;
                    while (j < 16 && !(range(j) < core[i])) ++j;
                    J = j;
                }
                // The core covers the slope, so the pattern is flat at the core up to the edge and
                // adds a rectangle.
                Z2 = edge;
                N2 = core[i];
                N = toSingle(N + static_cast<double>(N2) * (Z2 - Z1));
            }
            // Exact equality works because N2 was copied from range(J). Without moving to the next
            // range, the following pass would have zero width and the loop would not end.
            if (N2 == range(J)) J = std::min(J + 1, 16);
            N1 = N2;
            Z1 = Z2;
        } while (Z1 < edge);
    }

    // 10 * log2(N) + 40: N = 1 gives 40 phons and each doubling adds 10.
    LoudnessLevel = static_cast<float>(
        roundHalfEven(10.0 * std::log(static_cast<double>(N)) / std::log(2.0), 1) + 40.0);
}

}  // namespace calyx
