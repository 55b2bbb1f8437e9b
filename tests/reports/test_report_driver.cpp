// The report driver: the copies prompt, the pages of each kind in order with their labels,
// the closing steps (assembly message, cover document, reported step, saving) and what each
// section does when the printer fails in it.

#include <gtest/gtest.h>

#include "ReportFixture.h"
#include "core/DesignFile.h"
#include "reports/PrintReport.h"

using namespace calyx;

namespace {

// Runs whole reports against recorded printers, message boxes and document openings, to fix the
// order of events from the copies prompt to the saved design file. Driver queues one answer for
// the prompt, calls PrintReport and offers the boxes shown afterwards; labels and countOf read the
// recorded print operations. Tests about failures put another printer into program.services before
// they print, one that trips on a given text or one that fails at the end of the job. Some tests
// use PrintReportCommand instead, which also marks the design and refreshes the menus.
struct Driver : test::ReportFixture {
    explicit Driver(int design = 1) : ReportFixture(design) {}
    // Replaces whatever answers were queued, so a fixture can print again. Passing nullopt stands
    // for a cancelled prompt, and the result is that of PrintReport.
    bool print(Integer kind, std::optional<std::string> copies = std::string("1")) {
        ui.messages.inputs = {copies};
        return PrintReport(program, kind);
    }
    // Message boxes shown after the copies prompt, as "title|text".
    std::vector<std::string> boxes() const {
        std::vector<std::string> out;
        for (const test::ShownBox &b : ui.messages.shown)
            if (!b.isInput) out.push_back(b.title + "|" + b.text);
        return out;
    }
};

// The page labels printed, with the sheet they went on.
std::vector<std::pair<int, std::string>> labels(const std::vector<test::PrintOp> &ops) {
    // A label is recognised by its place alone, x 11000 and y 500. If the heading moves, these
    // numbers have to move with it.
    std::vector<std::pair<int, std::string>> out;
    for (const test::PrintOp &op : ops)
        if (op.kind == test::PrintOp::Text && op.x == 11000 && op.y == 500) out.emplace_back(op.page, op.text);
    return out;
}

int countOf(const std::vector<test::PrintOp> &ops, test::PrintOp::Kind kind) {
    int n = 0;
    for (const auto &op : ops) n += op.kind == kind;
    return n;
}

// Compared character by character, including the leading blank, the blanks before line breaks and
// the breaks themselves.
const char *kOrganisationComplete =
    " MS Word will now open.  Choose File/Print to print the general pages. \n"
    "Choose the same number of copies.  After printing, put the introductory\n"
    "pages immediately behind the title page.  Put the Definitions pages behind\n"
    "Appendix A title page and the Technical pages behind Appendix B title page.";

}  // namespace

TEST(ReportDriver, AsksForCopiesWithItsPromptTitleAndDefault) {
    Driver f;
    f.print(kTechnicalPagesOnly);
    // The prompt must be the first box of all, and the index below needs at least one to exist.
    ASSERT_FALSE(f.ui.messages.shown.empty());
    const test::ShownBox &box = f.ui.messages.shown[0];
    EXPECT_TRUE(box.isInput);
    EXPECT_EQ(box.title, "Print Copies");
    EXPECT_EQ(box.defaultText, "1");
    EXPECT_EQ(box.text, copiesPrompt(kTechnicalPagesOnly));
}

TEST(ReportDriver, NoCopiesAskedForPrintsOpensAndSavesNothing) {
    // None of these gives a count above zero: cancelling and \"none\" count as 0, and \"0.9\" is
    // rounded down to 0.
    const std::optional<std::string> answers[] = {std::nullopt, std::string("0"), std::string("none"),
                                                  std::string("-2"), std::string("0.9")};
    for (const auto &answer : answers) {
        Driver f;
        // With a path set, a save would leave a file behind, so its absence below shows that
        // saving was skipped.
        f.program.design.DesignPath = f.folder.file("ACME.DSG");
        f.program.design.CoverDocument = "";
        f.printer.setOrientation(PageOrientation::Landscape);  // as chosen in Printer Settings
        EXPECT_FALSE(f.print(kCompleteReport, answer)) << answer.value_or("(cancel)");
        EXPECT_TRUE(f.printer.ops.empty()) << answer.value_or("(cancel)");
        // Printing sets up the printer, so the answer has to be judged before the orientation is
        // touched.
        EXPECT_EQ(f.printer.orientation(), PageOrientation::Landscape) << "the next printout's orientation";
        EXPECT_TRUE(f.boxes().empty()) << answer.value_or("(cancel)");
        EXPECT_TRUE(f.ui.documents.opened.empty());
        EXPECT_EQ(f.program.design.CoverDocument, "");
        EXPECT_EQ(f.program.design.ModelingStep, 8);
        EXPECT_FALSE(f.folder.exists("ACME.DSG"));
    }
}

TEST(ReportDriver, ACopyCountBeyondSixteenBitsStopsWithTheOverflowOfThePreparation) {
    Driver f;
    // 70000 exceeds 32767, so reading the answer raises the fault. It ends the report with a
    // message, unlike a cancelled prompt, which returns false without one.
    EXPECT_FALSE(f.print(kCompleteReport, "70000"));
    EXPECT_EQ(f.boxes(), std::vector<std::string>{
                             "Printing Error|Error Overflow occurred on line 0. Printing being terminated."});
    EXPECT_TRUE(f.printer.texts().empty());
    EXPECT_TRUE(f.ui.documents.opened.empty());
}

TEST(ReportDriver, EachKindPrintsItsPagesInOrderWithTechnicalLabelsOnly) {
    // A complete report has three sheets before its technical pages, so B-1 falls on sheet 4. The
    // technical pages alone have just the Appendix B title page before them, so B-1 falls on sheet
    // 2, and the second copy starts on sheet 5 after four page breaks.
    struct Case {
        Integer kind;
        std::string copies;
        std::vector<std::pair<int, std::string>> labels;
        int newPages;
    } cases[] = {
        {kCompleteReport, "1", {{4, "B-1"}, {5, "B-2"}, {6, "B-3"}}, 6},
        {kCoverPagesOnly, "1", {}, 2},
        {kTechnicalPagesOnly, "1", {{2, "B-1"}, {3, "B-2"}, {4, "B-3"}}, 4},
        // Each copy numbers its technical pages from B-1 again; "2.9" asks for two.
        {kTechnicalPagesOnly, "2.9", {{2, "B-1"}, {3, "B-2"}, {4, "B-3"}, {6, "B-1"}, {7, "B-2"}, {8, "B-3"}}, 8},
    };
    for (const Case &c : cases) {
        Driver f;
        EXPECT_TRUE(f.print(c.kind, c.copies)) << c.kind;
        EXPECT_EQ(labels(f.printer.ops), c.labels) << c.kind << " x" << c.copies;
        EXPECT_EQ(countOf(f.printer.ops, test::PrintOp::NewPage), c.newPages) << c.kind << " x" << c.copies;
        // The copies go into a single print job, so the job ends once even for two of them.
        EXPECT_EQ(countOf(f.printer.ops, test::PrintOp::EndDoc), 1) << c.kind;
    }
    // The cover pages carry the date and the client, the Appendix B page the design file.
    Driver f;
    f.program.design.DesignTitle = "ACME.DSG";
    f.print(kCompleteReport);
    const auto &ops = f.printer.ops;
    const std::string order[] = {"using the",  "Version 2.0", "APPENDIX A", "RATING DEFINITIONS",
                                 "APPENDIX B", "TECHNICAL DATA", "Data Stored in ACME.DSG"};
    // Starting at -1 lets the first text be the very first operation, at index 0.
    int last = -1;
    for (const std::string &t : order) {
        const int at = test::indexOfText(ops, t);
        EXPECT_GT(at, last) << t;
        last = at;
    }
    EXPECT_EQ(test::findText(ops, "APPENDIX A")->page, 2);
    EXPECT_EQ(test::findText(ops, "Data Stored in ACME.DSG")->page, 3);
    int dates = 0, clients = 0;
    for (const auto &op : f.printer.texts()) {
        dates += op.text == "MARCH 5, 2009";
        clients += op.text == "Acme Insurance";
    }
    EXPECT_EQ(dates, 3);
    EXPECT_EQ(clients, 3);
}

TEST(ReportDriver, WithoutRadiusResultsTheOfficePageIsB2) {
    // The page for the radius returns before it raises the page number, so the office page moves
    // up from B-3 to B-2 and from sheet 4 to sheet 3.
    Driver f(3);  // no radius of distraction
    f.print(kTechnicalPagesOnly);
    EXPECT_EQ(labels(f.printer.ops), (std::vector<std::pair<int, std::string>>{{2, "B-1"}, {3, "B-2"}}));
    EXPECT_EQ(test::findText(f.printer.ops, "OVERALL OFFICE DESCRIPTION")->page, 3);
    EXPECT_EQ(test::findText(f.printer.ops, "RADIUS OF DISTRACTION", true), nullptr);
}

TEST(ReportDriver, ClosingStepsByKind) {
    struct Case {
        Integer kind;
        std::string message;
        bool opens;
    } cases[] = {
        {kCompleteReport, kOrganisationComplete, true},
        {kCoverPagesOnly,
         " MS Word will now open.  Choose File/Print to print the general pages. \n"
         "Choose the same number of copies.  After printing, put the introductory\n"
         "pages immediately behind the title page.",
         true},
        {kTechnicalPagesOnly, "Put the technical pages behind Appendix B title page.", false},
    };
    for (const Case &c : cases) {
        Driver f;
        f.program.design.DesignPath = f.folder.file("ACME.DSG");
        // A title that differs from the file name shows that saving replaces it with the name of
        // the file.
        f.program.design.DesignTitle = "OLD TITLE";
        EXPECT_TRUE(f.print(c.kind));
        EXPECT_EQ(f.boxes(), std::vector<std::string>{"Report Organization|" + c.message}) << c.kind;
        EXPECT_EQ(f.ui.messages.shown.back().icon, MsgIcon::Information);
        if (c.opens) {
            EXPECT_EQ(f.ui.documents.opened, std::vector<std::string>{f.folder.file("COVER.DOC")}) << c.kind;
            EXPECT_EQ(f.program.design.CoverDocument, f.folder.file("COVER.DOC"));
        } else {
            EXPECT_TRUE(f.ui.documents.opened.empty());
            // The default cover is filled in just for the kinds that open it.
            EXPECT_EQ(f.program.design.CoverDocument, "");
        }
        // Marked as reported and saved without a question.
        EXPECT_EQ(f.program.design.ModelingStep, 9);
        ASSERT_TRUE(f.folder.exists("ACME.DSG")) << c.kind;
        // Reading the file back proves the order: the step is raised to 9 before the design is
        // written, or the file would still hold 8.
        DesignRecord saved;
        readDesignFile(f.folder.read("ACME.DSG"), saved);
        EXPECT_EQ(saved.ModelingStep, 9);
        EXPECT_EQ(f.program.design.DesignTitle, "ACME.DSG");
    }
}

TEST(ReportDriver, OpensTheChosenCoverDocumentOrFindsTheDefaultInAnyCase) {
    {
        Driver f;
        f.program.design.CoverDocument = f.folder.file("COVER3.DOC");
        f.print(kCompleteReport);
        EXPECT_EQ(f.ui.documents.opened, std::vector<std::string>{f.folder.file("COVER3.DOC")});
        // The folder of the word processor is handed over together with the document.
        EXPECT_EQ(f.ui.documents.folders, std::vector<std::string>{f.program.defaults.WordFolder});
    }
    {
        Driver f;
        // The upper-case file has to go first, or it would be found under its exact name and the
        // search in other cases would not be tried.
        std::remove(f.folder.file("COVER.DOC").c_str());
        f.folder.write("cover.doc", "{\\rtf1 }");
        // A name of blanks counts as no choice, just like an empty one.
        f.program.design.CoverDocument = "   ";
        f.print(kCoverPagesOnly);
        EXPECT_EQ(f.ui.documents.opened, std::vector<std::string>{f.folder.file("cover.doc")});
        // The report's default cover keeps the name the program gives it.
        EXPECT_EQ(f.program.design.CoverDocument, f.folder.path() + "/COVER.DOC");
    }
}

TEST(ReportDriver, AMissingWordProcessorLeavesTheDesignUnmarkedAndUnsaved) {
    Driver f;
    f.program.design.DesignPath = f.folder.file("ACME.DSG");
    f.ui.documents.succeed = false;
    // The result tells whether copies were printed, not whether the closing steps worked.
    EXPECT_TRUE(f.print(kCompleteReport));  // the copies were printed
    const std::string cover = f.folder.file("COVER.DOC");
    // The advice on ordering the pages is shown before the document is opened, so it appears even
    // when opening then fails.
    EXPECT_EQ(f.boxes(), (std::vector<std::string>{"Report Organization|" + std::string(kOrganisationComplete),
                                                   "File Error|MS Word was not found or " + cover + " was not found."}));
    EXPECT_EQ(f.ui.messages.shown.back().icon, MsgIcon::Exclamation);
    EXPECT_EQ(f.program.design.ModelingStep, 8);
    EXPECT_FALSE(f.folder.exists("ACME.DSG"));
}

// The cover opened and the desktop's application gave up on it later: the report is done (marked
// and saved), and the cover's failure message comes when the application gives up.
TEST(ReportDriver, ACoverGivenUpLaterIsReportedThen) {
    Driver f;
    f.program.design.DesignPath = f.folder.file("ACME.DSG");
    EXPECT_TRUE(f.print(kCompleteReport));
    // At this point the opening still counts as a success, so there is no error box yet.
    EXPECT_EQ(f.boxes().size(), 1u);
    EXPECT_EQ(f.program.design.ModelingStep, 9);
    EXPECT_TRUE(f.folder.exists("ACME.DSG"));
    // Fails the first opened document after PrintReport has returned. The message therefore has to
    // carry the cover's path itself and not lean on anything local to the call.
    ASSERT_TRUE(f.ui.documents.failLater(0));
    const std::string cover = f.folder.file("COVER.DOC");
    EXPECT_EQ(f.boxes(), (std::vector<std::string>{"Report Organization|" + std::string(kOrganisationComplete),
                                                   "File Error|MS Word was not found or " + cover + " was not found."}));
    EXPECT_EQ(f.ui.messages.shown.back().icon, MsgIcon::Exclamation);
}

TEST(ReportDriver, NoDesignFileMeansNothingIsSaved) {
    Driver f;
    f.program.design.DesignPath = "";
    EXPECT_TRUE(f.print(kTechnicalPagesOnly));
    // The step is raised in memory although there is no file to write, and the one box below is
    // the usual advice on the pages: no question about a file name is asked.
    EXPECT_EQ(f.program.design.ModelingStep, 9);
    EXPECT_EQ(f.boxes().size(), 1u);
}

TEST(ReportCommand, MarksTheDesignReportedOnlyWhenACopyPrintedAndRefreshesTheMenus) {
    // The starting step is 8. It moves to 9 for a printed copy, and stays for a cancelled prompt,
    // a negative count and a job that fails at its end.
    struct Case {
        std::optional<std::string> copies;
        bool failingEnd;
        Integer step;
    } cases[] = {{std::string("1"), false, 9}, {std::nullopt, false, 8}, {std::string("-1"), false, 8},
                 {std::string("1"), true, 8}};
    for (const Case &c : cases) {
        Driver f;
        test::FailingEndPrinter failing;
        // Must be in place before the command runs, as the report prints through this pointer.
        if (c.failingEnd) f.program.services.printer = &failing;
        f.ui.messages.inputs = {c.copies};
        PrintReportCommand(f.program, kTechnicalPagesOnly);
        EXPECT_EQ(f.program.design.ModelingStep, c.step) << c.copies.value_or("(cancel)") << c.failingEnd;
        // The menus are set once per command, also when nothing was printed.
        EXPECT_EQ(f.ui.mainWindow.menusSet, 1);
    }
}

TEST(ReportDriver, APrinterFaultInEachSectionGivesItsMessageAndGoesOnOrStops) {
    const std::string org = "Report Organization|" + std::string(kOrganisationComplete);
    // The first two faults, in the preparation and on the cover pages, stop the report: one box,
    // no advice on the pages and a false result. From the Appendix B page on, a fault costs just
    // its own section, and the advice still follows.
    struct Case {
        const char *trigger;
        bool once;
        std::vector<std::string> boxes;
        const char *printedAfter;     // a text still printed after the failure (may be null)
        const char *notPrinted;       // a text of the failed section's rest
        int pageOfPrintedAfter;
        bool printed;
    } cases[] = {
        {"Sample Acoustical Consultants", true,
         {"Printing Error|Error Printer error occurred on line 0. Printing being terminated."}, nullptr, "MARCH 5, 2009",
         0, false},
        {"MARCH 5, 2009", true, {"Print Error|Error Printer error occurred. Could not print report."}, nullptr,
         "APPENDIX A", 0, false},
        {"APPENDIX B", false, {"Print Error|Error Printer error occurred. Could not print report front page data.", org},
         "UNIVERSAL PRIVACY", "TECHNICAL DATA", 3, true},
        {"Background Spectrum Overall", false,
         {"Print Error|Error Printer error occurred. Could not print masking spectrum data.", org}, "UNIVERSAL PRIVACY",
         "DESIRED ONE OCTAVE BAND MASKING SPECTRUM", 4, true},
        {"UNIVERSAL PRIVACY", false,
         {"Print Error|Error Printer error occurred. Could not print universal privacy data.", org},
         "RADIUS OF DISTRACTION (PARTIAL PRIVACY)", "Privacy Index", 4, true},
        {"RADIUS OF DISTRACTION (PARTIAL", false,
         {"Printing Error|Error Printer error occurred. Could not print partial privacy data.", org},
         "OVERALL OFFICE DESCRIPTION", "Background Sound Level: 38 dBA", 5, true},
        {"OVERALL OFFICE DESCRIPTION", false,
         {"Printing Error|Error Printer error occurred. Could not print office design data.", org}, nullptr,
         "SPEECH PRIVACY RESULTS", 0, true},
    };
    for (const Case &c : cases) {
        Driver f;
        test::TripPrinter trip;
        trip.trigger = c.trigger;
        trip.once = c.once;
        f.program.services.printer = &trip;
        EXPECT_EQ(f.print(kCompleteReport), c.printed) << c.trigger;
        EXPECT_EQ(f.boxes(), c.boxes) << c.trigger;
        // A text that comes later in the failed section must be missing, which shows that the
        // section was left at the fault and not resumed.
        EXPECT_EQ(test::findText(trip.ops, c.notPrinted), nullptr) << c.trigger;
        if (c.printedAfter) {
            // Without faults the office description is on sheet 6. When the radius page fails, its
            // break is lost and the description lands on sheet 5. Universal privacy stays on sheet
            // 4 after a failed masking spectrum, because the two share that sheet anyway.
            const test::PrintOp *after = test::findText(trip.ops, c.printedAfter);
            ASSERT_NE(after, nullptr) << c.trigger;
            // The failed section's page break is dropped: the next one shares its sheet.
            EXPECT_EQ(after->page, c.pageOfPrintedAfter) << c.trigger;
        }
        // The job is closed even when the report stops early, so that the sheets already printed
        // are sent.
        EXPECT_EQ(countOf(trip.ops, test::PrintOp::EndDoc), 1) << c.trigger;
    }
}

TEST(ReportDriver, AStopOnALaterCopyStillSendsTheCopiesBeforeItButOpensAndSavesNothing) {
    struct Case {
        Integer kind;
        const char *trigger;  // a text of the second copy's cover pages
        const char *message;
    } cases[] = {
        {kCoverPagesOnly, "APPENDIX A", "Print Error|Error Printer error occurred. Could not print report."},
        {kCompleteReport, "Sample Acoustical Consultants",
         "Printing Error|Error Printer error occurred on line 0. Printing being terminated."},
    };
    for (const Case &c : cases) {
        Driver f;
        test::TripPrinter trip;
        trip.trigger = c.trigger;
        // The first copy's Appendix A page, or the owner's name in the heading and the footer of
        // each of its six sheets.
        trip.skip = c.kind == kCoverPagesOnly ? 1 : 12;
        // One fault is enough: it has to fall in the second copy, after the first has gone through
        // whole.
        trip.once = true;
        f.program.services.printer = &trip;
        f.program.design.DesignPath = f.folder.file("ACME.DSG");
        f.ui.messages.inputs = {std::string("2")};
        PrintReportCommand(f.program, c.kind);
        EXPECT_EQ(f.boxes(), std::vector<std::string>{c.message}) << c.trigger;
        // The finished first copy is enough to mark the design as reported, yet the mark stays in
        // memory because the stop skips saving.
        EXPECT_EQ(f.program.design.ModelingStep, 9) << c.trigger;
        EXPECT_EQ(countOf(trip.ops, test::PrintOp::EndDoc), 1) << c.trigger;
        EXPECT_TRUE(f.ui.documents.opened.empty()) << c.trigger;
        EXPECT_FALSE(f.folder.exists("ACME.DSG")) << c.trigger;
    }
}

TEST(ReportDriver, AFailedEndOfTheJobIsReportedOnceAndNothingOpensOrSaves) {
    Driver f;
    test::FailingEndPrinter failing;
    f.program.services.printer = &failing;
    f.program.design.DesignPath = f.folder.file("ACME.DSG");
    // The advice, the cover and the saving come after the end of the job, so a failure there
    // prevents them and makes the result false.
    EXPECT_FALSE(f.print(kCompleteReport));
    // Comparing the whole list also shows that the fault is not reported a second time on the way
    // out.
    EXPECT_EQ(f.boxes(), std::vector<std::string>{
                             "Printing Error|Error Printer error occurred on line 78. Printing being terminated."});
    EXPECT_TRUE(f.ui.documents.opened.empty());
    EXPECT_FALSE(f.folder.exists("ACME.DSG"));
}

TEST(ReportDriver, AFailedSectionOfOneCopyLeavesTheNextCopyWhole) {
    Driver f;
    test::TripPrinter trip;
    // This text belongs to the office description, the last section of a copy, so the fault
    // strikes just before the second copy begins.
    trip.trigger = "The critical path was:";
    trip.once = true;
    f.program.services.printer = &trip;
    EXPECT_TRUE(f.print(kTechnicalPagesOnly, "2"));
    EXPECT_EQ(f.boxes()[0], "Printing Error|Error Printer error occurred. Could not print office design data.");
    // The second copy starts on the sheet of the failed one and prints its comments.
    int comments = 0;
    for (const auto &op : trip.texts()) comments += op.text == "COMMENTS AND RECOMMENDATIONS";
    // The first copy broke off before its comments, so the one heading comes from the second.
    EXPECT_EQ(comments, 1);
    EXPECT_EQ(test::findText(trip.ops, "TECHNICAL DATA")->page, 1);
    std::vector<int> technicalData;
    for (const auto &op : trip.texts())
        if (op.text == "TECHNICAL DATA") technicalData.push_back(op.page);
    // A whole copy of the technical pages takes four sheets, which would start the second on sheet
    // 5. The page break lost with the failed section brings it forward to sheet 4.
    EXPECT_EQ(technicalData, (std::vector<int>{1, 4}));
}
