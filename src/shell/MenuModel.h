#pragma once
// What the main window offers at each point of the work: the enabled state of every menu
// item and the texts and visibility of the two status bars, decided from the workflow state.
// Plain data and functions, so every rule is testable without a window.

#include <array>
#include <iterator>
#include <map>
#include <string>

#include "core/DesignRecord.h"
#include "core/Utilities.h"

namespace calyx {

// The main window's menu tree, in the order it is shown: each menu and item with its caption
// and the menu it sits in (null: the menu bar itself).
struct MenuEntry {
    const char *name;
    const char *caption;
    const char *parent;
    bool isMenu;
};
inline constexpr MenuEntry kMainMenuTree[] = {
    {"DoFile", "File", nullptr, true},
    {"PickNew", "New", "DoFile", false},
    {"PickGetFile", "Open", "DoFile", false},
    {"PickSaveFile", "Save", "DoFile", false},
    {"PickSaveAs", "SaveAs..", "DoFile", false},
    {"PickDelFile", "Delete", "DoFile", false},
    {"PickCopy", "Copy", "DoFile", false},
    {"PickCompare", "Review", "DoFile", false},
    {"PickExit", "Exit", "DoFile", false},
    {"DoInfo", "Information", nullptr, true},
    {"DoDatabase", "DataBases", "DoInfo", true},
    {"PickDB", "Masking Spectra", "DoDatabase", false},
    {"PickGeneral", "Default Data", "DoDatabase", false},
    {"Pickspectra", "Default Spectra", "DoDatabase", false},
    {"PickName", "Owner", "DoDatabase", false},
    {"DoDataPrint", "Print DataBases", "DoDatabase", true},
    {"PickDBAll", "All", "DoDataPrint", false},
    {"PickDBGen", "Default Data", "DoDataPrint", false},
    {"PickDBFurn", "Furniture", "DoDataPrint", false},
    {"PickDBCeil", "Ceiling", "DoDataPrint", false},
    {"PickDBWall", "Walls", "DoDataPrint", false},
    {"PickdBMask", "Masking Prices", "DoDataPrint", false},
    {"PickDBSpec", "Masking Spectra", "DoDataPrint", false},
    {"PickdBDefault", "Default Spectra", "DoDataPrint", false},
    {"DoDocs", "Documents", "DoInfo", true},
    {"PickNewCover", "Create New Cover Pages", "DoDocs", false},
    {"PickUserManual", "User Manual", "DoDocs", false},
    {"PickClient", "Client Data", nullptr, false},
    {"DoDesign", "MODELING", nullptr, true},
    {"PickOffice", "Office Design", "DoDesign", false},
    {"PickAnalysis", "Sound Attenuation", "DoDesign", false},
    {"PickTune", "Sound Masking", "DoDesign", false},
    {"PickCost", "Benefit/Cost", "DoDesign", false},
    {"PickPPriv", "Radius of Distraction", "DoDesign", false},
    {"PickReDesign", "Improvement", "DoDesign", false},
    {"PickOptions", "Options", "DoDesign", false},
    {"DoMeasure", "MEASUREMENTS", nullptr, true},
    {"PickTestSource", "Office Test Source", "DoMeasure", false},
    {"PickReceived", " Office Received", "DoMeasure", false},
    {"PickMasking", "Office Masking", "DoMeasure", false},
    {"PickSTCSource", "NIC Test Source", "DoMeasure", false},
    {"PickSTCReceive", "NIC Received", "DoMeasure", false},
    {"DoSetTune", "EQUALIZATION", nullptr, true},
    {"PickSetFixed", "To Fixed Masking Spectrum", "DoSetTune", false},
    {"PickSetModel", "To Model Masking Spectrum", "DoSetTune", false},
    {"PickSetMeasurement", "To Measured Masking Spectrum", "DoSetTune", false},
    {"PickPage", "Paging Spectrum", "DoSetTune", false},
    {"DoReports", "Reports", nullptr, true},
    {"PickCoverNew", "Modify Existing Cover Pages", "DoReports", false},
    {"PickCover", "Choose Cover Pages", "DoReports", false},
    {"DoPrint", "Print", "DoReports", true},
    {"PIckPrtAll", "Complete Report", "DoPrint", false},
    {"PickPrtCover", "Cover Pages Only", "DoPrint", false},
    {"PickPrtTech", "Technical Pages Only", "DoPrint", false},
};
inline constexpr int kMainMenuItemCount = static_cast<int>(std::size(kMainMenuTree));
// The names alone, as the windows and tests know them.
inline constexpr auto kMainMenuItems = [] {
    std::array<const char *, kMainMenuItemCount> names{};
    for (int i = 0; i < kMainMenuItemCount; ++i) names[i] = kMainMenuTree[i].name;
    return names;
}();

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

}  // namespace calyx
