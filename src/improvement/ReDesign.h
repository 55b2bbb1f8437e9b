#pragma once
// The improvement window "ReDesign": states the design against its privacy and masking goals,
// lets the designer choose the goals, runs the improvement engine ("Redesign") and shows each
// configuration as a numbered box on the privacy graph with its note, the result of the run,
// and prints the improvement report ("Prt Report"). Closing puts the design back as it was.
// Each configuration is evaluated by the evaluator the window is given: the window registry
// gives it the real one, a test one that plays back chosen results.

#include <QWidget>
#include <memory>
#include <string>

#include "improvement/DesignHold.h"
#include "improvement/EvaluationDisplay.h"
#include "improvement/Redesign.h"
#include "windowkit/CloseAfterRun.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace calyx {

class EvaluationPanel;
class VariantEvaluator;
struct Program;

class ReDesign : public QWidget {
    Q_OBJECT
public:
    ReDesign(Program &program, std::unique_ptr<VariantEvaluator> evaluator, QWidget *parent = nullptr);
    ~ReDesign() override;

    // What the controls do, also called by tests.
    void redesign();                 // CmdGo
    void clickBox(int k);            // Box(k)
    void clickGoal(int i);           // OptGoal(i), when it leaves the button selected
    void clickMaskingGoal(int i);    // OptMS(i), likewise
    void printReport();              // CmdPrt
    void printForm();                // CmdPrtScr

    const RedesignState &state() const { return state_; }
    EvaluationPanel *panel() const { return panel_; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void activate();
    void resetRedesign();
    void showDesignStatement();
    void setRunning(bool running);

    Program &program_;
    std::unique_ptr<VariantEvaluator> evaluator_;
    DesignHold hold_;
    RedesignState state_;
    Readouts readouts_;
    bool activated_ = false;
    bool runChanged_ = false;  // a run has changed the live design since the last restore
    bool running_ = false;
    CloseAfterRun closeAfterRun_{this};

    EvaluationPanel *panel_ = nullptr;
    QLabel *labGraph_ = nullptr, *labNote_ = nullptr, *labNote1_ = nullptr, *printNote_ = nullptr;
    QGroupBox *framGoal_ = nullptr, *framMS_ = nullptr;
    QRadioButton *optGoal_[4] = {};
    QRadioButton *optMS_[2] = {};
    QPushButton *cmdGo_ = nullptr, *cmdPrt_ = nullptr, *cmdPrtScr_ = nullptr, *cmdDone_ = nullptr;
};

}  // namespace calyx
