// Pictures of the office-design window: the type choice, an open-plan office with book
// shelves, a light fixture and a gap, closed offices with their doors and door positions, a
// closed-office design reopened from the record, the materials frame and the quick analysis.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "Shots.h"
#include "office/OfficeWindowFixture.h"

namespace calyx::test {
namespace {

TEST(OfficeWindow, Pictures) {
    const auto shot = [](QWidget *w, const char *name) {
        QApplication::processEvents();
        shots::save(w, name);
    };
    {
        OfficeWindowFixture f;
        Office *w = f.open();
        QTest::mouseClick(f.find<QLabel>("PicWS(2)"), Qt::LeftButton);
        shot(w, "office-type-choice.png");
    }
    {
        OfficeWindowFixture f;
        Office *w = f.open();
        f.click("CmdPick(3)");
        f.check("ChkBook");
        f.check("ChkLight");
        f.option("OptLIght(2)");
        f.find<QScrollBar>("HScrGapL")->setValue(6);
        shot(w, "office-open-plan.png");
    }
    {
        OfficeWindowFixture f;
        Office *w = f.open();
        f.click("CmdNext");
        f.click("CmdPick(3)");  // type 9
        f.check("ChkGrille");
        f.check("ChkDoor");
        f.option("OptTDoor(3)");
        f.option("OptLDoor(2)");
        shot(w, "office-door-frame.png");
        f.click("CmdDoorPos");
        shot(w, "office-closed-offices.png");
    }
    {
        // A closed-office design reopened from the record: an open door, grilles and the
        // light fixture it holds.
        OfficeWindowFixture f;
        DesignRecord &d = f.program.design;
        d.OfficeType = 9;
        d.OfficeClass = 6;
        d.TalkerLeftKind = d.TalkerRightKind = d.TalkerRearKind = d.SeparatingKind = 2;
        d.ListenerLeftKind = d.ListenerRightKind = d.ListenerRearKind = 2;
        d.StructuralHeight = 144;
        d.SuspendedHeight = 108;
        d.TalkerLeftPanelHeight = d.TalkerRightPanelHeight = d.TalkerRearPanelHeight = 108;
        d.SeparatingPanelHeight = 108;
        d.ListenerLeftPanelHeight = d.ListenerRightPanelHeight = d.ListenerRearPanelHeight = 108;
        d.Grilles = true;
        d.LightFixture = true;
        d.LightType = 2;
        d.LightX = -30;
        d.TalkerDoor = 3;
        d.ListenerDoor = 2;
        Office *w = f.open();
        shot(w, "office-closed-offices-fixture.png");
    }
    {
        OfficeWindowFixture f;
        Office *w = f.open();
        f.click("CmdNext");
        f.click("CmdPick(1)");  // type 7: ceiling, panels and walls
        f.click("CmdMaterial");
        emit f.find<QComboBox>("DatCeilType")->activated(2);
        emit f.find<QComboBox>("DatPanType")->activated(1);
        emit f.find<QComboBox>("DatWallType")->activated(0);
        f.find<QLineEdit>("TxtPanCost")->setText("28.50");
        shot(w, "office-materials.png");
        f.program.temp.TempPanelCost = 28.5f;
        f.click("CmdMatDone");
        for (int i = 0; i < 3; ++i) f.click("CmdQuick");
        f.find<QScrollBar>("HScrWid")->setValue(150);
        f.click("CmdQuick");
        shot(w, "office-quick-analysis.png");
    }
}

}  // namespace
}  // namespace calyx::test
