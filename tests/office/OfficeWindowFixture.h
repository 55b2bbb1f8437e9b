#pragma once
// The office-design window opened as its menu command opens it, on a program with a 2000 and
// 600 square-foot plan under a suspended ceiling, and driven through its widgets.

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "office/Office.h"
#include "office/OfficeWindows.h"
#include "support/qt_WindowFixture.h"

namespace calyx::test {

struct OfficeWindowFixture : WindowFixture {
    Office *w = nullptr;

    OfficeWindowFixture() {
        program.design.OpenArea = 2000;
        program.design.ClosedArea = 600;
        program.design.SuspendedCeiling = true;
        program.design.ClientInfo(1) = "ACME LAW";
        registerOfficeWindows(windows, program);
    }
    // Opens the window as the main window's Office Design command does.
    Office *open() { return w = openRegistered<Office>("Office", 11700, 8000); }
    template <typename T = QPushButton>
    T *find(const char *name) {
        return child<T>(w, name);
    }
    void click(const char *name) { find<QPushButton>(name)->click(); }
    void check(const char *name) { find<QCheckBox>(name)->click(); }
    void option(const char *name) { find<QRadioButton>(name)->click(); }
    // Products and costs chosen, then the materials frame's Done.
    void chooseMaterials() {
        TempDesignRecord &t = program.temp;
        t.TempCeilingMaker = "CEILCO", t.TempCeilingIndex = 1, t.TempCeilingCost = 1.5f;
        t.TempPanelMaker = "PANELCO", t.TempPanelIndex = 1, t.TempPanelCost = 30.0f;
        t.TempWallMaker = "WALLCO", t.TempWallIndex = 1, t.TempWallCost = 4.0f;
        click("CmdMaterial");
        click("CmdMatDone");
    }
};

}  // namespace calyx::test
