#pragma once
// Default surface spectra: the clear panel above a surface, the reflection loss of a panel
// or wall from its NRC, and the floor's reflection loss and NRC for a carpet choice. Each
// writes bands 22..39 of its targets and nothing else.

#include "core/Constants.h"
#include "core/DesignRecord.h"
#include "core/SpectrumFiles.h"

namespace calyx {

// Writes the clear panel's transmission loss (the clear-topper spectrum for a panel height
// above 1 inch, else the full-height one) and reflection loss into column Surface (1..7) of
// the two tables. A surface outside 1..7 raises "Subscript out of range".
void SetDefaultSurfaceData(const Constants &c, Integer Surface, Integer PanelHeight,
                           SurfaceSpectra &TL, SurfaceSpectra &ReflLoss);

// Reflection loss of a base absorption shape (Kind 1 mineral tile, 2 fiberglass tile,
// 3 panel; any other kind a zero shape) shifted so that its NRC becomes NRC.
void ReflectionSpectrumFromNRC(const Constants &c, const DefaultShapes &shapes, Integer Kind,
                               Single NRC, BandSpectrum &Spectrum);

// Reflection loss and NRC of the floor for a carpet code (1 "None", 2 "Wear Resistant",
// 3 "Deep Pile"; any other code has zero absorption).
void CarpetReflectionLoss(const Constants &c, Integer Carpet, BandSpectrum &Spectrum, Single &NRC);

}  // namespace calyx
