// Paging over masking: the articulation index of paging over masking, the raise to 0.9, the
// masking by equalization step (the measured average worked out again for a reopened design),
// the settings list, the window from its refusal to its report, and the speaking level kept
// from one opening to the next.

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/BandUtils.h"
#include "core/DefaultFactors.h"
#include "core/DesignFile.h"
#include "measurement/MeasurementWindows.h"
#include "measurement/Paging.h"
#include "measurement/PagingModel.h"
#include "measurement/PagingReport.h"
#include "platform/ShowForm.h"
#include "support/SampleDesigns.h"
#include "support/SharedConstants.h"
#include "support/qt_PdfReadBack.h"
#include "support/qt_WindowFixture.h"
#include "MeasurementWindowFixtures.h"

namespace calyx {
namespace {

using test::constants;
using test::PageFixture;

// Fills bands 14 to 42, the range the paging spectrum covers, which is wider than the 22 to 39
// (160 Hz to 8000 Hz) used for dBA levels. A constant level makes band-by-band results easy to
// work out by hand.
BandSpectrum flat(float level) {
    BandSpectrum s;
    for (int b = 14; b <= 42; ++b) s(b) = level;
    return s;
}

// With flat spectra the excess of paging over masking is the same in each band, so the index is
// that excess times the summed band weights. The expected values have two decimals and are
// compared as floats, so 0.333 has to come back rounded to 0.33.
TEST(PagingArticulation, CountsOnlyThePagingAboveTheMaskingUpTo30Decibels) {
    struct Case {
        const char *name;
        float paging, masking;
        float ai;
    } cases[] = {
        {"below the masking", 40, 50, 0.0f},
        {"level with it", 50, 50, 0.0f},
        {"10 dB above", 60, 50, 0.33f},   // 10 x 0.0333 = 0.333
        {"30 dB above", 80, 50, 1.0f},    // 30 x 0.0333 = 0.999 -> 1.00
        {"far above", 200, 50, 1.0f},
    };
    // The case at 200 dB has an excess of 150 dB but still expects 1.0, which holds the 30 dB cap
    // in place.
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(PagingAI(constants(), flat(c.paging), flat(c.masking)), c.ai) << c.name;
}

// The raise lifts the whole spectrum by 1 dB a step and calls back after the start and after each
// step. Recording the index in the callback gives both the number of steps and the path to 0.9, so
// the final spectrum can be predicted band by band.
TEST(PagingRaise, StartsFromTheSettingsAtTheMaskingsLevelAndStopsAt09) {
    struct Case {
        const char *name;
        BandSpectrum masking;
    } cases[] = {
        {"a typical masking", [] {
             // Level at 48 dB up to band 27 (500 Hz), then falling 1.5 dB a band: band 39 ends at
             // 48 - 18 = 30 dB.
             BandSpectrum s;
             for (int b = 22; b <= 39; ++b) s(b) = b <= 27 ? 48.0f : 48.0f - 1.5f * static_cast<float>(b - 27);
             return s;
         }()},
        {"an average of no data", BandSpectrum{}},
        {"a steep treble", [] {
             BandSpectrum s;
             // Rises from 30 dB at band 22 to 64 dB at band 39, the opposite tilt to the typical
             // masking, so the treble decides how many steps are needed.
             for (int b = 22; b <= 39; ++b) s(b) = 30.0f + 2.0f * static_cast<float>(b - 22);
             return s;
         }()},
    };
    for (const Case &c : cases) {
        // Declared inside the loop, so no case starts from the spectrum or the level of the one
        // before it.
        BandSpectrum paging;
        Single level = 0, ai = 0;
        std::vector<Single> shown;
        // The masking's own A-weighted level is the base to which settings and shape are added. It
        // is worked out here separately, so the check does not lean on the function's own figure.
        const Single m = CalcDBA(constants(), 22, 39, c.masking);
        // The callback reads ai through a reference, so this works only because the function
        // writes the new index before it calls back.
        ASSERT_TRUE(SetPagingSpectrum(constants(), c.masking, paging, level, ai, [&] { shown.push_back(ai); }))
            << c.name;
        // The first entry belongs to the start, so four entries mean three steps. The cast comes
        // before the subtraction to keep the arithmetic signed.
        const int steps = static_cast<int>(shown.size()) - 1;
        for (int b = 14; b <= 42; ++b)
            EXPECT_FLOAT_EQ(paging(b), constants().PageSetting(b) + m + constants().PageShape(b) + steps) << c.name << b;
        // Together with the next check this pins the stop to the first index that reaches 0.9: the
        // last value is there, and the earlier ones are not.
        EXPECT_GE(ai, 0.9f) << c.name;
        for (int i = 0; i < steps; ++i) EXPECT_LT(shown[static_cast<std::size_t>(i)], 0.9f) << c.name;
        // The level handed back is that of the raised spectrum over bands 22 to 39, not that of
        // the start or of the masking.
        EXPECT_FLOAT_EQ(level, CalcDBA(constants(), 22, 39, paging)) << c.name;
    }
    // A start that already reaches 0.9 makes no step: a masking loud only at 160 Hz, which
    // counts nothing for speech, puts the start far above it everywhere else.
    BandSpectrum rumble;
    rumble(22) = 100;
    BandSpectrum paging;
    Single level = 0, ai = 0;
    int shows = 0;
    ASSERT_TRUE(SetPagingSpectrum(constants(), rumble, paging, level, ai, [&] { ++shows; }));
    // One call is the start alone, so no step was made.
    EXPECT_EQ(shows, 1);
    EXPECT_FLOAT_EQ(ai, 1.0f);
}

// The equalization step chooses the source of the masking: 1 takes the model, 3 the fixed
// spectrum, 2 the average of the measured tests. The three sources hold different levels, so a
// wrong choice shows in the value. Step 2 comes last because it writes into the design.
TEST(PagingMasking, FollowsTheStepAndWorksOutTheMeasuredAverageAgain) {
    Program p;
    InitConstants(p.constants, p.defaults);
    DesignRecord &d = p.design;
    d.ModelMasking = flat(45);
    d.EqFixed = flat(47);
    d.MaskTestCount = 2;
    for (int b = 22; b <= 39; ++b) {
        d.MaskTest(1)(b) = 60;
        // A zero stands for a missing value here, so band 30 has to be averaged over test 1 alone.
        d.MaskTest(2)(b) = b == 30 ? 0.0f : 70;  // no value in one band of test 2
    }
    d.EqualizationStep = 1;
    EXPECT_EQ(PageMaskingOf(p)(30), 45);
    d.EqualizationStep = 3;
    EXPECT_EQ(PageMaskingOf(p)(30), 47);
    d.EqualizationStep = 2;
    // At band 22 the mean of 10^6 and 10^7 is 5.5 x 10^6, or 67.4 dB. At band 30 the single value
    // 60 stands; counting the zero as a second test would halve the energy and give 57.
    const BandSpectrum average = PageMaskingOf(p);
    EXPECT_FLOAT_EQ(average(22), 67.4f) << "energy average of 60 and 70, to 0.1 dB";
    EXPECT_FLOAT_EQ(average(30), 60.0f) << "a band without a value in one test";
    EXPECT_FLOAT_EQ(d.MaskAvg(22), 67.4f) << "kept in the design";
    // An average that the equalization window committed stands as it is.
    d.MaskAvg(22) = 66.0f;
    // The tests still hold 60 and 70, which would give 67.4 again, so 66.0 can only come from the
    // stored average.
    EXPECT_FLOAT_EQ(PageMaskingOf(p)(22), 66.0f);
}

// The 21 entries are one heading, 18 bands and two filter lines. Entry k from 1 to 18 belongs to
// band 21 + k, so entry 11 is band 32, 1600 Hz.
TEST(PagingList, ListsTheSettingsAndTheFilters) {
    const auto items = PageListItems(constants());
    // The size is asserted because the lines below index the list up to 20.
    ASSERT_EQ(items.size(), 21u);
    EXPECT_EQ(items[0], "KQ Page Spectrum Settings");
    EXPECT_EQ(items[1], "160  0");
    EXPECT_EQ(items[10], "1250  0");
    EXPECT_EQ(items[11], "1600  -1");
    EXPECT_EQ(items[18], "8000  -13");
    EXPECT_EQ(items[19], "High pass frequency = 100");
    EXPECT_EQ(items[20], "Low pass frequency = 5000");
}

// ---- the report ----

TEST(PagingReport, LaysOutTheSettingsWithAndWithoutAFile) {
    ClientRecord client;
    client(1) = "QUIET OFFICES";
    client(8) = "Third floor";
    client(9) = "3/5/2009";
    // A blank title stands for a design without a file. The report then leaves out the client
    // lines and moves the rest up.
    for (const char *title : {"ROOM.DSG", "  "}) {
        test::RecordingPrinter printer;
        test::ScriptedMessages messages;
        PrintPageReport(printer, &messages, constants(), client, title, 71.4f);
        EXPECT_TRUE(messages.shown.empty());
        const auto texts = printer.texts();
        const bool file = std::string(title) != "  ";
        // The expected positions come from the same column function as the report, which derives
        // them from the printer's width. The unit u of 144 puts the first column at 5 u = 720.
        const PageReportColumns col = pageReportColumns(printer.scaleWidth());
        EXPECT_EQ(col.u, 144);
        EXPECT_EQ(col.X(22), 720);
        EXPECT_EQ(col.X(23), 720 + 533) << "3.7 u = 532.8, rounded";
        const test::PrintOp *heading = textAt(texts, "PAGING EQUALIZATON REPORT");
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->size, 16);
        EXPECT_TRUE(heading->bold);
        EXPECT_DOUBLE_EQ(heading->y, 650);
        // Compares presence with the file flag, so the line must be there with a file and must be
        // missing without one.
        EXPECT_EQ(textAt(texts, "Client: QUIET OFFICES") != nullptr, file) << title;
        EXPECT_EQ(textAt(texts, "Description: Third floor") != nullptr, file);
        EXPECT_EQ(textAt(texts, "Date: 3/5/2009") != nullptr, file);
        // The client block takes 1000 units of height. The settings heading therefore stands at
        // 2450 with a file and at 1450 without one.
        const double y = file ? 1650 : 650;
        const test::PrintOp *settings = textAt(texts, "1/3 OCTAVE BAND PAGING SPECTRUM SETTINGS IN KQ UNIT");
        ASSERT_NE(settings, nullptr);
        EXPECT_DOUBLE_EQ(settings->y, y + 800);
        EXPECT_TRUE(settings->bold);
        const test::PrintOp *f160 = textAt(texts, " 160 ");
        ASSERT_NE(f160, nullptr);
        EXPECT_DOUBLE_EQ(f160->x, 720);
        EXPECT_DOUBLE_EQ(f160->y, y + 1100);
        const test::PrintOp *s8000 = textAt(texts, "-13 ");
        ASSERT_NE(s8000, nullptr);
        // The setting of 8000 Hz is printed one unit to the right of its column's start, unlike
        // the 160 Hz label, which sits exactly on column 22.
        EXPECT_DOUBLE_EQ(s8000->x, static_cast<double>(col.X(39) + col.u));
        EXPECT_GT(s8000->y, y + 1100) << "the settings on the next line";
        const test::PrintOp *last = textAt(texts, "Overall paging level for good intelligibility: 71 dBA.");
        ASSERT_NE(last, nullptr);
        EXPECT_DOUBLE_EQ(last->x, 720);
        EXPECT_NE(textAt(texts, "Lowpass filter slope: -12 dB/octave."), nullptr);
        // The document must be closed as the last operation, after the filter lines and the
        // overall level.
        EXPECT_EQ(printer.ops.back().kind, test::PrintOp::EndDoc);
    }
}

TEST(PagingReport, AFailingPrinterIsReportedAndPrintedToPdfItReadsBack) {
    ClientRecord client;
    client(1) = "QUIET OFFICES";
    // This printer fails as the report is finished; the failure has to end in one message box and
    // must not escape from the report function.
    test::FailingEndPrinter failing;
    test::ScriptedMessages messages;
    PrintPageReport(failing, &messages, constants(), client, "ROOM.DSG", 70);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Print Error");

    // The check stands after the failing-printer half, so that half still runs on a machine
    // without the PDF tools.
    if (!test::pdfToolsPresent()) GTEST_SKIP() << "poppler-utils missing";
    // The folder and the PDF in it are deleted when this object goes out of scope, so the reading
    // back has to happen within the test.
    QTemporaryDir dir;
    auto printer = QtPrinter::pdfOnly(dir.path().toStdString());
    // 68.6 is printed as 69, which shows rounding to the nearest whole decibel rather than cutting
    // off.
    PrintPageReport(*printer, &messages, constants(), client, "ROOM.DSG", 68.6f);
    const test::PdfReadBack pdf(printer->lastOutput());
    const std::string text = pdf.text();
    for (const char *expected : {"PAGING EQUALIZATON REPORT", "Client: QUIET OFFICES", "KQ UNIT", "8000",
                                 "Overall paging level for good intelligibility: 69 dBA."})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

// ---- the window ----

TEST(PageWindow, RefusesToOpenBeforeEqualization) {
    PageFixture f;
    // Step 0 means that no masking has been chosen yet, so there is nothing to page over.
    f.program.design.EqualizationStep = 0;
    f.open(false);
    // Pending events are run first, so a window whose showing was only queued would be found by
    // the next check.
    QApplication::processEvents();
    EXPECT_EQ(test::openWindow("Page"), nullptr);
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text, "Equalize the masking system first, then the paging.");
    EXPECT_EQ(f.ui.messages.shown[0].title, "Paging Error");
    EXPECT_EQ(f.ui.messages.shown[0].icon, MsgIcon::Information);
    // The main window is disabled for the opening and must be enabled again after the refusal, or
    // the user would be locked out of the program.
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false, true}));
}

TEST(PageWindow, SetsThePagingAndShowsTheSpeakingLevelAgainOnReopening) {
    PageFixture f;
    DesignRecord &d = f.program.design;
    d.EqualizationStep = 1;
    for (int b = 22; b <= 39; ++b) d.ModelMasking(b) = b <= 27 ? 48.0f : 48.0f - 1.5f * static_cast<float>(b - 27);
    Page *w = f.open();
    EXPECT_EQ(w->windowTitle(), "Paging Over Masking");
    EXPECT_FALSE(f.child(w, "ListPage")->isVisible());
    EXPECT_TRUE(f.child<QLabel>(w, "DatAI")->text().isEmpty());
    EXPECT_TRUE(f.child<QLabel>(w, "DatPage")->text().isEmpty());
    // Before any calculation the graph holds the masking only.
    int cyan = 0, yellow = 0;
    // Counts drawing parts by colour: each comparison adds 1 when it holds. Yellow is the masking
    // and cyan the paging.
    for (const Primitive &p : w->model().PicErr.drawing()) {
        cyan += p.color == Rgb{0, 255, 255};
        yellow += p.color == Rgb{255, 255, 0};
    }
    EXPECT_EQ(cyan, 0);
    // Eighteen bands joined point to point make 17 segments.
    EXPECT_EQ(yellow, 17);
    const auto &texts = w->model().SurfaceTexts;
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front().text, "20");
    EXPECT_DOUBLE_EQ(texts.front().y, 120 + 2712 - 100);
    // The scale texts climb by 10 dB from 20, so entry 6 reads 80.
    EXPECT_EQ(texts[6].text, "80");

    // Taken before the click, so that the difference afterwards measures the waiting within the
    // calculation.
    const double before = f.ui.clock.now;
    QTest::mouseClick(f.child<QPushButton>(w, "CmdCalculate"), Qt::LeftButton);
    QApplication::processEvents();
    const std::string ai = f.child<QLabel>(w, "DatAI")->text().toStdString();
    EXPECT_GE(std::stod(ai), 0.9);
    // Kept as text, because the reopened window and the printed report are compared with exactly
    // what the user saw.
    const QString level = f.child<QLabel>(w, "DatPage")->text();
    EXPECT_FALSE(level.isEmpty());
    EXPECT_TRUE(f.child(w, "ListPage")->isVisible());
    EXPECT_EQ(f.child<QListWidget>(w, "ListPage")->count(), 21);
    EXPECT_GT(f.ui.clock.now - before, 0.5) << "the raise waits between its steps";
    // The masking level and the raise are common to both bands and cancel out. What remains is the
    // difference in shape, provided the settings at 160 Hz and 1000 Hz are equal and the shape at
    // 160 Hz is 0.
    EXPECT_FLOAT_EQ(d.PageSpectrum(30), d.PageSpectrum(22) + f.program.constants.PageShape(30));

    QTest::mouseClick(f.child<QPushButton>(w, "CmdDone"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(test::openWindow("Page"), nullptr);
    EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false, true}));

    Page *again = f.open();
    // The speaking level outlives the window, while the articulation index does not: its label is
    // empty until the next calculation.
    EXPECT_EQ(f.child<QLabel>(again, "DatPage")->text(), level);
    EXPECT_TRUE(f.child(again, "ListPage")->isVisible());
    EXPECT_TRUE(f.child<QLabel>(again, "DatAI")->text().isEmpty());

    // Prints without calculating again, so the report has to take the level kept from the first
    // opening.
    QTest::mouseClick(f.child<QPushButton>(again, "CmdPrt"), Qt::LeftButton);
    EXPECT_NE(textAt(f.printer.texts(), "Overall paging level for good intelligibility: " + level.toStdString() + " dBA."),
              nullptr);
}

TEST(PageWindow, AReopenedDesignPagesOverItsRecomputedMeasuredAverage) {
    PageFixture f;
    DesignRecord d = test::clientDesign("QUIET OFFICES", "Third floor");
    d.EqualizationStep = 2;
    d.MaskTestCount = 2;
    for (int b = 22; b <= 39; ++b) {
        d.MaskTest(1)(b) = 44;
        d.MaskTest(2)(b) = 46;
        // The energy average of 44 and 46 is 45.1, where an arithmetic mean would give 45.0. The
        // value goes into the record to show that saving drops it.
        d.MaskAvg(b) = 45.1f;
    }
    const std::string path = f.folder.file("ROOM.DSG");
    test::writeDesign(path, d);
    std::string title = "ROOM.DSG";
    // Starts at 1, so the 0 checked below must have been written by the load.
    Integer status = 1;
    LoadDesignFile(f.program, path, title, status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(f.program.design.MaskAvg(22), 0.0f) << "the file does not keep the average";
    // Opening the window makes the model fetch its masking, and with that the average is worked
    // out from the two loaded tests.
    Page *w = f.open();
    EXPECT_FLOAT_EQ(w->model().PageMasking(22), 45.1f);
    EXPECT_FLOAT_EQ(w->model().PageMasking(39), 45.1f);
}

}  // namespace
}  // namespace calyx
