/*
 * Builds the paging window and keeps its widgets in step with PagingModel, which holds the values
 * and does the calculation. Button clicks and the first activation go through run, which calls the
 * model and then refresh, and refresh copies the model's state into the widgets. During a long
 * calculation the model calls back through PageHost, so processEvents can refresh and repaint
 * between steps. While the window is in use the main window is disabled, and closeEvent enables it
 * again.
 */
#include "measurement/Paging.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "measurement/GridPanel.h"
#include "officedraw/DrawingCanvas.h"
#include "officedraw/PictureRenderer.h"
#include "platform/Twips.h"
#include "windowkit/ActivationWatch.h"
#include "windowkit/Controls.h"
#include "windowkit/FormSurface.h"
#include "windowkit/WindowUtils.h"

namespace calyx {

using measurement::GraphPlace;

namespace {

// The window's size in twips, also used as the scale of the surface, so the positions of the scale
// texts are twips too.
constexpr int kWidth = 8200, kHeight = 5625;

QLabel *valueBox(QWidget *parent, const char *name, int x, int y, int w, int h) {
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    placeTwips(l, x, y, w, h);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(windowFont(true));
    // Without this the label would not paint the white set in its palette below.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    l->setPalette(p);
    return l;
}

QLabel *pagingCaption(QWidget *parent, const char *name, const char *text, int x, int y, int w, int h) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    placeTwips(l, x, y, w, h);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QPushButton *pagingButton(QWidget *parent, const char *name, const char *text, int x, int y, int w, int h) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    placeTwips(b, x, y, w, h);
    return b;
}

}  // namespace

Page::Page(Program &program, QWidget *parent) : QWidget(parent, kFixedWindowFlags), program_(program) {
    setObjectName("Page");
    setFont(windowFont());
    setWindowTitle("Paging Over Masking");
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    setAutoFillBackground(true);

    // PageHost is a private base, so the conversion has to be made inside this class; make_unique
    // could not do it.
    PageHost &host = *this;
    model_ = std::make_unique<PagingModel>(program_, program_.windowStates.get<PageWindowState>(), host);

    surface_.setScale(0, 0, kWidth, kHeight);
    formSurface_ = new FormSurface(surface_, this, kWidth, kHeight);
    surface_.LayoutWidthTwips = kWidth;
    surface_.LayoutHeightTwips = kHeight;
    surface_.Opaque = false;
    surface_.FontName = "MS Sans Serif";
    surface_.FontSize = 8;
    surface_.ForeColor = Rgb{0, 0, 0};

    // The canvas takes its place from the model's constant, which PageScaleTexts also uses, so the
    // graph and the texts around it move together. The model must exist first, because the canvas
    // draws its PicErr.
    const GraphPlace &g = PagingModel::kPicErr;
    picErr_ = new DrawingCanvas(model_->PicErr, nullptr, this);
    picErr_->setObjectName("PicErr");
    placeTwips(picErr_, g.Left, g.Top, g.Width, g.Height);
    pagingCaption(this, "LabAI", "Articulation Index", 1140, 3240, 3135, 315);
    datAI_ = valueBox(this, "DatAI", 4320, 3240, 555, 315);
    pagingCaption(this, "LabPage", "Recommended Speaking Level, dBA", 120, 3660, 4155, 315);
    datPage_ = valueBox(this, "DatPage", 4320, 3600, 555, 315);
    cmdCalculate_ = pagingButton(this, "CmdCalculate", "Set Paging Spectrum", 600, 4020, 3795, 375);
    cmdPrt_ = pagingButton(this, "CmdPrt", "Print Report", 600, 4440, 1695, 375);
    cmdDone_ = pagingButton(this, "CmdDone", "Done", 3420, 4440, 975, 375);
    listPage_ = new QListWidget(this);
    listPage_->setObjectName("ListPage");
    // Clear of the frequency scale under the graph: "8000" reaches past 4920 twips.
    placeTwips(listPage_, 5040, 300, 2535, 4350);
    connect(cmdCalculate_, &QPushButton::clicked, this, [this] {
        run([this] { model_->CmdCalculate_Click(); });
        // Tells closeAfterRun_ that the calculation is over, for a close that closeEvent put off
        // meanwhile.
        closeAfterRun_.runEnded();
    });
    connect(cmdPrt_, &QPushButton::clicked, this, [this] { run([this] { model_->CmdPrt_Click(); }); });
    connect(cmdDone_, &QPushButton::clicked, this, [this] { close(); });
    new ActivationWatch(this, [this] { Activate(); });
}

Page::~Page() = default;

// Enabling the main window again is left to closeEvent, so a refused activation also has to end in
// a close.
void Page::Activate() {
    // Once per showing: a message box or another window does not run the steps again.
    if (activated_) return;
    activated_ = true;
    setMainWindowEnabled(program_, false);
    bool open = true;
    run([this, &open] { open = model_->Activate(); });
    // The close waits for the event loop, so the window is not closed from within its own
    // activation.
    if (!open) QTimer::singleShot(0, this, [this] { close(); });
}

// The refresh at the end also enables the buttons again, which were disabled while the model was
// running.
void Page::run(const std::function<void()> &handler) {
    const RunUnderway underway(this);
    runShowingFaults(program_, handler);
    refresh();
}

// Called after each handler and, through processEvents, in the middle of a calculation, so it may
// only read the model.
void Page::refresh() {
    const PagingModel &m = *model_;
    datAI_->setText(qs(m.DatAI));
    datPage_->setText(qs(m.DatPage));
    listPage_->setVisible(m.ListPageVisible);
    QStringList items;
    for (const auto &i : m.ListPage) items << qs(i);
    QStringList shown;
    for (int i = 0; i < listPage_->count(); ++i) shown << listPage_->item(i)->text();
    // The list is filled again only when its texts differ, so frequent refreshes do not lose the
    // user's scroll position or selection.
    if (items != shown) {
        listPage_->clear();
        listPage_->addItems(items);
    }
    // Events are handled during a calculation, so the buttons must be disabled or a click could
    // start a second handler inside the first.
    for (QPushButton *b : {cmdCalculate_, cmdPrt_, cmdDone_}) b->setEnabled(!m.running);
    if (printFrameTexts(surface_, m.SurfaceTexts, shownSurface_)) update();
    picErr_->update();
}

void Page::paintEvent(QPaintEvent *event) {
    QWidget::paintEvent(event);
    QPainter p(this);
    formSurface_->paint(p);
}

// Refreshing first lets the repaints it requests run in the same round of events.
void Page::processEvents() {
    refresh();
    QCoreApplication::processEvents();
}

void Page::setWaitCursor(bool wait) { waitCursors_.set(wait); }

void Page::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    // Spontaneous hides come from the window system, such as minimizing, and do not count as a new
    // showing. After a hide by the program the next activation runs the steps again.
    if (!event->spontaneous()) activated_ = false;
}

void Page::closeEvent(QCloseEvent *event) {
    // Closing now would pull the window away beneath a calculation that still calls back into it.
    if (model_->running) {
        // The raise ends first; the window closes after it.
        closeAfterRun_.putOff(event);
        return;
    }
    setMainWindowEnabled(program_, true);
    event->accept();
}

}  // namespace calyx
