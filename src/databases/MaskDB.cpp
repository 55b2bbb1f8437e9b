#include "databases/MaskDB.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "core/Program.h"
#include "core/SpectrumFiles.h"
#include "databases/FieldArray.h"
#include "databases/SpectrumGraphs.h"
#include "databases/WindowParts.h"
#include "officedraw/BandGraph.h"
#include "officedraw/DrawingCanvas.h"
#include "officedraw/PictureRenderer.h"
#include "platform/Printer.h"
#include "platform/Twips.h"
#include "windowkit/ActivationWatch.h"
#include "windowkit/Controls.h"
#include "windowkit/FieldFilter.h"
#include "windowkit/FormSurface.h"
#include "windowkit/Overlay.h"
#include "windowkit/TextFit.h"
#include "windowkit/WindowUtils.h"

namespace calyx {

namespace {

constexpr int kMaskWidth = 9765, kMaskHeight = 6225;
// The graph: its place on the window and the read-out label's height in its scale.
constexpr GraphPlace kMaskGraph{5820, 360, 3612, 1572};
constexpr double kBoxLevelTwips = 252;

// A spectrum name takes no double quote and no control character.
bool nameAccepts(const std::string &text) {
    for (unsigned char c : text)
        if (c == '"' || c < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

MaskDB::MaskDB(Program &program, QWidget *parent)
    : QWidget(parent, kFixedWindowFlags), program_(program), model_(program.constants, program.maskingSpectra) {
    setObjectName("MaskDB");
    setWindowTitle("Background and Masking Spectra");
    setFont(windowFont());
    setMouseTracking(true);
    build();
    // The graph's scale: bands 22 to 39 across, 60 dB at the top to 0 at the bottom.
    spectrum_.setScale(22, 60, 39, 0);
    setTwipsSurface(surface_, kMaskWidth, kMaskHeight);
    formSurface_ = new FormSurface(surface_, this, kMaskWidth, kMaskHeight);
    surface_.FontName = "Times New Roman";
    surface_.FontSize = 8;
    surface_.FontBold = true;
    new ActivationWatch(this, [this] { Activate(); });
}

void MaskDB::build() {
    // The level table.
    namedLabel(this, "LabFName", "Freq", "1/3 octave Band Frequencies")->setGeometry(twipsRect(60, 60, 600, 240));
    namedLabel(this, "LabLName", "Level", "1/3 Octave Band Masking level")->setGeometry(twipsRect(720, 60, 780, 240));
    FieldArray::Setup levels;
    levels.hint = [](int) { return std::optional<std::string>(); };  // the note stays
    levels.zero = FieldArray::ZeroRule::TextZero;
    levels.zeroApplies = [this](int) { return GraphReady; };
    levels.gotFocus = [this](int b) { levelGotFocus(b); };
    levels.leave = [this](int b) { levelLeave(b); };
    levels.setNote = [this](const std::string &t) { setNote(t); };
    levels_ = new FieldArray(this, std::move(levels));
    for (int b = 22; b <= 39; ++b) {
        const double y = 300 + (b - 22) * 270;
        auto *freq = namedLabel(this, "", QString::number(program_.constants.BandFrequency(b)));
        freq->setObjectName(QString("LabFreq%1").arg(b - 21));
        freq->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        placeAt(freq, 60, y, 560, 255);
        auto *box = new QLineEdit(this);
        box->setObjectName(QString("Test1_%1").arg(b));
        placeAt(box, 720, y, 780, 255);
        levels_->add(b, box);
    }
    DatAWgt = namedLabel(this, "DatAWgt", "", "A-Weighted level of spectrum");
    DatAWgt->setAlignment(Qt::AlignCenter);
    DatAWgt->setFrameShape(QFrame::Box);
    setColors(DatAWgt, Rgb{255, 255, 0}, Rgb{0, 0, 0});
    placeAt(DatAWgt, 60, 5250, 1440, 330);

    // The spectra to choose from, and the shift buttons. The frame ends short of the graph's
    // level scale, which stands 300 twips left of the graph; a name too long for its column is
    // cut at its end.
    FramSpec = new QGroupBox("Spectrum Type", this);
    FramSpec->setObjectName("FramSpec");
    FramSpec->setToolTip("Fixed Masking Spectra");
    placeAt(FramSpec, 1540, 60, 3940, 3360);
    for (int k = 0; k <= 20; ++k) {
        OptSpec[k] = new QRadioButton(k == 0 ? "Background" : "", FramSpec);
        OptSpec[k]->setObjectName(QString("OptSpec%1").arg(k));
        if (k <= 10) placeAt(OptSpec[k], 80, 300 + k * 255, 1990, 240);
        else placeAt(OptSpec[k], 2090, 300 + (k - 11) * 255, 1800, 240);
        OptSpec[k]->installEventFilter(this);
        connect(OptSpec[k], &QRadioButton::clicked, this, [this, k] { OptSpec_Click(k); });
    }
    CmdUp = namedButton(FramSpec, "CmdUp", "+ 1 dB");
    CmdDown = namedButton(FramSpec, "CmdDown", "- 1 dB");
    placeAt(CmdUp, 2090, 2895, 860, 330);
    placeAt(CmdDown, 2990, 2895, 860, 330);
    connect(CmdUp, &QPushButton::clicked, this, [this] { shift(1); });
    connect(CmdDown, &QPushButton::clicked, this, [this] { shift(-1); });

    TxtSpec = new QLineEdit(this);
    TxtSpec->setObjectName("TxtSpec");
    TxtSpec->setToolTip("User contour name");
    placeAt(TxtSpec, 1540, 3480, 3940, 300);
    setFieldFilter(TxtSpec, nameAccepts);
    TxtSpec->installEventFilter(this);

    LabNote = namedLabel(this, "LabNote", "");
    noteStyle(LabNote, true);
    placeAt(LabNote, 1540, 3840, 3940, 1740);

    // The graph and its read-out.
    namedLabel(this, "Label1", "Blue = Neutral Contour (-5 dB/octave)")->setGeometry(twipsRect(5820, 60, 3612, 240));
    spectrum_.LayoutWidthTwips = kMaskGraph.width;
    spectrum_.LayoutHeightTwips = kMaskGraph.height;
    spectrum_.BackColor = Rgb{0, 0, 0};
    PicSpectrum = new DrawingCanvas(spectrum_, nullptr, this);
    PicSpectrum->setObjectName("PicSpectrum");
    placeAt(PicSpectrum, kMaskGraph.left, kMaskGraph.top, kMaskGraph.width, kMaskGraph.height);
    PicSpectrum->onMouseMove = [this](QPointF at) { moveOverGraph(at); };
    BoxLevel = namedLabel(PicSpectrum, "BoxLevel", "");
    BoxLevel->setAlignment(Qt::AlignCenter);
    BoxLevel->setAttribute(Qt::WA_TransparentForMouseEvents);
    BoxLevel->setStyleSheet("color: white; background: transparent;");
    QFont boxFont("Liberation Sans");
    boxFont.setPointSizeF(9.75);
    BoxLevel->setFont(boxFont);
    BoxLevel->resize(twipsToPixels(kBoxLevelTwips * 2), twipsToPixels(kBoxLevelTwips));

    // The one-octave entry, over the level table while it is open.
    // A framed box whose caption wraps: the table beside it leaves it narrow.
    FramOctave = new QFrame(this);
    FramOctave->setObjectName("FramOctave");
    markOverlay(FramOctave);
    FramOctave->setFrameShape(QFrame::Box);
    FramOctave->setAutoFillBackground(true);
    placeAt(FramOctave, 60, 60, 1500, 5100);
    auto *caption = namedLabel(FramOctave, "LabOctaveCaption", "One Octave Band Data");
    caption->setWordWrap(true);
    caption->setAlignment(Qt::AlignCenter);
    caption->setStyleSheet("color: blue; font-weight: bold;");
    placeAt(caption, 60, 60, 1380, 480);
    namedLabel(FramOctave, "LabFName2", "Freq")->setGeometry(twipsRect(60, 600, 600, 240));
    namedLabel(FramOctave, "LabLname2", "Level")->setGeometry(twipsRect(720, 600, 660, 240));
    FieldArray::Setup octaves;
    octaves.hint = [](int box) -> std::optional<std::string> {
        if (box == 1)
            return "Enter a one octave band spectrum. It will be converted to a 1/3 octave band spectrum.  You may skip "
                   "125 and 8000 Hz if data missing.";
        return std::string();
    };
    octaves.zero = FieldArray::ZeroRule::TextZero;
    octaves.setNote = [this](const std::string &t) { setNote(t); };
    octaves.leave = [this](int box) {
        QLineEdit *e = octaves_->field(box);
        const OctaveLeave out = leaveOctaveBox(box, e->text().toStdString(), octave_);
        if (out.shown) e->setText(qs(*out.shown));
        if (out.note) setNote(*out.note);
    };
    octaves_ = new FieldArray(this, std::move(octaves));
    const char *freqs[8] = {"", "125", "250", "500", "1000", "2000", "4000", "8000"};
    for (int i = 1; i <= 7; ++i) {
        auto *freq = namedLabel(FramOctave, "", freqs[i]);
        freq->setObjectName(QString("LabFreq2_%1").arg(i));
        freq->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        placeAt(freq, 60, 900 + (i - 1) * 360, 560, 270);
        auto *box = new QLineEdit(FramOctave);
        box->setObjectName(QString("Test2_%1").arg(i));
        placeAt(box, 720, 900 + (i - 1) * 360, 660, 270);
        octaves_->add(i, box);
    }
    CmdOctaveCancel = namedButton(FramOctave, "CmdOctaveCancel", "Cancel");
    CmdOctaveDone = namedButton(FramOctave, "CmdOctaveDone", "Exit");
    placeAt(CmdOctaveCancel, 60, 3480, 660, 360);
    placeAt(CmdOctaveDone, 780, 3480, 660, 360);
    octaves_->setEnterTarget(CmdOctaveDone);
    connect(CmdOctaveCancel, &QPushButton::clicked, this, [this] {
        ClearOctave();
        FramOctave->hide();
    });
    connect(CmdOctaveDone, &QPushButton::clicked, this, [this] { CmdOctaveDone_Click(); });
    FramOctave->hide();

    // The commands.
    CmdOctave = namedButton(this, "CmdOctave", "Enter Octave Band Spectrum");
    CmdClear = namedButton(this, "CmdClear", "Delete Chosen Spectrum");
    CmdPrtScr = namedButton(this, "CmdPrtScr", "Prt Form", "Print form to printer");
    CmdPrtData = namedButton(this, "CmdPrtData", "Prt Data", "Print a table of masking spectra");
    CmdCancel = namedButton(this, "CmdCancel", "Cancel", "Exit without recording changes");
    CmdDone = namedButton(this, "CmdDone", "Done", "Record changes and exit");
    placeAt(CmdOctave, 5820, 2520, 3612, 390);
    placeAt(CmdClear, 5820, 3000, 3612, 390);
    placeAt(CmdPrtScr, 5820, 3960, 1740, 390);
    placeAt(CmdPrtData, 7692, 3960, 1740, 390);
    placeAt(CmdCancel, 5820, 4920, 1740, 450);
    placeAt(CmdDone, 7692, 4920, 1740, 450);
    connect(CmdOctave, &QPushButton::clicked, this, [this] { CmdOctave_Click(); });
    connect(CmdClear, &QPushButton::clicked, this, [this] { CmdClear_Click(); });
    connect(CmdPrtScr, &QPushButton::clicked, this, [this] { printForm(this, LabNote, program_); });
    connect(CmdPrtData, &QPushButton::clicked, this, [this] { CmdPrtData_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] {
        ExitWithoutSaving = true;
        close();
    });
    connect(CmdDone, &QPushButton::clicked, this, [this] {
        ExitWithoutSaving = false;
        close();
    });
    levels_->setEnterTarget(TxtSpec);
}

void MaskDB::setNote(const std::string &text) { LabNote->setText(qs(text)); }
void MaskDB::setReadout(const std::string &text) { DatAWgt->setText(qs(text)); }

void MaskDB::Activate() {
    setMainWindowEnabled(program_, false);
    neutral_ = NeutralContour();
    FocusBand = 0;
    OptSpec[0]->setChecked(true);  // no choice runs: the graph is not ready yet
    FramOctave->hide();
    CmdUp->setEnabled(true);
    CmdDown->setEnabled(true);
    CmdClear->setEnabled(false);
    CmdOctave->setEnabled(false);
    const MaskView view = model_.opening();
    for (int b = 22; b <= 39; ++b) levels_->field(b)->setText(qs(view.boxes(b)));
    setReadout(view.readout);
    TxtSpec->setText(qs(view.name));
    for (int k = 0; k <= 20; ++k) setTextToFit(OptSpec[k], qs(model_.TempSpecName(k)));
    setNote(view.note);
    // Its first focus draws the graph and makes the choices work.
    levels_->focus(22);
}

void MaskDB::showView(const MaskView &v) {
    for (int b = 22; b <= 39; ++b) levels_->field(b)->setText(qs(v.boxes(b)));
    setReadout(v.readout);
    TxtSpec->setText(qs(v.name));
    CmdOctave->setEnabled(v.octaveEnabled);
    CmdClear->setEnabled(v.clearEnabled);
    setNote(v.note);
}

void MaskDB::OptSpec_Click(int k) {
    if (!GraphReady) return;
    CmdUp->setEnabled(true);
    CmdDown->setEnabled(true);
    showView(model_.choose(k));
    PlotSpectrum(k);
    if (FocusBand > 0) {
        levels_->focus(FocusBand);
        FocusBand = 0;
    } else {
        levels_->focus(22);
    }
}

void MaskDB::PlotSpectrum(int choice) {
    spectrum_.Cls();
    drawGraphLines(spectrum_, SpectrumGrid());
    drawGraphLines(spectrum_, SpectrumPlot(model_.levels(choice), choice == 0 ? nullptr : &neutral_));
    PicSpectrum->update();
}

void MaskDB::LabelSpectrumAxes() {
    surface_.Cls();
    printTexts(surface_, SpectrumAxisLabels(program_.constants, kMaskGraph));
    update();
}

void MaskDB::paintEvent(QPaintEvent *event) {
    QWidget::paintEvent(event);
    QPainter p(this);
    formSurface_->paint(p);
}

void MaskDB::levelGotFocus(int) {
    if (GraphReady) return;
    LabelSpectrumAxes();
    PlotSpectrum(model_.SpecChoice);
    GraphReady = true;
}

void MaskDB::levelLeave(int band) {
    QLineEdit *box = levels_->field(band);
    const auto out = model_.leaveLevel(band, box->text().toStdString());
    if (out.shown) box->setText(qs(*out.shown));
    if (out.readout) setReadout(*out.readout);
    if (out.note) setNote(*out.note);
    PlotSpectrum(model_.SpecChoice);
}

void MaskDB::shift(int d) {
    const auto out = model_.shift(d);
    setReadout(out.readout);
    if (!out.changed) return;
    for (int b = 22; b <= 39; ++b) levels_->field(b)->setText(qs(out.boxes(b)));
    PlotSpectrum(model_.SpecChoice);
}

void MaskDB::CmdClear_Click() {
    if (model_.SpecChoice < 1) return;
    const bool octave = CmdOctave->isEnabled();  // kept until the next choice
    showView(model_.clear());
    CmdOctave->setEnabled(octave);
    OptSpec[model_.SpecChoice]->setText("Empty");
    PlotSpectrum(model_.SpecChoice);
    levels_->focus(22);
}

void MaskDB::TxtSpec_LostFocus() {
    const std::string stored = model_.leaveName(TxtSpec->text().toStdString());
    setTextToFit(OptSpec[model_.SpecChoice], qs(stored));
    if (TxtSpec->text() != qs(stored)) TxtSpec->setText(qs(stored));
}

void MaskDB::ClearOctave() {
    for (int i = 1; i <= 7; ++i) octaves_->field(i)->clear();
    octave_ = OctaveBoxLevels{};
}

void MaskDB::CmdOctave_Click() {
    placeAt(FramOctave, 60, 60, 1500, 5100);
    FramOctave->show();
    FramOctave->raise();
    ClearOctave();
    setNote("Enter at least data for the range 250 Hz to 4000 Hz.");
    octaves_->focus(1);
}

void MaskDB::CmdOctaveDone_Click() {
    FramOctave->hide();
    // The entry writes masking spectra only; with the background chosen it closes as Cancel does.
    if (!model_.octaveExit(octave_)) {
        ClearOctave();
        return;
    }
    for (int b = 22; b <= 39; ++b) levels_->field(b)->setText(qs(model_.boxText(model_.SpecChoice, b)));
    setReadout(model_.readoutIfSet(model_.SpecChoice));
    CmdClear->setEnabled(true);
    PlotSpectrum(model_.SpecChoice);
    setNote("Enter a name for the spectrum");
    TxtSpec->setFocus(Qt::OtherFocusReason);
}

void MaskDB::CmdPrtData_Click() {
    Printer *printer = program_.services.printer;
    if (!printer) return;
    const Hourglass busy;
    try {
        PrintMaskingTable(*printer, program_.constants, program_.OwnerInfo(1), model_);
    } catch (const std::exception &e) {
        if (program_.services.messages)
            program_.services.messages->critical(std::string(e.what()) + " occurred during printing.", "Print Error");
        try {
            printer->endFailedDoc();
        } catch (const std::exception &) {
        }
    }
}

void MaskDB::moveOverGraph(QPointF at) {
    const double unitsPerTwip = 60.0 / kMaskGraph.height;
    const PointerReadout r = pointerReadout(static_cast<float>(at.x()), static_cast<float>(at.y()),
                                            model_.levels(model_.SpecChoice),
                                            static_cast<float>(kBoxLevelTwips * unitsPerTwip));
    const QPointF corner = PicSpectrum->toPixels(QPointF(r.left, r.top));
    BoxLevel->move(qRound(corner.x()), qRound(corner.y()));
    BoxLevel->setText(qs(r.caption));
    BoxLevel->setProperty("band", r.band);
}

void MaskDB::mouseMoveEvent(QMouseEvent *event) {
    // Over the window outside its controls the read-out goes blank.
    if (!childAt(event->position().toPoint())) BoxLevel->clear();
    QWidget::mouseMoveEvent(event);
}

bool MaskDB::eventFilter(QObject *watched, QEvent *event) {
    if (watched == TxtSpec) {
        if (event->type() == QEvent::FocusIn && !windowLevelFocus(event)) {
            setNote("You may change the descriptor for the spectrum.");
        } else if (event->type() == QEvent::FocusOut && !windowLevelFocus(event)) {
            TxtSpec_LostFocus();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                CmdDone->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
    }
    // An option button getting the focus redraws the graph of the spectrum chosen.
    if (event->type() == QEvent::FocusIn && !windowLevelFocus(event) && GraphReady)
        for (QRadioButton *opt : OptSpec)
            if (watched == opt) PlotSpectrum(model_.SpecChoice);
    return QWidget::eventFilter(watched, event);
}

void MaskDB::closeEvent(QCloseEvent *event) {
    Messages *messages = program_.services.messages;
    if (ExitWithoutSaving) {
        if (cancelsExitUnsaved(messages, "No Change")) {
            event->ignore();
            return;
        }
    } else if (messages) {
        // A name being typed counts as left.
        if (QApplication::focusWidget() == TxtSpec) TxtSpec_LostFocus();
        levels_->leaveFocused();
        if (const auto stop = model_.checkForDone(*messages)) {
            for (int k = 0; k <= 20; ++k) setTextToFit(OptSpec[k], qs(model_.TempSpecName(k)));
            FocusBand = stop->band;
            OptSpec_Click(stop->spectrum);
            event->ignore();
            return;
        }
        model_.commit(program_.maskingSpectra);
        SaveMaskingSpectra(program_);
    }
    setMainWindowEnabled(program_, true);
    event->accept();
}

}  // namespace calyx
