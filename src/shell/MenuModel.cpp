/*
 * Turns the four step counters and a few design values into menu item states and status bar texts.
 * SetMenus runs the modeling rules first and, from ModelingStep 1 on, the measurement, NIC and
 * equalization rules after them; that order matters because later rules overwrite items set by
 * earlier ones. The results go into the MenuState passed in, and an item that no rule sets keeps
 * its state from the call before, so the outcome depends on that state as well as on the inputs.
 */
#include "shell/MenuModel.h"

#include <cmath>

namespace calyx {

MenuState::MenuState() {
    for (int i = 0; i < kMainMenuItemCount; ++i) enabled[kMainMenuItems[i]] = true;
}

bool MenuState::isEnabled(const std::string &item) const {
    // Looking up with find keeps a query from adding entries to the map; an unknown name counts as
    // disabled.
    const auto it = enabled.find(item);
    return it != enabled.end() && it->second;
}

void SetBenefitCost(MenuState &m, const MenuInputs &in) { m.set("PickCost", in.OfficeClass < 4); }

void SetRadius(MenuState &m, const MenuInputs &in) { m.set("PickPPriv", in.OfficeClass < 4); }

void SetReports(MenuState &m, const MenuInputs &in) {
    // Classes 4 and up can report once the masking results exist at step 4; classes 3 and below
    // have benefit-cost (5) and radius (6) to do first. Class 2 at step 5 is therefore still off,
    // while class 5 at step 4 is on.
    const bool on = (in.OfficeClass > 3 && in.ModelingStep >= 4) ||
                    (in.OfficeClass <= 3 && in.ModelingStep >= 6);
    m.set("DoReports", on);
}

// A privacy goal (ModelAIGoal above 0) takes precedence over the masking level goal. Types 1 to 6
// and 7 to 12 have limits of their own; for a type outside 1 to 12 the item keeps its state
// wherever such a limit decides.
void SetImprovement(MenuState &m, const MenuInputs &in) {
    const bool open = in.OfficeType >= 1 && in.OfficeType <= 6;
    const bool closed = in.OfficeType >= 7 && in.OfficeType <= 12;
    if (in.ModelAIGoal > 0) {
        // The goal becomes a whole percentage comparable with PrivacyIndex: a ModelAIGoal of 0.2
        // gives 80, so an index of 75 enables the item at once, and an index of 80 leaves the
        // decision to the masking level.
        const float goal = std::nearbyint((1.0f - in.ModelAIGoal) * 100.0f);
        if (static_cast<float>(in.PrivacyIndex) < goal) {
            m.set("PickReDesign", true);
        } else if (open) {
            m.set("PickReDesign", in.ModelMaskingLevel > static_cast<float>(in.OpenAcceptableLevel));
        } else if (closed) {
            m.set("PickReDesign", in.ModelMaskingLevel > static_cast<float>(in.ClosedAcceptableLevel));
        }
    } else {
        // The level is compared exactly with the goal: for a goal of 48, a level of 47.5 enables
        // the item, 48 leaves it to the privacy index, and 48.5 changes nothing.
        const float goal = static_cast<float>(in.ModelLevelGoal);
        if (in.ModelMaskingLevel < goal) {
            m.set("PickReDesign", true);
        } else if (in.ModelMaskingLevel == goal) {
            if (open) m.set("PickReDesign", in.PrivacyIndex < 80);
            else if (closed) m.set("PickReDesign", in.PrivacyIndex < 95);
        }
        // Above the goal the item keeps its state.
    }
}

namespace {

const char *modelingText(const MenuInputs &in) {
    // Any equalization done, whatever the spectrum, drops the To Model Spectrum hint from the
    // texts of steps 6 to 9.
    const bool equalized = in.EqualizationStep != 0;
    switch (in.ModelingStep) {
    case 0: return "You must enter client data before proceeding. Do Client Data.";
    case 1:
        return "Client Data Entered. Do Privacy Modeling/Office Design; Measurements/Office Test "
               "Source; Measurements/STC Test Source; Equalize/To Fixed Spectrum.";
    case 2: return "Privacy Modeling/Office Design done.  Do Privacy Modeling/Sound Attenuation.";
    case 3: return "Sound Attenuation calculated. Do Privacy Modeling/Sound Masking.";
    case 4:
        return in.OfficeClass < 4
                   ? "Model masking spectrum calculated.  Do Design Analysis/Benefit-Cost."
                   : "Model masking spectrum calculated.  Do Design Analysis/Options; Reports/Print.";
    case 5: return "Benefit-cost analysis done.  Do Design Analysis/Radius of Distraction.";
    case 6:
        return equalized ? "Radius of Distraction calculated.  Do Design Analysis/Improvements; "
                           "Design Analysis/Options; Reports/Print."
                         : "Radius of Distraction calculated.  Do Design Analysis/Improvements; "
                           "Design Analysis/Options; Reports/Print; Equalize/To Model Spectrum.";
    case 7:
        return equalized ? "The office design has been analyzed. Do Design Analysis/Options; "
                           "Reports/Print."
                         : "The office design has been analyzed. Do Design Analysis/Options; "
                           "Reports/Print; Equalize/To Model Spectrum.";
    case 8:
        return equalized ? "Design Analysis/ Options analyzed. Do Reports/Print."
                         : "Design Analysis/ Options analyzed. Do Reports/Print, or do "
                           "Equalize/To Model Spectrum.";
    case 9: return equalized ? "Report printed." : "Report printed. Do Equalize/To Model Spectrum.";
    }
    return "";
}

void modelingPart(MenuState &m, const MenuInputs &in) {
    const int step = in.ModelingStep;
    // For a step outside 0 to 9 this part leaves the items and the first bar as they were.
    if (step < 0 || step > 9) return;
    if (step == 0) {
        m.set("PickSaveAs", false);
        m.set("PickSaveFile", !trimBlanks(in.DesignTitle).empty());
        for (const char *item : {"DoDesign", "PickTune", "DoSetTune", "PickSetFixed", "PickSetModel",
                                 "PickSetMeasurement", "DoReports", "PickSTCSource", "PickSTCReceive"})
            m.set(item, false);
        m.bar2Visible = false;
    } else {
        m.set("PickSaveAs", true);
        m.set("DoDesign", true);
        m.set("PickOffice", true);
        // Each command opens when the step before it is done: at step 2 Sound Attenuation is on,
        // while Sound Masking waits for step 3 and To Model Masking Spectrum for step 4.
        m.set("PickAnalysis", step >= 2);
        m.set("PickTune", step >= 3);
        m.set("DoSetTune", true);
        m.set("PickSetFixed", true);
        m.set("PickSetModel", step >= 4);
        // Off for now; measurementPart, which runs later, turns it on again at MeasurementStep 3.
        m.set("PickSetMeasurement", false);
        if (step <= 3) {
            for (const char *item : {"PickCost", "PickPPriv", "PickReDesign", "PickOptions"})
                m.set(item, false);
            // A report needs the masking results, so step 2 keeps it off as 1 and 3 do.
            m.set("DoReports", false);
        } else {
            SetBenefitCost(m, in);
            SetRadius(m, in);
            SetImprovement(m, in);
            m.set("PickOptions", true);
            SetReports(m, in);
        }
    }
    m.bar1Visible = true;
    m.bar1Text = modelingText(in);
}

// Hides one panel of the second bar when the bar is showing; hides the bar when none of the
// other two lines of work has anything to say.
void quietPart(MenuState &m, int panel, bool othersActive) {
    // The caller passes whether either of the other two counters is nonzero. With the bar showing,
    // NICStep 0 beside MeasurementStep 1 hides panel 2 alone; with all three counters at 0 the bar
    // itself goes.
    if (othersActive) {
        if (m.bar2Visible) m.panelVisible[panel] = false;
    } else {
        m.bar2Visible = false;
    }
}

void showPanel(MenuState &m, int panel, const std::string &text) {
    m.bar2Visible = true;
    m.panelVisible[panel] = true;
    m.panelText[panel] = text;
}

void measurementPart(MenuState &m, const MenuInputs &in) {
    switch (in.MeasurementStep) {
    case 0:
        m.set("DoMeasure", true);
        m.set("PickTestSource", true);
        m.set("PickReceived", false);
        m.set("PickMasking", false);
        m.set("PickSetMeasurement", false);
        quietPart(m, 3, in.EqualizationStep != 0 || in.NICStep != 0);
        break;
    case 1:
    case 2:
    case 3:
        m.set("PickSaveAs", true);
        m.set("DoMeasure", true);
        m.set("PickTestSource", true);
        m.set("PickReceived", true);
        m.set("PickMasking", in.MeasurementStep >= 2);
        m.set("PickSetMeasurement", in.MeasurementStep == 3);
        if (in.MeasurementStep == 3) m.set("PickPage", in.EqualizationStep != 0);
        showPanel(m, 3,
                  in.MeasurementStep == 1
                      ? "Test source data entered.  Do Measurements/Office Received."
                  : in.MeasurementStep == 2
                      ? "Test source and received data entered.  Do Measurements/Office Masking."
                  : in.EqualizationStep == 0
                      ? "Masking designed from office measurements. Do Equalize/To Measurement Spectrum."
                      : "Masking designed from office measurements. Paging spectrum can be set.");
        break;
    default: break;
    }
}

void nicPart(MenuState &m, const MenuInputs &in) {
    switch (in.NICStep) {
    case 0:
        m.set("PickSTCSource", true);
        m.set("PickSTCReceive", false);
        quietPart(m, 2, in.MeasurementStep != 0 || in.EqualizationStep != 0);
        break;
    case 1:
    case 2:
        m.set("PickSTCSource", true);
        m.set("PickSTCReceive", true);
        showPanel(m, 2, in.NICStep == 1 ? "FSTC source data entered. Do Measurements/STC Received."
                                        : "All FSTC data entered. FSTC calculated.");
        break;
    default: break;
    }
}

void equalizationPart(MenuState &m, const MenuInputs &in) {
    switch (in.EqualizationStep) {
    case 0:
        // Paging follows equalization: off at step 0, on at steps 1 to 3 whichever spectrum was
        // used.
        m.set("PickPage", false);
        quietPart(m, 1, in.MeasurementStep != 0 || in.NICStep != 0);
        break;
    case 1:
        m.set("PickPage", true);
        showPanel(m, 1, "System equalized to the model spectrum.");
        break;
    case 2:
        m.set("PickPage", true);
        showPanel(m, 1, "System equalized to a spectrum from measurements.");
        break;
    case 3:
        m.set("PickPage", true);
        showPanel(m, 1, "System equalized to the fixed spectrum: " + in.fixedSpectrumName + ".");
        break;
    default: break;
    }
}

}  // namespace

void SetMenus(MenuState &m, const MenuInputs &in) {
    modelingPart(m, in);
    // At step 0 these three are skipped: they would turn DoMeasure and PickSTCSource back on and
    // could show the second bar that modelingPart has just hidden.
    if (in.ModelingStep >= 1) {
        measurementPart(m, in);
        nicPart(m, in);
        equalizationPart(m, in);
    } else {
        m.set("DoMeasure", false);
    }
}

}  // namespace calyx
