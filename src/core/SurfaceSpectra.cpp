/*
 * Turns absorption coefficients into reflection loss in dB for clear panels, for tiles and panels
 * of a given NRC, and for carpets. Each routine first obtains an absorption value per band, from a
 * fixed table or a shifted base shape, and passes it through reflectionLoss with the limits for
 * its kind of surface. Nothing is kept between calls; results go only to the caller's spectra.
 */
#include "core/SurfaceSpectra.h"

#include <cmath>

#include "core/BandUtils.h"

namespace calyx {

namespace {

using analysed::kFirst;
using analysed::kLast;

// Limits and straight-line fit for one kind of surface. The line applies from 0.5 to 1.1 and must
// stay below 1 there, or the logarithm fails.
struct Conversion {
    float cap, slope, offset, floor;
};
constexpr Conversion kClearPanel{0.99f, 0.817f, 0.092f, 0.1f};
constexpr Conversion kFromNRC{0.98f, 0.81f, 0.089f, 0.1f};
constexpr Conversion kCarpet{0.98f, 0.81f, 0.089f, 0.01f};

// Absorption coefficient to reflection loss in dB. The coefficient stays between the floor
// and the cap, so the logarithm is always defined.
float reflectionLoss(const Constants &c, float a, const Conversion &k) {
    // NaN would fail every comparison below and slip through to the logarithm, so it is stopped
    // here.
    if (!std::isfinite(a)) raise(FaultCode::Overflow);
    if (a > 1.1f) {
        a = k.cap;
    } else if (a >= 0.5f) {
        a = static_cast<float>(static_cast<double>(k.slope) * a + static_cast<double>(k.offset));
    } else if (a < k.floor) {
        a = k.floor;
    }
    return static_cast<float>(-static_cast<double>(c.PowerDBFactor) * std::log(1.0 - static_cast<double>(a)));
}

using BandTable = float[kLast - kFirst + 1];

constexpr BandTable kClearTopperTL = {12, 13, 15, 16, 17, 18, 19, 20, 22, 23, 24, 25, 25, 26, 26, 27, 28, 29};
constexpr BandTable kFullHeightTL = {22, 24, 25, 25, 26, 26, 27, 28, 30, 28, 26, 23, 26, 28, 30, 31, 32, 33};
constexpr BandTable kClearPanelAbsorption = {0.15f, 0.13f, 0.10f, 0.08f, 0.07f, 0.06f, 0.05f, 0.05f, 0.05f,
                                             0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f};
constexpr BandTable kCarpetAbsorption[3] = {
    {0.04f, 0.04f, 0.04f, 0.04f, 0.04f, 0.03f, 0.03f, 0.03f, 0.03f, 0.03f, 0.03f, 0.03f, 0.02f, 0.02f,
     0.02f, 0.02f, 0.02f, 0.02f},
    {0.09f, 0.08f, 0.08f, 0.12f, 0.16f, 0.21f, 0.22f, 0.24f, 0.26f, 0.26f, 0.27f, 0.27f, 0.30f, 0.33f,
     0.37f, 0.38f, 0.39f, 0.40f},
    {0.20f, 0.23f, 0.25f, 0.28f, 0.32f, 0.35f, 0.36f, 0.38f, 0.40f, 0.43f, 0.46f, 0.50f, 0.58f, 0.67f,
     0.75f, 0.77f, 0.78f, 0.80f},
};

}  // namespace

void SetDefaultSurfaceData(const Constants &c, Integer Surface, Integer PanelHeight, SurfaceSpectra &TL,
                           SurfaceSpectra &ReflLoss) {
    // Both columns are looked up before anything is written, so a bad Surface raises with the
    // tables unchanged.
    BandSpectrum &tl = TL.at(Surface);
    BandSpectrum &refl = ReflLoss.at(Surface);
    const BandTable &chosen = PanelHeight > 1 ? kClearTopperTL : kFullHeightTL;
    for (int n = kFirst; n <= kLast; ++n) tl(n) = chosen[n - kFirst];
    // refl briefly holds absorption, which the next loop converts in place; the order matters.
    // Values under 0.1, from band 25 up, are raised to the floor there.
    for (int n = kFirst; n <= kLast; ++n) refl(n) = kClearPanelAbsorption[n - kFirst];
    for (int n = kFirst; n <= kLast; ++n) refl(n) = reflectionLoss(c, refl(n), kClearPanel);
}

void ReflectionSpectrumFromNRC(const Constants &c, const DefaultShapes &shapes, Integer Kind, Single NRC,
                               BandSpectrum &Spectrum) {
    BandSpectrum shape;  // zero for an unknown kind
    const BandSpectrum *base = Kind == 1   ? &shapes.MineralNRCShape
                               : Kind == 2 ? &shapes.FiberglassNRCShape
                               : Kind == 3 ? &shapes.PanelNRCShape
                                           : nullptr;
    if (base)
        for (int n = kFirst; n <= kLast; ++n) shape(n) = (*base)(n);
    const float shapeNRC = CalcNRC(shape);
    for (int n = kFirst; n <= kLast; ++n) {
        // Adding the same amount to every band moves the average by that amount and keeps the
        // shape. With a shape NRC of 0.70 and a wanted 0.85, a band at 0.60 becomes 0.75, which
        // the fit then turns into 0.6965.
        const float a = shape(n) + NRC - shapeNRC;
        Spectrum(n) = reflectionLoss(c, a, kFromNRC);
    }
}

void CarpetReflectionLoss(const Constants &c, Integer Carpet, BandSpectrum &Spectrum, Single &NRC) {
    BandSpectrum a;  // zero for an unknown code
    if (Carpet >= 1 && Carpet <= 3)
        for (int n = kFirst; n <= kLast; ++n) a(n) = kCarpetAbsorption[Carpet - 1][n - kFirst];
    for (int n = kFirst; n <= kLast; ++n) Spectrum(n) = reflectionLoss(c, a(n), kCarpet);
    // The floor's NRC is the mean of the 250, 500, 1000 and 2000 Hz bands themselves.
    const float mean = (a(24) + a(27) + a(30) + a(33)) / 4.0f;
    // Carpet 1 gives (0.04 + 0.03 + 0.03 + 0.03) / 4 = 0.0325, rounded to 0.03. An unknown code
    // averages 0 and is lifted to 0.01 below.
    float rounded = static_cast<float>(roundHalfEven(mean, 2));
    if (rounded < 0.01f) rounded = 0.01f;
    if (rounded > 0.99f) rounded = 0.99f;
    NRC = rounded;
}

}  // namespace calyx
