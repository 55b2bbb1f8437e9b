#pragma once
// The program-wide constant tables, filled once by InitConstants at start-up.

#include <cstdint>
#include <string>

#include "core/Bands.h"

namespace calyx {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb &) const = default;
};

struct Palette {
    Rgb WallColor, WallEdgeColor, PanelColor, PanelEdgeColor, ClearPanelColor,
        ClearPanelEdgeColor, FloorColor, CeilingColor, WindowColor, StructureColor, LineColor,
        LightGreyColor, GridColor, LightGreenColor, LightRedColor, DoorColor, BookShelfColor;
    bool operator==(const Palette &) const = default;
};

struct Constants {
    IndexedArray<int16_t, 14, 42> BandFrequency;  // whole hertz
    IndexedArray<int16_t, 14, 42> AWeighting;     // whole dB
    BandSpectrum AIWeight;
    BandSpectrum AIWeight30;
    BandSpectrum SIIImportance, SIIBandwidth, SIIInternalNoise, SIIEardrumTransfer, SIIThreshold;
    float PowerDBFactor = 0;      // 10 / ln 10
    float AmplitudeDBFactor = 0;  // 20 / ln 10
    Palette Colors;
    IndexedArray<std::string, 1, 46> PathGroupName;
    IndexedArray<std::string, 1, 46> PathName;
    IndexedArray<std::string, 1, 30> OfficeDescription;
    IndexedArray<int16_t, 14, 42> PageSetting;
    BandSpectrum PageShape;
    BandSpectrum IE45NoiseFloor;

    bool operator==(const Constants &) const = default;
};

struct DefaultFactors;

// Fills every table. Calling it again writes the same values.
void InitConstants(Constants &c);
// Start-up's form: the tables, and the one default factor that is not kept in its file.
void InitConstants(Constants &c, DefaultFactors &defaults);

}  // namespace calyx
