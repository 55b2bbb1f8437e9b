#pragma once
// The benefit/cost and radius-of-distraction windows opened through the registry on an
// ordinary open-plan office pair.

#include <QLabel>
#include <gtest/gtest.h>

#include <string>

#include "CostRadiusFixtures.h"
#include "analyses/AnalysesWindows.h"
#include "analyses/Cost.h"
#include "analyses/RadiusD.h"
#include "core/SurfaceSpectra.h"
#include "support/qt_WindowFixture.h"

namespace calyx::test::costradius {

// An office pair with a 72 in separating panel and a designed masking 12 dB over the
// background, with its current file.
struct RadiusFixture : WindowFixture {
    explicit RadiusFixture(int type = 1) {
        DesignRecord d = openPlanPair(type);
        d.SeparatingPanelHeight = 72;
        for (int j = 22; j <= 39; ++j) d.ModelMasking(j) = d.ModelBackground(j) + 12.0f;
        d.DesignPath = folder.file("PAIR.DSG");
        d.DesignTitle = "PAIR.DSG";
        d.ModelingStep = 8;
        program.design = d;
        registerAnalysesWindows(windows, program);
    }
    RadiusD *open() { return openRegistered<RadiusD>("RadiusD", 7410, 8330); }
};

// An office pair with its client and current file; the carpet is bare, so that "Add Carpet"
// gains nothing and costs what "Add Panels" did.
struct CostFixture : WindowFixture {
    CostFixture() {
        DesignRecord d = openPlanPair(1);
        d.ClientInfo(1) = "Acme Insurance";
        d.DesignPath = folder.file("ACME.DSG");
        d.DesignTitle = "ACME.DSG";
        d.CarpetType = 1;
        d.CarpetCost = 0;
        CarpetReflectionLoss(program.constants, 1, d.FloorReflLoss, d.CarpetNRC);
        d.ModelingStep = 8;
        program.design = d;
        registerAnalysesWindows(windows, program);
    }
    Cost *open() { return openRegistered<Cost>("Cost", 9600, 6800); }
};

// The text of the window's label `name` (a test failure when there is none).
inline std::string text(QWidget *w, const char *name) {
    auto *l = w->findChild<QLabel *>(name);
    EXPECT_NE(l, nullptr) << name;
    return l ? l->text().toStdString() : std::string();
}

}  // namespace calyx::test::costradius
