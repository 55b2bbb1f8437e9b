#pragma once
// A program loaded with the shipped tables, default factors, masking spectra and shapes, and
// designs of the office types built from products of those tables, analysed and with their
// masking designed, as the what-if and improvement windows find them. Also an evaluator that
// plays back scripted results, for tests of the frames around the evaluation runs.

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "core/Program.h"
#include "improvement/Evaluation.h"
#include "support/FakeUi.h"

namespace calyx::test::improvement {

// A program with the shipped data and scripted messages (throws when the data cannot be read).
struct Bench {
    TestServices ui;
    std::unique_ptr<Program> program;
    Bench();
    Program &p() { return *program; }
    DesignRecord &d() { return program->design; }
};

// Geometry of office type 1..12 with its surfaces, kinds and open flags, a suspended ceiling
// at 108 in under a structure at 132 in, materials from the first product of each shipped
// table (panels "Corvane Workspace" STC 14 NRC 0.55, ceiling "Lunavale Ceilings" NRC 0.5
// CAC 33, walls "Ashgrove Partition Systems" STC 35), wear-resistant carpet, a flat light
// fixture in a path, male normal voice, the masking spectra's background and a Normal Privacy
// goal.
void buildDesign(Program &program, int officeType);

// buildDesign and then one run of the what-if window's evaluation, so the design's results
// (attenuation, critical path, masking level, privacy index) are those of the design. False
// when the run failed.
bool buildAnalysedDesign(Program &program, int officeType);

// One scripted result of an evaluation run.
struct ScriptedResult {
    Integer privacyIndex = 0;
    Single maskingLevel = 0;
    Integer criticalPath = 1;
    bool fails = false;
};

// Plays back results in order (the last one again when the script runs out), writing them into
// the design record; remembers a copy of the design at each call.
class ScriptedEvaluator : public VariantEvaluator {
public:
    bool evaluate(Program &program) override;
    std::deque<ScriptedResult> script;
    ScriptedResult last;
    std::vector<DesignRecord> seen;  // the design as each run found it
    // When set, decides the result from the design instead of the script.
    std::function<ScriptedResult(const DesignRecord &)> rule;
};

}  // namespace calyx::test::improvement
