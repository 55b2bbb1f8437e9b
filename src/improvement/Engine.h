#pragma once
// The improvement engine behind "Redesign": from the design as the window found it, it looks at
// the controlling path, applies the next possible remedy of that path's chain, evaluates the
// design again and records the new configuration, until the privacy and masking goals are met,
// the chain has nothing left to try, or twenty configurations exist. The live design keeps the
// last configuration; the window puts the design back.

#include <functional>
#include <string>

#include "core/DesignRecord.h"
#include "improvement/DesignHold.h"
#include "improvement/Evaluation.h"

namespace calyx {

struct Program;

// Codes of the kinds of change (the report prints one sentence per code).
enum ChangeCode : Integer {
    kChangeSTC = 1, kChangeHeight = 2, kChangeCeilingNRC = 3, kChangeCarpet = 4,
    kChangePanelNRC = 7, kChangeHallPanels = 10, kChangeDoors = 11, kChangeCeilingCAC = 12,
    kChangeWallToStructure = 13, kChangeGrilleCovers = 14, kChangeGapClosed = 15,
    kChangeWidth = 16
};

class ImprovementEngine {
public:
    static constexpr int MaxConfigurations = 20;

    // The configurations, 1..ConfigCount; configuration 1 (the design as found) is written by
    // the window before a run.
    IndexedArray<std::string, 1, MaxConfigurations> ConfigDescription;
    IndexedArray<Integer, 1, MaxConfigurations> ConfigPI;
    IndexedArray<Integer, 1, MaxConfigurations> ConfigMasking;
    IndexedArray<Single, 1, MaxConfigurations> ConfigCost;
    IndexedArray<std::string, 1, MaxConfigurations> ConfigValue;
    IndexedArray<Integer, 1, MaxConfigurations> ConfigCriticalPath;
    IndexedArray<Integer, 1, MaxConfigurations> ConfigChange;
    IndexedArray<bool, 1, MaxConfigurations> ConfigFailed;  // its evaluation run failed
    Integer ConfigCount = 1;
    IndexedArray<bool, 1, 46> PathExhausted;

    // Lets pending window events run once, at the start of a run (the window's hook).
    std::function<void()> runPendingEvents;

    // One run: puts the design back from `hold`, then improves it. The goals are the window's
    // privacy goal (privacy index) and masking goal (dBA); floorArea is the open plus closed
    // floor area, which prices floor and ceiling changes. A failed evaluation records its
    // configuration as failed (privacy index and masking 0) and ends the run; a critical path
    // outside 1..46 ends it without a record.
    void Run(Program &program, const DesignHold &hold, VariantEvaluator &evaluator,
             Integer PrivacyGoal, Integer MaskingGoal, Single RedesignFloorArea);

private:
    struct Before {
        Single CeilingCost = 0, CeilingNRC = 0, PanelNRC = 0, CarpetNRC = 0;
        Integer PanelSTC = 0, WallSTC = 0;
        Integer heights[7] = {};
        Integer SeparatingPanelHeight = 0;
    };
    void snapshot(const DesignRecord &d);
    // Runs the chain of path p; false when its change's evaluation failed.
    bool runChain(int p);
    bool record(const std::string &sentence, const std::string &value, Single cost, Integer code);
    bool tryRemedy(const char *name, const std::function<bool()> &remedy);

    Program *program_ = nullptr;
    VariantEvaluator *evaluator_ = nullptr;
    int n_ = 1;
    Before before_;
    Single panelArea_ = 0, wallArea_ = 0, wallLength_ = 0, floorArea_ = 0;
};

}  // namespace calyx
