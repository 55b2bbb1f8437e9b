#include "measurement/TuneAvg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/Fault.h"
#include "measurement/GridPanel.h"
#include "officedraw/DrawingCanvas.h"
#include "officedraw/Picture.h"
#include "windowkit/ActivationWatch.h"
#include "windowkit/FieldFilter.h"
#include "windowkit/WindowUtils.h"

namespace calyx {

namespace {
QString arrayName(const char *name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

QPushButton *button(QWidget *parent, const char *name, const char *text, const char *tip = nullptr) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    if (tip) b->setToolTip(tip);
    return b;
}

QLabel *label(QWidget *parent, const char *name, const char *text, bool box = false) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    if (box) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignCenter);
    }
    return l;
}

QString qs(const std::string &s) { return QString::fromStdString(s); }

void mirror(QWidget *w, const ControlState &s, bool busy) {
    w->setVisible(s.visible);
    w->setEnabled(s.enabled && !busy);
}
}  // namespace

TuneAvg::TuneAvg(Program &program, QWidget *parent)
    : QWidget(parent, kFixedWindowFlags), program_(program) {
    setObjectName("TuneAvg");
    setFont(windowFont());
    DownloadDataState &shared = program_.windowStates.get<DownloadDataState>();
    MeasurementWindowHost &host = *this;
    model_ = std::make_unique<TuneAvgModel>(program_, shared.DownloadData, host);
    buildControls();
    model_->Load();
    refresh();
    new ActivationWatch(this, [this] { Activate(); });
}

TuneAvg::~TuneAvg() {
    while (waitCursors_ > 0) {
        QApplication::restoreOverrideCursor();
        --waitCursors_;
    }
}

void TuneAvg::buildControls() {
    panel_ = new GridPanel(model_->grid, this);
    panel_->onChanged = [this] {
        refresh();
        applyFocus();
    };
    placeTwips(panel_->addTest(), 1320, 4740, 1100, 330);
    placeTwips(panel_->dropTest(), 2480, 4740, 1100, 330);
    placeTwips(panel_->clear(), 3640, 4740, 1100, 330);
    placeTwips(panel_->view(), 4800, 4740, 1100, 330);

    framDownload_ = new QGroupBox("Download", this);
    framDownload_->setObjectName("FramDownload");
    placeTwips(framDownload_, 60, 5160, 2300, 1560);
    const char *captions[5] = {"LD824", "Excel", "IVIE-45", "DSP30", "BK2250"};
    const char *names[5] = {"CmdDownload", "CmdDownload1", "CmdDownload2", "CmdDownload3", "CmdDownload4"};
    const int xs[5] = {120, 1180, 120, 1180, 120}, ys[5] = {260, 260, 680, 680, 1100};
    for (int i = 0; i < 5; ++i) {
        cmdDownload_[i] = button(framDownload_, names[i], captions[i]);
        placeTwips(cmdDownload_[i], xs[i], ys[i], 1000, 360);
    }
    cmdDownload_[0]->setToolTip("Download data from LD824");
    connect(cmdDownload_[0], &QPushButton::clicked, this, [this] {
        run([this] { model_->CmdDownload_Click(); });
        if (model_->closeAfterDownload && !model_->downloadRunning()) {
            model_->closeAfterDownload = false;
            close();
        }
    });
    connect(cmdDownload_[1], &QPushButton::clicked, this, [this] { run([this] { model_->CmdDownload1_Click(); }); });
    connect(cmdDownload_[2], &QPushButton::clicked, this, [this] { run([this] { model_->CmdDownload2_Click(); }); });
    connect(cmdDownload_[3], &QPushButton::clicked, this, [this] { run([this] { model_->CmdDownload3_Click(); }); });
    connect(cmdDownload_[4], &QPushButton::clicked, this, [this] { run([this] { model_->CmdDownload4_Click(); }); });

    cmdStore_ = button(this, "CmdStore", "Store Source Data");
    placeTwips(cmdStore_, 2520, 5220, 1800, 360);
    cmdRecall_ = button(this, "CmdRecall", "Recall Source Data");
    placeTwips(cmdRecall_, 2520, 5640, 1800, 360);
    connect(cmdStore_, &QPushButton::clicked, this, [this] {
        run([this] {
            leaveFocusedCell();
            model_->CmdStore_Click();
        });
    });
    connect(cmdRecall_, &QPushButton::clicked, this, [this] { run([this] { model_->CmdRecall_Click(); }); });

    cmdSTC_ = button(this, "CmdSTC", "Calculate NIC", "Calculates Noise Isolation Class equivlanet to FSTC");
    placeTwips(cmdSTC_, 2520, 5220, 1800, 360);
    cmdSTC_->installEventFilter(this);
    connect(cmdSTC_, &QPushButton::clicked, this, [this] {
        run([this] {
            leaveFocusedCell();
            model_->CmdSTC_Click();
        });
    });
    labSTC_ = label(this, "LabSTC", "NIC");
    labSTC_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeTwips(labSTC_, 4440, 5250, 780, 300);
    datSTC_ = label(this, "DatSTC", "", true);
    placeTwips(datSTC_, 5280, 5250, 660, 300);
    labAC_ = label(this, "LabAC", "Speech Weighted Loss");
    labAC_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeTwips(labAC_, 2520, 5700, 2700, 300);
    datAC_ = label(this, "DatAC", "", true);
    placeTwips(datAC_, 5280, 5700, 660, 300);

    framFile_ = new QGroupBox("Files to Extract", this);
    framFile_->setObjectName("FramFile");
    framFile_->setToolTip("Choice of files to download");
    placeTwips(framFile_, 2460, 5400, 3400, 1550);
    auto *labStart = label(framFile_, "LabStartFile", "Starting RTA File Number");
    placeTwips(labStart, 120, 300, 2200, 300);
    auto *labEnd = label(framFile_, "LabEndFile", "Ending RTA File Number");
    placeTwips(labEnd, 120, 700, 2200, 300);
    const char *tips[2] = {"First file number to download from LD824", "Last file number to download form LD824"};
    for (int i = 0; i < 2; ++i) {
        auto *box = new QLineEdit(framFile_);
        box->setObjectName(arrayName("DatFile", i));
        box->setToolTip(tips[i]);
        placeTwips(box, 2400, 270 + 400 * i, 800, 330);
        setFieldFilter(box, [](const std::string &t) { return lastCharacterAllowed(t, "0123456789."); });
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, [this, i](const QString &t) {
            model_->download.datFileChanged(i, t.toStdString());
        });
        datFile_[i] = box;
    }
    cmdAbort_ = button(framFile_, "CmdAbort", "Abort");
    placeTwips(cmdAbort_, 240, 1080, 1300, 360);
    cmdFile_ = button(framFile_, "CmdFile", "Start Download", "Download above file numbers");
    placeTwips(cmdFile_, 1800, 1080, 1400, 360);
    connect(cmdAbort_, &QPushButton::clicked, this, [this] { run([this] { model_->CmdAbort_Click(); }); });
    connect(cmdFile_, &QPushButton::clicked, this, [this] {
        run([this] { model_->CmdFile_Click(); });
        if (model_->closeAfterDownload && !model_->downloadRunning()) {
            model_->closeAfterDownload = false;
            close();
        }
    });

    cmdDone_ = button(this, "CmdDone", "Done", "Record changes and exit");
    placeTwips(cmdDone_, 3000, 7020, 1300, 400);
    cmdCancel_ = button(this, "CmdCancel", "Cancel", "Exit without recoding changes");
    placeTwips(cmdCancel_, 4500, 7020, 1300, 400);
    connect(cmdDone_, &QPushButton::clicked, this, [this] {
        run([this] {
            leaveFocusedCell();
            model_->CmdDone_Click();
        });
        close();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        run([this] { model_->CmdCancel_Click(); });
        close();
    });

    labNote_ = label(this, "LabNote", "");
    labNote_->setWordWrap(true);
    labNote_->setAutoFillBackground(true);
    labNote_->setStyleSheet("QLabel { background: black; color: yellow; padding-left: 4px; }");
    placeTwips(labNote_, 60, 7500, 6060, 480);

    // The detail frame: its test buttons are the grid's; what it draws belongs to the test
    // detail view.
    framDetails_ = new QGroupBox("Speech Weighted Loss and Attenuation Spectra", this);
    framDetails_->setObjectName("FramDetails");
    placeTwips(framDetails_, 60, 3000, 6060, 3960);
    picDetail_ = std::make_unique<Picture>("PicDetail");
    picDetail_->LayoutWidthTwips = 4800;
    picDetail_->LayoutHeightTwips = 2400;
    picDetail_->setScale(22, 80, 39, 0);
    canvas_ = new DrawingCanvas(*picDetail_, nullptr, framDetails_);
    placeTwips(canvas_, 600, 300, 4800, 2400);
    for (int i = 1; i <= kGridTests; ++i) {
        cmdNr_[i] = new QPushButton(QString::number(i), framDetails_);
        cmdNr_[i]->setObjectName(arrayName("CmdNr", i));
        placeTwips(cmdNr_[i], 600 + 480 * (i - 1), 2850, 440, 330);
        connect(cmdNr_[i], &QPushButton::clicked, this, [this, i] { run([this, i] { model_->grid.detailTestClick(i); }); });
        labNr_[i] = label(framDetails_, "", "", true);
        labNr_[i]->setObjectName(arrayName("LabNr", i));
        placeTwips(labNr_[i], 600 + 480 * (i - 1), 3210, 440, 270);
    }
    cmdExit_ = button(framDetails_, "CmdExit", "Close");
    placeTwips(cmdExit_, 5460, 3450, 540, 360);
    connect(cmdExit_, &QPushButton::clicked, this, [this] { run([this] { model_->grid.detailsVisible = false; }); });
    framDetails_->hide();
    framFile_->hide();
}

void TuneAvg::Activate() {
    setMainWindowEnabled(program_, false);
    const Hourglass busy;
    run([this] {
        model_->Activate();
        panel_->layoutGrid(60, 60, 720);  // LayoutGrid: averages at 720, test t at 720 + 480 t
        // Without a control of its choice the window starts on the LD824 button, so that the
        // mode's prompt stays in the note until the user enters a cell.
        if (model_->focus.control.empty()) model_->focus = {"CmdDownload", 0};
    });
}

void TuneAvg::run(const std::function<void()> &handler) {
    model_->focus = {};
    model_->grid.focus = {};
    model_->download.focus = {};
    try {
        handler();
    } catch (const Fault &e) {
        // No handler of the window lets a run-time fault end the program.
        program_.services.messages->show(e.description(), MsgButtons::Ok, MsgIcon::Critical,
                                         "Program Error");
    }
    refresh();
    applyFocus();
}

void TuneAvg::applyFocus() {
    FocusRequest request = model_->grid.focus;
    if (request.control.empty()) request = model_->focus;
    if (request.control.empty()) request = model_->download.focus;
    model_->grid.focus = {};
    model_->focus = {};
    model_->download.focus = {};
    if (request.control.empty() || panel_->applyFocus(request)) return;
    QWidget *target = nullptr;
    if (request.control == "DatFile")
        target = datFile_[request.index == 1 ? 1 : 0];
    else
        target = findChild<QWidget *>(QString::fromStdString(request.control));
    if (target && target->isVisible() && target->isEnabled()) target->setFocus(Qt::OtherFocusReason);
}

void TuneAvg::refresh() {
    const TuneAvgModel &m = *model_;
    const bool busy = m.downloadRunning();
    setWindowTitle(qs(m.caption));
    panel_->refresh(busy);
    labNote_->setText(qs(m.grid.LabNote));
    mirror(cmdDone_, m.CmdDone, busy);
    mirror(cmdCancel_, m.CmdCancel, busy);
    mirror(cmdStore_, m.CmdStore, busy);
    mirror(cmdRecall_, m.CmdRecall, busy);
    mirror(cmdSTC_, m.CmdSTC, busy);
    for (QLabel *l : {labSTC_, datSTC_, labAC_, datAC_}) l->setVisible(m.nicResultsVisible);
    datSTC_->setText(qs(m.DatSTC));
    datAC_->setText(qs(m.DatAC));
    const ControlState *downloads[5] = {&m.CmdDownload, &m.CmdDownload1, &m.CmdDownload2, &m.CmdDownload3,
                                        &m.CmdDownload4};
    for (int i = 0; i < 5; ++i) mirror(cmdDownload_[i], *downloads[i], busy && i != 0);
    cmdDownload_[0]->setText(qs(m.download.buttonCaption));
    framFile_->setVisible(m.download.frameVisible);
    framFile_->setEnabled(!busy);
    framFile_->raise();
    for (int i = 0; i < 2; ++i) {
        const QSignalBlocker block(datFile_[i]);
        if (datFile_[i]->text() != qs(m.download.DatFile[i])) datFile_[i]->setText(qs(m.download.DatFile[i]));
    }
    framDetails_->setVisible(m.grid.detailsVisible);
    framDetails_->setEnabled(!busy);
    framDetails_->raise();
    for (int i = 1; i <= kGridTests; ++i) {
        cmdNr_[i]->setEnabled(m.grid.detailButtonEnabled(i));
        const Rgb c = m.grid.detailButtonColor(i);
        cmdNr_[i]->setStyleSheet(QStringLiteral("QPushButton { background: rgb(%1,%2,%3); }").arg(c.r).arg(c.g).arg(c.b));
        labNr_[i]->setText(qs(m.grid.LabNr(i)));
    }
}

void TuneAvg::processEvents() {
    refresh();
    QCoreApplication::processEvents();
}

void TuneAvg::setWaitCursor(bool wait) {
    if (wait) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++waitCursors_;
    } else if (waitCursors_ > 0) {
        QApplication::restoreOverrideCursor();
        --waitCursors_;
    }
}

bool TuneAvg::eventFilter(QObject *watched, QEvent *event) {
    if (watched == cmdSTC_ && event->type() == QEvent::FocusIn) {
        model_->CmdSTC_GotFocus();
        labNote_->setText(qs(model_->grid.LabNote));
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        if (watched != datFile_[i]) continue;
        if (event->type() == QEvent::FocusOut) {
            model_->download.datFileChanged(i, datFile_[i]->text().toStdString());
            model_->download.datFileLostFocus(i);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                run([this, i] { model_->download.datFileEnter(i); });
                return true;
            }
            if (key == Qt::Key_Down || key == Qt::Key_Home) {
                run([this, i, key] {
                    model_->download.datFileKeyDown(i, key == Qt::Key_Down ? MeasurementGrid::kKeyDown
                                                                           : MeasurementGrid::kKeyHome);
                });
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TuneAvg::closeEvent(QCloseEvent *event) {
    bool close = false;
    try {
        close = model_->QueryUnload();
    } catch (const Fault &e) {
        program_.services.messages->show(e.description(), MsgButtons::Ok, MsgIcon::Critical, "Program Error");
    }
    refresh();
    if (!close) {
        event->ignore();
        return;
    }
    setMainWindowEnabled(program_, true);
    event->accept();
}

void TuneAvg::leaveFocusedCell() {
    // A button worked from the keyboard leaves the cell without a focus change; the cell is
    // checked all the same before its value counts.
    QWidget *focused = QApplication::focusWidget();
    for (int i = 1; i <= MeasurementGrid::kCells; ++i)
        if (panel_->cell(i) == focused) model_->grid.cellLostFocus(i);
}

}  // namespace calyx
