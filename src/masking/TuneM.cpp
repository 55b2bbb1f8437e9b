/*
 * Builds the window for designing masking from measurements and keeps its widgets in step with a
 * TuneMModel. The constructor lays out the shared controls, then the action, print, rating and
 * per-test frames, and connects the buttons. The view, close and test buttons change the model and
 * then call sync(), while tuning and comparing go through runLong(). syncOwn() copies in one
 * direction, from the model to the widgets this window adds. The comparison rows live in the
 * program's window state, so the constructor gives the model a pointer to them.
 */
#include "masking/TuneM.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "core/Program.h"
#include "masking/MaskingPrintouts.h"
#include "masking/MaskingStates.h"
#include "officedraw/DrawingCanvas.h"
#include "platform/Twips.h"
#include "windowkit/Controls.h"
#include "windowkit/Overlay.h"
#include "windowkit/WindowUtils.h"

namespace calyx::masking {

namespace {

MaskingWindowLayout tuneMLayout() {
    MaskingWindowLayout L;
    L.FramInfo = {0, 0, 4300, 780};
    // The actions are inside their frame (placed below).
    L.CmdTuneOne = {110, 260, 1900, 380};
    // CmdTuneOne ends at 260 + 380 = 640, and this button starts at 1120 to leave room for View
    // Tests, which the constructor places at 690.
    L.CmdTuneAll = {110, 1120, 1900, 380};
    L.CmdDone = {110, 1550, 1900, 380};
    L.CmdCancel = {110, 1980, 1900, 380};
    L.ListSpectrum = {7450, 6000, 2090, 330};
    L.LabNote = {120, 6350, 7200, 700};
    L.WindowWidth = 9600;
    L.WindowHeight = 7700;
    return L;
}

}  // namespace

TuneM::TuneM(Program &program, QWidget *parent)
    : MaskingWindow(program, std::make_unique<TuneMModel>(program), parent),
      t_(static_cast<TuneMModel &>(model())) {
    setObjectName("TuneM");
    // The Spectra button dereferences this pointer when it prints, so it is set before that button
    // is connected.
    t_.CompareRows = &program.windowStates.get<TuneMWindowState>().CompareRows;
    const MaskingWindowLayout L = tuneMLayout();
    buildShared(L, "Low");

    // Actions.
    framOps_ = makeFrame(this, "FramOps", "Actions", {7450, 1850, 2090, 2450});
    // Reparenting moves a widget to (0, 0) of its new parent, so the geometry is set afterwards,
    // in frame coordinates.
    for (QPushButton *b : {cmdTuneOne_, cmdTuneAll_, cmdDone_, cmdCancel_}) b->setParent(framOps_);
    cmdTuneOne_->setGeometry(twipsRect(L.CmdTuneOne));
    cmdView_ = makeButton(framOps_, "CmdView", "View Tests", {110, 690, 1900, 380});
    cmdTuneAll_->setGeometry(twipsRect(L.CmdTuneAll));
    cmdDone_->setGeometry(twipsRect(L.CmdDone));
    cmdCancel_->setGeometry(twipsRect(L.CmdCancel));

    framPrint_ = makeFrame(this, "FramPrint", "Print", {7450, 4400, 2090, 1500});
    cmdPrtScr_ = makeButton(framPrint_, "CmdPrtScr", "Form", {110, 260, 1900, 360});
    cmdPrtAll_ = makeButton(framPrint_, "CmdPrtAll", "Spectra", {110, 660, 1900, 360});
    cmdPrt_ = makeButton(framPrint_, "CmdPrt", "Report", {110, 1060, 1900, 360});

    // Ratings: the loss ratings, then the level ratings.
    framRating_ = makeFrame(this, "FramRating", "Ratings", {0, 0, 3300, 3870});
    auto *loss = new QLabel("LOSS RATING", framRating_);
    loss->setObjectName("LabLoud");
    loss->setFont(windowFont(true));
    loss->setGeometry(twipsRect(120, 250, 3000, 285));
    auto *level = new QLabel("LEVEL RATINGS", framRating_);
    level->setObjectName("LabLevel");
    level->setFont(windowFont(true));
    level->setGeometry(twipsRect(120, 1650, 3000, 285));
    // Ties a caption index to a readout by address. The two PI values and the dBA value belong to
    // the tune part of the model, the other five to the model itself, and readouts_ keeps the
    // pointers, so the model must outlive the rows.
    const struct { int index; Readout *value; const char *name; double y; } rows[] = {
        {1, &t_.tune.DatPI1, "DatPI1", 560},  {2, &t_.tune.DatPI2, "DatPI2", 890},
        {3, &t_.DatESL, "DatESL", 1220},      {4, &t_.tune.DatdBA, "DatdBA", 1960},
        {5, &t_.DatNC40, "DatNC40", 2290},    {6, &t_.DatNR, "DatNR", 2620},
        {7, &t_.DatRC, "DatRC", 2950},        {8, &t_.DatNCB, "DatNCB", 3280}};
    for (const auto &r : rows) {
        makeRatingCaption(framRating_, r.index, 100, r.y, 2450);
        readouts_[makeReadout(framRating_, r.name, 2560, r.y, 640)] = r.value;
    }

    // The per-test privacy view.
    framDetails_ = makeFrame(this, "FramDetails", "Test Privacy Index", {60, 60, 6200, 4600});
    markOverlay(framDetails_);
    // A child widget is transparent by default, so without this fill the controls under the
    // overlay would show through.
    framDetails_->setAutoFillBackground(true);
    const Box &g = t_.layout.PicGraph;
    const double baseW = 4395, baseH = 3495;
    // The scale spans the same 4395 by 3495 as the size in twips, so text positions in GBaseTexts
    // can be used as twip positions.
    gBase_.setScale(0, 0, baseW, baseH);
    gBase_.LayoutWidthTwips = static_cast<int>(baseW);
    gBase_.LayoutHeightTwips = static_cast<int>(baseH);
    gBase_.BackColor = Rgb{192, 192, 192};
    gBase_.FontName = "MS Sans Serif";
    gBase_.FontSize = 8.25f;
    picGBase_ = new DrawingCanvas(gBase_, nullptr, framDetails_);
    picGBase_->setObjectName("PicGBase");
    picGBase_->setGeometry(twipsRect(120, 260, baseW, baseH));
    picGraph_ = makeGraph(picGBase_, "PicGraph", t_.PicGraph, g, SetPrivacyScale);
    const struct { const char *text; Rgb color; double height; } classes[] = {
        {"Confidential Privacy", {128, 255, 255}, 98},
        {"Normal Privacy", {128, 255, 128}, 75},
        {"Transitional Privacy", {255, 255, 128}, 45},
        {"No Privacy", {255, 128, 128}, 15}};
    for (int i = 0; i < 4; ++i) {
        auto *l = new QLabel(classes[i].text, picGraph_);
        l->setObjectName(QString("LabPriv%1").arg(i + 1));
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        setTextColor(l, classes[i].color);
        // The top of a label marks its height on a 0 to 100 scale with 100 at the top: 75 gives
        // (100 - 75) / 100 * 2835, about 709 twips down.
        l->setGeometry(twipsRect(150, (100 - classes[i].height) / 100 * g.Height, 2200, 250));
    }
    // Counting from 1 lets button, label and model index agree. With rows 330 twips apart the
    // tenth starts at 300 + 9 * 330 = 3270 and ends at 3570, above Close at 3900.
    for (int k = 1; k <= 10; ++k) {
        cmdNr_[k] = makeButton(framDetails_, "", QString::number(k), {4650, 300 + 330.0 * (k - 1), 500, 300});
        cmdNr_[k]->setObjectName(QString("CmdNr%1").arg(k));
        labNr_[k] = new QLabel(framDetails_);
        labNr_[k]->setObjectName(QString("LabNr%1").arg(k));
        labNr_[k]->setFont(windowFont(true));
        labNr_[k]->setGeometry(twipsRect(5250, 300 + 330.0 * (k - 1), 800, 300));
        // k is captured by value, because the loop variable no longer exists when the click
        // arrives.
        connect(cmdNr_[k], &QPushButton::clicked, this, [this, k] {
            t_.selectTest(k);
            sync();
        });
    }
    cmdExit_ = makeButton(framDetails_, "CmdExit", "Close", {4650, 3900, 1400, 380});

    connect(cmdTuneOne_, &QPushButton::clicked, this, [this] { runLong([this] { t_.tuneCommand(); }); });
    connect(cmdTuneAll_, &QPushButton::clicked, this, [this] { runLong([this] { t_.compareSpectra(); }); });
    connect(cmdView_, &QPushButton::clicked, this, [this] {
        t_.viewTests();
        sync();
    });
    connect(cmdExit_, &QPushButton::clicked, this, [this] {
        t_.closeTests();
        sync();
    });
    connect(cmdPrtScr_, &QPushButton::clicked, this, [this] { printForm(this, labNote_, program_); });
    connect(cmdPrtAll_, &QPushButton::clicked, this, [this] {
        // Without a printer service the click does nothing.
        if (!program_.services.printer) return;
        PrintSpectra(*program_.services.printer, program_.services.messages, program_.design.ClientInfo(1),
                     *t_.CompareRows);
    });
    connect(cmdPrt_, &QPushButton::clicked, this, [this] {
        if (!program_.services.printer) return;
        const Hourglass busy;
        PrintMeasurementReport(*program_.services.printer, program_.services.messages, program_.constants,
                               program_.design.ClientInfo(1), program_.temp);
    });

    // raise() puts a widget above its siblings, so the order of these calls is the stacking order,
    // with framInfo_ last and therefore highest.
    picTune_->raise();
    framSpec_->raise();
    framData_->raise();
    framDetails_->raise();
    framInfo_->raise();
    // Waits until here because syncOwn() uses the widget pointers without checking them for null.
    sync();
}

void TuneM::syncOwn() {
    // Tuning needs both flags: viewTests() turns FramTuneEnabled off while the test view is open,
    // and OptionsEnabled is inherited model state.
    framTune_->setEnabled(t_.FramTuneEnabled && t_.OptionsEnabled);
    framOps_->setEnabled(t_.FramOpsEnabled);
    cmdView_->setEnabled(!t_.Running);
    framPrint_->setEnabled(t_.FramPrintEnabled);
    cmdPrtScr_->setEnabled(t_.CmdPrtScr.Enabled);
    cmdPrt_->setEnabled(t_.CmdPrt.Enabled);
    cmdPrtAll_->setEnabled(t_.CmdPrtAll.Enabled);
    framRating_->setGeometry(twipsRect(t_.FramRating.Place));
    framRating_->setVisible(t_.FramRating.Visible);
    framDetails_->setVisible(t_.FramDetails.Visible);
    // Bringing the open view forward at each sync also lifts it above the info frame that the
    // constructor raised last.
    if (t_.FramDetails.Visible) framDetails_->raise();
    for (int k = 1; k <= 10; ++k) {
        cmdNr_[k]->setEnabled(t_.CmdNr(k).Enabled);
        const Rgb c = t_.CmdNr(k).BackColor;
        // An empty style sheet gives the button back its normal look; another colour, such as the
        // red of the selected test, is written out as rgb values.
        cmdNr_[k]->setStyleSheet(c == kButtonGrey ? QString()
                                                  : QString("QPushButton { background: rgb(%1,%2,%3); }")
                                                        .arg(c.r)
                                                        .arg(c.g)
                                                        .arg(c.b));
        labNr_[k]->setText(QString::fromStdString(t_.LabNr(k)));
    }
    // The surrounding texts are drawn again when they differ from the last drawn copy. Cls() comes
    // first so that old and new texts do not pile up.
    if (shownGBase_ != t_.GBaseTexts) {
        gBase_.Cls();
        for (const PlacedText &p : t_.GBaseTexts) gBase_.text(static_cast<float>(p.x), static_cast<float>(p.y), p.text);
        shownGBase_ = t_.GBaseTexts;
        picGBase_->update();
    }
    picGraph_->update();
}

}  // namespace calyx::masking
