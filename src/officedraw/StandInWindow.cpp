/*
 * Hosts the plan, elevation and sketch in one window and lets a sample design be picked by office
 * type. A change in the type box builds a sample and passes it to showDesign, which stores it in
 * the drawing object, has it redraw and then repaints the three canvases. The window is also the
 * drawing object's set of controls: captions, enabled states and check marks come back through the
 * overridden methods and land in the widgets made by the constructor.
 */
#include "officedraw/StandInWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace calyx {

// Starts from one common design and varies the gap, panel heights and doors by type, which is
// expected to be 1 to 12.
DrawingDesign sampleDrawingDesign(int officeType) {
    DrawingDesign d;
    d.TempOfficeType = static_cast<Integer>(officeType);
    d.TempTalkerLength = 96;
    d.TempListenerLength = 96;
    d.TempTalkerWidth = 96;
    d.TempLeftGapWidth = (officeType == 2 || officeType == 3 || officeType == 5) ? 12 : 0;
    // Entry 0 is a filler, because panel heights are numbered from 1 to 7.
    const Integer heights[8] = {0, 60, 60, 48, 64, 60, 48, 60};
    for (int k = 1; k <= 7; ++k) d.TempPanelHeights(k) = heights[k];
    d.TempSuspendedCeiling = true;
    d.TempSuspendedHeight = 108;
    d.TempStructuralHeight = 144;
    d.TempCeilingNRC = 0.85f;
    // Type 6 replaces the heights set above and copies the suspended height, so this must stay
    // below both assignments.
    if (officeType == 6)
        for (int k = 1; k <= 7; ++k) {
            d.TempPanelHeights(k) = 60;
            d.TempClearHeights(k) = d.TempSuspendedHeight;
        }
    d.TempWindowWalls(2) = true;
    d.TempWindowWalls(3) = true;
    d.TempTalkerX = 48, d.TempTalkerY = 48, d.TempTalkerHeight = 48, d.TempTalkerFacing = 1;
    d.TempListenerX = 48, d.TempListenerY = 48, d.TempListenerHeight = 48, d.TempListenerFacing = 1;
    d.TempBookShelves = true;
    d.TempLightFixture = true;
    d.TempLightType = 2;
    d.TempLightX = -48;
    d.TempLightY = 48;
    d.TempGrilles = true;
    d.TempTalkerGrilleX = 36, d.TempTalkerGrilleY = 24;
    d.TempListenerGrilleX = 60, d.TempListenerGrilleY = 72;
    // Types 9 and 12 close both offices, 7 and 10 only the talker's, 8 and 11 only the listener's.
    const bool talkerClosed = officeType == 7 || officeType == 9 || officeType == 10 || officeType == 12;
    const bool listenerClosed = officeType == 8 || officeType == 9 || officeType == 11 || officeType == 12;
    // The two sides use different codes on purpose of coverage: the sketch fills a door with code
    // 2 and leaves an opening with code 3, so type 9 shows both forms.
    d.TempTalkerDoor = talkerClosed ? 2 : 1;
    d.TempListenerDoor = listenerClosed ? 3 : 1;
    d.TempTalkerDoorDistance = 12;
    d.TempListenerDoorDistance = 12;
    return d;
}

// The drawing object receives this window as its controls while the widget pointers are still
// null. Its calls to setCaption, check and the others may therefore come only after the body has
// created the labels and boxes.
DrawingStandIn::DrawingStandIn(const Constants &constants, const std::string &programFolder, QWidget *parent)
    : QWidget(parent),
      bitmaps_(std::make_unique<BitmapStore>(programFolder)),
      drawing_(std::make_unique<OfficeDrawing>(constants, programFolder, *this)) {
    setObjectName("DrawingStandIn");
    setWindowTitle("Office drawings");
    drawing_->DefaultHallWidth = 60;
    // Each canvas is tied to a picture owned by drawing_ and to the shared bitmap store, so both
    // must exist before this point.
    plan_ = new DrawingCanvas(drawing_->views.PicPlan, bitmaps_.get(), this);
    vert_ = new DrawingCanvas(drawing_->views.PicVert, bitmaps_.get(), this);
    office_ = new DrawingCanvas(drawing_->views.PicOffice, bitmaps_.get(), this);
    for (DrawingCanvas *c : {plan_, vert_, office_}) c->setFixedSize(c->sizeHint() * 2);

    type_ = new QComboBox(this);
    type_->setObjectName("CmbType");
    for (int t = 1; t <= 12; ++t) type_->addItem(QString::number(t));
    note_ = new QLabel(this);
    note_->setObjectName("LabNote");
    talkFace_ = new QLabel(this);
    talkFace_->setObjectName("LabTalkFace");
    listFace_ = new QLabel(this);
    listFace_->setObjectName("LabListFace");
    // Room for the longest facing from the start, so a grab right after a redraw shows it.
    for (QLabel *l : {talkFace_, listFace_})
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance("135 Degrees Right") + 8);
    const char *wallCaptions[4] = {"Left Wall is Window", "Far Wall is Window", "Right Wall is Window",
                                   "Structure High"};
    // Object names count from 1 while the array counts from 0: wall_[0] is ChkWall(1).
    for (int i = 0; i < 4; ++i) {
        wall_[i] = new QCheckBox(QString::fromLatin1(wallCaptions[i]), this);
        wall_[i]->setObjectName(QStringLiteral("ChkWall(%1)").arg(i + 1));
    }
    wall_[3]->setToolTip("Have walls extend to structural ceiling");
    book_ = new QCheckBox("Add Closed Book Shelves", this);
    book_->setObjectName("ChkBook");
    light_ = new QCheckBox("Light", this);
    light_->setObjectName("ChkLight");

    auto *views = new QGridLayout;
    views->addWidget(plan_, 0, 0);
    views->addWidget(vert_, 1, 0);
    views->addWidget(office_, 0, 1, 2, 1);
    auto *options = new QHBoxLayout;
    options->addWidget(type_);
    for (QCheckBox *b : wall_) options->addWidget(b);
    options->addWidget(book_);
    options->addWidget(light_);
    options->addStretch();
    auto *faces = new QHBoxLayout;
    faces->addWidget(new QLabel("Talker:", this));
    faces->addWidget(talkFace_);
    faces->addSpacing(20);
    faces->addWidget(new QLabel("Listener:", this));
    faces->addWidget(listFace_);
    faces->addStretch();
    auto *top = new QVBoxLayout(this);
    top->addWidget(note_);
    top->addLayout(views);
    top->addLayout(faces);
    top->addLayout(options);

    // Connected only after the type box is filled, since adding the first item selects it and
    // would otherwise draw at once. Index 0 stands for type 1.
    connect(type_, &QComboBox::currentIndexChanged, this,
            [this](int index) { showDesign(sampleDrawingDesign(index + 1)); });
}

DrawingStandIn::~DrawingStandIn() = default;

void DrawingStandIn::showDesign(const DrawingDesign &design) {
    OfficeDrawing &d = *drawing_;
    // A type outside 1 to 12 leaves the box as it is, but the design is still drawn.
    if (design.TempOfficeType >= 1 && design.TempOfficeType <= 12) {
        // Without the blocker, moving the box would fire the handler above and draw the sample of
        // that type, through a nested call, before the design given here.
        const QSignalBlocker quiet(type_);
        type_->setCurrentIndex(design.TempOfficeType - 1);
    }
    // The design has to be in place before the constants, scales and drawing are worked out.
    d.design = design;
    d.SetSketchConstants();
    d.SetScales();
    d.PickType();
    for (DrawingCanvas *c : {plan_, vert_, office_}) c->update();
}

// The base class handles the caption first, then the label shows it. Anything other than LabNote
// or LabTalkFace goes to the listener's label.
void DrawingStandIn::setCaption(Label label, const std::string &text) {
    DrawingControls::setCaption(label, text);
    QLabel *l = label == LabNote ? note_ : label == LabTalkFace ? talkFace_ : listFace_;
    l->setText(QString::fromStdString(text));
}

// The index must be 1 to 4, as in the object names; it is not checked before the array is read.
void DrawingStandIn::setWallOptionEnabled(int index, bool enabled) {
    DrawingControls::setWallOptionEnabled(index, enabled);
    wall_[index - 1]->setEnabled(enabled);
}

// Only ever sets a mark. Any box other than ChkBook is taken as the light.
void DrawingStandIn::check(Box box) {
    DrawingControls::check(box);
    (box == ChkBook ? book_ : light_)->setChecked(true);
}

// Reads the widget itself, so a mark the user has changed by hand counts the next time the drawing
// asks.
bool DrawingStandIn::isChecked(Box box) const { return (box == ChkBook ? book_ : light_)->isChecked(); }

}  // namespace calyx
