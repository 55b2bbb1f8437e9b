/*
 * Converts an equalizer setting to the text of an equalization file and back, and saves or loads
 * that text. Writer and reader go through the fields in the same fixed order, so a field added or
 * moved in one must change in the other as well. The reader fills a local setting and returns it
 * only after the last band line has parsed.
 */
#include "measurement/EqualizeFile.h"

#include <vector>

#include "core/DataFile.h"
#include "core/Fault.h"
#include "measurement/GridText.h"

namespace calyx {

namespace {

// One line of general settings plus one for each of the 18 bands 22 to 39.
constexpr int kLines = 19;

// A line's reader that must be used up by its fields.
void endOfLine(const DataReader &reader) {
    if (!reader.atEnd()) raise(FaultCode::TypeMismatch);
}

}  // namespace

std::string equalizationFileText(const EqualizerSetting &s) {
    DataWriter w;
    w.item(s.LevelAdjust)
        .item(s.LowPassCorner)
        .item(s.LowPassSlope)
        .item(s.HighPassCorner)
        .item(s.HighPassSlope)
        .item(s.Client)
        .item(s.Project)
        .item(s.SpectrumName)
        .endLine();
    for (int b = 22; b <= 39; ++b)
        w.item(s.MeasuredSpectrum(b)).item(s.DesiredSpectrum(b)).item(s.Correction(b)).endLine();
    return w.str();
}

EqualizerSetting readEqualizationFile(const std::string &text) {
    const std::vector<std::string> lines = textLines(text);
    // Checked before any indexing, since the code below reads lines[0] to lines[18]
    // unconditionally. Lines after those are ignored.
    if (lines.size() < static_cast<std::size_t>(kLines)) raise(FaultCode::InputPastEnd);
    EqualizerSetting s;
    {
        DataReader r(lines[0]);
        s.LevelAdjust = r.readSingle();
        s.LowPassCorner = r.readInteger();
        s.LowPassSlope = r.readInteger();
        s.HighPassCorner = r.readInteger();
        s.HighPassSlope = r.readInteger();
        s.Client = r.readString();
        s.Project = r.readString();
        s.SpectrumName = r.readString();
        endOfLine(r);
    }
    for (int b = 22; b <= 39; ++b) {
        // Band 22 is in lines[1] and band 39 in lines[18].
        DataReader r(lines[static_cast<std::size_t>(b - 21)]);
        s.MeasuredSpectrum(b) = r.readSingle();
        s.DesiredSpectrum(b) = r.readSingle();
        s.Correction(b) = r.readSingle();
        endOfLine(r);
    }
    return s;
}

void SaveEQFile(const std::string &path, const EqualizerSetting &setting) {
    writeFileAtomically(path, equalizationFileText(setting));
}

EqualizerSetting OpenEQFile(const std::string &path) { return readEqualizationFile(readWholeFile(path)); }

}  // namespace calyx
