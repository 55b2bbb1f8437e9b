// Pictures of the review window: three listings with read-outs under the mouse on both
// graphs, and the details, the office, the measurement and the materials of one of them; and
// the copy window over a program folder with its usual subfolders.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

#include "Shots.h"
#include "shell/ReviewFixture.h"
#include "shell/ShellFixture.h"

namespace calyx::test {
namespace {

TEST(ReviewWindow, ThreeListings) {
    ReviewFixture f;
    // Facing pictures from the folder CALYX_REVIEW_PICTURES names, when it names one, so that
    // the plan shows its people.
    const QString pictures = qEnvironmentVariable("CALYX_REVIEW_PICTURES");
    for (const QString &name : QDir(pictures).entryList({"T*.bmp"}, QDir::Files))
        QFile::copy(pictures + "/" + name, QString::fromStdString(f.folder.file(name.toStdString())));
    ShownReview s(f.program);
    loadThree(s.w);
    s.w.clickGrid(2, 1);
    moveOverBand(graph(s.w, "PicTL"), 30);
    moveOverBand(graph(s.w, "PicSpec"), 27);
    QApplication::processEvents();
    shots::save(&s.w, "review.png");
    s.w.clickGrid(2, 2);
    QApplication::processEvents();
    shots::save(&s.w, "review-details.png");
    s.w.findChild<QPushButton *>("CmdShowOffice")->click();
    QApplication::processEvents();
    shots::save(&s.w, "review-office.png");
    s.w.findChild<QPushButton *>("CmdShowMeas")->click();
    QApplication::processEvents();
    shots::save(&s.w, "review-meas.png");
    s.w.findChild<QPushButton *>("CmdShowMat")->click();
    QApplication::processEvents();
    shots::save(&s.w, "review-materials.png");
}

TEST(CopyWindow, ProgramFolder) {
    ShellFixture f;
    for (const char *sub : {"Exports", "Printouts"}) QDir().mkpath(QString::fromStdString(f.folder.file(sub)));
    for (const char *name : {"HARBOUR.DSG", "FLOOR2.DSG", "OPENPLAN.DSG"})
        f.folder.write(name, "\"ACME\",\"the plan\"\r\n");
    // The copy window opens over the working folder.
    const QString before = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(f.folder.path()));
    f.main->trigger("PickCopy");
    QDir::setCurrent(before);
    QWidget *w = openWindow("CopyFile");
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    shots::save(w, "copy.png");
}

}  // namespace
}  // namespace calyx::test
