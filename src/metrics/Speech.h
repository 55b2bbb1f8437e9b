#pragma once
// The talker's speech band levels for six voices and their speech-weighted level.

#include <cstdint>

#include "core/Bands.h"
#include "core/Constants.h"

namespace calyx {

// Voice codes: vocal effort 1 casual, 2 normal, 3 raised for a male talker, plus 3 for a
// female talker.
enum SpeechVoice : int16_t {
    kMaleCasual = 1, kMaleNormal = 2, kMaleRaised = 3,
    kFemaleCasual = 4, kFemaleNormal = 5, kFemaleRaised = 6
};

// Writes the voice's levels into bands 22..39 of Spectrum (any other code leaves it as
// passed) and sets SpeechLevel to the speech-weighted level of Spectrum, 0.1 dB, halves to even.
void SetSpeechSpectrum(const Constants &c, int16_t Voice, BandSpectrum &Spectrum,
                       float &SpeechLevel);

}  // namespace calyx
