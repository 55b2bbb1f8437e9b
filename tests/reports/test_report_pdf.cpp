// The design report printed to PDF and read back: the pages in order, their labels and texts.

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include "ReportFixture.h"
#include "reports/DatabasePrint.h"
#include "reports/PrintReport.h"
#include "support/qt_PdfReadBack.h"
#include "windowkit/WindowUtils.h"

using namespace calyx;

namespace {

// Gives the program a printer that writes PDF, so a test can print through the ordinary entry
// points and then read the document back. The printouts below each start from a new one, so
// changes to the design, queued answers and recorded documents do not carry over.
struct PdfReport : test::ReportFixture {
    explicit PdfReport(int design = 1) : ReportFixture(design) {
        pdf = QtPrinter::pdfOnly(dir.path().toStdString());
        // The services get the bare pointer while `pdf` keeps ownership, so the fixture must
        // outlive whatever prints through the program.
        program.services.printer = pdf.get();
    }
    // Prints a report of a kind with the given copies; the read-back of its document.
    test::PdfReadBack print(Integer kind, const std::string &copies = "1") {
        // The number of copies is answered from this list, so it must be filled before PrintReport
        // runs. Assigning the list drops any answer left from an earlier print.
        ui.messages.inputs = {copies};
        // EXPECT and not ASSERT: the fatal form returns without a value, which does not compile in
        // a function that returns the document.
        EXPECT_TRUE(PrintReport(program, kind));
        return test::PdfReadBack(pdf->lastOutput());
    }
    // Declared before `pdf`, hence destroyed after it: the printer is gone before the temporary
    // folder and the documents in it are removed.
    QTemporaryDir dir;
    std::unique_ptr<QtPrinter> pdf;
};

// Keeps images of the pages for a look when CALYX_SHOT_DIR names a folder.
void keepPages(const test::PdfReadBack &doc, const std::string &name) {
    // An unset variable and an empty one both read as empty, and then no folder is made and no
    // image is written.
    const QByteArray shots = qgetenv("CALYX_SHOT_DIR");
    if (shots.isEmpty()) return;
    QDir().mkpath(QString::fromLocal8Bit(shots));
    // Pages count from 1, as they do in the read-back, so the name "complete" gives
    // report-complete-page1.png first.
    for (int p = 1; p <= doc.pageCount(); ++p)
        doc.pageImage(p, 100).save(QString::fromLocal8Bit(shots) + QString("/report-%1-page%2.png").arg(name.c_str()).arg(p));
}

// A plain, case-sensitive search over the whole page, so text of the frame counts as much as text
// of the body.
bool has(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

// Runs of blanks as one: the text of a PDF spaces its words by where they stand.
std::string squeezed(const std::string &s) {
    // Drops a blank when the character kept last is also a blank: "a   b" becomes "a b". A run at
    // the start shrinks to one blank, and line breaks pass through unchanged.
    std::string out;
    for (char c : s)
        if (!(c == ' ' && !out.empty() && out.back() == ' ')) out += c;
    return out;
}

// Each part appears in the text, in this order (blanks compared as runs).
void expectInOrder(const std::string &pageText, const std::vector<std::string> &wanted, const std::string &where) {
    const std::string text = squeezed(pageText);
    // Where the next search begins. In "60 20 250" the part "60" is found at 0 and moves this to
    // 2, then "20" is found at 3 and moves it to 5. A part wanted twice must therefore stand in
    // the text twice.
    std::size_t at = 0;
    for (const std::string &w : wanted) {
        const std::string p = squeezed(w);
        const std::size_t found = text.find(p, at);
        EXPECT_NE(found, std::string::npos) << where << ": \"" << p << "\" missing or out of order";
        // After a miss the position stays put, so the remaining parts are still looked for and one
        // missing text gives one failure. Adding the length to npos would wrap around.
        if (found != std::string::npos) at = found + p.size();
    }
}

}  // namespace

TEST(ReportPdf, EachKindPrintsItsPagesInOrderWithLabelsOnTechnicalPagesOnly) {
    // Reading a PDF back relies on external tools; a machine without them skips the test and does
    // not fail it.
    if (!test::pdfToolsPresent()) GTEST_SKIP() << "poppler-utils missing";
    struct Case {
        Integer kind;
        std::vector<std::string> firstLines;  // a text that identifies each page, in order
        std::vector<std::string> labels;      // its label, or "" for none
        bool opensCover;
    } cases[] = {
        {kCompleteReport,
         {"using the", "RATING DEFINITIONS", "TECHNICAL DATA", "UNIVERSAL PRIVACY", "RADIUS OF DISTRACTION (PARTIAL",
          "OVERALL OFFICE DESCRIPTION"},
         {"", "", "", "B-1", "B-2", "B-3"},
         true},
        {kCoverPagesOnly, {"using the", "RATING DEFINITIONS"}, {"", ""}, true},
        {kTechnicalPagesOnly,
         {"TECHNICAL DATA", "UNIVERSAL PRIVACY", "RADIUS OF DISTRACTION (PARTIAL", "OVERALL OFFICE DESCRIPTION"},
         {"", "B-1", "B-2", "B-3"},
         false},
    };
    for (const Case &c : cases) {
        PdfReport f;
        // A cover of the test's own, so the list of opened documents tells a chosen cover from the
        // default one checked at the end.
        f.program.design.CoverDocument = f.folder.file("COVER2.DOC");
        const test::PdfReadBack doc = f.print(c.kind);
        // Fatal, because the loop below indexes the expected texts by page number and a surplus
        // page would read past their end.
        ASSERT_EQ(doc.pageCount(), static_cast<int>(c.firstLines.size())) << c.kind;
        // At 72 points to the inch this is 8.5 by 11 inches, upright.
        EXPECT_EQ(doc.pageSizePoints(1), QSizeF(612, 792));
        for (int p = 1; p <= doc.pageCount(); ++p) {
            const std::string text = doc.pageText(p);
            EXPECT_TRUE(has(text, c.firstLines[p - 1])) << c.kind << " page " << p;
            EXPECT_TRUE(has(text, "Sample Acoustical Consultants")) << "frame of page " << p;
            const std::string &label = c.labels[p - 1];
            // An unlabelled page may not contain "B-" anywhere, not just where a label would
            // stand. For the technical pages alone, page 1 has no label and page 2 must show B-1.
            if (label.empty()) EXPECT_FALSE(has(text, "B-")) << c.kind << " page " << p;
            else EXPECT_TRUE(has(text, label)) << c.kind << " page " << p;
        }
        // Comparing the whole list also proves that the cover was opened once and nothing else
        // with it.
        if (c.opensCover) EXPECT_EQ(f.ui.documents.opened, std::vector<std::string>{f.folder.file("COVER2.DOC")});
        else EXPECT_TRUE(f.ui.documents.opened.empty());
    }
    // Without a chosen cover document the shipped one opens.
    PdfReport f;
    f.print(kCoverPagesOnly);
    // Checked first, so that the name compared next belongs to a document that is really in the
    // folder.
    ASSERT_TRUE(f.folder.exists("COVER.DOC"));
    EXPECT_EQ(f.ui.documents.opened, std::vector<std::string>{f.folder.file("COVER.DOC")});
}

TEST(ReportPdf, CompleteReportOfTwoCopiesShowsEachTechnicalPageInOrder) {
    if (!test::pdfToolsPresent()) GTEST_SKIP() << "poppler-utils missing";
    PdfReport f;
    const test::PdfReadBack doc = f.print(kCompleteReport, "2");
    // Saved ahead of the page count check, so the images are there to look at even when that check
    // ends the test.
    keepPages(doc, "complete");
    ASSERT_EQ(doc.pageCount(), 12);
    for (int copy = 0; copy < 2; ++copy) {
        // The copies come one whole report after the other, six pages each: page B-1 is page 4 in
        // the first copy and page 10 in the second.
        const int first = 6 * copy;
        expectInOrder(doc.pageText(first + 1), {"MARCH 5, 2009", "SPEECH PRIVACY ANALYSIS", "for", "Acme Insurance",
                                                "using the", "Version 2.0"},
                      "title page");
        expectInOrder(doc.pageText(first + 2), {"APPENDIX A", "RATING DEFINITIONS"}, "appendix A");
        expectInOrder(doc.pageText(first + 4),
                      {"B-1", "Background Spectrum Overall Level=38 dBA.", "Masking Spectrum Overall Level=48 dBA.",
                       "60", "20", "250", "4000", "DESIRED ONE OCTAVE BAND MASKING SPECTRUM",
                       "DESIRED ONE-THIRD OCTAVE BAND MASKING SPECTRUM", "160", "8000", "BACKGROUND SOUND SPECTRUM",
                       "OVERALL SOUND ATTENUATION SPECTRUM", "UNIVERSAL PRIVACY", "Confidential", "Normal",
                       "Transitional", "None", "Privacy Index", "Change", "Cumulative Cost", "Bare Room",
                       "Add Masking", "$48,250.75"},
                      "page B-1");
        // Both sides have their blanks squeezed before comparing, so the wide gaps in these texts
        // need not match the gaps read from the PDF.
        expectInOrder(doc.pageText(first + 5),
                      {"B-2", "RADIUS OF DISTRACTION (PARTIAL PRIVACY)", "Background Sound Level: 38 dBA",
                       "Masking Sound Level: 48 dBA", "RADIUS OF DISTRACTION",
                       "No Panels, Standard Ceiling, No Masking 45 Feet",
                       "Line-of-Sight,    Design Ceiling,     Masking 8 Feet",
                       "Reduction in Area of Distraction by adding Masking: 628 Square Feet"},
                      "page B-2");
        expectInOrder(doc.pageText(first + 6),
                      {"B-3", "OVERALL OFFICE DESCRIPTION", "The open office area is 5000 sq ft.",
                       "The total office area is 6200 sq ft.", "The ceiling type is Ceilco  Quiet Tile",
                       "The floor is wear resistant carpet.  NRC=0.30.", "WORKSTATION/OFFICE PAIR DESCRIPTION",
                       "Office Type:", "The talker office is 8.0 ft by 8.0 ft  Area: 64.0 sq ft.",
                       "A wall runs behind the talker workstation.", "The talker is seated and facing toward Listener.",
                       "The listener is standing and facing toward talker.", "Heights are: Separating panel 60",
                       "SPEECH PRIVACY RESULTS", "The goal was a Privacy Index of 80.",
                       "The speech privacy goal was achieved with this design.",
                       "The radius of distraction without masking was 25 feet.",
                       "The change in radius reduced the area of distraction by 628 square feet.",
                       "The sound masking spectrum was calculated automatically by the program.",
                       "The critical path was:", "COMMENTS AND RECOMMENDATIONS",
                       "The masking level is marginally high in the open office.",
                       "The masking level should be reduced to at least 47 dBA in the open office."},
                      "page B-3");
    }
}

TEST(ReportPdf, WithoutRadiusResultsTheOfficePageIsB2) {
    if (!test::pdfToolsPresent()) GTEST_SKIP() << "poppler-utils missing";
    // This design yields no radius page. The labels number the pages that are printed, so the
    // office description moves up from B-3 to B-2.
    PdfReport f(3);
    const test::PdfReadBack doc = f.print(kTechnicalPagesOnly);
    ASSERT_EQ(doc.pageCount(), 3);
    expectInOrder(doc.pageText(3), {"B-2", "OVERALL OFFICE DESCRIPTION", "COMMENTS AND RECOMMENDATIONS"}, "office");
    // Looks through the whole document, since the radius heading must not turn up on another page
    // either.
    EXPECT_FALSE(has(doc.text(), "RADIUS OF DISTRACTION"));
}

TEST(ReportPdf, ClosedOfficesPrintTheirSentencesAndTheEqualizationTable) {
    if (!test::pdfToolsPresent()) GTEST_SKIP() << "poppler-utils missing";
    PdfReport f(2);
    DesignRecord &d = f.program.design;
    // Step 2 makes the measured masking spectrum the one in the equalization table, which is why
    // MeasMasking is filled below.
    d.EqualizationStep = 2;
    d.ModelPrivacyGoal = 1;
    // An AI goal of 0.05 stands for a Privacy Index goal of 95. The index of 82 misses it, so the
    // advice for critical path 43, about office doors, is printed.
    d.ModelAIGoal = 0.05f;
    d.PrivacyIndex = 82;
    d.CriticalPath = 43;
    // Fills 18 bands, falling by half a decibel each: band 22 gets 40.5 and band 39 gets 40.5 -
    // 8.5 = 32. These two ends are looked for after the column heads 160 and 8000.
    for (int b = 22; b <= 39; ++b) d.MeasMasking(b) = 40.5f - 0.5f * (b - 22);
    const test::PdfReadBack doc = f.print(kTechnicalPagesOnly);
    keepPages(doc, "closed");
    ASSERT_EQ(doc.pageCount(), 4);
    expectInOrder(doc.pageText(2), {"UNIVERSAL PRIVACY", "The initial Privacy Index was 62", "The final Privacy Index was 82"},
                  "page B-1");
    expectInOrder(doc.pageText(4),
                  {"B-3", "The wall type is Drywall Inc W-45", "One or both of the offices have an open door.",
                   "Heights are: Separating wall 108 in.  Talker wing walls 108 in.  Listener wing walls 108 in.",
                   "The speech privacy goal was NOT achieved with this design.",
                   // The advice is longer than a line: its rest is indented on the next.
                   "To improve speech privacy close office doors or add acoustical panels to hallway wall opposite",
                   "doors.",
                   "COMMENTS AND RECOMMENDATIONS", "The masking level is",
                   "The masking system was equalized to the spectrum determined from Interzone measurements.",
                   "SYSTEM EQUALIZATON SPECTRUM", "160", "8000", "40.5", "32"},
                  "page B-3");
}

// A report or a database printout after a window printout ("Prt Form") has the sheets it has
// without one. The report, laid out for an upright sheet, prints portrait whatever orientation
// the printer is set to; the database printouts follow the orientation chosen in Printer
// Settings; a window printout turns its own sheet only.
TEST(PrintoutOrientation, AReportOrDatabasePrintoutAfterAWindowPrintoutKeepsItsSheets) {
    if (!test::pdfToolsPresent()) GTEST_SKIP() << "poppler-utils missing";
    enum Printout { Technical, Complete, Databases };
    enum Before { Nothing, WideWindow, TallWindow };
    const QSizeF portrait(612, 792), landscape(792, 612);
    // Prints what a case asks for, after what it asks for first; the sheets of the printout.
    auto sheets = [](Printout printout, PageOrientation chosen, Before before) {
        // One fixture per call, so the window printout and the printout after it share a printer,
        // while separate calls share nothing.
        PdfReport f;
        f.pdf->setOrientation(chosen);  // as Change Printer Orientation leaves it
        if (before != Nothing) {
            QWidget window;
            window.setWindowTitle("SOUND ATTENUATION ANALYSIS");
            // The shape of the window decides its sheet, whatever orientation is chosen: 800 by
            // 300 gives a landscape sheet, 300 by 500 a portrait one.
            window.resize(before == WideWindow ? QSize(800, 300) : QSize(300, 500));
            window.show();
            // Declared after its parent, so it is destroyed first and the window does not try to
            // delete an object on the stack.
            QLabel note(&window);
            printForm(&window, &note, f.program);
            // Read here because the next printout replaces what lastOutput refers to.
            const std::vector<QSizeF> form = test::PdfReadBack(f.pdf->lastOutput()).pageSizesPoints();
            EXPECT_EQ(form, std::vector<QSizeF>{before == WideWindow ? QSizeF(792, 612) : QSizeF(612, 792)})
                << "the window printout's own sheet";
        }
        if (printout == Databases) {
            PrintDataBases(f.program, kPrintAllDatabases);
        } else {
            f.ui.messages.inputs = {std::string("1")};
            EXPECT_TRUE(PrintReport(f.program, printout == Technical ? kTechnicalPagesOnly : kCompleteReport));
        }
        // A report printed portrait while landscape is chosen must leave the setting at landscape.
        EXPECT_EQ(f.pdf->orientation(), chosen) << "the orientation Printer Settings lists afterwards";
        return test::PdfReadBack(f.pdf->lastOutput()).pageSizesPoints();
    };
    struct Case {
        const char *what;
        Printout printout;
        PageOrientation chosen;
        std::size_t pages;  // 0: as many as without a window printout before
        QSizeF sheet;
    } cases[] = {
        {"technical pages", Technical, PageOrientation::Portrait, 4, portrait},
        {"technical pages, landscape chosen", Technical, PageOrientation::Landscape, 4, portrait},
        {"complete report", Complete, PageOrientation::Portrait, 6, portrait},
        {"complete report, landscape chosen", Complete, PageOrientation::Landscape, 6, portrait},
        {"databases, all", Databases, PageOrientation::Portrait, 11, portrait},
        {"databases, all, landscape chosen", Databases, PageOrientation::Landscape, 0, landscape},
    };
    for (const Case &c : cases) {
        // The sheets without a window printout are the yardstick; the runs below must match them
        // in number and in size.
        const std::vector<QSizeF> alone = sheets(c.printout, c.chosen, Nothing);
        if (c.pages > 0) {
            EXPECT_EQ(alone.size(), c.pages) << c.what;
        }
        EXPECT_EQ(alone, std::vector<QSizeF>(alone.size(), c.sheet)) << c.what;
        // Both shapes are needed: the wide window prints landscape and the tall one portrait, so a
        // leftover of either orientation would show in one of the cases.
        for (const Before before : {WideWindow, TallWindow}) {
            const std::vector<QSizeF> after = sheets(c.printout, c.chosen, before);
            EXPECT_EQ(after, alone) << c.what << (before == WideWindow ? ", after a wide" : ", after a tall")
                                    << " window's printout";
        }
    }
}
