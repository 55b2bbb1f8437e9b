#include "metrics/MaterialSpectra.h"

#include <cmath>

#include "core/Fault.h"
#include "metrics/Contour.h"

namespace calyx {

namespace {

const float kReflectionDBFactor = static_cast<float>(10.0 / std::log(10.0));

// Light-fixture reflection loss, bands 22..39, by type 1..3.
constexpr float kLightLoss[3][18] = {
    {0, 0, 0, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 2, 2, 2},  // flat lensed
    {2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 6, 5, 5, 4, 4, 4},  // parabolic
    {0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 4, 4, 4, 4, 3, 2, 2, 1},  // pendant
};

// Absorption coefficients, bands 22..39, of a hard surface (kind 1) and of a wall with
// acoustical panels (kind 2).
constexpr float kSurfaceAbsorption[2][18] = {
    {.10f, .08f, .07f, .06f, .04f, .03f, .03f, .03f, .03f, .03f, .03f, .03f, .03f, .03f, .02f,
     .02f, .02f, .02f},
    {.28f, .36f, .54f, .60f, .70f, .76f, .80f, .85f, .90f, .92f, .95f, .95f, .95f, .92f, .88f,
     .82f, .78f, .70f},
};

// Subtracted from the panel spectrum of an STC of 15 or less, bands 27..39 (500 Hz up).
constexpr float kLowSTCCorrection[13] = {1, 2, 3, 4, 5, 5, 6, 6, 7, 8, 9, 10, 10};

float reflectionLoss(float adjusted) {
    return toSingle(-static_cast<double>(kReflectionDBFactor) *
                    checkedLog(1.0 - static_cast<double>(adjusted)));
}

// One decimal, halves to even; a rounded negative zero is stored as zero. Values clear of a
// half round directly, which is what the general rounding gives them too, only faster (the
// product comparisons rebuild these spectra for every record of a table).
float round1(float x) {
    const double scaled = static_cast<double>(x) * 10.0;
    const double frac = scaled - std::floor(scaled);
    const double r = std::fabs(frac - 0.5) > 1e-6 ? std::nearbyint(scaled) / 10.0
                                                   : roundHalfEven(x, 1);
    return toSingle(r) + 0.0f;
}

// Fills the two bands between each pair of octave values at 24, 27, 30, 33 and 36.
void fillBetweenOctaves(BandSpectrum &s) {
    for (int k = 24; k <= 33; k += 3) {
        const float step = (s(k + 3) - s(k)) / 3.0f;
        s(k + 1) = round1(s(k) + step);
        s(k + 2) = round1(s(k) + 2.0f * step);
    }
}

// Below 250 Hz the value falls by the size of the 250-500 Hz step, whichever way it went.
void fillBelow250(BandSpectrum &s) {
    const float m = -std::fabs((s(24) - s(27)) / 3.0f);
    s(23) = round1(s(24) + m);
    s(22) = round1(s(24) + 2.0f * m);
    s(21) = round1(s(24) + 3.0f * m);
}

// The adjustment of an absorption coefficient from the material tables.
float databaseAdjusted(float a) {
    if (a > 1.1f) return 0.98f;
    if (a >= 0.5f) return static_cast<float>(0.81 * a + 0.089);
    if (a < 0.1f) return 0.1f;
    return a;
}

float clampTo70(float value) {
    checkedFinite(value);
    if (value < 0.0f) return 0.0f;
    if (value > 70.0f) return 70.0f;
    return value;
}

}  // namespace

float DatabaseAbsorptionLoss(float a) { return reflectionLoss(databaseAdjusted(a)); }

float ShapeAbsorptionLoss(float a) {
    float adjusted = a;
    if (a >= 1.0f)
        adjusted = 0.98f;
    else if (a >= 0.5f)
        adjusted = static_cast<float>(0.96 * a + 0.02);
    else if (a < 0.05f)
        adjusted = 0.05f;
    return reflectionLoss(adjusted);
}

void CeilingOctaveToLoss(const OctaveAbsorption &Absorption, BandSpectrum &ReflLoss, float &NRC) {
    double sum = 0.0;
    for (int i = 1; i <= 5; ++i) {
        const float adjusted = databaseAdjusted(Absorption(i));
        ReflLoss(3 * i + 21) = reflectionLoss(adjusted);
        if (i <= 4) sum += adjusted;
    }
    NRC = static_cast<float>(roundHalfEven(static_cast<float>(sum / 4.0), 2));
    fillBetweenOctaves(ReflLoss);
    fillBelow250(ReflLoss);
    ReflLoss(37) = round1(ReflLoss(36) - 1.0f);
    ReflLoss(38) = round1(ReflLoss(36) - 2.0f);
    ReflLoss(39) = round1(ReflLoss(36) - 3.0f);
}

void CeilingThirdOctaveToLoss(const ThirdOctaveSlots &Absorption, BandSpectrum &ReflLoss) {
    for (int k = 2; k <= 19; ++k) ReflLoss(k + 20) = DatabaseAbsorptionLoss(Absorption(k));
}

void OctaveTLToThirdOctave(const OctaveTL &TL, BandSpectrum &Spectrum, int16_t &STC) {
    for (int i = 1; i <= 5; ++i) Spectrum(3 * i + 21) = static_cast<float>(TL(i));
    fillBetweenOctaves(Spectrum);
    fillBelow250(Spectrum);
    // Above 4 kHz the loss rises by the size of the 2-4 kHz step, whichever way it went.
    const float u = std::fabs((Spectrum(36) - Spectrum(33)) / 3.0f);
    Spectrum(37) = round1(Spectrum(36) + u);
    Spectrum(38) = round1(Spectrum(36) + 2.0f * u);
    Spectrum(39) = round1(Spectrum(36) + 3.0f * u);
    STC = CalcContourRating(21, 36, 8, 32, Spectrum);
}

void CeilingSpectrumFromCAC(int16_t CAC, const BandSpectrum &CeilingCACShape,
                            BandSpectrum &Attenuation) {
    const int16_t shapeCAC = CalcContourRating(21, 36, 8, 32, CeilingCACShape);
    const int16_t shift = int16Checked(static_cast<long long>(CAC) - shapeCAC);
    for (int b = 22; b <= 39; ++b)
        Attenuation(b) = clampTo70(static_cast<float>(shift) + CeilingCACShape(b));
}

void PanelSpectrumFromSTC(int16_t STC, const BandSpectrum &PanelSTCShape, BandSpectrum &TL) {
    const int16_t shapeSTC = CalcContourRating(21, 36, 8, 32, PanelSTCShape);
    for (int b = 22; b <= 39; ++b) {
        const float correction = (STC <= 15 && b >= 27) ? kLowSTCCorrection[b - 27] : 0.0f;
        TL(b) = clampTo70(static_cast<float>(STC) + PanelSTCShape(b) -
                          static_cast<float>(shapeSTC) - correction);
    }
}

void LightFixtureLoss(int16_t LightType, BandSpectrum &ReflLoss) {
    if (LightType < 1 || LightType > 3) return;
    for (int b = 22; b <= 39; ++b) ReflLoss(b) = kLightLoss[LightType - 1][b - 22];
}

void SurfaceReflectionLoss(int16_t Kind, BandSpectrum &ReflLoss, float &NRC) {
    const bool known = Kind == 1 || Kind == 2;
    auto a = [&](int band) { return known ? kSurfaceAbsorption[Kind - 1][band - 22] : 0.0f; };
    // 250, 500, 1000 and 2000 Hz, before the adjustment.
    NRC = (a(24) + a(27) + a(30) + a(33)) / 4.0f;
    for (int b = 22; b <= 39; ++b) ReflLoss(b) = DatabaseAbsorptionLoss(a(b));
}

void AbsorptionToLoss(const BandSpectrum &Absorption, BandSpectrum &ReflLoss) {
    for (int b = 22; b <= 39; ++b) ReflLoss(b) = ShapeAbsorptionLoss(Absorption(b));
}

}  // namespace calyx
