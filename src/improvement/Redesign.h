#pragma once
// What the improvement window states and decides, without a screen: the goal presets from the
// way the design's masking was designed, the statement on the design (configuration 1), the
// note of a clicked configuration, and the closing sentences of a run with their colours.

#include <optional>
#include <string>

#include "core/Constants.h"
#include "core/DesignRecord.h"
#include "improvement/Engine.h"

namespace calyx {

struct Program;

// The window's state that outlives one run (reset when the window loads).
struct RedesignState {
    Integer PrivacyGoal = 0;
    Integer MaskingGoal = 0;
    Integer SelectedBox = 0;
    ImprovementEngine engine;  // the configurations
    IndexedArray<std::string, 1, ImprovementEngine::MaxConfigurations> ConfigNote;
    std::string DesignStatement;
    Single RedesignOpenArea = 0, RedesignClosedArea = 0, RedesignFloorArea = 0;
    std::string LabNote;   // the sentence on the chosen configuration
    std::string LabNote1;  // the statement on the design or the run
    bool recommended = false;
    // LabNote1's colours after a run (unset: as the window made it).
    std::optional<Rgb> labNote1Back, labNote1Text;
};

// The goal option buttons as the design's masking design presets them.
struct GoalPresets {
    bool preset = false;             // false: nothing is preset, the frames keep their state
    int selectedGoal = 0;            // OptGoal 1..4 selected
    bool fourthVisible = false;
    std::string fourthCaption = " ";
    bool goalFrameEnabled = true;
    int selectedMasking = 0;         // OptMS 1..2 selected, 0 none
    bool maskingFrameEnabled = true;
    Integer PrivacyGoal = 0;
    Integer MaskingGoal = 0;
};
GoalPresets RedesignGoalPresets(const DesignRecord &design, const DefaultFactors &defaults);

// The privacy goal of the fourth goal button, read from its caption ("PI=85"): a caption of
// 4 to 6 characters gives its last 1 to 3 characters as a number. Any other caption leaves the
// goal as it was and answers true; a tail that is not a whole number answers false (the window
// shows "There is an error in the Privacy Index goal.  Choose another.").
bool GoalFromCaption(const std::string &caption, Integer &PrivacyGoal);

// The masking goal of OptMS(1) generally acceptable or OptMS(2) marginally acceptable.
Integer MaskingGoalOf(const DesignRecord &design, const DefaultFactors &defaults, int option);

// Records configuration 1 from the live design and judges it: DesignStatement, the verdict and
// LabNote1. A run-time failure shows its description with " occurred in Improve_ShowDesign."
// ("Program Error") and leaves what was recorded so far.
void Improve_ShowDesign(Program &program, RedesignState &state);

// The note of configuration k (1..20) as its box shows it in LabNote (and ConfigNote(k)).
std::string ConfigurationNote(const DesignRecord &design, RedesignState &state, int k);

// The closing sentences of a run of n configurations, the verdict's colours and LabNote1.
void ShowRedesignResult(const Program &program, RedesignState &state, int n);

}  // namespace calyx
