#pragma once
// The what-if window "Options": the change options that apply to the design's office type,
// one GO button each; GO evaluates the design and the option's variants on the live design
// (the what-if evaluation) and shows them as numbered conditions on the privacy graph with
// their masking and cost; clicking a condition compares it with the design. Closing puts the
// design back as the user entered it.

#include <QWidget>
#include <string>

#include "improvement/DesignHold.h"
#include "improvement/EvaluationDisplay.h"
#include "improvement/WhatIf.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace calyx {

class EvaluationPanel;
struct Program;

class Options : public QWidget {
    Q_OBJECT
public:
    explicit Options(Program &program, QWidget *parent = nullptr);
    ~Options() override;

    // What the controls do, also called by tests.
    void go(int option);          // CmdGo(option)
    void clickBox(int k);         // Box(k)
    void returnToList();          // CmdBack
    void printForm();             // CmdPrtScr

    const WhatIfResults &results() const { return results_; }
    int selectedBox() const { return selectedBox_; }
    EvaluationPanel *panel() const { return panel_; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void activate();
    void listDesignOptions();
    void setCaption(const std::string &caption);

    Program &program_;
    DesignHold hold_;
    OptionEvaluator evaluator_;
    WhatIfResults results_;
    Readouts readouts_;
    int selectedBox_ = 0;
    bool activated_ = false;

    QGroupBox *framChange_ = nullptr;
    QLabel *labOpt_[kOptionCount] = {};
    QPushButton *cmdGo_[kOptionCount] = {};
    QGroupBox *framGraph_ = nullptr;
    EvaluationPanel *panel_ = nullptr;
    QLabel *labGraph_ = nullptr;
    QGroupBox *framEvaluation_ = nullptr;
    QLabel *labNote_ = nullptr;
    QLabel *labNote2_ = nullptr;
    QGroupBox *framRecommend_ = nullptr;
    QLabel *labNote3_ = nullptr;
    QPushButton *cmdBack_ = nullptr, *cmdPrtScr_ = nullptr, *cmdDone_ = nullptr;
};

}  // namespace calyx
