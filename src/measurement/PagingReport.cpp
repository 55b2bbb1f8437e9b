/*
 * Lays the paging equalizer's settings out as a printed table with headings above it and filter
 * and level lines below. The printer's width is first turned into whole-twip columns; the page is
 * then written from top to bottom, with the horizontal position set anew before each text.
 * Headings get explicit heights, while the table rows and closing lines follow from where the
 * previous print left off, so the print calls must keep their order.
 */
#include "measurement/PagingReport.h"

#include <cmath>
#include <exception>

#include "core/Fault.h"
#include "core/Formats.h"
#include "core/Utilities.h"
#include "platform/Printer.h"

namespace calyx {

PageReportColumns pageReportColumns(double printerWidth) {
    PageReportColumns c;
    // The division drops the remainder: a width of 12240 twips gives u = 153, X(22) = 765 and
    // X(23) = 765 + 566.1, rounded to 1331.
    c.u = std::lround(printerWidth) / 80;
    c.X(22) = 5 * c.u;
    // Each column starts from the rounded one before it, so the loop must run upwards from band
    // 23.
    for (int b = 23; b <= 39; ++b)
        c.X(b) = static_cast<long>(std::nearbyint(static_cast<double>(c.X(b - 1)) + 3.7 * static_cast<double>(c.u)));
    return c;
}

namespace {

void centred(Printer &p, long centre, double y, const std::string &text) {
    p.setCurrentY(y);
    p.setCurrentX(static_cast<double>(centre - std::lround(p.textWidth(text)) / 2));
    p.print(text);
}

}  // namespace

void PrintPageReport(Printer &printer, Messages *messages, const Constants &c, const ClientRecord &client,
                     const std::string &designTitle, Single speakingLevel) {
    try {
        const PageReportColumns col = pageReportColumns(printer.scaleWidth());
        const long centre = 40 * col.u;
        printer.setFontSize(16);
        printer.setFontBold(true);
        centred(printer, centre, 650, "PAGING EQUALIZATON REPORT");
        printer.setFontSize(12);
        printer.setFontBold(false);
        // Height of the last heading so far. Without a design title the table heading lands at
        // 1450 and the first row at 1750; with the client lines they move to 2450 and 2750.
        double y = 650;
        if (!trimBlanks(designTitle).empty()) {
            centred(printer, centre, 1050, "Client: " + client(1));
            centred(printer, centre, 1350, "Description: " + client(8));
            centred(printer, centre, 1650, "Date: " + client(9));
            y = 1650;
        }
        printer.setFontBold(true);
        centred(printer, centre, y + 800, "1/3 OCTAVE BAND PAGING SPECTRUM SETTINGS IN KQ UNIT");
        printer.setFontBold(false);
        printer.setCurrentY(y + 1100);
        for (int b = 22; b <= 39; ++b) {
            printer.setCurrentX(static_cast<double>(col.X(b)));
            const std::string text = printedNumber(c.BandFrequency(b));
            if (b < 39)
                printer.printOnLine(text);
            else
                printer.print(text);
        }
        for (int b = 22; b <= 39; ++b) {
            printer.setCurrentX(static_cast<double>(col.X(b) + col.u));
            const std::string text = printedNumber(c.PageSetting(b));
            if (b < 39)
                printer.printOnLine(text);
            else
                printer.print(text);
        }
        printer.printEmptyLine();
        for (const std::string &line :
             {std::string("Lowpass filter center frequency: 5000 Hz."), std::string("Lowpass filter slope: -12 dB/octave."),
              std::string("Highpass filter center frequency: 100 Hz."), std::string("Highpass filter slope: -12 dB/octave."),
              "Overall paging level for good intelligibility: " + formatNumber(speakingLevel, "#0 dBA.")}) {
            printer.setCurrentX(static_cast<double>(col.X(22)));
            printer.print(line);
        }
        printer.endDoc();
    } catch (const std::exception &e) {
        if (messages)
            messages->show(std::string(e.what()) + " occurred in printing the paging report.", MsgButtons::Ok,
                           MsgIcon::Critical, "Print Error");
        // Ending the failed job may itself throw; that second fault is swallowed because the first
        // has already been reported where messages exist.
        try {
            printer.endFailedDoc();
        } catch (const std::exception &) {
        }
    }
}

}  // namespace calyx
