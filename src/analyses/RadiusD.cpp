/*
 * Runs the distraction analysis when its window is activated and shows it as five rows of numbers
 * and a drawn layout. The constructor builds the widgets without results; Activate then takes the
 * working copy, has RadiusSearch evaluate the design, fills the rows and calls DrawLayout, which
 * draws what layoutFor worked out and stores the freed area in the program's window state. Done
 * and Cancel set a flag and close, and closeEvent acts on that flag. The main window stays
 * disabled from activation until a close is accepted.
 */
#include "analyses/RadiusD.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include "analyses/RadiusLayout.h"
#include "core/DesignFile.h"
#include "core/Fault.h"
#include "core/Formats.h"
#include "core/Program.h"
#include "core/WorkingCopy.h"
#include "officedraw/DrawingCanvas.h"
#include "officedraw/PictureRenderer.h"
#include "windowkit/ActivationWatch.h"
#include "windowkit/Controls.h"
#include "windowkit/Overlay.h"
#include "windowkit/WindowUtils.h"

namespace calyx {

namespace {

QLabel *radiusLabel(QWidget *parent, const QString &name, const QString &text, int left, int top,
                    int width, int height) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    placeAt(l, left, top, width, height);
    return l;
}

// Style sheets take colours as text, so even the caption colour that comes from the application
// palette has to pass through here.
QString radiusRgbText(const QColor &c) {
    return QString("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// Indexed by scenario number 1 to 5, like the label arrays and the radii, so slot 0 is a filler
// that the row loop never reads.
const char *const kScenarioCaptions[6] = {
    "",
    "No Panels, Standard Ceiling, No Masking ",
    "Design Panels, Standard Ceiling, No Masking ",
    "Design Panels,    Design Ceiling,  No Masking ",
    "Design Panels,    Design Ceiling,         Masking ",
    "          Line-of-Sight,    Design Ceiling,         Masking ",
};

// Where the rows of radii and levels stand, in twips.
constexpr int kRowsTop = 5760, kRowStep = 300, kRowHeight = 270;
// The widest caption (the line-of-sight row with its leading blanks) needs 4170 twips.
constexpr int kCaptionLeft = 120, kCaptionWidth = 4200;
constexpr int kRadiusLeft = 4380, kRadiusWidth = 1440;
// Each column starts 60 twips after the one before it ends: 120 + 4200 + 60 = 4380 for the radii
// and 4380 + 1440 + 60 = 5880 for the levels. A wider caption therefore means moving both.
constexpr int kLevelLeft = 5880, kLevelWidth = 1400;

// Translates the screen-free hatch of the layout into the drawing code's fill. A circle without a
// hatch becomes transparent, so the floor and workstations stay visible inside it.
FillPattern fillOf(radius::Hatch h) {
    switch (h) {
    case radius::Hatch::DownwardDiagonal: return FillPattern::DownwardDiagonal;
    case radius::Hatch::UpwardDiagonal: return FillPattern::UpwardDiagonal;
    case radius::Hatch::None: break;
    }
    return FillPattern::Transparent;
}

}  // namespace

RadiusD::RadiusD(Program &program, QWidget *parent)
    : QWidget(parent, kFixedWindowFlags),
      program_(program),
      bitmaps_(std::make_unique<BitmapStore>(program.folder)) {
    setObjectName("RadiusD");
    setWindowTitle("RADIUS OF DISTRACTION ANALYSIS");
    setFont(windowFont(true));
    setBackColor(this, Rgb{192, 192, 192});

    // The layout size has to agree with the 5000 by 5000 twips given to placeAt for the canvas
    // below; change the two together.
    picture_.BackColor = Rgb{0, 0, 0};
    picture_.LayoutWidthTwips = 5000;
    picture_.LayoutHeightTwips = 5000;
    picture_.LinesMakeTexture = true;  // its floor
    picPriv_ = new DrawingCanvas(picture_, bitmaps_.get(), this);
    picPriv_->setToolTip("Click on picture for details");
    picPriv_->setCursor(Qt::PointingHandCursor);
    picPriv_->installEventFilter(this);
    placeAt(picPriv_, 120, 60, 5000, 5000);

    auto *cmdPrtScr = new QPushButton("Prt Form", this);
    cmdPrtScr->setObjectName("CmdPrtScr");
    placeAt(cmdPrtScr, 5400, 120, 1500, 420);
    connect(cmdPrtScr, &QPushButton::clicked, this, [this] { CmdPrtScr_Click(); });
    auto *cmdDone = new QPushButton("Done", this);
    cmdDone->setObjectName("CmdDone");
    placeAt(cmdDone, 5400, 660, 1500, 420);
    connect(cmdDone, &QPushButton::clicked, this, [this] { CmdDone_Click(); });
    auto *cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("CmdCancel");
    placeAt(cmdCancel, 5400, 1200, 1500, 420);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });

    // Fills the gap to the right of the picture and ends at 1860 + 3200 = 5060, level with the
    // picture's lower edge and just above the column headings at 5120. It stays hidden until
    // Activate finds that the panels were capped.
    labOver_ = radiusLabel(this, "LabOver", "", 5280, 1860, 1980, 3200);
    labOver_->setWordWrap(true);
    labOver_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labOver_->setMargin(4);
    labOver_->setStyleSheet("QLabel { background: rgb(255,140,140); color: black; }");
    labOver_->hide();

    auto *labRad = radiusLabel(this, "LabRad", "RADIUS OF DISTRACTION, FEET", kRadiusLeft, 5120,
                               kRadiusWidth, 600);
    labRad->setWordWrap(true);
    labRad->setAlignment(Qt::AlignCenter);
    auto *labLevel = radiusLabel(this, "LabLevel", "SOUND LEVEL, dBA", kLevelLeft, 5120, kLevelWidth, 600);
    labLevel->setWordWrap(true);
    labLevel->setAlignment(Qt::AlignCenter);

    // Entries 2 to 5 echo the circle colours named in the details text: red, yellow, green and
    // cyan. Entry 1 follows the application palette, and entry 0 is never read.
    const QColor captionColours[6] = {
        QColor(), QApplication::palette().color(QPalette::HighlightedText), QColor(255, 128, 128),
        QColor(255, 255, 0), QColor(0, 255, 0), QColor(0, 255, 255)};
    for (int k = 1; k <= 5; ++k) {
        // Caption, radius and level of a scenario share this top; row 3, for example, stands at
        // 5760 + 2 x 300 = 6360. The three labels go into slot k of their arrays, so Activate can
        // address them by scenario number.
        const int top = kRowsTop + (k - 1) * kRowStep;
        QLabel *caption = radiusLabel(this, QString("LabRadius%1").arg(k), kScenarioCaptions[k], kCaptionLeft, top,
                                      kCaptionWidth, kRowHeight);
        caption->setStyleSheet(QString("QLabel { background: black; color: %1; padding-left: 3px; }")
                                   .arg(radiusRgbText(captionColours[k])));
        labRadius_[static_cast<size_t>(k)] = caption;
        QLabel *radius = radiusLabel(this, QString("DatRadius%1").arg(k), "", kRadiusLeft, top,
                                     kRadiusWidth, kRowHeight);
        radius->setAlignment(Qt::AlignCenter);
        radius->setStyleSheet("QLabel { background: white; color: black; border: 1px solid black; }");
        datRadius_[static_cast<size_t>(k)] = radius;
        QLabel *level = radiusLabel(this, QString("datdB%1").arg(k), "", kLevelLeft, top, kLevelWidth,
                                    kRowHeight);
        level->setAlignment(Qt::AlignCenter);
        level->setStyleSheet("QLabel { background: white; color: black; border: 1px solid black; }");
        datdB_[static_cast<size_t>(k)] = level;
    }
    // The area row follows the five scenario rows with 60 twips to spare: 5760 + 1500 + 60 = 7320.
    // The note below is placed from this value too, so adding a row means changing the factor 5
    // here.
    const int areaTop = kRowsTop + 5 * kRowStep + 60;
    labArea_ = radiusLabel(this, "LabArea", "Area Reduction in Sq. Ft. with masking", kCaptionLeft,
                           areaTop, kCaptionWidth, kRowHeight);
    labArea_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    datArea_ = radiusLabel(this, "DatArea", "", kRadiusLeft, areaTop, kRadiusWidth, kRowHeight);
    datArea_->setAlignment(Qt::AlignCenter);
    datArea_->setStyleSheet("QLabel { background: white; color: black; border: 1px solid black; }");

    labNote_ = radiusLabel(this, "LabNote", "", kCaptionLeft, areaTop + kRowHeight + 120,
                           kLevelLeft + kLevelWidth - kCaptionLeft, 480);
    labNote_->setWordWrap(true);
    labNote_->setAlignment(Qt::AlignCenter);
    labNote_->setFont(windowFont(true));
    labNote_->setStyleSheet("QLabel { background: black; color: rgb(255,255,0); }");

    framInfo_ = new QGroupBox(this);
    framInfo_->setObjectName("FramInfo");
    markOverlay(framInfo_);
    framInfo_->setToolTip("Click to close");
    framInfo_->setStyleSheet("QGroupBox { background: rgb(255,255,128); color: rgb(0,0,255); "
                             "border: 1px solid black; margin-top: 7px; }"
                             "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0px 2px; "
                             "background: rgb(255,255,128); }");
    // Both the frame and the label inside it are filtered, so a click on the text closes the
    // details just as a click on the border does.
    framInfo_->installEventFilter(this);
    labInfo_ = new QLabel(framInfo_);
    labInfo_->setObjectName("LabInfo");
    labInfo_->setToolTip("Click to Close");
    labInfo_->setWordWrap(true);
    labInfo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labInfo_->setFont(windowFont(false));
    labInfo_->setStyleSheet("QLabel { background: rgb(255,255,128); color: black; }");
    labInfo_->installEventFilter(this);
    framInfo_->hide();

    // The analysis hangs on this callback and not on the constructor, so a window that has been
    // built but not yet activated has no radii, levels or drawing.
    new ActivationWatch(this, [this] { Activate(); });
}

// Defined here because unique_ptr can delete a BitmapStore only where that type is complete, and
// the header merely forward-declares it.
RadiusD::~RadiusD() = default;

bool RadiusD::eventFilter(QObject *watched, QEvent *event) {
    // Clicks are recognised by the button's release, whichever button it is. Returning true ends
    // the handling of that event; everything else goes on to QWidget.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == picPriv_) {
            PicPriv_Click();
            return true;
        }
        if (watched == framInfo_ || watched == labInfo_) {
            FramInfo_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RadiusD::Activate() {
    setMainWindowEnabled(program_, false);
    Messages *messages = program_.services.messages;
    // The backup comes before the search because the search works on program_.design itself. The
    // outcome is kept in backedUp_, which closeEvent consults again much later.
    try {
        BackupDesign(program_);
        backedUp_ = true;
    } catch (const Fault &f) {
        // The working copy would not hold this design: neither evaluate nor commit it.
        backedUp_ = false;
        if (messages)
            messages->show(f.description() +
                               " occurred on line 0 in the Analysis subroutine of Partial Privacy Module.",
                           MsgButtons::Ok, MsgIcon::Critical, "Program Error");
    }
    setWindowTitle("RADIUS OF DISTRACTION ANALYSIS");
    framInfo_->hide();
    labNote_->setText(radius::kRadiusNote);
    // On this early return the rows keep whatever text they had and no layout is drawn; only the
    // title and the general note have been set.
    if (!backedUp_ || program_.temp.TempOfficeClass >= 4) return;

    // The levels and the capped flag live in the program's window state, not in this widget, so
    // they outlast it. The reference is filled by the search and read again below.
    RadiusWindowState &state = program_.windowStates.get<RadiusWindowState>();
    radius::RadiusSearch(program_.design, program_.temp, program_.defaults, program_.constants,
                         messages, state.ScenarioLevel, state.PanelsCapped);

    const auto &R = program_.design.DistractionRadius;
    for (int k = 1; k <= 5; ++k) {
        datdB_[static_cast<size_t>(k)]->setText(
            QString::fromStdString(formatNumber(state.ScenarioLevel(k), "#0")));
        datRadius_[static_cast<size_t>(k)]->setText(
            QString::fromStdString(formatNumber(radius::radiusFeet(R(k)), "##0")));
    }
    // 1200 in is 100 ft, and the area needs both radii below it. The test is the exact opposite of
    // the one in beyondNote, so whenever the area is hidden that function has at least one
    // sentence to show.
    const bool areaShown = R(4) < 1200 && R(3) < 1200;
    labArea_->setVisible(areaShown);
    datArea_->setVisible(areaShown);
    labNote_->setText(areaShown ? QString(radius::kClickNote)
                                : QString::fromStdString(radius::beyondNote(R(3), R(4))));
    if (state.PanelsCapped) {
        labOver_->setText(
            QString::fromStdString(radius::overSixtyNote(program_.design.SeparatingPanelHeight)));
        labOver_->show();
    } else {
        labOver_->hide();
    }
    // This has to come before the area text is set, because DrawLayout is what computes
    // state.AreaReduction.
    DrawLayout();
    if (areaShown) datArea_->setText(QString::fromStdString(formatNumber(state.AreaReduction, "##0")));
}

void RadiusD::DrawLayout() {
    const Palette &colors = program_.constants.Colors;
    const auto L = radius::layoutFor(program_.design, colors);
    if (!L) return;  // no layout: nothing drawn, the area stays as it was
    Picture &p = picture_;
    // From here on coordinates are inches in the layout's own frame, with the talker of an open
    // office near 0,0 and a corner office starting at 0,0. The scale therefore has to be set again
    // for each layout.
    p.setScale(L->x1, L->y1, L->x2, L->y2);
    p.Cls();
    p.DrawWidth = 1;
    p.FillStyle = FillPattern::Transparent;

    // The floor: lines 5 in apart each way.
    for (double y = L->y1; y <= L->y2; y += 5)
        p.line(float(L->x1), float(y), float(L->x2), float(y), colors.FloorColor);
    // Both floor loops include the far edge, so a frame 1200 in across gets 1200 / 5 + 1 = 241
    // lines each way.
    for (double x = L->x1; x <= L->x2; x += 5)
        p.line(float(x), float(L->y1), float(x), float(L->y2), colors.FloorColor);

    // The workstation pairs: the two long sides, the rear ends and the separating element.
    const float Sc = float(L->Sc), W = float(L->W), T = float(L->talkerLength);
    // A cell is a talker and listener pair: its rear ends lie at x and x + Sc, and the line at x +
    // T separates the two offices. Rows advance by more than W, which leaves the aisle between
    // them open.
    for (const auto &[cx, cy] : L->cells) {
        const float x = float(cx), y = float(cy);
        p.line(x, y, x + Sc, y, colors.LineColor);
        p.line(x, y + W, x + Sc, y + W, colors.LineColor);
        p.line(x, y, x, y + W, colors.LineColor);
        p.line(x + T, y, x + T, y + W, colors.LineColor);
        p.line(x + Sc, y, x + Sc, y + W, colors.LineColor);
    }
    auto walls = [&] {
        for (const radius::Rect &w : L->walls)
            p.box(float(w.x1), float(w.y1), float(w.x2), float(w.y2), colors.WallColor);
    };
    // In the enclosed layout the circles are drawn over the walls; in the others the walls go on
    // last and cover the circles where they meet. Hence the lambda with two possible call places.
    if (L->wallsBeforeCircles) walls();

    p.FillStyle = FillPattern::Solid;
    p.FillColor = colors.LineColor;
    p.circle(float(L->talkerX), float(L->talkerY), 15, colors.LineColor);

    p.DrawWidth = 2;
    // Later circles are drawn over earlier ones, so the order set by layoutFor matters. The arcs
    // switch the fill off, since an open arc encloses nothing to hatch.
    for (const radius::Circle &c : L->circles) {
        if (c.arc) {
            p.FillStyle = FillPattern::Transparent;
            p.arc(float(L->talkerX), float(L->talkerY), float(c.radius), float(c.start), float(c.end),
                  c.colour);
        } else {
            p.FillStyle = fillOf(c.hatch);
            p.FillColor = c.colour;
            p.circle(float(L->talkerX), float(L->talkerY), float(c.radius), c.colour);
        }
    }
    // Puts back the pen width and fill that were in force at the earlier wall call, so walls look
    // the same whichever place draws them.
    p.DrawWidth = 1;
    p.FillStyle = FillPattern::Transparent;
    if (!L->wallsBeforeCircles) walls();
    picPriv_->update();

    RadiusWindowState &state = program_.windowStates.get<RadiusWindowState>();
    try {
        const auto &R = program_.design.DistractionRadius;
        // If this throws, the assignment does not happen and the state keeps its previous area.
        state.AreaReduction = radius::AreaReduction(R(3), R(4), L->circleDivisor);
    } catch (const Fault &) {
        // Only radii far beyond 100 ft overflow it, and then the area is not shown.
    }
}

// The text is built anew on each click because the radii change its length, and the frame is sized
// from that length. The label starts 240 twips down and is 350 shorter than the frame, which
// leaves 110 twips below it.
void RadiusD::PicPriv_Click() {
    const std::string text = radius::detailsText(program_.design.DistractionRadius);
    const int height = radius::detailsFrameHeight(text);
    framInfo_->setTitle("Radius of Distraction");
    placeAt(framInfo_, 100, 3500, 4600, height);
    placeAt(labInfo_, 120, 240, 4360, height - 350);
    labInfo_->setText(QString::fromStdString(text));
    framInfo_->show();
    framInfo_->raise();
}

void RadiusD::FramInfo_Click() { framInfo_->hide(); }

void RadiusD::CmdPrtScr_Click() { printForm(this, labNote_, program_); }

// close() runs closeEvent before it returns, so the flag has to be set first. A refused close
// leaves the window open with the flag as set here.
void RadiusD::CmdDone_Click() {
    ExitWithoutSaving_ = false;
    close();
}

void RadiusD::CmdCancel_Click() {
    ExitWithoutSaving_ = true;
    close();
}

void RadiusD::closeEvent(QCloseEvent *event) {
    Messages *messages = program_.services.messages;
    DesignRecord &d = program_.design;
    if (ExitWithoutSaving_) {
        // Without a message service the question is skipped and the window closes. Answering
        // Cancel here means staying in the window, not cancelling the changes.
        if (messages && messages->show("Ok to exit without saving changes?", MsgButtons::OkCancel,
                                       MsgIcon::None, "No Change") == MsgAnswer::Cancel) {
            event->ignore();
            return;
        }
    } else {
        // The step number and the RestoreDesign call precede the save question, so a file written
        // on Yes comes after both. RestoreDesign is skipped when activation could not make its
        // backup.
        d.ModelingStep = 6;
        if (backedUp_) RestoreDesign(program_);
        // A design without a title is not offered for saving, and the close goes ahead.
        if (!d.DesignTitle.empty() && messages) {
            const MsgAnswer answer =
                messages->show("Save results to " + d.DesignTitle + "?", MsgButtons::YesNoCancel,
                               MsgIcon::Information, "Save to File");
            if (answer == MsgAnswer::Cancel) {
                event->ignore();
                return;
            }
            if (answer == MsgAnswer::Yes) {
                // Saving works on a local copy of the title, which is copied back into the design
                // only when SaveDesignFile reports success.
                std::string title = d.DesignTitle;
                if (SaveDesignFile(program_, d.DesignPath, title)) d.DesignTitle = title;
            }
        }
    }
    // Reached only when the close goes through; the refusals above return earlier and so leave the
    // main window disabled while this one is still open.
    setMainWindowEnabled(program_, true);
    event->accept();
}

}  // namespace calyx
