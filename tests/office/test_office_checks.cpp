// The material completeness check and the panel-cost check.
#include <gtest/gtest.h>

#include <functional>

#include "metrics/Costs.h"
#include "office/OfficeRules.h"

namespace calyx::test {
namespace {

// The check goes through ceiling, panels, walls and carpet, maker before cost, and reports the
// first gap as code 1 to 7 with its message; 0 with an empty message means complete. The class
// decides what is needed: the cases ask class 4 for panels only, class 5 for panels and walls, and
// class 6 for walls only.
TEST(MaterialCheck, NamesTheFirstMissingProductInItsOrder) {
    // Each case gets a fresh complete record, so its one change is the only difference and cannot
    // leak into the next case.
    auto complete = [] {
        TempDesignRecord t;
        t.TempSuspendedCeiling = true;
        t.TempCeilingMaker = "C", t.TempCeilingCost = 1;
        t.TempPanelMaker = "P", t.TempPanelCost = 1;
        t.TempWallMaker = "W", t.TempWallCost = 1;
        t.TempCarpetType = 2;
        return t;
    };
    struct Case {
        const char *what;
        std::function<void(TempDesignRecord &)> change;
        Integer officeClass;
        Integer code;
        const char *message;
    };
    const Case cases[] = {
        {"complete open plan", [](TempDesignRecord &) {}, 1, 0, ""},
        {"complete closed", [](TempDesignRecord &) {}, 6, 0, ""},
        {"ceiling maker", [](TempDesignRecord &t) { t.TempCeilingMaker.clear(); }, 1, 1,
         "Ceiling manufacturer not chosen."},
        {"ceiling cost", [](TempDesignRecord &t) { t.TempCeilingCost = 0; }, 1, 2, "You must enter a ceiling cost."},
        {"no ceiling: ceiling members not needed",
         [](TempDesignRecord &t) {
             t.TempSuspendedCeiling = false;
             t.TempCeilingMaker.clear();
             t.TempCeilingCost = 0;
         },
         1, 0, ""},
        {"panel maker", [](TempDesignRecord &t) { t.TempPanelMaker.clear(); }, 5, 3, "Panel manufacturer not chosen."},
        {"panel cost", [](TempDesignRecord &t) { t.TempPanelCost = 0; }, 4, 4, "You must enter a panel cost."},
        {"two closed offices need no panels",
         [](TempDesignRecord &t) {
             t.TempPanelMaker.clear();
             t.TempPanelCost = 0;
         },
         6, 0, ""},
        {"wall type", [](TempDesignRecord &t) { t.TempWallMaker.clear(); }, 5, 5, "Wall type not chosen."},
        {"wall cost", [](TempDesignRecord &t) { t.TempWallCost = 0; }, 6, 6, "You must enter a wall cost."},
        {"open classes never need a wall",
         [](TempDesignRecord &t) {
             t.TempWallMaker.clear();
             t.TempWallCost = 0;
             t.TempBoundingWalls = 3;
         },
         4, 0, ""},
        {"carpet", [](TempDesignRecord &t) { t.TempCarpetType = 0; }, 1, 7, "You must choose a carpet type."},
        {"several gaps: the first",
         [](TempDesignRecord &t) {
             t.TempCeilingMaker.clear();
             t.TempPanelCost = 0;
             t.TempCarpetType = 0;
         },
         1, 1, "Ceiling manufacturer not chosen."},
        {"a cost counts as missing only at exactly 0", [](TempDesignRecord &t) { t.TempPanelCost = 0.001f; }, 1, 0,
         ""},
    };
    for (const Case &c : cases) {
        TempDesignRecord t = complete();
        t.TempOfficeClass = c.officeClass;
        c.change(t);
        // Neither starting value is an expected result, so a check that leaves its outputs
        // unwritten fails even for a complete design.
        Integer code = -1;
        std::string message = "x";
        CheckMaterials(t, code, message);
        EXPECT_EQ(code, c.code) << c.what;
        EXPECT_EQ(message, c.message) << c.what;
    }
}

// The heights sit on both sides of each class boundary: up to 47 counts as 42, 48 to 59 as 48, 60
// to 67 as 65, 68 to 75 as 70, and from 76 on as 75.
TEST(PanelCostCheck, NominalHeightClasses) {
    const std::pair<Integer, Integer> cases[] = {{1, 42},  {47, 42}, {48, 48}, {59, 48}, {60, 65},
                                                 {67, 65}, {68, 70}, {75, 70}, {76, 75}, {96, 75}};
    for (const auto &[height, nominal] : cases) EXPECT_EQ(NominalPanelHeight(height), nominal) << height;
}

TEST(PanelCostCheck, ExpectsADollarPerInchOfNominalHeightAndFootOfRun) {
    // Type 10: the run is the listener's two sides and its rear, 48 + 48 + 144 in = 20 ft.
    TempDesignRecord t;
    t.TempOfficeType = 10;
    t.TempListenerLength = 48;
    t.TempTalkerLength = 96;
    t.TempTalkerWidth = 144;
    // A height of 60 falls in the nominal class 65, which is the height the expected cost is built
    // on.
    for (int k = 1; k <= 7; ++k) t.TempPanelHeights(k) = 60;
    DesignRecord g;
    // SurfaceAreas reads a DesignRecord, so the working copy has to be transferred before the run
    // can be measured.
    RestoreDesign(t, g);
    Single area = 0, run = 0;
    SurfaceAreas(g, 10, area, run);
    ASSERT_FLOAT_EQ(run, 20.0f);
    struct Case {
        Single cost;
        bool low;
    };
    // 100 ft2 at 0.50 is 50, raised 70, below 65 x 20 = 1300; 10.00 raises to 1400.
    for (const Case c : {Case{0.5f, true}, Case{9.0f, true}, Case{9.3f, false}, Case{10.0f, false}}) {
        t.TempPanelCost = c.cost;
        EXPECT_EQ(panelCostTooLow(t, g, 100), c.low) << c.cost;
    }
    // No run for the type: nothing is expected.
    t.TempOfficeType = 12;
    t.TempPanelCost = 0.01f;
    // The type changed in the working copy, so the record is filled again to keep the two in step.
    // With no run the expected cost is 0, and even a price of 0.01 is not too low.
    RestoreDesign(t, g);
    EXPECT_FALSE(panelCostTooLow(t, g, 100));
}

}  // namespace
}  // namespace calyx::test
