#include "measurement/EqualizeFile.h"

#include <vector>

#include "core/DataFile.h"
#include "core/Fault.h"

namespace calyx {

namespace {

constexpr int kLines = 19;

// The lines of a text, ended by CR LF (a bare LF or CR ends one as well).
std::vector<std::string> splitLines(const std::string &text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            lines.push_back(line);
            line.clear();
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += ch;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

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
    const std::vector<std::string> lines = splitLines(text);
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
