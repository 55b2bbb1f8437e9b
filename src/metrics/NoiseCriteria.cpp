#include "metrics/NoiseCriteria.h"

#include <algorithm>

#include "core/Fault.h"

namespace calyx {

namespace {

// NC40 contour, bands 26..33 (400 Hz to 2 kHz).
constexpr int kNC40[] = {81, 80, 79, 78, 77, 75, 75, 74};

// NR curves by octave band 31.5 Hz .. 8 kHz; row 0 is NR 5 (used for 9 and less), row i NR 5i.
constexpr int kNRRows[13][9] = {
    {59, 39, 26, 17, 10, 5, 2, -1, -3},    // NR 5
    {62, 43, 31, 21, 14, 10, 7, 4, 2},     // NR 10
    {66, 47, 35, 26, 19, 15, 12, 9, 7},    // NR 15
    {69, 51, 39, 31, 24, 20, 17, 14, 13},  // NR 20
    {72, 55, 44, 35, 29, 25, 22, 19, 18},  // NR 25
    {76, 59, 48, 40, 34, 30, 27, 25, 23},  // NR 30
    {79, 63, 52, 44, 39, 35, 32, 30, 28},  // NR 35
    {83, 67, 57, 49, 44, 40, 37, 35, 33},  // NR 40
    {86, 71, 61, 54, 49, 45, 42, 40, 38},  // NR 45
    {89, 75, 65, 58, 53, 50, 47, 45, 43},  // NR 50
    {93, 79, 70, 63, 58, 55, 52, 50, 49},  // NR 55
    {96, 83, 74, 68, 63, 60, 57, 55, 54},  // NR 60
    {99, 87, 78, 72, 68, 65, 62, 60, 59},  // NR 65
};

// The four low octaves (31.5, 63, 125, 250 Hz) of the NCB curves; row 0 serves values of 9
// and less, row v - 9 the value v from 10 to 65.
constexpr int kNCBLow[57][4] = {
    {46, 30, 18, 10},  // 9 and less
    {61, 43, 31, 21},  // 10
    {61, 43, 32, 22},  // 11
    {62, 44, 32, 23},  // 12
    {62, 44, 33, 24},  // 13
    {62, 44, 34, 25},  // 14
    {62, 45, 35, 26},  // 15
    {62, 45, 35, 26},  // 16
    {63, 46, 36, 27},  // 17
    {63, 47, 37, 28},  // 18
    {63, 47, 38, 29},  // 19
    {64, 48, 38, 30},  // 20
    {64, 48, 39, 31},  // 21
    {64, 49, 40, 32},  // 22
    {65, 50, 41, 33},  // 23
    {65, 50, 42, 34},  // 24
    {66, 51, 43, 35},  // 25
    {66, 52, 43, 36},  // 26
    {67, 52, 44, 37},  // 27
    {67, 53, 45, 38},  // 28
    {68, 54, 46, 38},  // 29
    {68, 54, 47, 39},  // 30
    {69, 55, 47, 40},  // 31
    {69, 56, 48, 41},  // 32
    {70, 57, 49, 42},  // 33
    {71, 57, 50, 43},  // 34
    {71, 58, 51, 44},  // 35
    {72, 59, 51, 45},  // 36
    {73, 60, 52, 46},  // 37
    {73, 60, 53, 47},  // 38
    {73, 61, 54, 48},  // 39
    {74, 61, 55, 49},  // 40
    {75, 62, 55, 50},  // 41
    {75, 63, 56, 50},  // 42
    {76, 63, 57, 51},  // 43
    {76, 64, 58, 52},  // 44
    {77, 65, 59, 53},  // 45
    {77, 66, 59, 54},  // 46
    {78, 66, 60, 55},  // 47
    {79, 67, 61, 56},  // 48
    {79, 68, 62, 57},  // 49
    {80, 68, 63, 58},  // 50
    {80, 69, 63, 59},  // 51
    {81, 70, 64, 60},  // 52
    {81, 70, 65, 61},  // 53
    {82, 71, 66, 62},  // 54
    {83, 72, 67, 62},  // 55
    {83, 72, 68, 63},  // 56
    {84, 73, 68, 64},  // 57
    {84, 74, 69, 65},  // 58
    {85, 75, 70, 66},  // 59
    {86, 75, 71, 67},  // 60
    {86, 76, 72, 68},  // 61
    {87, 77, 72, 69},  // 62
    {87, 77, 73, 70},  // 63
    {88, 78, 74, 71},  // 64
    {88, 79, 75, 72},  // 65
};

// RC shape relative to the RC value, octave bands 31.5 Hz .. 4 kHz.
constexpr int kRCShape[] = {25, 20, 15, 10, 5, 0, -5, -10};

constexpr int k31 = 15, k63 = 18, k125 = 21, k250 = 24, k500 = 27, k1k = 30, k2k = 33,
              k4k = 36, k8k = 39;

const char *const kClearlyNCB = "Clearly Noticeable Vibration";
const char *const kClearlyRC = "Clearly Noticeable vibration";
const char *const kModerately = "Moderately Perceptible Vibration";

// The vibration note of the two lowest octaves; a 63 Hz note replaces a 31.5 Hz one.
std::string vibrationNote(const OctaveLevels &L, const char *clearly) {
    std::string note;
    if (L(k31) >= 75)
        note = clearly;
    else if (L(k31) >= 65)
        note = kModerately;
    if (L(k63) >= 80)
        note = clearly;
    else if (L(k63) >= 70)
        note = kModerately;
    return note;
}

}  // namespace

void NRCurve(int16_t Value, OctaveLevels &Curve) {
    int row;
    if (Value <= 9)
        row = 0;
    else if (Value <= 65 && Value % 5 == 0)
        row = Value / 5 - 1;
    else
        return;
    for (int i = 0; i < 9; ++i) Curve(kOctaveBands[i]) = static_cast<int16_t>(kNRRows[row][i]);
}

void NCBCurve(int16_t Value, OctaveLevels &Curve) {
    if (Value <= 65) {
        const int row = Value <= 9 ? 0 : Value - 9;
        for (int i = 0; i < 4; ++i)
            Curve(kOctaveBands[i]) = static_cast<int16_t>(kNCBLow[row][i]);
    }
    Curve(k500) = int16Checked(Value + 5);
    Curve(k1k) = int16Checked(Value + 2);
    Curve(k2k) = int16Checked(Value - 2);
    Curve(k4k) = int16Checked(Value - 5);
    Curve(k8k) = int16Checked(Value - 8);
}

void CalcNC40(const BandSpectrum &Spectrum, std::string &Text) {
    IndexedArray<int, 26, 33> T;
    for (int b = 26; b <= 33; ++b) T(b) = kNC40[b - 26];

    // Place the contour where it touches the spectrum from above.
    int k = 80;
    for (int b = 26; b <= 33; ++b) {
        const int c = toInteger(static_cast<float>(T(b)) - Spectrum(b));
        if (c <= 0) {
            k = 0;
            break;
        }
        k = std::min(k, c);
    }
    for (int b = 26; b <= 33; ++b) T(b) -= k;

    // Lower it 1 dB per pass until the spectrum exceeds it by 16 dB in sum or 5 dB in a band.
    // The contour is a 16-bit quantity, which bounds the passes.
    int total = 0;
    do {
        total = 0;
        for (int b = 26; b <= 33; ++b) {
            T(b) = int16Checked(static_cast<long long>(T(b)) - 1);
            const int e = toInteger(Spectrum(b) - static_cast<float>(T(b)));
            if (e > 0) total += e;
            if (e >= 5) total = 16;
        }
    } while (total < 16);
    Text = std::to_string(T(27) + 1);
}

void CalcNR(const OctaveLevels &Levels, std::string &Text) {
    OctaveLevels curve;
    NRCurve(65, curve);
    int m = 99;
    for (int b : kOctaveBands) {
        const int d = curve(b) - Levels(b);
        if (d < 0) {
            Text = "0";
            return;
        }
        m = std::min(m, d);
    }

    const int c = 65 - m;
    int V = std::min(c - c % 5 + 5, 65);  // the next multiple of 5 above the estimate
    NRCurve(static_cast<int16_t>(V), curve);
    int r = V + 1;
    for (int b : kOctaveBands) curve(b) = static_cast<int16_t>(curve(b) + 1);

    // Shift the curve down 1 dB per NR step until it meets one octave level exactly. Below the
    // NR 10 curve it returns to the NR 5 row every five steps; once it has done so twice without
    // meeting the levels the steps only repeat, so the levels lie below every curve.
    int lowRowReloads = 0;
    for (;;) {
        --r;
        int d = 0;
        for (int b : kOctaveBands) {
            curve(b) = static_cast<int16_t>(curve(b) - 1);
            d = curve(b) - Levels(b);
            if (d == 0) {
                Text = std::to_string(r);
                return;
            }
        }
        if (r < V - 5) {
            if (r <= 9) ++lowRowReloads;
            NRCurve(static_cast<int16_t>(r), curve);
            V -= 5;
        }
        if (d <= 0) break;
        if (lowRowReloads >= 2) {
            Text = "0";
            return;
        }
    }
    Text = std::to_string(r);
}

void CalcNCB(const OctaveLevels &Levels, std::string &Text, std::string &VibrationNote,
             int16_t &Status) {
    const OctaveLevels &L = Levels;
    VibrationNote.clear();
    Status = 0;
    const int N = toInteger((L(k500) + L(k1k) + L(k2k) + L(k4k)) / 4.0);
    if (N < 10) {
        Status = 1;
        Text = "0";
        return;
    }
    if (N > 65) {
        Status = 2;
        Text = "0";
        return;
    }
    VibrationNote = vibrationNote(L, kClearlyNCB);

    OctaveLevels curve;
    std::string code;
    if (N < 63) {
        NCBCurve(static_cast<int16_t>(N + 3), curve);
        for (int b : {k500, k250, k125, k63, k31}) {
            if (L(b) > curve(b)) {
                code = "R";
                break;
            }
        }
    }

    // The low-frequency value: the mean of the lowest curves that reach 125, 250 and 500 Hz.
    int sum = 0;
    for (int b : {k125, k250, k500}) {
        int v = 10;
        for (;;) {
            NCBCurve(static_cast<int16_t>(v), curve);
            if (curve(b) >= L(b) || v >= 65) break;
            ++v;
        }
        sum += v;
    }
    NCBCurve(static_cast<int16_t>(sum / 3), curve);
    for (int b : {k1k, k2k, k4k, k8k}) {
        if (L(b) > curve(b)) {
            code += "H";
            break;
        }
    }
    Text = std::to_string(N) + (code.empty() ? std::string("N") : code);
}

void CalcRC(const OctaveLevels &Levels, std::string &Text, std::string &VibrationNote) {
    const OctaveLevels &L = Levels;
    VibrationNote.clear();
    const int RC = toInteger((L(k500) + L(k1k) + L(k2k)) / 3.0);
    VibrationNote = vibrationNote(L, kClearlyRC);

    std::string code;
    for (int i = 0; i < 5; ++i) {  // 31.5 Hz .. 500 Hz
        if (L(kOctaveBands[i]) > RC + kRCShape[i]) {
            code = "R";
            break;
        }
    }
    for (int i = 5; i < 8; ++i) {  // 1, 2 and 4 kHz
        if (L(kOctaveBands[i]) - (RC + kRCShape[i]) > 3) {
            code += "H";
            break;
        }
    }
    Text = std::to_string(RC) + (code.empty() ? std::string("N") : code);
}

}  // namespace calyx
