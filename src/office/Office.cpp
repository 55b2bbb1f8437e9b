/*
 * Shows the office design in Qt widgets, while the editor object holds the state and makes the
 * decisions. The build functions make the widgets and add mirrors, functions that copy a control's
 * state onto its widget. Input travels the other way: a signal or filtered event calls run, which
 * calls an editor handler and then refresh; refresh plays the mirrors, repaints the canvases,
 * moves the focus and closes the window if the editor asks for it. What a widget shows therefore
 * lasts until the next refresh unless the editor has taken it over. Mirrors and handlers refer
 * directly to the editor's controls, which must outlive them.
 */
#include "office/Office.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>

#include "core/Fault.h"
#include "core/Program.h"
#include "office/OfficeEditor.h"
#include "officedraw/DrawingCanvas.h"
#include "officedraw/PictureRenderer.h"
#include "windowkit/ActivationWatch.h"
#include "windowkit/Controls.h"
#include "windowkit/EntryChoice.h"
#include "windowkit/FieldFilter.h"
#include "windowkit/Overlay.h"
#include "windowkit/TextFit.h"
#include "windowkit/WindowUtils.h"

namespace calyx {

// The outline of a marker being dragged over the plan, drawn over the plan's canvas.
class DragOutline : public QWidget {
public:
    explicit DragOutline(QWidget *parent) : QWidget(parent) {
        // Lets the pointer through to the plan beneath, whose event filter follows the drag; while
        // it is shown, the outline covers the whole plan.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }
    // In this widget's pixels, which are also the plan canvas's, because planMouse lays the
    // outline over the canvas's full area.
    QRectF box;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // A one-pixel pen puts the right and bottom lines just beyond the rectangle, so it is
        // drawn one pixel smaller to keep them inside the box.
        p.drawRect(box.adjusted(0, 0, -1, -1));
    }
};

namespace {

// Makes the widgets of the editor's controls and the functions that mirror them.
struct Make {
    // A Make is local to the build function that creates it and is gone when that function
    // returns. The signal handlers therefore copy run and the editor's address, and mirrors and
    // handlers alike refer to the controls themselves; a lambda that captured this object would be
    // left with a dangling pointer.
    std::vector<std::function<void()>> &mirrors;
    std::function<void(const std::function<void()> &)> run;
    OfficeEditor &e;

    // The control's name becomes the widget's object name, and other code depends on it: refresh
    // finds the widget to focus by that name, and eventFilter and materialEvent tell their fields
    // apart by it. Renaming a control in the editor can break those matches.
    void common(QWidget *w, const ControlBase &c) {
        w->setObjectName(qs(c.name));
        mirrors.push_back([w, &c] {
            w->setVisible(c.visible);
            w->setEnabled(c.enabled);
        });
    }

    QLabel *text(QWidget *parent, const char *caption, int l, int t, int w, int h,
                 Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
        auto *label = new QLabel(QString::fromLatin1(caption), parent);
        label->setAlignment(align);
        placeAt(label, l, t, w, h);
        return label;
    }

    QLabel *label(TextLabel &c, QWidget *parent, int l, int t, int w, int h,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
        auto *label = new QLabel(parent);
        label->setAlignment(align);
        placeAt(label, l, t, w, h);
        common(label, c);
        mirrors.push_back([label, &c] { label->setText(qs(c.text)); });
        return label;
    }

    QPushButton *button(Button &c, QWidget *parent, int l, int t, int w, int h, std::function<void()> onClick) {
        auto *b = new QPushButton(qs(c.caption), parent);
        b->setToolTip(qs(c.toolTip));
        b->setAutoDefault(false);
        placeAt(b, l, t, w, h);
        common(b, c);
        mirrors.push_back([b, &c] { b->setText(qs(c.caption)); });
        // The click goes through run, so that a Fault from the handler is caught and the widgets
        // are brought up to date afterwards.
        QObject::connect(b, &QPushButton::clicked, b, [r = run, onClick] { r(onClick); });
        return b;
    }

    QScrollBar *bar(ScrollBar &c, QWidget *parent, int l, int t, int w, int h) {
        auto *b = new QScrollBar(Qt::Horizontal, parent);
        placeAt(b, l, t, w, h);
        common(b, c);
        b->setSingleStep(1);
        mirrors.push_back([b, &c] {
            // Without the blocker, setting the range or value would emit valueChanged, as if the
            // user had moved the bar.
            const QSignalBlocker quiet(b);
            // The range goes first because setValue clamps to the range in force: with Qt's
            // initial 0 to 99, a value of 120 would be shown as 99.
            b->setRange(c.min, c.max);
            b->setPageStep(c.largeChange);
            b->setValue(c.value);
        });
        OfficeEditor *editor = &e;
        QObject::connect(b, &QScrollBar::valueChanged, b,
                         [r = run, editor, &c](int v) { r([editor, &c, v] { editor->set(c, v); }); });
        return b;
    }

    QCheckBox *check(CheckBox &c, QWidget *parent, int l, int t, int w, int h) {
        auto *b = new QCheckBox(qs(c.caption), parent);
        placeAt(b, l, t, w, h);
        common(b, c);
        mirrors.push_back([b, &c] {
            const QSignalBlocker quiet(b);
            b->setChecked(c.checked);
        });
        OfficeEditor *editor = &e;
        // Listens to clicked and not to toggled, because setChecked emits toggled as well, while
        // clicked stays with the user's own action.
        QObject::connect(b, &QCheckBox::clicked, b,
                         [r = run, editor, &c](bool on) { r([editor, &c, on] { editor->set(c, on); }); });
        return b;
    }

    // The option buttons of a group, one under the other (or side by side).
    std::vector<QRadioButton *> options(OptionGroup &c, QWidget *parent, int l, int t, int w, int h, int stepX,
                                        int stepY) {
        std::vector<QRadioButton *> buttons;
        auto *group = new QButtonGroup(parent);
        group->setExclusive(false);  // the editor decides which one is selected
        // Numbers start at 1 in the object names, in the group's ids and in the comparison with
        // selected, and these must agree. A selected value of 0 leaves the whole group unmarked.
        // That works because the exclusive modes are off: Qt refuses to uncheck the checked button
        // of an exclusive set.
        for (size_t i = 0; i < c.captions.size(); ++i) {
            auto *b = new QRadioButton(qs(c.captions[i]), parent);
            b->setObjectName(qs(c.name + "(" + std::to_string(i + 1) + ")"));
            b->setAutoExclusive(false);
            placeAt(b, l + stepX * static_cast<int>(i), t + stepY * static_cast<int>(i), w, h);
            group->addButton(b, static_cast<int>(i + 1));
            buttons.push_back(b);
        }
        mirrors.push_back([buttons, &c] {
            for (size_t i = 0; i < buttons.size(); ++i) {
                const QSignalBlocker quiet(buttons[i]);
                buttons[i]->setChecked(c.selected == static_cast<int>(i + 1));
                buttons[i]->setEnabled(c.enabled);
            }
        });
        OfficeEditor *editor = &e;
        QObject::connect(group, &QButtonGroup::idClicked, group,
                         [r = run, editor, &c](int id) { r([editor, &c, id] { editor->click(c, id); }); });
        return buttons;
    }

    QGroupBox *frame(Frame &c, QWidget *parent) {
        auto *g = new QGroupBox(qs(c.caption), parent);
        // A frame that opens over others hides what lies under it.
        g->setAutoFillBackground(true);
        placeAt(g, c.left, c.top, c.width, c.height);
        common(g, c);
        // Place and size are taken from the control again at each refresh, so a placeAt made
        // elsewhere does not last unless the control holds the same numbers. Raising the visible
        // frames in mirror order leaves the one built last on top among frames with the same
        // parent.
        mirrors.push_back([g, &c] {
            g->setTitle(qs(c.caption));
            placeAt(g, c.left, c.top, c.width, c.height);
            if (c.visible) g->raise();
        });
        return g;
    }

    // An up-down pair: the upper button adds an inch, the lower one takes one away.
    void upDown(UpDown &c, QWidget *parent, int l, int t, std::function<void(bool)> click) {
        // The two buttons, 165 high each, stand one above the other, and holding one down repeats
        // its click. No mirror is added, so the pair takes no visible or enabled state from its
        // control and is shown or hidden with the frame around it.
        for (const bool up : {true, false}) {
            auto *b = new QToolButton(parent);
            b->setObjectName(qs(c.name + (up ? "Up" : "Down")));
            b->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
            b->setAutoRepeat(true);
            placeAt(b, l, up ? t : t + 165, 255, 165);
            QObject::connect(b, &QToolButton::clicked, b, [r = run, click, up] { r([click, up] { click(up); }); });
        }
    }
};

}  // namespace

// The editor works on a state that the program keeps, so the snapshot and the ceiling data choice
// outlast the window. The order in the body matters: build needs the editor and the bitmap store,
// and it writes frame sizes into the editor's controls before Load runs. Load does not go through
// run, so no refresh follows it here; the widgets take on the loaded state at the first
// activation.
Office::Office(Program &program, QWidget *parent)
    : QWidget(parent, kFixedWindowFlags),
      program_(program),
      editor_(std::make_unique<OfficeEditor>(program, program.windowStates.get<OfficeWindowState>())),
      bitmaps_(std::make_unique<BitmapStore>(program.folder)) {
    setObjectName("Office");
    setWindowTitle("Office Design");
    setFont(windowFont());
    editor_->beep = [] { QApplication::beep(); };
    build();
    editor_->Load();
    new ActivationWatch(this, [this] { Activate(); });
}

// Defined here, where OfficeEditor is a complete type, because a unique_ptr needs the full type to
// destroy what it holds.
Office::~Office() = default;

// Locks the main window while this one is in use; closeEvent unlocks it again once the closing is
// accepted.
void Office::Activate() {
    setMainWindowEnabled(program_, false);
    run([this] { editor_->Activate(); });
}

void Office::run(const std::function<void()> &handler) {
    // While the mirrors play, a widget may still raise signals or events. They stem from the
    // editor's state and not from the user, so they are dropped here instead of being handled and
    // starting another refresh.
    if (refreshing_) return;
    try {
        handler();
    } catch (const Fault &fault) {
        // A value that does not fit where it goes stops the handler; the window stays usable.
        if (program_.services.messages) program_.services.messages->critical(fault.description(), "Program Error");
    }
    // Reached after a Fault as well, so the widgets show whatever the handler had changed before
    // it stopped.
    refresh();
}

void Office::refresh() {
    refreshing_ = true;
    setWindowTitle(qs(editor_->Caption.empty() ? std::string("Office Design") : editor_->Caption));
    // The mirrors run in the order in which they were added. The line below overrides the
    // visibility that the sketch's own mirror has just set, so it has to stay after this loop.
    for (const auto &mirror : mirrors_) mirror();
    // The sketch gives way to the type pictures while a type is being chosen.
    sketch_->setVisible(!editor_->PicWS(1).visible);
    // A change in the drawing changes no property of the widgets, so the canvases are told to
    // repaint at each refresh.
    for (DrawingCanvas *c : {plan_, vert_, sketch_}) c->update();
    // Cleared before the focus moves, because the focus events that setFocus causes have to reach
    // the editor through run, which drops calls while the flag is set.
    refreshing_ = false;
    if (!editor_->focusRequest.empty()) {
        if (auto *w = findChild<QWidget *>(qs(editor_->focusRequest))) w->setFocus();
        editor_->focusRequest.clear();
    }
    // A handler asks for closing by setting closed. The close event then finds it set and does not
    // call Unload, and the visibility test leaves a window that is already hidden alone.
    if (editor_->closed && isVisible()) close();
}

void Office::closeEvent(QCloseEvent *event) {
    // With closed unset the request comes from outside the editor, for example from the title bar.
    // Unload may refuse, and closes also stays false when Unload stops with a Fault; either way
    // the window stays open and the main window stays locked.
    if (!editor_->closed) {
        bool closes = false;
        run([this, &closes] { closes = editor_->Unload(); });
        if (!closes) {
            event->ignore();
            return;
        }
    }
    setMainWindowEnabled(program_, true);
    event->accept();
}

// ---- building the window ------------------------------------------------------------------------

void Office::build() {
    // Qt stacks a later child above its earlier siblings, so the views come first and the frames
    // that open over them last. The order of these calls also fixes the order in which the mirrors
    // play.
    buildViews();
    buildPanelFrames();
    buildOfficeFrames();
    buildPositionFrames();
    buildButtons();
    buildTypeChoice();
    buildPopups();
    buildQuick();
}

void Office::buildTypeChoice() {
    OfficeEditor &e = *editor_;
    Make m{mirrors_, [this](const std::function<void()> &h) { run(h); }, e};
    for (int i = 1; i <= 6; ++i) {
        PictureBox &pic = e.PicWS(i);
        auto *label = new QLabel(this);
        label->setObjectName(qs(pic.name));
        label->setFrameShape(QFrame::Box);
        label->setAlignment(Qt::AlignCenter);
        label->setToolTip("Click on picture for description");
        label->setScaledContents(true);
        // A QLabel has no signal for a click, so eventFilter catches the press and knows the
        // picture by its object name.
        label->installEventFilter(this);
        placeAt(label, pic.left, pic.top, pic.width, pic.height);
        BitmapStore *bitmaps = bitmaps_.get();
        // The picture is looked up by file name at each refresh, so the editor can exchange it by
        // changing pic.file.
        mirrors_.push_back([label, &pic, bitmaps] {
            label->setVisible(pic.visible);
            // A picture that cannot be read leaves an empty place.
            const QImage &image = bitmaps->image(pic.file);
            label->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
        });
        m.button(e.CmdPick(i), this, pic.left - 540, pic.top + 840, 460, 420, [&e, i] { e.CmdPick_Click(i); });
    }
}

void Office::buildViews() {
    OfficeEditor &e = *editor_;
    OfficeViews &v = e.drawing.views;
    // Pairs a drawing with the frame control that gives its place. The position is read once,
    // here, and the visibility again at each refresh.
    auto canvas = [this](Picture &view, Frame &f) {
        auto *c = new DrawingCanvas(view, bitmaps_.get(), this);
        placeAt(c, f.left, f.top, f.width, f.height);
        mirrors_.push_back([c, &f] { c->setVisible(f.visible); });
        return c;
    };
    sketch_ = canvas(v.PicOffice, e.PicOffice);
    plan_ = canvas(v.PicPlan, e.PicPlan);
    vert_ = canvas(v.PicVert, e.PicVert);
    plan_->installEventFilter(this);
    // Without tracking, Qt sends moves just while a button is held, which is all that dragging a
    // marker needs.
    plan_->setMouseTracking(false);
    outline_ = new DragOutline(plan_);
    Make m{mirrors_, [this](const std::function<void()> &h) { run(h); }, e};
    m.label(e.LabTalkSide, this, e.PicPlan.left, 3830, 1600, 240);
    m.label(e.LabListSide, this, e.PicPlan.left + 1700, 3830, 1600, 240, Qt::AlignRight | Qt::AlignVCenter);
    m.label(e.LabCeilNote, this, e.PicPlan.left, 4020, 3300, 240, Qt::AlignCenter);
}

void Office::buildPanelFrames() {
    OfficeEditor &e = *editor_;
    Make m{mirrors_, [this](const std::function<void()> &h) { run(h); }, e};
    // The furniture panels and the clear panels get frames of the same layout, one per turn. The
    // number k picks the panel for the bar and its label alike, so row 4 is the separating height
    // in both frames; changing the numbers here would connect a caption to another panel's bar.
    for (const bool clear : {false, true}) {
        QGroupBox *g = m.frame(clear ? e.FramPan2 : e.FramPan, this);
        auto row = [&](int top, const char *caption, int k) {
            m.text(g, caption, 120, top, 650, 260);
            m.bar(clear ? e.clearBar(k) : e.panelBar(k), g, 780, top + 20, 2000, 230);
            m.label(clear ? e.clearLabel(k) : e.panelLabel(k), g, 2850, top, 720, 260);
        };
        auto heading = [&](int top, const char *caption) {
            QLabel *l = m.text(g, caption, 120, top, 2400, 240);
            l->setFont(windowFont(true));
        };
        heading(230, "Talker");
        row(450, "Left", 1);
        row(750, "Rear", 2);
        row(1050, "Right", 3);
        heading(1380, "Separating");
        row(1600, "Height", 4);
        heading(1930, "Listener");
        row(2150, "Left", 5);
        row(2450, "Right", 6);
        row(2750, "Rear", 7);
        if (clear) {
            m.button(e.CmdGoFurniture, g, 500, 3250, 2700, 380, [&e] { e.CmdGoFurniture_Click(); });
        } else {
            // This bar with its labels and the button below take the same strip at the foot of the
            // frame, so the editor's visible flags decide what the user sees there.
            m.label(e.LabPan, g, 120, 3200, 1300, 260);
            m.bar(e.HScrPan, g, 1450, 3220, 1330, 230);
            m.label(e.DatPan, g, 2850, 3200, 720, 260);
            m.button(e.CmdGoClear, g, 500, 3250, 2700, 380, [&e] { e.CmdGoClear_Click(); });
        }
    }
}

void Office::buildOfficeFrames() {
    OfficeEditor &e = *editor_;
    Make m{mirrors_, [this](const std::function<void()> &h) { run(h); }, e};

    QGroupBox *office = m.frame(e.FramOffice, this);
    // A null feet label leaves out the last column, as the left gap does.
    auto dimension = [&](int top, const char *caption, ScrollBar &bar, TextLabel &inches, TextLabel *feet) {
        m.text(office, caption, 100, top, 1200, 260);
        m.bar(bar, office, 1300, top + 20, 1150, 230);
        m.label(inches, office, 2480, top, 570, 260, Qt::AlignRight | Qt::AlignVCenter);
        if (feet) m.label(*feet, office, 3120, top, 1050, 260);
    };
    dimension(240, "Talker Length", e.HScrTalk, e.DatTalkIn, &e.DatTalkFt);
    dimension(540, "Listener Length", e.HScrList, e.DatListIn, &e.DatListFt);
    dimension(840, "Width", e.HScrWid, e.DatWidIn, &e.DatWidFt);
    dimension(1140, "Left Gap Size", e.HScrGapL, e.DatGapL, nullptr);
    m.check(e.ChkBook, office, 100, 1400, 2800, 230);

    QGroupBox *ceiling = m.frame(e.FramCeil, this);
    // Three boxes on one line, each as wide as its caption needs, none reaching into the next.
    m.check(e.ChkCeil, ceiling, 60, 230, 1220, 240);
    m.check(e.ChkLight, ceiling, 1290, 230, 740, 240);
    m.check(e.ChkGrille, ceiling, 2040, 230, 1550, 240);
    auto height = [&](int top, const char *caption, ScrollBar *bar, TextLabel &value) {
        m.text(ceiling, caption, 100, top, 1360, 260);
        if (bar) m.bar(*bar, ceiling, 1450, top + 20, 1050, 230);
        m.label(value, ceiling, 2550, top, 1040, 260);
    };
    height(540, "Structural Height", &e.HScrStruct, e.DatStruct);
    height(840, "Suspended Height", &e.HScrCeil, e.DatCeil);
    m.label(e.LabPlenum, ceiling, 100, 1140, 1350, 260);
    m.label(e.DatPlenum, ceiling, 2550, 1140, 1040, 260);

    QGroupBox *walls = m.frame(e.FramWall, this);
    for (int i = 1; i <= 4; ++i) {
        QCheckBox *b = m.check(e.ChkWall(i), walls, 150, 250 + (i - 1) * 300, 3300, 250);
        if (i == 4) b->setToolTip("Have walls extend to structural ceiling");
    }
    m.check(e.ChkDoor, walls, 150, 1480, 1500, 250);
}

void Office::buildPositionFrames() {
    OfficeEditor &e = *editor_;
    Make m{mirrors_, [this](const std::function<void()> &h) { run(h); }, e};
    // Gathers what differs between talker and listener, so that one loop lays out both frames. The
    // references lead to the editor's controls, and the click functions are copied into the
    // connections, so nothing depends on the local array after this function returns.
    struct Person {
        Frame &frame;
        const char *xCaption;
        TextLabel &x, &y, &face;
        UpDown &upX, &upY;
        std::function<void(bool)> clickX, clickY;
        CheckBox &standing;
        Button &rotate;
        std::function<void()> onRotate;
        const char *tipX, *tipY;
    };
    Person people[2] = {
        {e.FramTalk, "Distance from Separating  Panel", e.DatTalkX, e.DatTalkY, e.LabTalkFace, e.UpDownTalkX,
         e.UpDownTalkY, [&e](bool up) { e.UpDownTalkX_Click(up); }, [&e](bool up) { e.UpDownTalkY_Click(up); },
         e.ChkTalk, e.CmdTalkRotate, [&e] { e.CmdTalkRotate_Click(); },
         "Move Talker1 inch from separating panel. Drag for large move",
         "Move Talker from left panel. Drag for large move."},
        {e.FramList, "Distance from Separating Panel", e.DatListX, e.DatListY, e.LabListFace, e.UpDownListX,
         e.UpDownListY, [&e](bool up) { e.UpDownListX_Click(up); }, [&e](bool up) { e.UpDownListY_Click(up); },
         e.ChkList, e.CmdListRotate, [&e] { e.CmdListRotate_Click(); },
         "Move Listener 1 inch from separating panel. Drag for large move",
         "Move Listener from left panel. Drage for large move."},
    };
    for (Person &p : people) {
        QGroupBox *g = m.frame(p.frame, this);
        m.text(g, p.xCaption, 100, 230, 2400, 260);
        m.label(p.x, g, 2520, 230, 550, 260, Qt::AlignRight | Qt::AlignVCenter);
        m.upDown(p.upX, g, 3110, 200, p.clickX);
        m.text(g, "Distance from Left Side Panel", 100, 560, 2400, 260);
        m.label(p.y, g, 2520, 560, 550, 260, Qt::AlignRight | Qt::AlignVCenter);
        m.upDown(p.upY, g, 3110, 530, p.clickY);
        // The frame holds two up-down pairs, four tool buttons, and the name tells them apart: a
        // name with a capital X gets the separating panel's tip, the others the left side's. This
        // rests on the names of the editor's up-down controls.
        for (auto *b : g->findChildren<QToolButton *>())
            b->setToolTip(QString::fromLatin1(b->objectName().contains("X") ? p.tipX : p.tipY));
        m.check(p.standing, g, 100, 880, 1150, 260);
        m.button(p.rotate, g, 1260, 860, 800, 300, p.onRotate);
        // Takes the rest of the line: starting at 2100 and 2150 narrower than the frame, it ends
        // 50 short of the right edge.
        m.label(p.face, g, 2100, 880, p.frame.width - 2150, 260);
    }
}

void Office::buildButtons() {
    OfficeEditor &e = *editor_;
    Make m{mirrors_, [this](const std::function<void()> &h) { run(h); }, e};
    // The buttons stand in a grid with steps of 1240 across and 440 down, so CmdNext in column 2
    // of row 1 lies at 7980 + 2480 = 10460 and 6040 + 440 = 6480.
    const int x0 = 7980, w = 1200, h = 380, gap = 40;
    auto at = [&](Button &b, int col, int row, std::function<void()> click) {
        return m.button(b, this, x0 + col * (w + gap), 6040 + row * (h + 60), w, h, std::move(click));
    };
    at(e.CmdMaterial, 0, 0, [&e] { e.CmdMaterial_Click(); });
    at(e.CmdQuick, 1, 0, [&e] { e.CmdQuick_Click(); });
    at(e.CmdPrtScr, 2, 0, [this] {
        // The note is emptied in the editor after the printing, and the refresh that ends run then
        // clears it from the window.
        printForm(this, labNote_, program_);
        editor_->LabNote.text.clear();
    });
    at(e.CmdNew, 0, 1, [&e] { e.CmdNew_Click(); });
    at(e.CmdRevert, 1, 1, [&e] { e.CmdRevert_Click(); });
    at(e.CmdNext, 2, 1, [&e] { e.CmdNext_Click(); });
    QPushButton *done = at(e.CmdDone, 0, 2, [&e] { e.CmdDone_Click(); });
    done->installEventFilter(this);
    at(e.CmdCancel, 1, 2, [&e] { e.CmdCancel_Click(); });
    labNote_ = m.label(e.LabNote, this, 60, 7260, 7880, 560, Qt::AlignLeft | Qt::AlignTop);
    labNote_->setWordWrap(true);
}

void Office::buildPopups() {
    OfficeEditor &e = *editor_;
    Make m{mirrors_, [this](const std::function<void()> &h) { run(h); }, e};

    // The description of an office type stands over the pictures below the one clicked.
    QGroupBox *info = m.frame(e.FramInfo, this);
    markOverlay(info);
    // The frame and the text in it both get the filter, and eventFilter answers to either name, so
    // a press anywhere on the description counts.
    info->installEventFilter(this);
    QLabel *infoText = m.label(e.LabInfo, info, 100, 240, 4400, 300, Qt::AlignLeft | Qt::AlignTop);
    infoText->setWordWrap(true);
    infoText->installEventFilter(this);
    // Fits the text to the frame's current size at each refresh, leaving 100 free on either side
    // and 110 below: it starts at 240 and is 350 shorter than the frame.
    mirrors_.push_back([infoText, &e] { placeAt(infoText, 100, 240, e.FramInfo.width - 200, e.FramInfo.height - 350); });

    QGroupBox *light = m.frame(e.FramLight, this);
    markOverlay(light);
    // The filter lets eventFilter see a double click on an option and the focus leaving the group.
    for (QRadioButton *b : m.options(e.OptLIght, light, 120, 220, 1250, 230, 0, 240)) b->installEventFilter(this);

    QGroupBox *door = m.frame(e.FramDoor, this);
    markOverlay(door);
    QGroupBox *talker = m.frame(e.FramTDoor, door);
    placeAt(talker, 100, 230, 1650, 1250);
    QGroupBox *listener = m.frame(e.FramLDoor, door);
    placeAt(listener, 1800, 230, 1650, 1250);
    // The two door frames sit at fixed places inside the pop-up.
    e.FramTDoor.left = 100, e.FramTDoor.top = 230, e.FramTDoor.width = 1650, e.FramTDoor.height = 1250;
    // The frame mirrors place both boxes from these numbers at each refresh. If they differed from
    // the placeAt calls above, the boxes would move at the first refresh.
    e.FramLDoor.left = 1800, e.FramLDoor.top = 230, e.FramLDoor.width = 1650, e.FramLDoor.height = 1250;
    m.options(e.OptTDoor, talker, 150, 260, 1300, 260, 0, 300);
    m.options(e.OptLDoor, listener, 150, 260, 1300, 260, 0, 300);
    m.text(door, "Distance of Doors from Separating Wall", 100, 1540, 3350, 240, Qt::AlignCenter);
    m.bar(e.HScrTalkDoor, door, 100, 1820, 1100, 230);
    m.label(e.DatTalkDoor, door, 1230, 1800, 560, 260);
    m.bar(e.HScrListDoor, door, 1800, 1820, 1100, 230);
    m.label(e.DatListDoor, door, 2930, 1800, 560, 260);
    m.button(e.CmdDoorPos, door, 300, 2200, 1400, 360, [&e] { e.CmdDoorPos_Click(); });
    m.button(e.CmdDoorPosNo, door, 1900, 2200, 1200, 360, [&e] { e.CmdDoorPosNo_Click(); });

    buildMaterials();
}

void Office::buildMaterials() {
    OfficeEditor &e = *editor_;
    Make m{mirrors_, [this](const std::function<void()> &h) { run(h); }, e};
    QGroupBox *materials = m.frame(e.FramMaterial, this);
    markOverlay(materials);

    QGroupBox *ceilType = m.frame(e.FramCeilType, materials);
    e.FramCeilType.left = 150, e.FramCeilType.top = 250, e.FramCeilType.width = 4150, e.FramCeilType.height = 520;
    const std::vector<QRadioButton *> dataTypes = m.options(e.OptCeilType, ceilType, 100, 220, 1900, 250, 1910, 0);
    // The second button is widened for its caption: the first ends at 2000, this one runs from
    // 2010 to 4090, inside the frame's 4150.
    placeAt(dataTypes[1], 2010, 220, 2080, 250);
    QGroupBox *floor = m.frame(e.FramFloor, materials);
    e.FramFloor.left = 150, e.FramFloor.top = 4560, e.FramFloor.width = 4150, e.FramFloor.height = 520;
    const std::vector<QRadioButton *> carpets = m.options(e.OptFloor, floor, 150, 220, 1300, 250, 1330, 0);
    // Equal steps do not suit the three captions, so the buttons are placed again: 150 to 1050,
    // 1050 to 2750 and 2800 to 4050.
    placeAt(carpets[0], 150, 220, 900, 250);
    placeAt(carpets[1], 1050, 220, 1700, 250);
    placeAt(carpets[2], 2800, 220, 1250, 250);

    // One product: its list, its two ratings and its cost box.
    auto product = [&](int top, const char *title, ComboBox &list, TextLabel &ratingTitle, TextLabel &rating,
                       TextLabel &nrcTitle, TextLabel &nrc, TextLabel &costTitle, TextBox &cost, const char *tip,
                       std::function<void(int)> choose) {
        // The controls come in as references to the editor's members, so the lambdas below that
        // capture them by reference stay bound to those members after this call has ended.
        m.text(materials, title, 150, top, 2000, 240);
        auto *combo = new QComboBox(materials);
        makeEditableList(combo, [this, choose](int index) { run([choose, index] { choose(index); }); });
        combo->setMaxVisibleItems(20);
        placeAt(combo, 150, top + 240, 4150, 310);
        m.common(combo, list);
        combo->installEventFilter(this);
        combo->lineEdit()->installEventFilter(this);
        // The combo box and its text line are separate widgets that both receive events. The
        // suffix lets materialEvent trace the line back to its list.
        combo->lineEdit()->setObjectName(qs(list.name + "Edit"));
        // Holds the items last put into the combo box, so that the mirror refills the box when the
        // list has changed and not at each refresh. It is shared because the mirror is stored in a
        // std::function, whose copies must see the same record.
        auto shown = std::make_shared<std::vector<std::string>>();
        mirrors_.push_back([combo, &list, shown] {
            const QSignalBlocker quiet(combo);
            if (*shown != list.items) {
                combo->clear();
                for (const std::string &item : list.items) combo->addItem(qs(item));
                *shown = list.items;
                fitListToItems(combo);
            }
            // The index goes first, because setCurrentIndex writes the item's text into the line;
            // the editor's own text, which may differ from it, must be set afterwards.
            combo->setCurrentIndex(list.index);
            combo->setEditText(qs(list.text));
            // A long product name shows from its beginning.
            combo->lineEdit()->setCursorPosition(0);
        });
        const int row = top + 600;
        m.label(ratingTitle, materials, 150, row, 420, 260);
        QLabel *r = m.label(rating, materials, 570, row, 480, 260, Qt::AlignCenter);
        r->setFrameShape(QFrame::Panel);
        r->setFrameShadow(QFrame::Sunken);
        m.label(nrcTitle, materials, 1200, row, 420, 260);
        QLabel *n = m.label(nrc, materials, 1620, row, 520, 260, Qt::AlignCenter);
        n->setFrameShape(QFrame::Panel);
        n->setFrameShadow(QFrame::Sunken);
        const int costRow = top + 920;
        m.label(costTitle, materials, 150, costRow, 2500, 260);
        auto *edit = new QLineEdit(materials);
        placeAt(edit, 2650, costRow - 20, 800, 300);
        edit->setToolTip(QString::fromLatin1(tip));
        m.common(edit, cost);
        setFieldFilter(edit, [](const std::string &t) { return lastCharacterAllowed(t, "0123456789."); });
        edit->installEventFilter(this);
        mirrors_.push_back([edit, &cost] {
            // Setting the text moves the cursor to its end, so the box is left alone when it
            // already agrees; otherwise typing in the middle of a cost would throw the cursor to
            // the end after each key.
            if (edit->text() != qs(cost.text)) {
                const QSignalBlocker quiet(edit);
                edit->setText(qs(cost.text));
            }
        });
        OfficeEditor *editor = &e;
        // textEdited reports the user's typing and not a setText, so the mirror's own writing does
        // not come back here.
        connect(edit, &QLineEdit::textEdited, this, [this, editor, &cost](const QString &text) {
            run([editor, &cost, text] {
                // The editor's handler works on the control, so the typed text is stored there
                // first. If the handler changes it, the refresh writes the result back into the
                // box.
                cost.text = text.toStdString();
                editor->TxtCost_Change(cost);
            });
        });
    };
    product(820, "Ceiling", e.DatCeilType, e.LabCeilSTC, e.DatCeilSTC, e.LabCeilNRC, e.DatCeilNRC, e.LabCeilCost,
            e.TxtCeilCost, "Installed cost per square foot over both closed and open offices",
            [&e](int i) { e.DatCeilType_Click(i); });
    product(2070, "Furniture Panels", e.DatPanType, e.LabPanSTC, e.DatPanSTC, e.LabPanNRC, e.DatPanNRC,
            e.LabPancost, e.TxtPanCost, "Installed cost per square foot prorated over entire open area",
            [&e](int i) { e.DatPanType_Click(i); });
    product(3320, "Walls", e.DatWallType, e.LabWallSTC, e.DatWallSTC, e.LabWallNRC, e.DatWallNRC, e.LabWallCost,
            e.TxtWallCost, "Installation cost per lienal foot of wall", [&e](int i) { e.DatWallType_Click(i); });

    // Two lines of hints (the ceiling list's is the longest).
    QLabel *note = m.label(e.MaterialNote, materials, 150, 5140, 4200, 400, Qt::AlignLeft | Qt::AlignTop);
    note->setWordWrap(true);
    QLabel *syn = m.label(e.LabSyn, materials, 150, 5560, 8580, 300);
    syn->setWordWrap(true);

    // The graphs over the area that holds their numbers.
    e.MatBase.BackColor = {240, 240, 240};
    auto *base = new DrawingCanvas(e.MatBase, nullptr, materials);
    placeAt(base, e.PicMatBase.left, e.PicMatBase.top, e.PicMatBase.width, e.PicMatBase.height);
    mirrors_.push_back([base] { base->update(); });
    // The title is 260 high and starts 290 above its graph, which leaves a gap of 30.
    m.label(e.LabAbs, base, e.absPlace.left, e.absPlace.top - 290, e.absPlace.width, 260, Qt::AlignCenter);
    m.label(e.LabTL, base, e.tlPlace.left, e.tlPlace.top - 290, e.tlPlace.width, 260, Qt::AlignCenter);
    struct Graph {
        Picture &picture;
        Frame &frame;
        const GraphPlace &place;
        OfficeEditor::Readout &readout;
        bool absorption;
    };
    for (const Graph g : {Graph{e.AbsGraph, e.PicAbs, e.absPlace, e.BoxALevel, true},
                          Graph{e.TLGraph, e.PicTL, e.tlPlace, e.BoxTLevel, false}}) {
        auto *canvas = new DrawingCanvas(g.picture, nullptr, base);
        placeAt(canvas, g.place.left, g.place.top, g.place.width, g.place.height);
        // With tracking on, moves arrive with no button held, so the readout follows the pointer
        // as soon as it is over the graph.
        canvas->setMouseTracking(true);
        auto *level = new QLabel(canvas);
        level->setObjectName(g.absorption ? "BoxALevel" : "BoxTLevel");
        // The readout lies on the canvas; without this it would take the moves itself whenever the
        // pointer came over it.
        level->setAttribute(Qt::WA_TransparentForMouseEvents);
        level->setStyleSheet("color: white; background: transparent;");
        level->resize(px(450), px(240));
        // The loop variable g is gone after its turn, so the lambdas take these references, which
        // lead to the editor's members, and not g itself.
        Frame &frame = g.frame;
        OfficeEditor::Readout &readout = g.readout;
        mirrors_.push_back([canvas, level, &frame, &readout] {
            canvas->setVisible(frame.visible);
            level->setText(qs(readout.text));
            // The editor gives the readout's place in the graph's own units, and the canvas turns
            // it into pixels. Done at each refresh, this moves the label after each pointer move
            // that run has handled.
            level->move(canvas->toPixels(QPointF(readout.left, readout.top)).toPoint());
            canvas->update();
        });
        OfficeEditor *editor = &e;
        const bool absorption = g.absorption;
        canvas->onMouseMove = [this, editor, canvas, level, absorption](QPointF at) {
            // The readout's height in the graph's units, which the editor gets along with the
            // pointer's place. A label of 16 pixels on a canvas of 200 with a scale height of -20
            // gives 1.6. The absolute value allows for a scale that runs upwards, and the lower
            // limit of 1 avoids a division by zero.
            const double h = level->height() * std::abs(canvas->view().scale().height) / std::max(1, canvas->height());
            run([editor, at, h, absorption] {
                if (absorption)
                    editor->PicAbs_MouseMove(at.x(), at.y(), h);
                else
                    editor->PicTL_MouseMove(at.x(), at.y(), h);
            });
        };
    }

    QPushButton *done = m.button(e.CmdMatDone, materials, 5900, 5950, 1300, 380, [&e] { e.CmdMatDone_Click(); });
    done->installEventFilter(this);
    m.button(e.CmdMatCancel, materials, 7350, 5950, 1300, 380, [&e] { e.CmdMatCancel_Click(); });
}

void Office::buildQuick() {
    OfficeEditor &e = *editor_;
    Make m{mirrors_, [this](const std::function<void()> &h) { run(h); }, e};
    // The results stand over the sketch alone (the frame opens at its top left corner, 10 twips
    // in) and end where it ends, so that no strip of it shows beside them: the plan and the
    // elevation beside it stay in view while the user changes the design and compares the
    // trials.
    constexpr int kQuickLeft = 10;
    // Set before the frame is made, because the frame is placed from its control and the widths
    // and button places below are worked out from this number. From a left edge at 10 the frame
    // ends exactly at the sketch's right edge.
    e.FramQuick.width = e.PicOffice.left + e.PicOffice.width - kQuickLeft;
    e.FramQuick.height = e.PicOffice.height + 10;
    QGroupBox *quick = m.frame(e.FramQuick, this);
    markOverlay(quick);
    const int inner = e.FramQuick.width - 240;
    QLabel *goal = m.label(e.LabQuick, quick, 120, 240, inner, 1000, Qt::AlignLeft | Qt::AlignTop);
    goal->setWordWrap(true);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    QLabel *heads = m.label(e.LabTest, quick, 120, 1300, inner, 260);
    heads->setFont(fixed);
    auto *list = new QListWidget(quick);
    list->setObjectName("ListQuick");
    list->setFont(fixed);
    placeAt(list, 120, 1580, inner, 1960);
    ListBox &items = e.ListQuick;
    // The lines are put in again when their number has changed. No signal of the list is
    // connected, so the marked row belongs to the editor, and a row the user picks is set back at
    // the next refresh.
    mirrors_.push_back([list, &items] {
        const QSignalBlocker quiet(list);
        if (list->count() != static_cast<int>(items.items.size())) {
            list->clear();
            for (const std::string &s : items.items) list->addItem(qs(s));
        }
        list->setCurrentRow(items.index);
    });
    // Centres the pair: two buttons of 1300 and a gap of 400 make 3000, which is why the second
    // one starts 1700 after the first.
    const int buttonsLeft = (e.FramQuick.width - 2 * 1300 - 400) / 2;
    m.button(e.CmdQuickClr, quick, buttonsLeft, 3660, 1300, 380, [&e] { e.CmdQuickClr_Click(); });
    m.button(e.CmdQuickClose, quick, buttonsLeft + 1700, 3660, 1300, 380, [&e] { e.CmdQuickClose_Click(); });
}

// ---- events the editor hears about --------------------------------------------------------------

bool Office::eventFilter(QObject *watched, QEvent *event) {
    OfficeEditor &e = *editor_;
    const QString name = watched->objectName();
    // planMouse alone settles the plan's events; its answer decides whether the canvas still
    // receives them.
    if (watched == plan_) return planMouse(event);
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 1; i <= 6; ++i)
            if (name == qs(e.PicWS(i).name)) {
                run([&e, i] { e.PicWS_Click(i); });
                return true;
            }
        if (name == "FramInfo" || name == "LabInfo") {
            run([&e] { e.FramInfo_Click(); });
            return true;
        }
    }
    // Neither of these two lines returns, so the button itself still gets its focus event.
    if (name == "CmdDone" && event->type() == QEvent::FocusIn) run([&e] { e.CmdDone_GotFocus(); });
    if (name == "CmdMatDone" && event->type() == QEvent::FocusIn) run([&e] { e.CmdMatDone_GotFocus(); });
    if (materialEvent(name, event)) return true;
    if (name.startsWith("OptLIght(")) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            // The text "OptLIght(" is nine characters long, so the option's number stands at
            // position 9. One digit is read, which serves up to nine options. The double click
            // then goes to the same editor function as a single one.
            const int k = name.mid(9, 1).toInt();
            run([&e, k] { e.click(e.OptLIght, k); });
            return true;
        }
        if (event->type() == QEvent::FocusOut) {
            // Qt has already switched to the new focus widget when it sends this event, so moving
            // from one option to another can be told from leaving the group. With no focus widget
            // at all, the group counts as left.
            QWidget *next = QApplication::focusWidget();
            if (!next || !next->objectName().startsWith("OptLIght(")) run([&e] { e.OptLIght_LostFocus(); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The materials frame's fields: hints when they take the focus, a cost read when its box is
// left, and the arrow keys and Enter moving from field to field.
bool Office::materialEvent(const QString &name, QEvent *event) {
    OfficeEditor &e = *editor_;
    struct Field {
        const char *name;
        MaterialField field;
        TextBox *cost;
    };
    const Field fields[] = {{"DatCeilType", MaterialField::DatCeilType, nullptr},
                            {"TxtCeilCost", MaterialField::TxtCeilCost, &e.TxtCeilCost},
                            {"DatPanType", MaterialField::DatPanType, nullptr},
                            {"TxtPanCost", MaterialField::TxtPanCost, &e.TxtPanCost},
                            {"DatWallType", MaterialField::DatWallType, nullptr},
                            {"TxtWallCost", MaterialField::TxtWallCost, &e.TxtWallCost}};
    for (const Field &f : fields) {
        const QString own = QString::fromLatin1(f.name);
        // A product list answers to two names, that of the combo box and that of its text line; a
        // cost box has just the plain one.
        if (name != own && name != own + "Edit") continue;
        const std::string control = f.name;
        switch (event->type()) {
        case QEvent::FocusIn:
            // The editor gets the control's name without the "Edit" suffix. The event is then
            // passed on, so that the widget can still take the focus in the usual way.
            run([&e, control] { e.Material_GotFocus(control); });
            return false;
        case QEvent::FocusOut: {
            // Leaving for another application or a pop-up list is not leaving the box.
            if (f.cost && !windowLevelFocus(event)) {
                TextBox *box = f.cost;
                run([&e, box] { e.TxtCost_LostFocus(*box); });
            }
            return false;
        }
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            MaterialKey k;
            if (key == Qt::Key_Down)
                k = MaterialKey::Down;
            else if (key == Qt::Key_Up)
                k = MaterialKey::Up;
            else if (key == Qt::Key_Return || key == Qt::Key_Enter)
                k = MaterialKey::Enter;
            else
                return false;
            const MaterialField field = f.field;
            run([&e, field, k] { e.Material_Key(field, k); });
            // The key is swallowed even when the editor moves nothing, so an arrow does not also
            // step through the combo box's items.
            return true;
        }
        default:
            return false;
        }
    }
    return false;
}

// Dragging a marker across the plan: pressed on the marker, an outline follows the pointer,
// released over the plan or over another picture of it.
bool Office::planMouse(QEvent *event) {
    OfficeEditor &e = *editor_;
    const Picture &view = e.drawing.views.PicPlan;
    // Events of other kinds, such as painting and resizing, go on to the canvas.
    auto *mouse = dynamic_cast<QMouseEvent *>(event);
    if (!mouse) return false;
    const QPointF at = plan_->toViewUnits(mouse->position());
    // The topmost visible picture of the plan under a point.
    auto pictureAt = [&view](QPointF p) -> const Picture * {
        const auto &children = view.children();
        // Searches from the last child backwards and takes the first hit. A point exactly on an
        // edge counts as inside.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const Picture &c = **it;
            if (c.Visible && p.x() >= c.Left && p.x() <= c.Left + c.Width && p.y() >= c.Top &&
                p.y() <= c.Top + c.Height)
                return &c;
        }
        return nullptr;
    };
    auto markerOf = [&e](const Picture *p) {
        using M = OfficeEditor::Marker;
        // A marker is recognised by the address of its picture, so a picture of the plan that the
        // editor gives for none of these markers yields None.
        for (M m : {M::Talker, M::Listener, M::Light, M::TalkerGrille, M::ListenerGrille, M::TalkerDoor, M::ListenerDoor})
            if (e.markerPicture(m) == p) return m;
        return M::None;
    };
    // A point in a picture's own units.
    auto own = [](const Picture &p, QPointF at) {
        const PictureScale &s = p.scale();
        // Takes the point's share of the picture's size and applies it to the picture's scale:
        // with Left 1000, Width 200 and a scale from 0 over 100, the point 1050 becomes 25. The
        // tiny lower limit avoids a division by zero for a picture without size.
        return QPointF(s.left + (at.x() - p.Left) * s.width / std::max(1e-9, p.Width),
                       s.top + (at.y() - p.Top) * s.height / std::max(1e-9, p.Height));
    };
    auto toWidget = [this, &view](double x, double y) {
        // From the plan's units to pixels of the canvas: with a scale from 0 over 4000 on a canvas
        // 400 pixels wide, 1000 becomes 100.
        const PictureScale &s = view.scale();
        return QPointF((x - s.left) * plan_->width() / s.width, (y - s.top) * plan_->height() / s.height);
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        if (mouse->button() != Qt::LeftButton) return false;
        const Picture *p = pictureAt(at);
        const auto marker = markerOf(p);
        // A press that hits no marker is taken without effect. Returning here also matters because
        // p may be null, and the lines below read it.
        if (marker == OfficeEditor::Marker::None) return true;
        const QPointF inside = own(*p, at);
        run([&e, marker, inside] { e.MarkerMouseDown(marker, inside.x(), inside.y()); });
        // The editor decides whether the marker may be dragged; the outline appears if the handler
        // has set dragging.
        if (e.dragging != OfficeEditor::Marker::None) {
            outline_->setGeometry(plan_->rect());
            const QPointF tl = toWidget(p->Left, p->Top), br = toWidget(p->Left + p->Width, p->Top + p->Height);
            outline_->box = QRectF(tl, br);
            // Remembers where inside the marker the user took hold, in the plan's units, so that
            // the outline keeps that distance from the pointer and does not jump its corner to it.
            outline_->setProperty("grab", at - QPointF(p->Left, p->Top));
            outline_->show();
            outline_->update();
        }
        return true;
    }
    case QEvent::MouseMove: {
        if (e.dragging == OfficeEditor::Marker::None) return false;
        const Picture *p = e.markerPicture(e.dragging);
        const QPointF grab = outline_->property("grab").toPointF();
        // Just the outline moves during the drag. The marker keeps its place until the drop, so no
        // editor handler and no refresh is needed for a move.
        const QPointF tl = toWidget(at.x() - grab.x(), at.y() - grab.y());
        const QPointF br = toWidget(at.x() - grab.x() + p->Width, at.y() - grab.y() + p->Height);
        outline_->box = QRectF(tl, br);
        outline_->update();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (e.dragging == OfficeEditor::Marker::None) return false;
        outline_->hide();
        // The dragged marker still lies at its old place, so after a short drag it can itself be
        // the picture found here.
        const Picture *target = pictureAt(at);
        if (target) {
            const auto marker = markerOf(target);
            const QPointF inside = own(*target, at);
            // The two drop handlers get different coordinates: this one the point in the target
            // picture's own units, with None for a picture that is no marker, and PicPlan_DragDrop
            // the point in the plan's units. Nothing here resets dragging, so ending the drag is
            // left to the editor.
            run([&e, marker, inside] { e.Marker_DragDrop(marker, inside.x(), inside.y()); });
        } else {
            run([&e, at] { e.PicPlan_DragDrop(at.x(), at.y()); });
        }
        return true;
    }
    default:
        return false;
    }
}

}  // namespace calyx
