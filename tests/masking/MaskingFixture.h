#pragma once
// A program for the masking tests: the constant tables, the typical background and a few
// fixed masking spectra, masking limits and prices, and a design whose working copy holds an
// attenuation, a voice and a background on both sides.

#include <initializer_list>
#include <vector>

#include "core/BandUtils.h"
#include "core/Fault.h"
#include "core/Program.h"
#include "metrics/Speech.h"
#include "metrics/SpeechWeighted.h"
#include "support/FakeUi.h"

namespace calyx::test::masking {

// Bands 22..39 of the shipped typical background spectrum.
inline constexpr float kTypical[18] = {34.3f, 34.3f, 34.3f, 34.3f, 34.3f, 32.7f, 31.0f, 29.3f, 27.7f,
                                       25.7f, 23.7f, 21.7f, 19.7f, 17.7f, 15.7f, 13.7f, 11.7f, 9.7f};
// Bands 22..39 of a fixed masking spectrum ("Standard Open Office").
inline constexpr float kStandard[18] = {42.5f, 42.5f, 42.5f, 42.5f, 42.5f, 41.1f, 39.8f, 38.5f, 37.1f,
                                        35.5f, 33.8f, 32.1f, 30.5f, 28.8f, 27.1f, 25.5f, 23.8f, 22.1f};

inline BandSpectrum spectrumOf(const float (&v)[18], float shift = 0.0f) {
    BandSpectrum s;
    for (int b = 22; b <= 39; ++b) s(b) = v[b - 22] + shift;
    return s;
}
inline BandSpectrum flatSpectrum(float v) {
    BandSpectrum s;
    for (int b = 22; b <= 39; ++b) s(b) = v;
    return s;
}

struct MaskingProgram {
    TestServices ui;
    Program p;

    MaskingProgram() {
        InitConstants(p.constants);
        p.services = ui.services();
        p.defaults.OpenAcceptableLevel = 46;
        p.defaults.OpenUnacceptableLevel = 50;
        p.defaults.ClosedAcceptableLevel = 40;
        p.defaults.ClosedUnacceptableLevel = 45;
        p.defaults.PrintScale = 1;
        auto &ms = p.maskingSpectra;
        ms.SpecName(0) = "Background";
        ms.SpecBackground = spectrumOf(kTypical);
        for (int i = 1; i <= 20; ++i) ms.SpecName(i) = "Empty";
        ms.SpecName(1) = "Standard Open Office";
        ms.SpecLevel(1) = spectrumOf(kStandard);
        ms.SpecName(2) = "Soft";
        ms.SpecLevel(2) = spectrumOf(kStandard, -2.0f);
        const float prices[7] = {2.25f, 1.95f, 1.7f, 1.5f, 1.35f, 1.25f, 1.15f};
        for (int i = 1; i <= 7; ++i) p.databases.MaskingPrices(i) = prices[i - 1];

        // An open-plan design, analysed: 12 dB of attenuation rising 0.5 dB per band.
        auto &d = p.design;
        d.OfficeType = 1;
        d.TalkerOpen = d.ListenerOpen = true;
        d.TotalArea = 4000;
        d.ModelingStep = 3;
        for (int b = 22; b <= 39; ++b) d.ModelAttenuation(b) = 12.0f + 0.5f * static_cast<float>(b - 22);
        d.MeasAttenuation = d.ModelAttenuation;
        d.ModelSpeechLoss = toInteger(SpeechWeightedLoss(p.constants, d.ModelAttenuation) * 10.0f);
        BackupDesign(p);
        setSide(kMaleNormal, spectrumOf(kTypical));
    }

    // Voice and background of both sides of the working copy.
    void setSide(int16_t voice, const BandSpectrum &background) {
        auto &t = p.temp;
        t.TempModelVoice = t.TempMeasVoice = voice;
        SetSpeechSpectrum(p.constants, voice, t.TempModelSpeech, t.TempModelSpeechLevel);
        float unused = 0;
        SetSpeechSpectrum(p.constants, voice, t.TempMeasSpeech, unused);
        t.TempModelBackground = t.TempMeasBackground = background;
        t.TempModelBackgroundLevel = t.TempMeasBackgroundLevel =
            static_cast<float>(toInteger(CalcDBA(p.constants, 22, 39, background)));
    }

    float dba(const BandSpectrum &s) const { return CalcDBA(p.constants, 22, 39, s); }
    float ai(const BandSpectrum &att, const BandSpectrum &speech, const BandSpectrum &noise) const {
        float v = 0;
        int16_t band = 0;
        CalcAI(p.constants, att, speech, noise, v, band);
        return v;
    }
};

}  // namespace calyx::test::masking
