// Every registered window, opened in its usual states, shows its texts whole in the program's
// fonts: no label, button, check box or option button holds a text wider (or, wrapped, taller)
// than itself, a closed drop-down paints its choice whole or ending in "…" with the whole
// choice as its tool tip, no list shows part of a row at its foot, and no control lies over a
// text printed beside a graph (its scale) or inside one.
// What a window places so on purpose is on a short allow-list, each with its reason.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppWindows.h"
#include "officedraw/DrawingCanvas.h"
#include "shell/WindowCommands.h"
#include "support/SampleDesigns.h"
#include "support/qt_PaintedTexts.h"
#include "support/qt_Places.h"
#include "support/qt_WindowFixture.h"
#include "windowkit/FormSurface.h"

using namespace calyx;

namespace {

// ---- what the check measures ----------------------------------------------------------------

struct Finding {
    std::string control;  // objectName of the control
    std::string text;
    int needed = 0, available = 0;
    std::string what;  // "wide", "high", or "covers <text> of <graph>"
};

QRect seenRect(const QWidget *w, const QWidget *window);
QRect textRect(const QWidget *w);
std::string textOf(const QWidget *w);
bool showsText(const QWidget *w) { return !textRect(w).isNull(); }

// The width a push button's text needs: the text and the style's margins and frame.
int buttonNeeds(const QPushButton *b) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    const QStyle *s = b->style();
    int w = b->fontMetrics().size(Qt::TextShowMnemonic, b->text()).width();
    if (!b->icon().isNull()) w += b->iconSize().width() + 4;
    w += s->pixelMetric(QStyle::PM_ButtonMargin, &opt, b) + 2 * s->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, b);
    if (b->autoDefault() || b->isDefault()) w += 2 * s->pixelMetric(QStyle::PM_ButtonDefaultIndicator, &opt, b);
    return w;
}

const QChar kEllipsis(0x2026);

// The text a closed drop-down stands for: its choice, or its prompt while nothing is chosen.
QString choiceOf(const QComboBox *box) {
    if (!box->isEditable() && box->currentIndex() < 0) return box->placeholderText();
    return box->currentText();
}

// The choice a closed drop-down paints: whole, or its beginning and "…" with the whole choice
// as the tool tip. While the user is in an editable drop-down's field, the field shows its
// whole text and scrolls with the cursor, as typing needs.
void checkClosedChoice(QComboBox *box, std::vector<Finding> &found) {
    const QString choice = choiceOf(box);
    if (choice.isEmpty() || (box->isEditable() && box->lineEdit()->hasFocus())) return;
    QString shown;
    QRectF letters, room;
    bool cut = false;
    for (const test::PaintedText &t : test::paintedTexts(box)) {
        shown += t.text;
        letters |= t.letters;
        room = t.clip.isNull() ? QRectF(box->rect()) : t.clip & QRectF(box->rect());
        cut = cut || t.cutAcross(box->rect());
    }
    const std::string text = choice.toStdString();
    const auto px = [](double v) { return static_cast<int>(std::ceil(v)); };
    if (cut)
        found.push_back({test::controlName(box), text, px(letters.width()), px(room.width()), "cut in its closed drop-down"});
    else if (shown != choice && (!shown.endsWith(QChar(0x2026)) || box->toolTip() != choice))
        found.push_back({test::controlName(box), text, px(letters.width()), px(room.width()),
                         "shown as \"" + shown.toStdString() + "\" without \"…\" and the whole choice as tool tip"});
}

// Lists (and folder trees) with part of a row at their foot: their height is not a whole
// number of rows.
void checkRows(QWidget *window, std::vector<Finding> &found) {
    for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>()) {
        if (!view->isVisible() || view->window() != window) continue;
        if (!qobject_cast<QListView *>(view) && !qobject_cast<QTreeView *>(view)) continue;
        const QAbstractItemModel *model = view->model();
        if (!model || model->rowCount(view->rootIndex()) == 0) continue;
        const QModelIndex first = model->index(0, 0, view->rootIndex());
        const int laidOut = view->visualRect(first).height();
        const int row = laidOut > 0 ? laidOut : view->sizeHintForRow(0);
        const int seen = view->viewport()->height();
        if (row <= 0 || seen % row == 0) continue;
        const QModelIndex foot = view->indexAt(QPoint(1, seen - 1));
        const std::string text = (foot.isValid() ? foot : first).data().toString().toStdString();
        found.push_back({test::controlName(view), text, (seen / row + 1) * row, seen, "half a row at the foot of the list"});
    }
}

// Texts wider or taller than their controls.
void checkTexts(QWidget *window, std::vector<Finding> &found) {
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->isWindow()) continue;
        // A control partly outside its window (or its frame) shows only its part inside.
        const QRect seen = seenRect(w, window) & window->rect();
        if (seen.isEmpty()) continue;
        if ((seen.width() < w->width() || seen.height() < w->height()) && showsText(w)) {
            const QRect text = textRect(w).translated(w->parentWidget()->mapTo(window, QPoint(0, 0)));
            if (!text.isEmpty() && (text & seen) != text)
                found.push_back({test::controlName(w), textOf(w), text.width(), (text & seen).width(), "cut off by the window"});
            continue;
        }
        if (auto *l = qobject_cast<QLabel *>(w)) {
            if (l->text().trimmed().isEmpty() || l->textFormat() == Qt::RichText) continue;
            const std::string text = l->text().toStdString();
            if (l->wordWrap()) {
                // Wrapped: every line fits across, and all lines fit down.
                const int needed = l->heightForWidth(l->width());
                if (needed > l->height()) found.push_back({test::controlName(l), text, needed, l->height(), "high"});
                continue;
            }
            // A label cut to fit ends in "…" and gives its whole text as its tool tip.
            if (l->text().endsWith(kEllipsis) &&
                (!l->toolTip().startsWith(l->text().chopped(1)) || l->toolTip().size() < l->text().size()))
                found.push_back({test::controlName(l), text, l->minimumSizeHint().width(), l->width(),
                                 "ends in \"…\" without its whole text as tool tip (\"" + l->toolTip().toStdString() + "\")"});
            const QSize needed = l->minimumSizeHint();
            // Down, the letters themselves count: the line's leading may be cut.
            const int frame = l->height() - l->contentsRect().height() + 2 * l->margin();
            const int ink = l->fontMetrics().tightBoundingRect(l->text()).height() + frame;
            if (needed.width() > l->width()) found.push_back({test::controlName(l), text, needed.width(), l->width(), "wide"});
            else if (ink > l->height()) found.push_back({test::controlName(l), text, ink, l->height(), "high"});
        } else if (auto *b = qobject_cast<QPushButton *>(w)) {
            if (b->text().isEmpty()) continue;
            const int needed = buttonNeeds(b);
            if (needed > b->width()) found.push_back({test::controlName(b), b->text().toStdString(), needed, b->width(), "wide"});
        } else if (auto *box = qobject_cast<QComboBox *>(w)) {
            checkClosedChoice(box, found);
            // The entries of a drop-down list, where its list opens.
            if (box->count() == 0 || !box->isEnabled()) continue;
            box->showPopup();
            QApplication::processEvents();
            QAbstractItemView *list = box->view();
            const int available = list->viewport()->width();
            int widest = 0;
            for (int i = 0; i < box->count(); ++i)
                if (list->sizeHintForIndex(box->model()->index(i, 0)).width() >
                    list->sizeHintForIndex(box->model()->index(widest, 0)).width())
                    widest = i;
            const int needed = list->sizeHintForIndex(box->model()->index(widest, 0)).width();
            box->hidePopup();
            QApplication::processEvents();
            if (needed > available) found.push_back({test::controlName(box), box->itemText(widest).toStdString(), needed, available, "wide in its list"});
        } else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
            auto *b = static_cast<QAbstractButton *>(w);
            if (b->text().isEmpty()) continue;
            const int needed = b->sizeHint().width();
            if (needed > b->width()) found.push_back({test::controlName(b), b->text().toStdString(), needed, b->width(), "wide"});
        }
    }
}

// Where a control's text stands, in its parent's pixels; null for a control without text.
QRect textRect(const QWidget *w) {
    if (auto *l = qobject_cast<const QLabel *>(w)) {
        if (l->text().trimmed().isEmpty()) return {};
        QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const int flags = static_cast<int>(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect r = l->fontMetrics().boundingRect(room, flags, l->text());
        return r.translated(l->pos());
    }
    if (auto *b = qobject_cast<const QPushButton *>(w))
        return b->text().trimmed().isEmpty() ? QRect() : b->geometry().adjusted(1, 1, -1, -1);
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text().trimmed().isEmpty() ? QRect() : QRect(b->pos(), QSize(b->sizeHint().width(), b->height()));
    return {};
}

std::string textOf(const QWidget *w) {
    if (auto *l = qobject_cast<const QLabel *>(w)) return l->text().toStdString();
    if (auto *b = qobject_cast<const QAbstractButton *>(w)) return b->text().toStdString();
    return {};
}

// Text controls side by side whose text runs into the next control.
void checkNeighbours(QWidget *window, std::vector<Finding> &found) {
    QList<QWidget *> parents = window->findChildren<QWidget *>();
    parents << window;
    for (QWidget *parent : parents) {
        std::vector<QWidget *> controls;
        for (QObject *o : parent->children())
            if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow() && w->isVisible()) controls.push_back(w);
        for (QWidget *a : controls) {
            // The line a text stands on, less a pixel of leading above and below.
            const QRect text = textRect(a).adjusted(0, 2, 0, -2);
            if (text.isEmpty()) continue;
            for (QWidget *b : controls) {
                if (a == b || textRect(b).isEmpty() || b->x() <= a->x()) continue;
                const QRect over = text & b->geometry();
                if (over.isEmpty()) continue;
                found.push_back({test::controlName(a), textOf(a), text.right() - a->x() + 1, b->x() - a->x(), "runs into " + test::controlName(b)});
            }
        }
    }
}

// Whether w is painted over c: one of c's own children, or a later sibling (of c or of one
// of its ancestors) or inside one.
bool paintedOver(const QWidget *w, const QWidget *c) {
    if (c->isAncestorOf(w)) return true;
    if (w->isAncestorOf(c)) return false;
    const QWidget *a = w;
    while (a->parentWidget() && !a->parentWidget()->isAncestorOf(c)) a = a->parentWidget();
    const QWidget *b = c;
    while (b->parentWidget() && b->parentWidget() != a->parentWidget()) b = b->parentWidget();
    if (!a->parentWidget() || b->parentWidget() != a->parentWidget()) return false;
    const QObjectList &order = a->parentWidget()->children();
    return order.indexOf(const_cast<QWidget *>(a)) > order.indexOf(const_cast<QWidget *>(b));
}

// Whether a control shows anything where it lies: a bare container or an empty label without
// a background of its own lets what is under it show.
bool shows(const QWidget *w) {
    if (w->testAttribute(Qt::WA_TransparentForMouseEvents) && !w->autoFillBackground()) return false;
    if (auto *l = qobject_cast<const QLabel *>(w))
        return !l->text().isEmpty() || l->pixmap().isNull() == false || l->autoFillBackground() ||
               l->frameShape() != QFrame::NoFrame;
    if (QString(w->metaObject()->className()) == "QWidget") return w->autoFillBackground();
    return true;
}

// The part of w that is seen, in pixels of the window: its rectangle cut by its ancestors'.
QRect seenRect(const QWidget *w, const QWidget *window) {
    QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        r &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    return r;
}

// Printed texts (scales, titles) with a control over them.
void checkPrintedTexts(QWidget *window, std::vector<Finding> &found) {
    struct Printed {
        const QWidget *under;  // the canvas, or the window itself for its own surface
        std::string graph;
        std::vector<PlacedText> texts;
    };
    std::vector<Printed> printed;
    for (const FormSurface *s : window->findChildren<FormSurface *>()) printed.push_back({window, "window", s->placedTexts()});
    for (const DrawingCanvas *c : window->findChildren<DrawingCanvas *>())
        if (c->isVisible()) printed.push_back({c, test::controlName(c), c->placedTexts()});
    const QList<QWidget *> controls = window->findChildren<QWidget *>();
    for (const Printed &p : printed) {
        const QPoint origin = p.under == window ? QPoint(0, 0) : p.under->mapTo(window, QPoint(0, 0));
        const QRect seen = p.under == window ? window->rect() : seenRect(p.under, window);
        for (const PlacedText &t : p.texts) {
            if (QString::fromStdString(t.text).trimmed().isEmpty()) continue;
            // Whole pixels the text's letters cover; a line's leading above and below is free.
            const QRect text = t.rect.translated(origin).toAlignedRect().adjusted(1, 1, -1, -1) & seen;
            if (text.isEmpty()) continue;
            for (const QWidget *w : controls) {
                if (w == p.under || !w->isVisible() || !shows(w)) continue;
                if (p.under != window && !paintedOver(w, p.under)) continue;
                const QRect over = seenRect(w, window) & text;
                if (over.isEmpty()) continue;
                found.push_back({test::controlName(w), t.text, text.width(), text.width() - over.width(),
                                 "covers the text of " + p.graph});
            }
        }
    }
}

// ---- what a window places so on purpose ---------------------------------------------------------

struct Allowed {
    const char *window;
    const char *control;
    const char *reason;
};
const std::vector<Allowed> kAllowed = {
    // The benefit/cost graph's condition captions climb as a staircase over the privacy class
    // names at the graph's left edge, each at its given place and size.
    {"Cost", "LabPriv2", "the condition captions Box2 and Box3 stand over Normal Privacy by the window's layout"},
    // The per-test view opens as a panel over the tuning graph and its scale until Close.
    {"TuneM", "FramDetails", "the per-test view hides the tuning graph with its scale while it shows"},
    {"TuneM", "PicGBase", "the per-test graph lies in the panel that hides the tuning graph"},
};

bool allowed(const std::string &window, const Finding &f) {
    for (const Allowed &a : kAllowed)
        if (window == a.window && f.control == a.control) return true;
    return false;
}

// ---- the windows in their usual states ------------------------------------------------------

struct Step {
    std::string state;                    // what the user did, for the report
    std::function<void(QWidget *)> doIt;  // null: the window as it opens
};

// A click on a button of the window.
Step click(const char *button) {
    return {std::string("after ") + button, [button](QWidget *w) {
                auto *b = w->findChild<QAbstractButton *>(button);
                ASSERT_NE(b, nullptr) << button;
                ASSERT_TRUE(b->isVisible() && b->isEnabled()) << button;
                QTest::mouseClick(b, Qt::LeftButton);
                QApplication::processEvents();
            }};
}

// The focus given to a control of the active window, as a click or Tab gives it.
Step focus(const char *control) {
    return {std::string("with the focus in ") + control, [control](QWidget *w) {
                auto *c = w->findChild<QWidget *>(control);
                ASSERT_NE(c, nullptr) << control;
                QApplication::setActiveWindow(w);
                (void)QTest::qWaitForWindowActive(w);
                c->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
            }};
}

// The longest entry of a drop-down chosen, as a click in its open list chooses it.
Step chooseLongest(const char *list) {
    return {std::string("with the longest entry of ") + list + " chosen", [list](QWidget *w) {
                auto *box = w->findChild<QComboBox *>(list);
                ASSERT_NE(box, nullptr) << list;
                ASSERT_TRUE(box->isVisible() && box->isEnabled() && box->count() > 0) << list;
                const QFontMetrics fm = box->fontMetrics();
                int longest = 0;
                for (int i = 1; i < box->count(); ++i)
                    if (fm.horizontalAdvance(box->itemText(i)) > fm.horizontalAdvance(box->itemText(longest)))
                        longest = i;
                box->setCurrentIndex(longest);
                emit box->activated(longest);
                QApplication::processEvents();
            }};
}

// A click on a row of a list, as the user chooses it.
Step clickRow(const char *list, int row) {
    return {std::string("after a click on row ") + std::to_string(row + 1) + " of " + list, [list, row](QWidget *w) {
                auto *view = w->findChild<QListView *>(list);
                ASSERT_NE(view, nullptr) << list;
                ASSERT_TRUE(view->isVisible() && view->model()->rowCount() > row) << list;
                const QRect at = view->visualRect(view->model()->index(row, 0));
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.center());
                QApplication::processEvents();
            }};
}

// A fixed spectrum chosen as the user chooses one: Fixed, a click on its row of the chooser,
// Choose. The label under Fixed then stands for the chosen name: the name whole, or its
// beginning and "…" with the whole name as tool tip.
Step chooseSpectrum(int row, const std::string &name) {
    return {"with " + name + " chosen", [row, name](QWidget *w) {
                for (const Step &s : {click("OptSpec1"), clickRow("LstSpec", row), click("CmdPick")}) {
                    s.doIt(w);
                    if (::testing::Test::HasFatalFailure()) return;
                }
                auto *label = w->findChild<QLabel *>("LabFixed");
                ASSERT_NE(label, nullptr);
                ASSERT_TRUE(label->isVisible()) << name;
                const QString shown = label->text(), whole = QString::fromStdString(name);
                EXPECT_TRUE(shown == whole || (shown.endsWith(kEllipsis) && whole.startsWith(shown.chopped(1)) &&
                                               label->toolTip() == whole))
                    << "LabFixed shows \"" << shown.toStdString() << "\" with the tool tip \""
                    << label->toolTip().toStdString() << "\" for " << name;
            }};
}

// Every fixed spectrum of the chooser chosen in turn, in the order it lists them.
std::vector<Step> chooseEachSpectrum(const std::vector<std::string> &names) {
    std::vector<Step> steps;
    for (int row = 0; row < static_cast<int>(names.size()); ++row) steps.push_back(chooseSpectrum(row, names[row]));
    return steps;
}

struct Scene {
    std::string window;
    int width = 0, height = 0;                // twips, as its menu command (or the registry) shows it
    std::function<void(Program &)> prepare;  // the design and data it opens on; may be null
    std::vector<Step> steps;
    std::string state = "as opened";
};

// Measured masking tests of the usual shape, for the equalization.
void measuredMasking(Program &p) { test::addMeasuredMasking(p.design); }

// Three received tests of an office measured with a level test source, for the per-test view.
void receivedTests(Program &p) { test::addReceivedTests(p.design); }

// The fixed spectra the chooser lists: the named ones of the table, in its order.
std::vector<std::string> listedSpectra(const MaskingSpectra &spectra) {
    std::vector<std::string> names;
    for (int k = 1; k <= 20; ++k)
        if (spectra.SpecName(k) != "Empty") names.push_back(spectra.SpecName(k));
    return names;
}

// The longest name the spectrum editor keeps is 25 characters: an empty place of the table
// given one, with the levels of the first spectrum.
constexpr const char *kLongestSpectrumName = "Open Plan Speech 25 chars";
void longestSpectrumName(Program &p) {
    p.maskingSpectra.SpecName(20) = kLongestSpectrumName;
    p.maskingSpectra.SpecLevel(20) = p.maskingSpectra.SpecLevel(1);
}

// The states a user brings a window to beyond opening it. The masking windows choose each
// fixed spectrum of the shipped table in turn.
std::vector<Scene> laterStates(const Program &program) {
    const std::vector<std::string> shipped = listedSpectra(program.maskingSpectra);
    const int longestRow = static_cast<int>(shipped.size());
    return {
        {"Office", 11700, 8000, nullptr, {click("CmdMaterial"), focus("DatCeilType")}},
        // A new design of type 7 (ceiling, panels and walls), its product lists holding their
        // longest names.
        {"Office", 11700, 8000,
         [](Program &p) {
             p.design = DesignRecord{};
             p.design.OpenArea = 2000;
             p.design.ClosedArea = 600;
             p.design.SuspendedCeiling = true;
         },
         {click("CmdNext"), click("CmdPick(1)"), click("CmdMaterial"), chooseLongest("DatCeilType"),
          chooseLongest("DatPanType"), chooseLongest("DatWallType"), focus("CmdMatDone")}},
        {"Equalize", 8000, 8200, [](Program &p) {
             p.design.EqualizeMode = 1;
             measuredMasking(p);
         }, {click("CmdCalc"), click("CmdMatch"), click("CmdEQSet")}},
        {"Page", 8200, 5625, nullptr, {click("CmdCalculate")}},
        // The masking designs: the graph with its scale and the rating frames beside it, the
        // per-test view, the comparison table printed on the window, and the fixed-shape
        // chooser with a spectrum and its scale shown.
        {"Tune", 9600, 7400, nullptr, {click("CmdTuneOne"), click("CmdTuneAll")}},
        {"Tune", 9600, 7400, nullptr, {click("CmdTuneOne"), click("OptSpec1"), clickRow("LstSpec", 0)}},
        {"TuneM", 9600, 7700, receivedTests,
         {click("CmdTuneOne"), click("CmdView"), click("CmdExit"), click("CmdTuneAll")}},
        {"TuneM", 9600, 7700, receivedTests, {click("CmdTuneOne"), click("OptSpec1"), clickRow("LstSpec", 0)}},
        // The name of the chosen fixed spectrum under Fixed, for every spectrum shipped and
        // for the longest name a user can give one.
        {"Tune", 9600, 7400, nullptr, chooseEachSpectrum(shipped)},
        {"TuneM", 9600, 7700, receivedTests, chooseEachSpectrum(shipped)},
        {"Tune", 9600, 7400, longestSpectrumName, {chooseSpectrum(longestRow, kLongestSpectrumName)}},
        {"TuneM", 9600, 7700,
         [](Program &p) {
             receivedTests(p);
             longestSpectrumName(p);
         },
         {chooseSpectrum(longestRow, kLongestSpectrumName)}},
        // Equalization to the measured design and to a fixed spectrum.
        {"Equalize", 8000, 8200, [](Program &p) {
             p.design.EqualizeMode = 2;
             measuredMasking(p);
         }, {click("CmdCalc"), click("CmdMatch"), click("CmdEQSet")}},
        {"Equalize", 8000, 8200, [](Program &p) {
             p.design.EqualizeMode = 3;
             measuredMasking(p);
         }, {clickRow("LstSpec", 0), click("CmdPick"), click("CmdCalc"), click("CmdMatch"), click("CmdEQSet")}},
        // The longest name the editor keeps is 25 characters.
        {"MaskDB", 9765, 6225, [](Program &p) {
             p.maskingSpectra.SpecName(10) = "Open Plan Speech 25 chars";
             p.maskingSpectra.SpecName(20) = "Closed Office Twenty 25 c";
         }, {focus("Test1_22")}},
    };
}

std::vector<Scene> scenes(const WindowRegistry &windows, const Program &program) {
    std::vector<Scene> all;
    for (const std::string &name : windows.names()) {
        bool byCommand = false;
        for (int i = 0; i < kWindowCommandCount; ++i) {
            const WindowCommand &c = kWindowCommands[i];
            if (name != c.window) continue;
            byCommand = true;
            all.push_back({name, c.width, c.height, [c](Program &p) {
                               if (c.setFlags) c.setFlags(p.design);
                           }, {}, std::string("opened by ") + c.item});
        }
        if (!byCommand) all.push_back({name, windows.size(name).width, windows.size(name).height, nullptr, {}});
    }
    for (Scene &s : laterStates(program)) all.push_back(std::move(s));
    return all;
}

struct TextFitWindows : test::WindowFixture {
    TextFitWindows() {
        registerAllWindows(windows, program);
        program.design = test::analysedDesign(2);
        program.design.EqualizationStep = 1;
        program.design.MeasurementStep = 3;
    }

    // Opens a scene's window, runs its steps and checks it after opening and after each step.
    void run(const Scene &scene, std::vector<std::string> &report) {
        const DesignRecord design = program.design;
        const MaskingSpectra spectra = program.maskingSpectra;
        if (scene.prepare) scene.prepare(program);
        QWidget *w = openRegistered(scene.window.c_str(), scene.width, scene.height);
        QApplication::processEvents();
        std::vector<Step> steps{{scene.state, nullptr}};
        steps.insert(steps.end(), scene.steps.begin(), scene.steps.end());
        for (const Step &step : steps) {
            if (!w) break;
            if (step.doIt) step.doIt(w);
            const std::string where = scene.window + " (" + step.state + ")";
            if (!test::openWindow(scene.window.c_str())) {
                report.push_back(where + ": the window did not stay open");
                break;
            }
            test::saveScreenForALook(where);
            std::vector<Finding> found;
            checkTexts(w, found);
            checkPrintedTexts(w, found);
            checkNeighbours(w, found);
            checkRows(w, found);
            for (const Finding &f : found) {
                if (allowed(scene.window, f)) continue;
                std::ostringstream line;
                line << where << ": " << f.control << " \"" << f.text << "\" " << f.what << ": needs " << f.needed
                     << " px, has " << f.available;
                report.push_back(line.str());
            }
        }
        deleteWindows();
        program.design = design;
        program.maskingSpectra = spectra;
    }
};

}  // namespace

TEST(TextFit, EveryWindowShowsItsTextsWholeAndItsScalesUncovered) {
    TextFitWindows f;
    std::vector<std::string> report;
    for (const Scene &scene : scenes(f.windows, f.program)) f.run(scene, report);
    std::ostringstream all;
    for (const std::string &line : report) all << "\n  " << line;
    EXPECT_TRUE(report.empty()) << "texts that do not show whole:" << all.str();
}
