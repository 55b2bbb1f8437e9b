#pragma once
// What the masking windows say about a designed masking spectrum: the goal it is designed
// for, the acceptability of its level, its list by 1/3- and 1/1-octave bands, its level
// ratings (loudness, RC, NCB, NR, NC40) and the loss ratings, and the masking price by area.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Bands.h"
#include "core/Constants.h"
#include "core/Databases.h"
#include "core/DesignRecord.h"
#include "masking/TuneLoop.h"

namespace calyx::masking {

// The end of "The masking spectrum is being set " for a goal: "to provide Confidential
// Privacy.", "to provide Normal Privacy.", "to a fixed Privacy Index of 85.", "to a fixed
// masking level of 45 dBA.", "to the background level of 38 dBA."; empty for another goal.
// The fixed index is written whole, as the goal was typed.
std::string GoalNote(int goal, float aiGoal, int levelGoal, float backgroundLevel);

// Colours of the speech intelligibility index: above 0.30 red with yellow text, 0.21 to 0.30
// yellow, 0.06 to 0.20 green, 0 to 0.05 cyan (black text); anything else white.
void SetSIIColours(Readout &r, float sii);

// "The masking level is generally acceptable.", "... marginally high.", "... generally
// unacceptable." for a level against its limits.
std::string AcceptabilityNote(float level, int acceptable, int unacceptable);

// The lines of the spectrum list: the title, the column heads, a rule and one line per band
// 100 Hz to 10 kHz with its 1/3-octave level and, at the octave centres, the octave level.
std::vector<std::string> SpectrumListLines(const Constants &c, const std::string &title,
                                           const BandSpectrum &masking, const BandSpectrum &octave);

// The level ratings of a masking spectrum.
struct LevelRatings {
    Single ZwickerLoudness = 0;  // only when asked for
    std::string RC, NCB, NR, NC40;
    int16_t NCBStatus = 0;  // 0 in range, 1 below, 2 above the rating range
};
// Rates m: bands 14..21 first take the level of band 22 (bands 40 and 41 stay as they are),
// then the loudness of the whole-dB levels 14..41 (when withLoudness), the octave ratings
// RC, NCB and NR of the whole-dB octave levels 31.5 Hz..8 kHz, and NC40.
LevelRatings RateLevels(BandSpectrum &m, bool withLoudness);

// Effective speech-weighted loss: the attenuation plus what the masking adds over the
// background, weighted as speech is, in whole dB (halves to even).
Integer EffectiveSpeechLoss(const Constants &c, const BandSpectrum &masking,
                            const BandSpectrum &attenuation, const BandSpectrum &background);
// The same measured: the attenuation alone when the goal is the background (5 or above).
Integer MeasuredEffectiveSpeechLoss(const Constants &c, int goal, const BandSpectrum &masking,
                                    const BandSpectrum &attenuation, const BandSpectrum &background);
// The speech-weighted loss without masking in whole dB, from the loss kept in tenths.
Integer SpeechLossWithoutMasking(Integer lossInTenths);
// Estimated privacy index from the talker's speech level, the attenuation's speech-weighted
// loss and the masking's speech-weighted sum.
Integer EstimatedPrivacy(const Constants &c, Single speechLevel, const BandSpectrum &attenuation,
                         Single weightedMasking);

// Entry of the masking prices for a floor area: below 1000 square feet 1, to 5000 2, to
// 10000 3, to 20000 4, to 40000 5, to 80000 6, above 7.
int MaskingPriceEntry(Single totalArea);

}  // namespace calyx::masking
