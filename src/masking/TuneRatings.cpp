/*
 * Puts a designed masking spectrum into words, colours and figures for the masking windows. The
 * functions keep no state and take all they need as arguments; two write into what they are
 * handed, SetSIIColours into a read-out and RateLevels into the spectrum itself. Levels are worked
 * out in floating point and turned into whole numbers at the end, by toInteger or by the number
 * format.
 */
#include "masking/TuneRatings.h"

#include <cmath>

#include "core/Fault.h"
#include "core/Formats.h"
#include "masking/TypedValue.h"
#include "metrics/Loudness.h"
#include "metrics/NoiseCriteria.h"
#include "metrics/SpeechWeighted.h"

namespace calyx::masking {

std::string GoalNote(int goal, float aiGoal, int levelGoal, float backgroundLevel) {
    switch (goal) {
    case 1: return "to provide Confidential Privacy.";
    case 2: return "to provide Normal Privacy.";
    case 3:
        // The goal is held as an articulation figure, so the privacy index is its complement: 0.15
        // becomes 85. Rounding to a whole number also drops the float residue of the subtraction.
        return "to a fixed Privacy Index of" + numberText(toInteger((1.0f - aiGoal) * 100.0f)) + ".";
    case 4: return "to a fixed masking level of" + numberText(levelGoal) + " dBA.";
    case 5: return "to the background level of" + numberText(backgroundLevel) + " dBA.";
    default: return {};
    }
}

void SetSIIColours(Readout &r, float sii) {
    // The branches run from high to low without gaps, so 0.205 falls to green. A negative value
    // fails all four tests and ends at white, as does a NaN.
    if (sii > 0.30f) {
        r.BackColor = kRed;
        r.ForeColor = kYellow;
    } else if (sii >= 0.21f) {
        r.BackColor = kYellow;
        r.ForeColor = kBlack;
    } else if (sii >= 0.06f) {
        r.BackColor = kGreen;
        r.ForeColor = kBlack;
    } else if (sii >= 0.0f) {
        r.BackColor = kCyan;
        r.ForeColor = kBlack;
    } else {
        r.BackColor = kWhite;
        r.ForeColor = kBlack;
    }
}

std::string AcceptabilityNote(float level, int acceptable, int unacceptable) {
    if (level <= static_cast<float>(acceptable)) return "The masking level is generally acceptable.";
    if (level <= static_cast<float>(unacceptable)) return "The masking level is marginally high.";
    return "The masking level is generally unacceptable.";
}

std::vector<std::string> SpectrumListLines(const Constants &c, const std::string &title,
                                           const BandSpectrum &masking, const BandSpectrum &octave) {
    std::vector<std::string> lines{title, "Freq    1/3    1/1", "==================="};
    for (int i = 20; i <= 40; ++i) {
        // The pads make up for the width of the longer frequencies.
        const int pad = i < 30 ? 7 : i < 40 ? 5 : 3;
        std::string line = plainNumberText(c.BandFrequency(i)) + std::string(pad, ' ') +
                           formatNumber(masking(i), "##");
        // Band numbers divisible by three are the octave centres, here 21 (125 Hz) to 39 (8 kHz).
        if (i % 3 == 0) line += std::string(6, ' ') + formatNumber(octave(i), "##");
        lines.push_back(line);
    }
    return lines;
}

LevelRatings RateLevels(BandSpectrum &m, bool withLoudness) {
    LevelRatings r;
    // The loop must run downwards: band 21 takes band 22, then band 20 takes the new band 21, and
    // so on. The caller's spectrum keeps these levels.
    for (int b = 21; b >= 14; --b) m(b) = m(b + 1);
    if (withLoudness) {
        LoudnessLevels levels;
        // Loudness levels count from 1, so band 14 goes to place 1 and band 41 to place 28.
        for (int b = 14; b <= 41; ++b) levels(b - 13) = toInteger(m(b));
        CalcLoudness(levels, r.ZwickerLoudness);
    }
    OctaveLevels octave;
    octave.fill(0);
    for (int i = 15; i <= 39; i += 3) {
        double sum = 0;
        // The three third-octave bands add as energies, not as decibels: three bands of 40 dB give
        // 44.77, stored as 45. The lowest octave needs bands 14 to 16, which were filled above.
        for (int b = i - 1; b <= i + 1; ++b) sum += checkedPow(10.0, static_cast<double>(m(b)) / 10.0);
        octave(i) = toInteger(10.0 * checkedLog10(checkedFinite(sum)));
    }
    std::string note;
    CalcRC(octave, r.RC, note);
    CalcNCB(octave, r.NCB, note, r.NCBStatus);
    CalcNR(octave, r.NR);
    CalcNC40(m, r.NC40);
    return r;
}

Integer EffectiveSpeechLoss(const Constants &c, const BandSpectrum &masking,
                            const BandSpectrum &attenuation, const BandSpectrum &background) {
    BandSpectrum e;
    for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b)
        e(b) = masking(b) + attenuation(b) - background(b);
    return toInteger(SpeechWeightedLoss(c, e));
}

Integer MeasuredEffectiveSpeechLoss(const Constants &c, int goal, const BandSpectrum &masking,
                                    const BandSpectrum &attenuation, const BandSpectrum &background) {
    BandSpectrum e;
    for (int b = kFirstAnalysisBand; b <= kLastAnalysisBand; ++b)
        e(b) = goal >= 5 ? attenuation(b) : attenuation(b) + masking(b) - background(b);
    return toInteger(SpeechWeightedLoss(c, e));
}

Integer SpeechLossWithoutMasking(Integer lossInTenths) {
    return toInteger(static_cast<double>(lossInTenths) / 10.0);
}

Integer EstimatedPrivacy(const Constants &c, Single speechLevel, const BandSpectrum &attenuation,
                         Single weightedMasking) {
    // With speech at 60, a loss of 25 and masking at 29, 6 dB remain; 6 / 30 is 0.2 and the index
    // is 80.
    const float a = (speechLevel - SpeechWeightedLoss(c, attenuation) - weightedMasking) / 30.0f;
    return toInteger((1.0f - a) * 100.0f);
}

int MaskingPriceEntry(Single totalArea) {
    // The first limit is exclusive and the others inclusive: 1000 gives entry 2, and so does 5000.
    if (totalArea < 1000.0f) return 1;
    if (totalArea <= 5000.0f) return 2;
    if (totalArea <= 10000.0f) return 3;
    if (totalArea <= 20000.0f) return 4;
    if (totalArea <= 40000.0f) return 5;
    if (totalArea <= 80000.0f) return 6;
    return 7;
}

}  // namespace calyx::masking
