// Pictures of the analysis windows: the sound attenuation after a full run on an open-plan
// design and on closed offices with doors, grilles and a light fixture, with one pair's rays on
// show; the radius of distraction of two office types with its details; the benefit/cost
// comparison with a class definition.

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "Shots.h"
#include "analyses/AnalysesWindows.h"
#include "analyses/Analysis.h"
#include "analyses/CostRadiusWindowFixtures.h"
#include "pathmodel/Designs.h"
#include "support/SampleDesigns.h"
#include "support/qt_WindowFixture.h"

namespace calyx::test {
namespace {

// Opens the window as the main window's "Sound Attenuation" command does.
Analysis *openAnalysis(WindowFixture &f, const DesignRecord &design) {
    f.program.design = design;
    registerAnalysesWindows(f.windows, f.program);
    return f.openRegistered<Analysis>("Analysis", 9600, 7800);
}
template <typename T = QPushButton>
T *find(QWidget *w, const char *name) {
    return WindowFixture::child<T>(w, name);
}

TEST(AnalysisWindow, Pictures) {
    WindowFixture f;
    const auto shot = [](QWidget *w, const char *name) {
        QApplication::processEvents();
        shots::save(w, name);
    };
    {
        DesignRecord d = analysedDesign(3);
        setFixtureMaterials(d);
        Analysis *w = openAnalysis(f, d);
        find(w, "CmdAnalyze")->click();
        shot(w, "analysis-full-run.png");
        WindowFixture::deleteWindows();
    }
    {
        DesignRecord d = analysedDesign(2);
        setFixtureMaterials(d);
        d.LightFixture = true;
        d.LightType = 1;
        d.LightX = -24;
        d.LightY = 40;
        d.Grilles = true;
        d.TalkerGrilleX = 30;
        d.TalkerGrilleY = 60;
        d.ListenerGrilleX = 40;
        d.ListenerGrilleY = 30;
        d.TalkerDoor = d.ListenerDoor = kDoorOpen;
        d.TalkerDoorDistance = d.ListenerDoorDistance = 12;
        d.HallWall = 1;
        d.HallWallPosition = 120;
        Analysis *w = openAnalysis(f, d);
        find(w, "CmdAnalyze")->click();
        shot(w, "analysis-closed-offices.png");
        auto *list = find<QListWidget>(w, "ListPath");
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().startsWith("44")) emit list->itemClicked(list->item(i));
        shot(w, "analysis-closed-offices-flanking.png");
        find(w, "CmdAnalyzeOne")->click();
        auto *picker = find<QListWidget>(w, "ListPathOne");
        emit picker->itemClicked(picker->item(22));  // plenum and grilles
        shot(w, "analysis-closed-offices-plenum.png");
        find(w, "CmdCeil")->click();
        shot(w, "analysis-compare-ceilings.png");
    }
}

}  // namespace
}  // namespace calyx::test

namespace calyx::test::costradius {
namespace {

TEST(RadiusWindow, Pictures) {
    for (int type : {1, 5}) {
        RadiusFixture f(type);
        RadiusD *w = f.open();
        QApplication::processEvents();
        shots::save(w, QString("radius-type%1.png").arg(type));
        if (type == 1) {
            w->PicPriv_Click();
            QApplication::processEvents();
            shots::save(w, "radius-details.png");
        }
    }
}

TEST(CostWindow, Pictures) {
    CostFixture f;
    f.program.design.CarpetType = 2;
    f.program.design.CarpetCost = 3.0f;
    CarpetReflectionLoss(f.program.constants, 2, f.program.design.FloorReflLoss,
                         f.program.design.CarpetNRC);
    Cost *w = f.open();
    QApplication::processEvents();
    shots::save(w, "cost.png");
    QTest::mouseClick(w->findChild<QLabel *>("LabPriv2"), Qt::LeftButton);
    QApplication::processEvents();
    shots::save(w, "cost-definition.png");
}

}  // namespace
}  // namespace calyx::test::costradius
