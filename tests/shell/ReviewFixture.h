#pragma once
// The review window over a program folder of design files written by the program itself,
// shown at its size, and the mouse over its graphs.

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <string>

#include "core/DesignFile.h"
#include "officedraw/DrawingCanvas.h"
#include "platform/ShowForm.h"
#include "shell/Review.h"
#include "support/SampleDesigns.h"
#include "support/qt_WindowFixture.h"

namespace calyx::test {

// The shipped program folder with three analysed designs, two unfinished ones, a broken
// file and a file that is no design.
struct ReviewFixture : WindowFixture {
    ReviewFixture() {
        program.OwnerInfo(1) = "Quiet Offices Ltd";
        limits();
        for (int k = 1; k <= 3; ++k) save("OFFICE" + std::to_string(k) + ".DSG", analysedDesign(k));
        DesignRecord step3 = analysedDesign(1);
        step3.ModelingStep = 3;
        save("STEP3.DSG", step3);
        step3.ModelingStep = 4;
        save("STEP4.DSG", step3);
        folder.write("BAD.DSG", "\"only\",\"a\",\"header\"\r\n");
        folder.write("notes.txt", "not a design");
    }
    // The masking limits the colour checks use.
    void limits() {
        program.defaults.OpenAcceptableLevel = 48;
        program.defaults.OpenUnacceptableLevel = 50;
        program.defaults.ClosedAcceptableLevel = 40;
        program.defaults.ClosedUnacceptableLevel = 44;
    }
    void save(const std::string &name, const DesignRecord &d) { writeDesign(folder.file(name), d); }
};

struct ShownReview {
    Review w;
    explicit ShownReview(Program &p) : w(p) {
        ShowFormAt(&w, 7380, 7265);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
};

// A graph of the window by name.
inline DrawingCanvas *graph(QWidget &w, const char *name) { return w.findChild<DrawingCanvas *>(name); }
// The mouse moved over a widget, or over a graph at the middle height of band x.
inline void moveMouse(QWidget *widget, QPoint at) {
    QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(widget, &e);
}
inline void moveOverBand(DrawingCanvas *g, double x) {
    const PictureScale &s = g->view().scale();
    moveMouse(g, g->toPixels(QPointF(x, s.top + s.height / 2)).toPoint());
}

// Lists the three analysed designs in the grid.
inline void loadThree(Review &w) {
    for (const char *name : {"OFFICE1.DSG", "OFFICE2.DSG", "OFFICE3.DSG"}) w.doubleClickFile(name);
}

}  // namespace calyx::test
