/*
 * Builds an editor window in which six band spectra are changed through a column of boxes for
 * bands 22 to 39, with the graph and read-outs redrawn after an edit. The widgets hold only text:
 * a box that is left hands its text to model_, and what the model answers is written back and
 * drawn. showKind switches all of this to another kind. Two pictures are involved: shape_ holds
 * the graph, surface_ the axis labels printed on the window itself. closeEvent decides whether
 * work is kept, reading ExitWithoutSaving, which Cancel and Done set before they call close().
 */
#include "databases/DefaultSpectra.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>

#include "core/Program.h"
#include "core/SpectrumFiles.h"
#include "databases/FieldArray.h"
#include "databases/SpectrumGraphs.h"
#include "databases/WindowParts.h"
#include "officedraw/BandGraph.h"
#include "officedraw/DrawingCanvas.h"
#include "officedraw/PictureRenderer.h"
#include "platform/Twips.h"
#include "windowkit/ActivationWatch.h"
#include "windowkit/Controls.h"
#include "windowkit/FormSurface.h"
#include "windowkit/WindowUtils.h"

namespace calyx {

namespace {

constexpr int kWidth = 6900, kHeight = 7050;
// In twips, like the positions in build(). The graph's right edge is 3240 + 3420 = 6660, which
// leaves a margin of 240 within the width of 6900.
constexpr GraphPlace kGraph{3240, 420, 3420, 2100};

}  // namespace

// The model is built from the program's shapes; this window writes program_.shapes back only
// through the commit in closeEvent.
DefaultSpectra::DefaultSpectra(Program &program, QWidget *parent)
    : QWidget(parent, kFixedWindowFlags), program_(program), model_(program.constants, program.shapes) {
    setObjectName("DefaultSpectra");
    setWindowTitle("Default Spectra");
    setFont(windowFont());
    build();
    setTwipsSurface(surface_, kWidth, kHeight);
    formSurface_ = new FormSurface(surface_, this, kWidth, kHeight);
    surface_.FontSize = 8;
    new ActivationWatch(this, [this] { Activate(); });
}

void DefaultSpectra::build() {
    menus_ = new QMenuBar(this);
    menus_->setObjectName("Menus");
    QMenu *tl = menus_->addMenu("Transmission Loss");
    tl->setObjectName("DoTL");
    QMenu *nrc = menus_->addMenu("Sound Absorption");
    nrc->setObjectName("DoNRC");
    // Kinds 1 to 3 go under transmission loss, 4 to 6 under absorption. The lambda copies kind
    // because the loop variable is gone by the time an item is triggered.
    for (int kind = 1; kind <= 6; ++kind) {
        QAction *item = (kind <= 3 ? tl : nrc)->addAction(shapeKind(kind).menuCaption);
        item->setObjectName(shapeKind(kind).menuItem);
        connect(item, &QAction::triggered, this, [this, kind] { showKind(kind); });
    }
    menus_->setGeometry(0, 0, twipsToPixels(kWidth), menus_->sizeHint().height());

    // The band table: frequency, value box, reflection-loss read-out.
    namedLabel(this, "LabFreqHead", "Freq")->setGeometry(twipsRect(120, 780, 540, 270));
    LabLevel = namedLabel(this, "LabLevel");
    LabLevel->setAlignment(Qt::AlignCenter);
    LabLevel->setWordWrap(true);
    placeAt(LabLevel, 660, 360, 1980, 690);
    FieldArray::Setup bands;
    bands.hint = [this](int b) -> std::optional<std::string> {
        const std::string f = std::to_string(program_.constants.BandFrequency(b));
        // showKind ends by focusing band 22, so the hint seen on arrival is the one that also
        // points to the menus.
        if (b == 22)
            return "Click on the Transmission Loss or Sound Absorption Menu to show existing data or modify the data at " +
                   f + "Hz";
        return "Modify data for " + f + " Hz";
    };
    bands.setNote = [this](const std::string &t) { setNote(t); };
    bands.leave = [this](int b) { bandLeave(b); };
    bands_ = new FieldArray(this, std::move(bands));
    for (int b = 22; b <= 39; ++b) {
        // Rows are 300 twips apart: band 22 lies at 1080 and band 39 at 1080 + 17 * 300 = 6180,
        // ending at 6465, inside the height of 7050.
        const double y = 1080 + (b - 22) * 300;
        auto *freq =
            namedLabel(this, QString("LabFreq%1").arg(b), QString::number(program_.constants.BandFrequency(b)));
        freq->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        placeAt(freq, 60, y, 600, 285);
        auto *box = new QLineEdit(this);
        box->setObjectName(QString("STC1_%1").arg(b));
        placeAt(box, 720, y, 900, 285);
        bands_->add(b, box);
        // Indexed by the band number itself, so entries 0 to 21 stay null and loops over LabdB
        // must keep to 22..39.
        LabdB[b] = namedLabel(this, QString("LabdB%1").arg(b));
        LabdB[b]->setFrameShape(QFrame::Box);
        LabdB[b]->setAlignment(Qt::AlignCenter);
        placeAt(LabdB[b], 1680, y, 900, 285);
    }

    // The graph, its rating, the model frame, the note and the commands.
    shape_.LayoutWidthTwips = kGraph.width;
    shape_.LayoutHeightTwips = kGraph.height;
    shape_.BackColor = Rgb{0, 0, 0};
    PicSpectrum = new DrawingCanvas(shape_, nullptr, this);
    PicSpectrum->setObjectName("PicSpectrum");
    placeAt(PicSpectrum, kGraph.left, kGraph.top, kGraph.width, kGraph.height);
    LabRating = namedLabel(this, "LabRating");
    LabRating->setAlignment(Qt::AlignCenter);
    placeAt(LabRating, kGraph.left, 3000, kGraph.width, 270);
    DatRating = namedLabel(this, "DatRating");
    DatRating->setAlignment(Qt::AlignCenter);
    DatRating->setFrameShape(QFrame::Box);
    DatRating->setFont(windowFont(true));
    // Centred under the graph: 3240 + 1710 - 600 = 4350 for a box 1200 wide.
    placeAt(DatRating, kGraph.left + kGraph.width / 2 - 600, 3270, 1200, 330);

    auto *frame = new QGroupBox("Model Attenuation Rating", this);
    frame->setObjectName("FramModel");
    frame->setStyleSheet("QGroupBox { color: blue; font-weight: bold; }");
    placeAt(frame, kGraph.left, 3660, kGraph.width, 690);
    LabModel = namedLabel(frame, "LabModel");
    placeAt(LabModel, 120, 300, 480, 285);
    TxtModel = new QLineEdit(frame);
    TxtModel->setObjectName("TxtModel");
    placeAt(TxtModel, 600, 270, 780, 300);
    CmdModCalc = namedButton(frame, "CmdModCalc", "Calculate");
    CmdModDone = namedButton(frame, "CmdModDone", "Done");
    placeAt(CmdModCalc, 1500, 240, 960, 360);
    placeAt(CmdModDone, 2520, 240, 780, 360);
    FieldArray::Setup target;
    target.hint = [this](int) -> std::optional<std::string> {
        return isLossKind(model_.ShapeKind) ? "Enter a desired STC rating." : "Enter a desired NRC rating";
    };
    target.setNote = [this](const std::string &t) { setNote(t); };
    target.arrows = false;
    target.enter = FieldArray::EnterMove::Target;
    // Enter moves on to the frame's Done button. That focus change runs targetLeave, and only then
    // can Calculate become enabled.
    target.enterTarget = CmdModDone;
    target.leave = [this](int) { targetLeave(); };
    target_ = new FieldArray(this, std::move(target));
    target_->add(1, TxtModel);
    // Any change of the target makes the last check void, so Calculate stays disabled until
    // targetLeave has accepted the new text.
    connect(TxtModel, &QLineEdit::textChanged, this, [this] { CmdModCalc->setEnabled(false); });
    connect(CmdModCalc, &QPushButton::clicked, this, [this] { CmdModCalc_Click(); });
    connect(CmdModDone, &QPushButton::clicked, this, [this] { CmdModDone_Click(); });

    LabNote = namedLabel(this, "LabNote");
    noteStyle(LabNote);
    placeAt(LabNote, kGraph.left, 4410, kGraph.width, 1800);
    CmdCancel = namedButton(this, "CmdCancel", "Cancel", "Exit without saving changes");
    CmdDone = namedButton(this, "CmdDone", "Done", "Save changes and exit");
    placeAt(CmdCancel, kGraph.left, 6300, 1620, 420);
    placeAt(CmdDone, kGraph.left + kGraph.width - 1620, 6300, 1620, 420);
    // Set this late because bands_ is created before CmdDone exists. Enter on band 39 then goes to
    // Done instead of round to band 22.
    bands_->setEnterTarget(CmdDone);
    connect(CmdCancel, &QPushButton::clicked, this, [this] {
        ExitWithoutSaving = true;
        close();
    });
    connect(CmdDone, &QPushButton::clicked, this, [this] {
        ExitWithoutSaving = false;
        close();
    });
}

void DefaultSpectra::setNote(const std::string &text) { LabNote->setText(qs(text)); }

// Disables the main window while this one is in use; closeEvent enables it again once a close is
// accepted.
void DefaultSpectra::Activate() {
    setMainWindowEnabled(program_, false);
    LabelFrequencyAxis();
    for (int b = 22; b <= 39; ++b) bands_->field(b)->clear();
    shape_.Cls();
    PicSpectrum->update();
    LabLevel->clear();
    showKind(1);
}

// Clears the whole window surface, level labels included, so a caller that wants those must print
// them afterwards, as showKind does.
void DefaultSpectra::LabelFrequencyAxis() {
    surface_.Cls();
    printTexts(surface_, FrequencyAxisLabels(program_.constants, kGraph));
    update();
}

// Draws the grid first so that the curve lies over it. The picture's coordinates must already suit
// the model's kind, which showKind sees to through setScale.
void DefaultSpectra::redraw(const BandSpectrum &shape) {
    const ShapeScale &scale = shapeScale(model_.ShapeKind);
    shape_.Cls();
    drawGraphLines(shape_, ShapeGrid(scale));
    drawGraphLines(shape_, ShapePlot(shape));
    PicSpectrum->update();
}

void DefaultSpectra::showBoxes(const IndexedArray<std::string, 22, 39> &boxes) {
    for (int b = 22; b <= 39; ++b) bands_->field(b)->setText(qs(boxes(b)));
}

void DefaultSpectra::showReflection(const IndexedArray<std::string, 22, 39> &texts) {
    for (int b = 22; b <= 39; ++b) LabdB[b]->setText(qs(texts(b)));
}

// Switches the model first, because redraw and the target's hint read the kind from
// model_.ShapeKind, then brings captions, boxes, axes and graph into line with it.
void DefaultSpectra::showKind(int kind) {
    const ShapeKindText &words = shapeKind(kind);
    const ShapeEditorModel::KindView view = model_.show(kind);
    setWindowTitle(words.caption);
    LabLevel->setText(words.levelHeader);
    showBoxes(view.boxes);
    for (int b = 22; b <= 39; ++b) LabdB[b]->setVisible(!isLossKind(kind));
    const ShapeScale &scale = shapeScale(kind);
    // Horizontal units are band numbers 22 to 39; vertical units run from scale.top down to 0 at
    // the bottom.
    shape_.setScale(22, scale.top, 39, 0);
    LabelFrequencyAxis();
    printTexts(surface_, LevelAxisLabels(scale, kGraph));
    redraw(model_.working());
    setNote(view.note);
    LabRating->setText(words.rating);
    DatRating->setText(qs(view.rating));
    if (view.reflection) showReflection(*view.reflection);
    LabModel->setText(words.model);
    TxtModel->clear();
    TxtModel->setEnabled(true);
    // Needed besides the textChanged connection: clearing a field that is already empty emits no
    // signal.
    CmdModCalc->setEnabled(false);
    // Comes last because moving the focus can run the leaving rule of another band's box, which
    // must then find the new kind's text and model.
    bands_->focus(22);
}

// Passes the box's text to the model. No result means it was refused: the box is emptied and gets
// the focus back. Otherwise the text is replaced only if the model gives one to show, and graph
// and rating follow.
void DefaultSpectra::bandLeave(int band) {
    QLineEdit *box = bands_->field(band);
    const auto out = model_.leaveBand(band, box->text().toStdString());
    if (!out) {
        box->clear();
        // The focus is still moving while this rule runs, so it is taken back later through
        // refocus rather than at once through focus.
        bands_->refocus(band);
        return;
    }
    if (out->shown) box->setText(qs(*out->shown));
    redraw(model_.working());
    if (!isLossKind(model_.ShapeKind)) LabRating->setText("Noise Reduction Coefficient");
    DatRating->setText(qs(out->rating));
    if (out->reflection) showReflection(*out->reflection);
}

// Only a target the model accepts enables Calculate; a refused one is cleared and the field takes
// the focus again.
void DefaultSpectra::targetLeave() {
    if (!model_.leaveTarget(TxtModel->text().toStdString())) {
        TxtModel->clear();
        target_->refocus(1);
        return;
    }
    CmdModCalc->setEnabled(true);
    setNote("Press Calculate");
}

void DefaultSpectra::CmdModCalc_Click() {
    const auto view = model_.calculate(program_.services.messages);
    redraw(*view.shape);
    if (view.reflection) showReflection(*view.reflection);
    showBoxes(view.boxes);
    // Locks the target while the calculated data are shown; CmdModDone_Click or showKind unlocks
    // it.
    TxtModel->setEnabled(false);
    setNote("Modified data are being shown.");
}

// Ends the preview by showing the model's stored data again, and resets the target field for
// another try.
void DefaultSpectra::CmdModDone_Click() {
    const auto view = model_.stored();
    redraw(*view.shape);
    if (view.reflection) showReflection(*view.reflection);
    showBoxes(view.boxes);
    TxtModel->clear();
    TxtModel->setEnabled(true);
    CmdModCalc->setEnabled(false);
    setNote("Stored data are being shown.");
}

void DefaultSpectra::paintEvent(QPaintEvent *event) {
    QWidget::paintEvent(event);
    QPainter p(this);
    formSurface_->paint(p);
}

void DefaultSpectra::closeEvent(QCloseEvent *event) {
    Messages *messages = program_.services.messages;
    // Cancelling the exit ignores the event, so the window stays open and the main window stays
    // disabled.
    if (ExitWithoutSaving) {
        if (cancelsExitUnsaved(messages, "Save to File")) {
            event->ignore();
            return;
        }
    } else if (messages) {
        // The box being edited may not have been left yet, so its rule is run here; otherwise its
        // last text would not reach the model before the check.
        bands_->leaveFocused();
        if (const auto missing = model_.checkForDone(*messages)) {
            // The missing band may belong to a kind not on display, so that kind is shown first.
            // showKind focuses band 22, hence the separate focus call after it.
            showKind(missing->kind);
            bands_->focus(missing->band);
            event->ignore();
            return;
        }
        // The commit must precede the save, which is given the program and not the model.
        model_.commit(program_.shapes);
        SaveDefaultSpectra(program_);
    }
    setMainWindowEnabled(program_, true);
    event->accept();
}

}  // namespace calyx
