#pragma once
// One evaluation of the live design record: the sound attenuation of the office, its
// controlling path, and the masking the office then needs. The what-if window evaluates
// through the analysis driver; the improvement window makes its own pass over the path pairs
// with tests of its own. Neither saves or restores anything: the caller decides what to
// change before a run and what to put back afterwards.

#include "core/DesignRecord.h"
#include "metrics/Analysis.h"
#include "pathmodel/PathPairs.h"

namespace calyx {

struct Program;

// Evaluates the live design. Returns true when the run finished, so that ModelAttenuation,
// CriticalPath, ModelMasking, ModelMaskingLevel and PrivacyIndex describe the design; false
// when it failed (its message has been shown), and then they must not be read as its results.
class VariantEvaluator {
public:
    virtual ~VariantEvaluator() = default;
    virtual bool evaluate(Program &program) = 0;
};

// The what-if window's run: the analysis driver into ModelAttenuation, then the masking design.
// A failure of either shows "There was an error in calculating the sound attenuation spectrum."
// ("Sound Attenuation Error") or "There was an error in equalizing the masking." ("Equalization
// Error") after the procedure's own message, and ends the run.
bool RunOptionAnalysis(Program &program, PathSpeechLosses &PathSpeechLoss, Single &RunSpeechLoss,
                       const PathPairProc (&Pairs)[23] = kPathPairs);

// The improvement window's run: every pair whose test passes is computed (a pair whose
// procedure reports an error is announced with its skip text and counts 70 dB, as does a pair
// whose test fails); the critical path is the path that last lowered the running minimum of
// the positive path losses; then the masking design. A run-time failure shows its message
// ("Analysis Error" for the conversion to dB, "Program Error" otherwise) and ends the run with
// ModelAttenuation and CriticalPath as they were.
bool Analysis(Program &program, PathSpeechLosses &PathSpeechLoss, Single &RunSpeechLoss,
              const PathPairProc (&Pairs)[23] = kPathPairs);

// Whether the improvement run computes the pair firstPath, firstPath + 1 (firstPath odd,
// 1..45) for the design. Raises a Fault ("Division by zero", "Overflow", ...) where the
// design's geometry makes a test impossible.
bool ImprovementPairRuns(const DesignRecord &design, int firstPath);

// The what-if window's evaluator.
class OptionEvaluator : public VariantEvaluator {
public:
    bool evaluate(Program &program) override {
        return RunOptionAnalysis(program, PathSpeechLoss, RunSpeechLoss);
    }
    PathSpeechLosses PathSpeechLoss;
    Single RunSpeechLoss = 0;
};

// The improvement window's evaluator.
class ImprovementEvaluator : public VariantEvaluator {
public:
    bool evaluate(Program &program) override {
        return Analysis(program, PathSpeechLoss, RunSpeechLoss);
    }
    PathSpeechLosses PathSpeechLoss;
    Single RunSpeechLoss = 0;
};

}  // namespace calyx
