#pragma once
// What the main window offers at each point of the work: the enabled state of every menu
// item and the texts and visibility of the two status bars, decided from the workflow state.
// Plain data and functions, so every rule is testable without a window.

#include <map>
#include <string>

#include "core/DesignRecord.h"

namespace calyx {

// The names of the main window's menus and items, as the windows and tests know them.
extern const char *const kMainMenuItems[];
extern const int kMainMenuItemCount;

struct MenuState {
    std::map<std::string, bool> enabled;  // by item or menu name
    bool bar1Visible = false;
    std::string bar1Text;
    bool bar2Visible = false;
    bool panelVisible[4] = {false, true, true, true};  // panels 1..3 of the second bar
    std::string panelText[4];

    MenuState();  // every item enabled, both bars hidden
    bool isEnabled(const std::string &item) const;
    void set(const std::string &item, bool on) { enabled[item] = on; }
};

// What the rules read besides the four counters.
struct MenuInputs {
    Integer ModelingStep = 0, MeasurementStep = 0, EqualizationStep = 0, NICStep = 0;
    std::string DesignTitle;
    Integer OfficeClass = 0;
    Integer OfficeType = 0;
    Single ModelAIGoal = 0;
    Integer PrivacyIndex = 0;
    Single ModelMaskingLevel = 0;
    Integer ModelLevelGoal = 0;
    Integer OpenAcceptableLevel = 0, ClosedAcceptableLevel = 0;
    Integer MeasSpectrumChoice = 0;
    std::string fixedSpectrumName;  // SpecName(MeasSpectrumChoice), empty when out of range
};

void SetMenus(MenuState &m, const MenuInputs &in);
void SetBenefitCost(MenuState &m, const MenuInputs &in);
void SetRadius(MenuState &m, const MenuInputs &in);
void SetImprovement(MenuState &m, const MenuInputs &in);
void SetReports(MenuState &m, const MenuInputs &in);

// "ACOUSTICAL DESIGN BY <company>  Current File: <title or NONE>".
std::string MainCaption(const std::string &company, const std::string &designTitle);

// Text of the talker's facing for the report.
std::string TalkerFace(Integer facing);

// A text without its surrounding blanks.
std::string trimBlanks(const std::string &s);

}  // namespace calyx
