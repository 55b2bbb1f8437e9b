/*
 * Searches for a better design by repeatedly changing whatever limits it at the moment. Run starts
 * from the held design and, on each pass, hands the critical path to runChain, which tries that
 * path's remedies in order until one changes the design. For most remedies record then evaluates
 * the changed design and stores the outcome, the running cost and a sentence in the next
 * configuration slot. The evaluation can move the critical path, and the next pass follows it. The
 * snapshot taken between passes is what the price of a change is measured against, so it must be
 * renewed after a change and not before its cost is worked out.
 */
#include "improvement/Engine.h"

#include <cmath>
#include <exception>
#include <vector>

#include "core/Fault.h"
#include "core/Formats.h"
#include "core/Program.h"
#include "improvement/NumberForms.h"
#include "improvement/Remedies.h"
#include "metrics/Costs.h"

namespace calyx {

namespace {

// The remedies of the chains of paths 1 to 38. `Separating` stands for the STC remedy on odd
// paths (through the panel or wall) and the height remedy on even ones (over it).
enum class Step { Light, CeilingNRC, Separating, Carpet, PanelNRC, Wing1, Wing2, Wing3, Wing4 };

// Chains by pair of paths (1/2, 3/4, ..., 37/38).
const std::vector<Step> kChains[19] = {
    {Step::Separating},                                                             // 1, 2
    {Step::Light, Step::CeilingNRC, Step::Separating},                              // 3, 4
    {Step::Separating, Step::Carpet},                                               // 5, 6
    {Step::Light, Step::CeilingNRC, Step::Separating, Step::Carpet},                // 7, 8
    {Step::Light, Step::CeilingNRC, Step::Separating, Step::Carpet},                // 9, 10
    {Step::Separating, Step::PanelNRC, Step::Wing1},                                // 11, 12
    {Step::Light, Step::CeilingNRC, Step::Separating, Step::PanelNRC, Step::Wing1}, // 13, 14
    {Step::Separating, Step::PanelNRC, Step::Carpet, Step::Wing1},                  // 15, 16
    {Step::Separating, Step::PanelNRC, Step::Wing2},                                // 17, 18
    {Step::Light, Step::CeilingNRC, Step::Separating, Step::PanelNRC, Step::Wing2}, // 19, 20
    {Step::Separating, Step::PanelNRC, Step::Carpet, Step::Wing2},                  // 21, 22
    {Step::Separating, Step::PanelNRC, Step::Wing3},                                // 23, 24
    {Step::Light, Step::CeilingNRC, Step::Separating, Step::PanelNRC, Step::Wing3}, // 25, 26
    {Step::Separating, Step::PanelNRC, Step::Wing3, Step::Carpet},                  // 27, 28
    {Step::Separating, Step::PanelNRC, Step::Wing3, Step::Wing1},                   // 29, 30
    {Step::Separating, Step::PanelNRC, Step::Wing3, Step::Wing2},                   // 31, 32
    {Step::Separating, Step::PanelNRC, Step::Wing4},                                // 33, 34
    {Step::Light, Step::CeilingNRC, Step::Separating, Step::PanelNRC, Step::Wing4}, // 35, 36
    {Step::Separating, Step::PanelNRC, Step::Wing4, Step::Carpet},                  // 37, 38
};

using forms::whole;
// A value text: plain, no blank, no zero before the point; a Single at its seven digits.
std::string value(float v) { return plainNumberText(v); }
// Without this overload an int would be converted to Single and printed by the other form.
std::string value(int v) { return plainNumberText(v); }
// An NRC in a sentence: two decimals, an exact half to the even neighbour.
std::string nrc(double v) { return forms::nrcText(v); }

}  // namespace

// Holds the values the next change is priced against. Because Run renews it after each pass that
// goes on, a panel raised from 60 to 66 and later to 72 inches is charged one step of 6 each time,
// not one and then two.
void ImprovementEngine::snapshot(const DesignRecord &d) {
    before_.CeilingCost = d.CeilingCost;
    before_.CeilingNRC = d.CeilingNRC;
    before_.PanelNRC = d.PanelNRC;
    before_.PanelSTC = d.PanelSTC;
    before_.WallSTC = d.WallSTC;
    before_.CarpetNRC = d.CarpetNRC;
    // The order is relied on by the wing step, which reads 0 and 4 for the left side, 1 and 5 for
    // the right, and 2 and 6 for the rear; entry 3 is the separating panel.
    const Integer h[7] = {d.TalkerLeftPanelHeight,   d.TalkerRightPanelHeight,
                          d.TalkerRearPanelHeight,   d.SeparatingPanelHeight,
                          d.ListenerLeftPanelHeight, d.ListenerRightPanelHeight,
                          d.ListenerRearPanelHeight};
    for (int i = 0; i < 7; ++i) before_.heights[i] = h[i];
    before_.SeparatingPanelHeight = d.SeparatingPanelHeight;
}

// Expects the design to be changed already and cost to cover this change alone. A failed
// evaluation still takes up a slot, marked as failed and with zeros for its results, so the list
// shows where the search ended. The return value is the evaluation's success.
bool ImprovementEngine::record(const std::string &sentence, const std::string &valueText,
                               Single cost, Integer code) {
    ++n_;
    const bool ok = evaluator_->evaluate(*program_);
    const DesignRecord &d = program_->design;
    ConfigDescription(n_) = sentence;
    ConfigFailed(n_) = !ok;
    ConfigPI(n_) = ok ? d.PrivacyIndex : Integer{0};
    ConfigMasking(n_) = ok ? toInteger(d.ModelMaskingLevel) : Integer{0};
    ConfigCriticalPath(n_) = ok ? d.CriticalPath : Integer{0};
    // Costs add up along the list: changes of 300 and then 150 on a starting cost of 0 give 300
    // and 450. The first change reads slot 1, which must therefore hold the starting cost.
    ConfigCost(n_) = ConfigCost(n_ - 1) + cost;
    ConfigValue(n_) = valueText;
    ConfigChange(n_) = code;
    return ok;
}

// Turns an exception into a message and a false result, the same answer a remedy gives when it has
// nothing to change. The chain then simply goes on to its next remedy.
bool ImprovementEngine::tryRemedy(const char *name, const std::function<bool()> &remedy) {
    try {
        return remedy();
    } catch (const std::exception &e) {
        if (program_->services.messages)
            program_->services.messages->critical(
                e.what() + std::string(" occurred in ") + name + ".", "Program Error");
        return false;
    }
}

// Makes at most one recorded change for path p. The result tells only whether the evaluation
// succeeded, so it is also true when nothing was changed; that case is reported through
// PathExhausted.
bool ImprovementEngine::runChain(int p) {
    Program &program = *program_;
    DesignRecord &d = program.design;
    const DefaultFactors &f = program.defaults;
    bool recorded = false;  // a change was made and recorded
    bool ok = true;         // its evaluation ran

    const auto separating = [&](bool odd) {
        if (odd) {
            Integer stc = 0;
            std::string noun;
            Single cost = 0;
            if (!tryRemedy("Improve_PanTL", [&] {
                    // The cost is worked out inside the guarded call, so an exception in the price
                    // also counts as a failed remedy and nothing is recorded.
                    if (!Improve_PanTL(program, stc, noun)) return false;
                    cost = Improve_PanTLCost(d, f, panelArea_, wallArea_, stc, before_.PanelSTC,
                                             before_.WallSTC);
                    return true;
                }))
                return false;
            ok = record("Redesigned condition: " + noun + " have an STC=" + whole(stc) + ".",
                        value(stc), cost, kChangeSTC);
            return true;
        }
        Integer height = 0;
        Single length = 0, cost = 0;
        if (!tryRemedy("Improve_PanHeight", [&] {
                if (!Improve_PanHeight(program, height, length)) return false;
                // Height is charged in steps of 6 inches, rounded to the nearest whole step. From
                // 60 to 72 inches makes 12 / 6 = 2 steps; from 60 to 75 makes 2.5, which the
                // default rounding mode takes to the even 2.
                const double steps =
                    std::nearbyint((height - before_.SeparatingPanelHeight) / 6.0);
                cost = f.PanelHeightPrice * length * static_cast<Single>(steps);
                return true;
            }))
            return false;
        ok = record("Redesigned condition: Panel Height=" + whole(height) + " inches.",
                    value(height), cost, kChangeHeight);
        return true;
    };
    const auto light = [&] {
        if (!tryRemedy("Improve_LightPosition", [&] { return Improve_LightPosition(program); }))
            return false;
        // Moving the light costs nothing and is filed under the ceiling NRC code, with the present
        // ceiling NRC as its value.
        ok = record("Redesigned condition: The light fixture was moved over talker's head.",
                    value(d.CeilingNRC), 0.0f, kChangeCeilingNRC);
        return true;
    };
    const auto ceilingNRC = [&] {
        Single newNRC = 0;
        if (!Improve_CeilNRC(program, newNRC)) return false;
        ok = record("Redesigned condition: Ceiling NRC=" + nrc(newNRC) + ".", value(newNRC),
                    f.CeilingMultiplier * floorArea_ * (d.CeilingCost - before_.CeilingCost),
                    kChangeCeilingNRC);
        return true;
    };
    const auto carpet = [&] {
        Single newNRC = 0;
        if (!tryRemedy("Improve_Carpet", [&] { return Improve_Carpet(program, newNRC); }))
            return false;
        // The factor 10 makes the price count per tenth of NRC: going from 0.30 to 0.50 gives 10 *
        // 0.20 = 2 times the price and the floor area. Panel NRC is priced the same way over the
        // panel area.
        ok = record("Redesigned condition: Carpet NRC=" + nrc(newNRC) + ".", value(newNRC),
                    f.CarpetNRCPrice * floorArea_ * 10.0f * (newNRC - before_.CarpetNRC),
                    kChangeCarpet);
        return true;
    };
    const auto panelNRC = [&] {
        Single newNRC = 0;
        if (!Improve_PanNRC(program, newNRC)) return false;
        ok = record("Redesigned condition: Panel NRC=" + nrc(newNRC) + ".", value(newNRC),
                    f.PanelNRCPrice * panelArea_ * 10.0f * (newNRC - before_.PanelNRC),
                    kChangePanelNRC);
        return true;
    };
    const auto wing = [&](Integer side) {
        // Side 1 left, 2 right, 3 and 4 the rear panels; heights of talker and listener.
        Integer t = side == 1 ? before_.heights[0] : side == 2 ? before_.heights[1] : before_.heights[2];
        Integer l = side == 1 ? before_.heights[4] : side == 2 ? before_.heights[5] : before_.heights[6];
        Integer number = static_cast<Integer>(n_);
        return Improve_LowerWingPanels(program, number, side, t, l);
    };
    const auto doors = [&] {
        std::string sentence;
        // Both doors are closed in one change when both are open, so they take one slot and one
        // evaluation. With neither open the step reports that it has nothing to do.
        if (d.TalkerDoor == kDoorOpen) {
            d.TalkerDoor = kDoorClosed;
            if (d.ListenerDoor == kDoorOpen) {
                d.ListenerDoor = kDoorClosed;
                sentence = "Redesigned condition: Both office doors have been closed.";
            } else {
                sentence = "Redesigned condition: The Talker office door has been closed.";
            }
        } else if (d.ListenerDoor == kDoorOpen) {
            d.ListenerDoor = kDoorClosed;
            sentence = "Redesigned condition: The Listener office door has been closed.";
        } else {
            return false;
        }
        ok = record(sentence, "", 0.0f, kChangeDoors);
        return true;
    };
    const auto raiseWall = [&] {
        // A wall that already reaches the structure has nothing to change.
        const Integer raised = int16Checked(d.StructuralHeight);
        if (raised == d.SeparatingPanelHeight) return false;
        d.SeparatingPanelHeight = raised;
        // The rise is measured from the snapshot and divided by 12 to turn inches into feet: from
        // 96 to 120 inches is 24 / 12 = 2, multiplied by the wall's price and length.
        const Single inches = static_cast<Single>(d.SeparatingPanelHeight - before_.SeparatingPanelHeight);
        ok = record("Redesigned condition: The dividing wall was raised to the structural ceiling.",
                    value(static_cast<int>(d.StructuralHeight)),
                    f.WallMultiplier * d.WallCost * (inches / 12.0f) * wallLength_,
                    kChangeWallToStructure);
        return true;
    };

    if (p >= 1 && p <= 38) {
        // Integer division puts each odd path and the even one after it on one chain: 13 and 14
        // both give index 6, the seventh row. The remainder then separates them, so 13 improves
        // the STC where 14 raises the panel.
        for (Step s : kChains[(p - 1) / 2]) {
            switch (s) {
            case Step::Light: recorded = light(); break;
            case Step::CeilingNRC: recorded = ceilingNRC(); break;
            case Step::Separating: recorded = separating(p % 2 == 1); break;
            case Step::Carpet: recorded = carpet(); break;
            case Step::PanelNRC: recorded = panelNRC(); break;
            case Step::Wing1: recorded = wing(1); break;
            case Step::Wing2: recorded = wing(2); break;
            case Step::Wing3: recorded = wing(3); break;
            case Step::Wing4: recorded = wing(4); break;
            }
            // Stops at the first remedy that worked, because the critical path may now be another
            // one and the rest of this chain may no longer matter.
            if (recorded) break;
        }
    } else if (p == 39 || p == 40) {
        if (d.LeftGapWidth > 0) {
            d.LeftGapWidth = 0;
            ok = record("Redesigned condition: Left Separating Panel Gap=0 inches.", "0", 0.0f,
                        kChangeGapClosed);
            recorded = true;
        }
    } else if (p == 41 || p == 42) {
        // The panel is widened only when neither office has a right wing panel.
        if (d.TalkerRightPanelHeight == 0 && d.ListenerRightPanelHeight == 0) {
            Integer width = 0;
            if (tryRemedy("Improve_PanWidth", [&] { return Improve_PanWidth(program, width); })) {
                ok = record("Redesigned condition: Separating Panel Width=" +
                                formatNumber(width, "##0") + " inches.",
                            value(width), 0.0f, kChangeWidth);
                recorded = true;
            }
        }
    } else if (p == 43) {
        if (d.HallWall == 1) {
            Single panelNRC = 0, cost = 0;
            if (tryRemedy("Improve_HallPanels",
                          [&] { return Improve_HallPanels(program, panelNRC, cost); })) {
                ok = record("Redesigned condition: Acoustical Panels on Opposite Hall Wall. NRC=" +
                                nrc(panelNRC) + ".",
                            value(panelNRC), cost, kChangeHallPanels);
                recorded = true;
            } else {
                // Closing the doors is the fallback when the hall panels could not be improved.
                recorded = doors();
            }
        }
    } else if (p == 44) {
        recorded = doors();
    } else if (p == 45) {
        if (!d.StructureHigh) {
            if (d.SuspendedCeiling) {
                Integer cac = 0;
                if (Improve_CeilCAC(program, cac)) {
                    ok = record("Redesigned condition: The ceiling CAC=" + whole(cac) + ".",
                                value(cac),
                                (d.CeilingCost - before_.CeilingCost) * f.CeilingMultiplier * floorArea_,
                                kChangeCeilingCAC);
                    recorded = true;
                }
            }
            // Reached without a suspended ceiling as well as when its CAC could not be improved.
            if (!recorded) recorded = raiseWall();
        }
    } else if (p == 46) {
        if (d.Grilles && !d.StructureHigh) {
            d.Grilles = false;
            ok = record("Redesigned condition: The return air crilles have been covered.", "",
                        30.0f, kChangeGrilleCovers);
            recorded = true;
        }
    }
    // Marked under p, the path this call began with. Run ends the search when the critical path is
    // marked, as another pass would meet the same remedies again.
    if (!recorded) PathExhausted.at(p) = true;
    return ok;
}

void ImprovementEngine::Run(Program &program, const DesignHold &hold, VariantEvaluator &evaluator,
                            Integer PrivacyGoal, Integer MaskingGoal, Single RedesignFloorArea) {
    program_ = &program;
    evaluator_ = &evaluator;
    if (runPendingEvents) runPendingEvents();
    // Each run starts from the held design, so changes from an earlier run do not pile up.
    hold.restore(program);
    DesignRecord &d = program.design;
    snapshot(d);
    Single unused = 0;
    // Areas and wall length are taken once from the starting design, and all later prices in this
    // run use them.
    SurfaceAreas(d, d.OfficeType, panelArea_, unused);
    PanelWidthQuantities(d, d.OfficeType, wallArea_, wallLength_);
    floorArea_ = RedesignFloorArea;
    // Slot 1 stands for the starting design and is not written here; the first change goes to slot
    // 2.
    n_ = 1;
    PathExhausted.fill(false);

    // A pass records at most one change, so starting at 2 keeps the slots within
    // MaxConfigurations.
    for (int k = 2; k <= MaxConfigurations; ++k) {
        if (d.CriticalPath < 1 || d.CriticalPath > 46) break;
        if (!runChain(d.CriticalPath)) break;  // the change's evaluation failed
        // Read again, since the evaluation may have moved the critical path or left it outside 1
        // to 46.
        const int path = d.CriticalPath;
        if (path < 1 || path > 46 || PathExhausted(path)) break;
        // Both goals must hold: privacy at least as high and masking no higher than asked. They
        // are tested only after a change, so a design that already meets them still gets one pass.
        if (d.PrivacyIndex >= PrivacyGoal && toInteger(d.ModelMaskingLevel) <= MaskingGoal) break;
        snapshot(d);
    }
    // Counts the starting design too, and a last change whose evaluation failed.
    ConfigCount = static_cast<Integer>(n_);
}

}  // namespace calyx
