/*
 * Lays out a fixed window once and refills it at each activation with the privacy and cost of five
 * conditions. Activate backs the design up into the working copy and has the model analyse it; the
 * bars, the table and the pies are then drawn from the privacy indexes in program_.temp and the
 * prices in CostPerSqFt_. Clicks on the graph's labels arrive through eventFilter and either play
 * a voice sample or show a definition. A playing sample sets playing_, which blocks a second
 * sample and puts off a close. Closing restores the design from the working copy, offers to save
 * it and enables the main window again.
 */
#include "analyses/Cost.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <cmath>
#include <cstdio>

#include "core/DataFile.h"
#include "core/DesignFile.h"
#include "core/Fault.h"
#include "core/Formats.h"
#include "core/Program.h"
#include "core/Utilities.h"
#include "core/WorkingCopy.h"
#include "officedraw/DrawingCanvas.h"
#include "officedraw/PictureRenderer.h"
#include "platform/Printer.h"
#include "platform/Twips.h"
#include "windowkit/ActivationWatch.h"
#include "windowkit/Controls.h"
#include "windowkit/Overlay.h"
#include "windowkit/WindowUtils.h"

namespace calyx {

namespace {

// Where the privacy graph stands on the window, in twips.
constexpr int kGraphLeft = 180, kGraphTop = 315;

constexpr Rgb kDarkGreen{0, 128, 0};

QString rgbText(const Rgb &c) { return QString("rgb(%1,%2,%3)").arg(c.r).arg(c.g).arg(c.b); }

// Makes a label at a position in twips, relative to the parent. The parent owns it, as Qt children
// are, so the pointers kept in the members need no deleting.
QLabel *label(QWidget *parent, const char *name, const QString &text, int left, int top, int width,
              int height) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    placeAt(l, left, top, width, height);
    return l;
}

QFont frameFont() {
    QFont f = windowFont(true);
    f.setPointSizeF(9.75);
    return f;
}

}  // namespace

// Creates the controls and their fixed texts only. The bars, the figures, the pies and the office
// picture are filled in by Activate, so they follow the design as it stands at each activation.
Cost::Cost(Program &program, QWidget *parent)
    : QWidget(parent, kFixedWindowFlags),
      program_(program),
      bitmaps_(std::make_unique<BitmapStore>(program.folder)) {
    setObjectName("Cost");
    setWindowTitle("Benefit/Cost Analysis");
    setFont(windowFont(true));

    // The window's own drawing (the graph's scales and the two pies) lies under every control.
    form_.BackColor = Rgb{192, 192, 192};
    form_.LayoutWidthTwips = 9600;
    form_.LayoutHeightTwips = 6800;
    // The canvas is made before the other children because Qt stacks later siblings on top.
    // resizeEvent lowers it again to keep it at the bottom.
    formCanvas_ = new DrawingCanvas(form_, bitmaps_.get(), this);
    formCanvas_->setObjectName("FormDrawing");

    auto *title = label(this, "LabPriv0", "PRIVACY OF LISTENER FROM TALKER", 180, 45, 4035, 255);
    title->setAlignment(Qt::AlignCenter);

    graph_.BackColor = Rgb{0, 0, 0};
    graph_.LayoutWidthTwips = cost::kGraphWidthTwips;
    graph_.LayoutHeightTwips = cost::kGraphHeightTwips;
    // The scale runs from 0 to 100 left to right and from 100 at the top to 0 at the bottom, so
    // larger y values lie higher and x can be a privacy index directly.
    graph_.setScale(0, 100, 100, 0);
    picGraph_ = new DrawingCanvas(graph_, bitmaps_.get(), this);
    picGraph_->setToolTip("Click on Add items to hear privacy achieved");
    placeAt(picGraph_, kGraphLeft, kGraphTop, cost::kGraphWidthTwips, cost::kGraphHeightTwips);

    // Conditions are numbered from 1, so entry 0 of box_ stays null. The labels are children of
    // the graph canvas, and their positions count from its corner, not the window's.
    for (int i = 1; i <= 5; ++i) {
        const cost::ConditionStyle &s = cost::conditionStyle(i);
        const cost::CaptionBox b = cost::conditionCaptionBox(i);
        QLabel *box = label(picGraph_, "", s.caption, b.left, b.top, b.width, b.height);
        box->setObjectName(QString("Box%1").arg(i));
        box->setStyleSheet(QString("QLabel { color: %1; background: transparent; %2 }")
                               .arg(rgbText(s.captionColour), i == 2 ? "border: 1px solid white;" : ""));
        box->setToolTip(s.designTip);
        box->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so the window watches the label's mouse events itself.
        box->installEventFilter(this);
        box_[static_cast<size_t>(i)] = box;
    }
    const char *classNames[5] = {"", "Confidential", "Normal Privacy", "Transitional Privacy", "None"};
    const int classTops[5] = {0, 60, 780, 1860, 2700};
    for (int i = 1; i <= 4; ++i) {
        QLabel *l = label(picGraph_, "", classNames[i], 0, classTops[i], 1800, 204);
        l->setObjectName(QString("LabPriv%1").arg(i));
        l->setStyleSheet("QLabel { color: rgb(255,255,0); background: transparent; }");
        l->setToolTip(i == 1 ? "Clikc here for definition" : "Click here for definition");
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        labPriv_[static_cast<size_t>(i)] = l;
    }

    auto *labCost = label(this, "LabCost", "COST DISTRIBUTION - $/SQUARE FOOT", 4740, 180, 4212, 252);
    labCost->setAlignment(Qt::AlignCenter);
    auto *labBenefit =
        label(this, "LabBenefit", "BENEFIT DISTRIBUTION - PRIVACY INDEX", 4740, 1740, 4212, 252);
    labBenefit->setAlignment(Qt::AlignCenter);

    // The cost table.
    auto *framCost = new QGroupBox("Cost/Benefit Analysis for this Office Pair", this);
    framCost->setObjectName("FramCost");
    framCost->setFont(frameFont());
    framCost->setStyleSheet("QGroupBox { color: rgb(0,0,255); }");
    placeAt(framCost, 4260, 3660, 5292, 2112);
    // Each entry points at the member array its cells go into, so one loop can build the five
    // columns and still leave every cell reachable by name and row.
    struct Column { std::array<QLabel *, 7> *cells; const char *name; int left, width; const char *header; };
    const Column columns[5] = {
        {&labID_, "LabID", 120, 1272, "Condition"},
        {&labTotCost_, "LabTotCost", 1440, 1032, "Cum Cost"},
        {&labSq_, "LabSq", 2460, 912, "Cost/SqFt"},
        {&labPI_, "LabPI", 3360, 912, "PI Add"},
        {&labCostPI_, "LabCostPI", 4260, 912, "Cost/PI"},
    };
    const int rowTops[7] = {300, 600, 840, 1080, 1320, 1560, 1800};
    for (const Column &c : columns) {
        for (int r = 0; r <= 6; ++r) {
            // labTotCost_[6] stays null because of this, and FillCostTable tests for it before
            // setting a text.
            if (r == 6 && c.cells == &labTotCost_) continue;  // no cumulative cost in the totals
            const bool id = c.cells == &labID_;
            // Header cells and the condition names are taller than the figures. Row 0 holds the
            // headers, rows 1 to 5 the conditions and row 6 the totals.
            const int height = (r == 0 || id) ? 252 : 192;
            QLabel *cell = label(framCost, "", r == 0 ? c.header : "", c.left, rowTops[r], c.width, height);
            cell->setObjectName(QString("%1%2").arg(c.name).arg(r));
            cell->setFont(windowFont(true));
            cell->setAlignment(Qt::AlignCenter);
            QString style;
            if (r == 0)
                style = "QLabel { color: black; border: 1px solid black; }";
            else if (id && r <= 5)
                style = QString("QLabel { color: %1; background: black; }")
                            .arg(rgbText(cost::conditionStyle(r).captionColour));
            else if (id)
                style = "QLabel { color: black; }";
            else if (r == 6)
                style = "QLabel { color: rgb(255,255,0); background: black; }";
            else
                style = "QLabel { color: black; background: white; }";
            cell->setStyleSheet(style);
            (*c.cells)[static_cast<size_t>(r)] = cell;
        }
    }
    // These names don't depend on the design, so they are set once and FillCostTable leaves this
    // column alone.
    for (int r = 1; r <= 5; ++r) labID_[static_cast<size_t>(r)]->setText(cost::conditionStyle(r).caption);
    labID_[6]->setText("Totals");

    cmdPrtScr_ = new QPushButton("Prt Form", this);
    cmdPrtScr_->setObjectName("CmdPrtScr");
    cmdPrtScr_->setToolTip("Print form to printer");
    cmdPrtScr_->setFont(frameFont());
    placeAt(cmdPrtScr_, 1560, 4455, 1272, 372);
    connect(cmdPrtScr_, &QPushButton::clicked, this, [this] { CmdPrtScr_Click(); });
    cmdDone_ = new QPushButton("Done", this);
    cmdDone_->setObjectName("cmdDone");
    cmdDone_->setToolTip("Exit this form");
    cmdDone_->setFont(frameFont());
    placeAt(cmdDone_, 2820, 4455, 1152, 372);
    connect(cmdDone_, &QPushButton::clicked, this, [this] { cmdDone_Click(); });

    auto *note1 = label(this, "LabNote1",
                        "Click on the Open and Add titles in the graph to hear a voice sample.",
                        1560, 4920, 2535, 675);
    note1->setWordWrap(true);
    note1->setAlignment(Qt::AlignCenter);
    note1->setStyleSheet(
        "QLabel { color: rgb(255,255,128); background: rgb(64,64,64); border: 1px solid black; }");

    labNote_ = label(this, "LabNote", "", 60, 4020, 4032, 372);
    labNote_->setWordWrap(true);
    labNote_->setAlignment(Qt::AlignCenter);
    labNote_->setStyleSheet(
        "QLabel { color: rgb(255,255,0); background: black; border: 1px solid black; }");
    labNote_->hide();

    picWS_ = label(this, "PicWS", "", 60, 4440, 1356, 1356);
    picWS_->setFrameShape(QFrame::Box);
    // The picture is stretched to the label's square, whatever size the file has.
    picWS_->setScaledContents(true);

    framInfo_ = new QGroupBox(this);
    framInfo_->setObjectName("FramInfo");
    markOverlay(framInfo_);
    framInfo_->setFont(frameFont());
    framInfo_->setStyleSheet("QGroupBox { background: rgb(255,255,128); color: rgb(0,0,255); "
                             "border: 1px solid black; margin-top: 7px; }"
                             "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0px 2px; "
                             "background: rgb(255,255,128); }");
    // The frame and the label inside it are both watched, since a click on the text reaches the
    // label and not the frame. Either one hides the definition.
    framInfo_->installEventFilter(this);
    labInfo_ = new QLabel(framInfo_);
    labInfo_->setObjectName("LabInfo");
    labInfo_->setWordWrap(true);
    labInfo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labInfo_->setFont([] {
        QFont f = windowFont(false);
        f.setPointSizeF(9.75);
        return f;
    }());
    labInfo_->setStyleSheet("QLabel { background: rgb(255,255,128); color: black; }");
    labInfo_->installEventFilter(this);
    framInfo_->hide();

    // The filling is tied to activation and not to construction, so coming back to the window
    // after a change elsewhere computes everything again.
    new ActivationWatch(this, [this] { Activate(); });
}

// Defined here because Cost.h only declares BitmapStore, and unique_ptr needs the complete type to
// delete it.
Cost::~Cost() = default;

// Keeps the drawing canvas as large as the window and its scale equal to the window's size in
// twips. One drawing unit is therefore one twip from the top left corner: in a window 9600 twips
// wide, x = 6100 in DrawPieCharts lies 6100 twips from the left edge. Without the new scale the
// scales and pies would drift away from the controls they belong to.
void Cost::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    formCanvas_->setGeometry(rect());
    form_.LayoutWidthTwips = static_cast<int>(std::lround(pixelsToTwips(width())));
    form_.LayoutHeightTwips = static_cast<int>(std::lround(pixelsToTwips(height())));
    form_.setScale(0, 0, form_.LayoutWidthTwips, form_.LayoutHeightTwips);
    formCanvas_->lower();
}

// Turns a mouse release on a watched label into the matching click method and returns true, which
// stops the event there. Other events go on to QWidget. The boxes must also be enabled, because
// Activate disables them while it recomputes the conditions.
bool Cost::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 1; i <= 5; ++i)
            if (watched == box_[static_cast<size_t>(i)] && box_[static_cast<size_t>(i)]->isEnabled()) {
                Box_Click(i);
                return true;
            }
        for (int i = 1; i <= 4; ++i)
            if (watched == labPriv_[static_cast<size_t>(i)]) {
                LabPriv_Click(i);
                return true;
            }
        if (watched == framInfo_ || watched == labInfo_) {
            FramInfo_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Refills the window in an order that matters. The backup comes first because the analysis works
// on the working copy; the clearing comes before the scales and the grid; and the bars, table and
// pies come last because they read the analysis results. The main window stays disabled from here
// until closeEvent.
void Cost::Activate() {
    setMainWindowEnabled(program_, false);
    PrivacyColors_ = cost::PrivacyColors(program_.constants.Colors);
    gridColor_ = program_.constants.Colors.GridColor;
    Messages *messages = program_.services.messages;
    bool backedUp = true;
    try {
        BackupDesign(program_);
    } catch (const Fault &f) {
        // The working copy would not hold this design: neither evaluate nor commit it.
        backedUp = false;
        if (messages)
            messages->show(f.description() +
                               " occurred in the Analysis subroutine of Benefit/cost Module.",
                           MsgButtons::Ok, MsgIcon::Critical, "Program Error");
    }
    // Kept for closeEvent, which restores the design only if this activation's backup succeeded.
    backedUp_ = backedUp;
    const DesignRecord &d = program_.design;
    setWindowTitle(QString::fromStdString(cost::costCaption(d.ClientInfo(1), d.DesignTitle)));
    for (int i = 1; i <= 5; ++i) box_[static_cast<size_t>(i)]->setEnabled(false);
    framInfo_->hide();
    labNote_->hide();

    graph_.setScale(0, 100, 100, 0);
    // The axis scales and the pies share this picture, so it is cleared once here, before both.
    // Clearing it inside DrawPieCharts would wipe out the scales.
    form_.Cls();
    DrawGraphScales();
    DrawPrivacyGrid();
    ShowWSPicture();
    if (backedUp) {
        try {
            // The prices go into CostPerSqFt_ and are used again by FillCostTable and
            // DrawPieCharts. A fault is reported and the rest of the activation goes on, so the
            // boxes are enabled again at the end.
            cost::AnalyzeConditions(program_.design, program_.temp, program_.defaults,
                                    program_.constants, messages, CostPerSqFt_);
        } catch (const Fault &f) {
            if (messages)
                messages->show(f.description() +
                                   " occurred in the Analysis subroutine of Benefit/cost Module.",
                               MsgButtons::Ok, MsgIcon::Critical, "Program Error");
        }
    }
    for (int i = 1; i <= 5; ++i) DrawConditionBar(i);
    FillCostTable();
    DrawPieCharts();
    for (int i = 1; i <= 5; ++i) box_[static_cast<size_t>(i)]->setEnabled(true);
    formCanvas_->update();
    picGraph_->update();
}

// Writes the graph's horizontal scale and its title on the window's own picture, below the graph
// canvas, where the graph's 0 to 100 scale doesn't reach. Positions here are in twips.
void Cost::DrawGraphScales() {
    const QFont f = font();
    const std::string family = "MS Sans Serif";
    const double size = f.pointSizeF();
    form_.FontName = family;
    form_.FontSize = static_cast<float>(size);
    form_.FontBold = true;
    form_.ForeColor = Rgb{0, 0, 0};
    const int graphRight = cost::kGraphWidthTwips;
    const double textWidth = measureTextTwips(family, size, true, "Privacy Index").width();
    // Half of the width left over by the text centres the title under the graph. The measured text
    // must use the same family, size and weight as the picture's font above, or the title moves
    // off centre.
    const long half = std::lround(graphRight - textWidth) / 2;
    form_.text(static_cast<float>(kGraphLeft + half),
               static_cast<float>(kGraphTop + cost::kGraphHeightTwips + 200), "Privacy Index");
    const float y = static_cast<float>(kGraphTop + cost::kGraphHeightTwips + 50);
    for (int n = 0; n <= 100; n += 10) {
        // Each number starts a little left of its tick to look centred: 100 twips for 0 to 90, and
        // 200 for the wider "100". The 50 mark thus starts at 180 plus half the graph's width
        // minus 100.
        const double x = kGraphLeft + cost::kGraphWidthTwips * n / 100.0 - (n == 100 ? 200 : 100);
        form_.text(static_cast<float>(x), y, numberText(n));
    }
}

// Clears the graph before drawing the grid, so it has to run before DrawConditionBar or the bars
// would be lost.
void Cost::DrawPrivacyGrid() {
    graph_.Cls();
    for (const cost::GraphLine &l : cost::privacyGrid()) {
        graph_.DrawStyle = l.dotted ? LineStyle::Dot : LineStyle::Solid;
        // Colour 0 stands for the plain grid colour, and other values are indexes into the privacy
        // colours.
        graph_.line(l.x1, l.y1, l.x2, l.y2, l.colour == 0 ? gridColor_ : PrivacyColors_(l.colour));
    }
    // The style stays set on the picture, so it goes back to solid or the bars and leader lines
    // drawn next could come out dotted.
    graph_.DrawStyle = LineStyle::Solid;
}

// Draws the condition's bar and a leader line that ends at x = PI and y = the bar's height, both
// on the 0 to 100 scale. A PI of 60 therefore puts the end of the leader at 60 on the horizontal
// axis. The tool tip set here replaces the one the constructor gave the box.
void Cost::DrawConditionBar(int i) {
    const cost::ConditionBar bar = cost::conditionBar(i, program_.temp.TempConditionPI(i));
    graph_.box(bar.x1, bar.y1, bar.x2, bar.y2, PrivacyColors_(bar.classColour));
    graph_.line(bar.leaderX, bar.leaderY, bar.PI, bar.height, PrivacyColors_(bar.leaderColour));
    box_[static_cast<size_t>(i)]->setToolTip(QString::fromStdString(bar.toolTip));
}

void Cost::ShowWSPicture() {
    picWS_->setPixmap(folderPicture(program_.folder, OfficeTypePicture(program_.design.OfficeType)));
}

// Writes the rows that the cost model has worked out into the labels. A figure the row doesn't
// show is set to an empty text and not skipped, because the labels still hold the values of the
// activation before.
void Cost::FillCostTable() {
    const TempDesignRecord &t = program_.temp;
    const cost::CostTable table = cost::FillCostTable(t.TempConditionPI, t.TempConditionCost, CostPerSqFt_);
    for (int r = 1; r <= 6; ++r) {
        const cost::CostRow &row = table(r);
        const size_t k = static_cast<size_t>(r);
        // The totals row has no cell in this column.
        if (labTotCost_[k])
            labTotCost_[k]->setText(row.showCumCost ? QString::fromStdString(currencyText(row.cumCost)) : "");
        labSq_[k]->setText(row.showPerSqFt ? QString::fromStdString(currencyText(row.perSqFt)) : "");
        labPI_[k]->setText(row.showGain ? QString::fromStdString(formatNumber(row.gain, "##0")) : "");
        std::string perPI;
        // The model decides what kind of entry the cell gets. Only Value and Average carry an
        // amount, so perPIValue is read in those two cases alone; High is a word in place of an
        // amount, and Empty leaves the cell blank.
        switch (row.perPI) {
        case cost::CostRow::PerPI::Empty: break;
        case cost::CostRow::PerPI::High: perPI = "High"; break;
        case cost::CostRow::PerPI::Value: perPI = currencyText(row.perPIValue); break;
        case cost::CostRow::PerPI::Average: perPI = "Avg " + currencyText(row.perPIValue); break;
        }
        labCostPI_[k]->setText(QString::fromStdString(perPI));
    }
}

// Draws both pies on the window's picture. The order of the shapes matters, since later ones cover
// earlier ones.
void Cost::DrawPieCharts() {
    const Rgb lineColor = program_.constants.Colors.LineColor;
    const float r = static_cast<float>(cost::kPieRadius);
    const float aspect = static_cast<float>(cost::kPieAspect);
    const cost::PieCharts pies = cost::pieCharts(program_.temp.TempConditionPI, CostPerSqFt_);

    form_.FillStyle = FillPattern::Solid;
    form_.FillColor = kDarkGreen;
    // The full disc goes down first in dark green. The wedges then cover their shares of it, and
    // whatever they leave free stays green.
    form_.circle(static_cast<float>(pies.costBaseX), static_cast<float>(pies.costBaseY), r, lineColor,
                 aspect);
    for (const cost::PieWedge &w : pies.costWedges) {
        form_.FillColor = PrivacyColors_(w.colour);
        form_.wedge(static_cast<float>(w.cx), static_cast<float>(w.cy), r, static_cast<float>(w.start),
                    static_cast<float>(w.end), lineColor, aspect);
    }
    // These two short lines stand at fixed positions in twips, so they have to be moved by hand if
    // the pies move.
    form_.line(6100, 1000, 6100, 1100, lineColor);
    form_.line(7500, 1000, 7500, 1100, lineColor);

    form_.FillColor = kDarkGreen;
    // The side pieces are outlined in their own fill colour, so no edge shows between them. They
    // come before the coloured wedges, which then lie on top where the two overlap.
    for (const cost::PieWedge &w : pies.benefitSide)
        form_.wedge(static_cast<float>(w.cx), static_cast<float>(w.cy), r, static_cast<float>(w.start),
                    static_cast<float>(w.end), kDarkGreen, aspect);
    for (const cost::PieWedge &w : pies.benefitWedges) {
        form_.FillColor = PrivacyColors_(w.colour);
        form_.wedge(static_cast<float>(w.cx), static_cast<float>(w.cy), r, static_cast<float>(w.start),
                    static_cast<float>(w.end), lineColor, aspect);
    }
    // The fill style also stays set on the picture. Putting it back to transparent keeps later
    // closed shapes from being filled.
    form_.FillStyle = FillPattern::Transparent;
}

void Cost::Box_Click(int condition) {
    // The calls to processEvents below let clicks through while a sample runs, so a second click
    // on a box can arrive here before the first call has returned. It is dropped.
    if (playing_) return;
    {
        // The sample plays for seconds with the window's events let through: an exit waits
        // for it.
        const RunUnderway underway(this);
        playing_ = true;
        cmdPrtScr_->setEnabled(false);
        cmdDone_->setEnabled(false);
        labNote_->setText("Voice recording being played.....");
        labNote_->show();
        // Lets the note be painted before the sample starts. Without it the text might not appear
        // until playing is over.
        QCoreApplication::processEvents();

        PlayVoiceSample(program_.design.ConditionPI(condition));

        cmdPrtScr_->setEnabled(true);
        cmdDone_->setEnabled(true);
        labNote_->setText("Voice recording done.");
        QCoreApplication::processEvents();
        // Leaves the closing note readable for a moment. playing_ is still true here, so a close
        // asked for during the pause is put off too.
        if (program_.services.clock) Pause(*program_.services.clock, 1.0f);
        labNote_->clear();
        labNote_->hide();
        playing_ = false;
    }
    // Carries out a close that was put off during the sample. playing_ has to be false by now, or
    // closeEvent would put it off again.
    closeAfterRun_.runEnded();
}

// Finds the sample that belongs to the privacy index and plays it, reporting each way this can
// fail by a message. Without a message service the failures pass silently, and Box_Click goes on
// in the same way after all of them.
void Cost::PlayVoiceSample(int PI) {
    Messages *messages = program_.services.messages;
    const std::string name = cost::voiceSampleFile(PI);
    auto fileError = [&](const std::string &description) {
        if (messages)
            messages->show(description + " occurred in playing the voice sample " + name + ".",
                           MsgButtons::Ok, MsgIcon::Critical, "File Error");
    };
    const auto path = findFile(program_.folder, name);
    if (!path) {
        fileError(faultDescription(FaultCode::FileNotFound));
        return;
    }
    // Starting from this outcome lets a program without a wave player end in the same message as a
    // player that finds no sound output.
    PlayOutcome outcome = PlayOutcome::NoAudioOutput;
    std::string error;
    if (WavePlayer *player = program_.services.sound) outcome = player->playWave(*path, error);
    switch (outcome) {
    case PlayOutcome::Played: break;
    case PlayOutcome::NoAudioOutput:
        if (messages)
            messages->show("This computer has no sound output to play the voice sample.",
                           MsgButtons::Ok, MsgIcon::Information, "Voice Sample");
        break;
    // The player's own description is preferred, and the general text stands in when it gives
    // none.
    case PlayOutcome::Unplayable: fileError(error.empty() ? "Bad file format" : error); break;
    }
}

// Shows the definition in a frame just right of the graph, over the cost side of the window. The
// frame's height follows from the text. With a height of 2000 the label is 1650 high and starts at
// 240, so it ends at 1890 and leaves 110 twips free at the bottom.
void Cost::LabPriv_Click(int privacyClass) {
    const std::string &text = cost::privacyClassDefinition(privacyClass);
    const int height = cost::definitionFrameHeight(text);
    framInfo_->setTitle("Degrees of Privacy");
    placeAt(framInfo_, kGraphLeft + cost::kGraphWidthTwips + 100, kGraphTop, 4600, height);
    placeAt(labInfo_, 120, 240, 4320, height - 350);
    labInfo_->setText(QString::fromStdString(text));
    framInfo_->show();
    // The frame covers other controls, so it has to be on top of them to be read and clicked away.
    framInfo_->raise();
}

void Cost::FramInfo_Click() { framInfo_->hide(); }

void Cost::CmdPrtScr_Click() { printForm(this, labNote_, program_); }

void Cost::cmdDone_Click() { close(); }

// Ends the benefit/cost step unless a sample is playing. The restore comes before the question
// about saving, so that the file gets the design with this window's results. Answering No skips
// only the file; the changes stay in the design record.
void Cost::closeEvent(QCloseEvent *event) {
    if (playing_) {
        // The sample plays to its end first; the window closes then.
        closeAfterRun_.putOff(event);
        return;
    }
    DesignRecord &d = program_.design;
    d.ModelingStep = 5;
    // Left out after a failed backup, because the working copy may then hold something other than
    // this design and would overwrite it.
    if (backedUp_) RestoreDesign(program_);
    // A design without a title is not offered for saving, and neither is any design when there is
    // no message service to ask with.
    if (!d.DesignTitle.empty() && program_.services.messages) {
        const MsgAnswer answer = program_.services.messages->show(
            "Save any changes to " + d.DesignTitle + "?", MsgButtons::YesNo, MsgIcon::Information,
            "Save to File");
        if (answer == MsgAnswer::Yes) {
            // The save works on a copy of the title, which reaches the design only if the save
            // succeeds. After a failure the design keeps the title it had.
            std::string title = d.DesignTitle;
            if (SaveDesignFile(program_, d.DesignPath, title)) d.DesignTitle = title;
        }
    }
    // The counterpart of the disabling in Activate. A new way out of this method that lets the
    // window close must do this too, or the main window stays locked.
    setMainWindowEnabled(program_, true);
    event->accept();
}

}  // namespace calyx
