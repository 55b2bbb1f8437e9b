/*
 * Takes a report from the copies prompt to the saved design. After the printer is set up, every
 * copy's pages go into one print job; the job is then ended, the assembly message shown, the cover
 * document opened and the design saved. A fault during setup or in the cover pages stops the
 * report, while one in a later section shows a message and lets the next section run. Two flags,
 * ended and printed, keep the job from being closed twice and supply the result.
 */
#include "reports/PrintReport.h"

#include <cmath>
#include <memory>

#include "core/DataPaths.h"
#include "core/DesignFile.h"
#include "core/Fault.h"
#include "core/MainWindowPort.h"
#include "core/Program.h"
#include "core/Utilities.h"
#include "platform/PageFrame.h"
#include "platform/Printer.h"
#include "reports/ReportSections.h"
#include "windowkit/WindowUtils.h"

namespace calyx {

namespace {

// A plain range test does not depend on the locale and also takes negative char values, which
// std::isdigit does not allow.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number an answer begins with (blanks before it skipped), or 0 when there is none. The
// digits are read here: the C library would take the decimal point from the user's locale.
double leadingNumber(const std::string &s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    double sign = 1;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) sign = s[i++] == '-' ? -1 : 1;
    double value = 0, scale = 1;
    bool digits = false, point = false;
    // A second point or any other character ends the number: "1.2.3" gives 1.2 and "3 copies"
    // gives 3.
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (isDigit(c)) {
            digits = true;
            if (point) {
                scale /= 10;
                value += (c - '0') * scale;
            } else {
                value = value * 10 + (c - '0');
            }
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // A lone sign or point, or an exponent without a number before it, counts as no number.
    if (!digits) return 0;
    // An exponent counts only with its digits ("2e3" is 2000, "2e" is 2).
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        int exponentSign = 1, exponent = 0;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponentSign = s[j++] == '-' ? -1 : 1;
        bool exponentDigits = false;
        for (; j < s.size() && isDigit(s[j]); ++j) {
            exponentDigits = true;
            // Growth stops once the exponent reaches 10000, so it never exceeds 99999 and the int
            // cannot overflow however many digits are typed.
            if (exponent < 10000) exponent = exponent * 10 + (s[j] - '0');
        }
        // A huge exponent makes the power infinite, and zero times infinity is not a number.
        // Skipping zero keeps "0e99999" at 0.
        if (exponentDigits && value != 0) value *= std::pow(10.0, exponentSign * exponent);
    }
    return sign * value;
}

std::string organisationText(Integer kind) {
    // The shared text stops in the middle of a sentence; both kinds that use it go on with "pages
    // immediately behind the title page".
    const std::string general = " MS Word will now open.  Choose File/Print to print the general pages. \n"
                                "Choose the same number of copies.  After printing, put the introductory\n";
    switch (kind) {
    case kCompleteReport:
        return general +
               "pages immediately behind the title page.  Put the Definitions pages behind\n"
               "Appendix A title page and the Technical pages behind Appendix B title page.";
    case kCoverPagesOnly:
        return general + "pages immediately behind the title page.";
    default:
        return "Put the technical pages behind Appendix B title page.";
    }
}

bool printsCover(Integer kind) { return kind == kCompleteReport || kind == kCoverPagesOnly; }
bool printsTechnical(Integer kind) { return kind == kCompleteReport || kind == kTechnicalPagesOnly; }

}  // namespace

std::string copiesPrompt(Integer ReportKind) {
    std::string prompt = "Enter number of copies to print of";
    if (ReportKind == kCompleteReport) prompt += " total report.";
    else if (ReportKind == kCoverPagesOnly) prompt += " cover pages.";
    else if (ReportKind == kTechnicalPagesOnly) prompt += " technical pages.";
    prompt += "  Cover pages and other data will now be printed.";
    // Only the kinds with cover pages open the cover document afterwards.
    if (printsCover(ReportKind)) prompt += " Then MS Word will open.";
    return prompt;
}

Integer copyCount(const std::optional<std::string> &answer) {
    if (!answer) return 0;
    // "2.7" asks for 2 copies, "0.9" for 0 and "-0.5" for -1.
    const double count = std::floor(leadingNumber(*answer));
    // The range is tested before the cast because converting a double that does not fit is
    // undefined. "1e5" ends here.
    if (!std::isfinite(count) || count < -32768.0 || count > 32767.0) raise(FaultCode::Overflow);
    return static_cast<Integer>(count);
}

bool PrintReport(Program &program, Integer ReportKind) {
    // May be null. Messages are then dropped and the copies prompt counts as cancelled, so nothing
    // is printed.
    Messages *messages = program.services.messages;
    auto say = [messages](const std::string &text, MsgIcon icon, const std::string &title) {
        if (messages) messages->show(text, MsgButtons::Ok, icon, title);
    };
    // The line is a fixed number passed by the caller to mark the step, such as 0 for setup or 78
    // for ending the job.
    auto lineMessage = [&](const std::exception &e, int line) {
        say("Error " + std::string(e.what()) + " occurred on line " + std::to_string(line) +
                ". Printing being terminated.",
            MsgIcon::Critical, "Printing Error");
    };
    auto sectionMessage = [&](const std::exception &e, const char *what, const char *title) {
        say("Error " + std::string(e.what()) + " occurred. Could not print " + what + " data.", MsgIcon::Exclamation,
            title);
    };

    Printer *printer = program.services.printer;
    std::unique_ptr<ReportRun> run;
    std::unique_ptr<Hourglass> busy;
    bool ended = false, printed = false;
    int copiesDone = 0;  // copies whose pages all went to the job
    // The last closing step, which every way out of the report that printed takes. A report
    // stopped by a fault (its message shown) still hands the copies finished before it to the
    // printer.
    auto finish = [&] {
        // The ended flag is set before the call, so a close that throws is not tried again, and
        // printed is set only after the call has returned. If the cover of copy 3 fails,
        // copiesDone is 2 and the result is true.
        try {
            if (!ended && printer) {
                ended = true;
                printer->endFailedDoc();
                if (copiesDone > 0) printed = true;
            }
        } catch (const std::exception &e) {
            lineMessage(e, 80);
        }
        busy.reset();
        return printed;
    };

    Integer copies = 0;
    try {
        // Raised inside the try so that a missing printer gets the same message as other setup
        // faults. The null test in finish then skips the closing call.
        if (!printer) raise(FaultCode::PrinterError);
        run = std::make_unique<ReportRun>(program, *printer);
        LoadReportWords(run->words);
        printer->setLineWidth(1);
        printer->setLineStyle(LineStyle::Solid);
        printer->setFillStyle(FillPattern::Transparent);
        // The pages are laid out for an upright sheet, whatever orientation the printer is set to.
        printer->turnDocument(PageOrientation::Portrait);
        // Measured after the sheet has been turned, since the layout depends on its width and
        // height.
        run->layout = reportLayout(printer->scaleWidth(), printer->scaleHeight());
        copies = copyCount(messages ? messages->input(copiesPrompt(ReportKind), "Print Copies", "1")
                                    : std::optional<std::string>());
        // No copies asked for (a cancel, 0, a negative number): nothing is printed, opened or saved.
        if (copies <= 0) {
            // Undoes turnDocument and returns without finish, which would try to close a job that
            // has no pages.
            printer->turnBack();
            return false;
        }
        busy = std::make_unique<Hourglass>();
    } catch (const std::exception &e) {
        lineMessage(e, 0);
        return finish();
    }

    // The counter is an int, so stepping past 32767 copies still ends the loop.
    for (int copy = 1; copy <= copies; ++copy) {
        if (printsCover(ReportKind)) {
            try {
                PrintPageFrame(*printer, program.OwnerInfo, 0);
            } catch (const std::exception &e) {
                lineMessage(e, 0);
                return finish();
            }
            try {
                PrintTitlePage(*run);
                PrintAppendixATitlePage(*run);
            } catch (const std::exception &e) {
                say("Error " + std::string(e.what()) + " occurred. Could not print report.", MsgIcon::Critical,
                    "Print Error");
                return finish();
            }
        }
        try {
            // Each copy numbers its pages from 1 again.
            run->PageNumber = 1;
            if (printsTechnical(ReportKind)) PrintAppendixBTitlePage(*run);
        } catch (const std::exception &e) {
            sectionMessage(e, "report front page", "Print Error");
        }
        if (!printsTechnical(ReportKind)) {
            ++copiesDone;
            continue;
        }
        try {
            PrintSpectrumSection(*run);
        } catch (const std::exception &e) {
            sectionMessage(e, "masking spectrum", "Print Error");
        }
        try {
            PrintUniversalPrivacySection(*run);
        } catch (const std::exception &e) {
            sectionMessage(e, "universal privacy", "Print Error");
        }
        try {
            PrintDistractionPage(*run);
        } catch (const std::exception &e) {
            sectionMessage(e, "partial privacy", "Printing Error");
        }
        // These three sections share one try: a fault in the description also leaves out the
        // results and the comments of this copy.
        try {
            PrintOfficeDescriptionSection(*run);
            PrintPrivacyResultsSection(*run);
            PrintCommentsSection(*run);
        } catch (const std::exception &e) {
            sectionMessage(e, "office design", "Printing Error");
        }
        // Counts copies that reached their end, including those where a section failed.
        ++copiesDone;
    }

    DesignRecord &d = program.design;
    try {
        ended = true;  // a job that failed to end is not ended a second time
        printer->endDoc();
        // Set straight after the job has ended, so a fault in the later steps no longer changes
        // the result.
        printed = true;
        say(organisationText(ReportKind), MsgIcon::Information, "Report Organization");
        // Only a blank name is filled in; a document already chosen is kept.
        if (printsCover(ReportKind) && trimBlanks(d.CoverDocument).empty())
            d.CoverDocument = joinPath(program.folder, "COVER.DOC");
    } catch (const std::exception &e) {
        lineMessage(e, 78);
        return finish();
    }

    const auto coverNotOpened = [](Program &p, const std::string &cover) {
        if (Messages *m = p.services.messages)
            m->show("MS Word was not found or " + cover + " was not found.", MsgButtons::Ok, MsgIcon::Exclamation,
                    "File Error");
    };
    try {
        if (printsCover(ReportKind)) {
            DocumentOpener *opener = program.services.documents;
            // The opener may report a failure after this function has returned, so the cover name
            // is copied. The program is held by pointer and must still exist then.
            auto failedLater = [coverNotOpened, p = &program, cover = d.CoverDocument] { coverNotOpened(*p, cover); };
            // The document is found whatever the case of its name.
            if (!opener ||
                !opener->openDocument(dataFileAt(d.CoverDocument), program.defaults.WordFolder, failedLater))
                raise(FaultCode::FileNotFound);
        }
        // Reached only if the cover document, where one is due, was opened. The step is set first
        // so that the record already holds it when saved.
        d.ModelingStep = 9;
        if (!d.DesignPath.empty()) {
            // A copy, so that changes to the design during the save cannot alter the path
            // argument.
            const std::string path = d.DesignPath;
            std::string title;
            if (SaveDesignFile(program, path, title)) d.DesignTitle = title;
        }
    } catch (const std::exception &) {
        coverNotOpened(program, d.CoverDocument);
        return finish();
    }
    return finish();
}

// Sets step 9 even when PrintReport returned true before its own assignment, for example because
// the cover document did not open. The menus are refreshed whatever the result.
void PrintReportCommand(Program &program, Integer ReportKind) {
    if (PrintReport(program, ReportKind)) program.design.ModelingStep = 9;
    if (MainWindowPort *main = program.services.mainWindow) main->SetMenus();
}

}  // namespace calyx
