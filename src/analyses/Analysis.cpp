/*
 * Builds and drives the window that shows a design's sound paths as plan, elevation and spectrum
 * drawings, with path lists, loss values and a comparison list. The model holds the state and the
 * widgets only mirror it: a click goes through command(), which calls the model and then refresh()
 * to copy the model's controls to the widgets. During a run letEventsRun() refreshes and lets
 * waiting events through, so refresh() disables the controls and closeEvent() puts off a close
 * until the run has ended.
 */
#include "analyses/Analysis.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "analyses/AnalysisViews.h"
#include "core/Program.h"
#include "officedraw/BandGraph.h"
#include "officedraw/DrawingCanvas.h"
#include "officedraw/PictureRenderer.h"
#include "platform/Printer.h"
#include "platform/Twips.h"
#include "windowkit/ActivationWatch.h"
#include "windowkit/Controls.h"
#include "windowkit/FormSurface.h"
#include "windowkit/NoteRoom.h"
#include "windowkit/Overlay.h"
#include "windowkit/WindowUtils.h"

namespace calyx {

namespace {

// The window as the main window's command shows it, and where its pictures lie (twips).
constexpr int kWindowW = 9600, kWindowH = 7800;
struct Place {
    double x, y, w, h;
};
constexpr Place kPlan{60, 240, kAnalysisPlanTwipsW, kAnalysisPlanTwipsH};
constexpr Place kVert{4800, 240, kAnalysisVertTwipsW, kAnalysisVertTwipsH};
constexpr Place kSpec{6360, 3180, kAnalysisSpecTwipsW, kAnalysisSpecTwipsH};
constexpr const char *kTextFont = "MS Sans Serif";
constexpr float kTextPoints = 8.0f;

// Coordinates are twips from the parent's top left corner, so a label made on a canvas is placed
// relative to that canvas. The parent owns the label and deletes it.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, double x, double y, double w,
                  double h, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(twipsRect(x, y, w, h));
    l->setAlignment(align);
    return l;
}

// A value field: coloured text on a dark ground, as the losses are shown.
QLabel *makeValue(QWidget *parent, const char *name, double x, double y, double w, double h, QColor text,
                  QColor ground) {
    QLabel *l = makeLabel(parent, name, QString(), x, y, w, h, Qt::AlignCenter);
    l->setFont(windowFont(true));
    // name() gives a colour as hex digits, which the style sheet accepts: QColor(32, 32, 48)
    // becomes #202030.
    l->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border: 1px solid #404040; }")
                         .arg(ground.name(), text.name()));
    return l;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, const QString &tip, double x,
                        double y, double w, double h = 330) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(twipsRect(x, y, w, h));
    b->setToolTip(tip);
    b->setFont(windowFont());
    return b;
}

QListWidget *makeList(QWidget *parent, const char *name, double x, double y, double w, double h) {
    auto *l = new QListWidget(parent);
    l->setObjectName(name);
    l->setGeometry(twipsRect(x, y, w, h));
    l->setFont(windowFont());
    return l;
}

// Rebuilds the list only when its texts differ from the items. refresh() calls this after each
// command and during runs, and a needless clear() would lose the user's selection and scroll
// position.
void setItems(QListWidget *list, const std::vector<std::string> &items) {
    // Comparing the counts first also keeps the loop's index inside items, because the loop does
    // not start when the counts differ.
    bool same = list->count() == static_cast<int>(items.size());
    for (int i = 0; same && i < list->count(); ++i)
        same = list->item(i)->text().toStdString() == items[static_cast<size_t>(i)];
    if (same) return;
    list->clear();
    for (const std::string &s : items) list->addItem(QString::fromStdString(s));
}

// A group box whose own surface answers a double click.
class CompareFrame : public QGroupBox {
public:
    using QGroupBox::QGroupBox;
    // May be left empty; a double click then does nothing.
    std::function<void()> onDoubleClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent *) override {
        if (onDoubleClick) onDoubleClick();
    }
};

}  // namespace

// The model and the bitmap store are members, so they exist before buildControls() hands them to
// the canvases. The window has a fixed size, and its controls are placed once and never laid out
// again.
Analysis::Analysis(Program &program, QWidget *parent)
    : QWidget(parent, kFixedWindowFlags), program_(program), model_(program, this),
      bitmaps_(std::make_unique<BitmapStore>(program.folder)) {
    setObjectName("Analysis");
    setFont(windowFont());
    setBackColor(this, Rgb{192, 192, 192});
    // Without tracking, Qt sends mouse moves only while a button is held, and mouseMoveEvent()
    // would miss plain moves over the window.
    setMouseTracking(true);
    setFixedSize(px(kWindowW), px(kWindowH));
    formSurface_ = new FormSurface(surface_, this);
    buildControls();
    drawViewLabels();
    // Comes last because activate() ends in refresh(), which writes to the widgets that
    // buildControls() creates.
    new ActivationWatch(this, [this] { activate(); });
}

Analysis::~Analysis() = default;

// Creates the widgets once, in window order, and connects their signals at the end, when the
// pointers that the handlers and refresh() use are all set.
void Analysis::buildControls() {
    AnalysisViews &v = model_.views();
    // The canvas shows the model's own picture, so after the model has drawn, refresh() has only
    // to ask the canvas for a repaint.
    auto canvas = [&](Picture &pic, const Place &p) {
        auto *c = new DrawingCanvas(pic, bitmaps_.get(), this);
        c->setObjectName(QString::fromStdString(pic.name()));
        c->setGeometry(twipsRect(p.x, p.y, p.w, p.h));
        return c;
    };
    picPlan_ = canvas(v.PicPlan, kPlan);
    picVert_ = canvas(v.PicVert, kVert);
    picSpec_ = canvas(v.PicSpec, kSpec);
    // Goes to the model directly and not through command(), since a mouse move changes only the
    // level readout and a full refresh for each move would be wasted work.
    picSpec_->onMouseMove = [this](QPointF at) {
        model_.SpectrumMouseMove(at.x());
        refreshReadout();
    };
    // Moves over the plan and the elevation do nothing.
    picPlan_->onMouseMove = picVert_->onMouseMove = [](QPointF) {};
    // The boxes are children of the spectrum canvas and start at its corner; refreshReadout()
    // moves them to where the model wants them.
    auto box = [&](const char *name) {
        QLabel *l = makeLabel(picSpec_, name, QString(), 0, 0, kLevelBoxTwipsW, kLevelBoxTwipsH, Qt::AlignCenter);
        // A box can lie under the pointer. If it took mouse events itself, the canvas would get no
        // moves there and the readout would stick.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->setFont(windowFont(true));
        return l;
    };
    boxLevel1_ = box("BoxLevel1");
    boxLevel2_ = box("BoxLevel2");

    picWS_ = makeLabel(this, "PicWS", QString(), 4620, 3105, 1350, 1350, Qt::AlignCenter);
    picWS_->setFrameStyle(QFrame::Box | QFrame::Plain);
    picWS_->setScaledContents(true);

    labNote_ = makeLabel(this, "LabNote", QString(), 60, 3600, 4512, 912, Qt::AlignLeft | Qt::AlignTop);
    labNote_->setWordWrap(true);
    labNote_->setStyleSheet("QLabel { background: black; color: #ffff00; padding: 2px 4px; }");
    // The scale above and the buttons below leave the note no room to grow: the note on the
    // critical path at the end of a run, with the longest path names, shows in smaller type.
    keepNoteTextWhole(labNote_);

    cmdAnalyzeOne_ = makeButton(this, "CmdAnalyzeOne", "Analyze One Path", "Analyze only one sound path", 60,
                                4605, 1860);
    cmdAnalyze_ = makeButton(this, "CmdAnalyze", "Analyze All Paths", "Analyze all paths together", 60, 4965, 1860);
    chkSlow_ = new QCheckBox("Slow", this);
    chkSlow_->setObjectName("ChkSlow");
    chkSlow_->setToolTip("Slow the display");
    chkSlow_->setGeometry(twipsRect(2040, 5040, 900, 255));
    cmdPrtScr_ = makeButton(this, "CmdPrtScr", "Prt Form", "Print this form", 2040, 4605, 960);
    cmdCancel_ = makeButton(this, "CmdCancel", "Cancel", QString(), 3060, 4605, 780);
    cmdDone_ = makeButton(this, "CmdDone", "Done", QString(), 3060, 4965, 780);
    cmdFurn_ = makeButton(this, "CmdFurn", "Compare Furniture",
                          "Compare the performance of all furnture panels/walls", 3900, 4605, 1620);
    cmdCeil_ = makeButton(this, "CmdCeil", "Compare Ceilings", "Compare the performance of all ceilings", 3900,
                          4965, 1620);

    listPath_ = makeList(this, "ListPath", 60, 5340, 9375, 1230);
    listPath_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // The losses of the pair and of the whole, each in the colour of its curve, in one row
    // under the path list: each caption as wide as its text, then its value.
    struct Value {
        const char *label, *labelName, *valueName, *tip;
        QColor text, ground;
    };
    // Row i belongs to fields[i] below, so the two arrays must keep the same order.
    const Value values[] = {
        {" Blocked Path Loss", "LabTL", "DatTL", "The speech weighted loss through a solid material", Qt::white,
         Qt::black},
        {"Air Path Loss", "LabDiff", "DatDiff", "The speech weighted loss in the air path", QColor(0, 255, 255),
         QColor(32, 32, 48)},
        {"Speech Weighted Loss", "LabOverall", "DatOverall", "The overall speech weigthed loss",
         QColor(255, 255, 0), Qt::black},
        {"Noise Isolation Class Prime", "LabNIC", "DatNIC", "The sound loss rating most applicable to offices",
         QColor(255, 255, 0), Qt::black},
    };
    // Addresses of the member pointers, so that the loop can set each member to the label it
    // makes.
    QLabel **fields[] = {&datTL_, &datDiff_, &datOverall_, &datNIC_};
    // The captions get no font of their own and inherit the window's, which is this same one, so
    // the measured widths fit what is shown.
    const QFontMetricsF metrics(windowFont());
    double x = 60;
    for (size_t i = 0; i < 4; ++i) {
        const Value &v2 = values[i];
        // The text's width in pixels is turned into twips, with 60 twips to spare so that the
        // caption is not cut off.
        const double w = pixelsToTwips(metrics.horizontalAdvance(QString::fromLatin1(v2.label))) + 60;
        QLabel *label = makeLabel(this, v2.labelName, v2.label, x, 6630, w, 270);
        label->setToolTip(v2.tip);
        *fields[i] = makeValue(this, v2.valueName, x + w, 6630, 600, 270, v2.text, v2.ground);
        // Steps over the caption, the 600 wide value and a gap of 150. If the first caption comes
        // to w = 1260, its value starts at 1320 and the next caption at 60 + 1260 + 600 + 150 =
        // 2070.
        x += w + 600 + 150;
    }

    cmdTLSave_ = makeButton(this, "CmdTLSave", "Save To TL File", "Save Spectrum to TLData", 60, 6960, 2280);
    cmdTLClear_ = makeButton(this, "CmdTLClear", "Delete TL File", "Delete TLData file", 2460, 6960, 2040);
    cmdExcel_ = makeButton(this, "CmdExcel", "Create Excel File", "Move TLData file to Excel", 4620, 6960, 2040);

    // The pair picker opens over the plan.
    listPathOne_ = makeList(this, "ListPathOne", kPlan.x, kPlan.y - 100, 5100, 4700);
    // Hidden until the model sets ListPathOneVisible; refresh() then shows it and raises it above
    // the plan.
    listPathOne_->hide();

    // Kept under its own type as well, because onDoubleClick is not a member of QGroupBox and is
    // set further down.
    auto *frame = new CompareFrame(QString(), this);
    framCompare_ = frame;
    framCompare_->setObjectName("FramCompare");
    markOverlay(framCompare_);
    framCompare_->setToolTip("Click Here to Close");
    framCompare_->setGeometry(twipsRect(50, 50, 7335, 6255));
    // Fills the frame's ground so that the controls it covers do not show through.
    framCompare_->setAutoFillBackground(true);
    framCompare_->setStyleSheet("QGroupBox { font-weight: bold; } QGroupBox::title { color: #0000ff; }");
    // Leaves a rim of the frame uncovered: 7335 - 120 - 7095 = 120 twips at the right and 6255 -
    // 240 - 5910 = 105 at the bottom. A double click there reaches the frame, while one on a text
    // reaches the list, so both are connected to the same command.
    listCompare_ = makeList(framCompare_, "ListCompare", 120, 240, 7095, 5910);
    listCompare_->setToolTip("Double click on text to close");
    framCompare_->hide();

    connect(cmdAnalyze_, &QPushButton::clicked, this, [this] { command([this] { model_.AnalyzeAllPaths(); }); });
    connect(cmdAnalyzeOne_, &QPushButton::clicked, this, [this] {
        command([this] { model_.AnalyzeOnePath(); });
        // Set after the command, whose refresh() has by then shown the list if the model asked for
        // it.
        listPathOne_->setFocus();
    });
    connect(listPathOne_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // The row is read before the command runs, because the refresh that follows may clear the
        // list and delete the item.
        const int row = listPathOne_->row(item);
        command([this, row] { model_.PickOnePath(row); });
    });
    connect(listPath_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const int row = listPath_->row(item);
        command([this, row] { model_.ClickPathList(row); });
    });
    connect(chkSlow_, &QCheckBox::toggled, this, [this](bool on) { command([this, on] { model_.SetSlow(on); }); });
    connect(cmdCeil_, &QPushButton::clicked, this, [this] { command([this] { model_.CompareCeilings(); }); });
    connect(cmdFurn_, &QPushButton::clicked, this, [this] { command([this] { model_.CompareFurniture(); }); });
    frame->onDoubleClick = [this] { command([this] { model_.CloseComparison(); }); };
    connect(listCompare_, &QListWidget::itemDoubleClicked, this,
            [this] { command([this] { model_.CloseComparison(); }); });
    connect(cmdTLSave_, &QPushButton::clicked, this, [this] { command([this] { model_.SaveToTLFile(); }); });
    connect(cmdTLClear_, &QPushButton::clicked, this, [this] { command([this] { model_.DeleteTLFile(); }); });
    connect(cmdExcel_, &QPushButton::clicked, this, [this] {
        command([this] {
            // Lives to the end of the inner function, so it covers the model's work and is gone
            // before command() refreshes the window.
            const Hourglass busy;
            model_.CreateExcelFile();
        });
    });
    connect(cmdPrtScr_, &QPushButton::clicked, this, [this] {
        // Prints first and clears the note afterwards, so the note is still on the form when it is
        // printed.
        printForm(this, labNote_, program_);
        model_.ClearNote();
        refresh();
    });
    // The model's Done() runs before close(), which goes through closeEvent() and can still be
    // refused there by Unload(). Cancel follows the same order.
    connect(cmdDone_, &QPushButton::clicked, this, [this] {
        model_.Done();
        close();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        model_.Cancel();
        close();
    });
}

// Draws the fixed titles and scales once, from the constructor, into surface_. paintEvent() then
// paints that surface, so nothing here is worked out again for a repaint.
void Analysis::drawViewLabels() {
    Picture &s = surface_;
    setTwipsSurface(s, kWindowW, kWindowH);
    s.FontName = kTextFont;
    s.FontSize = kTextPoints;
    s.ForeColor = Rgb{0, 0, 0};
    s.Cls();
    const Rgb black{0, 0, 0};
    auto centreOver = [&](const Place &p, double y, const std::string &text) {
        s.text(float(p.x + p.w / 2), float(y), text, TextAlign::Centre);
    };
    centreOver(kPlan, kPlan.y - 200, "PLAN VIEW - LEFT SIDE");
    centreOver(kVert, kVert.y - 200, "ELEVATION VIEW");
    // Distance scales in feet: 177 twips is one foot of the 312-inch views.
    for (const Place *p : {&kPlan, &kVert}) {
        const double bottom = p->y + p->h;
        // Marks 0 to 25 feet in steps of five. On the plan, 10 feet lies at x = 60 + 1770 = 1830
        // with a tick 100 twips long, and its number starts 50 twips further left so that it sits
        // under the tick.
        for (int d = 0; d <= 25; d += 5) {
            const double x = p->x + 177.0 * d;
            s.line(float(x), float(bottom), float(x), float(bottom + 100), black);
            s.text(float(x - 50), float(bottom + 100), std::to_string(d));
        }
        // Compares addresses, which works because the loop runs over pointers to the constants and
        // not over copies.
        centreOver(*p, bottom + (p == &kPlan ? 300 : 250), "Distance, Ft");
    }
    centreOver(kSpec, kSpec.y - 200, "SOUND ATTENUATION SPECTRUM");
    BandGrid grid;
    grid.bottom = 0;
    grid.top = 60;
    grid.step = 10;
    BandAxisLayout layout;
    layout.levelX = -200;
    layout.levelY = -100;
    layout.levelsInWholeTwips = true;
    layout.levelNumbers = AxisNumbers::Plain;
    layout.bandDivisor = 18;
    layout.frequencyX = -80;
    layout.frequencyXFrom1000 = -100;
    layout.frequencyY = 50;
    layout.titleCentredOnText = false;
    layout.titleX = -450;
    layout.titleY = 200;
    // Measures with the same font and size that were set on the surface above, so that the layout
    // fits the text as drawn.
    const auto width = [](const std::string &t) { return measureTextTwips(kTextFont, kTextPoints, false, t).width(); };
    printTexts(s, bandAxisTexts(layout, grid, program_.constants, kSpec.x, kSpec.y, kSpec.w, kSpec.h, width));
}

// The model is brought up to date first, so the refresh shows its new state.
void Analysis::activate() {
    model_.Activate();
    refresh();
}

// Wraps a call to the model: the call runs, then the widgets are refreshed, and a close that was
// put off meanwhile goes ahead once the model reports that no run is left. The guard object lasts
// to the end of the function, so it also covers the refresh and that close.
template <typename Command>
void Analysis::command(Command c) {
    const RunUnderway underway(this);
    c();
    refresh();
    if (!model_.running()) closeAfterRun_.runEnded();
}

// Copies the model's whole state to the widgets. It is called after commands and repeatedly during
// a run, so it must stay cheap when nothing has changed and must not set off commands itself.
void Analysis::refresh() {
    const AnalysisControls &k = model_.controls();
    // Events are processed in the middle of a run, so a control left enabled could start a second
    // command inside the first.
    const bool idle = !model_.running();
    const bool usable = model_.usable();
    // The hourglass while a run is in progress.
    if (k.busy && !hourglass_)
        hourglass_ = std::make_unique<Hourglass>();
    else if (!k.busy)
        hourglass_.reset();
    setWindowTitle(QString::fromStdString(k.caption));
    labNote_->setText(QString::fromStdString(k.LabNote));
    cmdFurn_->setText(QString::fromStdString(k.CmdFurn));
    for (QPushButton *b : {cmdPrtScr_, cmdCancel_}) b->setEnabled(idle);
    // These need a usable model as well as an idle one; printing and cancelling above need only
    // the idle one.
    for (QPushButton *b : {cmdAnalyzeOne_, cmdAnalyze_, cmdFurn_, cmdCeil_}) b->setEnabled(idle && usable);
    cmdDone_->setEnabled(idle && k.CmdDone);
    cmdTLSave_->setEnabled(idle && k.CmdTLSave);
    cmdTLClear_->setEnabled(idle && k.CmdTLClear);
    cmdExcel_->setEnabled(idle && k.CmdExcel);
    {
        // setChecked() would otherwise emit toggled, whose handler calls SetSlow() through
        // command() and so comes back into refresh().
        const QSignalBlocker block(chkSlow_);
        chkSlow_->setChecked(k.ChkSlow);
        chkSlow_->setEnabled(idle);
    }
    {
        const QSignalBlocker block(listPath_);
        setItems(listPath_, k.ListPath);
        listPath_->setEnabled(idle && k.ListPathEnabled);
    }
    {
        const QSignalBlocker block(listPathOne_);
        setItems(listPathOne_, k.ListPathOne);
        listPathOne_->setVisible(k.ListPathOneVisible);
        listPathOne_->setEnabled(idle);
        // Raised here, before the comparison frame is raised below, so the frame ends on top if
        // both are visible.
        if (k.ListPathOneVisible) listPathOne_->raise();
    }
    datTL_->setText(QString::fromStdString(k.DatTL));
    datDiff_->setText(QString::fromStdString(k.DatDiff));
    datOverall_->setText(QString::fromStdString(k.DatOverall));
    datNIC_->setText(QString::fromStdString(k.DatNIC));
    refreshReadout();
    {
        const QSignalBlocker block(listCompare_);
        framCompare_->setTitle(QString::fromStdString(k.FramCompare));
        setItems(listCompare_, k.ListCompare);
        framCompare_->setVisible(k.FramCompareVisible);
        framCompare_->setEnabled(idle);
        if (k.FramCompareVisible) framCompare_->raise();
    }
    const AnalysisViews &v = model_.views();
    // Loads the picture only when its name has changed; otherwise each refresh during a run would
    // load it again.
    if (v.PicWS != shownWS_) {
        shownWS_ = v.PicWS;
        picWS_->setPixmap(folderPicture(program_.folder, v.PicWS));
    }
    // update() only asks for a repaint; the drawing is done when events are next processed, which
    // in a run is in letEventsRun().
    for (DrawingCanvas *c : {picPlan_, picVert_, picSpec_}) c->update();
}

// Updates the two level boxes alone, so that mouse moves can call it without a full refresh.
void Analysis::refreshReadout() {
    const AnalysisControls &k = model_.controls();
    for (auto [label, box] : {std::pair{boxLevel1_, &k.BoxLevel1}, std::pair{boxLevel2_, &k.BoxLevel2}}) {
        label->setVisible(box->visible);
        label->setText(QString::fromStdString(box->caption));
        setTextColor(label, box->color);
        // The model gives the position in the picture's units. toPixels() turns it into canvas
        // pixels, which suit move() because the box is a child of the canvas.
        const QPointF at = picSpec_->toPixels(QPointF(box->left, box->top));
        label->move(qRound(at.x()), qRound(at.y()));
    }
}

// Refreshes first, so that the repaints it asks for are carried out by processEvents(). User
// events are handled here too, so closeEvent() can be entered while a run is still on the stack.
void Analysis::letEventsRun() {
    refresh();
    QCoreApplication::processEvents();
}

// A close can be held back in two ways: during a run it is put off until command() sees the run
// end, and otherwise the model's Unload() may refuse it.
void Analysis::closeEvent(QCloseEvent *event) {
    if (model_.running()) {
        // The run ends first; the close follows.
        closeAfterRun_.putOff(event);
        return;
    }
    // After a refusal the window stays open, and the refresh shows whatever the model changed
    // while it was asked.
    if (!model_.Unload()) {
        event->ignore();
        refresh();
        return;
    }
    event->accept();
}

// Tells the model that the pointer is over the window itself, then updates the level boxes, which
// the model may have changed.
void Analysis::mouseMoveEvent(QMouseEvent *event) {
    model_.WindowMouseMove();
    refreshReadout();
    QWidget::mouseMoveEvent(event);
}

// The surface is painted after the base class has run, so the titles and scales lie over the
// background; child widgets are drawn on top of both.
void Analysis::paintEvent(QPaintEvent *event) {
    QWidget::paintEvent(event);
    QPainter p(this);
    formSurface_->paint(p);
}

}  // namespace calyx
