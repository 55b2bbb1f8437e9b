// Pictures of the two masking windows: the model masking design with its definition and the
// spectrum chooser, and the measured masking design with its tests and the comparison.

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "Shots.h"
#include "masking/MaskingWindowFixtures.h"

namespace calyx::test::masking {
namespace {

using shots::save;

TEST(MaskingWindows, TuneM) {
    MeasuredFixture f;
    f.program.design = measuredDesign(f.folder.path(), 3);
    calyx::masking::TuneM *w = f.openMeasured(MsgAnswer::No);
    ASSERT_NE(w, nullptr);
    // One window gives all three pictures, so each click starts from the state the last one left.
    QTest::mouseClick(f.child<QPushButton>(w, "CmdTuneOne"), Qt::LeftButton);
    // qWait keeps the event loop running for 50 ms, so pending paints and short timers are served
    // before the picture; a plain sleep would block them.
    QTest::qWait(50);
    save(w, "masking-tunem.png");
    QTest::mouseClick(f.child<QPushButton>(w, "CmdView"), Qt::LeftButton);
    QTest::qWait(50);
    save(w, "masking-tunem-tests.png");
    // Leaves the view of the tests opened by CmdView. The window itself stays in use for the
    // comparison that follows.
    QTest::mouseClick(f.child<QPushButton>(w, "CmdExit"), Qt::LeftButton);
    QTest::mouseClick(f.child<QPushButton>(w, "CmdTuneAll"), Qt::LeftButton);
    QTest::qWait(50);
    save(w, "masking-tunem-compare.png");
}

TEST(MaskingWindows, Tune) {
    TuneWindowFixture f;
    calyx::masking::Tune *w = f.open(designOnFile(f.folder.path()));
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(f.child<QPushButton>(w, "CmdTuneOne"), Qt::LeftButton);
    QTest::qWait(50);
    save(w, "masking-tune.png");
    // A QLabel has no click() to call, so a real mouse press and release is sent to it.
    QTest::mouseClick(f.child<QLabel>(w, "LabRating8"), Qt::LeftButton);
    save(w, "masking-tune-definition.png");
    QTest::mouseClick(f.child<QLabel>(w, "LabInfo"), Qt::LeftButton);
    QTest::mouseClick(f.child<QRadioButton>(w, "OptSpec1"), Qt::LeftButton);
    // Item views receive their mouse events on the viewport, so the click is sent there. The point
    // (20, 8) is in viewport pixels and lands near the top, on the first row while the list is not
    // scrolled.
    QTest::mouseClick(f.child<QListWidget>(w, "LstSpec")->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
    save(w, "masking-tune-chooser.png");
}

}  // namespace
}  // namespace calyx::test::masking
