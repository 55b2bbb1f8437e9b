/*
 * Checks which menu items are enabled, which message bars and panels are shown and what they say
 * for a given set of inputs. The menu tests fill a MenuInputs, run SetMenus or SetImprovement on a
 * MenuState and read the state back. Both functions may leave parts of the state as they were, so
 * many tests preset items or texts first, to tell a value that was written from one that was left
 * alone. The modeling counter is covered by its messages and by a table of item states run from
 * opposite starting states.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/MenuModel.h"

using namespace calyx;

namespace {
// Builds inputs from the four counters. Class and type are fixed at 1, a class that gets
// benefit-cost from step 4. DesignTitle and the figures for Improvement keep the defaults of
// MenuInputs, so a test that depends on them must set them afterwards.
MenuInputs steps(int modeling, int measurement = 0, int equalization = 0, int nic = 0) {
    MenuInputs in;
    in.ModelingStep = static_cast<Integer>(modeling);
    in.MeasurementStep = static_cast<Integer>(measurement);
    in.EqualizationStep = static_cast<Integer>(equalization);
    in.NICStep = static_cast<Integer>(nic);
    in.OfficeClass = 1;
    in.OfficeType = 1;
    return in;
}

void expectItems(const MenuState &m, std::initializer_list<const char *> on,
                 std::initializer_list<const char *> off, const std::string &what) {
    for (const char *item : on) EXPECT_TRUE(m.isEnabled(item)) << what << ": " << item << " should be on";
    for (const char *item : off) EXPECT_FALSE(m.isEnabled(item)) << what << ": " << item << " should be off";
}
}  // namespace

TEST(SetMenus, NothingDoneWithATitleOffersOnlySaveAndClientData) {
    MenuState m;
    MenuInputs in = steps(0);
    in.DesignTitle = "OFFICE1.DSG";
    SetMenus(m, in);
    expectItems(m, {"PickSaveFile", "PickClient", "DoFile"},
                {"PickSaveAs", "DoDesign", "DoSetTune", "DoReports", "DoMeasure"}, "step 0");
    EXPECT_TRUE(m.bar1Visible);
    EXPECT_FALSE(m.bar2Visible);
    EXPECT_EQ(m.bar1Text, "You must enter client data before proceeding. Do Client Data.");

    // A fresh state starts with its items enabled, which the negative-step test at the end also
    // depends on, so a disabled PickSaveFile here shows that SetMenus turned it off.
    MenuState blank;
    in.DesignTitle = "   ";  // blanks count as no title
    SetMenus(blank, in);
    EXPECT_FALSE(blank.isEnabled("PickSaveFile"));
}

TEST(SetMenus, ClientDataOpensTheFirstCommandOfEachLine) {
    MenuState m;
    SetMenus(m, steps(1));
    expectItems(m, {"PickOffice", "PickTestSource", "PickSTCSource", "PickSetFixed", "PickSaveAs"},
                {"PickAnalysis", "PickTune", "PickCost", "PickPPriv", "PickReDesign", "PickOptions",
                 "PickReceived", "PickMasking", "PickSTCReceive", "PickSetModel", "PickSetMeasurement",
                 "PickPage", "DoReports"},
                "step 1");
    EXPECT_FALSE(m.bar2Visible);
    EXPECT_EQ(m.bar1Text,
              "Client Data Entered. Do Privacy Modeling/Office Design; Measurements/Office Test Source; "
              "Measurements/STC Test Source; Equalize/To Fixed Spectrum.");
}

TEST(SetMenus, ModelingStepsEnableTheirNextCommand) {
    // One row per step and class. An item in neither list is not checked, while the text must
    // match to the character, including the double spaces after some sentences.
    struct Case {
        int step;
        int officeClass;
        std::vector<const char *> on, off;
        const char *text;
    };
    // With class 1 the reports wait for step 6, after benefit-cost and radius. Class 6 skips both
    // commands, so its step 4 row expects DoReports on, PickCost and PickPPriv off, and a message
    // that goes straight to the options and the report.
    const std::vector<Case> cases = {
        {2, 1, {"PickAnalysis"}, {"PickTune", "DoReports"},
         "Privacy Modeling/Office Design done.  Do Privacy Modeling/Sound Attenuation."},
        {3, 1, {"PickTune"}, {"PickCost", "PickOptions", "DoReports", "PickSetModel"},
         "Sound Attenuation calculated. Do Privacy Modeling/Sound Masking."},
        {4, 1, {"PickCost", "PickPPriv", "PickOptions", "PickSetModel"}, {"DoReports"},
         "Model masking spectrum calculated.  Do Design Analysis/Benefit-Cost."},
        {4, 6, {"DoReports", "PickOptions"}, {"PickCost", "PickPPriv"},
         "Model masking spectrum calculated.  Do Design Analysis/Options; Reports/Print."},
        {5, 1, {"PickCost"}, {"DoReports"},
         "Benefit-cost analysis done.  Do Design Analysis/Radius of Distraction."},
        {6, 1, {"DoReports"}, {},
         "Radius of Distraction calculated.  Do Design Analysis/Improvements; Design Analysis/Options; "
         "Reports/Print; Equalize/To Model Spectrum."},
        {7, 1, {"DoReports"}, {},
         "The office design has been analyzed. Do Design Analysis/Options; Reports/Print; Equalize/To "
         "Model Spectrum."},
        {8, 1, {}, {}, "Design Analysis/ Options analyzed. Do Reports/Print, or do Equalize/To Model Spectrum."},
        {9, 1, {}, {}, "Report printed. Do Equalize/To Model Spectrum."},
    };
    for (const auto &c : cases) {
        MenuState m;
        MenuInputs in = steps(c.step);
        in.OfficeClass = static_cast<Integer>(c.officeClass);
        in.OfficeType = c.officeClass == 6 ? 9 : 3;
        SetMenus(m, in);
        const std::string what = "step " + std::to_string(c.step) + " class " + std::to_string(c.officeClass);
        for (const char *item : c.on) EXPECT_TRUE(m.isEnabled(item)) << what << ": " << item;
        for (const char *item : c.off) EXPECT_FALSE(m.isEnabled(item)) << what << ": " << item;
        EXPECT_EQ(m.bar1Text, c.text) << what;
    }
}

// With the equalization counter at 1, the messages of steps 6 to 9 must end without the advice to
// equalize to the model spectrum.
TEST(SetMenus, EqualizedDesignsDropTheEqualizeAdvice) {
    struct Case {
        int step;
        const char *text;
    } cases[] = {
        {6, "Radius of Distraction calculated.  Do Design Analysis/Improvements; Design Analysis/Options; Reports/Print."},
        {7, "The office design has been analyzed. Do Design Analysis/Options; Reports/Print."},
        {8, "Design Analysis/ Options analyzed. Do Reports/Print."},
        {9, "Report printed."},
    };
    for (const auto &c : cases) {
        MenuState m;
        SetMenus(m, steps(c.step, 0, 1));
        EXPECT_EQ(m.bar1Text, c.text) << c.step;
    }
}

TEST(SetMenus, MeasurementNicAndEqualizationPanels) {
    // The text array has four places so that the index is the panel number, 1 to 3. An empty text
    // means the row makes no claim about that panel, as the loop below skips it.
    struct Case {
        int measurement, equalization, nic;
        bool bar2;
        bool panel[4];
        const char *text[4];
        std::vector<const char *> on, off;
    };
    // The counters act on each other's results. PickPage follows equalization and not measurement:
    // it is off at measurement 3 with equalization 0 and on once equalization is 1 or 2. The
    // measurement message at step 3 changes as well, from advice to equalize to a note that the
    // paging spectrum can be set.
    const std::vector<Case> cases = {
        {1, 0, 0, true, {false, false, false, true},
         {"", "", "", "Test source data entered.  Do Measurements/Office Received."},
         {"PickReceived"}, {"PickMasking", "PickSetMeasurement"}},
        {2, 0, 0, true, {false, false, false, true},
         {"", "", "", "Test source and received data entered.  Do Measurements/Office Masking."},
         {"PickMasking"}, {"PickSetMeasurement"}},
        {3, 0, 0, true, {false, false, false, true},
         {"", "", "", "Masking designed from office measurements. Do Equalize/To Measurement Spectrum."},
         {"PickSetMeasurement"}, {"PickPage"}},
        {3, 2, 0, true, {false, true, false, true},
         {"", "System equalized to a spectrum from measurements.", "",
          "Masking designed from office measurements. Paging spectrum can be set."},
         {"PickSetMeasurement", "PickPage"}, {}},
        {0, 1, 0, true, {false, true, true, true},
         {"", "System equalized to the model spectrum.", "", ""}, {"PickPage"}, {"PickSetMeasurement"}},
        {0, 0, 1, true, {false, true, true, true},
         {"", "", "FSTC source data entered. Do Measurements/STC Received.", ""},
         {"PickSTCReceive"}, {"PickPage"}},
    };
    for (const auto &c : cases) {
        MenuState m;
        SetMenus(m, steps(4, c.measurement, c.equalization, c.nic));
        const std::string what = "M" + std::to_string(c.measurement) + " E" + std::to_string(c.equalization) +
                                 " N" + std::to_string(c.nic);
        EXPECT_EQ(m.bar2Visible, c.bar2) << what;
        for (int p = 1; p <= 3; ++p) {
            if (c.text[p][0]) {
                EXPECT_TRUE(m.panelVisible[p]) << what << " panel " << p;
                EXPECT_EQ(m.panelText[p], c.text[p]) << what << " panel " << p;
            }
        }
        for (const char *item : c.on) EXPECT_TRUE(m.isEnabled(item)) << what << ": " << item;
        for (const char *item : c.off) EXPECT_FALSE(m.isEnabled(item)) << what << ": " << item;
    }
}

TEST(SetMenus, NicDoneAfterAWindowShowsOnlyItsPanel) {
    // Coming back from a window with both bars hidden: the NIC part shows the bar, the
    // equalization part then hides its panel, the measurement part had nothing to hide.
    MenuState m;
    m.panelVisible[3] = true;
    m.panelText[3] = "left as it was";
    m.bar1Visible = m.bar2Visible = false;
    SetMenus(m, steps(1, 0, 0, 2));
    EXPECT_TRUE(m.bar2Visible);
    EXPECT_TRUE(m.panelVisible[2]);
    EXPECT_EQ(m.panelText[2], "All FSTC data entered. FSTC calculated.");
    EXPECT_FALSE(m.panelVisible[1]);
    EXPECT_TRUE(m.panelVisible[3]);
    EXPECT_EQ(m.panelText[3], "left as it was");
}

TEST(SetMenus, FixedSpectrumNameInTheEqualizationText) {
    MenuState m;
    // Equalization 3 is the case whose message quotes fixedSpectrumName. The closing full stop
    // comes from the message, not from the name.
    MenuInputs in = steps(9, 0, 3);
    in.MeasSpectrumChoice = 4;
    in.fixedSpectrumName = "Open plan, soft";
    SetMenus(m, in);
    EXPECT_EQ(m.panelText[1], "System equalized to the fixed spectrum: Open plan, soft.");
    EXPECT_TRUE(m.isEnabled("PickPage"));
}

TEST(SetMenus, OutOfRangeCountersChangeNothingOfTheirPart) {
    MenuState m;
    // Steps 1 to 9 turn both items on, so they are preset to off: if they are still off after step
    // 12, the modeling part did not run.
    m.set("DoDesign", false);
    m.set("PickSaveAs", false);
    m.bar1Text = "as before";
    SetMenus(m, steps(12));  // modeling part untouched; the other parts run with their zeros
    EXPECT_FALSE(m.isEnabled("DoDesign"));
    EXPECT_FALSE(m.isEnabled("PickSaveAs"));
    EXPECT_EQ(m.bar1Text, "as before");
    EXPECT_TRUE(m.isEnabled("PickTestSource"));

    MenuState n;
    // With the measurement counter at 0 and modeling at 4 this item is turned off. Presetting it
    // to on therefore shows that counter 7 is ignored and not treated as 0.
    n.set("PickReceived", true);
    SetMenus(n, steps(4, 7));  // measurement part untouched
    EXPECT_TRUE(n.isEnabled("PickReceived"));
}

TEST(SetImprovement, PrivacyAndLevelGoals) {
    // With levelGoal 0 the item goes off only if the privacy goal is met and the level is not
    // above the limit for the office type. AI goal 0.2 needs privacy 80, and 0.05 is met at 95.
    // With a level goal, a lower level turns the item on, a higher one leaves it alone, and an
    // equal one decides by privacy: 80 turns it off in the open office, while 94 is still too low
    // in the closed one.
    struct Case {
        const char *what;
        float aiGoal;
        int privacyIndex;
        float level;
        int levelGoal;
        int officeType;
        bool before, after;
    } cases[] = {
        {"goal 80 met, level at the limit", 0.2f, 80, 45.0f, 0, 2, true, false},
        {"goal 80 met, level a tenth above", 0.2f, 80, 45.1f, 0, 2, false, true},
        {"goal 80 missed", 0.2f, 79, 40.0f, 0, 2, false, true},
        {"closed office uses its own limit", 0.05f, 95, 44.0f, 0, 9, true, true},
        {"closed office under its limit", 0.05f, 95, 43.0f, 0, 9, true, false},
        {"level under its goal", 0.0f, 70, 44.0f, 45, 2, false, true},
        {"level above goal keeps the item", 0.0f, 70, 46.0f, 45, 2, false, false},
        {"level above goal keeps the item on", 0.0f, 70, 46.0f, 45, 2, true, true},
        {"level at goal, open, privacy low", 0.0f, 79, 45.0f, 45, 2, false, true},
        {"level at goal, open, privacy 80", 0.0f, 80, 45.0f, 45, 2, true, false},
        {"level at goal, closed, privacy 94", 0.0f, 94, 45.0f, 45, 9, false, true},
        {"unknown type keeps the item", 0.2f, 90, 50.0f, 0, 0, true, true},
    };
    for (const auto &c : cases) {
        MenuState m;
        m.set("PickReDesign", c.before);
        MenuInputs in = steps(4);
        in.ModelAIGoal = c.aiGoal;
        in.PrivacyIndex = static_cast<Integer>(c.privacyIndex);
        in.ModelMaskingLevel = c.level;
        in.ModelLevelGoal = static_cast<Integer>(c.levelGoal);
        in.OfficeType = static_cast<Integer>(c.officeType);
        // The two limits differ so that 44 tells them apart: it would pass the open limit of 45
        // but exceeds the closed limit of 43. The level is compared without rounding, since 45.1
        // already counts as above 45.
        in.OpenAcceptableLevel = 45;
        in.ClosedAcceptableLevel = 43;
        SetImprovement(m, in);
        EXPECT_EQ(m.isEnabled("PickReDesign"), c.after) << c.what;
    }
}

// An empty company name leaves its place empty without closing up, hence three spaces before
// Current File: one after BY and two that belong to the next part.
TEST(MainCaption, TitleOrNone) {
    EXPECT_EQ(MainCaption("Quiet Offices", ""), "ACOUSTICAL DESIGN BY Quiet Offices  Current File: NONE");
    EXPECT_EQ(MainCaption("Quiet Offices", "  "), "ACOUSTICAL DESIGN BY Quiet Offices  Current File: NONE");
    EXPECT_EQ(MainCaption("", "A.DSG"), "ACOUSTICAL DESIGN BY   Current File: A.DSG");
}

namespace {
// One row per item: its state after SetMenus at modeling steps 0 to 9 (the other counters 0),
// '1' on, '0' off, '-' left as it was.
struct ItemRow {
    const char *item;
    // Indexed by modeling step, so it needs ten characters. For example "-011111111" means
    // untouched at step 0, off at step 1 and on from step 2.
    const char *states;
};

// Runs each step twice, once with all items off before and once with all on. A '-' cell passes
// only if both values survive, a '0' or '1' cell only if the result does not depend on the start.
// The inputs are taken by value because the loop overwrites ModelingStep; the caller must leave
// the other counters at 0, or bar 2 could not be expected hidden.
void checkRows(const std::vector<ItemRow> &rows, MenuInputs in, const std::string &what) {
    for (int step = 0; step <= 9; ++step) {
        in.ModelingStep = static_cast<Integer>(step);
        for (const bool before : {false, true}) {
            MenuState m;
            for (int i = 0; i < kMainMenuItemCount; ++i) m.set(kMainMenuItems[i], before);
            SetMenus(m, in);
            for (const auto &row : rows) {
                const char cell = row.states[step];
                const bool expected = cell == '-' ? before : cell == '1';
                EXPECT_EQ(m.isEnabled(row.item), expected)
                    << what << " step " << step << " " << row.item << " (before " << before << ")";
            }
            EXPECT_TRUE(m.bar1Visible) << what << " step " << step;
            EXPECT_FALSE(m.bar2Visible) << what << " step " << step;
        }
    }
}
}  // namespace

TEST(SetMenus, EveryCellOfTheModelingTable) {
    // Open-plan class: benefit/cost and radius offered, the report from step 6; a privacy goal
    // that is missed keeps Improvement on.
    const std::vector<ItemRow> common = {
        {"PickSaveAs", "0111111111"},       {"DoDesign", "0111111111"},
        {"PickOffice", "-111111111"},       {"PickAnalysis", "-011111111"},
        {"PickTune", "0001111111"},         {"PickOptions", "-000111111"},
        {"DoSetTune", "0111111111"},        {"PickSetFixed", "0111111111"},
        {"PickSetModel", "0000111111"},     {"PickSetMeasurement", "0000000000"},
        {"PickSTCSource", "0111111111"},    {"PickSTCReceive", "0000000000"},
        {"DoMeasure", "0111111111"},        {"PickTestSource", "-111111111"},
        {"PickReceived", "-000000000"},     {"PickMasking", "-000000000"},
        {"PickPage", "-000000000"},         {"PickSaveFile", "0---------"},
        {"DoFile", "----------"},           {"PickNew", "----------"},
        {"PickGetFile", "----------"},      {"PickDelFile", "----------"},
        {"PickExit", "----------"},         {"DoInfo", "----------"},
        {"PickClient", "----------"},       {"PickCoverNew", "----------"},
        {"PIckPrtAll", "----------"},
    };
    // Privacy 70 misses the 80 that goal 0.2 asks for, so PickReDesign is expected on from step 4.
    // No title is set, which is why PickSaveFile is off at step 0; later steps leave it alone.
    MenuInputs open;
    open.OfficeClass = 1;
    open.OfficeType = 3;
    open.ModelAIGoal = 0.2f;
    open.PrivacyIndex = 70;
    std::vector<ItemRow> rows = common;
    rows.insert(rows.end(), {{"PickCost", "-000111111"},
                             {"PickPPriv", "-000111111"},
                             {"PickReDesign", "-000111111"},
                             {"DoReports", "0000001111"}});
    checkRows(rows, open, "class 1");

    // Closed class: no benefit/cost or radius, the report from step 4; a goal that is met
    // with masking at the acceptable level turns Improvement off.
    MenuInputs closed;
    closed.OfficeClass = 6;
    closed.OfficeType = 9;
    closed.ModelAIGoal = 0.05f;
    closed.PrivacyIndex = 95;
    closed.ModelMaskingLevel = 43.0f;
    closed.ClosedAcceptableLevel = 43;
    // The blanks around the name do not make it a blank title, so step 0 must enable PickSaveFile.
    // The shared rows assume no title, and that one cell is replaced below.
    closed.DesignTitle = " DESIGN1.DSG ";
    rows = common;
    for (auto &row : rows)
        if (std::string(row.item) == "PickSaveFile") row.states = "1---------";
    rows.insert(rows.end(), {{"PickCost", "-000000000"},
                             {"PickPPriv", "-000000000"},
                             {"PickReDesign", "-000000000"},
                             {"DoReports", "0000111111"}});
    checkRows(rows, closed, "class 6");
}

TEST(SetMenus, NegativeModelingStepOnlyClosesMeasurements) {
    MenuState m;
    m.bar1Text = "as before";
    // The other counters are nonzero, and such values show bar 2 at modeling step 4. A hidden bar
    // here therefore proves that a negative modeling step keeps their parts from showing anything.
    SetMenus(m, steps(-1, 2, 1, 1));
    EXPECT_FALSE(m.isEnabled("DoMeasure"));
    for (int i = 0; i < kMainMenuItemCount; ++i) {
        if (std::string(kMainMenuItems[i]) != "DoMeasure") {
            EXPECT_TRUE(m.isEnabled(kMainMenuItems[i])) << kMainMenuItems[i];
        }
    }
    EXPECT_EQ(m.bar1Text, "as before");
    EXPECT_FALSE(m.bar2Visible);
}
