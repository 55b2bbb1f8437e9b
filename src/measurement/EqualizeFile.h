#pragma once
// The equalization file (*.EQ): one equalizer setting of the equalization window in 19 lines
// of comma-separated fields ended by CR LF. Line 1: the level adjustment, the low-pass corner
// and slope, the high-pass corner and slope, the client's company name, the project
// description and the name of the fixed masking spectrum. Lines 2 to 19, bands 160 Hz to
// 8 kHz in order: the measured (after a fit, the corrected) level, the desired level and the
// equalizer correction. Strings stand between double quotes; a double quote inside one is
// written as ' so that the file reads back.

#include <string>

#include "core/Bands.h"
#include "core/DesignRecord.h"

namespace calyx {

struct EqualizerSetting {
    Single LevelAdjust = 0;
    Integer LowPassCorner = 0, LowPassSlope = 0;
    Integer HighPassCorner = 0, HighPassSlope = 0;
    std::string Client, Project, SpectrumName;
    BandSpectrum MeasuredSpectrum, DesiredSpectrum, Correction;  // bands 22..39

    bool operator==(const EqualizerSetting &) const = default;
};

// The file's text.
std::string equalizationFileText(const EqualizerSetting &setting);
// The setting a file's text holds. The whole text is read before anything is given back:
// fewer than 19 lines, a line with fields missing or left over, a field that is no number
// or one out of its range raises a Fault.
EqualizerSetting readEqualizationFile(const std::string &text);

// Writes the file safely (the old file stays whole when the write fails); raises a Fault.
void SaveEQFile(const std::string &path, const EqualizerSetting &setting);
// Reads a file; raises a Fault when it cannot be read or is damaged.
EqualizerSetting OpenEQFile(const std::string &path);

}  // namespace calyx
