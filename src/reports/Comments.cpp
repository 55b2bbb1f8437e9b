/*
 * Produces the comments page of a report: sentences judging the masking level and naming the
 * equalization, then a table of the spectrum used, if there is one. CommentsLines only hands lines
 * to a sink and knows nothing of the printer; PrintCommentsSection gives it a sink that prints,
 * adds the table and ends the sheet.
 */
#include "core/Formats.h"
#include "platform/Printer.h"
#include "reports/ReportSections.h"
#include "reports/ReportSentences.h"

namespace calyx {

namespace {
using reports::text;
}  // namespace

// The pointer leads into d and lives no longer than d does. Null means that no table is printed.
const BandSpectrum *EqualizationTable(const DesignRecord &d) {
    if (d.EqualizationStep == 2) return &d.MeasMasking;
    if (d.EqualizationStep == 3) return &d.EqFixed;
    return nullptr;
}

void CommentsLines(const DesignRecord &d, const DefaultFactors &f, const ReportLineSink &sink) {
    sink({ReportLine::Kind::Heading, "COMMENTS AND RECOMMENDATIONS"});
    if (!d.SuspendedCeiling) sink(text("There is no suspended ceiling."));

    // Goal 5 is the one value treated as no masking; the level is then not judged at all.
    const bool masked = d.ModelPrivacyGoal != 5;
    const bool open = d.ListenerOpen;
    const Integer unacceptable = open ? f.OpenUnacceptableLevel : f.ClosedUnacceptableLevel;
    const Integer acceptable = open ? f.OpenAcceptableLevel : f.ClosedAcceptableLevel;
    const std::string place = open ? " in the open office." : " in the closed office.";
    const float level = d.ModelMaskingLevel;
    if (masked) {
        // Both limits are exclusive. With 48 acceptable and 50 unacceptable, 48 is acceptable, 50
        // is still marginally high and 50.5 is unacceptably high.
        const char *grade = level > static_cast<float>(unacceptable) ? "unacceptably high"
                            : level > static_cast<float>(acceptable) ? "marginally high"
                                                                     : "acceptable";
        sink(text(std::string("The masking level is ") + grade + place));
        if (level > static_cast<float>(acceptable))
            sink(text("The masking level should be reduced to at least " + std::to_string(acceptable) + " dBA" +
                      place));
    } else {
        sink(text("Masking was not used."));
        sink(text("Masking sound should be used"));
    }

    switch (d.EqualizationStep) {
    case 1:
        sink(text("The masking system was equalized to the masking spectrum shown on Page B-1."));
        break;
    case 2:
        sink(text("The masking system was equalized to the spectrum determined from Interzone measurements."));
        break;
    case 3:
        sink(text("The masking system was equalized to a fixed spectrum."));
        break;
    default:
        break;
    }
}

void PrintCommentsSection(ReportRun &run) {
    Printer &pr = run.printer;
    const ReportLayout &L = run.layout;
    CommentsLines(run.program.design, run.program.defaults,
                  [&run](const ReportLine &line) { printReportLine(run, line); });
    if (const BandSpectrum *values = EqualizationTable(run.program.design)) {
        pr.setFontSize(9.75);
        printCentred(pr, L, "SYSTEM EQUALIZATON SPECTRUM");
        // Bands 22 to 38 keep the line open and band 39 ends it, so the 18 items share one line.
        for (int b = 22; b <= 39; ++b) {
            pr.setCurrentX(L.BandColumn(b));
            const std::string t = printedNumber(run.program.constants.BandFrequency(b));
            if (b < 39) pr.printOnLine(t);
            else pr.print(t);
        }
        for (int b = 22; b <= 39; ++b) {
            pr.setCurrentX(L.BandColumn(b) + L.ColumnUnit);
            const std::string t = printedNumber((*values)(b));
            if (b < 39) pr.printOnLine(t);
            else pr.print(t);
        }
        // Back to 12 points, so the small table size does not carry over to what is printed next.
        pr.setFontSize(12);
    }
    pr.newPage();
}

}  // namespace calyx
