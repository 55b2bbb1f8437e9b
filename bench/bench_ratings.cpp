// Timing of each rating and of the material spectra that the product comparisons rebuild.
#include <benchmark/benchmark.h>

#include <string>

#include "metrics/Contour.h"
#include "metrics/Loudness.h"
#include "metrics/MaterialSpectra.h"
#include "metrics/NoiseCriteria.h"

using namespace calyx;

namespace {

// Nineteen values for bands 21 to 39, so v[b - 21] runs from v[0] to v[18]. The table and the loop
// limits must change together.
BandSpectrum wallTL() {
    const float v[] = {24, 26, 27, 30, 33, 36, 38, 40, 42, 43, 44, 45, 44, 40, 38, 41, 44, 47, 50};
    BandSpectrum s;
    for (int b = 21; b <= 39; ++b) s(b) = v[b - 21];
    return s;
}

// The table covers bands 22 to 39. Bands 14 to 21 repeat its first value, 48, because the loudness
// benchmark starts reading at band 14.
BandSpectrum maskingSpectrum() {
    const float v[] = {48, 47, 46, 45, 44, 43, 42, 41, 40, 39, 37, 35, 33, 31, 29, 27, 25, 23};
    BandSpectrum s;
    for (int b = 14; b <= 21; ++b) s(b) = v[0];
    for (int b = 22; b <= 39; ++b) s(b) = v[b - 22];
    return s;
}

// The nine values are stored at the band numbers that kOctaveBands lists, not at 0 to 8, so the
// table follows the order of kOctaveBands.
OctaveLevels octaveLevels() {
    const int v[] = {40, 45, 48, 47, 45, 42, 38, 33, 28};
    OctaveLevels L;
    for (int i = 0; i < 9; ++i) L(kOctaveBands[i]) = static_cast<int16_t>(v[i]);
    return L;
}

void BM_ContourRatingSTC(benchmark::State &state) {
    const BandSpectrum s = wallTL();
    // The spectrum is built outside the loop, and handing the rating to DoNotOptimize keeps the
    // compiler from dropping a call whose result is not used.
    for (auto _ : state) benchmark::DoNotOptimize(CalcContourRating(21, 36, 8, 32, s));
}
BENCHMARK(BM_ContourRatingSTC);

void BM_ContourRatingNICPrime(benchmark::State &state) {
    const BandSpectrum s = wallTL();
    for (auto _ : state) benchmark::DoNotOptimize(CalcContourRating(26, 33, 4, 16, s));
}
BENCHMARK(BM_ContourRatingNICPrime);

// The longest fit the starting offset allows: a spectrum 80 dB above where it starts.
void BM_ContourRatingHighSpectrum(benchmark::State &state) {
    BandSpectrum s;
    // The same 160 is added at each band, so the spectrum keeps the exact shape of the contour and
    // differs from it by a constant.
    for (int b = 21; b <= 36; ++b) s(b) = static_cast<float>(ContourValue(b) + 160);
    for (auto _ : state) benchmark::DoNotOptimize(CalcContourRating(21, 36, 8, 32, s));
}
BENCHMARK(BM_ContourRatingHighSpectrum);

void BM_Loudness(benchmark::State &state) {
    LoudnessLevels L;
    const BandSpectrum s = maskingSpectrum();
    // Loudness index k stands for band k + 13: L(1) takes band 14, which is 48, and L(9) takes
    // band 22. The cast would drop a fraction, but the table holds whole numbers.
    for (int k = 1; k <= 28; ++k) L(k) = static_cast<int16_t>(s(k + 13));
    float phons = 0;
    for (auto _ : state) {
        CalcLoudness(L, phons);
        benchmark::DoNotOptimize(phons);
    }
}
BENCHMARK(BM_Loudness);

void BM_NC40(benchmark::State &state) {
    const BandSpectrum s = maskingSpectrum();
    std::string text;
    for (auto _ : state) {
        CalcNC40(s, text);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_NC40);

void BM_NR(benchmark::State &state) {
    const OctaveLevels L = octaveLevels();
    std::string text;
    for (auto _ : state) {
        CalcNR(L, text);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_NR);

// Levels below every NR curve: the longest run of the shifted curve.
void BM_NRBelowRange(benchmark::State &state) {
    OctaveLevels L;
    // Iterates over the band numbers themselves, so the octave bands get the same level, -50.
    for (int b : kOctaveBands) L(b) = -50;
    std::string text;
    for (auto _ : state) {
        CalcNR(L, text);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_NRBelowRange);

void BM_NCB(benchmark::State &state) {
    const OctaveLevels L = octaveLevels();
    std::string text, note;
    int16_t status = 0;
    for (auto _ : state) {
        CalcNCB(L, text, note, status);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_NCB);

void BM_RC(benchmark::State &state) {
    const OctaveLevels L = octaveLevels();
    std::string text, note;
    for (auto _ : state) {
        CalcRC(L, text, note);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_RC);

void BM_PanelSpectrumFromSTC(benchmark::State &state) {
    const BandSpectrum shape = wallTL();
    BandSpectrum out;
    for (auto _ : state) {
        // The shape is const and the result goes to a separate spectrum, so each pass fits from
        // the same input and not from the last result.
        PanelSpectrumFromSTC(28, shape, out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_PanelSpectrumFromSTC);

void BM_OctaveTLToThirdOctave(benchmark::State &state) {
    OctaveTL tl;
    // Gives 35, 40, 45, 50 and 55 for indexes 1 to 5.
    for (int i = 1; i <= 5; ++i) tl(i) = static_cast<int16_t>(30 + 5 * i);
    BandSpectrum out;
    int16_t stc = 0;
    for (auto _ : state) {
        OctaveTLToThirdOctave(tl, out, stc);
        benchmark::DoNotOptimize(stc);
    }
}
BENCHMARK(BM_OctaveTLToThirdOctave);

void BM_CeilingOctaveToLoss(benchmark::State &state) {
    OctaveAbsorption a;
    // Gives 0.6, 0.7, 0.8, 0.9 and 1.0 for indexes 1 to 5.
    for (int i = 1; i <= 5; ++i) a(i) = 0.5f + 0.1f * static_cast<float>(i);
    BandSpectrum out;
    float nrc = 0;
    for (auto _ : state) {
        CeilingOctaveToLoss(a, out, nrc);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_CeilingOctaveToLoss);

}  // namespace
