// Pictures of the measurement windows: office received spectra of three tests and the detail
// of one of them, the equalization from the measured data through the fit to the compact
// column, the fixed spectrum chooser, the file numbers of a download, and the paging over the
// equalized masking.

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "Shots.h"
#include "measurement/MeasurementWindowFixtures.h"
#include "platform/QtSerialPort.h"

namespace calyx::test {
namespace {

using shots::save;
using M = MeasurementMode;

TEST(MeasurementWindows, OfficeReceivedWithThreeTests) {
    MeasurementWindowFixture f;
    const float tests[3][18] = {
        {58, 60, 61, 63, 62, 60, 58, 57, 55, 53, 51, 49, 47, 45, 43, 41, 39, 37},
        {57, 59, 62, 62, 61, 61, 59, 56, 54, 52, 50, 48, 46, 44, 42, 40, 38, 35},
        {59, 61, 60, 64, 63, 59, 57, 58, 56, 54, 52, 50, 48, 46, 44, 42, 40, 38},
    };
    // Tests and bands count from 1 here while the table counts from 0, and the 18 columns go to
    // bands 22 to 39. For t = 2 and s = 5, band 26 of the second test gets tests[1][4], which is
    // 61.
    for (int t = 1; t <= 3; ++t)
        for (int s = 1; s <= 18; ++s) f.program.design.ReceivedTest(t)(s + 21) = tests[t - 1][s - 1];
    f.program.design.ReceivedTestCount = 3;
    auto *w = f.open(M::OfficeReceived, 6400, 8300);
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    QApplication::processEvents();
    save(w, "measurement-office-received.png");
}

TEST(MeasurementWindows, OfficeReceivedTestDetail) {
    WindowFixture f;
    QtSerialPorts ports(f.folder.path());
    f.program.services.serial = &ports;
    registerMeasurementWindows(f.windows, f.program);
    DesignRecord &d = f.program.design;
    // Source and tests fall steadily with the band, and the remainder term adds a ripple of 0 to
    // 4.5 to the tests. At band 30 the source is 84, tests 1 and 3 are 50.4 and test 2 is 53.4.
    for (int b = 22; b <= 39; ++b) {
        d.SourceAvg(b) = 88.0f - 0.5f * static_cast<float>(b - 22);
        for (int t = 1; t <= 3; ++t)
            d.ReceivedTest(t)(b) = 60.0f - 1.2f * static_cast<float>(b - 22) + 1.5f * static_cast<float>((b + 2 * t) % 4);
    }
    d.ReceivedTestCount = 3;
    setMode(d, M::OfficeReceived);
    // The window is made by its registered name, so registration has to come first, and the mode
    // is set in the design before that. The cast gives null if the name yields another type, which
    // the assertion catches.
    auto *w = qobject_cast<TuneAvg *>(f.windows.make("TuneAvg", f.program));
    ASSERT_NE(w, nullptr);
    ShowFormAt(w, 6400, 8300);
    (void)QTest::qWaitForWindowExposed(w);
    QTest::mouseClick(w->findChild<QPushButton *>("CmdView"), Qt::LeftButton);
    QTest::mouseClick(w->findChild<QPushButton *>("CmdNr(2)"), Qt::LeftButton);
    QApplication::processEvents();
    save(w, "measurement-test-detail.png");
}

TEST(MeasurementWindows, EqualizationFromTheMeasuredDataToTheCorrections) {
    // The scatter stays within 0.8 either way, and the fall starts at band 35 and reaches 6.0 at
    // band 39. For test 1 at band 36 the target for 45 is lowered by 2.4 and by a scatter of 0.8,
    // so 3.2 in all.
    EqualizeWindowFixture f;
    // Two tests of a unit whose treble falls off and whose bands scatter a little.
    for (int t = 1; t <= 2; ++t)
        for (int b = 22; b <= 39; ++b)
            f.program.design.MaskTest(t)(b) = maskingTarget(43.0f + 2.0f * t)(b) -
                                              (b >= 35 ? 1.2f * static_cast<float>(b - 34) : 0.0f) +
                                              0.4f * static_cast<float>((b * 7 + t * 3) % 5 - 2);
    Equalize *w = f.open(1);
    ASSERT_NE(w, nullptr);
    save(w, "equalize-measured-data.png");
    f.click(w, "CmdView");
    save(w, "equalize-test-detail.png");
    // Leaves the test detail before the calculation is started from the main view.
    f.click(w, "CmdExit");
    f.click(w, "CmdCalc");
    auto *corner = f.child<QLineEdit>(w, "DatFcOld");
    // Selecting the old text makes the typed digits replace it instead of adding to it. Return
    // then ends the entry, so the new value is in place before CmdMatch is clicked.
    corner->selectAll();
    QTest::keyClicks(corner, "5600");
    QTest::keyClick(corner, Qt::Key_Return);
    QApplication::processEvents();
    f.click(w, "CmdMatch");
    save(w, "equalize-corrections.png");
    f.click(w, "CmdEQSet");
    QApplication::processEvents();
    save(w, "equalize-compact.png");
}

TEST(MeasurementWindows, EqualizationFixedSpectrumChooser) {
    EqualizeWindowFixture f;
    f.program.design.MeasSpectrumChoice = 3;
    Equalize *w = f.open(3);
    ASSERT_NE(w, nullptr);
    // A click on the chosen entry prints the scale, which waits for the window to be ready.
    auto *list = f.child<QListWidget>(w, "LstSpec");
    // Rows count from 0, so item(2) is the third entry, matching the choice of 3 set above.
    // visualItemRect is in viewport coordinates, which is why the viewport receives the click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    QApplication::processEvents();
    save(w, "equalize-chooser.png");
}

TEST(MeasurementWindows, EqualizationFileNumbersForTheDownload) {
    EqualizeWindowFixture f;
    Equalize *w = f.open(1);
    ASSERT_NE(w, nullptr);
    f.click(w, "CmdDownload");
    // No Return follows the digit, so the picture shows the field while it is still being filled
    // in.
    QTest::keyClicks(f.child<QLineEdit>(w, "DatFile(0)"), "3");
    QApplication::processEvents();
    save(w, "equalize-file-numbers.png");
}

TEST(MeasurementWindows, PagingOverTheEqualizedMasking) {
    PageFixture f;
    DesignRecord &d = f.program.design;
    d.EqualizationStep = 1;
    // A flat 48 up to band 27, then 1.5 less for each band, down to 30 at band 39.
    for (int b = 22; b <= 39; ++b) d.ModelMasking(b) = b <= 27 ? 48.0f : 48.0f - 1.5f * static_cast<float>(b - 27);
    Page *w = f.open();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(f.child<QPushButton>(w, "CmdCalculate"), Qt::LeftButton);
    QApplication::processEvents();
    save(w, "paging.png");
}

}  // namespace
}  // namespace calyx::test
