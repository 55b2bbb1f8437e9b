/*
 * Builds the controls that the masking windows share and ties them to a MaskingModel, which holds
 * the state and makes the decisions. User input goes to a model method, then sync copies the
 * model's state back into the widgets, and applyFocus moves the focus where the model asked.
 * Pointer moves over the graphs skip sync and refresh just the read-out label. buildShared has to
 * run before the first sync, activation or paint, since these use the widgets and surfaces it
 * makes. Long commands go through runLong, which also carries out a close that was put off while
 * the command ran.
 */
#include "masking/MaskingWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "core/Program.h"
#include "masking/Definitions.h"
#include "officedraw/BandGraph.h"
#include "officedraw/DrawingCanvas.h"
#include "officedraw/PictureRenderer.h"
#include "platform/Printer.h"
#include "windowkit/ActivationWatch.h"
#include "windowkit/Controls.h"
#include "windowkit/FieldFilter.h"
#include "windowkit/FormSurface.h"
#include "windowkit/Overlay.h"
#include "windowkit/TextFit.h"
#include "windowkit/WindowUtils.h"

namespace calyx::masking {

namespace {

// A label that answers a click (rating captions, the definitions panel).
class ClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    // May stay empty; a press is then swallowed without effect.
    std::function<void()> onClick;

protected:
    void mousePressEvent(QMouseEvent *e) override {
        if (onClick) onClick();
        // Accepting keeps the press from travelling on to the parent, so a frame below does not
        // get it as well.
        e->accept();
    }
};

// A frame whose own surface (not its controls) answers a click.
class ClickFrame : public QGroupBox {
public:
    using QGroupBox::QGroupBox;
    std::function<void()> onClick;

protected:
    void mousePressEvent(QMouseEvent *e) override {
        // A press that a child leaves unhandled is passed up to the frame. childAt finds the child
        // at that point and keeps the frame's own action from running.
        if (onClick && !childAt(e->position().toPoint())) onClick();
        QGroupBox::mousePressEvent(e);
    }
};

// The option buttons' index from their object name's last digit.
int optionIndex(const QObject *o) {
    // "OptTune3" gives 3 and an empty name gives 0. Only the last character is read, so the index
    // must stay a single digit; a name ending in a letter gives -1.
    const QString n = o->objectName();
    return n.isEmpty() ? 0 : n.back().digitValue();
}

}  // namespace

QRect MaskingWindow::twipsRect(double x, double y, double w, double h) { return calyx::twipsRect(x, y, w, h); }
QRect MaskingWindow::twipsRect(const Box &b) { return calyx::twipsRect(b.Left, b.Top, b.Width, b.Height); }

// Takes ownership of the model and binds m_ to it, so model_ has to be initialised before m_. The
// two hooks let the model measure text and keep the window alive during long work without knowing
// about widgets.
MaskingWindow::MaskingWindow(Program &program, std::unique_ptr<MaskingModel> model, QWidget *parent)
    : QWidget(parent, kFixedWindowFlags), program_(program), model_(std::move(model)), m_(*model_) {
    setFont(windowFont());
    // Without tracking, moves would arrive only while a button is held, and mouseMoveEvent could
    // not clear the read-out.
    setMouseTracking(true);
    m_.textWidth = [](const std::string &text, double points) {
        return measureTextTwips("MS Sans Serif", points, false, text).width();
    };
    // The state is shown first, so the events handled next paint the current values. Those events
    // can also be clicks or a close that arrive while the model is still in the middle of a
    // command.
    m_.processEvents = [this] {
        sync();
        QApplication::processEvents();
    };
    new ActivationWatch(this, [this] { Activate(); });
}

MaskingWindow::~MaskingWindow() = default;

void MaskingWindow::Activate() {
    // The main window stays disabled until closeEvent accepts a close.
    setMainWindowEnabled(program_, false);
    m_.activate();
    sync();
}

QGroupBox *MaskingWindow::makeFrame(QWidget *parent, const char *name, const QString &caption, const Box &at) {
    auto *f = new QGroupBox(caption, parent);
    f->setObjectName(name);
    f->setGeometry(twipsRect(at));
    f->setFont(windowFont());
    return f;
}

DrawingCanvas *MaskingWindow::makeGraph(QWidget *parent, const char *name, Picture &picture, const Box &g,
                                        void (*setScale)(Picture &)) {
    // The picture gets its size before setScale sees it. It stays the model's own picture, and
    // sync asks only for a repaint when it has changed.
    picture.LayoutWidthTwips = static_cast<int>(g.Width);
    picture.LayoutHeightTwips = static_cast<int>(g.Height);
    picture.BackColor = Rgb{0, 0, 0};
    setScale(picture);
    auto *canvas = new DrawingCanvas(picture, nullptr, parent);
    canvas->setObjectName(name);
    canvas->setGeometry(twipsRect(g));
    return canvas;
}

QPushButton *MaskingWindow::makeButton(QWidget *parent, const char *name, const QString &text, const Box &at) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(twipsRect(at));
    b->setFont(windowFont());
    return b;
}

QLabel *MaskingWindow::makeReadout(QWidget *parent, const char *name, double x, double y, double w, double h) {
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(twipsRect(x, y, w, h));
    l->setAlignment(Qt::AlignCenter);
    l->setFont(windowFont(true));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    // A label does not paint its palette's background by itself; without this the back colour from
    // a Readout would not show.
    l->setAutoFillBackground(true);
    return l;
}

QLabel *MaskingWindow::makeRatingCaption(QWidget *parent, int index, double x, double y, double w, double h) {
    auto *l = new ClickLabel(QString::fromStdString(RatingCaption(m_.side, index)), parent);
    l->setObjectName(QString("LabRating%1").arg(index));
    l->setGeometry(twipsRect(x, y, w, h));
    l->setCursor(Qt::PointingHandCursor);
    // The index is captured by value because the closure outlives this call. The sync afterwards
    // shows the definitions panel and raises it.
    l->onClick = [this, index] {
        m_.showDefinition(index);
        sync();
    };
    return l;
}

void MaskingWindow::showReadout(QLabel *label, const Readout &r) {
    label->setText(QString::fromStdString(r.Caption));
    setColors(label, r.ForeColor, r.BackColor);
}

// Creates the shared widgets once, in an order where parents come before children. Box positions
// are in twips relative to the parent. The object names matter: optionIndex, eventFilter and
// applyFocus all work from them.
void MaskingWindow::buildShared(const MaskingWindowLayout &L, const char *casualCaption) {
    // Kept because sync needs the width of the definitions panel later.
    layout_ = L;
    const bool model = m_.side == TuneSide::Model;
    setTwipsSurface(surface_, L.WindowWidth, L.WindowHeight);
    formSurface_ = new FormSurface(surface_, this, L.WindowWidth, L.WindowHeight);

    // Voice.
    auto *vocal = new ClickFrame("Voice Level", this);
    vocal->setObjectName("FramVocal");
    vocal->setGeometry(twipsRect(L.FramVocal));
    vocal->setFont(windowFont());
    // Only the model's window offers help here; in the other one onClick stays empty and a click
    // on the frame does nothing.
    if (model)
        vocal->onClick = [this] {
            m_.voiceHelp();
            sync();
        };
    framVocal_ = vocal;
    // The left half holds the sex, the right half the effort. A frame 3000 wide gives half = 1500:
    // an inner frame 1470 wide, and effort buttons from 1560 with a width of 1380.
    const double half = L.FramVocal.Width / 2;
    // Radio buttons with the same parent exclude one another. This inner frame keeps the sex apart
    // from the effort, so choosing one does not clear the other.
    framSex_ = makeFrame(framVocal_, "FramSex", "Sex", {60, 200, half - 30, 820});
    // The blank first entry lets captions, widget arrays, object names and model values share
    // indexes that start at 1. The arrays below do the same.
    const char *sexes[] = {"", "Male", "Female"};
    for (int i = 1; i <= 2; ++i) {
        optSex_[i] = new QRadioButton(sexes[i], framSex_);
        optSex_[i]->setObjectName(QString("OptSex%1").arg(i));
        optSex_[i]->setGeometry(twipsRect(80, 250 + 260 * (i - 1), half - 120, 250));
    }
    const char *efforts[] = {"", casualCaption, "Normal", "Raised"};
    for (int i = 1; i <= 3; ++i) {
        optVocal_[i] = new QRadioButton(efforts[i], framVocal_);
        optVocal_[i]->setObjectName(QString("OptVocal%1").arg(i));
        optVocal_[i]->setGeometry(twipsRect(half + 60, 250 + 260 * (i - 1), half - 120, 250));
    }

    // Background.
    framBack_ = makeFrame(this, "FramBack", "Background Level ", L.FramBack);
    const char *backs[] = {"", "To Typical", "Walkaway Test", "To Measured"};
    for (int k = 1; k <= 3; ++k) {
        optBack_[k] = new QRadioButton(backs[k], framBack_);
        optBack_[k]->setObjectName(QString("OptBack%1").arg(k));
        optBack_[k]->setGeometry(twipsRect(100, 250 + 260 * (k - 1), L.FramBack.Width - 800, 250));
        labBack_[k] = new QLabel(framBack_);
        labBack_[k]->setObjectName(QString("LabBack%1").arg(k));
        labBack_[k]->setGeometry(twipsRect(L.FramBack.Width - 680, 250 + 260 * (k - 1), 620, 250));
        labBack_[k]->setFont(windowFont(true));
    }

    // Spectrum shape: Automatic above Fixed.
    framMethod_ = makeFrame(this, "FramMethod", "Spectrum Shape", L.FramMethod);
    const char *shapes[] = {"", "Fixed", "Automatic"};
    for (int i = 1; i <= 2; ++i) {
        optSpec_[i] = new QRadioButton(shapes[i], framMethod_);
        optSpec_[i]->setObjectName(QString("OptSpec%1").arg(i));
        // Only the places are swapped: index 2 stands at 250 and index 1 at 510, while the model
        // still gets 1 for Fixed and 2 for Automatic.
        optSpec_[i]->setGeometry(twipsRect(100, i == 2 ? 250 : 510, L.FramMethod.Width - 160, 250));
    }
    labFixed_ = new QLabel(framMethod_);
    labFixed_->setObjectName("LabFixed");
    labFixed_->setGeometry(twipsRect(100, 790, L.FramMethod.Width - 160, 280));
    labFixed_->setFont(windowFont(true));

    // Privacy goal.
    framTune_ = makeFrame(this, "FramTune", "Privacy Goal", L.FramTune);
    const char *goals[] = {"", "Confidential Privacy", "Normal Privacy", "Fixed Privacy Index", "Fixed Masking Level",
                           "Background"};
    for (int g = 1; g <= 5; ++g) {
        optTune_[g] = new QRadioButton(goals[g], framTune_);
        optTune_[g]->setObjectName(QString("OptTune%1").arg(g));
        optTune_[g]->setGeometry(twipsRect(100, 250 + 290 * (g - 1), L.FramTune.Width - 1100, 270));
        labTune_[g] = new QLabel(framTune_);
        labTune_[g]->setObjectName(QString("LabTune%1").arg(g));
        labTune_[g]->setGeometry(twipsRect(L.FramTune.Width - 960, 250 + 290 * (g - 1), 900, 270));
        labTune_[g]->setFont(windowFont(true));
    }

    // The tuning graph and its read-out.
    picTune_ = makeGraph(this, "PicTune", m_.PicTune, m_.layout.PicTune, SetTuneScale);
    // No sync here: a move changes nothing but the read-out, which is placed directly.
    picTune_->onMouseMove = [this](QPointF at) {
        m_.mouseOverTune(at.x(), at.y());
        placeReadout(boxLevel_, picTune_, m_.BoxLevel);
    };
    boxLevel_ = new QLabel(picTune_);
    boxLevel_->setObjectName("BoxLevel");
    boxLevel_->resize(px(372), px(252));
    // The label lies on the graph near the pointer. If it took the mouse events itself, the graph
    // would stop hearing moves whenever the pointer came over it.
    boxLevel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setTextColor(boxLevel_, Rgb{255, 255, 255});

    // Entry frame: in the model's window it stands over the goals below the background.
    framData_ = makeFrame(this, "FramData", "", {1260, 1260, 5500, 1100});
    markOverlay(framData_);
    framData_->setAutoFillBackground(true);
    labWalk_ = new QLabel(framData_);
    labWalk_->setObjectName("LabWalk");
    labWalk_->setWordWrap(true);
    labWalk_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    datWalk_ = new QLineEdit(framData_);
    datWalk_->setObjectName("DatWalk");
    datWalk_->installEventFilter(this);
    // The model decides which texts the field may hold, so the rule can follow what is being asked
    // for.
    setFieldFilter(datWalk_, [this](const std::string &t) { return m_.walkAccepts(t); });
    // textEdited fires for the user's typing but not for setText, so what sync writes into the
    // field does not come back as input.
    connect(datWalk_, &QLineEdit::textEdited, this, [this](const QString &t) { m_.DatWalk = t.toStdString(); });
    connect(datWalk_, &QLineEdit::returnPressed, this, [this] {
        // The text is handed over before walkEnter, which works from the model's copy. If
        // applyFocus then moves the focus away, the field's FocusOut runs entryLeft.
        m_.DatWalk = datWalk_->text().toStdString();
        m_.walkEnter();
        sync();
        applyFocus();
    });

    // Fixed-spectrum chooser.
    framSpec_ = makeFrame(this, "FramSpec", "Fixed Shape Masking Spectra", L.FramSpec);
    markOverlay(framSpec_);
    framSpec_->setAutoFillBackground(true);
    lstSpec_ = new QListWidget(framSpec_);
    lstSpec_->setObjectName("LstSpec");
    lstSpec_->setGeometry(twipsRect(120, 300, 2500, 2700));
    lstSpec_->installEventFilter(this);
    // Also catches a click on the row that is already current, for which currentRowChanged stays
    // silent.
    connect(lstSpec_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        m_.specListClick(lstSpec_->row(item));
        sync();
    });
    // Moving through the list with the keys chooses as a click does.
    connect(lstSpec_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 means that no row is current. A row equal to the model's index is already known
        // there and need not be chosen again.
        if (row < 0 || row == m_.LstSpecIndex) return;
        m_.specListClick(row);
        sync();
    });
    const double frameW = 3700, frameH = 2900;
    setTwipsSurface(specFrame_, frameW, frameH);
    specFrame_.Opaque = true;
    specFrame_.FontSize = 8.0f;
    specFrame_.BackColor = Rgb{192, 192, 192};
    picSpecFrame_ = new DrawingCanvas(specFrame_, nullptr, framSpec_);
    picSpecFrame_->setObjectName("PicSpecFrame");
    picSpecFrame_->setGeometry(twipsRect(2750, 240, frameW, frameH));
    // Reaching the border around the preview means that the pointer has left the curve, so the
    // read-out is emptied.
    picSpecFrame_->onMouseMove = [this](QPointF) {
        m_.mouseOverSpecFrame();
        boxFLevel_->setText(QString());
    };
    picSpectrum_ = makeGraph(picSpecFrame_, "PicSpectrum", m_.PicSpectrum, m_.layout.PicSpectrum, SetPreviewScale);
    picSpectrum_->setCursor(Qt::UpArrowCursor);
    // The preview must be able to take the focus; otherwise no FocusOut would reach eventFilter to
    // end its read-out.
    picSpectrum_->setFocusPolicy(Qt::ClickFocus);
    picSpectrum_->installEventFilter(this);
    picSpectrum_->onMouseMove = [this](QPointF at) {
        m_.mouseOverPreview(at.x(), at.y());
        placeReadout(boxFLevel_, picSpectrum_, m_.BoxFLevel);
    };
    boxFLevel_ = new QLabel(picSpectrum_);
    boxFLevel_->setObjectName("BoxFLevel");
    boxFLevel_->resize(px(252 * 2), px(252));
    boxFLevel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setTextColor(boxFLevel_, Rgb{255, 255, 255});
    labFNote_ = new QLabel(framSpec_);
    labFNote_->setObjectName("LabFNote");
    labFNote_->setWordWrap(true);
    labFNote_->setGeometry(twipsRect(120, 3180, 4300, 500));
    cmdFCancel_ = makeButton(framSpec_, "CmdFCancel", "Cancel", {4500, 3230, 950, 400});
    cmdPick_ = makeButton(framSpec_, "CmdPick", "Choose", {5500, 3230, 950, 400});
    connect(cmdFCancel_, &QPushButton::clicked, this, [this] {
        m_.cancelChooser();
        sync();
    });
    connect(cmdPick_, &QPushButton::clicked, this, [this] {
        m_.pickSpectrum();
        sync();
    });

    // Spectrum list, commands and note.
    listSpectrum_ = new QComboBox(this);
    listSpectrum_->setObjectName("ListSpectrum");
    listSpectrum_->setGeometry(twipsRect(L.ListSpectrum));
    // The opened list may be wider than the closed box, which leaves room for longer entries.
    listSpectrum_->view()->setMinimumWidth(px(1800));
    cmdTuneOne_ = makeButton(this, "CmdTuneOne", "Tune", L.CmdTuneOne);
    cmdTuneAll_ = makeButton(this, "CmdTuneAll", "Compare Spectra", L.CmdTuneAll);
    cmdDone_ = makeButton(this, "CmdDone", "Done", L.CmdDone);
    cmdCancel_ = makeButton(this, "CmdCancel", "Cancel", L.CmdCancel);
    connect(cmdDone_, &QPushButton::clicked, this, [this] {
        // Set before close(), because close() runs closeEvent at once and the model is asked there
        // whether it may close.
        m_.CancelExit = false;
        close();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        m_.CancelExit = true;
        close();
    });
    labNote_ = new QLabel(this);
    labNote_->setObjectName("LabNote");
    labNote_->setGeometry(twipsRect(L.LabNote));
    labNote_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labNote_->setWordWrap(true);

    // Definitions panel: yellow, its caption blue; a click closes it.
    auto *info = new ClickFrame("", this);
    info->setObjectName("FramInfo");
    markOverlay(info);
    info->setGeometry(twipsRect(L.FramInfo));
    info->setAutoFillBackground(true);
    info->setFont(windowFont(true));
    info->setStyleSheet("QGroupBox#FramInfo { background: rgb(255,255,128); color: blue; }");
    info->onClick = [this] {
        m_.closeDefinition();
        sync();
    };
    framInfo_ = info;
    // The label covers part of the panel, and ClickFrame ignores presses on its children, so the
    // label needs the same closing action for a click on the text to work.
    auto *labInfo = new ClickLabel(framInfo_);
    labInfo->setObjectName("LabInfo");
    labInfo->setWordWrap(true);
    labInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labInfo->setFont(windowFont());
    labInfo->setStyleSheet("color: black;");
    labInfo->onClick = [this] {
        m_.closeDefinition();
        sync();
    };
    labInfo_ = labInfo;

    // Comes last because it installs filters on option buttons that must all exist by now.
    wireOptions();
}

// Gives the option buttons one common path: the model hears the index, sync shows the result, and
// the focus goes where the model asked.
void MaskingWindow::wireOptions() {
    auto wire = [this](QRadioButton *b, std::function<void(int)> click) {
        b->installEventFilter(this);
        b->setProperty("dblClick", QVariant());
        // clicked comes from the user or from click(), not from setChecked, so sync can set the
        // marks without calling the model again.
        connect(b, &QRadioButton::clicked, this, [this, b, click] {
            click(optionIndex(b));
            sync();
            applyFocus();
        });
    };
    for (int i = 1; i <= 2; ++i) wire(optSex_[i], [this](int k) { m_.clickSex(k); });
    for (int i = 1; i <= 3; ++i) wire(optVocal_[i], [this](int k) { m_.clickVocal(k); });
    for (int i = 1; i <= 3; ++i) wire(optBack_[i], [this](int k) { m_.clickBack(k); });
    for (int i = 1; i <= 2; ++i) wire(optSpec_[i], [this](int k) { m_.clickSpec(k); });
    for (int i = 1; i <= 5; ++i) wire(optTune_[i], [this](int k) { m_.clickTune(k); });
}

// Watches the option buttons, the entry field, the fixed-spectrum list and the preview. It returns
// true only where the event is used up here; otherwise the widget still handles it in its usual
// way.
bool MaskingWindow::eventFilter(QObject *watched, QEvent *event) {
    auto *option = qobject_cast<QRadioButton *>(watched);
    if (option) {
        const QString name = option->objectName();
        if (event->type() == QEvent::FocusIn) {
            // Focus changes that windowLevelFocus picks out bring no tip, so the note is left as
            // it is.
            if (!windowLevelFocus(event)) {
                if (name.startsWith("OptSex")) m_.tipSex();
                else if (name.startsWith("OptVocal")) m_.tipVocal();
                else if (name.startsWith("OptBack")) m_.tipBack();
                else if (name.startsWith("OptTune")) m_.tipTune();
                sync();
            }
        } else if (event->type() == QEvent::MouseButtonDblClick && m_.FormActive) {
            // A double click acts as a click.
            option->click();
            // Eating the event keeps the button from taking it as a press of its own, which would
            // make the following release count as one more click.
            return true;
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Covers the main Enter key and the one on the keypad. The key is used up for every
            // option button, though only the goals and the voice efforts have an action for it.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (name.startsWith("OptTune")) m_.enterOnTune();
                else if (name.startsWith("OptVocal")) m_.enterOnVocal();
                sync();
                applyFocus();
                return true;
            }
        }
        return false;
    }
    if (watched == datWalk_) {
        if (event->type() == QEvent::FocusIn) {
            // inEntry_ pairs the two notices: the model hears walkGotFocus once per entry and
            // walkLostFocus once at its end, even if window-level focus changes come in between.
            if (!windowLevelFocus(event) && !inEntry_) {
                inEntry_ = true;
                m_.walkGotFocus();
                sync();
            }
        } else if (event->type() == QEvent::FocusOut) {
            if (!windowLevelFocus(event) && inEntry_) entryLeft();
        }
        return false;
    }
    if (watched == lstSpec_ && event->type() == QEvent::FocusIn) {
        if (!windowLevelFocus(event)) {
            m_.specListGotFocus();
            sync();
        }
        return false;
    }
    // Only the small read-out depends on this focus, so it is refreshed alone, without a sync.
    if (watched == picSpectrum_ && event->type() == QEvent::FocusOut) {
        m_.previewLostFocus();
        boxFLevel_->setText(qs(m_.BoxFLevel.text));
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

void MaskingWindow::entryLeft() {
    // Cleared first, because sync and applyFocus can cause further focus events. A second FocusOut
    // then does nothing, and a focus sent back to the field starts a new entry.
    inEntry_ = false;
    // The model judges the entry from its own copy, so the field's last text must be there before
    // walkLostFocus.
    m_.DatWalk = datWalk_->text().toStdString();
    m_.walkLostFocus();
    sync();
    applyFocus();
}

void MaskingWindow::placeReadout(QLabel *box, DrawingCanvas *graph, const ReadoutPlace &at) {
    box->setText(QString::fromStdString(at.text));
    // An empty text leaves the label where it was, with nothing to show.
    if (at.text.empty()) return;
    // The model gives the place in the graph's own units, and the label moves in pixels of the
    // graph, its parent.
    const QPointF p = graph->toPixels(QPointF(at.left, at.top));
    // The read-out's top edge in the graph's levels: one label height below the pointer.
    box->move(qRound(p.x()), qRound(p.y()) - box->height());
}

void MaskingWindow::mouseMoveEvent(QMouseEvent *event) {
    // Moves that a child leaves unhandled arrive here too; only a pointer over bare window ends
    // the read-out.
    if (!childAt(event->position().toPoint())) {
        m_.mouseOverWindow();
        boxLevel_->setText(QString());
    }
    QWidget::mouseMoveEvent(event);
}

void MaskingWindow::paintEvent(QPaintEvent *event) {
    QWidget::paintEvent(event);
    QPainter p(this);
    // The surface carries the texts that sync prints into it. Child controls are painted after
    // their parent and so lie on top.
    formSurface_->paint(p);
}

// Runs a command during which the model may let events through. A close asked for in that time is
// only noted by closeEvent and is carried out here at the end.
void MaskingWindow::runLong(const std::function<void()> &command) {
    {
        // The inner braces end this guard before the state is shown and before a put-off close is
        // carried out.
        const RunUnderway underway(this);
        command();
    }
    sync();
    applyFocus();
    if (m_.CloseRequested) {
        // Cleared before runEnded, so that the close it brings about does not find the old request
        // still standing.
        m_.CloseRequested = false;
        closeAfterRun_.runEnded();
    }
}

void MaskingWindow::closeEvent(QCloseEvent *event) {
    // The model decides. If it refuses, sync shows what it changed, and the event is either put
    // off until the run ends or ignored for good.
    if (!m_.closeRequest()) {
        sync();
        // Asked for while a design runs: the window closes when it has ended.
        if (m_.CloseRequested) closeAfterRun_.putOff(event);
        else event->ignore();
        return;
    }
    // Undoes the disabling in Activate, and only on an accepted close: after a refused one this
    // window is still open and the main window must stay disabled.
    setMainWindowEnabled(program_, true);
    event->accept();
}

// Carries out the model's focus request, given as an object name. It belongs after sync, because
// the target may be shown or enabled only there; a target that is unknown, hidden or disabled is
// dropped.
void MaskingWindow::applyFocus() {
    const std::string target = m_.FocusRequest;
    // Cleared before setFocus, which delivers focus events at once. These can lead through
    // entryLeft back to here, and the same request must not be met twice.
    m_.FocusRequest.clear();
    if (target.empty()) return;
    QWidget *w = findChild<QWidget *>(QString::fromStdString(target));
    if (w && w->isVisible() && w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
}

// Copies the model's state into the widgets and reads nothing back, so it may run after any change
// and as often as needed. Signals are blocked where setting a widget could look like a user's
// choice. Lists and printed texts are renewed only when they differ from what is shown.
void MaskingWindow::sync() {
    setWindowTitle(QString::fromStdString(m_.Caption));
    auto check = [](QRadioButton *b, bool on) {
        const QSignalBlocker block(b);
        b->setChecked(on);
    };
    for (int i = 1; i <= 2; ++i) check(optSex_[i], m_.OptSex == i);
    for (int i = 1; i <= 3; ++i) check(optVocal_[i], m_.OptVocal == i);
    for (int i = 1; i <= 3; ++i) check(optBack_[i], m_.OptBack == i);
    for (int i = 1; i <= 2; ++i) check(optSpec_[i], m_.OptSpec == i);
    for (int i = 1; i <= 5; ++i) check(optTune_[i], m_.OptTune == i);
    // The casts give the braced list one element type; the frames' own pointer types need not
    // match.
    for (QWidget *f : {static_cast<QWidget *>(framVocal_), static_cast<QWidget *>(framBack_),
                       static_cast<QWidget *>(framMethod_)})
        f->setEnabled(m_.OptionsEnabled);
    {
        // The plain colours are the window's own; a privacy class shows as a coloured band.
        const bool plain = m_.OptTune3Back == kButtonGrey && m_.OptTune3Fore == kBlack;
        // Starts from the window's palette each time, so going back to plain colours leaves
        // nothing of the last privacy class behind.
        QPalette p = palette();
        if (!plain) {
            p.setColor(QPalette::Window, qcolor(m_.OptTune3Back));
            p.setColor(QPalette::WindowText, qcolor(m_.OptTune3Fore));
        }
        optTune_[3]->setAutoFillBackground(!plain);
        optTune_[3]->setPalette(p);
    }
    for (int k = 1; k <= 3; ++k) labBack_[k]->setText(QString::fromStdString(m_.LabBack(k)));
    for (int g = 1; g <= 5; ++g) labTune_[g]->setText(QString::fromStdString(m_.LabTune(g)));
    // The frame is narrow: a long name ends in "…" with the whole name as the tip.
    setLabelTextToFit(labFixed_, QString::fromStdString(m_.LabFixed));
    labFixed_->setVisible(m_.LabFixedVisible);

    // Entry frame.
    framData_->setTitle(QString::fromStdString(m_.FramData.Caption));
    framData_->setGeometry(twipsRect(m_.FramData.Place));
    labWalk_->setText(QString::fromStdString(m_.LabWalk));
    labWalk_->setGeometry(twipsRect(120, 240, 3900, m_.LabWalkHeight));
    datWalk_->setGeometry(twipsRect(4150, 300, 1200, 330));
    // Written only when different: setText moves the cursor to the end, which would disturb the
    // user in the middle of typing.
    if (datWalk_->text().toStdString() != m_.DatWalk) datWalk_->setText(QString::fromStdString(m_.DatWalk));
    framData_->setVisible(m_.FramData.Visible);
    framData_->setEnabled(m_.OptionsEnabled);
    // Raising puts the frame above siblings created later. The chooser and then the definitions
    // panel are raised further down, so with several open the definitions lie on top.
    if (m_.FramData.Visible) framData_->raise();

    // Chooser.
    framSpec_->move(px(m_.FramSpec.Place.Left), px(m_.FramSpec.Place.Top));
    // Compared by count, so the names are filled in once and an unchanged list is not rebuilt on
    // each sync.
    if (lstSpec_->count() != static_cast<int>(m_.LstSpec.size())) {
        const QSignalBlocker block(lstSpec_);
        lstSpec_->clear();
        for (const auto &n : m_.LstSpec) lstSpec_->addItem(QString::fromStdString(n));
    }
    {
        // Blocked so that showing the model's row does not come back through currentRowChanged as
        // a new choice.
        const QSignalBlocker block(lstSpec_);
        lstSpec_->setCurrentRow(m_.LstSpecIndex);
    }
    labFNote_->setText(QString::fromStdString(m_.LabFNote));
    // The texts last drawn are kept for comparison. On a change the surface is cleared first,
    // since printing would only add the new texts over the old.
    if (shownSpecFrame_ != m_.SpecFrameTexts) {
        specFrame_.Cls();
        printTexts(specFrame_, m_.SpecFrameTexts);
        shownSpecFrame_ = m_.SpecFrameTexts;
        picSpecFrame_->update();
    }
    boxFLevel_->setText(QString::fromStdString(m_.BoxFLevel.text));
    picSpectrum_->update();
    framSpec_->setVisible(m_.FramSpec.Visible);
    framSpec_->setEnabled(m_.OptionsEnabled);
    if (m_.FramSpec.Visible) framSpec_->raise();

    // Definitions panel.
    framInfo_->setTitle(QString::fromStdString(m_.FramInfo.Caption));
    // Place and height come from the model, the width from the window's layout. The text below is
    // inset by 120 twips on both sides, hence the width less 240.
    framInfo_->setGeometry(twipsRect(m_.FramInfo.Place.Left, m_.FramInfo.Place.Top, layout_.FramInfo.Width,
                                     m_.FramInfo.Place.Height));
    labInfo_->setText(QString::fromStdString(m_.LabInfo));
    labInfo_->setGeometry(twipsRect(120, 260, layout_.FramInfo.Width - 240, m_.LabInfoHeight));
    framInfo_->setVisible(m_.FramInfo.Visible);
    if (m_.FramInfo.Visible) framInfo_->raise();

    // Graph, read-outs, list, commands, note.
    picTune_->setVisible(m_.PicTuneVisible);
    picTune_->update();
    if (m_.BoxLevel.text.empty()) boxLevel_->setText(QString());
    // Each pair holds a label and a pointer to its Readout, so the Readouts must live as long as
    // the window shows them.
    for (auto &[label, readout] : readouts_) showReadout(label, *readout);
    {
        const QSignalBlocker block(listSpectrum_);
        QStringList items;
        for (const auto &l : m_.ListSpectrum) items << QString::fromStdString(l);
        QStringList shown;
        for (int i = 0; i < listSpectrum_->count(); ++i) shown << listSpectrum_->itemText(i);
        // Refilled only on a difference, because clearing the box loses the user's choice and the
        // refilled list starts again at its first entry.
        if (items != shown) {
            listSpectrum_->clear();
            listSpectrum_->addItems(items);
        }
        listSpectrum_->setEnabled(m_.ListSpectrumEnabled);
    }
    cmdTuneOne_->setEnabled(m_.CmdTuneOne.Enabled);
    cmdTuneAll_->setEnabled(m_.CmdTuneAll.Enabled);
    cmdDone_->setEnabled(m_.CmdDone.Enabled);
    cmdCancel_->setEnabled(m_.CmdCancel.Enabled);
    labNote_->setText(QString::fromStdString(m_.LabNote));
    // Works like the chooser's frame above, but for the window's own surface; update() brings on
    // the paintEvent that draws it.
    if (shownSurface_ != m_.SurfaceTexts) {
        surface_.Cls();
        printTexts(surface_, m_.SurfaceTexts);
        shownSurface_ = m_.SurfaceTexts;
        update();
    }
    // Comes last, so what it sets stands over the shared settings.
    syncOwn();
}

}  // namespace calyx::masking
