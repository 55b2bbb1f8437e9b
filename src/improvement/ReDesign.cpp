/*
 * Lets the designer pick a privacy and a masking goal, runs the improvement engine on the live
 * design and shows each configuration it reached. The first activation holds the design, presets
 * the goals and calls resetRedesign(), which makes the design configuration 1. redesign() then
 * passes the goals, the held design and the evaluator to the engine, and clickBox() draws from the
 * engine's arrays in state_. runChanged_ records that the live design may differ from the held
 * one, and running_ keeps a second run or a close from cutting into the first.
 */
#include "improvement/ReDesign.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <exception>
#include <functional>
#include <utility>

#include "core/Program.h"
#include "core/Utilities.h"
#include "improvement/ChangeWindow.h"
#include "improvement/EvaluationPanel.h"
#include "improvement/ImprovementReport.h"
#include "improvement/WhatIf.h"
#include "platform/Printer.h"
#include "windowkit/ActivationWatch.h"
#include "windowkit/Controls.h"
#include "windowkit/NoteRoom.h"
#include "windowkit/WindowUtils.h"

namespace calyx {

namespace {

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, const QString &tip, double x,
                        double y) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(twipsRect(x, y, 1200, 372));
    b->setFont(windowFont(true));
    b->setToolTip(tip);
    return b;
}

QRadioButton *makeOption(QGroupBox *frame, const char *name, const QString &text, double y) {
    auto *o = new QRadioButton(text, frame);
    o->setObjectName(name);
    o->setGeometry(twipsRect(120, y, 1900, 260));
    o->setFont(windowFont());
    return o;
}

// Redraws the window's display of configuration 1 after every finished evaluation, whichever
// evaluator does the work.
class RedrawAfterRun : public VariantEvaluator {
public:
    // Keeps a reference to the inner evaluator, which must therefore outlive this object.
    // redesign() makes one on its stack around the evaluator the window owns.
    RedrawAfterRun(VariantEvaluator &inner, std::function<void()> redraw)
        : inner_(inner), redraw_(std::move(redraw)) {}
    bool evaluate(Program &program) override {
        const bool ok = inner_.evaluate(program);
        // The redraw happens just for an evaluation that returned true. On false, or when the
        // inner evaluator throws, the graph stays as it was, and the result reaches the engine
        // unchanged.
        if (ok) redraw_();
        return ok;
    }

private:
    VariantEvaluator &inner_;
    std::function<void()> redraw_;
};

constexpr double kHeight = 7700;
// The note's background before the first run, and the fallback in redesign() when the state holds
// no colour.
constexpr Rgb kLabNote1Back{224, 224, 224};

}  // namespace

// Takes over ownership of the evaluator, which must not be null because redesign() dereferences it
// without a check.
ReDesign::ReDesign(Program &program, std::unique_ptr<VariantEvaluator> evaluator, QWidget *parent)
    : QWidget(parent, kFixedWindowFlags), program_(program), evaluator_(std::move(evaluator)) {
    setUpChangeWindow(this, "ReDesign", kHeight);
    buildControls();
    setMainWindowEnabled(program_, false);
    new ActivationWatch(this, [this] { activate(); });
}

// The destructor is defined here because the header only forward-declares VariantEvaluator: the
// unique_ptr needs the complete type to delete it.
ReDesign::~ReDesign() = default;

void ReDesign::buildControls() {
    panel_ = new EvaluationPanel(program_, true, this);
    panel_->move(px(180), px(120));
    panel_->onBoxClick = [this](int k) { clickBox(k); };
    labGraph_ = makeText(this, "LabGraph", 300, 3600, 9000, 220);
    labGraph_->setText("Click on Green (1) for original design information and after, on Blue numbers for "
                       "redesign information");
    labNote_ = makeText(this, "LabNote", 120, 3860, 9360, 660);
    labNote_->setFont(windowFont(true));
    labNote_->setStyleSheet("QLabel { background: black; color: rgb(255,255,0); padding: 2px; }");
    labNote1_ = makeText(this, "LabNote1", 120, 4620, 4680, 1560);
    labNote1_->setStyleSheet(
        QString("QLabel { background: %1; color: black; padding: 2px; }").arg(cssColor(kLabNote1Back)));
    // Between the graph and the buttons the notes have no room to grow: a configuration's
    // note and the statement after a run that fell short, at their longest, show in smaller type.
    keepNoteTextWhole(labNote_);
    keepNoteTextWhole(labNote1_);

    framGoal_ = new QGroupBox("Privacy Goal", this);
    framGoal_->setObjectName("FramGoal");
    framGoal_->setGeometry(twipsRect(4920, 4560, 2100, 1620));
    framGoal_->setFont(windowFont());
    // The fourth caption is blank until activate() puts a goal such as "PI=75" there; clickGoal(4)
    // reads its number back from that caption.
    const char *goals[4] = {"Confidential Privacy", "Normal Privacy", "Transitional Privacy", " "};
    auto *goalGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        // The byte array behind constData() lives until the end of this statement, and by then the
        // name has been copied into the button. The fourth button starts at 300 + 320 * 3 = 1260
        // and ends at 1520, inside the frame's 1620.
        optGoal_[i] = makeOption(framGoal_, QString("OptGoal%1").arg(i + 1).toUtf8().constData(), goals[i],
                                 300 + 320.0 * i);
        goalGroup->addButton(optGoal_[i]);
        // clicked, unlike toggled, is not emitted by setChecked(), so the presets in activate() do
        // not run clickGoal(). It is emitted when the chosen button is clicked again, which
        // therefore also discards the last run.
        connect(optGoal_[i], &QRadioButton::clicked, this, [this, i] {
            if (optGoal_[i]->isChecked()) clickGoal(i + 1);
        });
    }
    framMS_ = new QGroupBox("Masking  Goal", this);
    framMS_->setObjectName("FramMS");
    framMS_->setGeometry(twipsRect(7140, 4560, 2320, 1620));
    framMS_->setFont(windowFont());
    const char *levels[2] = {"Generally Acceptable", "Marginally Acceptable"};
    auto *msGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        optMS_[i] = new QRadioButton(levels[i], framMS_);
        optMS_[i]->setObjectName(QString("OptMS%1").arg(i + 1));
        optMS_[i]->setGeometry(twipsRect(120, 300 + 320.0 * i, 2120, 260));
        optMS_[i]->setFont(windowFont());
        msGroup->addButton(optMS_[i]);
        connect(optMS_[i], &QRadioButton::clicked, this, [this, i] {
            if (optMS_[i]->isChecked()) clickMaskingGoal(i + 1);
        });
    }

    cmdGo_ = makeButton(this, "CmdGo", "Redesign", "Press here to do design improvement", 240, 6360);
    cmdPrt_ = makeButton(this, "CmdPrt", "Prt Report", "Print a copy of the improvment steps", 1560, 6360);
    cmdPrtScr_ = makeButton(this, "CmdPrtScr", "Prt Form", "Print this form", 2880, 6360);
    cmdDone_ = makeButton(this, "CmdDone", "Done", "Exit, data are not saved", 4200, 6360);
    connect(cmdGo_, &QPushButton::clicked, this, [this] { redesign(); });
    connect(cmdPrt_, &QPushButton::clicked, this, [this] { printReport(); });
    connect(cmdPrtScr_, &QPushButton::clicked, this, [this] { printForm(); });
    connect(cmdDone_, &QPushButton::clicked, this, [this] { close(); });
    // Prt Form's own note: the window's notes keep what they show while it prints.
    printNote_ = new QLabel(this);
    printNote_->hide();
}

void ReDesign::activate() {
    // The design as the window found it is taken once, when the window is first shown.
    if (activated_) return;
    // Set before holdDesign(), so that an activation during that call cannot start the setup a
    // second time.
    activated_ = true;
    if (!holdDesign(this, hold_, program_)) return;
    const DesignRecord &d = program_.design;
    setWindowTitle(qs(changeCaption("DESIGN IMPROVEMENT FOR ", d)));
    // The scales are drawn once here; clickBox() redraws the grid and the data but not the scales.
    DrawGraphScales(panel_->display());

    const GoalPresets g = RedesignGoalPresets(d, program_.defaults);
    // Without a preset the design states neither goal: no button is checked, both frames stay
    // enabled and state_ keeps the goals it began with.
    if (g.preset) {
        optGoal_[3]->setVisible(g.fourthVisible);
        optGoal_[3]->setText(qs(g.fourthCaption));
        if (g.selectedGoal >= 1) optGoal_[g.selectedGoal - 1]->setChecked(true);
        if (g.selectedMasking >= 1) optMS_[g.selectedMasking - 1]->setChecked(true);
        framGoal_->setEnabled(g.goalFrameEnabled);
        framMS_->setEnabled(g.maskingFrameEnabled);
        state_.PrivacyGoal = g.PrivacyGoal;
        state_.MaskingGoal = g.MaskingGoal;
    }
    panel_->showOfficePicture(OfficeTypePicture(d.OfficeType));
    // Comes last because it draws configuration 1 and writes the statement, for which the design
    // must be held and the graph scaled.
    resetRedesign();
}

// Goes back to the state before a run. The design must be restored first, since
// Improve_ShowDesign() reads configuration 1 from the live design. Setting ConfigCount to 1 drops
// the other configurations, and the report button is disabled because there is no longer a run to
// report.
void ReDesign::resetRedesign() {
    if (runChanged_) {
        hold_.restore(program_);
        runChanged_ = false;
    }
    state_.engine.ConfigCount = 1;
    for (int k = 2; k <= ImprovementEngine::MaxConfigurations; ++k) panel_->setBoxVisible(k, false);
    Improve_ShowDesign(program_, state_);
    panel_->setBoxTip(1, state_.engine.ConfigDescription(1));
    showDesignStatement();
    ClearReadouts(panel_->display(), readouts_, true);
    cmdPrt_->setEnabled(false);
    clickBox(1);
}

void ReDesign::showDesignStatement() { labNote1_->setText(qs(state_.LabNote1)); }

// The goal is set after the reset, not before: the reset calls Improve_ShowDesign(), which
// overwrites state_.PrivacyGoal when the design has a ModelAIGoal.
void ReDesign::clickGoal(int i) {
    resetRedesign();
    if (i == 1) state_.PrivacyGoal = 95;
    if (i == 2) state_.PrivacyGoal = 80;
    if (i == 3) state_.PrivacyGoal = 70;
    // GoalFromCaption() stores the goal as part of this condition, so it must stay ahead of the
    // test for a message service; the other way round, a program without one would never take the
    // fourth goal. On unreadable text the goal in state_ is left as it was.
    if (i == 4 && !GoalFromCaption(optGoal_[3]->text().toStdString(), state_.PrivacyGoal) &&
        program_.services.messages)
        program_.services.messages->show("There is an error in the Privacy Index goal.  Choose another.",
                                         MsgButtons::Ok, MsgIcon::Exclamation, "Choice Error");
}

// The reset comes first so that the level is chosen from the restored design, not from one a run
// has changed.
void ReDesign::clickMaskingGoal(int i) {
    resetRedesign();
    state_.MaskingGoal = MaskingGoalOf(program_.design, program_.defaults, i);
}

// Also called during a run, after each successful evaluation, and then the note of configuration 1
// replaces the "Doing Redesign" text.
void ReDesign::clickBox(int k) {
    if (k < 1 || k > ImprovementEngine::MaxConfigurations) return;
    EvaluationDisplay &display = panel_->display();
    labNote_->setText(qs(ConfigurationNote(program_.design, state_, k)));
    if (k == 1) {
        if (state_.SelectedBox > 1) panel_->setBoxPlain(state_.SelectedBox);
        ClearReadouts(display, readouts_, true);
    } else {
        panel_->setBoxHighlighted(k);
        // Clicking the selected box again must not make it plain. After a click on box 1,
        // SelectedBox still names the last blue box, which is merely made plain once more at the
        // next choice.
        if (state_.SelectedBox > 1 && state_.SelectedBox != k) panel_->setBoxPlain(state_.SelectedBox);
        state_.SelectedBox = static_cast<Integer>(k);
    }
    DrawPrivacyGrid(display, program_.constants);
    // A fault while drawing is reported here and goes no further, so the panel is still refreshed
    // with what was drawn and a run that called this can continue.
    try {
        const ImprovementEngine &e = state_.engine;
        readouts_ = DrawConditionData(display, program_.constants, ListenerLimits(program_.design, program_.defaults),
                                      k, &e.ConfigPI(1), &e.ConfigMasking(1), &e.ConfigCost(1), true,
                                      e.ConfigCount);
        panel_->showReadouts(readouts_);
    } catch (const std::exception &ex) {
        if (program_.services.messages)
            program_.services.messages->critical(ex.what() + std::string(" occurred in Improve_DrawData."),
                                                 "Program Error");
    }
    panel_->refresh();
}

void ReDesign::setRunning(bool running) {
    running_ = running;
    // The report button is left out because it follows whether there is a result: resetRedesign()
    // disables it and redesign() enables it.
    for (QPushButton *b : {cmdGo_, cmdPrtScr_, cmdDone_}) b->setEnabled(!running);
}

// Runs the engine and shows its outcome. The code after the inner block also runs when the engine
// threw, and then works with the configurations counted up to that point.
void ReDesign::redesign() {
    if (running_) return;
    const RunUnderway underway(this);
    {
        const Hourglass busy;
        setRunning(true);
        labNote_->setText("Doing Redesign......");
        labNote1_->clear();
        for (int k = 2; k <= ImprovementEngine::MaxConfigurations; ++k) panel_->setBoxVisible(k, false);
        RedrawAfterRun evaluator(*evaluator_, [this] { clickBox(1); });
        // Pending events run once so that the caption is painted; a click waits for the end.
        state_.engine.runPendingEvents = [] {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        // Set before the run starts, so that a run that throws halfway still has its changes
        // undone at the next reset.
        runChanged_ = true;
        try {
            state_.engine.Run(program_, hold_, evaluator, state_.PrivacyGoal, state_.MaskingGoal,
                              state_.RedesignFloorArea);
        } catch (const std::exception &e) {
            if (program_.services.messages)
                program_.services.messages->critical(e.what() + std::string(" occurred in Redesign."),
                                                     "Program Error");
        }
        setRunning(false);
    }
    // Configuration 1 is the design, so n = 1 means that the run added nothing. With n = 3, boxes
    // 2 and 3 are shown.
    const int n = state_.engine.ConfigCount;
    if (n > 1) {
        for (int k = 2; k <= n; ++k) {
            panel_->setBoxVisible(k, true);
            panel_->box(k)->setEnabled(true);
            panel_->setBoxPlain(k);
            panel_->setBoxTip(k, state_.engine.ConfigDescription(k));
        }
        // The loop has just made the boxes plain, so no box counts as selected any more.
        state_.SelectedBox = 0;
        ClearReadouts(panel_->display(), readouts_, true);
        DrawPrivacyGrid(panel_->display(), program_.constants);
        cmdPrt_->setEnabled(true);
    }
    clickBox(1);
    // Writes the result text and its colours into state_, from where the next lines copy them to
    // the label. The last configuration, n, is taken as the outcome.
    ShowRedesignResult(program_, state_, n);
    labNote1_->setText(qs(state_.LabNote1));
    const Rgb back = state_.labNote1Back.value_or(kLabNote1Back);
    const Rgb text = state_.labNote1Text.value_or(Rgb{0, 0, 0});
    labNote1_->setStyleSheet(
        QString("QLabel { background: %1; color: %2; padding: 2px; }").arg(cssColor(back), cssColor(text)));
    // Must stay last. A close request put off during the run can take effect from here, so the
    // window has to be finished with, and running_ must already be false or closeEvent() would put
    // the request off again.
    closeAfterRun_.runEnded();
}

// Without a printer nothing happens; without a clock the report gets a default CalendarDate.
void ReDesign::printReport() {
    Printer *printer = program_.services.printer;
    if (!printer) return;
    const Hourglass busy;
    try {
        const CalendarDate today = program_.services.clock ? program_.services.clock->today() : CalendarDate{};
        PrintImprovementReport(*printer, program_, state_, today);
    } catch (const std::exception &e) {
        if (program_.services.messages)
            program_.services.messages->show(e.what() + std::string(" occurred during printing."), MsgButtons::Ok,
                                             MsgIcon::Critical, "Print Error");
        // A printer that has failed once may well fail again here. The second exception is caught
        // because it would otherwise leave through a Qt signal handler, which Qt does not support.
        try {
            printer->endFailedDoc();
        } catch (const std::exception &) {
            // The document is ended as far as the printer allows; its fault was shown.
        }
    }
}

void ReDesign::printForm() { calyx::printForm(this, printNote_, program_); }

void ReDesign::closeEvent(QCloseEvent *event) {
    // The engine is still working on the live design, so it must not be given back underneath it.
    // Once running_ is false, a close takes the normal path below.
    if (running_) {
        // A close request during a run waits for its end.
        closeAfterRun_.putOff(event);
        return;
    }
    giveDesignBack(hold_, program_, 7);
    event->accept();
}

}  // namespace calyx
