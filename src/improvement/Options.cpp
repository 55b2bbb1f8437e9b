/*
 * Runs the dialog in which a designer tries listed changes on the current design and compares the
 * outcomes. The first activation takes a copy of the design into hold_ and lays out the rows that
 * apply. A GO button leads to go(), which has GoOption fill results_ and then shows the results
 * frame over the list. From there clickBox() redraws the graph and the comparison text from
 * results_ alone, so it needs a finished go() before it. Closing hands the held design back.
 */
#include "improvement/Options.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <exception>

#include "core/Fault.h"
#include "core/Program.h"
#include "core/Utilities.h"
#include "improvement/ChangeWindow.h"
#include "improvement/EvaluationPanel.h"
#include "windowkit/ActivationWatch.h"
#include "windowkit/Controls.h"
#include "windowkit/NoteRoom.h"
#include "windowkit/Overlay.h"
#include "windowkit/WindowUtils.h"

namespace calyx {

namespace {

// Position and size are in twips. The background is filled because the results frame lies over the
// list frame in the same window; without the fill the list would show through it.
QGroupBox *makeFrame(QWidget *parent, const char *name, const QString &title, double x, double y, double w,
                     double h) {
    auto *f = new QGroupBox(title, parent);
    f->setObjectName(name);
    f->setGeometry(twipsRect(x, y, w, h));
    f->setFont(windowFont());
    f->setAutoFillBackground(true);
    return f;
}

QPushButton *optionsButton(QWidget *parent, const char *name, const QString &text, double x, double y, double w,
                           double h) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(twipsRect(x, y, w, h));
    b->setFont(windowFont(true));
    return b;
}

constexpr double kOptionsHeight = 7800;

}  // namespace

Options::Options(Program &program, QWidget *parent) : QWidget(parent, kFixedWindowFlags), program_(program) {
    setUpChangeWindow(this, "Options", kOptionsHeight);
    buildControls();
    // The window works on the design: the main window stays disabled while it is open.
    setMainWindowEnabled(program_, false);
    // The constructor takes no copy of the design: hold_ is filled by the first call of
    // activate(), so nothing before that may rely on it.
    new ActivationWatch(this, [this] { activate(); });
}

Options::~Options() = default;

void Options::buildControls() {
    framChange_ = makeFrame(this, "FramChange", "Change Options", 60, 60, 6200, 5300);
    QFont optionFont = windowFont();
    optionFont.setPointSizeF(9.75);
    // Options count from 1 and the arrays from 0, so option 1 is labOpt_[0] and cmdGo_[0] with the
    // object name "CmdGo1". A label and a button are made here for each option and stay hidden;
    // listDesignOptions() later places and shows those that apply. The lambda copies i, so each
    // button keeps its own option number.
    for (int i = 1; i <= kOptionCount; ++i) {
        auto *label = new QLabel(qs(OptionTitle(i)), framChange_);
        label->setObjectName(QString("LabOpt%1").arg(i));
        label->setFont(optionFont);
        label->hide();
        labOpt_[i - 1] = label;
        QPushButton *button = optionsButton(framChange_, "", "GO", 5520, 300, 540, 300);
        button->setObjectName(QString("CmdGo%1").arg(i));
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, i] { go(i); });
        cmdGo_[i - 1] = button;
    }

    framGraph_ = makeFrame(this, "FramGraph", "Analysis Results", 60, 60, 9400, 7200);
    markOverlay(framGraph_);
    framGraph_->hide();
    panel_ = new EvaluationPanel(program_, false, framGraph_);
    panel_->move(px(120), px(240));
    panel_->onBoxClick = [this](int k) { clickBox(k); };
    labGraph_ = makeText(framGraph_, "LabGraph", 240, 3700, 9000, 220);
    labGraph_->setText("Click on Green (1) for original design information and on Blue for various options");
    labNote2_ = makeText(framGraph_, "LabNote2", 120, 3960, 9160, 600);
    labNote2_->setFont(windowFont(true));
    labNote2_->setStyleSheet("QLabel { background: black; color: rgb(255,255,0); padding: 2px; }");
    framEvaluation_ = makeFrame(framGraph_, "FramEvaluation", "Evaluation", 120, 4650, 5700, 1880);
    labNote_ = makeText(framEvaluation_, "LabNote", 100, 240, 5500, 1580);
    // The advice on the longest critical paths runs to nine lines: the recommendations reach
    // down beside the buttons, where the frame has the room.
    framRecommend_ = makeFrame(framGraph_, "FramRecommend", "Recommendations", 5940, 4650, 3340, 2200);
    labNote3_ = makeText(framRecommend_, "LabNote3", 100, 240, 3140, 1900);
    // The conditions compared, with the longest product names of the tables, and what an
    // option found with its largest sums, show whole in smaller type where they need it.
    for (QLabel *note : {labNote2_, labNote_, labNote3_}) keepNoteTextWhole(note);
    cmdBack_ = optionsButton(framGraph_, "CmdBack", "Return", 240, 6660, 1200, 372);
    cmdPrtScr_ = optionsButton(framGraph_, "CmdPrtScr", "Prt Form", 1560, 6660, 1200, 372);
    cmdDone_ = optionsButton(framGraph_, "CmdDone", "Done", 2880, 6660, 1200, 372);
    connect(cmdBack_, &QPushButton::clicked, this, [this] { returnToList(); });
    connect(cmdPrtScr_, &QPushButton::clicked, this, [this] { printForm(); });
    // Done goes through close() so that it takes the same path as the window's own close button,
    // and closeEvent() gives the design back in both cases.
    connect(cmdDone_, &QPushButton::clicked, this, [this] { close(); });
}

void Options::setCaption(const std::string &caption) { setWindowTitle(qs(caption)); }

void Options::activate() {
    // The backup is the design as the user entered it; it is taken once, when the window is
    // first shown, so that nothing done afterwards (a message box, a GO) can replace it.
    if (activated_) return;
    // Set before holdDesign() so that an activation arriving while it works returns at once. It
    // also means that a holdDesign() that returns false is not tried again.
    activated_ = true;
    if (!holdDesign(this, hold_, program_)) return;
    const DesignRecord &d = program_.design;
    setCaption(changeCaption("DESIGN OPTIONS FOR ", d));
    framGraph_->hide();
    framChange_->hide();
    listDesignOptions();
    panel_->showOfficePicture(OfficeTypePicture(d.OfficeType));
}

void Options::listDesignOptions() {
    // The list holds a row just for the options that apply, so everything is hidden first and then
    // the listed rows are placed and shown. Row positions and the frame height come from the list,
    // in twips; row.option counts from 1.
    const OptionList list = ListDesignOptions(program_.design);
    for (int i = 0; i < kOptionCount; ++i) {
        labOpt_[i]->hide();
        cmdGo_[i]->hide();
    }
    for (const OptionRow &row : list.rows) {
        QLabel *label = labOpt_[row.option - 1];
        label->setGeometry(twipsRect(100, row.labelTop, 5300, 300));
        label->show();
        QPushButton *button = cmdGo_[row.option - 1];
        button->setGeometry(twipsRect(5520, row.buttonTop, 540, 300));
        button->show();
    }
    framChange_->setGeometry(twipsRect(60, 60, 6200, list.frameHeight));
    framChange_->show();
}

// The inner block ends the life of busy before the results are shown. When the option throws, the
// method returns from inside it: the three notes stay empty and the results frame is not brought
// up.
void Options::go(int option) {
    {
        const Hourglass busy;
        labNote_->clear();
        labNote2_->clear();
        labNote3_->clear();
        try {
            GoOption(program_, evaluator_, option, results_);
        } catch (const std::exception &e) {
            // Nothing the option changed may stay in the design.
            hold_.restore(program_);
            if (program_.services.messages)
                program_.services.messages->critical(e.what() + std::string(" occurred in ") +
                                                         OptionTitle(option) + ".",
                                                     "Program Error");
            return;
        }
    }
    setCaption(results_.Caption);
    labNote_->setText(qs(results_.LabNote));
    framGraph_->setGeometry(twipsRect(60, 60, 9400, 7200));
    framGraph_->show();
    framGraph_->raise();
    // Box 1 is the design and is left alone here. With a VariantCount of 3, boxes 2 and 3 are
    // shown and the higher ones hidden, which also removes boxes left from an option with more
    // variants.
    for (int k = 2; k <= kMaxVariants; ++k) {
        panel_->setBoxVisible(k, k <= results_.VariantCount);
        panel_->setBoxPlain(k);
    }
    for (int k = 1; k <= kMaxVariants && k <= results_.VariantCount; ++k)
        panel_->setBoxTip(k, results_.BoxTip(k));
    // The loop above has already made the boxes plain, so no earlier selection may be carried
    // over. The old readouts are cleared and the scales drawn before clickBox(1) adds the grid and
    // the design's own data.
    selectedBox_ = 0;
    EvaluationDisplay &display = panel_->display();
    ClearReadouts(display, readouts_, false);
    DrawGraphScales(display);
    clickBox(1);
    framRecommend_->setTitle(qs(results_.RecommendCaption));
    labNote3_->setText(qs(results_.LabNote3));
}

// Shows condition k. The range check is against kMaxVariants, not VariantCount; boxes past
// VariantCount are hidden after a run, so a direct caller has to keep to the conditions that
// exist.
void Options::clickBox(int k) {
    if (k < 1 || k > kMaxVariants) return;
    EvaluationDisplay &display = panel_->display();
    if (k == 1) {
        labNote2_->setText(qs(results_.VariantText(1)));
        if (selectedBox_ > 1) panel_->setBoxPlain(selectedBox_);
        ClearReadouts(display, readouts_, false);
    } else {
        panel_->setBoxHighlighted(k);
        // The test against k keeps a second click on the same box from removing its highlight.
        // With box 2 selected, a click on 3 highlights 3 and makes 2 plain; another click on 3
        // changes neither.
        if (selectedBox_ != k && selectedBox_ > 1) panel_->setBoxPlain(selectedBox_);
        selectedBox_ = k;
        labNote2_->setText(qs(CompareWithDesign(results_, k)));
    }
    // The grid comes before the data so that the condition is drawn on top of it.
    DrawPrivacyGrid(display, program_.constants);
    const MaskingLimits limits = WhatIfGraphLimits(program_.design, program_.defaults);
    readouts_ = DrawConditionData(display, program_.constants, limits, k, &results_.VariantPI(1),
                                  &results_.VariantMasking(1), &results_.VariantCost(1), false, 0);
    panel_->showReadouts(readouts_);
    panel_->refresh();
}

// The list frame was never hidden, just covered, so hiding the results frame is enough to uncover
// it. The held design is not touched here.
void Options::returnToList() {
    framGraph_->hide();
    setCaption("Optional Changes in Chosen Design");
}

// The calyx:: prefix is needed: inside the class the plain name finds this member, not the free
// function with three arguments.
void Options::printForm() { calyx::printForm(this, labNote2_, program_); }

void Options::closeEvent(QCloseEvent *event) {
    giveDesignBack(hold_, program_, 8);
    event->accept();
}

}  // namespace calyx
