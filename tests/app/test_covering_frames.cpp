// An overlay a window raises over its controls takes what it covers out of reach and changes
// nothing else: what it covers in part stays drawn under it (a push button hides whole), Tab
// never lands under it, a click beside it on a covered control does nothing, and its own way
// out brings everything back as it was. One table over the overlays the windows raise, each
// raised and closed through the window's own commands, each naming what must stay in view;
// and every window in its normal state shows and offers the same controls with the overlay
// mechanism as without it.

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppWindows.h"
#include "shell/Review.h"
#include "shell/WindowCommands.h"
#include "support/SampleDesigns.h"
#include "support/qt_Places.h"
#include "support/qt_WindowFixture.h"

using namespace calyx;

namespace covering_frames_test {

// What the user does, by the window's own controls.
struct Action {
    std::string what;
    std::function<std::string(QWidget *)> doIt;  // what went wrong, or empty
    // The control the user works, which the focus goes to as it is worked (a click on a control
    // that takes the focus when clicked, the keyboard on one it comes to); null when the focus
    // stays where it was.
    std::function<QWidget *(QWidget *)> takesTheFocus = [](QWidget *) { return nullptr; };
};

std::string unusable(const QWidget *c, const char *name) {
    if (!c) return std::string("no control ") + name;
    if (!c->isVisible() || !c->isEnabled()) return std::string(name) + " is hidden or disabled";
    return {};
}

Action press(const char *name) {
    return {std::string("click ") + name,
            [name](QWidget *w) {
                auto *c = w->findChild<QWidget *>(name);
                std::string fault = unusable(c, name);
                if (fault.empty()) QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, c->rect().center());
                return fault;
            },
            [name](QWidget *w) -> QWidget * {
                auto *c = w->findChild<QWidget *>(name);
                return c && (c->focusPolicy() & Qt::ClickFocus) ? c : nullptr;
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

// A button pressed as the keyboard presses it (an option button shows no text to click on): the
// keyboard brought to it, and Space.
Action choose(const char *name) {
    return {std::string("choose ") + name,
            [name](QWidget *w) {
                auto *b = w->findChild<QAbstractButton *>(name);
                std::string fault = unusable(b, name);
                if (!fault.empty()) return fault;
                b->setFocus(Qt::TabFocusReason);
                QTest::keyClick(b, Qt::Key_Space);
                return fault;
            },
            [name](QWidget *w) -> QWidget * { return w->findChild<QAbstractButton *>(name); }};
}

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

using Names = std::vector<const char *>;

struct FrameCase {
    std::string what;
    std::string window;
    int width = 0, height = 0;
    // Beyond analysed design 2, what the case opens on: the design, files, answers; may be null.
    std::function<void(test::WindowFixture &)> prepare;
    std::vector<Action> raise;
    const char *frame;
    std::vector<Action> close;  // empty: the frame stays up while the window is open
    Names inView;  // what it covers in part and what stands beside it: in sight while it is up
    // What goes from sight while it is up: the push buttons it covers, and what it covers all but
    // an edge a pixel or two wide (which would show as a cut sliver beside it).
    Names hidden;
    Names outOfReach;           // what it covers: Tab never reaches them
    const char *clickBeside;    // a control it covers in part, clicked beside it; may be null
    // Where the window puts the focus as the frame closes; null: back on the control that raised
    // it (the one the last step of `raise` worked, or else the one that had the focus before).
    const char *focusAfter = nullptr;
};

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
        test::chooseEveryProduct(f.program.design);
    };
    // A new design, so that the office window offers its office types.
    const auto newDesign = [](test::WindowFixture &f) {
        f.program.design = DesignRecord{};
        f.program.design.OpenArea = 2000;
        f.program.design.ClosedArea = 600;
    };
    const auto designFiles = [](test::WindowFixture &f) {
        test::writeDesign(f.folder.file("OFFICE2.DSG"), test::analysedDesign(2));
    };
    return {
        {"office materials", "Office", 11700, 8000, nullptr, {press("CmdMaterial")}, "FramMaterial",
         {press("CmdMatCancel")},
         {"PicOffice", "PicPlan", "FramPan", "HScrT(1)", "HScrT(2)", "DatT(1)", "DatT(2)", "HScrL(1)", "DatL(1)", "DatPan",
          "FramOffice", "FramWall", "ChkWall(1)", "FramTalk", "ChkTalk", "LabNote"},
         {"CmdMaterial", "CmdQuick", "CmdNew", "CmdRevert", "CmdDone", "CmdCancel", "CmdTalkRotate", "CmdListRotate"},
         {"ChkTalk", "ChkWall(1)", "ChkCeil", "ChkDoor", "UpDownTalkXUp", "ChkList"}, "HScrT(2)"},
        {"office light fixture", "Office", 11700, 8000, lightless, {press("ChkLight")}, "FramLight",
         {choose("OptLIght(2)")}, {"PicVert", "LabTalkSide", "LabListSide", "FramCeil", "ChkCeil", "ChkLight", "ChkGrille"},
         {}, {}, "PicVert"},
        {"office doors", "Office", 11700, 8000, nullptr, {press("ChkDoor")}, "FramDoor", {press("CmdDoorPosNo")},
         {"FramPan", "HScrT(2)", "DatT(2)", "HScrT(3)", "DatT(3)", "FramWall", "ChkWall(1)"},
         {"DatL(1)", "DatPan"},  // under it all but a pixel wide
         {}, "HScrT(3)"},
        {"office quick analysis", "Office", 11700, 8000, productsChosen, {press("CmdQuick")}, "FramQuick",
         {press("CmdQuickClose")}, {"PicPlan", "PicVert", "LabTalkSide", "LabListSide", "FramOffice", "FramCeil"}, {},
         {}, nullptr},
        {"office type description", "Office", 11700, 8000, newDesign, {press("CmdNext"), press("PicWS(1)")},
         "FramInfo", {pressFrame("FramInfo")}, {"PicWS(1)", "PicWS(2)", "PicWS(4)", "PicWS(5)", "CmdPick(1)", "CmdPick(4)"},
         {}, {}, "PicWS(4)"},
        {"test source files to extract", "TuneAvg", 6300, 8400, sourceData, {press("CmdDownload")}, "FramFile",
         {press("CmdAbort")}, {"FramDownload", "CmdDownload1", "CmdDownload3", "CmdDone", "CmdCancel"},
         {"CmdStore", "CmdRecall"}, {"CmdStore", "CmdRecall"}, nullptr},
        {"received files to extract", "TuneAvg", 6400, 8300, opensAs("PickReceived"), {press("CmdDownload")},
         "FramFile", {press("CmdAbort")}, {"FramDownload", "CmdDownload1", "CmdDownload3", "CmdDone", "CmdCancel"}, {},
         {}, nullptr},
        {"received test details", "TuneAvg", 6400, 8300, receivedData, {press("CmdView")}, "FramDetails",
         {press("CmdExit")},
         {"LabFreq(11)", "LabFreq(12)", "LabAvg(12)", "Test1(11)", "Test1(12)", "Test1(30)", "Test1(48)", "CmdDone",
          "CmdCancel"},
         {"CmdUpTest", "CmdDnTest", "CmdClear", "CmdView"}, {"Test1(12)", "Test1(13)", "Test1(48)", "CmdDownload"},
         "Test1(12)"},
        {"equalization files to extract", "Equalize", 8000, 8200, measuredMasking, {press("CmdDownload")},
         "FramFile", {press("CmdAbort")},
         {"FramData", "FramUpload", "CmdUpload", "FramDownload", "CmdDownload", "LabAvg(18)", "Test1(18)", "DatAvg",
          "Test1(17)"},
         {"CmdDownload1", "CmdDownload2", "CmdDownload3", "CmdDownload4"}, {"CmdDownload1", "CmdDownload4"}, nullptr},
        {"equalization test details", "Equalize", 8000, 8200, measuredMasking, {press("CmdView")}, "FramDetails",
         {press("CmdExit")},
         {"FramData", "LabFreq(6)", "LabAvg(6)", "Test1(6)", "LabFreq(7)", "LabAvg(7)", "Test1(7)", "LabFreq(12)",
          "Test1(25)", "LabdBA", "CmdView", "FramDownload"},
         {"CmdDownload", "CmdCalc"}, {"Test1(8)", "Test1(18)", "Test1(26)", "CmdUpload"}, "LabFreq(8)"},
        {"equalization corrections", "Equalize", 8000, 8200, measuredMasking, {press("CmdCalc")}, "FramMatch", {},
         {"CmdDone", "CmdSaveFile", "CmdCancel", "CmdPrt", "CmdOpenFile"}, {}, {}, nullptr},
        {"masking fixed spectra", "Tune", 9600, 7400, openPlanOnFile, {choose("OptSpec1")}, "FramSpec",
         {press("CmdFCancel")}, {"FramVocal", "OptVocal1", "OptSex1", "FramPrint", "CmdDone", "CmdCancel"},
         {"CmdTuneOne", "CmdTuneAll", "CmdPrtScr", "CmdPrt"}, {"OptBack1", "OptSpec2", "OptTune1", "CmdPrtScr"}, nullptr},
        {"masking walkaway distance", "Tune", 9600, 7400, openPlanOnFile, {choose("OptBack2")}, "FramData", {},
         {"FramTune", "OptTune3", "OptTune4", "OptTune5", "PicWS", "FramBack", "OptBack3", "FramSex", "OptSex2"}, {},
         {"OptTune4", "OptTune5"}, "OptTune5"},
        {"masking rating definition", "Tune", 9600, 7400, openPlanOnFile, {press("CmdTuneOne"), press("LabRating7")},
         "FramInfo", {press("LabInfo")}, {"PicTune", "PicWS", "BoxLevel", "FramBack", "LabBack1", "FramVocal"}, {},
         {"OptSex1", "OptVocal1", "OptBack1", "OptBack3"}, "FramBack"},
        {"measured masking rating definition", "TuneM", 9600, 7700, measuredOffice,
         {press("CmdTuneOne"), press("LabRating7")}, "FramInfo", {press("LabInfo")},
         {"PicTune", "FramRating", "LabLoud", "LabRating1", "LabRating3", "LabRating4", "FramBack"}, {},
         {"OptSex1", "OptVocal1", "OptBack1"}, "LabRating1"},
        {"masking test details", "TuneM", 9600, 7700, measuredOffice, {press("CmdTuneOne"), press("CmdView")},
         "FramDetails", {press("CmdExit")},
         {"FramRating", "LabLoud", "LabRating1", "LabRating6", "LabRating7", "FramTune", "OptTune1"}, {},
         {"OptSex1", "OptBack1", "OptSpec1"}, "LabRating1"},
        {"options results", "Options", 9600, 7800, nullptr, {press("CmdGo2")}, "FramGraph", {press("CmdBack")}, {},
         {"CmdGo2", "CmdGo5", "CmdGo14"}, {"CmdGo2"}, nullptr},
        {"cost definitions", "Cost", 9600, 6800, nullptr, {press("LabPriv3")}, "FramInfo", {press("LabInfo")},
         {"FormDrawing", "LabCost", "LabBenefit", "LabPriv0", "PicGraph"}, {}, {}, "LabCost"},
        {"radius details", "RadiusD", 7410, 8330, nullptr, {press("PicPriv")}, "FramInfo", {press("LabInfo")},
         {"PicPriv", "LabRad", "DatRadius1", "DatRadius3", "DatRadius5", "DatArea", "LabLevel", "LabNote"}, {}, {},
         "PicPriv"},
        {"analysis comparison", "Analysis", 9600, 7800, nullptr, {press("CmdAnalyze"), press("CmdCeil")},
         "FramCompare", {}, {"PicVert", "PicSpec", "ListPath", "CmdTLSave", "CmdExcel"},
         {"CmdAnalyzeOne", "CmdAnalyze", "CmdPrtScr", "CmdCancel", "CmdDone", "CmdFurn", "CmdCeil"},
         {"ChkSlow", "ListPath"}, "ListPath"},
        {"masking spectra octave entry", "MaskDB", 9765, 6225, opensAs("PickDB"),
         {choose("OptSpec10"), press("CmdOctave")}, "FramOctave", {press("CmdOctaveCancel")},
         {"FramSpec", "TxtSpec", "LabNote", "DatAWgt", "OptSpec0", "OptSpec10"}, {}, {"Test1_22", "Test1_39"}, nullptr},
        {"material prices transmission loss", "MatData", 8400, 6300, nullptr,
         {showTab("SSTab1", 1), press("CmdCeil13CAC")}, "FramCAC", {press("CmdCeil13Cab")},
         {"Ceil13Box", "DatCeil13_4", "LabNote", "CmdCancel"}, {}, {}, nullptr,
         "CmdCeil13Cab"},  // its way out lies beside it, and takes the focus as it is clicked
        {"review details", "Review", 7380, 7265, designFiles, {reviewDetails("OFFICE2.DSG")}, "FramData",
         {pressFrame("FramData")}, {}, {"CmdDone", "CmdPrtScr"}, {"FileCompare", "GridRev"}, nullptr},
        {"review office data", "Review", 7380, 7265, designFiles, {reviewDetails("OFFICE2.DSG"), press("CmdShowOffice")},
         "FramOffice", {pressFrame("FramOffice")}, {"DatClient", "DatProject"},
         {"CmdShowMat", "CmdShowOffice", "CmdShowMeas"}, {"CmdShowMat"}, nullptr},
        {"review materials data", "Review", 7380, 7265, designFiles, {reviewDetails("OFFICE2.DSG"), press("CmdShowMat")},
         "FramMaterials", {pressFrame("FramMaterials")}, {"DatClient", "DatProject"},
         {"CmdShowMat", "CmdShowOffice", "CmdShowMeas"}, {"CmdShowOffice"}, nullptr},
        {"review measurement data", "Review", 7380, 7265, designFiles,
         {reviewDetails("OFFICE2.DSG"), press("CmdShowMeas")}, "FramMeas", {pressFrame("FramMeas")},
         {"DatClient", "DatProject"}, {"CmdShowMat", "CmdShowOffice", "CmdShowMeas"}, {"CmdShowMeas"}, nullptr},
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

// What the user sees and has set in a window: each control's visibility and its value, and where
// the focus is.
std::map<std::string, std::string> stateOf(QWidget *w) {
    std::map<std::string, std::string> state = test::controlStates(w);
    QWidget *focus = QApplication::focusWidget();
    state["(focus)"] = focus ? test::controlName(focus) : "none";
    return state;
}

std::vector<std::string> changes(const std::map<std::string, std::string> &before,
                                 const std::map<std::string, std::string> &after) {
    std::vector<std::string> found;
    for (const auto &[name, value] : after) {
        const auto was = before.find(name);
        if (was == before.end() || was->second != value)
            found.push_back(name + ": " + (was == before.end() ? "new" : was->second) + " -> " + value);
    }
    return found;
}

// A place of a control beside the frame (its part the frame leaves in view), as the window's
// own hit test finds it there; null when there is none.
std::optional<QPoint> placeBeside(QWidget *control, const QWidget *frame) {
    QWidget *window = control->window();
    const QRect seen = test::seenInWindow(control), area = test::seenInWindow(frame);
    for (int y = seen.top() + 2; y < seen.bottom() - 1; y += 2)
        for (int x = seen.left() + 2; x < seen.right() - 1; x += 2) {
            const QPoint at(x, y);
            if (area.contains(at)) continue;
            const QWidget *hit = window->childAt(at);
            if (hit && (hit == control || control->isAncestorOf(hit))) return at;
        }
    return std::nullopt;
}

// Whether a control is painted before another (so that the other, where they meet, lies over
// it): the first of their ancestors that are siblings comes first among its siblings.
bool paintedBefore(const QWidget *a, const QWidget *b) {
    if (a->isAncestorOf(b)) return true;
    if (b->isAncestorOf(a)) return false;
    while (a->parentWidget() && !a->parentWidget()->isAncestorOf(b)) a = a->parentWidget();
    while (b->parentWidget() && b->parentWidget() != a->parentWidget()) b = b->parentWidget();
    if (!a->parentWidget() || b->parentWidget() != a->parentWidget()) return false;
    const QObjectList &order = a->parentWidget()->children();
    return order.indexOf(const_cast<QWidget *>(a)) < order.indexOf(const_cast<QWidget *>(b));
}

std::string report(const std::vector<std::string> &faults) {
    std::ostringstream out;
    for (const std::string &line : faults) out << "\n  " << line;
    return out.str();
}

// Tab, or Backtab, round the whole focus chain: the controls reached, or the fault that stopped it.
std::set<const QWidget *> tabRound(QWidget *w, QWidget *frame, Qt::Key key, std::vector<std::string> &faults) {
    std::set<const QWidget *> reached;
    const int stops = static_cast<int>(w->findChildren<QWidget *>().size());
    for (int i = 0; i < stops && frame->isVisible(); ++i) {
        // With no control focused, Tab goes to the window.
        QWidget *focus = QApplication::focusWidget();
        if (!focus) focus = w;
        if (focus->window() != w) {
            faults.push_back("the focus left the window for " + test::controlName(focus->window()));
            break;
        }
        if (!test::inSight(focus)) faults.push_back("the focus is on " + test::controlName(focus) + " (out of sight)");
        reached.insert(focus);
        QTest::keyClick(focus, key);
        QApplication::processEvents();
    }
    return reached;
}

// Each overlay raised by its window's command: what it covers in part and what stands beside it
// stay in sight, the push buttons it covers go, Tab and Backtab never reach what it covers, what
// they reach shows whole (the frame's edge cuts none of it), a click beside it on a control it
// covers in part changes nothing, and its own way out brings everything back with the focus on
// the control that raised it.
TEST(RaisedOverlays, EachLeavesItsWindowWholeAndKeepsWhatItCoversOutOfReach) {
    FrameWindows f;
    for (const FrameCase &c : frameCases()) {
        SCOPED_TRACE(c.what);
        QWidget *w = f.open(c);
        ASSERT_NE(w, nullptr);
        auto *frame = w->findChild<QWidget *>(c.frame);
        ASSERT_NE(frame, nullptr);
        std::vector<std::string> faults;
        const auto named = [&](const char *name) {
            auto *x = w->findChild<QWidget *>(name);
            if (!x) faults.push_back(std::string("no control ") + name);
            return x;
        };
        const std::vector<Action> leadIn(c.raise.begin(), c.raise.end() - 1);
        if (!f.run(w, leadIn, c.what)) continue;
        // Everything named shows before the overlay comes.
        for (const Names *list : {&c.inView, &c.hidden, &c.outOfReach})
            for (const char *name : *list)
                if (QWidget *x = named(name); x && !test::inSight(x)) faults.push_back(std::string(name) + " is hidden before");
        // The control that raises it: the one the last step works, or the one the user is on.
        const QPointer<QWidget> raiser = c.raise.back().takesTheFocus(w) ? c.raise.back().takesTheFocus(w)
                                                                         : QApplication::focusWidget();
        if (!f.run(w, {c.raise.back()}, c.what) || !frame->isVisible()) {
            ADD_FAILURE() << c.what << ": the frame did not come up" << report(faults);
            test::WindowFixture::deleteWindows();
            continue;
        }
        for (const char *name : c.inView)
            if (QWidget *x = named(name); x && !test::inSight(x)) faults.push_back(std::string(name) + " went from view");
        for (const char *name : c.hidden)
            if (QWidget *x = named(name); x && test::inSight(x)) faults.push_back(std::string(name) + " shows under the frame");

        // A click beside the frame on a control it covers in part does nothing.
        if (c.clickBeside) {
            QWidget *target = named(c.clickBeside);
            const std::optional<QPoint> at = target ? placeBeside(target, frame) : std::nullopt;
            if (target && !at) faults.push_back(std::string("no place of ") + c.clickBeside + " beside the frame");
            if (at) {
                const auto before = stateOf(w);
                QWidget *hit = w->childAt(*at);
                QTest::mouseClick(hit, Qt::LeftButton, Qt::NoModifier, hit->mapFrom(w, *at));
                QApplication::processEvents();
                for (const std::string &change : changes(before, stateOf(w)))
                    faults.push_back(std::string("a click on ") + c.clickBeside + " beside the frame changed " + change);
            }
        }

        // Tab and Backtab round the whole chain: never a control the case names as covered, and
        // what they reach outside the frame shows whole, none of it under the frame.
        std::set<const QWidget *> reached = tabRound(w, frame, Qt::Key_Tab, faults);
        for (const QWidget *x : tabRound(w, frame, Qt::Key_Backtab, faults)) reached.insert(x);
        for (const char *name : c.outOfReach) {
            const QWidget *x = named(name);
            for (const QWidget *r : reached)
                if (x && (r == x || x->isAncestorOf(r))) faults.push_back(std::string("Tab reaches ") + name);
        }
        const QRegion drawn = test::drawnInWindow(frame);
        for (const QWidget *r : reached) {
            if (r == w || r == frame || frame->isAncestorOf(r) || r->isAncestorOf(frame) || !paintedBefore(r, frame)) continue;
            const QRect cut = drawn.intersected(test::seenInWindow(r)).boundingRect();
            if (!cut.isEmpty())
                faults.push_back("Tab reaches " + test::controlName(r) + ", which the frame's edge cuts (" +
                                 std::to_string(cut.width()) + "x" + std::to_string(cut.height()) + " px under it)");
        }

        // Its own way out: everything named back, the focus on the control that raised it.
        const bool closedByLeaving = !frame->isVisible();  // a frame that closes as the keyboard leaves it
        if (closedByLeaving || (!c.close.empty() && f.run(w, c.close, c.what))) {
            if (frame->isVisible()) faults.push_back("the close command left the frame up");
            for (const Names *list : {&c.inView, &c.hidden, &c.outOfReach})
                for (const char *name : *list)
                    if (QWidget *x = named(name); x && !test::inSight(x))
                        faults.push_back(std::string(name) + " did not come back");
            QWidget *focus = QApplication::focusWidget();
            if (!focus || !test::inSight(focus))
                faults.push_back("after the frame the focus is on " + (focus ? test::controlName(focus) + " (hidden)" : "nothing"));
            QWidget *wanted = c.focusAfter ? named(c.focusAfter) : raiser.data();
            if (!wanted) faults.push_back("no control raised the frame");
            if (wanted && focus != wanted && !closedByLeaving)
                faults.push_back("after the frame the focus is on " + (focus ? test::controlName(focus) : "nothing") + ", not on " +
                                 test::controlName(wanted));
        }
        EXPECT_TRUE(faults.empty()) << c.what << ":" << report(faults);
        test::WindowFixture::deleteWindows();
        f.ui.messages.answers.clear();
    }
}

const FrameCase &frameCase(const std::vector<FrameCase> &cases, const std::string &what) {
    for (const FrameCase &c : cases)
        if (c.what == what) return c;
    throw std::runtime_error("no frame case " + what);
}

// The test source window's "Files to Extract" frame covers the lower half of "Store Source
// Data": the half button goes while the frame is up, and comes back with it.
TEST(RaisedOverlays, TheHalfCoveredStoreButtonGoesWhileFilesToExtractIsUp) {
    FrameWindows f;
    const std::vector<FrameCase> cases = frameCases();
    const FrameCase &source = frameCase(cases, "test source files to extract");
    QWidget *w = f.open(source);
    ASSERT_NE(w, nullptr);
    auto *store = w->findChild<QWidget *>("CmdStore");
    auto *frame = w->findChild<QWidget *>("FramFile");
    ASSERT_TRUE(store && frame);
    ASSERT_TRUE(store->isVisible()) << "the design has source data to store";
    ASSERT_TRUE(f.run(w, source.raise, source.what));
    ASSERT_TRUE(frame->isVisible());
    const QRect over = test::seenInWindow(store) & test::seenInWindow(frame);
    ASSERT_FALSE(over.isEmpty());
    ASSERT_LT(over.height(), store->height()) << "the frame covers the button in part";
    EXPECT_FALSE(test::inSight(store));
    EXPECT_TRUE(store->isVisible()) << "its window shows it: it is the frame that hides it";
    ASSERT_TRUE(f.run(w, source.close, source.what));
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(test::inSight(store));
}

// Whether the focus lies under a frame: on a control outside it that the frame draws over in part
// or whole.
bool underFrame(const QWidget *focus, const QWidget *frame) {
    if (!focus || focus == frame || frame->isAncestorOf(focus) || !paintedBefore(focus, frame)) return false;
    return test::drawnInWindow(frame).intersects(test::seenInWindow(focus)) || !test::inSight(focus);
}

// With the View Tests frame up over the lower part of the grid, the user clicks the cell of
// test 1 just above it and presses the keys that move along the grid: Down and Enter, which
// would go to the next cell (under the frame), leave the keyboard in that cell and select
// nothing under the frame, and what the user types goes into it; the other arrows, and every
// arrow from the frame's own controls, never put the keyboard under the frame. Close gives the
// keyboard back to View Tests.
TEST(RaisedOverlays, GridKeysAndArrowsNeverPutTheKeyboardUnderTheViewTestsFrame) {
    struct Case {
        const char *frameCase;
        const char *above, *below;  // the cell just above the frame, and the one under it
    } cases[] = {
        {"received test details", "Test1(11)", "Test1(12)"},     // 1600 Hz, 2000 Hz
        {"equalization test details", "Test1(7)", "Test1(8)"},  // 630 Hz, 800 Hz
    };
    FrameWindows f;
    const std::vector<FrameCase> frames = frameCases();
    for (const Case &k : cases) {
        SCOPED_TRACE(k.frameCase);
        const FrameCase &c = frameCase(frames, k.frameCase);
        QWidget *w = f.open(c);
        ASSERT_NE(w, nullptr);
        auto *frame = w->findChild<QWidget *>(c.frame);
        auto *above = w->findChild<QLineEdit *>(k.above);
        auto *below = w->findChild<QLineEdit *>(k.below);
        auto *view = w->findChild<QWidget *>("CmdView");
        ASSERT_TRUE(frame && above && below && view);
        ASSERT_TRUE(f.run(w, c.raise, c.what));
        ASSERT_TRUE(frame->isVisible());
        ASSERT_FALSE(test::drawnInWindow(frame).intersects(test::seenInWindow(above))) << k.above << " lies beside the frame";
        ASSERT_TRUE(underFrame(below, frame)) << k.below << " lies under the frame";

        std::vector<std::string> faults;
        const auto onTheCell = [&](const std::string &step) {
            QTest::mouseClick(above, Qt::LeftButton, Qt::NoModifier, above->rect().center());
            QApplication::processEvents();
            if (QApplication::focusWidget() != above)
                faults.push_back(step + ": a click on " + k.above + " left the keyboard on " +
                                 test::controlName(QApplication::focusWidget()));
        };
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Return}) {
            const std::string step = key == Qt::Key_Down ? "Down" : "Enter";
            onTheCell(step);
            const auto before = stateOf(w);
            QTest::keyClick(above, key);
            QApplication::processEvents();
            QWidget *focus = QApplication::focusWidget();
            if (focus != above) faults.push_back(step + " took the keyboard from " + k.above + " to " + test::controlName(focus));
            if (below->hasSelectedText()) faults.push_back(step + " selected the text of " + k.below + " under the frame");
            for (const std::string &change : changes(before, stateOf(w))) faults.push_back(step + " changed " + change);
        }
        onTheCell("typing");
        above->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), "55");
        QApplication::processEvents();
        if (!above->text().startsWith("55")) faults.push_back("typed 55 went elsewhere than " + std::string(k.above));

        // Every arrow from the cell and from each control of the frame that takes the keyboard.
        std::vector<QWidget *> starts{above};
        for (QWidget *x : frame->findChildren<QWidget *>())
            if (x->isEnabled() && test::inSight(x) && (x->focusPolicy() & Qt::TabFocus)) starts.push_back(x);
        for (QWidget *start : starts)
            for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right}) {
                if (start == above) onTheCell("arrows");
                else start->setFocus(Qt::TabFocusReason);
                QTest::keyClick(QApplication::focusWidget(), key);
                QApplication::processEvents();
                if (QWidget *focus = QApplication::focusWidget(); underFrame(focus, frame))
                    faults.push_back("an arrow from " + test::controlName(start) + " put the keyboard on " +
                                     test::controlName(focus) + " under the frame");
            }

        ASSERT_TRUE(f.run(w, c.close, c.what));
        if (QApplication::focusWidget() != view)
            faults.push_back("after Close the keyboard is on " + test::controlName(QApplication::focusWidget()));
        EXPECT_TRUE(faults.empty()) << report(faults);
        test::WindowFixture::deleteWindows();
    }
}

// The quick analysis lists its trials so that the user can change a dimension and compare:
// its results stand over the sketch alone, so the plan and the elevation, which follow every
// change, stay in view beside them, and the goal above the list shows whole.
TEST(RaisedOverlays, TheQuickAnalysisResultsLeaveThePlanAndElevationInView) {
    FrameWindows f;
    const std::vector<FrameCase> cases = frameCases();
    const FrameCase &quick = frameCase(cases, "office quick analysis");
    QWidget *w = f.open(quick);
    ASSERT_NE(w, nullptr);
    auto *frame = w->findChild<QWidget *>("FramQuick");
    ASSERT_NE(frame, nullptr);
    for (int trial = 1; trial <= 2; ++trial) {
        ASSERT_TRUE(f.run(w, quick.raise, quick.what));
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
TEST(RaisedOverlays, SpaceMovesNothingUnderTheMaterialsFrame) {
    FrameWindows f;
    const std::vector<FrameCase> cases = frameCases();
    const FrameCase &materials = frameCase(cases, "office materials");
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
            if (distances() != was) moved.insert(test::controlName(focus));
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

// ---- every window in its normal state --------------------------------------------------------------

// The controls a window shows, and those Tab reaches (shown, enabled, taking the keyboard by Tab
// and not passing it on to another), by name.
struct Offered {
    std::set<std::string> shown, tabbed;
    bool operator==(const Offered &) const = default;
};

Offered offeredBy(QWidget *w) {
    Offered o;
    int unnamed = 0;
    for (QWidget *x : w->findChildren<QWidget *>()) {
        if (x->window() != w) continue;
        const std::string name = x->objectName().isEmpty() ? test::controlName(x) + "#" + std::to_string(unnamed++) : test::controlName(x);
        if (!x->isVisible()) continue;
        o.shown.insert(name);
        if (x->isEnabled() && (x->focusPolicy() & Qt::TabFocus) && !x->focusProxy()) o.tabbed.insert(name);
    }
    return o;
}

// Everything the window has to do that is ready to be done: posted events, timers that are due,
// and what those post in turn. A view lays out new rows on a timer and shows its scroll bar by a
// call it posts from that layout, so one pass of the event loop after rows come in still shows
// the view without its scroll bar. Bounded by passes, for a window that keeps itself busy.
void doWhatIsReady() {
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    for (int pass = 0; pass < 1000; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!dispatcher->processEvents(QEventLoop::AllEvents)) return;
    }
}

// What a window shows and offers once it has settled: each of its folder trees holds every
// folder of the folder it shows (a tree reads them in a thread of its own, and its scroll bar
// follows), and two readings agree with all the window had to do done before each. The wait for
// the trees' thread is only a guard against a hang.
Offered settledOffer(QWidget *w) {
    for (QFileSystemModel *tree : w->findChildren<QFileSystemModel *>()) {
        const QString folder = tree->rootPath();
        const qsizetype folders = QDir(folder).entryList(tree->filter()).size();
        (void)QTest::qWaitFor([&] { return tree->rowCount(tree->index(folder)) >= folders; }, 30000);
    }
    doWhatIsReady();
    Offered last = offeredBy(w);
    for (int reading = 0; reading < 20; ++reading) {
        doWhatIsReady();
        const Offered now = offeredBy(w);
        if (now == last) break;
        last = now;
    }
    return last;
}

struct NormalState {
    std::string window;
    int width, height;
    const WindowCommand *command;  // null: opened as the registry opens it
};

// Every registered window, opened by each command that opens it (with that command's mode), as
// a user first sees it once it has settled: everything it shows and offers to Tab without the
// overlay mechanism, it shows and offers with it. Frames laid out beside their neighbours change
// nothing.
TEST(RaisedOverlays, EveryWindowInItsNormalStateShowsAndOffersTheSameControls) {
    test::WindowFixture f;
    registerAllWindows(f.windows, f.program);
    QObject *mechanism = qApp->findChild<QObject *>("CoveringFrames");
    ASSERT_NE(mechanism, nullptr);
    std::vector<NormalState> states;
    for (const std::string &name : f.windows.names()) {
        bool byCommand = false;
        for (int i = 0; i < kWindowCommandCount; ++i)
            if (name == kWindowCommands[i].window) {
                byCommand = true;
                states.push_back({name, kWindowCommands[i].width, kWindowCommands[i].height, &kWindowCommands[i]});
            }
        if (!byCommand) states.push_back({name, f.windows.size(name).width, f.windows.size(name).height, nullptr});
    }
    ASSERT_GT(states.size(), 20u);
    const auto open = [&f](const NormalState &s) {
        f.program.design = test::analysedDesign(2);
        f.program.design.EqualizationStep = 1;
        f.program.design.MeasurementStep = 3;
        if (s.command && s.command->setFlags) s.command->setFlags(f.program.design);
        QWidget *w = f.openRegistered(s.window.c_str(), s.width, s.height);
        if (!w) return Offered{};
        w->activateWindow();
        (void)test::waitUntilActive(w);
        const Offered o = settledOffer(w);
        test::WindowFixture::deleteWindows();
        f.ui.messages.answers.clear();
        return o;
    };
    for (const NormalState &s : states) {
        const std::string what = s.window + (s.command ? std::string(" opened by ") + s.command->item : "");
        qApp->removeEventFilter(mechanism);
        const Offered without = open(s);
        qApp->installEventFilter(mechanism);
        const Offered with = open(s);
        EXPECT_FALSE(without.shown.empty()) << what;
        std::vector<std::string> faults;
        for (const std::string &name : without.shown)
            if (!with.shown.count(name)) faults.push_back(name + " is no longer shown");
        for (const std::string &name : without.tabbed)
            if (!with.tabbed.count(name)) faults.push_back(name + " is no longer reached by Tab");
        EXPECT_TRUE(faults.empty()) << what << ":" << report(faults);
    }
}

}  // namespace covering_frames_test
