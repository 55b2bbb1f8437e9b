#pragma once
// Band spectra of materials made from the few numbers the material tables hold: reflection
// losses from absorption coefficients, transmission losses from octave values or from a
// single STC or CAC, and the fixed losses of light fixtures and plain surfaces.
//
// Each procedure writes only the bands it names and leaves the others of the output as they
// were. The default spectrum shapes are passed as the band spectra themselves (the members
// CeilingCACShape and PanelSTCShape of the default shapes).

#include <cstdint>

#include "core/Bands.h"

namespace calyx {

// Octave absorption coefficients at 250, 500, 1000, 2000 and 4000 Hz.
using OctaveAbsorption = IndexedArray<float, 1, 5>;
// Whole-dB octave transmission losses at 250, 500, 1000, 2000 and 4000 Hz.
using OctaveTL = IndexedArray<int16_t, 1, 5>;
// One-third-octave slots of the ceiling table: slot k holds band k + 20 (125 Hz to 8 kHz).
using ThirdOctaveSlots = IndexedArray<float, 1, 19>;

// Reflection loss of an absorption coefficient, adjusted as the material tables need
// (raised to 0.1, compressed from 0.5, 0.98 above 1.1).
float DatabaseAbsorptionLoss(float Absorption);
// Reflection loss of an absorption coefficient of a default shape (raised to 0.05,
// compressed from 0.5, 0.98 from 1).
float ShapeAbsorptionLoss(float Absorption);

// Ceiling reflection loss from octave absorption: bands 21..39, and the NRC of the adjusted
// coefficients (250 Hz to 2 kHz) to two decimals.
void CeilingOctaveToLoss(const OctaveAbsorption &Absorption, BandSpectrum &ReflLoss, float &NRC);

// Ceiling reflection loss from one-third-octave absorption slots 2..19: bands 22..39.
void CeilingThirdOctaveToLoss(const ThirdOctaveSlots &Absorption, BandSpectrum &ReflLoss);

// One-third-octave transmission loss from octave values (bands 21..39) and its STC.
void OctaveTLToThirdOctave(const OctaveTL &TL, BandSpectrum &Spectrum, int16_t &STC);

// Ceiling attenuation of a CAC: the ceiling shape moved to that rating, bands 22..39, 0..70 dB.
void CeilingSpectrumFromCAC(int16_t CAC, const BandSpectrum &CeilingCACShape,
                            BandSpectrum &Attenuation);

// Panel transmission loss of an STC: the panel shape moved to that rating, less a high-
// frequency correction for an STC of 15 or less, bands 22..39, 0..70 dB.
void PanelSpectrumFromSTC(int16_t STC, const BandSpectrum &PanelSTCShape, BandSpectrum &TL);

// Reflection loss of light type 1 flat lensed, 2 parabolic, 3 pendant (bands 22..39); any
// other type writes nothing.
void LightFixtureLoss(int16_t LightType, BandSpectrum &ReflLoss);

// Reflection loss of a hard surface (kind 1) or a wall with acoustical panels (kind 2),
// bands 22..39, and the NRC of the unadjusted coefficients; any other kind has coefficients 0.
void SurfaceReflectionLoss(int16_t Kind, BandSpectrum &ReflLoss, float &NRC);

// Reflection loss of the absorption coefficients of a default shape, bands 22..39.
void AbsorptionToLoss(const BandSpectrum &Absorption, BandSpectrum &ReflLoss);

}  // namespace calyx
