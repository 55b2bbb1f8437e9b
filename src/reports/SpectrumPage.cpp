/*
 * Draws the upper half of a technical page: two overall levels, a graph of the model masking and
 * background spectra, and tables of band levels. The graph is placed by fixed coordinates, while
 * the tables follow one another from the printer's current line, so the order of the print calls
 * sets their position. The equalization mode picks the spectra of the tables but has no effect on
 * the curves. The sheet is left open, with the font back at 12 point, for the section that
 * follows.
 */
#include "core/Formats.h"
#include "platform/PageFrame.h"
#include "platform/Printer.h"
#include "reports/ReportSections.h"

namespace calyx {

namespace {

// Y grows down the page, so the top is the smaller number. The distance of 2000 between them is
// written out again in gridStep.
constexpr double kGraphTop = 1500, kGraphBottom = 3500;
// Seventeen steps from band 22 to band 39 make 5984, which just fits the frame's width of 6000.
constexpr double kBandStep = 352;

// The spectra the tables report for the equalization target; null where a mode has none.
struct TableSpectra {
    const BandSpectrum *octave = nullptr;
    const BandSpectrum *masking = nullptr;
    const BandSpectrum *background = nullptr;
};

// The pointers refer to spectra inside the program and own nothing. For a mode not listed here
// they are all null, and the page then prints those tables' headings and frequencies without
// levels.
TableSpectra tableSpectra(const Program &p) {
    const DesignRecord &d = p.design;
    switch (d.EqualizeMode) {
    case 0:
    case 1:
        return {&d.ModelMaskingOctave, &d.ModelMasking, &d.ModelBackground};
    case 2:
        return {&d.MeasMaskingOctave, &d.MeasMasking, &p.maskingSpectra.SpecBackground};
    case 3:
        return {&d.EqFixedOctave, &d.EqFixed, &d.MeasBackground};
    default:
        return {};
    }
}

// A band row of a table: the frequencies at the band columns, or the levels rounded to whole
// decibels one column unit further right; band 39 ends the line.
void frequencyRow(ReportRun &run) {
    Printer &pr = run.printer;
    for (int b = 22; b <= 39; ++b) {
        pr.setCurrentX(run.layout.BandColumn(b));
        const std::string text = printedNumber(run.program.constants.BandFrequency(b));
        if (b < 39) pr.printOnLine(text);
        else pr.print(text);
    }
}

void valueRow(ReportRun &run, const BandSpectrum &levels) {
    Printer &pr = run.printer;
    for (int b = 22; b <= 39; ++b) {
        pr.setCurrentX(run.layout.BandColumn(b) + run.layout.ColumnUnit);
        const std::string text = printedNumber(toInteger(levels(b)));
        if (b < 39) pr.printOnLine(text);
        else pr.print(text);
    }
}

}  // namespace

void PrintSpectrumSection(ReportRun &run) {
    Printer &pr = run.printer;
    const ReportLayout &L = run.layout;
    const DesignRecord &d = run.program.design;
    const Constants &c = run.program.constants;

    PrintPageFrame(pr, run.program.OwnerInfo, run.PageNumber);
    pr.setFontName("Times New Roman");
    pr.setFontSize(12);

    // Overall levels.
    pr.setCurrentY(kGraphTop - 2.5 * L.LineHeight);
    printCentred(pr, L, "Background Spectrum Overall Level=" + formatNumber(toInteger(d.ModelBackgroundLevel), "#0") +
                            " dBA.");
    pr.setCurrentY(kGraphTop - 1.5 * L.LineHeight);
    printCentred(pr, L, "   Masking Spectrum Overall Level=" + formatNumber(toInteger(d.ModelMaskingLevel), "#0") +
                            " dBA.");

    // Graph frame and grid.
    const double left = L.HalfWidth - 3000.0, right = L.HalfWidth + 3000.0;
    // The default scale of 20 to 60 dB gives 40 / 10 = 4 intervals of 500, hence the three inner
    // lines. A range under 10 dB would divide by zero.
    const int gridStep = 2000 / ((L.GraphTopLevel - L.GraphBottomLevel) / 10);
    // Negative, because a higher level lies nearer the top: -2000 / 40 = -50 per dB.
    const double levelScale = (kGraphTop - kGraphBottom) / (L.GraphTopLevel - L.GraphBottomLevel);
    pr.setLineWidth(3);
    pr.box(left, kGraphTop, right, kGraphBottom);
    pr.setLineWidth(1);
    pr.setLineStyle(LineStyle::Dot);
    for (int i = 1; i <= 3; ++i) pr.line(left, kGraphTop + gridStep * i, right, kGraphTop + gridStep * i);
    int i = 0;
    for (int level = L.GraphTopLevel; level >= L.GraphBottomLevel; level -= 10, ++i) {
        pr.setCurrentX(left - 500);
        // Going up half a line height centres the label on its grid line. The 500 equals gridStep
        // for a 40 dB range, so a change of range has to touch both.
        pr.setCurrentY(kGraphTop + 500.0 * i - L.LineHeight / 2);
        pr.print(printedNumber(level));
    }
    auto bandX = [&](int b) { return left + kBandStep * (b - 22); };
    for (int b = 23; b <= 38; ++b) {
        const double x = bandX(b);
        pr.setCurrentX(x - 2.0 * L.ColumnUnit);
        pr.setCurrentY(kGraphBottom + L.LineHeight / 2);
        // Bands 24, 27, 30, 33 and 36 are the ones the octave table lists; they get a label and a
        // heavier line. The width carries over from band to band, so both branches must set it.
        if (b % 3 == 0) {
            pr.setLineWidth(2);
            pr.print(printedNumber(c.BandFrequency(b)));
        } else {
            pr.setLineWidth(1);
        }
        pr.line(x, kGraphTop, x, kGraphBottom, c.Colors.LineColor);
    }
    // The dotted style has stayed on since the grid and would otherwise carry into the curves.
    pr.setLineStyle(LineStyle::Solid);

    // The model masking and background curves; a segment is drawn to every band whose level
    // reaches the bottom of the scale, from wherever the band before it lies.
    pr.setLineWidth(3);
    // A level of 40 dB gives 3500 + 20 * -50 = 2500, halfway up the frame.
    auto levelY = [&](float level) { return kGraphBottom + (level - L.GraphBottomLevel) * levelScale; };
    for (const BandSpectrum *s : {&d.ModelMasking, &d.ModelBackground}) {
        for (int b = 23; b <= 39; ++b)
            if ((*s)(b) >= L.GraphBottomLevel) pr.line(bandX(b - 1), levelY((*s)(b - 1)), bandX(b), levelY((*s)(b)));
    }
    pr.setLineWidth(1);

    // The tables.
    const TableSpectra chosen = tableSpectra(run.program);
    pr.setFontSize(9.75);
    pr.setCurrentY(kGraphBottom + 2.0 * L.LineHeight);
    printCentred(pr, L, "DESIRED ONE OCTAVE BAND MASKING SPECTRUM");
    for (int k = 0; k < 5; ++k) {
        // The five values stand at columns 28 to 32, in the middle of the row, so the column is
        // not the band: k = 1 prints band 27 at column 29.
        pr.setCurrentX(L.BandColumn(28 + k));
        const std::string text = printedNumber(c.BandFrequency(24 + 3 * k));
        if (k < 4) pr.printOnLine(text);
        else pr.print(text);
    }
    if (chosen.octave) {
        for (int k = 0; k < 5; ++k) {
            pr.setCurrentX(L.BandColumn(28 + k) + L.ColumnUnit);
            const std::string text = printedNumber(toInteger((*chosen.octave)(24 + 3 * k)));
            if (k < 4) pr.printOnLine(text);
            else pr.print(text);
        }
    }
    pr.printEmptyLine();
    printCentred(pr, L, "DESIRED ONE-THIRD OCTAVE BAND MASKING SPECTRUM");
    frequencyRow(run);
    if (chosen.masking) valueRow(run, *chosen.masking);
    pr.printEmptyLine();
    printCentred(pr, L, "BACKGROUND SOUND SPECTRUM");
    frequencyRow(run);
    if (chosen.background) valueRow(run, *chosen.background);
    // Band 22 of the model attenuation decides whether this table appears, also in the modes that
    // print the measured attenuation.
    if (d.ModelAttenuation(22) > 0) {
        printCentred(pr, L, "OVERALL SOUND ATTENUATION SPECTRUM");
        frequencyRow(run);
        valueRow(run, d.EqualizeMode >= 2 ? d.MeasAttenuation : d.ModelAttenuation);
    }
    pr.setFontSize(12);
}

}  // namespace calyx
