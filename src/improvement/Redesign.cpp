/*
 * Works out the goals and writes the texts for the improvement window, without touching any
 * widget. Improve_ShowDesign() must come first: it records the design as configuration 1 and sets
 * the floor area, and the later functions compare against that entry. After a run,
 * ConfigurationNote() describes one configuration against the first, and ShowRedesignResult()
 * judges the last one against the goals. Everything passes through RedesignState, including the
 * text and colours that the window then copies to its label.
 */
#include "improvement/Redesign.h"

#include <cctype>
#include <cstdlib>
#include <exception>

#include "core/Fault.h"
#include "core/Formats.h"
#include "core/Program.h"
#include "improvement/EvaluationGraph.h"
#include "improvement/NumberForms.h"
#include "metrics/Costs.h"

namespace calyx {

namespace {

// The sentences below mostly join this straight onto a word, as in "of" + pi, and so rely on the
// number text to bring its own leading blank.
std::string signedValue(double v) { return numberText(v); }
using forms::money;

// The privacy goal the design's masking was designed for, as a privacy index.
Integer goalOfAIGoal(float aiGoal) { return toInteger((1.0f - aiGoal) * 100.0f); }

}  // namespace

// Decides which goal the designer may still change. A design made for a privacy goal keeps that
// goal and leaves masking open; one made for a masking level keeps the level and leaves privacy
// open. ModelAIGoal is looked at first, so it wins when both are set. With neither, preset is not
// set and the caller changes nothing.
GoalPresets RedesignGoalPresets(const DesignRecord &d, const DefaultFactors &f) {
    GoalPresets g;
    if (d.ModelAIGoal > 0) {
        g.preset = true;
        // The f suffixes matter: 0.05f and the double 0.05 are different values, so without them a
        // single-precision goal would miss its case. The three values map to buttons 1, 2 and 3
        // and to 95, 80 and 70, the same numbers clickGoal() uses.
        if (d.ModelAIGoal == 0.05f || d.ModelAIGoal == 0.2f || d.ModelAIGoal == 0.3f) {
            g.fourthVisible = false;
            g.selectedGoal = d.ModelAIGoal == 0.05f ? 1 : d.ModelAIGoal == 0.2f ? 2 : 3;
            g.PrivacyGoal = d.ModelAIGoal == 0.05f ? 95 : d.ModelAIGoal == 0.2f ? 80 : 70;
        } else {
            // Any other goal gets the fourth button. A ModelAIGoal of 0.25 gives (1 - 0.25) * 100
            // = 75 and the caption "PI=75", which GoalFromCaption() must be able to read back.
            g.fourthVisible = true;
            g.PrivacyGoal = goalOfAIGoal(d.ModelAIGoal);
            g.fourthCaption = "PI=" + plainNumberText(g.PrivacyGoal);
            g.selectedGoal = 4;
        }
        g.goalFrameEnabled = false;
        g.maskingFrameEnabled = true;
        g.selectedMasking = 1;
        g.MaskingGoal = d.ListenerOpen ? f.OpenAcceptableLevel : f.ClosedAcceptableLevel;
    } else if (d.ModelLevelGoal > 0) {
        g.preset = true;
        g.goalFrameEnabled = true;
        // Privacy starts at the second button, 80, and can be changed, while the masking level
        // stays the one the design was made for.
        g.selectedGoal = 2;
        g.PrivacyGoal = 80;
        g.MaskingGoal = d.ModelLevelGoal;
        g.maskingFrameEnabled = false;
    }
    return g;
}

// Reads the goal back from the fourth button's caption. False means that the number was
// unreadable. A caption shorter than 4 or longer than 6 characters, such as the initial blank,
// returns true and leaves PrivacyGoal alone.
bool GoalFromCaption(const std::string &caption, Integer &PrivacyGoal) {
    const std::size_t n = caption.size();
    if (n < 4 || n > 6) return true;
    // n - (n - 3) is 3, so this drops "PI=": the caption "PI=75" leaves "75".
    const std::string tail = caption.substr(n - (n - 3));
    const char *s = tail.c_str();
    while (*s == ' ') ++s;
    char *end = nullptr;
    const long v = std::strtol(s, &end, 10);
    // Refuses text without digits, text with something after the number ("7x") and values outside
    // the 16-bit range, all before PrivacyGoal is written.
    if (end == s || *end != '\0' || v < -32768 || v > 32767) return false;
    PrivacyGoal = static_cast<Integer>(v);
    return true;
}

// Option 1 gives the acceptable level and any other option the unacceptable one. That second level
// still fits a marginal goal, because the texts call masking unacceptable only above it, not at
// it.
Integer MaskingGoalOf(const DesignRecord &d, const DefaultFactors &f, int option) {
    if (d.ListenerOpen) return option == 1 ? f.OpenAcceptableLevel : f.OpenUnacceptableLevel;
    return option == 1 ? f.ClosedAcceptableLevel : f.ClosedUnacceptableLevel;
}

void Improve_ShowDesign(Program &program, RedesignState &state) {
    const DesignRecord &d = program.design;
    const DefaultFactors &f = program.defaults;
    ImprovementEngine &e = state.engine;
    try {
        e.ConfigDescription(1) = "Original Design";
        e.ConfigPI(1) = d.PrivacyIndex;
        e.ConfigMasking(1) = toInteger(d.ModelMaskingLevel);
        e.ConfigCriticalPath(1) = d.CriticalPath;
        e.ConfigFailed(1) = false;
        Single cost = 0;
        // Fills the cost and both areas through its reference arguments. Their sum becomes the
        // floor area that is later handed to the engine, so this has to happen before a run.
        DesignMaterialCost(d, f, cost, state.RedesignOpenArea, state.RedesignClosedArea);
        e.ConfigCost(1) = cost;
        state.RedesignFloorArea = state.RedesignOpenArea + state.RedesignClosedArea;

        const Integer PI = d.PrivacyIndex;
        const Single ML = d.ModelMaskingLevel;
        const std::string pi = signedValue(PI);
        // The texts show the masking level as a whole number, but the comparisons below use ML as
        // stored. With a limit of 48, a level of 48.3 counts as above it.
        const std::string ml = signedValue(toInteger(ML));
        const bool open = program.temp.TempListenerOpen;
        const Single unacceptable = open ? f.OpenUnacceptableLevel : f.ClosedUnacceptableLevel;
        const Single acceptable = open ? f.OpenAcceptableLevel : f.ClosedAcceptableLevel;
        std::string s;
        // Redesign is recommended unless a branch below finds both privacy and masking in order.
        bool recommended = true;
        // With a stated goal the first failing test decides the text: privacy, then unacceptable
        // masking, then marginal masking. With a goal of 80 and an index of 75, masking is not
        // mentioned at all. Reaching the goal exactly counts as achieved, as does a level equal to
        // the acceptable one.
        if (d.ModelAIGoal > 0) {
            state.PrivacyGoal = goalOfAIGoal(d.ModelAIGoal);
            if (PI < state.PrivacyGoal) {
                s = "The Privacy Index goal was" + signedValue(state.PrivacyGoal) +
                    " but achieved a Privacy Index of only" + pi + ".";
            } else if (ML > unacceptable) {
                s = "You have achieved a Privacy Index of" + pi + " but the masking level of" + ml +
                    (open ? " dBA is unacceptably high for open offices."
                          : " dBA is unacceptably high for closed offices.");
            } else if (ML > acceptable) {
                s = "You have achieved a Privacy Index of" + pi + " but the masking level of" + ml +
                    (open ? " dBA is marginally high for open offices."
                          : " dBA is marginally high for Closed offices.");
            } else {
                s = "You have achieved a Privacy Index of" + pi + " and the masking level of" + ml +
                    (open ? " dBA is acceptable for open offices." : " dBA is acceptable for Closed offices.");
                recommended = false;
            }
        } else if (open) {
            // Without a stated goal an open office is measured against 80 and a closed one,
            // further down, against 95. In both cases a masking sentence follows the privacy
            // sentence whatever the privacy result was.
            if (PI < 80) {
                s = "You have achieved a Privacy Index of" + pi + " but is less than a Privacy Index of" +
                    " 80" + " for Normal Privacy.";
            } else {
                s = "You have achieved a Privacy Index of" + pi + " which is acceptable for Normal Privacy.";
                recommended = ML > f.OpenAcceptableLevel;
            }
            if (ML > f.OpenUnacceptableLevel)
                s += " The masking level of " + ml + " dBA is unacceptably high for open offices.";
            else if (ML > f.OpenAcceptableLevel)
                s += " The masking level of" + ml + " dBA is marginally high for open offices.";
            else
                s += " The masking level of" + ml + " dBA is acceptable for open offices.";
        } else {
            // The closed office needs both an index of at least 95 and a level within the
            // acceptable limit before the recommendation is withdrawn.
            const bool confidential = PI >= 95;
            if (!confidential)
                s = "You have achieved a Privacy Index of" + pi + " but is less than a Privacy Index of" +
                    " 95" + " for Confidential Privacy.";
            else
                s = "You have achieved a Privacy Index of" + pi + " which is acceptable for Confidential Privacy.";
            if (ML > f.ClosedUnacceptableLevel) {
                s += " The masking level of " + ml + " dBA is unacceptably high for closed offices.";
            } else if (ML > f.ClosedAcceptableLevel) {
                s += " The masking level of" + ml + " dBA is marginally high for closed offices.";
            } else {
                s += confidential ? " The masking level of" + ml + " dBA is acceptable for clsoed offices."
                                  : " The masking level of" + ml + " dBA is acceptable for closed offices.";
                if (confidential) recommended = false;
            }
        }
        // Kept without the recommendation because ShowRedesignResult() adds its closing sentence
        // to this text when a run yields no new configuration.
        state.DesignStatement = s;
        state.recommended = recommended;
        state.LabNote1 = s + (recommended ? " Redesign is recommended." : " Redesign is not necessary.");
    } catch (const std::exception &ex) {
        if (program.services.messages)
            program.services.messages->critical(ex.what() + std::string(" occurred in Improve_ShowDesign."),
                                                "Program Error");
    }
}

// Compares configuration k with configuration 1, which must already be filled. For k above 1 the
// note is also stored in the state, which is why state is not const; configuration 1 returns early
// and stores nothing.
std::string ConfigurationNote(const DesignRecord &d, RedesignState &state, int k) {
    const ImprovementEngine &e = state.engine;
    if (k == 1) return "The configuration was the " + e.ConfigDescription.at(1);
    const int pi1 = e.ConfigPI(1), pik = e.ConfigPI.at(k);
    const int ms1 = e.ConfigMasking(1), msk = e.ConfigMasking.at(k);
    const Single c1 = e.ConfigCost(1), ck = e.ConfigCost.at(k);
    std::string privacy, masking, cost;
    if (pi1 < pik)
        privacy = " The Privacy Index was improved by " + signedValue(pik - pi1) + " percent.";
    else if (pi1 != pik)
        privacy = " The Privacy Index was degraded by " + signedValue(pi1 - pik) + " percent.";
    else
        privacy = " The Privacy Index was unchanged.";
    // When the design prescribes a masking level there is no change to describe, so the level of
    // configuration 1 is stated instead.
    if (d.ModelLevelGoal <= 0) {
        if (ms1 < msk)
            masking = " The masking level was increased by " + signedValue(msk - ms1) + " dBA.";
        else if (ms1 == msk)
            masking = " The masking level was unchanged.";
        else
            masking = " The masking level was reduced by  " + signedValue(ms1 - msk) + " dBA.";
    } else {
        masking = " The masking level was set to " + signedValue(ms1) + " dBA.";
    }
    // The costs are compared exactly, so any difference counts as a change; the amount is always
    // given as a positive sum, with the wording telling the direction.
    if (ck > c1)
        cost = " The cost increased by " + money(ck - c1) + ".";
    else if (ck != c1)
        cost = " The cost was reduced by  " + money(c1 - ck) + ".";
    else
        cost = " The cost was unchanged.";
    state.ConfigNote(k) = "The configuration was the " + e.ConfigDescription(k) + " " + privacy + masking + cost;
    return state.ConfigNote(k);
}

// Writes the verdict on a run that ended with n configurations. It fails when there is no new
// configuration, when the privacy goal is missed or when masking is above the unacceptable limit;
// one of these is enough.
void ShowRedesignResult(const Program &program, RedesignState &state, int n) {
    const DesignRecord &d = program.design;
    const DefaultFactors &f = program.defaults;
    const ImprovementEngine &e = state.engine;
    bool failure = n < 2;
    if (n >= 2) {
        // Configuration n, the last, is taken as the final design, and its cost is set against
        // that of the original.
        const Single c1 = e.ConfigCost(1), cn = e.ConfigCost.at(n);
        std::string s;
        if (cn > c1)
            s = "There was an added cost of " + money(cn - c1);
        else if (cn != c1)
            s = "There was a cost savings of " + money(c1 - cn);
        else
            s = "There was no cost";
        s += " for the design change.";
        s += "\n The privacy goal of PI=" + signedValue(state.PrivacyGoal);
        if (e.ConfigPI(n) < state.PrivacyGoal) {
            s += " was not achieved with a final PI=" + signedValue(e.ConfigPI(n)) + ".";
            failure = true;
        } else {
            s += " was achieved.";
        }
        const MaskingLimits limits = ListenerLimits(d, f);
        const std::string occupants = d.ListenerOpen ? "open office occupants." : "closed office occupants.";
        const Integer ms = e.ConfigMasking(n);
        s += "\n The final masking level of" + signedValue(ms);
        // With limits of 45 and 50, a level of 45 is acceptable, 50 is marginal and 51 is
        // unacceptable. A marginal level changes the wording but does not make the run a failure.
        if (ms <= limits.acceptable) {
            s += " dBA is acceptable to most " + occupants;
        } else if (ms > limits.unacceptable) {
            s += " dBA is generally unacceptable to most " + occupants;
            failure = true;
        } else {
            s += " dBA is marginally high with reduced acceptability to most " + occupants;
        }
        state.DesignStatement = s;
    }
    if (failure) {
        // With n below 2 the statement was not rewritten above, so this sentence follows the one
        // already in the state.
        state.DesignStatement += "\n THE DESIGN CHANGE DID NOT MEET OBJECTIVES. Print report for details.";
        state.labNote1Back = Rgb{255, 150, 150};
        state.labNote1Text = program.constants.Colors.LineColor;
    } else {
        state.DesignStatement += "\n The design change was successful. Print report for details.";
        // Both branches set both colours, so those of an earlier verdict cannot remain.
        state.labNote1Back = program.constants.Colors.LightGreyColor;
        state.labNote1Text = Rgb{0, 0, 0};
    }
    state.LabNote1 = state.DesignStatement;
}

}  // namespace calyx
