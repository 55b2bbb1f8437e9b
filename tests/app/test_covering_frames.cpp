// A frame a window raises over its controls takes them out of reach: while it is up, no
// control under it shows in part, Tab never lands under it, and when it goes what it covered
// comes back and the focus is on a control that is shown. One table over the frames the
// windows raise, each raised and closed through the window's own commands.

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppWindows.h"
#include "shell/Review.h"
#include "shell/WindowCommands.h"
#include "support/SampleDesigns.h"
#include "support/qt_WindowFixture.h"

using namespace calyx;

namespace covering_frames_test {

std::string nameOf(const QWidget *w) {
    return w->objectName().isEmpty() ? std::string(w->metaObject()->className()) : w->objectName().toStdString();
}

// The part of w its ancestors let show, in pixels of its window.
QRect seenPart(const QWidget *w) {
    const QWidget *window = w->window();
    QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        r &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    return r;
}

// Whether `top` is painted over `under`: a later sibling of `under` or of one of its
// ancestors, or inside one.
bool paintedOverIt(const QWidget *top, const QWidget *under) {
    if (top->isAncestorOf(under) || under->isAncestorOf(top)) return false;
    const QWidget *a = top;
    while (a->parentWidget() && !a->parentWidget()->isAncestorOf(under)) a = a->parentWidget();
    const QWidget *b = under;
    while (b->parentWidget() && b->parentWidget() != a->parentWidget()) b = b->parentWidget();
    if (!a->parentWidget() || b->parentWidget() != a->parentWidget()) return false;
    const QObjectList &order = a->parentWidget()->children();
    return order.indexOf(const_cast<QWidget *>(a)) > order.indexOf(const_cast<QWidget *>(b));
}

// A widget that only holds controls, which may lie partly under a frame (its own controls are
// what counts).
bool onlyHolds(const QWidget *w) {
    const QMetaObject *m = w->metaObject();
    return qobject_cast<const QGroupBox *>(w) || m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject ||
           qobject_cast<const QStackedWidget *>(w) || qobject_cast<const QTabWidget *>(w);
}

// Whether the frame's area takes in some of w: edges a pixel or two apart, where twips round
// to pixels, do not count.
bool overlaps(const QWidget *w, const QWidget *frame) {
    const QRect seen = seenPart(w);
    const QRect over = seen & seenPart(frame);
    return !over.isEmpty() && (over == seen || (over.width() > 2 && over.height() > 2));
}

// Where a frame's title stands, in pixels of its window: the style's place for it.
QRect titlePart(const QGroupBox *box) {
    if (box->title().isEmpty()) return {};
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.textAlignment = box->alignment();
    opt.lineWidth = 1;
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect r = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
    return r.translated(box->mapTo(box->window(), QPoint(0, 0))) & seenPart(box);
}

// The shown controls under the frame, other than the containers and the ground it stands on,
// and the containers whose title the frame cuts.
std::vector<std::string> shownUnder(const QWidget *frame) {
    std::vector<std::string> found;
    const QRect area = seenPart(frame);
    for (const QWidget *w : frame->window()->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->isWindow() || !paintedOverIt(frame, w)) continue;
        if (onlyHolds(w)) {
            const auto *box = qobject_cast<const QGroupBox *>(w);
            const QRect title = box ? titlePart(box) : QRect();
            const QRect cut = title & area;
            if (!cut.isEmpty() && cut != title && cut.width() > 2 && cut.height() > 2)
                found.push_back(nameOf(w) + " (its title cut)");
            continue;
        }
        if (overlaps(w, frame) && !seenPart(w).contains(area)) found.push_back(nameOf(w));
    }
    return found;
}

// What the user does, by the window's own controls.
struct Action {
    std::string what;
    std::function<std::string(QWidget *)> doIt;  // what went wrong, or empty
};

std::string unusable(const QWidget *c, const char *name) {
    if (!c) return std::string("no control ") + name;
    if (!c->isVisible() || !c->isEnabled()) return std::string(name) + " is hidden or disabled";
    return {};
}

Action press(const char *name) {
    return {std::string("click ") + name, [name](QWidget *w) {
                auto *c = w->findChild<QWidget *>(name);
                std::string fault = unusable(c, name);
                if (fault.empty()) QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, c->rect().center());
                return fault;
            }};
}

// A click on a frame itself, where none of its controls lies (a frame that closes when clicked).
Action pressFrame(const char *name) {
    return {std::string("click on ") + name, [name](QWidget *w) {
                auto *frame = w->findChild<QWidget *>(name);
                std::string fault = unusable(frame, name);
                if (!fault.empty()) return fault;
                for (int y = frame->height() / 2; y < frame->height(); y += 4)
                    for (int x = 8; x < frame->width(); x += 4)
                        if (!frame->childAt(x, y)) {
                            QTest::mouseClick(frame, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
                            return std::string();
                        }
                return std::string("no bare place on ") + name;
            }};
}

// A button pressed as the keyboard presses it (an option button shows no text to click on).
Action choose(const char *name) {
    return {std::string("choose ") + name, [name](QWidget *w) {
                auto *b = w->findChild<QAbstractButton *>(name);
                std::string fault = unusable(b, name);
                if (fault.empty()) b->click();
                return fault;
            }};
}

struct FrameCase {
    std::string what;
    std::string window;
    int width = 0, height = 0;
    // Beyond analysed design 2, what the case opens on: the design, files, answers; may be null.
    std::function<void(test::WindowFixture &)> prepare;
    std::vector<Action> raise;
    const char *frame;
    std::vector<Action> close;  // empty: the frame stays up while the window is open
};

// A page of a window's tabs brought to the front, as a click on its tab does.
Action showTab(const char *tabs, int page) {
    return {std::string("tab ") + std::to_string(page) + " of " + tabs, [tabs, page](QWidget *w) {
                auto *t = w->findChild<QTabWidget *>(tabs);
                if (!t) return std::string("no tabs ") + tabs;
                t->setCurrentIndex(page);
                return std::string();
            }};
}

// A step of the review window's own: a design file listed, and its details asked for.
Action reviewDetails(const char *file) {
    return {std::string("details of ") + file, [file](QWidget *w) {
                auto *review = qobject_cast<Review *>(w);
                if (!review) return std::string("not the review window");
                review->doubleClickFile(file);
                review->clickGrid(1, 2);
                return std::string();
            }};
}

// The mode flags of a menu command.
std::function<void(test::WindowFixture &)> opensAs(const char *item) {
    return [item](test::WindowFixture &f) {
        if (const WindowCommand *c = findWindowCommand(item); c && c->setFlags) c->setFlags(f.program.design);
    };
}

std::vector<FrameCase> frameCases() {
    const auto sourceData = [](test::WindowFixture &f) {
        opensAs("PickTestSource")(f);
        f.program.design.SourceTestCount = 1;
        for (int b = 22; b <= 39; ++b) f.program.design.SourceTest(1)(b) = 85.0f;
    };
    const auto receivedData = [](test::WindowFixture &f) {
        opensAs("PickReceived")(f);
        f.program.design.ReceivedTestCount = 3;
        for (int t = 1; t <= 3; ++t)
            for (int b = 22; b <= 39; ++b) f.program.design.ReceivedTest(t)(b) = 40.0f + static_cast<float>(t);
    };
    const auto measuredMasking = [](test::WindowFixture &f) {
        opensAs("PickSetFixed")(f);
        DesignRecord &d = f.program.design;
        d.EqualizeMode = 1;
        d.MaskTestCount = 2;
        for (int t = 1; t <= 2; ++t)
            for (int b = 22; b <= 39; ++b)
                d.MaskTest(t)(b) = (b <= 27 ? 44.0f : 44.0f - 1.5f * static_cast<float>(b - 27)) + 2.0f * t;
    };
    const auto lightless = [](test::WindowFixture &f) {
        f.program.design = test::analysedDesign(1);
        f.program.design.SuspendedCeiling = true;
        f.program.design.LightFixture = false;
    };
    const auto openPlanOnFile = [](test::WindowFixture &f) {
        DesignRecord &d = f.program.design;
        d = test::analysedDesign(3);
        d.ModelPrivacyGoal = 1;
        d.ModelAIGoal = 0.05f;
        d.TotalArea = 4000;
        d.ModelingStep = 3;
        d.DesignTitle = "OPEN.DSG";
        d.DesignPath = f.folder.file("OPEN.DSG");
    };
    const auto measuredOffice = [](test::WindowFixture &f) {
        DesignRecord &d = f.program.design;
        d.MeasurementStep = 2;
        for (int b = 22; b <= 39; ++b) d.SourceAvg(b) = 85.0f;
        d.ReceivedTestCount = 3;
        for (int t = 1; t <= 3; ++t)
            for (int b = 22; b <= 39; ++b) d.ReceivedTest(t)(b) = 85.0f - d.MeasAttenuation(b) + 2.0f * (t - 2);
        f.ui.messages.answers.push_back(MsgAnswer::No);  // not measured in the open office
    };
    // Every product chosen and priced, so that the office window offers its quick analysis.
    const auto productsChosen = [](test::WindowFixture &f) {
        DesignRecord &d = f.program.design;
        d.CeilingIndex = 1;
        d.CeilingCost = 2.5f;
        d.PanelIndex = 1;
        d.PanelCost = 30.0f;
        d.WallIndex = 1;
        d.WallCost = 20.0f;
        d.CarpetType = 2;
        d.CarpetCost = 0.5f;
    };
    const auto designFiles = [](test::WindowFixture &f) {
        test::writeDesign(f.folder.file("OFFICE2.DSG"), test::analysedDesign(2));
    };
    return {
        {"office materials", "Office", 11700, 8000, nullptr, {press("CmdMaterial")}, "FramMaterial",
         {press("CmdMatCancel")}},
        {"office light fixture", "Office", 11700, 8000, lightless, {press("ChkLight")}, "FramLight",
         {choose("OptLIght(2)")}},
        {"office doors", "Office", 11700, 8000, nullptr, {press("ChkDoor")}, "FramDoor", {press("CmdDoorPosNo")}},
        {"office quick analysis", "Office", 11700, 8000, productsChosen, {press("CmdQuick")}, "FramQuick",
         {press("CmdQuickClose")}},
        {"test source files to extract", "TuneAvg", 6300, 8400, sourceData, {press("CmdDownload")}, "FramFile",
         {press("CmdAbort")}},
        {"received files to extract", "TuneAvg", 6400, 8300, opensAs("PickReceived"), {press("CmdDownload")},
         "FramFile", {press("CmdAbort")}},
        {"received test details", "TuneAvg", 6400, 8300, receivedData, {press("CmdView")}, "FramDetails",
         {press("CmdExit")}},
        {"equalization files to extract", "Equalize", 8000, 8200, measuredMasking, {press("CmdDownload")},
         "FramFile", {press("CmdAbort")}},
        {"equalization corrections", "Equalize", 8000, 8200, measuredMasking, {press("CmdCalc")}, "FramMatch", {}},
        {"masking fixed spectra", "Tune", 9600, 7400, openPlanOnFile, {choose("OptSpec1")}, "FramSpec",
         {press("CmdFCancel")}},
        {"masking rating definition", "Tune", 9600, 7400, openPlanOnFile, {press("CmdTuneOne"), press("LabRating7")},
         "FramInfo", {press("LabInfo")}},
        {"masking test details", "TuneM", 9600, 7700, measuredOffice, {press("CmdTuneOne"), press("CmdView")},
         "FramDetails", {press("CmdExit")}},
        {"options results", "Options", 9600, 7800, nullptr, {press("CmdGo2")}, "FramGraph", {press("CmdBack")}},
        {"cost definitions", "Cost", 9600, 6800, nullptr, {press("LabPriv3")}, "FramInfo", {press("LabInfo")}},
        {"radius details", "RadiusD", 7410, 8330, nullptr, {press("PicPriv")}, "FramInfo", {press("LabInfo")}},
        {"analysis comparison", "Analysis", 9600, 7800, nullptr, {press("CmdAnalyze"), press("CmdCeil")},
         "FramCompare", {}},
        {"masking spectra octave entry", "MaskDB", 9765, 6225, opensAs("PickDB"),
         {choose("OptSpec10"), press("CmdOctave")}, "FramOctave", {press("CmdOctaveCancel")}},
        {"material prices transmission loss", "MatData", 8400, 6300, nullptr,
         {showTab("SSTab1", 1), press("CmdCeil13CAC")}, "FramCAC", {press("CmdCeil13Cab")}},
        {"review details", "Review", 7380, 7265, designFiles, {reviewDetails("OFFICE2.DSG")}, "FramData",
         {pressFrame("FramData")}},
        {"review office data", "Review", 7380, 7265, designFiles, {reviewDetails("OFFICE2.DSG"), press("CmdShowOffice")},
         "FramOffice", {pressFrame("FramOffice")}},
    };
}

struct FrameWindows : test::WindowFixture {
    FrameWindows() { registerAllWindows(windows, program); }

    QWidget *open(const FrameCase &c) {
        program.design = test::analysedDesign(2);
        if (c.prepare) c.prepare(*this);
        QWidget *w = openRegistered(c.window.c_str(), c.width, c.height);
        if (!w) return nullptr;
        w->activateWindow();
        EXPECT_TRUE(test::waitUntilActive(w)) << c.what;
        QApplication::processEvents();
        return w;
    }
    static bool run(QWidget *w, const std::vector<Action> &actions, const std::string &what) {
        for (const Action &a : actions) {
            const std::string fault = a.doIt(w);
            QApplication::processEvents();
            if (!fault.empty()) {
                ADD_FAILURE() << what << ": " << a.what << ": " << fault;
                return false;
            }
        }
        return true;
    }
};

// Each frame raised by its window's command: nothing under it shows, Tab round the window never
// lands under it, and its own way out brings back what it covered with the focus on a control
// that is shown.
TEST(RaisedFrames, NothingUnderARaisedFrameShowsOrTakesTheKeyboard) {
    FrameWindows f;
    for (const FrameCase &c : frameCases()) {
        SCOPED_TRACE(c.what);
        QWidget *w = f.open(c);
        ASSERT_NE(w, nullptr);
        auto *frame = w->findChild<QWidget *>(c.frame);
        ASSERT_NE(frame, nullptr);
        // What shows just before the step that raises the frame.
        const std::vector<Action> leadIn(c.raise.begin(), c.raise.end() - 1);
        std::map<const QWidget *, bool> shownBefore;
        bool raised = f.run(w, leadIn, c.what);
        for (QWidget *x : w->findChildren<QWidget *>()) shownBefore[x] = x->isVisible();
        if (!raised || !f.run(w, {c.raise.back()}, c.what) || !frame->isVisible()) {
            ADD_FAILURE() << c.what << ": the frame did not come up";
            test::WindowFixture::deleteWindows();
            continue;
        }
        std::vector<std::string> faults;
        for (const std::string &n : shownUnder(frame)) faults.push_back(n + " shows under the frame");

        // Tab round the whole focus chain: never a control under the frame.
        std::set<std::string> reached;
        const int stops = static_cast<int>(w->findChildren<QWidget *>().size());
        bool closedByLeaving = false;
        for (int i = 0; i < stops && !closedByLeaving; ++i) {
            // With no control focused, Tab goes to the window.
            QWidget *focus = QApplication::focusWidget();
            if (!focus) focus = w;
            if (focus->window() != w) {
                faults.push_back("the focus left the window for " + nameOf(focus->window()));
                break;
            }
            if (!focus->isVisible()) reached.insert(nameOf(focus) + " (hidden)");
            else if (focus != w && focus != frame && !frame->isAncestorOf(focus) && overlaps(focus, frame))
                reached.insert(nameOf(focus));
            QTest::keyClick(focus, Qt::Key_Tab);
            QApplication::processEvents();
            closedByLeaving = !frame->isVisible();  // a frame that closes as the keyboard leaves it
        }
        for (const std::string &n : reached) faults.push_back("Tab reaches " + n);

        if (closedByLeaving || (!c.close.empty() && f.run(w, c.close, c.what))) {
            if (frame->isVisible()) faults.push_back("the close command left the frame up");
            QWidget *focus = QApplication::focusWidget();
            if (!focus || !focus->isVisible())
                faults.push_back("after the frame the focus is on " + (focus ? nameOf(focus) + " (hidden)" : "nothing"));
            // What the frame covered is back.
            const QRect area = seenPart(frame);
            for (QWidget *x : w->findChildren<QWidget *>())
                if (shownBefore[x] && !x->isVisible() && !(seenPart(x) & area).isEmpty() && !frame->isAncestorOf(x) &&
                    x != frame)
                    faults.push_back(nameOf(x) + " did not come back");
        }
        std::ostringstream report;
        for (const std::string &line : faults) report << "\n  " << line;
        EXPECT_TRUE(faults.empty()) << c.what << ":" << report.str();
        test::WindowFixture::deleteWindows();
        f.ui.messages.answers.clear();
    }
}

// The test source window's "Files to Extract" frame covers the lower half of "Store Source
// Data": the half button goes while the frame is up, and comes back with it.
TEST(RaisedFrames, TheHalfCoveredStoreButtonGoesWhileFilesToExtractIsUp) {
    FrameWindows f;
    const FrameCase *source = nullptr;
    const std::vector<FrameCase> cases = frameCases();
    for (const FrameCase &c : cases)
        if (c.what == "test source files to extract") source = &c;
    ASSERT_NE(source, nullptr);
    QWidget *w = f.open(*source);
    ASSERT_NE(w, nullptr);
    auto *store = w->findChild<QWidget *>("CmdStore");
    auto *frame = w->findChild<QWidget *>("FramFile");
    ASSERT_TRUE(store && frame);
    ASSERT_TRUE(store->isVisible()) << "the design has source data to store";
    ASSERT_TRUE(f.run(w, source->raise, source->what));
    ASSERT_TRUE(frame->isVisible());
    const QRect over = seenPart(store) & seenPart(frame);
    ASSERT_FALSE(over.isEmpty());
    ASSERT_LT(over.height(), store->height()) << "the frame covers the button in part";
    EXPECT_FALSE(store->isVisible());
    ASSERT_TRUE(f.run(w, source->close, source->what));
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(store->isVisible());
}

// The quick analysis lists its trials so that the user can change a dimension and compare:
// its results stand over the sketch alone, so the plan and the elevation, which follow every
// change, stay in view beside them, and the goal above the list shows whole.
TEST(RaisedFrames, TheQuickAnalysisResultsLeaveThePlanAndElevationInView) {
    FrameWindows f;
    const std::vector<FrameCase> cases = frameCases();
    const FrameCase *quick = nullptr;
    for (const FrameCase &c : cases)
        if (c.what == "office quick analysis") quick = &c;
    ASSERT_NE(quick, nullptr);
    QWidget *w = f.open(*quick);
    ASSERT_NE(w, nullptr);
    auto *frame = w->findChild<QWidget *>("FramQuick");
    ASSERT_NE(frame, nullptr);
    for (int trial = 1; trial <= 2; ++trial) {
        ASSERT_TRUE(f.run(w, quick->raise, quick->what));
        ASSERT_TRUE(frame->isVisible());
        for (const char *name : {"PicPlan", "PicVert", "LabTalkSide", "LabListSide"}) {
            auto *view = w->findChild<QWidget *>(name);
            ASSERT_NE(view, nullptr) << name;
            EXPECT_TRUE(view->isVisible()) << name << " is hidden while the results are up (trial " << trial << ")";
        }
        auto *goal = w->findChild<QLabel *>("LabQuick");
        ASSERT_NE(goal, nullptr);
        ASSERT_FALSE(goal->text().isEmpty());
        EXPECT_LE(goal->heightForWidth(goal->width()), goal->height()) << goal->text().toStdString();
    }
    auto *list = w->findChild<QWidget *>("ListQuick");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
}

// With the materials frame up, the user tabs round the window and presses Space wherever the
// keyboard lands outside the frame: nothing under the frame moves. The talkers' and listeners'
// distances ("Distance from Left Side Panel" among them) lie under it.
TEST(RaisedFrames, SpaceMovesNothingUnderTheMaterialsFrame) {
    FrameWindows f;
    const std::vector<FrameCase> cases = frameCases();
    const FrameCase &materials = cases.front();
    QWidget *w = f.open(materials);
    ASSERT_NE(w, nullptr);
    auto *frame = w->findChild<QWidget *>("FramMaterial");
    ASSERT_NE(frame, nullptr);
    const auto distances = [w] {
        std::string all;
        for (const char *name : {"DatTalkX", "DatTalkY", "DatListX", "DatListY"})
            if (auto *l = w->findChild<QLabel *>(name)) all += l->text().toStdString() + ";";
        return all;
    };
    const std::string before = distances();
    ASSERT_TRUE(f.run(w, materials.raise, materials.what));
    ASSERT_TRUE(frame->isVisible());
    std::set<std::string> moved;
    const int stops = static_cast<int>(w->findChildren<QWidget *>().size());
    for (int i = 0; i < stops && frame->isVisible(); ++i) {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // Buttons outside the frame would print or close the window: only the others.
        if (!frame->isAncestorOf(focus) && !qobject_cast<QPushButton *>(focus)) {
            const std::string was = distances();
            QTest::keyClick(focus, Qt::Key_Space);
            QApplication::processEvents();
            if (distances() != was) moved.insert(nameOf(focus));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    std::ostringstream list;
    for (const std::string &n : moved) list << " " << n;
    EXPECT_TRUE(moved.empty()) << "Space on" << list.str() << " moved a distance under the frame";
    EXPECT_TRUE(frame->isVisible());
    ASSERT_TRUE(f.run(w, materials.close, materials.what));
    EXPECT_EQ(distances(), before);
}

}  // namespace covering_frames_test
