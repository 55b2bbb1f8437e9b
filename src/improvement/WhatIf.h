#pragma once
// The what-if evaluation: the change options that apply to an office type, the variants each
// option evaluates on the live design record, their privacy index, masking level and cost, the
// sentences that judge them, and the comparison of one variant with the design. The window
// shows what this computes; tests drive it without a screen.

#include <string>
#include <vector>

#include "core/DesignRecord.h"
#include "improvement/Evaluation.h"
#include "improvement/EvaluationGraph.h"

namespace calyx {

struct Program;

constexpr int kOptionCount = 14;
constexpr int kMaxVariants = 20;  // condition boxes on the graph

// Title of option 1..14 (empty outside).
const std::string &OptionTitle(int option);

// Whether option 1..14 applies to the design's office type and elements.
bool OptionApplies(const DesignRecord &design, int option);

// The option list as laid out in the "Change Options" frame: the rows shown, in option order,
// with their label and button tops in twips, and the frame height reached.
struct OptionRow {
    int option = 0;
    int labelTop = 0;
    int buttonTop = 0;
};
struct OptionList {
    std::vector<OptionRow> rows;
    int frameHeight = 360;
};
OptionList ListDesignOptions(const DesignRecord &design);

// What one GO leaves for the window to show. Entries above VariantCount keep what an earlier
// GO left; nothing reads them.
struct WhatIfResults {
    IndexedArray<std::string, 1, 25> VariantText;
    IndexedArray<Integer, 1, 25> VariantPI;
    IndexedArray<Integer, 1, 25> VariantMasking;
    IndexedArray<Single, 1, 25> VariantCost;
    IndexedArray<Integer, 1, 25> VariantValue;
    IndexedArray<Single, 1, 25> VariantNRC;
    IndexedArray<std::string, 1, 25> VariantProduct;
    IndexedArray<Integer, 1, 10> VariantX, VariantY, VariantX2, VariantY2;
    IndexedArray<bool, 1, 25> VariantFailed;  // its evaluation run failed
    Integer VariantCount = 0;
    Integer DesignCriticalPath = 0;
    std::string EvaluationText;

    // The window's texts after the GO.
    std::string Caption;           // the option's title
    IndexedArray<std::string, 1, 20> BoxTip;
    std::string LabNote;           // "Evaluation"
    std::string LabNote3;          // "Recommendations" or the lowest-cost result
    std::string RecommendCaption;  // caption of the recommendation frame
};

// Evaluates option 1..14 (GO): the design condition, then the option's variants on the live
// record through `evaluator`; records each, writes the sentences, and puts back what the option
// changed (with ModelAttenuation, ModelMaskingLevel, PrivacyIndex and CriticalPath) from the
// working copy. A variant whose run failed is recorded with privacy index 0 and masking 0.
void GoOption(Program &program, VariantEvaluator &evaluator, int option, WhatIfResults &results);

// The comparison text of condition k (2..VariantCount) with condition 1, as the condition box
// shows it: the variant's text, a blank, and the privacy, masking and cost sentences.
std::string CompareWithDesign(const WhatIfResults &results, int k);

}  // namespace calyx
