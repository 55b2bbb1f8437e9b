/*
 * Lays out three print jobs on a Printer by setting a position in twips and then writing text
 * there. Text that shares a line goes through printOnLine, and print ends the line. Each job
 * composes its page first and calls endDoc last. An exception on the way is shown through report,
 * and then endAgain closes the failed job. The measurement report is the longest: it walks one
 * height variable down the page and uses the same column table for its scale, its rule and its
 * level rows.
 */
#include "masking/MaskingPrintouts.h"

#include <cmath>
#include <exception>

#include "core/Fault.h"
#include "core/Formats.h"
#include "platform/Printer.h"

namespace calyx::masking {

namespace {

// With a null messages the failure stays silent, but the callers still end the job.
void report(Messages *messages, const std::string &text, MsgIcon icon) {
    if (messages) messages->show(text, MsgButtons::Ok, icon, "Print Error");
}

// Ends a print job that failed and was reported; a failure of the ending is let go, so the
// attempts stay finite.
void endAgain(Printer &printer) {
    try {
        printer.endFailedDoc();
    } catch (const std::exception &) {
    }
}

// A text at x on the current line, the position staying on the line.
void at(Printer &p, double x, const std::string &text) {
    p.setCurrentX(x);
    p.printOnLine(text);
}

long wholeTwips(double v) { return static_cast<long>(std::nearbyint(v)); }

// A title centred on x 6120 of the report.
void centred(Printer &p, double y, const std::string &text) {
    p.setCurrentY(y);
    // Half the width is a whole-number division: a text 2401 twips wide starts at 6120 - 1200 =
    // 4920. A text wider than 12240 would start left of 0.
    p.setCurrentX(static_cast<double>(6120 - wholeTwips(p.textWidth(text)) / 2));
    p.print(text);
}

}  // namespace

ReportColumns ReportColumnPositions() {
    ReportColumns c;
    c(0) = 100;
    for (int i = 1; i <= 18; ++i) c(i) = 100 + 550.0 * i;
    return c;
}

void PrintSpectrum(Printer &printer, Messages *messages, const Constants &c, const std::string &client,
                   const BandSpectrum &masking, const BandSpectrum &octave, Single level) {
    try {
        const long W = wholeTwips(printer.scaleWidth());
        // The margin is five eightieths of the page width, with W / 80 cut to whole twips: a width
        // of 12239 gives 152 and so x = 760.
        const double x = 5.0 * static_cast<double>(W / 80);
        printer.setFontName("Times New Roman");
        printer.setFontSize(12);
        printer.setFontBold(false);
        printer.setCurrentY(0);
        // Sets x anew for each line, so the margin does not depend on where print leaves the
        // position.
        auto line = [&](const std::string &text) {
            printer.setCurrentX(x);
            printer.print(text);
        };
        line(client);
        line("Masking Spectrum");
        line("Freq     1/3   1/1");
        line("================");
        for (int b = 20; b <= 40; ++b) {
            // The gap narrows as the frequency gains digits: six blanks below band 30 (1000 Hz),
            // five up to band 39, three for band 40 (10000 Hz).
            const int pad = b < 30 ? 6 : b < 40 ? 5 : 3;
            std::string text = numberText(c.BandFrequency(b)) + std::string(pad, ' ') + formatNumber(masking(b), "##");
            // An octave level stands beside the middle one of its three third-octave bands, which
            // are the multiples of 3: 21 (125 Hz), 24 (250 Hz) and so on to 39.
            if (b % 3 == 0) text += "   " + formatNumber(octave(b), "##");
            line(text);
        }
        line(formatNumber(level, "##") + " dBA    ");
    } catch (const std::exception &) {
        report(messages, "Printer not responding.", MsgIcon::Critical);
        // The half-composed page is not left waiting in front of the next printout.
        endAgain(printer);
        // Without this return the failed job would go on to endDoc below and be reported a second
        // time.
        return;
    }
    // Ending has its own try because its message carries the exception's text, while a failure in
    // composing gets the fixed text above.
    try {
        printer.endDoc();
    } catch (const std::exception &e) {
        report(messages, std::string(e.what()) + " occurred during printout.", MsgIcon::Critical);
        endAgain(printer);
    }
}

void PrintSpectra(Printer &printer, Messages *messages, const std::string &client, const CompareTable &rows) {
    double col = 0;
    try {
        // The column unit is an eightieth of the page width in whole twips. A width of 12240 gives
        // 153, so the columns at 5, 25, 35 and 40 units stand at 765, 3825, 5355 and 6120.
        col = static_cast<double>(wholeTwips(printer.scaleWidth()) / 80);
    } catch (const std::exception &) {
        report(messages, "Printer not responding.", MsgIcon::Information);
        endAgain(printer);
        return;
    }
    try {
        printer.setFontName("Times New Roman");
        printer.setFontSize(12);
        printer.setFontBold(false);
        printer.setCurrentY(0);
        // Without a client no line is used up, and the title moves to the top of the page.
        if (!client.empty()) {
            printer.setCurrentX(25 * col);
            printer.print(client);
        }
        printer.setCurrentX(25 * col);
        printer.print("COMPARISON OF MASKING SPECTRA");
        at(printer, 5 * col, "Spectrum Name");
        at(printer, 25 * col, "Privacy Index");
        at(printer, 35 * col, "dBA");
        printer.setCurrentX(40 * col);
        printer.print("Zwicker Loudness");
        printer.setCurrentX(5 * col);
        printer.print(std::string(54, '='));
        // Every compared row: the page has room for all twenty-one.
        for (int k = 0; k <= 20; ++k) {
            const CompareRow &r = rows(k);
            // An empty name marks a row that was not compared. It is skipped before anything is
            // printed, so the printed rows close up without a gap.
            if (r.Name.empty()) continue;
            at(printer, 5 * col, r.Name);
            at(printer, 25 * col, printedNumber(r.PI));
            at(printer, 35 * col, printedNumber(r.Level));
            printer.setCurrentX(40 * col);
            printer.print(formatNumber(r.Loudness, "##.0"));
        }
        printer.endDoc();
    } catch (const std::exception &e) {
        report(messages, std::string(e.what()) + " occurred in printing masking spectra.", MsgIcon::Information);
        endAgain(printer);
    }
}

// Sets x only, so the caller must have set the height before. Column i shows band 21 + i, from 22
// to 39; the last one goes through print to end the line.
void PrtFreqScale(Printer &printer, const Constants &c, const ReportColumns &Columns) {
    for (int i = 1; i <= 18; ++i) {
        printer.setCurrentX(Columns(i));
        if (i < 18)
            printer.printOnLine(printedNumber(c.BandFrequency(21 + i)));
        else
            printer.print(printedNumber(c.BandFrequency(21 + i)));
    }
}

void PrintMeasurementReport(Printer &printer, Messages *messages, const Constants &c, const std::string &client,
                            const TempDesignRecord &t) {
    // Goes into the failure message to tell the stage reached: 0 before composing, 92 while
    // composing, 93 while ending the job.
    int section = 0;
    try {
        const ReportColumns Columns = ReportColumnPositions();
        double y = 10;
        section = 92;
        printer.setFontSize(12);
        printer.setFontBold(true);
        centred(printer, y, "SOUND MASKING MEASUREMENT DATA FOR " + client);
        printer.setFontSize(10);
        printer.setFontBold(false);

        // A row of 18 band levels, rounded to whole dB, after its name.
        auto levels = [&](const std::string &name, const BandSpectrum &s) {
            // An empty name leaves the name column blank, as for the desired spectrum, whose title
            // already says what the row is.
            if (!name.empty()) {
                printer.setCurrentX(Columns(0));
                printer.printOnLine(name);
            }
            // Band b belongs in column b - 21, the same pairing as in PrtFreqScale, so each level
            // stands under its frequency.
            for (int b = 22; b <= 39; ++b) {
                printer.setCurrentX(Columns(b - 21));
                const std::string v = printedNumber(static_cast<int>(toInteger(s(b))));
                if (b < 39)
                    printer.printOnLine(v);
                else
                    printer.print(v);
            }
        };
        // The frequency scale at y, a rule below it, and the first row's line below that.
        auto scaleAndRule = [&] {
            // Changes the shared y: a scale at 1010 puts the rule at 1260 and leaves y and the
            // printer at 1510 for the first row.
            printer.setCurrentY(y);
            PrtFreqScale(printer, c, Columns);
            y += 250;
            // The rule runs one column width past the start of the last column, from 650 to 10550.
            printer.line(Columns(1), y, Columns(18) + 550, y);
            y += 250;
            printer.setCurrentY(y);
        };

        // Holds references into t, so a block is good only while the record lives, here for the
        // length of the call.
        struct Block {
            const char *heading;
            const BandSpectrum &avg;
            const TestSpectra &tests;
            Integer count;
        };
        const Block blocks[] = {
            {"First Row: Average Test Source Spectrum. Other Rows: Spectrum Measurements.", t.TempSourceAvg,
             t.TempSourceTest, t.TempSourceTestCount},
            {"First Row: Average Received Spectrum. Other Rows: Spectrum Measurements.", t.TempReceivedAvg,
             t.TempReceivedTest, t.TempReceivedTestCount},
        };
        // The height carries over from block to block. With ten tests in both, the first heading
        // is at 510, its average row at 1510 and its last test at 4010; the second block then ends
        // at 8010, and the desired spectrum's row comes at 9510.
        for (const Block &b : blocks) {
            y += 500;
            printer.setCurrentY(y);
            printer.setCurrentX(Columns(1));
            printer.print(b.heading);
            y += 500;
            scaleAndRule();
            levels("Avg", b.avg);
            // Keeps the count within 0 to 10, whatever the record holds: -1 prints no test rows
            // and 14 prints ten.
            const int count = b.count < 0 ? 0 : b.count > 10 ? 10 : b.count;
            for (int k = 1; k <= count; ++k) {
                y += 250;
                printer.setCurrentY(y);
                levels("Actual", b.tests(k));
            }
        }
        y += 500;
        centred(printer, y, "DESIRED MASKING SPECTRUM");
        y += 500;
        scaleAndRule();
        levels("", t.TempMeasMasking);

        section = 93;
        printer.endDoc();
    } catch (const std::exception &e) {
        report(messages,
               std::string(e.what()) + "  " + numberText(section) + "  occurred in Module TuneM_CmdPrt.",
               MsgIcon::Critical);
        endAgain(printer);
    }
}

}  // namespace calyx::masking
