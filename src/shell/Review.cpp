/*
 * Builds and runs a window that lists saved design files, loads chosen ones into a table of
 * listings and draws each listing's spectra, details and office plan. A single click in the file
 * list previews a file in the note; a double click loads it into the program's shared design
 * record and copies what the review needs into a listing. Table clicks then delete, redraw or open
 * details by column, working from the stored listing. The constructor builds the controls once,
 * activate fills them at the first show, and closeEvent clears the design record if the review has
 * taken it over.
 */
#include "shell/Review.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>

#include "core/DataFile.h"
#include "core/DesignFile.h"
#include "core/Program.h"
#include "core/Reset.h"
#include "officedraw/BandGraph.h"
#include "officedraw/DrawingCanvas.h"
#include "officedraw/PictureRenderer.h"
#include "platform/Twips.h"
#include "shell/FileCommands.h"
#include "shell/MenuModel.h"
#include "windowkit/Controls.h"
#include "windowkit/DesignSave.h"
#include "windowkit/FormSurface.h"
#include "windowkit/NoteRoom.h"
#include "windowkit/Overlay.h"
#include "windowkit/TextFit.h"
#include "windowkit/WindowUtils.h"

namespace calyx {

namespace {

// The printed width of a text in a font, in twips.
std::function<double(const std::string &)> textWidthTwips(const QFont &font) {
    // The font metrics are copied into the lambda, so the returned function stays usable after the
    // font passed in has gone. It measures in pixels and converts, because the axis layout it is
    // handed to works in twips.
    return [fm = QFontMetricsF(font)](const std::string &t) {
        return pixelsToTwips(fm.horizontalAdvance(QString::fromStdString(t)));
    };
}

// Labels, value fields and read-out boxes are built on this one. The object name matters: setText
// and setShown find the details' labels by it, so a name changed here must be changed there too.
// The parent widget owns the label and deletes it.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, double x, double y, double w,
                  double h, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);  // names and notes from the design files as they stand
    l->setGeometry(twipsRect(x, y, w, h));
    l->setAlignment(align);
    return l;
}

// A value field: a sunken white box as the details show their values in.
QLabel *makeValue(QWidget *parent, const char *name, double x, double y, double w, double h = 255,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    QLabel *l = makeLabel(parent, name, QString(), x, y, w, h, align);
    // The disabled rule is what greys a field out: showListingDetails disables the measured values
    // with setEnabled, and the fill changes from white to grey without further code.
    l->setStyleSheet("QLabel { background: white; color: black; border: 1px solid #707070; padding: 0 2px; }"
                     "QLabel:disabled { background: #c0c0c0; }");
    return l;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, double x, double y, double w,
                        double h, bool bold = false) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(twipsRect(x, y, w, h));
    b->setFont(windowFont(bold));
    // With tab focus alone, a mouse click on a button leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

// A read-out box: transparent, white centred text.
QLabel *makeBox(QWidget *graph, const char *name, double w, double h) {
    QLabel *l = makeLabel(graph, name, QString(), 0, 0, w, h, Qt::AlignCenter);
    setTextColor(l, Rgb{255, 255, 255});
    // The box lies on top of the graph it reads. Without this attribute it would take the mouse
    // moves itself whenever the pointer crossed it, and the canvas's onMouseMove would stop being
    // called there.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// A frame whose own surface (not its controls) answers clicks and double clicks.
class ClickFrame : public QGroupBox {
public:
    ClickFrame(const QString &title, QWidget *parent, const char *name) : QGroupBox(title, parent) {
        setObjectName(name);
        // Frames are shown on top of other controls, so they must paint their own background or
        // what lies beneath would show through.
        setAutoFillBackground(true);
        setFont(windowFont());
    }
    std::function<void()> onClick;

protected:
    void mousePressEvent(QMouseEvent *e) override {
        // Qt passes a press that a label ignores on to its parent, so a click on a value field can
        // arrive here as well. The childAt test drops it, and an unset onClick makes the frame
        // ignore clicks altogether.
        if (onClick && !childAt(e->position().toPoint())) onClick();
    }
    // Qt delivers the second press of a quick pair as a double click instead of a press, so it is
    // sent the same way.
    void mouseDoubleClickEvent(QMouseEvent *e) override { mousePressEvent(e); }
};

}  // namespace

namespace {

// A picture shown by a canvas laid out at (x, y), w x h twips of its parent, in its own
// units from (x1, y1) at the top-left corner to (x2, y2) at the bottom-right.
DrawingCanvas *makeCanvas(Picture &picture, QWidget *parent, double x, double y, double w, double h, Rgb back) {
    // The picture is given its size and background before the canvas is made for it. It is passed
    // by reference and drawn into later through the same member, so the caller keeps it; the
    // canvas belongs to its parent widget.
    picture.LayoutWidthTwips = static_cast<int>(w);
    picture.LayoutHeightTwips = static_cast<int>(h);
    picture.BackColor = back;
    auto *canvas = new DrawingCanvas(picture, nullptr, parent);
    canvas->setGeometry(twipsRect(x, y, w, h));
    return canvas;
}

// Places a read-out box with its top-left corner at (x, y) in graph units.
void place(DrawingCanvas *graph, QLabel *box, double x, double y) {
    // The box is a child of the canvas, so the canvas's pixel position can be used directly. The
    // unrounded graph position is also stored as properties: the mouse handlers read graphTop back
    // to slide a box sideways without changing its height. Before the first call the property is
    // unset and reads as 0.
    const QPointF at = graph->toPixels(QPointF(x, y));
    box->move(qRound(at.x()), qRound(at.y()));
    box->setProperty("graphLeft", x);
    box->setProperty("graphTop", y);
}

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kGrey{192, 192, 192};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kGreen{0, 255, 0};

}  // namespace

// ---- the window ----------------------------------------------------------------------------

Review::Review(Program &program, QWidget *parent) : QWidget(parent), program_(program) {
    setObjectName("Review");
    setWindowTitle("Review of Saved Files");
    setWindowFlags(kFixedWindowFlags);
    setFont(windowFont());
    // The order below counts. The graphs need their grids before buildControls and buildDetails
    // erase them for the first time, and the details come last so that their frame is stacked
    // above the other controls.
    setBackColor(this, Rgb{192, 192, 192});
    // Without tracking, Qt sends mouse moves only while a button is held, and mouseMoveEvent could
    // not clear the read-outs as the pointer leaves a graph.
    setMouseTracking(true);
    setFixedSize(px(7380), px(7265));
    setTwipsSurface(surface_, 7380, 7265);
    // The form surface carries the axis texts printed on the window itself; activate writes them
    // and paintEvent puts them on screen. Its size has to match the fixed window size above.
    formSurface_ = new FormSurface(surface_, this, 7380, 7265);
    const Palette &palette = program_.constants.Colors;
    tlGraph_.grid = reviewGraphGrid(0, palette);
    specGraph_.grid = reviewGraphGrid(20, palette);
    measTLGraph_.grid = reviewGraphGrid(0, palette);
    measSpecGraph_.grid = reviewGraphGrid(20, palette);
    buildControls();
    buildDetails();
    // The note grows into the free room below it, as far as a file's preview needs with a
    // client name and a project description that each run to a second line; a preview longer
    // still shows in smaller type.
    reserveNoteRoom(labNote_, {"Client: W\nW\nProject Date: 12/31/2000\nProject Description: W\nW"});
}

Review::~Review() = default;

// Positions are in twips. The two graph rectangles set here are repeated in activate, where the
// axis texts are laid out around them, so a graph that is moved or resized must be changed in both
// places.
void Review::buildControls() {
    fileCompare_ = new QListWidget(this);
    fileCompare_->setObjectName("FileCompare");
    fileCompare_->setGeometry(twipsRect(60, 45, 1872, 1845));
    // For a double click Qt reports the first click as well, so clickFile has usually run before
    // doubleClickFile is called. Any question about an open design is therefore normally settled
    // by the first click.
    connect(fileCompare_, &QListWidget::itemClicked, this, [this](QListWidgetItem *i) { clickFile(i->text()); });
    connect(fileCompare_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *i) { doubleClickFile(i->text()); });

    grid_ = new QTableWidget(this);
    grid_->setObjectName("GridRev");
    grid_->setGeometry(twipsRect(1980, 60, 5235, 2595));
    grid_->setToolTip("Index: Delete Listing. File Name: Show Graphs.  WS Nr: Show Details");
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(px(240));
    grid_->horizontalHeader()->setFixedHeight(px(240));
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->setShowGrid(true);
    {
        // The grey base colour shows where the table has no cells; the cells get their own black
        // background in setCell.
        QPalette p = grid_->palette();
        p.setColor(QPalette::Base, QColor(128, 128, 128));
        p.setColor(QPalette::Text, Qt::white);
        p.setColor(QPalette::Window, QColor(128, 128, 128));
        grid_->setPalette(p);
        grid_->setStyleSheet("QTableWidget { gridline-color: #808080; }");
    }
    // The filter lets eventFilter notice the table gaining focus and put the column instructions
    // in the note.
    grid_->installEventFilter(this);
    // Qt counts rows from 0 and listings are numbered from 1, so a click in the top row arrives as
    // listing 1. Columns stay counted from 0.
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int column) { clickGrid(row + 1, column); });

    cmdDone_ = makeButton(this, "CmdDone", "Done", 480, 1935, 1095, 372, true);
    connect(cmdDone_, &QPushButton::clicked, this, [this] { close(); });
    cmdPrtScr_ = makeButton(this, "CmdPrtScr", "Prt Form", 480, 2295, 1092, 372, true);
    connect(cmdPrtScr_, &QPushButton::clicked, this, [this] { printForm(); });
    auto *pic1 = new QLabel(this);
    pic1->setObjectName("Pic1");
    pic1->setGeometry(twipsRect(480, 2520, 432, 312));
    pic1->hide();

    makeLabel(this, "Label1", "MODEL", 2940, 2655, 1215, 240, Qt::AlignCenter)->setFont(windowFont(true));
    makeLabel(this, "LabTL", "SOUND ATTENUATION SPECTRUM", 360, 2925, 2895, 255, Qt::AlignCenter)
        ->setFont(windowFont(true));
    makeLabel(this, "LabMS", "MASKING/BACKGROUND SPECTRUM", 3720, 2925, 3135, 255, Qt::AlignCenter)
        ->setFont(windowFont(true));

    picTL_ = makeCanvas(tlPicture_, this, 300, 3195, 3132, 1752, kBlack);
    picSpec_ = makeCanvas(specPicture_, this, 3720, 3195, 3132, 1752, kBlack);
    tlGraph_.erase(tlPicture_);
    specGraph_.erase(specPicture_);
    boxLevel_ = makeBox(picTL_, "BoxLevel", 312, 252);
    boxLevel1_ = makeBox(picSpec_, "BoxLevel1", 252, 252);
    boxLevel2_ = makeBox(picSpec_, "BoxLevel2", 312, 252);
    // The canvas reports the pointer in graph units, and the height is ignored: the read-out
    // follows the curve, so the horizontal position alone decides which band is shown.
    picTL_->onMouseMove = [this](QPointF at) { moveOverModelGraph(at.x()); };
    picSpec_->onMouseMove = [this](QPointF at) { moveOverSpectrumGraph(at.x()); };

    labNote_ = makeLabel(this, "LabNote", QString(), 300, 5490, 6495, 675, Qt::AlignLeft | Qt::AlignTop);
    labNote_->setWordWrap(true);
    labNote_->setFont(windowFont(true));
    labNote_->setContentsMargins(4, 2, 4, 2);
    setColors(labNote_, Rgb{255, 255, 0}, Rgb{0, 0, 0});
}

// Builds one large frame for a listing's details with three smaller frames inside it for office,
// materials and measurements. The fields are created empty and showListingDetails fills them by
// object name, so each name used there must exist here. Frames are children of the details frame
// and disappear with it.
void Review::buildDetails() {
    auto *data = new ClickFrame(QString(), this, "FramData");
    framData_ = data;
    markOverlay(framData_);
    data->setGeometry(twipsRect(60, 0, 7155, 6480));
    data->setToolTip("Click here to close.");
    data->onClick = [this] {
        framMaterials_->hide();
        framOffice_->hide();
        framData_->hide();
    };
    QWidget *f = framData_;
    auto centred = Qt::AlignCenter;
    makeValue(f, "DatClient", 180, 240, 5532, 492, centred)->setFont(windowFont(true));
    makeValue(f, "DatProject", 180, 780, 5532, 492, centred);
    makeValue(f, "DatWS", 180, 1320, 5532, 792, Qt::AlignLeft | Qt::AlignVCenter)->setWordWrap(true);
    makeValue(f, "DatCrit", 180, 2220, 5532, 612, Qt::AlignLeft | Qt::AlignVCenter)->setWordWrap(true);
    auto *showMat = makeButton(f, "CmdShowMat", "Show Materials Data", 180, 2940, 2000, 330);
    auto *showOffice = makeButton(f, "CmdShowOffice", "Show Office Data", 2340, 2925, 2000, 330);
    cmdShowMeas_ = makeButton(f, "CmdShowMeas", "Show Measurement Data", 900, 3330, 2400, 300);
    makeLabel(f, "LabRB", "Radius of diraction with the Background Sound", 180, 3660, 4300, 285);
    makeValue(f, "DatRB", 4560, 3690, 1100, 285);
    makeLabel(f, "LabRM", "Radius of Distraction with Sound Maskng", 180, 4050, 4300, 285);
    makeValue(f, "DatRM", 4560, 4050, 1100, 285);
    makeLabel(f, "DatLight", "There is a light fixture in the ceiling.", 180, 4410, 5500, 285);
    makeLabel(f, "DatGrille", "There are return air grilles in the ceiling.", 180, 4770, 5500, 285);

    // Office data.
    auto *office = new ClickFrame(" Office Data", f, "FramOffice");
    framOffice_ = office;
    markOverlay(framOffice_);
    office->setGeometry(twipsRect(180, 1300, 5652, 4272));
    office->setToolTip("Click here to close.");
    office->onClick = [this] { framOffice_->hide(); };
    QWidget *o = office;
    makeLabel(o, "LabClosed", "Closed Area", 120, 270, 900, 255);
    makeValue(o, "DatClosed", 1020, 270, 780, 255);
    makeLabel(o, "LabOpen", "Open Area", 1920, 270, 800, 255);
    makeValue(o, "DatOpen", 2720, 270, 780, 255);
    makeLabel(o, "LabCost", "Total Cost", 3620, 270, 800, 255);
    makeValue(o, "DatCost", 4420, 270, 1110, 255);
    // Both position frames share one layout and differ in title, height on the page and field
    // names. With a height of 1180 the talker frame at 600 ends at 1780, just above the listener
    // frame at 1820, which ends at 3000, above the first row of dimensions at 3080.
    auto personFrame = [&](const char *name, const char *title, double y, const char *x, const char *yName,
                           const char *z, const char *face) {
        auto *g = new QGroupBox(title, o);
        g->setObjectName(name);
        g->setGeometry(twipsRect(90, y, 2200, 1180));
        makeLabel(g, "", "From Divider", 90, 250, 1250, 240);
        makeValue(g, x, 1350, 250, 760, 240);
        makeLabel(g, "", "From Left Panel", 90, 520, 1250, 240);
        makeValue(g, yName, 1350, 520, 760, 240);
        makeLabel(g, z, QString(), 90, 780, 2020, 190);
        makeLabel(g, face, QString(), 90, 970, 2020, 190);
    };
    personFrame("FramTalker", "Talker Position", 600, "DatTalkX", "DatTalkY", "DatTalkZ", "DatFace");
    personFrame("FramList", "Listener Position", 1820, "DatListX", "DatListY", "DatListZ", "DatLFace");
    // The plan's own units run from 0 to 312 across and 0 to 192 down. drawOfficePlan uses the
    // same figures, with the canvas size below, to work out how large the icons are in plan units.
    planPicture_.setScale(0, 0, 312, 192);
    picPlan_ = makeCanvas(planPicture_, o, 2340, 900, 2847, 1752, kBlack);
    picTalkPlan_ = new QLabel(picPlan_);
    picTalkPlan_->setObjectName("PicTalkPlan");
    picTalkPlan_->setGeometry(0, 0, px(132), px(132));
    // The pictures are stretched or shrunk to the icon's fixed square, whatever size the file has,
    // so the plan's placing can count on 132 twips.
    picTalkPlan_->setScaledContents(true);
    picListPlan_ = new QLabel(picPlan_);
    picListPlan_->setObjectName("PicListPlan");
    picListPlan_->setGeometry(0, 0, px(132), px(132));
    picListPlan_->setScaledContents(true);
    const struct {
        const char *label, *text, *value;
        double x, y;
    } rows[] = {
        {"LabSuspended", "Suspended Ceiling Height", "DatSuspended", 90, 3080},
        {"LabStructural", "Structural Ceiling Height", "DatStructural", 90, 3350},
        {"LabTalkLeng", "Talker Office Length", "DatTalkLeng", 90, 3620},
        {"LabListLeng", "LIstener Office length", "DatListLeng", 90, 3890},
        {"LabWidth", "Office Width", "DatWidth", 2900, 3080},
        {"LabPanHt", "Dividing Panel Height", "DatPanHt", 2900, 3350},
        {"LabGap", "Left side Gap Length", "DatGap", 2900, 3620},
    };
    for (const auto &r : rows) {
        // The right column's labels are shorter.
        const double labelWidth = r.x < 2000 ? 1960 : 1750;
        makeLabel(o, r.label, r.text, r.x, r.y, labelWidth, 240);
        makeValue(o, r.value, r.x + labelWidth, r.y, 820, 240);
    }

    // Materials data.
    auto *materials = new ClickFrame("Materials Data", f, "FramMaterials");
    framMaterials_ = materials;
    markOverlay(framMaterials_);
    materials->setGeometry(twipsRect(180, 1300, 5592, 4230));
    materials->setToolTip("Click here to close.");
    materials->onClick = [this] { framMaterials_->hide(); };
    QWidget *m = materials;
    // A null name means the group has no such field, and the loop below leaves out both the box
    // and its caption. Walls, for example, get no NRC field, and Carpet gets nothing but an NRC
    // field. The second line of a group lies 390 twips below its first, so Ceiling at 330 has its
    // ratings at 720.
    const struct {
        const char *title, *mfr, *model, *nrc, *ratingLabel, *rating;
        double y;
    } groups[] = {
        {"Ceiling", "DatCMfr", "DatCModel", "DatCNRC", "CAC", "DatCSTC", 330},
        {"Panels", "DatPMFr", "DatPModel", "DatPNRC", "STC", "DatPSTC", 1260},
        {"Walls", "DatWMfr", "DatWModel", nullptr, "STC", "DatWSTC", 2190},
        {"Carpet", nullptr, nullptr, "DatFNRC", nullptr, nullptr, 3120},
    };
    for (const auto &g : groups) {
        makeLabel(m, "", g.title, 150, g.y, 1000, 285)->setFont(windowFont(true));
        if (g.mfr) makeValue(m, g.mfr, 1200, g.y, 2200, 285);
        if (g.model) makeValue(m, g.model, 3480, g.y, 1950, 285);
        if (g.nrc) {
            makeLabel(m, "", "NRC", 1200, g.y + 390, 500, 285);
            makeValue(m, g.nrc, 1700, g.y + 390, 800, 285);
        }
        if (g.rating) {
            makeLabel(m, "", g.ratingLabel, 2800, g.y + 390, 500, 285);
            makeValue(m, g.rating, 3300, g.y + 390, 800, 285);
        }
    }

    // Measurement data.
    auto *meas = new ClickFrame("Measurement Data", f, "FramMeas");
    framMeas_ = meas;
    markOverlay(framMeas_);
    meas->setGeometry(twipsRect(180, 1300, 7095, 4470));
    meas->setToolTip("Click here to close");
    meas->onClick = [this] { framMeas_->hide(); };
    QWidget *ms = meas;
    makeLabel(ms, "LabSTC", "Field STC", 300, 330, 2700, 285);
    makeValue(ms, "DatSTC", 3060, 330, 900, 285);
    makeLabel(ms, "LabAC", "Speech Weighted Attenuation, dB", 300, 690, 2700, 285);
    makeValue(ms, "DatAC", 3060, 690, 900, 285);
    makeLabel(ms, "LabMeasured", "MEASURED", 60, 1050, 6975, 240, Qt::AlignCenter)->setFont(windowFont(true));
    makeLabel(ms, "LabMeasTL", "SOUND ATTENUATION SPECTRUM", 300, 1320, 3132, 240, Qt::AlignCenter)
        ->setFont(windowFont(true));
    makeLabel(ms, "LabMeasMS", "MASKING SPECTRUM", 3780, 1320, 3132, 240, Qt::AlignCenter)->setFont(windowFont(true));
    // The grey surface under the two measured graphs, on which their axes are printed.
    setTwipsSurface(measFrame_, 6975, 2400);
    measFrame_.Opaque = true;
    picMeasFram_ = makeCanvas(measFrame_, ms, 60, 1575, 6975, 2400, kGrey);
    // Moves on the grey area around the graphs mean that the pointer has left them, so both
    // read-outs are emptied. The boxes are created further down, which is in order because the
    // handler runs on a mouse move, after the building is done.
    picMeasFram_->onMouseMove = [this](QPointF) {
        boxLevel3_->clear();
        boxLevel4_->clear();
    };
    picMeasTL_ = makeCanvas(measTLPicture_, picMeasFram_, 240, 45, 3132, 1752, kBlack);
    picMeasSpec_ = makeCanvas(measSpecPicture_, picMeasFram_, 3720, 45, 3132, 1752, kBlack);
    measTLGraph_.erase(measTLPicture_);
    measSpecGraph_.erase(measSpecPicture_);
    boxLevel3_ = makeBox(picMeasTL_, "BoxLevel3", 252, 252);
    boxLevel4_ = makeBox(picMeasSpec_, "Boxlevel4", 252, 252);
    picMeasTL_->onMouseMove = [this](QPointF at) { moveOverMeasuredGraph(picMeasTL_, boxLevel3_, at.x()); };
    picMeasSpec_->onMouseMove = [this](QPointF at) { moveOverMeasuredGraph(picMeasSpec_, boxLevel4_, at.x()); };
    auto *note = makeLabel(ms, "LabMeasNote", " No field attenuation measurements were made", 300, 4020, 6500, 285);
    note->setFont(windowFont(true));

    connect(showMat, &QPushButton::clicked, this, [this] { showSubFrame(framMaterials_); });
    connect(showOffice, &QPushButton::clicked, this, [this] { showSubFrame(framOffice_); });
    connect(cmdShowMeas_, &QPushButton::clicked, this, [this] { showSubFrame(framMeas_); });
    framData_->hide();
    framData_->raise();
}

// The three frames share one place, so showing one hides the other two. It is raised as well,
// since it has to cover the buttons and fields of the details frame beneath it.
void Review::showSubFrame(QGroupBox *frame) {
    for (QGroupBox *g : {framMaterials_, framOffice_, framMeas_}) g->setVisible(g == frame);
    frame->raise();
}

void Review::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // A widget can be shown more than once, for instance after being hidden. The flag keeps
    // activate to the first time; a second run would reset the listings and empty the table.
    if (!activated_) {
        activated_ = true;
        activate();
    }
}

// Puts the window in its starting state: no listings, one blank table row, empty graphs, axis
// texts printed and the file list filled. It also notes whether a design was open on entry, which
// later decides whether the user is asked before a file is previewed or loaded.
void Review::activate() {
    // While the review is open it works on the design record: the main window waits.
    setMainWindowEnabled(program_, false);
    openDesign_ = designIsOpen(program_.design);

    state_.CurrentListing = 0;
    state_.ListingCount = 0;
    findChild<QWidget *>("Pic1")->hide();
    framData_->hide();
    for (QGroupBox *g : {framMaterials_, framOffice_, framMeas_}) {
        g->move(px(180), px(1300));
        g->hide();
    }

    // Clearing the table removes its headings along with its cells, so the headings are made again
    // below. The six columns add up to 5100 twips, which fits the table's width of 5235.
    grid_->clear();
    grid_->setColumnCount(6);
    grid_->setRowCount(1);
    const int widths[6] = {600, 1500, 600, 800, 800, 800};
    const char *headers[6] = {"Index", "File Name", "WS Nr", "Loss,dB", "MS,dBA", "PI"};
    for (int c = 0; c < 6; ++c) {
        grid_->setColumnWidth(c, px(widths[c]));
        auto *h = new QTableWidgetItem(headers[c]);
        h->setTextAlignment(Qt::AlignCenter);
        grid_->setHorizontalHeaderItem(c, h);
    }

    // With no listings the table still keeps one row of blank black cells. clickGrid ignores
    // clicks on it because the listing count is 0.
    for (int c = 0; c < 6; ++c) setCell(1, c, "");
    fillFileList();

    eraseGraph(picTL_, tlPicture_, tlGraph_);
    eraseGraph(picSpec_, specPicture_, specGraph_);
    const auto width = textWidthTwips(font());
    // The rectangle is that of the sound attenuation graph in buildControls. The texts of the
    // second graph are appended, so that one list holds what is printed on the window.
    windowTexts_ = bandAxisTexts(reviewAxisLayout(), tlGraph_.grid, program_.constants, 300, 3195, 3132, 1752, width);
    const auto spec = bandAxisTexts(reviewAxisLayout(), specGraph_.grid, program_.constants, 3720, 3195, 3132, 1752, width);
    windowTexts_.insert(windowTexts_.end(), spec.begin(), spec.end());
    // The surface is cleared first so that texts are not printed over earlier ones. The update
    // then asks Qt for a repaint, in which paintEvent shows the surface.
    surface_.Cls();
    printTexts(surface_, windowTexts_);
    update();
    setNote("Click on file to see ID.  Double Click to open.");
}

void Review::fillFileList() {
    fileCompare_->clear();
    fileCompare_->addItems(designFileNames(program_.folder));
}

std::string Review::fileListPath(const QString &name) const {
    return joinPath(program_.folder, name.toStdString());
}

void Review::setNote(const std::string &text) { labNote_->setText(QString::fromStdString(text)); }

void Review::paintEvent(QPaintEvent *event) {
    QWidget::paintEvent(event);
    QPainter p(this);
    formSurface_->paint(p);
}

const std::vector<AxisText> &Review::measuredFrameTexts() const { return measuredFrameTexts_; }

// The curves are dropped from the graph as well as wiped from the picture; otherwise the next draw
// would bring the old ones back. The canvas shows the change when Qt next repaints it.
void Review::eraseGraph(DrawingCanvas *canvas, Picture &picture, BandGraph &graph) {
    graph.clearCurves();
    graph.erase(picture);
    canvas->update();
}

void Review::drawGraph(DrawingCanvas *canvas, Picture &picture, BandGraph &graph) {
    graph.draw(picture);
    canvas->update();
}

// Settles what happens to a design that was open when the review started. kNoOpenDesign means
// there is nothing to ask; kRefused means the user declined and this window is closing; kKept
// means the user agreed but the offer to save did not end in going ahead, so the window stays and
// the design remains; kAgreed means the caller may replace it. kAgreed comes back at most once per
// activation, since later calls find openDesign_ false.
int Review::askToCloseOpenDesign() {
    if (!openDesign_) return kNoOpenDesign;
    // Without a message service nobody can be asked, so the answer counts as Cancel and the open
    // design is left alone.
    const MsgAnswer a = program_.services.messages
                            ? program_.services.messages->show("If you proceed, the currently open file will close. Ok?",
                                                               MsgButtons::OkCancel, MsgIcon::None, "File Conflict")
                            : MsgAnswer::Cancel;
    if (a != MsgAnswer::Ok) {
        // The open design stays as it was: the user chose to keep it.
        closingWithoutClearing_ = true;
        close();
        return kRefused;
    }
    // What was not saved of it is offered for saving first, as before opening another design.
    if (!saveChangesBefore(program_, "opening another design")) return kKept;
    // From here the design record belongs to the review: later clicks ask no more, and closeEvent
    // clears the record instead of leaving it to the main window.
    openDesign_ = false;
    recordTaken_ = true;
    return kAgreed;
}

// Previews a file without loading it: its contents are read, up to a size limit, and turned into
// the text of the note. No listing is added. Replacing an open design still has to be agreed
// first, and on refusal the note stays as it was.
void Review::clickFile(const QString &name) {
    const int answer = askToCloseOpenDesign();
    if (answer == kRefused || answer == kKept) return;
    if (answer == kAgreed) NewDesign(program_);
    // Declared outside the try block so that the error message can name the file. It stays empty
    // if building the path is itself what fails.
    std::string path;
    try {
        path = fileListPath(name);
        setNote(memoryChecked([&] { return previewNote(readWholeFile(path, kMaxDesignFileBytes)); }));
    } catch (const std::exception &e) {
        fileError(e.what(), path);
    }
}

// Wraps the fault's text and the path into one sentence: a description D and a path P give "D
// occurred when finding P". With no message service the fault passes without a message.
void Review::fileError(const std::string &description, const std::string &path) {
    if (program_.services.messages)
        program_.services.messages->show(description + " occurred when finding " + path, MsgButtons::Ok,
                                         MsgIcon::Information, "File Error");
}

// Loads a file into the shared design record, copies it into a new listing and draws its spectra.
// The steps run in this order: get consent for replacing the design, clear the old one if consent
// was just given, check that there is room for a listing, load, check completeness, store. A
// failure at loading or storing ends in fileError and adds no listing.
void Review::doubleClickFile(const QString &name) {
    const int answer = askToCloseOpenDesign();
    if (answer == kRefused || answer == kKept) return;
    // A load replaces the design in memory: changes made to one that the review has not taken
    // over yet are offered for saving first.
    if (answer == kNoOpenDesign && !recordTaken_ && !saveChangesBefore(program_, "opening another design")) return;
    if (answer == kAgreed) {
        DesignRecord &d = program_.design;
        d.DesignTitle.clear();
        // No file is current any more: a later Save must not write over the closed file.
        d.DesignPath.clear();
        ClearClientData(program_);
        ResetDesign(program_);
        ClearTuneData(program_);
        noteDesignOnFile(program_);  // a cleared design: nothing to save
        if (MainWindowPort *main = program_.services.mainWindow)
            main->setMainCaption(MainCaption(program_.OwnerInfo(1), d.DesignTitle));
    }
    framData_->hide();
    // The table of listings has a fixed capacity. When it is full, the function returns before
    // loading anything.
    if (state_.ListingCount >= kMaxListings) return;
    std::string path;
    try {
        state_.LoadedFileName = name.toStdString();
        path = fileListPath(name);
        std::string title;
        Integer failed = 0;
        LoadDesignFile(program_, path, title, failed);
        // The loader reports failure through a flag. Raising it as a fault sends it to the same
        // handler as the other errors. The namespace is written out because inside a widget the
        // plain name would mean QWidget's own raise, which restacks the window.
        if (failed) calyx::raise(FaultCode::FileNotFound);
        // Set as soon as the load has succeeded, before the completeness check: even a file that
        // is turned down below has already replaced the design record, so closing the window must
        // clear it.
        recordTaken_ = true;
        // A design at step 3 or lower is refused with a message and gets no listing; one at step 4
        // goes on.
        if (program_.design.ModelingStep <= 3) {
            if (program_.services.messages)
                program_.services.messages->show("The file does not contain sufficient information for review.",
                                                 MsgButtons::Ok, MsgIcon::Information, "Incomplete File");
            return;
        }
        ReviewListing listing;
        StoreListing(program_.design, state_.LoadedFileName, listing);
        // The row's texts are worked out before the count moves on, so that a fault in them
        // leaves no half listing behind.
        (void)listingRowTexts(program_.constants, listing, state_.ListingCount + 1);
        state_.ListingCount = static_cast<Integer>(state_.ListingCount + 1);
        state_.CurrentListing = state_.ListingCount;
        // The listing is moved into place under its new number, so the local copy must not be used
        // after this line. The row is then filled from the stored one.
        state_.Listings(state_.ListingCount) = std::move(listing);
        showListingRow(state_.ListingCount);
    } catch (const std::exception &e) {
        fileError(e.what(), path);
        return;
    }
    setNote("Click item in Index column to delete listing, Click in File Name column to redraw graphs, Click in "
            "WS Nr column to see detailed data.");
    drawListingSpectra(state_.CurrentListing);
}

// Rows are counted from 1 as listings are, while the table counts from 0. A missing cell is
// created white on black, with the file name column aligned left and the others centred. An
// existing cell gets new text only, so colours given by markRow or showListingRow stay.
void Review::setCell(int row, int column, const std::string &text) {
    QTableWidgetItem *item = grid_->item(row - 1, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setBackground(Qt::black);
        item->setForeground(Qt::white);
        item->setTextAlignment(column == 1 ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter);
        grid_->setItem(row - 1, column, item);
    }
    item->setText(QString::fromStdString(text));
}

void Review::showListingRow(int n) {
    // The row must exist before its cells are set, as the table does not accept items beyond its
    // last row. Setting the count to n also drops any rows below n, so rows have to be shown in
    // rising order, as removeListing does.
    grid_->setRowCount(n);
    // The current column is kept when there is one; Qt gives -1 when no cell is current, and then
    // the first column is used. Making the new row current also scrolls it into view.
    grid_->setCurrentCell(n - 1, grid_->currentColumn() < 0 ? 0 : grid_->currentColumn());
    const ReviewListing &l = state_.Listings(n);
    const auto texts = listingRowTexts(program_.constants, l, n);
    for (int c = 0; c < 6; ++c) setCell(n, c, texts[static_cast<std::size_t>(c)]);
    const Palette &palette = program_.constants.Colors;
    // Set after setCell, which guarantees that the cells exist. These two columns are coloured by
    // value: the masking level against the program's defaults, and the privacy index by its own
    // rule.
    grid_->item(n - 1, 4)->setForeground(qcolor(maskingLevelColor(l, program_.defaults, palette)));
    grid_->item(n - 1, 5)->setForeground(qcolor(privacyIndexColor(l.PrivacyIndex, palette)));
}

// Shows listing R in yellow on red and resets the other rows to white on black. It stops at the
// third column, so the value colours that showListingRow gave to the last columns survive the
// marking.
void Review::markRow(int R) {
    for (int i = 1; i <= state_.ListingCount; ++i)
        for (int c = 0; c <= 2; ++c) {
            QTableWidgetItem *item = grid_->item(i - 1, c);
            if (!item) continue;
            item->setForeground(i == R ? QColor(255, 255, 0) : QColor(Qt::white));
            item->setBackground(i == R ? QColor(255, 0, 0) : QColor(Qt::black));
        }
    grid_->setCurrentCell(R - 1, grid_->currentColumn() < 0 ? 0 : grid_->currentColumn());
}

// R counts from 1 and C from 0. Out-of-range rows are ignored before CurrentListing changes,
// because the mouse read-outs use that number to look up a listing. Columns beyond the third
// select the listing for the read-outs but redraw nothing.
void Review::clickGrid(int R, int C) {
    if (state_.ListingCount == 0) return;
    if (R < 1 || R > state_.ListingCount) return;
    state_.CurrentListing = R;
    switch (C) {
    case 0: removeListing(R); break;
    case 1:
        markRow(R);
        drawListingSpectra(R);
        break;
    case 2:
        markRow(R);
        // The details are filled before the frame is shown, so it never appears with the previous
        // listing's values. This call also sets the face pictures' paths, which drawOfficePlan
        // reads, so it has to come before that one.
        showListingDetails(R);
        framData_->move(px(50), 0);
        framData_->setTitle(QString::fromStdString("File " + state_.Listings(R).ListingFileName));
        framData_->show();
        framData_->raise();
        drawListingSpectra(R);
        drawOfficePlan(R);
        break;
    default: break;
    }
}

// deleteListing changes the stored listings and reports what happened; this function brings the
// table and graphs into line. If the only listing went, its row is blanked but kept. If the last
// of several went, say the third, the table is cut to two rows and listing 2 is drawn. Otherwise
// the rows are written again, since the listings after the gap have new numbers.
void Review::removeListing(int R) {
    switch (deleteListing(state_, R)) {
    case DeleteOutcome::EmptiedOnlyListing:
        for (int c = 0; c < 6; ++c) setCell(1, c, "");
        eraseGraph(picTL_, tlPicture_, tlGraph_);
        eraseGraph(picSpec_, specPicture_, specGraph_);
        break;
    case DeleteOutcome::RemovedLast:
        grid_->setRowCount(R - 1);
        drawListingSpectra(R - 1);
        break;
    case DeleteOutcome::MovedUp:
        grid_->setRowCount(state_.ListingCount);
        for (int k = 1; k <= state_.ListingCount; ++k) showListingRow(k);
        break;
    }
}

void Review::drawListingSpectra(int n) {
    // The limit is the capacity of the table of listings, not the number in use, so this guards
    // the lookup below; callers pass the number of a listing that exists.
    if (n < 1 || n > kMaxListings) return;
    // The read-outs belong to the curves drawn before. Emptied, they show nothing until the
    // pointer moves over a graph again.
    boxLevel_->clear();
    boxLevel1_->clear();
    boxLevel2_->clear();
    const Palette &palette = program_.constants.Colors;
    const ReviewListing &l = state_.Listings(n);
    // Curves add up in a graph, so the old ones are removed before the new one is added. The
    // second graph carries two, background and masking, on one grid.
    tlGraph_.clearCurves();
    tlGraph_.addCurve(l.ModelAttenuation, kYellow);
    drawGraph(picTL_, tlPicture_, tlGraph_);
    specGraph_.clearCurves();
    specGraph_.addCurve(l.ModelBackground, palette.LightRedColor);
    specGraph_.addCurve(l.ModelMasking, kGreen);
    drawGraph(picSpec_, specPicture_, specGraph_);
}

// Fills the measurement frame for listing n: first the axis texts on the grey surface, then one
// curve in each graph. showListingDetails calls it when the details say there is something
// measured to draw.
void Review::drawMeasuredSpectra(int n) {
    const ReviewListing &l = state_.Listings(n);
    const auto width = textWidthTwips(picMeasFram_->font());
    measuredFrameTexts_ =
        bandAxisTexts(reviewAxisLayout(), measTLGraph_.grid, program_.constants, 240, 45, 3132, 1752, width);
    const auto spec =
        bandAxisTexts(reviewAxisLayout(), measSpecGraph_.grid, program_.constants, 3720, 45, 3132, 1752, width);
    measuredFrameTexts_.insert(measuredFrameTexts_.end(), spec.begin(), spec.end());
    // This runs anew for each listing shown, so the surface is cleared before printing or the
    // texts would pile up on it.
    measFrame_.Cls();
    printTexts(measFrame_, measuredFrameTexts_);
    picMeasFram_->update();
    measTLGraph_.clearCurves();
    measTLGraph_.addCurve(l.MeasAttenuation, kYellow);
    drawGraph(picMeasTL_, measTLPicture_, measTLGraph_);
    measSpecGraph_.clearCurves();
    measSpecGraph_.addCurve(l.MeasMasking, kGreen);
    drawGraph(picMeasSpec_, measSpecPicture_, measSpecGraph_);
}

namespace {
// Looks the label up by name among the root's descendants, however deeply nested, which is why the
// details frame alone serves as root for the fields in its inner frames. A name that is not found
// is passed over without effect.
void setText(QWidget *root, const char *name, const std::string &text) {
    if (auto *l = root->findChild<QLabel *>(name)) l->setText(QString::fromStdString(text));
}
void setShown(QWidget *root, const char *name, bool shown) {
    if (auto *w = root->findChild<QWidget *>(name)) w->setVisible(shown);
}
}  // namespace

void Review::loadFacePicture(QLabel *icon, const std::string &path) {
    // A missing or unreadable picture leaves the icon empty; the plan is drawn all the same.
    const auto slash = path.find_last_of('/');
    // The path is cut at its last slash: "pictures/face.bmp" becomes the folder "pictures" and the
    // file "face.bmp". A path with no slash, such as an empty one before any picture has been
    // chosen, clears the icon.
    icon->setPixmap(slash == std::string::npos ? QPixmap()
                                               : folderPicture(path.substr(0, slash), path.substr(slash + 1)));
}

// Copies the prepared texts and visibility flags into the fields of the details frame. It may run
// while that frame is hidden: Qt remembers each child's visibility and applies it when the frame
// is shown.
void Review::showListingDetails(int n) {
    const ReviewListing &l = state_.Listings(n);
    const ListingDetails v = listingDetails(program_, l);
    QWidget *f = framData_;
    setText(f, "DatClient", v.DatClient);
    setText(f, "DatProject", v.DatProject);
    setText(f, "DatWS", v.DatWS);
    setText(f, "DatCrit", v.DatCrit);
    for (const char *name : {"LabRB", "DatRB", "LabRM", "DatRM"}) setShown(f, name, v.radiiVisible);
    if (v.radiiVisible) {
        setText(f, "DatRB", v.DatRB);
        setText(f, "DatRM", v.DatRM);
    }
    setShown(f, "DatLight", v.lightVisible);
    setShown(f, "DatGrille", v.grilleVisible);
    // Pairs each field name with a pointer to its text, so that one loop fills them. The pointers
    // refer to v, which lives to the end of the function. LabPanHt is a caption, not a value, and
    // is set here because its wording comes with the details.
    const std::pair<const char *, const std::string *> texts[] = {
        {"DatCMfr", &v.DatCMfr},       {"DatCModel", &v.DatCModel},     {"DatCNRC", &v.DatCNRC},
        {"DatCSTC", &v.DatCSTC},       {"DatPMFr", &v.DatPMFr},         {"DatPModel", &v.DatPModel},
        {"DatPNRC", &v.DatPNRC},       {"DatPSTC", &v.DatPSTC},         {"DatWMfr", &v.DatWMfr},
        {"DatWModel", &v.DatWModel},   {"DatWSTC", &v.DatWSTC},         {"DatFNRC", &v.DatFNRC},
        {"DatClosed", &v.DatClosed},   {"DatOpen", &v.DatOpen},         {"DatCost", &v.DatCost},
        {"DatTalkX", &v.DatTalkX},     {"DatTalkY", &v.DatTalkY},       {"DatTalkZ", &v.DatTalkZ},
        {"DatFace", &v.DatFace},       {"DatListX", &v.DatListX},       {"DatListY", &v.DatListY},
        {"DatListZ", &v.DatListZ},     {"DatLFace", &v.DatLFace},       {"DatSuspended", &v.DatSuspended},
        {"DatStructural", &v.DatStructural}, {"DatTalkLeng", &v.DatTalkLeng}, {"DatListLeng", &v.DatListLeng},
        {"DatWidth", &v.DatWidth},     {"LabPanHt", &v.LabPanHt},       {"DatPanHt", &v.DatPanHt},
    };
    for (const auto &[name, text] : texts) setText(f, name, *text);
    // The makers' and products' names come from the tables and may be longer than their boxes:
    // each shows whole or ends in "…", with the whole name as its tip.
    for (const char *name : {"DatCMfr", "DatCModel", "DatPMFr", "DatPModel", "DatWMfr", "DatWModel"})
        if (auto *l = f->findChild<QLabel *>(name)) setLabelTextToFit(l, l->text());
    // The path is kept in the review's state and not just used, as drawOfficePlan loads the icons
    // from there again.
    if (v.talkerPicture) {
        state_.TalkerFacePicture = joinPath(program_.folder, *v.talkerPicture);
        loadFacePicture(picTalkPlan_, state_.TalkerFacePicture);
    }
    if (v.listenerPicture) {
        state_.ListenerFacePicture = joinPath(program_.folder, *v.listenerPicture);
        loadFacePicture(picListPlan_, state_.ListenerFacePicture);
    }
    setShown(f, "LabGap", v.gapVisible);
    setShown(f, "DatGap", v.gapVisible);
    setText(f, "DatGap", v.DatGap);
    cmdShowMeas_->setVisible(v.measButtonVisible);
    if (v.measButtonVisible) {
        for (const char *name : {"DatSTC", "DatAC"}) {
            // The lookup's result is used directly, so both names must be ones given to fields in
            // buildDetails.
            f->findChild<QWidget *>(name)->setEnabled(v.measFieldsEnabled);
        }
        setText(f, "DatSTC", v.DatSTC);
        setText(f, "DatAC", v.DatAC);
        setShown(f, "LabMeasNote", v.measNoteVisible);
        if (v.drawMeasured) drawMeasuredSpectra(n);
    }
}

void Review::drawOfficePlan(int n) {
    const ReviewListing &l = state_.Listings(n);
    planPicture_.Cls();
    // The icons' sizes in plan units: 132 twips of a plan 2847 by 1752 twips wide and high.
    const double iconW = 132.0 * 312.0 / 2847.0, iconH = 132.0 * 192.0 / 1752.0;
    // Here the free function of the same name does the geometry and returns rectangles and icon
    // positions; without the namespace the call would find this member function instead. The
    // rectangles are drawn in the order given.
    const PlanDrawing plan =
        calyx::drawOfficePlan(l, program_.design, program_.constants.Colors, state_.Origins, iconW, iconH);
    for (const PlanRect &r : plan.rects)
        planPicture_.box(static_cast<float>(r.x1), static_cast<float>(r.y1), static_cast<float>(r.x2),
                         static_cast<float>(r.y2), r.color);
    picPlan_->update();
    const auto toPixels = [this](double x, double y) { return picPlan_->toPixels(QPointF(x, y)).toPoint(); };
    picTalkPlan_->move(toPixels(plan.talkerLeft, plan.talkerTop));
    picListPlan_->move(toPixels(plan.listenerLeft, plan.listenerTop));
    // The positions are kept as properties in whole plan units; the cast drops any fraction, so
    // 14.7 is stored as 14.
    picTalkPlan_->setProperty("planLeft", static_cast<qlonglong>(plan.talkerLeft));
    picTalkPlan_->setProperty("planTop", static_cast<qlonglong>(plan.talkerTop));
    picListPlan_->setProperty("planLeft", static_cast<qlonglong>(plan.listenerLeft));
    picListPlan_->setProperty("planTop", static_cast<qlonglong>(plan.listenerTop));
    loadFacePicture(picTalkPlan_, state_.TalkerFacePicture);
    loadFacePicture(picListPlan_, state_.ListenerFacePicture);
    // Keeps both icons above their sibling widgets on the plan.
    picTalkPlan_->raise();
    picListPlan_->raise();
}

// The box is first slid to the band under the pointer at its old height, which happens even with
// no listing. With one, it is then moved again to the height that belongs to the band's value and
// given that value as text.
void Review::moveOverModelGraph(double x) {
    const int b = bandUnder(x);
    place(picTL_, boxLevel_, readoutLeft(b), boxLevel_->property("graphTop").toDouble());
    if (state_.CurrentListing == 0) return;
    const float v = state_.Listings(state_.CurrentListing).ModelAttenuation(b);
    place(picTL_, boxLevel_, readoutLeft(b), readoutTop(v, 10, 10));
    boxLevel_->setText(QString::fromStdString(readoutCaption(v)));
}

void Review::moveOverSpectrumGraph(double x) {
    const int b = bandUnder(x);
    place(picSpec_, boxLevel1_, readoutLeft(b), boxLevel1_->property("graphTop").toDouble());
    place(picSpec_, boxLevel2_, readoutLeft(b), boxLevel2_->property("graphTop").toDouble());
    if (state_.CurrentListing == 0) return;
    const ReviewListing &l = state_.Listings(state_.CurrentListing);
    // The first box reads the masking curve and the second the background curve. Both heights are
    // worked out with the same scale figures because the curves share one graph.
    place(picSpec_, boxLevel1_, readoutLeft(b), readoutTop(l.ModelMasking(b), 0, 24));
    boxLevel1_->setText(QString::fromStdString(readoutCaption(l.ModelMasking(b))));
    place(picSpec_, boxLevel2_, readoutLeft(b), readoutTop(l.ModelBackground(b), 0, 24));
    boxLevel2_->setText(QString::fromStdString(readoutCaption(l.ModelBackground(b))));
}

// Serves both measured graphs. Which canvas was passed decides whether the attenuation or the
// masking value is read and which scale offset sets the box's height, so the box passed must
// belong to that canvas.
void Review::moveOverMeasuredGraph(DrawingCanvas *graph, QLabel *box, double x) {
    const int b = bandUnder(x);
    place(graph, box, readoutLeft(b), box->property("graphTop").toDouble());
    if (state_.CurrentListing == 0) return;
    const ReviewListing &l = state_.Listings(state_.CurrentListing);
    const bool attenuation = graph == picMeasTL_;
    const float v = attenuation ? l.MeasAttenuation(b) : l.MeasMasking(b);
    place(graph, box, readoutLeft(b), readoutTop(v, attenuation ? 10 : 5, 24));
    box->setText(QString::fromStdString(readoutCaption(v)));
}

void Review::mouseMoveEvent(QMouseEvent *event) {
    // Moves that a child ignores are passed up to the window, so the test makes sure the pointer
    // is over bare form. A move over a graph must not wipe the value just shown there.
    if (!childAt(event->position().toPoint())) {
        boxLevel_->clear();
        boxLevel1_->clear();
        boxLevel2_->clear();
    }
    QWidget::mouseMoveEvent(event);
}

// Only watches: the event goes on to the base class, so the table still receives its focus as
// usual.
bool Review::eventFilter(QObject *watched, QEvent *event) {
    if (watched == grid_ && event->type() == QEvent::FocusIn)
        setNote("Click item in Index column to delete listing.  Click in File Name column to redraw graphs.  "
                "Click in WS Nr column to see details.");
    return QWidget::eventFilter(watched, event);
}

// The namespace picks the shared printing function; the plain name would make this member call
// itself.
void Review::printForm() { calyx::printForm(this, labNote_, program_); }

void Review::closeEvent(QCloseEvent *event) {
    // The record is cleared when the review has taken it over, by agreement or by loading a file,
    // so that the main window does not go on with the last reviewed file as its current design. A
    // design the user chose to keep is left untouched.
    if (recordTaken_ && !closingWithoutClearing_) {
        DesignRecord &d = program_.design;
        d.DesignTitle.clear();
        d.DesignPath.clear();
        ClearClientData(program_);
        ResetDesign(program_);
        ClearTuneData(program_);
        noteDesignOnFile(program_);  // no design and no file: nothing to save
    }
    // Undoes the disabling done in activate and lies outside the condition, so the main window
    // becomes usable again whether or not the record was cleared.
    setMainWindowEnabled(program_, true);
    event->accept();
}

}  // namespace calyx
