/*
 * Prints the cover sheets of the report. The title page and both appendix pages share one header,
 * which leaves the printer in bold and 14 point, and the appendix headings rely on that. The
 * appendix pages draw their own frame, but the title page expects it to be on the sheet already.
 */
#include "core/Formats.h"
#include "core/Utilities.h"
#include "platform/PageFrame.h"
#include "platform/Printer.h"
#include "reports/ReportSections.h"

namespace calyx {

namespace {

void centred(ReportRun &run, const std::string &text) { printCentred(run.printer, run.layout, text); }

void blankLines(Printer &printer, int n) {
    for (int i = 0; i < n; ++i) printer.printEmptyLine();
}

}  // namespace

void PrintCoverHeader(ReportRun &run) {
    Printer &pr = run.printer;
    pr.setFontName("Times New Roman");
    pr.setFontSize(12);
    pr.setFontBold(true);
    // The clock service may be absent; a default-constructed date then takes its place.
    const CalendarDate today = run.program.services.clock ? run.program.services.clock->today() : CalendarDate{};
    pr.setCurrentY(3500);
    centred(run, upperCase(formatDate(today, "mmmm d, yyyy")));
    blankLines(pr, 4);
    pr.setFontSize(14);
    centred(run, "SPEECH PRIVACY ANALYSIS");
    pr.setFontSize(12);
    centred(run, "for");
    pr.setFontSize(14);
    centred(run, run.program.design.ClientInfo(1));
    blankLines(pr, 3);
}

void PrintTitlePage(ReportRun &run) {
    Printer &pr = run.printer;
    PrintCoverHeader(run);
    pr.setFontSize(12);
    centred(run, "using the");
    pr.setFontSize(14);
    centred(run, "CALYX");
    centred(run, "Acoustical Design of Offices for Speech Privacy");
    centred(run, "Version 2.0");
    pr.newPage();
}

void PrintAppendixATitlePage(ReportRun &run) {
    Printer &pr = run.printer;
    // Number 0 gives a frame without a page label.
    PrintPageFrame(pr, run.program.OwnerInfo, 0);
    PrintCoverHeader(run);
    centred(run, "APPENDIX A");
    centred(run, "RATING DEFINITIONS");
    pr.setFontSize(12);
    // Undoes the bold that the shared header switched on, which would otherwise carry over to
    // later pages.
    pr.setFontBold(false);
    pr.newPage();
}

void PrintAppendixBTitlePage(ReportRun &run) {
    Printer &pr = run.printer;
    PrintPageFrame(pr, run.program.OwnerInfo, 0);
    PrintCoverHeader(run);
    centred(run, "APPENDIX B");
    centred(run, "TECHNICAL DATA");
    pr.setFontSize(12);
    pr.setFontBold(false);
    const std::string &title = run.program.design.DesignTitle;
    // A title of nothing but blanks counts as none. Any other title is printed as stored,
    // untrimmed.
    if (!trimBlanks(title).empty()) {
        blankLines(pr, 3);
        centred(run, "Data Stored in " + title);
    }
    pr.newPage();
}

}  // namespace calyx
