/*
 * Builds the model masking window on the shared masking widgets and adds a picture, three rating
 * frames and the print buttons. The constructor makes the model, has the base build its controls,
 * enters each added read-out in the base's map, connects the buttons and ends with sync(). After
 * that a button runs a model command or a printout, and syncOwn() copies the model's enabled and
 * visible flags into the widgets. The printouts take their figures from the program's records and
 * the comparison rows, not from the widgets.
 */
#include "masking/Tune.h"

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "core/Program.h"
#include "masking/MaskingPrintouts.h"
#include "masking/MaskingStates.h"
#include "officedraw/DrawingCanvas.h"
#include "windowkit/WindowUtils.h"

namespace calyx::masking {

namespace {

// Positions are in twips of the window; a box not set here keeps the default from
// MaskingWindowLayout.
MaskingWindowLayout tuneLayout() {
    MaskingWindowLayout L;
    L.FramVocal.Height = L.FramBack.Height = L.FramMethod.Height = TuneModel::kTopFrameHeight;
    L.CmdTuneOne = {7950, 1950, 1550, 420};
    L.CmdTuneAll = {7950, 2430, 1550, 420};
    L.ListSpectrum = {7950, 4700, 1550, 330};
    L.CmdDone = {7950, 5350, 1550, 420};
    L.CmdCancel = {7950, 5850, 1550, 420};
    L.LabNote = {120, 6150, 7700, 700};
    L.WindowWidth = 9600;
    L.WindowHeight = 7400;
    return L;
}

}  // namespace

// The base owns the model and t_ is a second, typed view of it. The downcast holds because this
// same initialiser list hands the base a TuneModel.
Tune::Tune(Program &program, QWidget *parent)
    : MaskingWindow(program, std::make_unique<TuneModel>(program), parent),
      t_(static_cast<TuneModel &>(model())) {
    setObjectName("Tune");
    // The comparison rows live in the program's window states, so the model only points at them.
    // The pointer is set before any button can start a comparison or print its rows.
    t_.CompareRows = &program.windowStates.get<TuneWindowState>().CompareRows;
    buildShared(tuneLayout(), "Casual");

    picWS_ = new QLabel(this);
    picWS_->setObjectName("PicWS");
    picWS_->setGeometry(twipsRect(3900, 1300, 2100, 1200));
    picWS_->setScaledContents(true);

    // Privacy ratings: caption, then its read-out.
    framRating_ = makeFrame(this, "FramRating", "Privacy Ratings", TuneModel::kFramRating);
    // The index picks the definition that the caption opens, and the table order is the order on
    // screen. Row i stands at 270 + 295 * i twips, so the sixth is at 1745.
    const struct { int index; Readout *value; const char *name; } privacy[] = {
        {1, &t_.tune.DatPI1, "DatPI1"}, {2, &t_.tune.DatPI2, "DatPI2"}, {13, &t_.tune.DatAI, "DatAI"},
        {0, &t_.DatSII, "DatSII"},      {3, &t_.DatEPI, "DatEPI"},      {4, &t_.DatSPP, "DatSPP"}};
    for (int i = 0; i < 6; ++i) {
        makeRatingCaption(framRating_, privacy[i].index, 120, 270 + 295 * i, 2100);
        // The map ties the label to the address of its model value, so that value must stay in
        // place while the window lives.
        readouts_[makeReadout(framRating_, privacy[i].name, 2280, 270 + 295 * i, 700)] = privacy[i].value;
    }
    framLoss_ = makeFrame(this, "FramLoss", "Sound Attenuaton Ratings", TuneModel::kFramLoss);
    const struct { int index; Readout *value; const char *name; } loss[] = {
        {10, &t_.DatSL, "DatSL"}, {11, &t_.DatESL, "DatESL"}, {12, &t_.DatNIC, "DatNIC"}};
    for (int i = 0; i < 3; ++i) {
        makeRatingCaption(framLoss_, loss[i].index, 120, 290 + 315 * i, 2400);
        readouts_[makeReadout(framLoss_, loss[i].name, 2600, 290 + 315 * i, 780)] = loss[i].value;
    }
    framLevel_ = makeFrame(this, "FramLevel", "Level Ratings", TuneModel::kFramLevel);
    const struct { int index; Readout *value; const char *name; } level[] = {
        {5, &t_.tune.DatdBA, "DatdBA"}, {6, &t_.DatNC40, "DatNC40"}, {7, &t_.DatNR, "DatNR"},
        {8, &t_.DatRC, "DatRC"},        {9, &t_.DatNCB, "DatNCB"}};
    for (int i = 0; i < 5; ++i) {
        makeRatingCaption(framLevel_, level[i].index, 120, 270 + 290 * i, 2400);
        readouts_[makeReadout(framLevel_, level[i].name, 2600, 270 + 290 * i, 780)] = level[i].value;
    }

    framPrint_ = makeFrame(this, "FramPrint", "Print", {7950, 2980, 1550, 1550});
    cmdPrtScr_ = makeButton(framPrint_, "CmdPrtScr", "Form", {110, 260, 1330, 380});
    cmdPrt_ = makeButton(framPrint_, "CmdPrt", "Spectrum", {110, 690, 1330, 380});
    cmdPrtAll_ = makeButton(framPrint_, "CmdPrtAll", "Spectra", {110, 1120, 1330, 380});

    // The shared buttons exist only after buildShared(), so they are connected here and not
    // earlier.
    connect(cmdTuneOne_, &QPushButton::clicked, this, [this] { runLong([this] { t_.tuneCommand(); }); });
    connect(cmdTuneAll_, &QPushButton::clicked, this, [this] { runLong([this] { t_.compareSpectra(); }); });
    connect(cmdPrtScr_, &QPushButton::clicked, this, [this] { printForm(this, labNote_, program_); });
    connect(cmdPrt_, &QPushButton::clicked, this, [this] { printSpectrum(); });
    connect(cmdPrtAll_, &QPushButton::clicked, this, [this] { printSpectra(); });

    // The three rating frames lie over the place of the workstation picture's neighbours;
    // the graph and the chooser come above them.
    picTune_->raise();
    framSpec_->raise();
    framData_->raise();
    framInfo_->raise();
    // Comes last because the mirroring reaches syncOwn(), which uses the widgets made above.
    sync();
}

void Tune::syncOwn() {
    framTune_->setEnabled(t_.OptionsEnabled);
    framRating_->setVisible(t_.FramRating.Visible);
    framLoss_->setVisible(t_.FramLoss.Visible);
    framLevel_->setVisible(t_.FramLevel.Visible);
    framPrint_->setEnabled(t_.FramPrintEnabled);
    cmdPrtScr_->setEnabled(t_.CmdPrtScr.Enabled);
    cmdPrt_->setEnabled(t_.CmdPrt.Enabled);
    cmdPrtAll_->setEnabled(t_.CmdPrtAll.Enabled);
    picWS_->setVisible(t_.PicWSVisible);
    // The name last shown is remembered, so the picture is loaded again only when the model names
    // another file and not on each sync.
    if (picWSShown_ != t_.PicWSFile) {
        picWSShown_ = t_.PicWSFile;
        picWS_->setPixmap(folderPicture(program_.folder, t_.PicWSFile));
    }
}

void Tune::printSpectrum() {
    // Without a printer service the command ends silently.
    if (!program_.services.printer) return;
    const TempDesignRecord &t = program_.temp;
    PrintSpectrum(*program_.services.printer, program_.services.messages, program_.constants,
                  program_.design.ClientInfo(1), t.TempModelMasking, t.TempModelMaskingOctave, t.TempModelMaskingLevel);
}

void Tune::printSpectra() {
    if (!program_.services.printer) return;
    PrintSpectra(*program_.services.printer, program_.services.messages, program_.design.ClientInfo(1),
                 *t_.CompareRows);
}

}  // namespace calyx::masking
