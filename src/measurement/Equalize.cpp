/*
 * Shows and drives the equalization window: a chooser of spectra, the measured data, the
 * corrections and a frame for file numbers. An EqualizeModel holds the logic and the values shown,
 * and the widgets are a copy of it. Button clicks wired here go through run, which calls the
 * model, copies its state back in refresh and then moves the focus in applyFocus; Done and Cancel
 * reach run through closeBy. Pointer moves and typed characters go straight to the model. Activate
 * disables the main window at opening, and closeEvent enables it again once the model agrees to
 * close.
 */
#include "measurement/Equalize.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include "core/MainWindowPort.h"
#include "measurement/GridPanel.h"
#include "measurement/TuneAvgModel.h"
#include "officedraw/DrawingCanvas.h"
#include "platform/Twips.h"
#include "windowkit/ActivationWatch.h"
#include "windowkit/Controls.h"
#include "windowkit/FieldFilter.h"
#include "windowkit/Overlay.h"
#include "windowkit/WindowUtils.h"

namespace calyx {

using measurement::arrayName;
using measurement::GraphPlace;

namespace {


// The parent owns the new button, so the pointers kept in the window are never deleted by hand.
// The object name is what identifies the control later, so it has to stay unique within the
// window.
QPushButton *button(QWidget *parent, const char *name, const char *text, int x, int y, int w, int h,
                    const char *tip = nullptr) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    if (tip) b->setToolTip(tip);
    placeTwips(b, x, y, w, h);
    return b;
}

QLabel *label(QWidget *parent, const QString &name, const char *text, int x, int y, int w, int h, bool box = false) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    placeTwips(l, x, y, w, h);
    // A boxed label is a value field. It must fill its own background, since a QLabel otherwise
    // lets its parent show through and the white of the palette would not appear.
    if (box) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Qt::white);
        l->setPalette(p);
    }
    return l;
}

QGroupBox *frame(QWidget *parent, const char *name, const std::string &caption, int x, int y, int w, int h) {
    auto *f = new QGroupBox(qs(caption), parent);
    f->setObjectName(name);
    placeTwips(f, x, y, w, h);
    return f;
}

// A read-out inside a graph: coloured text on the graph's black, letting the pointer through.
QLabel *readout(QWidget *graph, const char *name, Qt::GlobalColor color) {
    auto *l = new QLabel(graph);
    l->setObjectName(name);
    // The size is fixed here and does not follow the text. labelHeightUnits relies on this height
    // when the model works out where a read-out goes.
    l->resize(twipsToPixels(420), twipsToPixels(240));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
    return l;
}

// A surface the scale texts of a graph are printed on, in twips of its frame, in the colour
// of the window around it.
void setTextSurface(Picture &surface, int w, int h, bool bold, const QColor &back) {
    surface.setScale(0, 0, w, h);
    surface.LayoutWidthTwips = w;
    surface.LayoutHeightTwips = h;
    surface.BackColor = Rgb{back.red(), back.green(), back.blue()};
    surface.FontName = "MS Sans Serif";
    surface.FontSize = 8;
    surface.FontBold = bold;
    surface.ForeColor = Rgb{0, 0, 0};
}

// Being busy greys a control but does not hide it, so the layout stays still while a fit or
// download runs.
void mirror(QWidget *w, const EqualizeControl &c, bool busy) {
    w->setVisible(c.visible);
    w->setEnabled(c.enabled && !busy);
}

// Tells a focus change caused by switching windows or opening a popup from one made inside the
// window, so that the focus steps of a field do not run in the first case. The cast holds for
// focus events alone; callers test the event type first.
bool focusFromWindowChange(QEvent *event) {
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

}  // namespace

Equalize::Equalize(Program &program, QWidget *parent) : QWidget(parent, kFixedWindowFlags), program_(program) {
    setObjectName("Equalize");
    setFont(windowFont());
    DownloadDataState &shared = program_.windowStates.get<DownloadDataState>();
    EqualizeWindowState &state = program_.windowStates.get<EqualizeWindowState>();
    EqualizeHost &host = *this;
    // The model comes before the controls because the builders read its captions and tie the
    // canvases to its pictures. Load follows the controls, and refresh then shows what it loaded.
    model_ = std::make_unique<EqualizeModel>(program_, state, shared.DownloadData, host);
    buildControls();
    model_->Load();
    refresh();
    new ActivationWatch(this, [this] { Activate(); });
}

Equalize::~Equalize() = default;

// ---- controls ----

void Equalize::buildControls() {
    // The chooser, data and corrections frames cover nearly the same area, and refresh decides by
    // the model's visible flags which of them shows. Widgets made later lie above their earlier
    // siblings, so the order of these calls is also the stacking order.
    buildChooser();
    buildData();
    buildMatch();
    buildFileFrame();

    cmdDone_ = button(this, "CmdDone", "Done", 60, 6800, 1200, 400);
    cmdSaveFile_ = button(this, "CmdSaveFile", "Save EQ Data", 1320, 6800, 1300, 400);
    cmdCancel_ = button(this, "CmdCancel", "Cancel", 2700, 6800, 1200, 400);
    cmdPrt_ = button(this, "CmdPrt", "Print Data", 3960, 6800, 1300, 400);
    cmdOpenFile_ = button(this, "CmdOpenFile", "Retrieve EQ Data", 5320, 6800, 1600, 400);
    // Done and Cancel go through closeBy because they end the window; the other three buttons of
    // this row leave it open and use run.
    connect(cmdDone_, &QPushButton::clicked, this, [this] { closeBy([this] { model_->CmdDone_Click(); }); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { closeBy([this] { model_->CmdCancel_Click(); }); });
    connect(cmdSaveFile_, &QPushButton::clicked, this, [this] { run([this] { model_->CmdSaveFile_Click(); }); });
    connect(cmdPrt_, &QPushButton::clicked, this, [this] { run([this] { model_->CmdPrt_Click(); }); });
    connect(cmdOpenFile_, &QPushButton::clicked, this, [this] { run([this] { model_->CmdOpenFile_Click(); }); });

    labNote_ = label(this, "LabNote", "", 60, 7320, 7860, 600);
    labNote_->setWordWrap(true);
    labNote_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    labNote_->setAutoFillBackground(true);
    labNote_->setStyleSheet("QLabel { background: black; color: yellow; padding-left: 4px; }");
}

void Equalize::buildChooser() {
    const EqualizeModel &m = *model_;
    framSpec_ = frame(this, "FramSpec", m.FramSpec.caption, 60, 60, 7860, 6620);
    lstSpec_ = new QListWidget(framSpec_);
    lstSpec_->setObjectName("LstSpec");
    lstSpec_->setToolTip("List of fixed spectra for tuning. Click to pick.");
    placeTwips(lstSpec_, 120, 300, 2600, 4200);
    lstSpec_->installEventFilter(this);
    connect(lstSpec_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { run([this, item] { model_->LstSpec_Click(lstSpec_->row(item)); }); });
    // Moving through the list with the keys picks as a click does. The entry the list makes
    // current, unselected, when it takes the focus is no pick.
    connect(lstSpec_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 means that nothing is current, and a row the model already holds needs no second
        // pick.
        if (row < 0 || row == model_->LstSpecIndex || !lstSpec_->item(row)->isSelected()) return;
        run([this, row] { model_->LstSpec_Click(row); });
    });

    const auto &frameSize = EqualizeLayout::PicSpecFrameWidth;
    setTextSurface(picSpecFrame_, frameSize, EqualizeLayout::PicSpecFrameHeight, false, palette().color(QPalette::Window));
    picSpecFrameCanvas_ = new DrawingCanvas(picSpecFrame_, nullptr, framSpec_);
    picSpecFrameCanvas_->setObjectName("PicSpecFrame");
    placeTwips(picSpecFrameCanvas_, 2880, 240, frameSize, EqualizeLayout::PicSpecFrameHeight);
    picSpecFrameCanvas_->onMouseMove = [](QPointF) {};
    const GraphPlace &g = EqualizeLayout::PicSpectrum;
    // The canvas draws the model's own picture, not a copy, so after the model has drawn, an
    // update of the canvas is enough to show it.
    picSpectrumCanvas_ = new DrawingCanvas(model_->PicSpectrum, nullptr, picSpecFrameCanvas_);
    picSpectrumCanvas_->setObjectName("PicSpectrum");
    placeTwips(picSpectrumCanvas_, g.Left, g.Top, g.Width, g.Height);
    picSpectrumCanvas_->onMouseMove = [this](QPointF at) {
        // The model receives the pointer's place and the label's height in the units of the graph
        // and answers in BoxFLevel. The move does not go through run, so it neither refreshes the
        // whole window nor disturbs the focus.
        model_->PicSpectrum_MouseMove(at.x(), at.y(), labelHeightUnits(boxFLevel_, picSpectrumCanvas_));
        placeReadout(boxFLevel_, picSpectrumCanvas_, model_->BoxFLevel);
    };
    boxFLevel_ = readout(picSpectrumCanvas_, "BoxFLevel", Qt::white);

    label(framSpec_, "LabAWgt", "dBA", 4240, 4320, 500, 330);
    datAWgt_ = label(framSpec_, "DatAWgt", "", 3480, 4300, 700, 330, true);
    cmdUp_ = button(framSpec_, "CmdUp", "+ 1 dB", 4900, 4280, 1100, 380);
    cmdDown_ = button(framSpec_, "CmdDown", "- 1 dB", 6100, 4280, 1100, 380);
    labFNote_ = label(framSpec_, "LabFNote", "", 120, 4660, 4600, 900);
    labFNote_->setWordWrap(true);
    labFNote_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdFCancel_ = button(framSpec_, "CmdFCancel", "Cancel", 4900, 5900, 1100, 420, "Exit without choosing a spectrum");
    cmdPick_ = button(framSpec_, "CmdPick", "Choose", 6100, 5900, 1100, 420, "Exit and tune with the chosen spectrum ");
    connect(cmdUp_, &QPushButton::clicked, this, [this] { run([this] { model_->CmdUp_Click(); }); });
    connect(cmdDown_, &QPushButton::clicked, this, [this] { run([this] { model_->CmdDown_Click(); }); });
    connect(cmdFCancel_, &QPushButton::clicked, this, [this] { run([this] { model_->CmdFCancel_Click(); }); });
    connect(cmdPick_, &QPushButton::clicked, this, [this] { run([this] { model_->CmdPick_Click(); }); });
}

void Equalize::buildData() {
    framData_ = frame(this, "FramData", model_->FramData.caption, 60, 60, 7860, 6620);
    // Without tracking, Qt reports moves only while a mouse button is held, and eventFilter could
    // not clear the detail read-outs when the pointer wanders over the frame.
    framData_->setMouseTracking(true);
    framData_->installEventFilter(this);
    panel_ = new GridPanel(model_->grid, framData_);
    // A change reported by the panel ends with the same two steps as run, so that the rest of the
    // window follows the grid.
    panel_->onChanged = [this] {
        refresh();
        applyFocus();
    };
    panel_->layoutGrid(120, 300, 720);
    placeTwips(panel_->addTest(), 6180, 540, 1560, 380);
    placeTwips(panel_->dropTest(), 6180, 980, 1560, 380);
    placeTwips(panel_->clear(), 6180, 1420, 1560, 380);
    placeTwips(panel_->view(), 6180, 1860, 1560, 380);

    framDownload_ = frame(framData_, "FramDownload", "Download", 120, 5400, 4300, 760);
    const char *captions[5] = {"LD824", "Excel", "IE-45", "DSP30", "BK2250"};
    const char *names[5] = {"CmdDownload", "CmdDownload1", "CmdDownload2", "CmdDownload3", "CmdDownload4"};
    // A pitch of 830 leaves 50 twips between buttons; the fifth starts at 3440 and ends at 4220,
    // inside the frame's 4300.
    for (int i = 0; i < 5; ++i) cmdDownload_[i] = button(framDownload_, names[i], captions[i], 120 + 830 * i, 280, 780, 360);
    cmdDownload_[0]->setToolTip("Download data from LD824");

    framUpload_ = frame(framData_, "FramUpload", "Upload", 4540, 5400, 1000, 760);
    cmdUpload_ = button(framUpload_, "CmdUpload", "Excel", 120, 280, 760, 360);
    connect(cmdUpload_, &QPushButton::clicked, this, [this] { run([this] { model_->CmdUpload_Click(); }); });

    cmdCalc_ = button(framData_, "CmdCalc", "Calculate Corrections", 5700, 5520, 2040, 520);
    connect(cmdCalc_, &QPushButton::clicked, this, [this] { run([this] { model_->CmdCalc_Click(); }); });

    buildDetails(framData_);
}

void Equalize::buildDetails(QWidget *parent) {
    const EqualizeModel &m = *model_;
    // Its place is given in the window; the frame lies over the measured data.
    framDetails_ = frame(parent, "FramDetails", m.FramDetails.caption, m.FramDetails.left - m.FramData.left,
                         m.FramDetails.top - m.FramData.top, 7500, 4200);
    markOverlay(framDetails_);
    // The frame must paint its own background, or the measured data under it would show through.
    framDetails_->setAutoFillBackground(true);
    framDetails_->setMouseTracking(true);
    framDetails_->installEventFilter(this);
    setTextSurface(picDetailBase_, EqualizeLayout::PicDetailBaseWidth, EqualizeLayout::PicDetailBaseHeight, true,
                   QColor(192, 192, 192));
    picDetailBaseCanvas_ = new DrawingCanvas(picDetailBase_, nullptr, framDetails_);
    picDetailBaseCanvas_->setObjectName("PicDetailBase");
    placeTwips(picDetailBaseCanvas_, 120, 240, EqualizeLayout::PicDetailBaseWidth, EqualizeLayout::PicDetailBaseHeight);
    // Moving off the plot onto its margin clears the read-outs, both in the model and on the
    // labels; clearing just the labels would leave the model with stale texts.
    picDetailBaseCanvas_->onMouseMove = [this](QPointF) {
        model_->detailReadoutsCleared();
        for (QLabel *l : boxPLevel_) l->clear();
    };
    const GraphPlace &g = EqualizeLayout::PicDetail;
    picDetailCanvas_ = new DrawingCanvas(model_->PicDetail, nullptr, picDetailBaseCanvas_);
    picDetailCanvas_->setObjectName("PicDetail");
    placeTwips(picDetailCanvas_, g.Left, g.Top, g.Width, g.Height);
    boxPLevel_[0] = readout(picDetailCanvas_, "BoxPLevel", Qt::yellow);
    boxPLevel_[1] = readout(picDetailCanvas_, "BoxPLevel1", Qt::cyan);
    boxPLevel_[2] = readout(picDetailCanvas_, "BoxPLevel2", Qt::white);
    picDetailCanvas_->onMouseMove = [this](QPointF at) {
        // One height serves all three labels, as readout gives them the same size.
        model_->PicDetail_MouseMove(at.x(), at.y(), labelHeightUnits(boxPLevel_[0], picDetailCanvas_));
        placeReadout(boxPLevel_[0], picDetailCanvas_, model_->BoxPLevel);
        placeReadout(boxPLevel_[1], picDetailCanvas_, model_->BoxPLevel1);
        placeReadout(boxPLevel_[2], picDetailCanvas_, model_->BoxPLevel2);
    };
    for (int i = 1; i <= kGridTests; ++i) {
        // Rows are 320 twips apart: test 1 starts at 240 and test 10 at 3120, ending at 3410,
        // above the colour legend at 3640.
        const int y = 240 + 320 * (i - 1);
        cmdNr_[i] = new QPushButton(QString::number(i), framDetails_);
        cmdNr_[i]->setObjectName(arrayName("CmdNr", i));
        placeTwips(cmdNr_[i], 5700, y, 480, 290);
        // The test number is captured by value, since the loop variable is gone by the time of the
        // click.
        connect(cmdNr_[i], &QPushButton::clicked, this, [this, i] { run([this, i] { model_->grid.detailTestClick(i); }); });
        labNr_[i] = label(framDetails_, arrayName("LabNr", i), "", 6240, y, 600, 290, true);
    }
    label(framDetails_, "Label1", "Yellow=Desred Cyan=Average  White=Specific Test", 120, 3640, 5400, 285);
    cmdExit_ = button(framDetails_, "CmdExit", "Close", 6240, 3600, 900, 400);
    connect(cmdExit_, &QPushButton::clicked, this, [this] { run([this] { model_->CmdExit_Click(); }); });
    framDetails_->hide();
}

void Equalize::buildMatch() {
    const EqualizeModel &m = *model_;
    framMatch_ = frame(this, "FramMatch", m.FramMatch.caption, 60, 0, 7860, 6700);
    markOverlay(framMatch_);
    // The left part stays in view in the narrow column of Set Corrections.
    label(framMatch_, "LabFreqHead", "Hz", 120, 240, 600, 240)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label(framMatch_, "LabCorrHead", "dB", 760, 240, 620, 240)->setAlignment(Qt::AlignCenter);
    // One row for each band from 160 Hz (22) to 8 kHz (39), 240 twips apart. Band 39 starts at
    // 4560 and ends at 4800, which still fits when layOutCompactColumn shortens the frame to 4980.
    for (int b = 22; b <= 39; ++b) {
        const int y = 480 + 240 * (b - 22);
        auto *f = label(framMatch_, arrayName("LabFreq", b), "", 120, y, 600, 240);
        f->setText(QString::number(program_.constants.BandFrequency(b)));
        f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        datFreq_[b] = label(framMatch_, arrayName("DatFreq", b), "", 760, y, 620, 240, true);
    }
    const int x = 1460, w = 1180;
    label(framMatch_, "LabLevel", "Level, dB", x, 480, w, 240);
    labGain_ = label(framMatch_, "LabGain", "", x, 720, 800, 285, true);
    label(framMatch_, "LabLowPass", "Low Pass, Hz", x, 1200, w, 240);
    labFlNew_ = label(framMatch_, "LabFlNew", "", x, 1440, 800, 285, true);
    label(framMatch_, "LabLowSlope", "Slope", x, 1800, w, 240);
    datLowPass_ = label(framMatch_, "DatLowPass", "", x, 2040, 800, 285, true);
    label(framMatch_, "LabHighPass", "High Pass, Hz", x, 2520, w, 240);
    labFhNew_ = label(framMatch_, "LabFhNew", "", x, 2760, 800, 285, true);
    label(framMatch_, "LabHighSlope", "Slope", x, 3120, w, 240);
    datHighPass_ = label(framMatch_, "DatHighPass", "", x, 3360, 800, 285, true);
    label(framMatch_, "LabFcOld", "Initial Low Pass, Hz", x, 3840, w, 480)->setWordWrap(true);
    datFcOld_ = new QLineEdit(framMatch_);
    datFcOld_->setObjectName("DatFcOld");
    placeTwips(datFcOld_, x, 4320, 800, 330);
    datFcOld_->installEventFilter(this);
    setFieldFilter(datFcOld_, [](const std::string &t) { return lastCharacterAllowed(t, "0123456789."); });
    // textEdited reports the user's typing and not setText, so refresh can write this box without
    // calling the model back. The model may return a different text from the one typed, and the
    // box then takes the model's version.
    connect(datFcOld_, &QLineEdit::textEdited, this, [this](const QString &t) {
        const std::string kept = model_->DatFcOld_Change(t.toStdString());
        if (kept != t.toStdString()) {
            const QSignalBlocker block(datFcOld_);
            datFcOld_->setText(qs(kept));
        }
    });

    setTextSurface(picErrFrame_, EqualizeLayout::PicErrFrameWidth, EqualizeLayout::PicErrFrameHeight, false,
                   palette().color(QPalette::Window));
    picErrFrameCanvas_ = new DrawingCanvas(picErrFrame_, nullptr, framMatch_);
    picErrFrameCanvas_->setObjectName("PicErrFrame");
    placeTwips(picErrFrameCanvas_, 2760, 240, EqualizeLayout::PicErrFrameWidth, EqualizeLayout::PicErrFrameHeight);
    // As with the details graph, the margin around the plot clears the read-outs of the plot.
    picErrFrameCanvas_->onMouseMove = [this](QPointF) {
        model_->PicErrFrame_MouseMove();
        boxLevel1_->clear();
        boxLevel2_->clear();
    };
    const GraphPlace &g = EqualizeLayout::PicErr;
    picErrCanvas_ = new DrawingCanvas(model_->PicErr, nullptr, picErrFrameCanvas_);
    picErrCanvas_->setObjectName("PicErr");
    placeTwips(picErrCanvas_, g.Left, g.Top, g.Width, g.Height);
    boxLevel1_ = readout(picErrCanvas_, "BoxLevel1", Qt::yellow);
    boxLevel2_ = readout(picErrCanvas_, "BoxLevel2", Qt::cyan);
    picErrCanvas_->onMouseMove = [this](QPointF at) {
        model_->PicErr_MouseMove(at.x(), labelHeightUnits(boxLevel1_, picErrCanvas_),
                                 labelHeightUnits(boxLevel2_, picErrCanvas_));
        placeReadout(boxLevel1_, picErrCanvas_, model_->BoxLevel1);
        placeReadout(boxLevel2_, picErrCanvas_, model_->BoxLevel2);
    };
    label(framMatch_, "LabSpec1", "Yellow=Desired Spectrum", 2760, 4220, 2400, 240);
    labSpec2_ = label(framMatch_, "LabSpec2", "", 5200, 4220, 2500, 240);
    cmdMatch_ = button(framMatch_, "CmdMatch", "Fit Measured Spectrum to Desired Spectrum", 2760, 4620, 3600, 420);
    cmdEQSet_ = button(framMatch_, "CmdEQSet", "Set Corrections in Unit Equalizer", 2760, 5140, 3600, 420);
    connect(cmdMatch_, &QPushButton::clicked, this, [this] {
        run([this] { model_->CmdMatch_Click(); });
        // A close asked for during the fit was put off by closeEvent. It can be taken up here,
        // after run has returned and the model's handler is off the stack.
        closeAfterRun_.runEnded();
    });
    connect(cmdEQSet_, &QPushButton::clicked, this, [this] { run([this] { model_->CmdEQSet_Click(); }); });
}

void Equalize::buildFileFrame() {
    const EqualizeModel &m = *model_;
    framFile_ = frame(this, "FramFile", m.FramFile.caption, m.FramFile.left, m.FramFile.top, 3400, 1550);
    markOverlay(framFile_);
    framFile_->setToolTip("Choice of files to download");
    framFile_->setAutoFillBackground(true);
    label(framFile_, "LabStartFile", "Starting SLM File Number", 120, 300, 2200, 300);
    label(framFile_, "LabEndFile", "Ending SLM File Number", 120, 700, 2200, 300);
    const char *tips[2] = {"First file number to download from LD824", "Last file number to download form LD824"};
    for (int i = 0; i < 2; ++i) {
        auto *box = new QLineEdit(framFile_);
        box->setObjectName(arrayName("DatFile", i));
        box->setToolTip(tips[i]);
        placeTwips(box, 2400, 270 + 400 * i, 800, 330);
        // Each of the two boxes filters its typing and then offers the text to the download part
        // of the model under its index, 0 for the first file and 1 for the last. The text the
        // model keeps is written back if it differs.
        setFieldFilter(box, [](const std::string &t) { return lastCharacterAllowed(t, "0123456789."); });
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, [this, i](const QString &t) {
            const std::string kept = model_->download.datFileChanged(i, t.toStdString());
            if (kept != t.toStdString()) {
                const QSignalBlocker block(datFile_[i]);
                datFile_[i]->setText(qs(kept));
            }
        });
        datFile_[i] = box;
    }
    cmdAbort_ = button(framFile_, "CmdAbort", "Abort", 240, 1080, 1300, 360);
    cmdFile_ = button(framFile_, "CmdFile", "Start Download", 1800, 1080, 1400, 360, "Download above file numbers");
    // The download buttons are wired by a shared helper; handing it run gives their handlers the
    // same fault handling, refresh and focus step as the other buttons.
    connectDownloadButtons(this, cmdDownload_, cmdFile_, cmdAbort_, *model_,
                           [this](const auto &handler) { run(handler); });
    framFile_->hide();
}

// ---- opening, handlers, closing ----

void Equalize::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, for instance when the window is minimized.
    // It leaves the flag set, so restoring the window does not run the opening steps again.
    if (!event->spontaneous()) activated_ = false;  // a new showing opens afresh
}

void Equalize::Activate() {
    // The opening steps run once per showing: coming back from the file chooser or another
    // window keeps what the window holds.
    if (activated_) return;
    activated_ = true;
    // The main window stays disabled until closeEvent accepts the close, so each way out of this
    // window has to pass through there.
    setMainWindowEnabled(program_, false);
    run([this] { model_->Activate(); });
    // The model can decide during opening that the window should not stay. The flag is cleared
    // first so that it acts once, and the close waits for the event loop so that it does not
    // happen in the middle of the activation.
    if (model_->closeNow) {
        model_->closeNow = false;
        closingByCommand_ = true;
        QTimer::singleShot(0, this, [this] { close(); });
    }
}

void Equalize::run(const std::function<void()> &handler) {
    const RunUnderway underway(this);
    // Old focus requests are dropped first, so that applyFocus sees just what this handler asks
    // for. The refresh and focus step come after the fault handling and so also run when the
    // handler broke off.
    model_->focus = {};
    model_->grid.focus = {};
    model_->download.focus = {};
    // No handler of the window lets a run-time fault end the program.
    runShowingFaults(program_, handler);
    refresh();
    applyFocus();
}

void Equalize::closeBy(const std::function<void()> &handler) {
    // A running fit makes this do nothing. Otherwise the handler would run in the middle of the
    // fit and the closing flag would be set.
    if (model_->running) return;
    run(handler);
    // The flag must be set after the handler and right before close, because closeEvent reads it
    // to tell a command from the window's close box. QueryUnload can still refuse the close.
    closingByCommand_ = true;
    close();
}

void Equalize::applyFocus() {
    // The grid, the window and the download part can each leave a request, and one is taken. The
    // panel gets the first try; a control it does not know is looked for here, with the list as a
    // special case.
    const FocusRequest request = takeFocusRequest(model_->grid.focus, model_->focus, model_->download.focus);
    if (request.control.empty() || panel_->applyFocus(request)) return;
    if (request.control == "LstSpec") {
        // The model ran the list's focus step when it asked for the focus: the focus event
        // that follows does not run it again.
        focusStepDone_ = true;
        // In an active window setFocus delivers the focus event before it returns, so the flag
        // needs to be set just around this call. OtherFocusReason does not count as a window
        // change, so without the flag eventFilter would run the step again.
        lstSpec_->setFocus(Qt::OtherFocusReason);
        focusStepDone_ = false;
        return;
    }
    focusControl(this, datFile_, request);
}

// The narrow column keeps in view what finishes the work: the corrections frame ends under
// its left part, Done and Save EQ Data stand side by side below it, Cancel under them, and the
// note wraps at the foot.
void Equalize::layOutCompactColumn() {
    // The frame starts at 0 and now ends at 4980, leaving 120 twips above the buttons at 5100.
    framMatch_->resize(framMatch_->width(), twipsToPixels(4980));
    placeTwips(cmdDone_, 60, 5100, 1260, 400);
    placeTwips(cmdSaveFile_, 1380, 5100, 1300, 400);
    placeTwips(cmdCancel_, 60, 5580, 1260, 400);
    placeTwips(labNote_, 60, 6060, 2630, 1440);
    labNote_->setWordWrap(true);
    labNote_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// Copies the model to the widgets and never the other way. It runs after each handler and also in
// the middle of long ones through processEvents, so it must not set off handlers itself; signals
// are blocked where a write could do that.
void Equalize::refresh() {
    const EqualizeModel &m = *model_;
    const bool busy = m.running || m.downloadRunning();
    setWindowTitle(qs(m.caption));
    // The move to the narrow column happens once. Repeating it at each refresh would pull the
    // window back whenever the user had moved it.
    if (m.compact && !compactShown_) {
        compactShown_ = true;
        move(twipsToPixels(EqualizeLayout::CompactLeft), twipsToPixels(EqualizeLayout::CompactTop));
        resize(twipsToPixels(EqualizeLayout::CompactWidth), twipsToPixels(EqualizeLayout::CompactHeight));
        layOutCompactColumn();
    }

    // Chooser.
    framSpec_->setVisible(m.FramSpec.visible);
    framSpec_->setEnabled(!busy);
    // A list of unchanged length is taken as the same list and left alone, which keeps its scroll
    // position. Code that replaces names without changing their number must force a refill.
    if (lstSpec_->count() != static_cast<int>(m.LstSpec.size())) {
        const QSignalBlocker block(lstSpec_);
        lstSpec_->clear();
        for (const auto &n : m.LstSpec) lstSpec_->addItem(qs(n));
    }
    {
        // Setting the row would otherwise emit currentRowChanged, which is wired to a pick and
        // through run back to refresh.
        const QSignalBlocker block(lstSpec_);
        lstSpec_->setCurrentRow(m.LstSpecIndex);
    }
    labFNote_->setText(qs(m.LabFNote));
    datAWgt_->setText(qs(m.DatAWgt));
    mirror(cmdUp_, m.CmdUp, busy);
    mirror(cmdDown_, m.CmdDown, busy);
    mirror(cmdPick_, m.CmdPick, busy);
    if (printFrameTexts(picSpecFrame_, m.PicSpecFrameTexts, shownSpecFrame_)) picSpecFrameCanvas_->update();
    // Refresh just clears this read-out when its text is gone; text and place are set by the
    // pointer move.
    if (m.BoxFLevel.text.empty()) boxFLevel_->clear();
    picSpectrumCanvas_->update();

    // Measured data.
    framData_->setVisible(m.FramData.visible);
    panel_->refresh(busy);
    // Busy is left out on purpose of this line: a disabled frame disables its children too, and
    // the button that stops a download sits in it.
    framDownload_->setEnabled(m.FramDownloadEnabled);
    // While a download runs only its own button (Stop) answers.
    for (int i = 0; i < 5; ++i) cmdDownload_[i]->setEnabled(!(busy && i != 0));
    cmdDownload_[0]->setText(qs(m.download.buttonCaption));
    framUpload_->setEnabled(m.FramUploadEnabled && !busy);
    mirror(cmdCalc_, m.CmdCalc, busy);
    framDetails_->setVisible(m.grid.detailsVisible);
    // Raising brings the details above the grid's controls, which share the same parent.
    if (m.grid.detailsVisible) framDetails_->raise();
    for (int i = 1; i <= kGridTests; ++i) {
        cmdNr_[i]->setEnabled(m.grid.detailButtonEnabled(i) && !busy);
        const Rgb c = m.grid.detailButtonColor(i);
        cmdNr_[i]->setStyleSheet(QStringLiteral("QPushButton { background: rgb(%1,%2,%3); }").arg(c.r).arg(c.g).arg(c.b));
        labNr_[i]->setText(qs(m.grid.LabNr(i)));
    }
    if (printFrameTexts(picDetailBase_, m.PicDetailBaseTexts, shownDetailBase_)) picDetailBaseCanvas_->update();
    picDetailCanvas_->update();

    // Corrections.
    framMatch_->setVisible(m.FramMatch.visible);
    framMatch_->setTitle(qs(m.FramMatch.caption));
    for (int b = 22; b <= 39; ++b) datFreq_[b]->setText(qs(m.DatFreq(b)));
    labGain_->setText(qs(m.LabGain));
    labFlNew_->setText(qs(m.LabFlNew));
    labFhNew_->setText(qs(m.LabFhNew));
    datLowPass_->setText(qs(m.DatLowPass));
    datHighPass_->setText(qs(m.DatHighPass));
    labSpec2_->setText(qs(m.LabSpec2));
    // The text is compared first because setText moves the cursor to the end, which would disturb
    // someone typing in the middle of the number.
    if (datFcOld_->text() != qs(m.DatFcOld)) {
        const QSignalBlocker block(datFcOld_);
        datFcOld_->setText(qs(m.DatFcOld));
    }
    datFcOld_->setEnabled(!busy);
    mirror(cmdMatch_, m.CmdMatch, busy);
    mirror(cmdEQSet_, m.CmdEQSet, busy);
    if (printFrameTexts(picErrFrame_, m.PicErrFrameTexts, shownErrFrame_)) picErrFrameCanvas_->update();
    picErrCanvas_->update();

    // File numbers.
    placeTwips(framFile_, m.FramFile.left, m.FramFile.top, 3400, 1550);
    framFile_->setVisible(m.download.frameVisible);
    framFile_->setEnabled(!busy);
    if (m.download.frameVisible) framFile_->raise();
    showFileBoxes(datFile_, m.download);

    // Bottom.
    mirror(cmdDone_, m.CmdDone, busy);
    mirror(cmdSaveFile_, m.CmdSaveFile, busy);
    mirror(cmdCancel_, m.CmdCancel, busy);
    mirror(cmdPrt_, m.CmdPrt, busy);
    mirror(cmdOpenFile_, m.CmdOpenFile, busy);
    cmdOpenFile_->setText(qs(m.CmdOpenFileCaption));
    labNote_->setText(qs(m.grid.LabNote));
    keepFocusOffStop(this, cmdDownload_[0], m.downloadRunning());
}

// Converts the label's pixel height to graph units. A label of 16 pixels on a graph 300 pixels
// high with a scale height of -60 measures 16 * 60 / 300 = 3.2 units. The absolute value serves
// scales whose values grow upwards, and a graph without height gives 0 instead of a division by
// zero.
double Equalize::labelHeightUnits(QLabel *label, DrawingCanvas *graph) const {
    const double px = graph->height();
    if (px <= 0) return 0;
    const PictureScale &s = graph->view().scale();
    return label->height() * std::abs(s.height) / px;
}

void Equalize::placeReadout(QLabel *label, DrawingCanvas *graph, const ReadoutLabel &at) {
    label->setText(qs(at.text));
    // An empty text leaves the label blank where it was, as there is no meaningful place to move
    // it to.
    if (at.text.empty()) return;
    const QPointF p = graph->toPixels(QPointF(at.left, at.top));
    label->move(qRound(p.x()), qRound(p.y()));
}

void Equalize::processEvents() {
    // The refresh comes first so that the progress is visible and the controls are greyed before
    // waiting clicks are handled. Handlers can be entered from here while another is still at
    // work, which is why refresh looks at the busy state.
    refresh();
    QCoreApplication::processEvents();
}

void Equalize::setWaitCursor(bool wait) { waitCursors_.set(wait); }

void Equalize::windowCorner(int &left, int &top) {
    // For a window of its own, geometry gives the client area in screen pixels, without title bar
    // and border. The fractions of the twips are cut off.
    const QPoint corner = geometry().topLeft();
    left = static_cast<int>(pixelsToTwips(corner.x()));
    top = static_cast<int>(pixelsToTwips(corner.y()));
}

bool Equalize::eventFilter(QObject *watched, QEvent *event) {
    // Entering the list by key or click runs the model's focus step. Coming back from another
    // window does not, nor does the focus that applyFocus sets. Returning false lets the list
    // still handle the event.
    if (watched == lstSpec_ && event->type() == QEvent::FocusIn && !focusFromWindowChange(event) &&
        !focusStepDone_) {
        run([this] { model_->LstSpec_GotFocus(); });
        return false;
    }
    if (watched == datFcOld_) {
        if (event->type() == QEvent::FocusOut && !focusFromWindowChange(event)) {
            // The model gets the text as it stands in the box before the leaving step works with
            // it. The returned text can be ignored here, since the refresh at the end of run
            // writes the model's value into the box.
            model_->DatFcOld_Change(datFcOld_->text().toStdString());
            run([this] { model_->DatFcOld_LostFocus(); });
            return false;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                run([this] { model_->DatFcOld_Enter(); });
                // The key is used up here and does not reach the line edit.
                return true;
            }
        }
    }
    // This does not end the filter: the move still goes on to the checks below and to the frame
    // itself.
    if ((watched == framData_ || watched == framDetails_) && event->type() == QEvent::MouseMove) {
        model_->detailReadoutsCleared();
        for (QLabel *l : boxPLevel_) l->clear();
    }
    if (fileBoxEvent(datFile_, model_->download, watched, event, [this](const auto &handler) { run(handler); }))
        return true;
    return QWidget::eventFilter(watched, event);
}

void Equalize::closeEvent(QCloseEvent *event) {
    // The flag is read and cleared at once. If the close is refused, the next one may come from
    // the close box and must not pass for a command.
    const bool closeBox = !closingByCommand_;
    closingByCommand_ = false;
    if (model_->running) {
        // The fit ends first; the window closes after it.
        closeAfterRun_.putOff(event);
        return;
    }
    // Starting from false keeps the window open when QueryUnload breaks off with a fault.
    bool close = false;
    runShowingFaults(program_, [&] { close = model_->QueryUnload(closeBox); });
    refresh();
    if (!close) {
        // A download was told to stop; the window closes once it has ended.
        if (model_->closeAfterDownload) closeAfterRun_.putOff(event);
        else event->ignore();
        return;
    }
    // Undoes the disabling done in Activate, and just on the path where the window really closes;
    // a refused or postponed close leaves the main window disabled.
    setMainWindowEnabled(program_, true);
    // The program may run without a main window port, so the pointer is tested before use.
    if (MainWindowPort *main = program_.services.mainWindow) main->maximizeMainWindow();
    event->accept();
}

}  // namespace calyx
