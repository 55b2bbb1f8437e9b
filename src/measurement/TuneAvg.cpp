/*
 * Shows the measurement model as a window: it builds the widgets, passes clicks and edits to the
 * model and copies the model's state back to the screen. Button handlers go through run, which
 * clears old focus requests, calls the model with faults caught, then refreshes and places the
 * focus. The model calls back through processEvents during long work, so refresh can run in the
 * middle of a handler. While a download runs, refresh disables most controls, and closeEvent lets
 * the model refuse or put off closing. The main window is disabled on activation and enabled again
 * once closing is accepted.
 */
#include "measurement/TuneAvg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <cmath>

#include "measurement/GridPanel.h"
#include "officedraw/DrawingCanvas.h"
#include "officedraw/Picture.h"
#include "platform/Twips.h"
#include "windowkit/ActivationWatch.h"
#include "windowkit/Controls.h"
#include "windowkit/FieldFilter.h"
#include "windowkit/NoteRoom.h"
#include "windowkit/Overlay.h"
#include "windowkit/WindowUtils.h"

namespace calyx {

using measurement::GraphPlace;

using measurement::arrayName;

namespace {

// The parent owns the button. The object name follows the control names used in focus requests,
// such as CmdDownload.
QPushButton *tuneButton(QWidget *parent, const char *name, const char *text, const char *tip = nullptr) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    if (tip) b->setToolTip(tip);
    return b;
}

QLabel *tuneLabel(QWidget *parent, const char *name, const char *text, bool box = false) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    if (box) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignCenter);
    }
    return l;
}

// A running download overrides the enabled state on screen only; the model's own flag is untouched
// and counts again at the next refresh after the download.
void tuneMirror(QWidget *w, const ControlState &s, bool busy) {
    w->setVisible(s.visible);
    w->setEnabled(s.enabled && !busy);
}
}  // namespace

TuneAvg::TuneAvg(Program &program, QWidget *parent)
    : QWidget(parent, kFixedWindowFlags), program_(program) {
    setObjectName("TuneAvg");
    setFont(windowFont());
    setMouseTracking(true);
    // The download data belongs to the program's window states, not to this window, so the model
    // works on data that outlasts it.
    DownloadDataState &shared = program_.windowStates.get<DownloadDataState>();
    MeasurementWindowHost &host = *this;
    model_ = std::make_unique<TuneAvgModel>(program_, shared.DownloadData, host);
    // The controls are bound to the model's grid and detail picture, so the model must exist
    // first. They must in turn exist before refresh, which touches nearly all of them.
    buildControls();
    model_->Load();
    refresh();
    // The watch is a child of the window and is deleted with it.
    new ActivationWatch(this, [this] { Activate(); });
}

TuneAvg::~TuneAvg() = default;

void TuneAvg::buildControls() {
    panel_ = new GridPanel(model_->grid, this);
    // Changes made inside the grid panel come back here without passing through run, so focus
    // requests already in the model are kept and acted on.
    panel_->onChanged = [this] {
        refresh();
        applyFocus();
    };
    placeAt(panel_->addTest(), 1320, 4740, 1100, 330);
    placeAt(panel_->dropTest(), 2480, 4740, 1100, 330);
    placeAt(panel_->clear(), 3640, 4740, 1100, 330);
    placeAt(panel_->view(), 4800, 4740, 1100, 330);

    framDownload_ = new QGroupBox("Download", this);
    framDownload_->setObjectName("FramDownload");
    placeAt(framDownload_, 60, 5160, 2300, 1560);
    const char *captions[5] = {"LD824", "Excel", "IVIE-45", "DSP30", "BK2250"};
    const char *names[5] = {"CmdDownload", "CmdDownload1", "CmdDownload2", "CmdDownload3", "CmdDownload4"};
    const int xs[5] = {120, 1180, 120, 1180, 120}, ys[5] = {260, 260, 680, 680, 1100};
    for (int i = 0; i < 5; ++i) {
        cmdDownload_[i] = tuneButton(framDownload_, names[i], captions[i]);
        placeAt(cmdDownload_[i], xs[i], ys[i], 1000, 360);
    }
    cmdDownload_[0]->setToolTip("Download data from LD824");

    cmdStore_ = tuneButton(this, "CmdStore", "Store Source Data");
    placeAt(cmdStore_, 2520, 5220, 1800, 360);
    cmdRecall_ = tuneButton(this, "CmdRecall", "Recall Source Data");
    placeAt(cmdRecall_, 2520, 5640, 1800, 360);
    // The cell being edited is checked before storing, so that its value counts even if it still
    // has the focus.
    connect(cmdStore_, &QPushButton::clicked, this, [this] {
        run([this] {
            leaveFocusedCell();
            model_->CmdStore_Click();
        });
    });
    connect(cmdRecall_, &QPushButton::clicked, this, [this] { run([this] { model_->CmdRecall_Click(); }); });

    cmdSTC_ = tuneButton(this, "CmdSTC", "Calculate NIC", "Calculates Noise Isolation Class equivlanet to FSTC");
    // This takes the same place as the Store button; which of them shows is decided by the model's
    // visible flags in refresh.
    placeAt(cmdSTC_, 2520, 5220, 1800, 360);
    // The filter catches the button gaining focus, which changes the note.
    cmdSTC_->installEventFilter(this);
    connect(cmdSTC_, &QPushButton::clicked, this, [this] {
        run([this] {
            leaveFocusedCell();
            model_->CmdSTC_Click();
        });
    });
    labSTC_ = tuneLabel(this, "LabSTC", "NIC");
    labSTC_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeAt(labSTC_, 4440, 5250, 780, 300);
    datSTC_ = tuneLabel(this, "DatSTC", "", true);
    placeAt(datSTC_, 5280, 5250, 660, 300);
    labAC_ = tuneLabel(this, "LabAC", "Speech Weighted Loss");
    labAC_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeAt(labAC_, 2520, 5700, 2700, 300);
    datAC_ = tuneLabel(this, "DatAC", "", true);
    placeAt(datAC_, 5280, 5700, 660, 300);

    framFile_ = new QGroupBox("Files to Extract", this);
    framFile_->setObjectName("FramFile");
    // The frame lies over the Store, Recall and NIC controls when it is shown, so refresh raises
    // it above them.
    markOverlay(framFile_);
    framFile_->setToolTip("Choice of files to download");
    placeAt(framFile_, 2460, 5400, 3400, 1550);
    auto *labStart = tuneLabel(framFile_, "LabStartFile", "Starting RTA File Number");
    placeAt(labStart, 120, 300, 2200, 300);
    auto *labEnd = tuneLabel(framFile_, "LabEndFile", "Ending RTA File Number");
    placeAt(labEnd, 120, 700, 2200, 300);
    const char *tips[2] = {"First file number to download from LD824", "Last file number to download form LD824"};
    for (int i = 0; i < 2; ++i) {
        auto *box = new QLineEdit(framFile_);
        box->setObjectName(arrayName("DatFile", i));
        box->setToolTip(tips[i]);
        placeAt(box, 2400, 270 + 400 * i, 800, 330);
        setFieldFilter(box, [](const std::string &t) { return lastCharacterAllowed(t, "0123456789."); });
        box->installEventFilter(this);
        // textEdited reports typing only, not text set by the program, so values that refresh
        // writes into the boxes are not sent back to the model.
        connect(box, &QLineEdit::textEdited, this, [this, i](const QString &t) {
            model_->download.datFileChanged(i, t.toStdString());
        });
        datFile_[i] = box;
    }
    cmdAbort_ = tuneButton(framFile_, "CmdAbort", "Abort");
    placeAt(cmdAbort_, 240, 1080, 1300, 360);
    cmdFile_ = tuneButton(framFile_, "CmdFile", "Start Download", "Download above file numbers");
    placeAt(cmdFile_, 1800, 1080, 1400, 360);
    // The download buttons are wired elsewhere but are handed run, so they get the same fault
    // handling, refresh and focus steps as the others.
    connectDownloadButtons(this, cmdDownload_, cmdFile_, cmdAbort_, *model_,
                           [this](const auto &handler) { run(handler); });

    cmdDone_ = tuneButton(this, "CmdDone", "Done", "Record changes and exit");
    placeAt(cmdDone_, 3000, 7020, 1300, 400);
    cmdCancel_ = tuneButton(this, "CmdCancel", "Cancel", "Exit without recoding changes");
    placeAt(cmdCancel_, 4500, 7020, 1300, 400);
    // close is asked for even if the handler met a fault, since run has already shown it. Whether
    // the window really goes is settled in closeEvent.
    connect(cmdDone_, &QPushButton::clicked, this, [this] {
        run([this] {
            leaveFocusedCell();
            model_->CmdDone_Click();
        });
        close();
    });
    // The focused cell is not checked here, unlike for Done.
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        run([this] { model_->CmdCancel_Click(); });
        close();
    });

    labNote_ = tuneLabel(this, "LabNote", "");
    labNote_->setWordWrap(true);
    labNote_->setAutoFillBackground(true);
    labNote_->setStyleSheet("QLabel { background: black; color: yellow; padding-left: 4px; }");
    placeAt(labNote_, 60, 7500, 6060, 480);
    // The note grows down into the window's foot as far as its longest text needs, so that
    // it shows every note whole.
    QStringList notes;
    // The label must already be placed, because the room is reserved from its present position.
    for (const std::string &note : TuneAvgModel::longestNotes()) notes << qs(note);
    reserveNoteRoom(labNote_, notes);

    buildDetails();
    framFile_->hide();
}

// The widgets are nested: the frame holds the base canvas with the scale texts, that holds the
// graph canvas, and the two read-out labels lie on the graph. The base picture belongs to the
// window, while the graph picture belongs to the model, which draws into it.
void TuneAvg::buildDetails() {
    // The detail frame: one test against the average, with the grid's test buttons.
    framDetails_ = new QGroupBox(qs(model_->detail.Caption), this);
    framDetails_->setObjectName("FramDetails");
    markOverlay(framDetails_);
    placeAt(framDetails_, 60, 3000, 6060, 3960);
    framDetails_->setAutoFillBackground(true);
    framDetails_->setMouseTracking(true);
    framDetails_->installEventFilter(this);
    labDetail1_ = tuneLabel(framDetails_, "LabDetail1", "");
    labDetail1_->setAlignment(Qt::AlignCenter);
    labDetail1_->setFont(windowFont(true));
    placeAt(labDetail1_, 60, 180, kMeasurementDetailBaseWidth, 240);
    picDetailBase_ = std::make_unique<Picture>("PicDetailBase");
    Picture &base = *picDetailBase_;
    // One unit of this scale is one twip of the layout, so the frame texts can be printed at their
    // twip positions unconverted.
    base.setScale(0, 0, kMeasurementDetailBaseWidth, kMeasurementDetailBaseHeight);
    base.LayoutWidthTwips = kMeasurementDetailBaseWidth;
    base.LayoutHeightTwips = kMeasurementDetailBaseHeight;
    base.BackColor = Rgb{192, 192, 192};
    base.FontName = "MS Sans Serif";
    base.FontSize = 8;
    base.FontBold = true;
    baseCanvas_ = new DrawingCanvas(base, nullptr, framDetails_);
    baseCanvas_->setObjectName("PicDetailBase");
    placeAt(baseCanvas_, 60, 420, kMeasurementDetailBaseWidth, kMeasurementDetailBaseHeight);
    // Reaching the base means that the pointer has left the graph. The frame and the bare window
    // do the same through eventFilter and mouseMoveEvent.
    baseCanvas_->onMouseMove = [this](QPointF) { clearDetailReadouts(); };
    Picture &pic = model_->detail.PicDetail;
    const GraphPlace &g = kMeasurementDetailPlace;
    pic.LayoutWidthTwips = g.Width;
    pic.LayoutHeightTwips = g.Height;
    pic.BackColor = Rgb{0, 0, 0};
    canvas_ = new DrawingCanvas(pic, nullptr, baseCanvas_);
    canvas_->setObjectName("PicDetail");
    placeAt(canvas_, g.Left, g.Top, g.Width, g.Height);
    auto readout = [this](const char *name, Rgb color) {
        auto *l = new QLabel(canvas_);
        l->setObjectName(name);
        l->resize(twipsToPixels(420), twipsToPixels(240));
        // Without this a label under the pointer would take the mouse moves, and the read-outs
        // would stop following.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        setTextColor(l, color);
        return l;
    };
    boxLevel_ = readout("BoxLevel", Rgb{255, 255, 0});
    boxLevel1_ = readout("BoxLevel1", Rgb{255, 255, 255});
    canvas_->onMouseMove = [this](QPointF at) {
        const double px = canvas_->height();
        // Converts the label's pixel height to dB: 16 pixels on a graph 160 pixels high and
        // spanning 80 dB make 8 dB. The absolute value is needed because levels fall from top to
        // bottom, and a graph without height gives 0 instead of a division by zero.
        const double height = px > 0 ? boxLevel1_->height() * std::abs(canvas_->view().scale().height) / px : 0;
        model_->PicDetail_MouseMove(at.x(), at.y(), height);
        // The model answers in graph units, so each position is turned back into pixels before its
        // label moves.
        for (auto [l, r] : {std::pair{boxLevel_, &model_->detail.BoxLevel}, std::pair{boxLevel1_, &model_->detail.BoxLevel1}}) {
            l->setText(qs(r->text));
            const QPointF p = canvas_->toPixels(QPointF(r->left, r->top));
            l->move(qRound(p.x()), qRound(p.y()));
        }
    };
    placeAt(tuneLabel(framDetails_, "LabDetail2", "Yellow=Average    White= Specific Test"), 60, 3130, 4000, 240);
    // Each test has a column 480 twips wide, with its button above its number: test 1 starts at
    // 600, test 2 at 1080.
    for (int i = 1; i <= kGridTests; ++i) {
        cmdNr_[i] = new QPushButton(QString::number(i), framDetails_);
        cmdNr_[i]->setObjectName(arrayName("CmdNr", i));
        placeAt(cmdNr_[i], 600 + 480 * (i - 1), 3390, 440, 285);
        connect(cmdNr_[i], &QPushButton::clicked, this, [this, i] { run([this, i] { model_->grid.detailTestClick(i); }); });
        labNr_[i] = tuneLabel(framDetails_, "", "", true);
        labNr_[i]->setObjectName(arrayName("LabNr", i));
        placeAt(labNr_[i], 600 + 480 * (i - 1), 3690, 440, 240);
    }
    cmdExit_ = tuneButton(framDetails_, "CmdExit", "Close");
    placeAt(cmdExit_, 5460, 3390, 540, 360);
    // Only the flag changes here; the refresh at the end of run hides the frame.
    connect(cmdExit_, &QPushButton::clicked, this, [this] { run([this] { model_->grid.detailsVisible = false; }); });
    framDetails_->hide();
}

// The model and the labels are cleared together, so no full refresh is needed on a mere mouse
// move.
void TuneAvg::clearDetailReadouts() {
    model_->detailReadoutsCleared();
    boxLevel_->clear();
    boxLevel1_->clear();
}

void TuneAvg::mouseMoveEvent(QMouseEvent *event) {
    // Qt passes moves that a child ignores up to its parent, so the position is checked to react
    // only over bare window.
    if (!childAt(event->position().toPoint())) clearDetailReadouts();
    QWidget::mouseMoveEvent(event);
}

void TuneAvg::Activate() {
    // Undone in closeEvent, and only when the close is accepted, so a refused close leaves the
    // main window disabled.
    setMainWindowEnabled(program_, false);
    const Hourglass busy;
    run([this] {
        // The model is activated before the grid is laid out, and both run as one handler so that
        // a fault in either is shown.
        model_->Activate();
        panel_->layoutGrid(60, 60, 720);  // LayoutGrid: averages at 720, test t at 720 + 480 t
        // Without data the window starts in the first cell; with data, unless it chose a
        // control, on the LD824 button.
        if (model_->focus.control.empty() && model_->grid.focus.control.empty())
            model_->focus = {"CmdDownload", 0};
    });
}

// Requests are emptied first so that only what this handler asks for moves the focus. Refresh and
// focus follow even after a fault, which leaves the screen in step with whatever state the model
// reached.
void TuneAvg::run(const std::function<void()> &handler) {
    const RunUnderway underway(this);
    model_->focus = {};
    model_->grid.focus = {};
    model_->download.focus = {};
    // No handler of the window lets a run-time fault end the program.
    runShowingFaults(program_, handler);
    refresh();
    applyFocus();
}

void TuneAvg::applyFocus() {
    const FocusRequest request = takeFocusRequest(model_->grid.focus, model_->focus, model_->download.focus);
    // The grid panel gets the first chance at the request; the window's own controls and file
    // boxes are tried only if it declines.
    if (request.control.empty() || panel_->applyFocus(request)) return;
    focusControl(this, datFile_, request);
}

// Copies state one way, from the model to the widgets. It runs after handlers, from processEvents
// and on closing, so it must stay cheap to repeat and must not rely on a handler having finished.
void TuneAvg::refresh() {
    const TuneAvgModel &m = *model_;
    const bool busy = m.downloadRunning();
    setWindowTitle(qs(m.caption));
    panel_->refresh(busy);
    labNote_->setText(qs(m.grid.LabNote));
    tuneMirror(cmdDone_, m.CmdDone, busy);
    tuneMirror(cmdCancel_, m.CmdCancel, busy);
    tuneMirror(cmdStore_, m.CmdStore, busy);
    tuneMirror(cmdRecall_, m.CmdRecall, busy);
    tuneMirror(cmdSTC_, m.CmdSTC, busy);
    for (QLabel *l : {labSTC_, datSTC_, labAC_, datAC_}) l->setVisible(m.nicResultsVisible);
    datSTC_->setText(qs(m.DatSTC));
    datAC_->setText(qs(m.DatAC));
    const ControlState *downloads[5] = {&m.CmdDownload, &m.CmdDownload1, &m.CmdDownload2, &m.CmdDownload3,
                                        &m.CmdDownload4};
    // The first download button is exempt from the busy state and stays workable during a
    // download, when its caption is taken from the download's state.
    for (int i = 0; i < 5; ++i) tuneMirror(cmdDownload_[i], *downloads[i], busy && i != 0);
    cmdDownload_[0]->setText(qs(m.download.buttonCaption));
    framFile_->setVisible(m.download.frameVisible);
    framFile_->setEnabled(!busy);
    framFile_->raise();
    showFileBoxes(datFile_, m.download);
    framDetails_->setVisible(m.grid.detailsVisible);
    framDetails_->setEnabled(!busy);
    // Raised after the file frame, so the details lie on top when both are visible.
    framDetails_->raise();
    framDetails_->setTitle(qs(m.detail.Caption));
    labDetail1_->setText(qs(m.detail.LabDetail1));
    // MakeScale2 clears the frame before it prints.
    if (printFrameTexts(*picDetailBase_, m.detail.PicDetailBaseTexts, shownDetailBase_)) baseCanvas_->update();
    // The graph is repainted unconditionally, since the model may have drawn into its picture
    // without changing any text.
    canvas_->update();
    for (int i = 1; i <= kGridTests; ++i) {
        cmdNr_[i]->setEnabled(m.grid.detailButtonEnabled(i));
        const Rgb c = m.grid.detailButtonColor(i);
        cmdNr_[i]->setStyleSheet(QStringLiteral("QPushButton { background: rgb(%1,%2,%3); }").arg(c.r).arg(c.g).arg(c.b));
        labNr_[i]->setText(qs(m.grid.LabNr(i)));
    }
    // Comes last, once the enabled states above are settled.
    keepFocusOffStop(this, cmdDownload_[0], busy);
}

void TuneAvg::processEvents() {
    // The screen is brought up to date before events are let in, so that controls disabled for a
    // running download cannot take waiting clicks. Handlers can still be entered from here while
    // another is under way.
    refresh();
    QCoreApplication::processEvents();
}

void TuneAvg::setWaitCursor(bool wait) { waitCursors_.set(wait); }

bool TuneAvg::eventFilter(QObject *watched, QEvent *event) {
    if (watched == framDetails_ && event->type() == QEvent::MouseMove) clearDetailReadouts();
    // Only the note is updated, not the whole window, and returning false lets the button handle
    // its focus event as usual.
    if (watched == cmdSTC_ && event->type() == QEvent::FocusIn) {
        model_->CmdSTC_GotFocus();
        labNote_->setText(qs(model_->grid.LabNote));
        return false;
    }
    // Events used up by a file box stop here; the rest go on to the default handling.
    if (fileBoxEvent(datFile_, model_->download, watched, event, [this](const auto &handler) { run(handler); }))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TuneAvg::closeEvent(QCloseEvent *event) {
    // Starts as false so that a fault in QueryUnload keeps the window open.
    bool close = false;
    runShowingFaults(program_, [&] { close = model_->QueryUnload(); });
    refresh();
    if (!close) {
        // A download was told to stop; the window closes once it has ended.
        if (model_->closeAfterDownload) CloseAfterRun(this).putOff(event);
        else event->ignore();
        return;
    }
    // The main window is enabled before this one goes, so it can take over the focus.
    setMainWindowEnabled(program_, true);
    event->accept();
}

void TuneAvg::leaveFocusedCell() {
    // A button worked from the keyboard leaves the cell without a focus change; the cell is
    // checked all the same before its value counts.
    QWidget *focused = QApplication::focusWidget();
    // At most one cell can match; with the focus elsewhere nothing happens.
    for (int i = 1; i <= MeasurementGrid::kCells; ++i)
        if (panel_->cell(i) == focused) model_->grid.cellLostFocus(i);
}

}  // namespace calyx
