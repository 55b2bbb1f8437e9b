/*
 * Builds the page from top to bottom at fixed heights: title, three setting sentences, then a
 * frequency row and a correction row that share equalizationColumn, so each correction stands
 * under its band. A step number advances ahead of each part and goes into the message when
 * something throws. The job is ended on both the normal and the failing path.
 */
#include "measurement/EqualizePrintout.h"

#include <cmath>
#include <exception>

#include "core/Fault.h"
#include "core/Formats.h"
#include "platform/Printer.h"

namespace calyx {

namespace {

constexpr double kCentre = 6120;

// A text centred on the page's centre line at y.
void centredOnPage(Printer &p, double y, const std::string &text) {
    // The halving is in whole twips: a text 1001 wide starts at 6120 - 500 = 5620.
    const long width = std::lround(p.textWidth(text));
    p.setCurrentY(y);
    p.setCurrentX(kCentre - static_cast<double>(width / 2));
    p.print(text);
}

void textAt(Printer &p, double x, double y, const std::string &text) {
    p.setCurrentX(x);
    p.setCurrentY(y);
    p.print(text);
}

}  // namespace

double equalizationColumn(int j) { return 100.0 + 550.0 * j; }

std::string printedLevelAdjust(Single levelAdjust) {
    // The sign is chosen after rounding, so -0.04 takes the "+" format. Halves go to the even
    // digit: 2.25 prints as +2.2.
    const double rounded = roundHalfEven(levelAdjust, 1);
    return formatNumber(rounded, rounded < 0 ? " #0.0" : "+#0.0");
}

std::string printedCorrection(Single correction) {
    return formatNumber(correction, correction < 0 ? " #0.0" : "+#0.0");
}

void PrintEqualization(Printer &printer, Messages *messages, const Constants &c, const std::string &client,
                       Integer lowPassCorner, Single levelAdjust, const BandSpectrum &correction) {
    int step = 0;
    try {
        step = 2;
        printer.setFontSize(12);
        printer.setFontBold(true);
        centredOnPage(printer, 200, "UNIT MASKING SETTINGS AND CORRECTIONS FOR " + client);
        step = 3;
        printer.setFontSize(10);
        printer.setFontBold(false);
        step = 4;
        textAt(printer, 650, 700, "The recommended Low Pass filter frequency is" + numberText(lowPassCorner) + " Hz.");
        step = 5;
        // The high-pass frequency is fixed text; no argument feeds it.
        textAt(printer, 650, 1200, "The recommended High Pass filter frequency is 100 Hz.");
        step = 6;
        textAt(printer, 650, 1700, "The recommended Output Level adjustment is " + printedLevelAdjust(levelAdjust));
        step = 7;
        centredOnPage(printer, 2200, " GRAPHIC EQUALIZER CORRECTIONS");
        step = 8;
        // The height is set once for the whole row, so printOnLine must leave it unchanged between
        // columns.
        printer.setCurrentY(2700);
        for (int j = 1; j <= 18; ++j) {
            printer.setCurrentX(equalizationColumn(j));
            printer.printOnLine(printedNumber(c.BandFrequency(21 + j)));
        }
        step = 9;
        // The rule runs from x = 650 to x = 10000, the left edges of the first and last columns.
        printer.line(equalizationColumn(1), 2950, equalizationColumn(18), 2950);
        step = 10;
        printer.setCurrentY(3200);
        for (int j = 1; j <= 18; ++j) {
            printer.setCurrentX(equalizationColumn(j));
            printer.printOnLine(printedCorrection(correction(21 + j)));
        }
        step = 11;
        // Ending the job inside the try means that its failure is reported too, as step 11.
        printer.endDoc();
    } catch (const std::exception &e) {
        // Without a message service the failure goes unreported, but the job is still ended.
        if (messages)
            messages->show(std::string(e.what()) + "  " + std::to_string(step) + "  occurred in Module Equalize_CmdPrt.",
                           MsgButtons::Ok, MsgIcon::Critical, "Print Error");
        // The half-built page does not wait in front of the next printout; a second failure
        // of the ending is let go.
        try {
            printer.endFailedDoc();
        } catch (const std::exception &) {
        }
    }
}

}  // namespace calyx
