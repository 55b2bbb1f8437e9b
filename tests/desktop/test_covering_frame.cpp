// Frames the windows raise over their controls, as the X server shows them and as real clicks
// and keys reach them. The office's materials frame: outside the frame the window stays drawn as
// it was, a control the frame covers in part shows its part beside it, a push button it covers in
// part is gone, Tab and Shift+Tab never put the keyboard under it, Space and a click beside it
// move nothing under it, and its own way out brings every pixel and the focus back. The View
// Tests frames of the measurement grids: the keys that move along the grid never take the
// keyboard from the cell just above the frame to one under it, and Close gives it back to View
// Tests.

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegion>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/DesktopRig.h"
#include "support/SampleDesigns.h"
#include "support/qt_Places.h"

namespace calyx::test::covering_frame_on_desktop {

using desktop::waitFor;

constexpr uint32_t kTab = 0xff09, kSpace = 0x20, kDown = 0xff54, kReturn = 0xff0d;  // X keysyms

// The real key presses and clicks the program has taken in, each counted once, as it reaches
// the window (before the window hands it to a control, or keeps it from one).
class InputTaken : public QObject {
public:
    InputTaken() { qApp->installEventFilter(this); }
    int keys = 0, clicks = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched->isWindowType() && event->spontaneous()) {
            if (event->type() == QEvent::KeyRelease) ++keys;
            if (event->type() == QEvent::MouseButtonRelease) ++clicks;
        }
        return false;
    }
};

std::string changes(const std::map<std::string, std::string> &before, const std::map<std::string, std::string> &after) {
    std::ostringstream out;
    for (const auto &[name, value] : after)
        if (const auto was = before.find(name); was == before.end() || was->second != value)
            out << " " << name << ": " << (was == before.end() ? "new" : was->second) << " -> " << value << ";";
    return out.str();
}

// The pixels of a window as the screen shows them, and the controls they changed in, outside a
// region of the window; empty when none changed.
std::string changedPixels(const QImage &before, const QImage &after, const QRegion &ignored, QWidget *window) {
    if (before.size() != after.size()) return " the window changed its size";
    int count = 0;
    std::map<std::string, int> where;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y) && !ignored.contains(QPoint(x, y))) {
                ++count;
                ++where[test::controlName(window->childAt(x, y))];
            }
    if (count == 0) return {};
    std::ostringstream out;
    out << " " << count << " pixels, in";
    for (const auto &[name, n] : where) out << " " << name << " (" << n << ")";
    return out.str();
}

// The part of a control beside the frame: the strip of its seen part past one edge of the frame.
QRect besideFrame(const QWidget *control, const QRect &frame) {
    const QRect seen = test::seenInWindow(control);
    if (seen.right() > frame.right()) return QRect(QPoint(frame.right() + 1, seen.top()), seen.bottomRight());
    if (seen.left() < frame.left()) return QRect(seen.topLeft(), QPoint(frame.left() - 1, seen.bottom()));
    if (seen.bottom() > frame.bottom()) return QRect(QPoint(seen.left(), frame.bottom() + 1), seen.bottomRight());
    if (seen.top() < frame.top()) return QRect(seen.topLeft(), QPoint(seen.right(), frame.top() - 1));
    return {};
}

bool sameIn(const QImage &a, const QImage &b, const QRect &r) { return a.copy(r) == b.copy(r); }

bool allOf(const QImage &image, const QRect &r, QRgb colour) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((image.pixel(x, y) & 0xffffff) != (colour & 0xffffff)) return false;
    return true;
}

struct WindowOnScreen : ProgramOnDesktop {
    QWidget *window = nullptr;
    InputTaken input;

    // The window's pixels as the screen shows them, once they show what it paints now.
    QImage settled() {
        QImage shown;
        const bool settles = waitFor([&] {
            shown = x.image(x.onScreenRect(window));
            return !shown.isNull() && shown == window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        });
        EXPECT_TRUE(settles) << "the screen shows what the window paints";
        return shown;
    }
    // A key on the real keyboard, once the window has taken it in.
    bool press(uint32_t keysym, bool shift = false) {
        const int taken = input.keys;
        x.press(keysym, shift);
        return waitFor([&] { return input.keys > taken; });
    }
    // A real click at a point of the window, once the window has taken it in.
    bool clickAt(QPoint inWindow) {
        const int taken = input.clicks;
        x.click(x.onScreenRect(window).topLeft() + inWindow);
        return waitFor([&] { return input.clicks > taken; });
    }
    // The pointer away from the window, so that nothing in it shows the pointer over it.
    void pointerAway() {
        x.moveTo(uncoveredPointOf(main.get(), {window}));
        EXPECT_TRUE(waitFor([&] { return !window->underMouse(); })) << "the pointer left the window";
    }
};

// The materials frame stands over the office drawings, the panel heights, the walls, the
// positions and the window's buttons, covering many of them in part.
TEST_F(DesktopTest, TheMaterialsFrameOnScreenLeavesTheWindowDrawnAndWhatItCoversOutOfReach) {
    WindowOnScreen f;
    // Closed offices with every product chosen and priced: the window's Done and Quick Analysis
    // are on before the frame comes, as after it goes.
    f.program.design = analysedDesign(2);
    chooseEveryProduct(f.program.design);
    f.main->trigger("PickOffice");
    f.window = openWindow("Office");
    ASSERT_NE(f.window, nullptr);
    ASSERT_TRUE(f.waitUntilAtWork(f.window));
    QWidget *office = f.window;
    auto *frame = office->findChild<QWidget *>("FramMaterial");
    auto *raise = office->findChild<QPushButton *>("CmdMaterial");
    auto *cancel = office->findChild<QPushButton *>("CmdMatCancel");
    ASSERT_TRUE(frame && raise && cancel);
    const auto named = [&](const char *name) {
        auto *w = office->findChild<QWidget *>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    };
    // What the frame covers in part (drawings, a panel and its scroll bar, the walls, a check
    // box) and the push buttons it covers in part.
    const std::vector<const char *> inPart = {"PicOffice", "PicPlan", "FramPan", "HScrT(2)", "FramWall", "ChkTalk"};
    const std::vector<const char *> buttonsInPart = {"CmdQuick", "CmdRevert", "CmdCancel"};
    // Every push button it covers, wholly or in part: gone while it is up.
    const std::vector<const char *> buttonsUnder = {"CmdMaterial", "CmdQuick",  "CmdNew",        "CmdRevert",
                                                    "CmdDone",     "CmdCancel", "CmdTalkRotate", "CmdListRotate"};
    // The other controls it covers, which the keyboard never reaches while it is up.
    const std::vector<const char *> outOfReach = {"ChkTalk", "ChkWall(1)", "ChkCeil", "ChkDoor", "UpDownTalkXUp", "ChkList"};

    // The user was last on the materials button, come to by the keyboard (so that it shows its
    // focus frame, as every control does once the keys below have been pressed), and the
    // pointer rests away from the window.
    raise->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(f.press(kTab));
    ASSERT_TRUE(f.press(kTab, true));
    ASSERT_EQ(QApplication::focusWidget(), raise);
    f.pointerAway();
    const QImage before = f.settled();
    ASSERT_FALSE(before.isNull());
    const auto stateAtFirst = test::controlStates(office, frame);

    ASSERT_TRUE(f.clickOn(raise));
    ASSERT_TRUE(waitFor([&] { return frame->isVisible(); })) << "the frame came up";
    QApplication::processEvents();  // the window kit's look at what the frame covers
    const QRect area = test::seenInWindow(frame);
    QRegion gone;
    for (const char *name : buttonsUnder)
        if (QWidget *b = named(name)) gone += test::seenInWindow(b);
    f.pointerAway();
    const QImage raised = f.settled();

    // Outside the frame every pixel is as it was, but for the push buttons it covers.
    EXPECT_EQ(changedPixels(before, raised, QRegion(area) + gone, office), "")
        << "outside the frame the window changed";
    // What it covers in part shows its part beside the frame; a push button is gone whole.
    for (const char *name : inPart)
        if (QWidget *c = named(name)) {
            const QRect beside = besideFrame(c, area);
            ASSERT_FALSE(beside.isEmpty()) << name << " lies beside the frame in part";
            EXPECT_TRUE(c->isVisible()) << name;
            EXPECT_TRUE(sameIn(before, raised, beside)) << name << " no longer shows its part beside the frame";
        }
    for (const char *name : buttonsInPart)
        if (QWidget *b = named(name)) {
            const QRect beside = besideFrame(b, area);
            ASSERT_FALSE(beside.isEmpty()) << name << " lies beside the frame in part";
            const QRgb background = b->parentWidget()->palette().color(QPalette::Window).rgb();
            EXPECT_FALSE(allOf(before, beside, background)) << name << " showed before the frame came";
            EXPECT_TRUE(allOf(raised, beside, background)) << name << " still shows beside the frame";
        }

    // Tab and Shift+Tab round the whole chain, Space at each stop: the keyboard never lands on
    // what the frame covers, every control it lands on outside the frame shows whole beside it,
    // and nothing outside it moves. Space is not pressed on the buttons (the frame's own would
    // close it, the window's would print) nor on a drop-down (it opens its list).
    const auto stateRaised = test::controlStates(office, frame);
    QWidget *start = QApplication::focusWidget();
    ASSERT_TRUE(start && frame->isAncestorOf(start))
        << "the keyboard went into the frame, not to " << test::controlName(start);
    const int stops = static_cast<int>(office->findChildren<QWidget *>().size());
    for (const bool shift : {false, true}) {
        const char *key = shift ? "Shift+Tab" : "Tab";
        std::vector<std::string> reached;
        for (int i = 0; i < stops; ++i) {
            ASSERT_TRUE(f.press(kTab, shift)) << key << " reached the window";
            QWidget *focus = QApplication::focusWidget();
            ASSERT_TRUE(focus && focus->window() == office) << key << " took the keyboard out of the window";
            reached.push_back(test::controlName(focus));
            if (!frame->isAncestorOf(focus)) {
                for (const std::vector<const char *> *list : {&buttonsUnder, &outOfReach})
                    for (const char *name : *list)
                        if (QWidget *c = named(name); c && (c == focus || c->isAncestorOf(focus)))
                            ADD_FAILURE() << key << " put the keyboard on " << name << ", which the frame covers";
                EXPECT_FALSE(test::drawnInWindow(frame).intersects(test::seenInWindow(focus)))
                    << key << " put the keyboard on " << test::controlName(focus) << ", which the frame's edge cuts";
            }
            if (!qobject_cast<QPushButton *>(focus) && !qobject_cast<QComboBox *>(focus)) {
                ASSERT_TRUE(f.press(kSpace)) << "Space reached the window";
                EXPECT_EQ(changes(stateRaised, test::controlStates(office, frame)), "") << "Space on " << test::controlName(focus);
            }
            if (focus == start) break;
        }
        EXPECT_EQ(test::controlName(QApplication::focusWidget()), test::controlName(start)) << key << " went round the chain";
        EXPECT_GE(reached.size(), 3u) << key;
    }
    EXPECT_TRUE(frame->isVisible());

    // A click on the part of a covered check box beside the frame, on its box, does nothing.
    if (QWidget *standing = named("ChkTalk")) {
        const QPoint at = besideFrame(standing, area).center();
        ASSERT_EQ(office->childAt(at), standing) << "the talker's Standing box shows beside the frame";
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(f.clickAt(at)) << "the click reached the window";
        EXPECT_EQ(changes(stateRaised, test::controlStates(office, frame)), "") << "a click beside the frame";
        EXPECT_EQ(QApplication::focusWidget(), focus) << "a click beside the frame";
    }
    f.pointerAway();
    EXPECT_EQ(changedPixels(raised, f.settled(), QRegion(area), office), "")
        << "outside the frame the keys and clicks changed the window";

    // Its own way out: every pixel back, and the keyboard on the button that raised it.
    ASSERT_TRUE(f.clickOn(cancel));
    ASSERT_TRUE(waitFor([&] { return !frame->isVisible(); })) << "the frame went";
    QApplication::processEvents();
    f.pointerAway();
    EXPECT_EQ(changedPixels(before, f.settled(), QRegion(), office), "") << "the window is not as it was";
    EXPECT_EQ(QApplication::focusWidget(), raise) << test::controlName(QApplication::focusWidget());
    EXPECT_EQ(changes(stateAtFirst, test::controlStates(office, frame)), "");
}

// The grid of a measurement window with its View Tests frame up over the lower rows: a real
// click in the cell of test 1 just above the frame, then Down and Enter, which would go on to
// the cell under the frame, leave the keyboard in that cell and show nothing new on screen (no
// selection under the frame's edge); what the user types goes into that cell; Close gives the
// keyboard back to View Tests.
TEST_F(DesktopTest, GridKeysNeverPutTheKeyboardUnderTheViewTestsFrame) {
    struct Case {
        const char *command, *window;
        std::function<void(DesignRecord &)> data;
        const char *above, *below;  // the cell just above the frame, and the one under it
    } cases[] = {
        {"PickReceived", "TuneAvg",
         [](DesignRecord &d) {
             d.ReceivedTestCount = 3;
             for (int t = 1; t <= 3; ++t)
                 for (int b = 22; b <= 39; ++b) d.ReceivedTest(t)(b) = 40.0f + static_cast<float>(t);
         },
         "Test1(11)", "Test1(12)"},  // 1600 Hz, 2000 Hz
        {"PickSetModel", "Equalize",
         [](DesignRecord &d) {
             d.MaskTestCount = 2;
             for (int t = 1; t <= 2; ++t)
                 for (int b = 22; b <= 39; ++b)
                     d.MaskTest(t)(b) = (b <= 27 ? 44.0f : 44.0f - 1.5f * static_cast<float>(b - 27)) + 2.0f * t;
         },
         "Test1(7)", "Test1(8)"},  // 630 Hz, 800 Hz
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        WindowOnScreen f;
        f.program.design = analysedDesign(2);
        c.data(f.program.design);
        f.main->trigger(c.command);
        f.window = openWindow(c.window);
        ASSERT_NE(f.window, nullptr);
        ASSERT_TRUE(f.waitUntilAtWork(f.window));
        QWidget *w = f.window;
        auto *view = w->findChild<QPushButton *>("CmdView");
        auto *frame = w->findChild<QWidget *>("FramDetails");
        auto *close = w->findChild<QPushButton *>("CmdExit");
        auto *above = w->findChild<QLineEdit *>(c.above);
        auto *below = w->findChild<QLineEdit *>(c.below);
        ASSERT_TRUE(view && frame && close && above && below);

        ASSERT_TRUE(f.clickOn(view));
        ASSERT_TRUE(waitFor([&] { return frame->isVisible(); })) << "the frame came up";
        QApplication::processEvents();  // the window kit's look at what the frame covers
        ASSERT_FALSE(test::drawnInWindow(frame).intersects(test::seenInWindow(above))) << c.above << " lies beside the frame";
        ASSERT_TRUE(test::seenInWindow(below).intersects(test::seenInWindow(frame))) << c.below << " lies under the frame";

        for (const uint32_t key : {kDown, kReturn}) {
            const char *name = key == kDown ? "Down" : "Enter";
            ASSERT_TRUE(f.clickAt(above->mapTo(w, above->rect().center()))) << "the click reached the window";
            ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == above; }))
                << "a click on " << c.above << " left the keyboard on " << test::controlName(QApplication::focusWidget());
            f.pointerAway();
            const QImage before = f.settled();
            const auto state = test::controlStates(w);
            ASSERT_TRUE(f.press(key)) << name << " reached the window";
            EXPECT_EQ(QApplication::focusWidget(), above)
                << name << " took the keyboard to " << test::controlName(QApplication::focusWidget());
            EXPECT_FALSE(below->hasSelectedText()) << name << " selected the text of " << c.below << " under the frame";
            EXPECT_EQ(changes(state, test::controlStates(w)), "") << name;
            EXPECT_EQ(changedPixels(before, f.settled(), QRegion(test::seenInWindow(above)), w), "")
                << name << " changed the window outside the cell";
        }
        above->selectAll();
        const int taken = f.input.keys;
        f.x.type("55");
        EXPECT_TRUE(waitFor([&] { return f.input.keys >= taken + 2; })) << "the keys reached the window";
        EXPECT_EQ(above->text().toStdString(), "55") << "what the user typed went elsewhere";

        ASSERT_TRUE(f.clickOn(close));
        ASSERT_TRUE(waitFor([&] { return !frame->isVisible(); })) << "the frame went";
        EXPECT_TRUE(waitFor([&] { return QApplication::focusWidget() == view; }))
            << "after Close the keyboard is on " << test::controlName(QApplication::focusWidget());
    }
}

}  // namespace calyx::test::covering_frame_on_desktop
