#pragma once
// The sentences of the last technical sheet, built from the design record, the default
// factors and the constant tables without a printer. Each builder hands its lines in order to
// a sink, so that a page prints every line up to a fault. An index taken from the design that
// has no entry in its table raises "Subscript out of range".

#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/DefaultFactors.h"
#include "core/DesignRecord.h"
#include "core/SpectrumFiles.h"
#include "reports/ReportRun.h"
#include "reports/ReportWords.h"

namespace calyx {

// "OVERALL OFFICE DESCRIPTION": areas, ceiling, plenum and floor; then "WORKSTATION/OFFICE
// PAIR DESCRIPTION": office type, sizes, bounding walls, talker and listener, panels, walls,
// doors and heights.
void OfficeDescriptionLines(const DesignRecord &d, const DefaultFactors &f, const Constants &c,
                            const ReportWords &words, const ReportLineSink &sink);

// "SPEECH PRIVACY RESULTS": privacy index, goal and advice, the radius of distraction,
// levels, masking cost and spectrum, articulation classes, attenuation and critical path.
void PrivacyResultsLines(const DesignRecord &d, const DefaultFactors &f, const Constants &c,
                         const MaskingSpectra &spectra, Integer AreaReduction, const ReportLineSink &sink);

// "COMMENTS AND RECOMMENDATIONS": the ceiling remark, the masking level's class and advice,
// and the equalization sentence.
void CommentsLines(const DesignRecord &d, const DefaultFactors &f, const ReportLineSink &sink);

// The spectrum the masking system was equalized to when the comments print it as a table
// (equalization steps 2 and 3), else null.
const BandSpectrum *EqualizationTable(const DesignRecord &d);

// The advice for a critical path when the goal was missed; empty where the path has none or
// where a set report option leaves out advice about furniture panels or ceilings.
std::string CriticalPathAdvice(Integer CriticalPath, Integer NoNegativeFurniture, Integer NoNegativeCeilings);

// The lines a builder gives, collected.
template <typename Builder>
std::vector<ReportLine> collectLines(Builder &&build) {
    std::vector<ReportLine> lines;
    build([&lines](const ReportLine &line) { lines.push_back(line); });
    return lines;
}

}  // namespace calyx
