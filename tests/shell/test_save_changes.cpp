// Exit (File / Exit and the close box) and File / Open offer to save a design that changed
// since it was last read or written, and ask nothing about one that did not. Exit closes the
// other windows first, newest first, and stops at one that stays open. The review leaves no
// change behind and offers a changed design for saving before it drops it; deleting the open
// design's own file leaves nothing to save.

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/DesignFile.h"
#include "core/Program.h"
#include "core/Reset.h"
#include "shell/FileCommands.h"
#include "shell/GetFile.h"
#include "shell/Review.h"
#include "support/SampleDesigns.h"
#include "ShellFixture.h"

using namespace calyx;
using test::ShellFixture;
using test::chooser;

namespace {

// A design read from its file, as File / Open leaves it.
void openSaved(ShellFixture &f, const std::string &name) {
    // The title comes back through an out parameter, so the path and title are put into the design
    // by hand after the load. Status starts at -1 so that a load which never sets it fails the
    // check. A failed ASSERT here returns from this helper only; the calling test goes on with a
    // design that has no path.
    const std::string path = f.folder.file(name);
    f.designFile(path, "ACME", "FLOOR 3");
    std::string title;
    Integer status = -1;
    LoadDesignFile(f.program, path, title, status);
    ASSERT_EQ(status, 0);
    f.program.design.DesignPath = path;
    f.program.design.DesignTitle = title;
}

// The two ways out of the program.
enum class Way { MenuExit, CloseBox };
// The menu route triggers the action and the close box route closes the main window directly, so a
// test run with both values shows that the two ways ask the same questions and obey the same
// answers.
void leave(ShellFixture &f, Way way) {
    if (way == Way::MenuExit) f.main->trigger("PickExit");
    else f.main->close();
}

}  // namespace

TEST(SaveChanges, TheDesignOnFileChangesOnlyWithWhatItsFileHolds) {
    ShellFixture f;
    // With no noted state to compare against, designChanged answers false, so the tests that need
    // a question must first note or load a design and then edit it.
    EXPECT_FALSE(designChanged(f.program)) << "nothing noted yet: nothing to ask";
    noteDesignOnFile(f.program);
    EXPECT_FALSE(designChanged(f.program));
    f.program.design.ClientInfo(1) = "EDITED";
    EXPECT_TRUE(designChanged(f.program)) << "an edit";
    std::string title;
    // No call to noteDesignOnFile stands between the save and the next check, so a successful save
    // must itself renew the noted state. NewDesign further down is held to the same rule.
    ASSERT_TRUE(SaveDesignFile(f.program, f.folder.file("EDITED.DSG"), title));
    EXPECT_FALSE(designChanged(f.program)) << "saved";
    f.program.design.ModelAIGoal += 0.1f;
    EXPECT_TRUE(designChanged(f.program)) << "an analysis result";
    NewDesign(f.program);
    EXPECT_FALSE(designChanged(f.program)) << "a new design";
    // The title is kept in the design record but takes no part in the comparison; if it did,
    // giving a design a name would already raise the save question.
    f.program.design.DesignTitle = "ELSEWHERE.DSG";  // not part of the file
    EXPECT_FALSE(designChanged(f.program)) << "a name only";
}

TEST(SaveChanges, AnUnchangedDesignLeavesAndOpensWithoutAQuestion) {
    for (Way way : {Way::MenuExit, Way::CloseBox}) {
        ShellFixture f;
        openSaved(f, "OFFICE.DSG");
        // The chooser appearing at all shows that Open went straight through. It is closed again
        // before leaving, and the empty message list at the end covers both the Open and the exit.
        f.main->trigger("PickGetFile");
        ASSERT_NE(chooser(), nullptr);
        chooser()->close();
        leave(f, way);
        EXPECT_FALSE(f.main->isVisible());
        EXPECT_TRUE(f.ui.messages.shown.empty());
    }
    // Never read nor saved, but nothing done since start-up either.
    ShellFixture f;
    // Here a state is noted and nothing follows it, so the quiet exit rests on the comparison
    // finding no difference, not on there being nothing to compare.
    noteDesignOnFile(f.program);
    f.main->trigger("PickExit");
    EXPECT_FALSE(f.main->isVisible());
    EXPECT_TRUE(f.ui.messages.shown.empty());
}

TEST(SaveChanges, ExitWithAChangedDesignAsksAndFollowsTheAnswer) {
    // Running and saved are separate outcomes: No gives neither, Yes on a named design gives saved
    // only, and a Yes whose save chooser is cancelled gives running only, just as Cancel does.
    struct Case {
        const char *what;
        Way way;
        bool named;                        // the design has a file
        MsgAnswer answer;
        // An empty value stands for a cancelled chooser. The one name given, NEWONE, has no
        // extension, while the file looked for afterwards is NEWONE.DSG, so the case also requires
        // the save to complete the name.
        std::optional<std::string> saveAs; // what the save chooser gives (unnamed design)
        bool wantRunning;
        bool wantSaved;
    } cases[] = {
        {"cancel keeps the program", Way::MenuExit, true, MsgAnswer::Cancel, {}, true, false},
        {"cancel by the close box", Way::CloseBox, true, MsgAnswer::Cancel, {}, true, false},
        {"no leaves without saving", Way::MenuExit, true, MsgAnswer::No, {}, false, false},
        {"yes saves to its file", Way::CloseBox, true, MsgAnswer::Yes, {}, false, true},
        {"yes on an unnamed design saves as", Way::MenuExit, false, MsgAnswer::Yes, "NEWONE", false, true},
        {"a cancelled save as keeps the program", Way::MenuExit, false, MsgAnswer::Yes, std::nullopt, true, false},
    };
    for (const Case &c : cases) {
        ShellFixture f;
        std::string path;
        if (c.named) {
            openSaved(f, "OFFICE.DSG");
            path = f.program.design.DesignPath;
        } else {
            // The order matters: the blank design is noted first and the client name typed after
            // it, so the name counts as a change. Noting after the edit would make the edit the
            // baseline and no question would come.
            noteDesignOnFile(f.program);  // as start-up leaves it
            f.program.design.ClientInfo(1) = "ACME";
            path = f.folder.file("NEWONE.DSG");
            f.ui.files.paths = {c.saveAs ? std::optional<std::string>(f.folder.file(*c.saveAs)) : std::nullopt};
        }
        const std::string before = c.named ? f.folder.read("OFFICE.DSG") : std::string();
        f.program.design.ModelAIGoal = 0.37f;  // analysed since
        // A full copy taken after the last edit, to prove that asking alone alters nothing in
        // memory. The comparison further down is waived for saved cases.
        const DesignRecord changed = f.program.design;
        // The question; then, for a save as, its verification and the saved note.
        f.ui.messages.answers = {c.answer, MsgAnswer::Ok, MsgAnswer::Ok};

        leave(f, c.way);
        // An ASSERT and not an EXPECT, because the next lines index the first box. When it fails
        // the whole test ends, so the later cases in the table do not run.
        ASSERT_FALSE(f.ui.messages.shown.empty()) << c.what;
        const auto &box = f.ui.messages.shown[0];
        EXPECT_EQ(box.text, "Save changes to the design before exiting?") << c.what;
        EXPECT_EQ(box.buttons, MsgButtons::YesNoCancel) << c.what;
        EXPECT_EQ(f.main->isVisible(), c.wantRunning) << c.what;
        EXPECT_TRUE(f.program.design == changed || c.wantSaved) << c.what << ": the design in memory";
        // Leaving with No does not mark the design as saved: the program closes, yet the design
        // still counts as changed. Only the two cases that write a file expect false here.
        EXPECT_EQ(designChanged(f.program), !c.wantSaved) << c.what;
        if (c.wantSaved) {
            EXPECT_TRUE(f.folder.exists(designFileTitle(path))) << c.what;
            // The file is compared with a fresh rendering of the design in memory, so this checks
            // the whole content and not just that a file appeared. Both cases go through it, the
            // known path and the chosen one.
            EXPECT_EQ(f.folder.read(designFileTitle(path)), writeDesignFile(f.program.design)) << c.what;
        } else if (c.named) {
            EXPECT_EQ(f.folder.read("OFFICE.DSG"), before) << c.what << ": the file was written";
        }
    }
}

TEST(SaveChanges, AFailedSaveKeepsTheProgramRunning) {
    ShellFixture f;
    openSaved(f, "OFFICE.DSG");
    const std::string folder = f.folder.file("locked");
    // The folder must really refuse writing or the save would succeed and the test would prove
    // nothing, so it is skipped where that cannot be arranged. GTEST_SKIP returns from the test at
    // once.
    test::ReadOnlyFolder locked(folder);
    if (!locked.ok()) GTEST_SKIP() << "no folder here can be made read-only";
    // The design was loaded from a writable folder and only its path is moved here, so Yes goes to
    // the unwritable place without a save chooser coming up.
    f.program.design.DesignPath = folder + "/OFFICE.DSG";
    f.program.design.ClientInfo(1) = "EDITED";
    f.ui.messages.answers = {MsgAnswer::Yes};
    f.main->trigger("PickExit");
    EXPECT_TRUE(f.main->isVisible());
    // A failed save must not renew the noted state. If it did, the next Exit would ask nothing and
    // the edit would be lost.
    EXPECT_TRUE(designChanged(f.program));
    EXPECT_EQ(f.program.design.ClientInfo(1), "EDITED");
}

TEST(SaveChanges, OpenWithAChangedDesignAsksFirst) {
    struct Case {
        MsgAnswer answer;
        bool wantChooser;
        bool wantSaved;
    } cases[] = {{MsgAnswer::Cancel, false, false}, {MsgAnswer::No, true, false}, {MsgAnswer::Yes, true, true}};
    for (const Case &c : cases) {
        ShellFixture f;
        openSaved(f, "OFFICE.DSG");
        f.program.design.ClientInfo(2) = "UNSAVED STREET";
        // The second answer is for the note that a save shows once the file is written; it is
        // needed only in the Yes case.
        f.ui.messages.answers = {c.answer, MsgAnswer::Ok};
        f.main->trigger("PickGetFile");
        ASSERT_FALSE(f.ui.messages.shown.empty());
        EXPECT_EQ(f.ui.messages.shown[0].text, "Save changes to the design before opening another design?");
        EXPECT_EQ(chooser() != nullptr, c.wantChooser) << static_cast<int>(c.answer);
        // The street survives even a No, because at this point the chooser has merely opened and
        // no other design has been read. For the same reason No leaves the design counted as
        // changed on the next line.
        EXPECT_EQ(f.program.design.ClientInfo(2), "UNSAVED STREET");
        EXPECT_EQ(designChanged(f.program), !c.wantSaved);
        if (GetFile *w = chooser()) w->close();
    }
}

namespace {

// A window that notes when its close box is worked (and how many boxes had been shown by
// then) and closes, or stays open as a window does whose user answered Cancel.
class ClosingLogWindow : public QWidget {
public:
    struct Entry {
        std::string name;
        // Zero means that the window was closed before any question came up, which is how the test
        // proves the order between closing windows and asking.
        std::size_t boxesBefore;
    };
    // The log and the message list are held by reference, so both must outlive the window. The
    // test declares them before its vector of windows, and locals are destroyed in reverse order.
    ClosingLogWindow(std::string name, std::vector<Entry> &log, const test::ScriptedMessages &boxes)
        : name_(std::move(name)), log_(log), boxes_(boxes) {
        // Reads the member and not the parameter, whose text has already been moved away. The test
        // later matches windows to its expected names through this object name.
        setObjectName(QString::fromStdString(name_));
    }
    bool staysOpen = false;

protected:
    void closeEvent(QCloseEvent *event) override {
        // The entry is written before the decision, so a window that refuses to close is logged
        // too. With Second staying open the log reads Third, Second. Ignoring the event is what
        // makes Qt keep the window open.
        log_.push_back({name_, boxes_.shown.size()});
        if (staysOpen) event->ignore();
        else event->accept();
    }

private:
    std::string name_;
    std::vector<Entry> &log_;
    const test::ScriptedMessages &boxes_;
};

std::vector<std::string> namesOf(const std::vector<ClosingLogWindow::Entry> &log) {
    std::vector<std::string> names;
    for (const auto &e : log) names.push_back(e.name);
    return names;
}

}  // namespace

TEST(SaveChanges, ExitClosesTheOtherWindowsNewestFirstBeforeItAsks) {
    struct Case {
        const char *what;
        Way way;
        const char *staysOpen;  // the window whose user cancels, or none
        // The list ends with the window that refuses, since Exit must stop there. When First
        // refuses, all three names appear, the same as in a full exit, and only the running flag
        // tells the two apart.
        std::vector<std::string> wantClosings;
        bool wantRunning;
    } cases[] = {
        {"all close, by the menu", Way::MenuExit, nullptr, {"Third", "Second", "First"}, false},
        {"all close, by the close box", Way::CloseBox, nullptr, {"Third", "Second", "First"}, false},
        {"the newest stays", Way::MenuExit, "Third", {"Third"}, true},
        {"one in the middle stays", Way::CloseBox, "Second", {"Third", "Second"}, true},
        {"the oldest stays", Way::MenuExit, "First", {"Third", "Second", "First"}, true},
    };
    for (const Case &c : cases) {
        ShellFixture f;
        openSaved(f, "OFFICE.DSG");
        f.program.design.ClientInfo(2) = "UNSAVED STREET";  // Exit has a question to ask
        const std::string onDisk = f.folder.read("OFFICE.DSG");
        std::vector<ClosingLogWindow::Entry> log;
        std::vector<std::unique_ptr<ClosingLogWindow>> windows;
        // Creation and showing run First to Third, so newest first means that the expected
        // closings start with Third.
        for (const char *name : {"First", "Second", "Third"}) {
            windows.push_back(std::make_unique<ClosingLogWindow>(name, log, f.ui.messages));
            // The null test has to come first: building a std::string from a null pointer is
            // undefined, and the cases where all windows close pass null.
            windows.back()->staysOpen = c.staysOpen && std::string(c.staysOpen) == name;
            ShowFormAt(windows.back().get(), 3000, 2000, f.main.get());
        }
        f.main->setEnabled(false);  // as a design window leaves it
        f.ui.messages.answers = {MsgAnswer::No};

        leave(f, c.way);
        EXPECT_EQ(namesOf(log), c.wantClosings) << c.what;
        for (const auto &e : log) EXPECT_EQ(e.boxesBefore, 0u) << c.what << ": asked before " << e.name << " closed";
        EXPECT_EQ(f.main->isVisible(), c.wantRunning) << c.what;
        if (c.wantRunning) {
            // Nothing more happens: no question, the windows not reached stay as they were.
            EXPECT_TRUE(f.ui.messages.shown.empty()) << c.what;
            // An exit that was stopped must not enable the main window as a side effect, because
            // windows that disabled it may still be open.
            EXPECT_FALSE(f.main->isEnabled()) << c.what;
            for (const auto &w : windows) {
                const bool reached = std::find(c.wantClosings.begin(), c.wantClosings.end(),
                                               w->objectName().toStdString()) != c.wantClosings.end();
                // With Second staying open, Third was reached and is hidden, Second was reached
                // but stayed and is visible, and First was never reached and is visible. So a
                // window is visible when it was not reached or when it refused.
                const bool stayed = c.staysOpen && w->objectName() == c.staysOpen;
                EXPECT_EQ(w->isVisible(), !reached || stayed) << c.what << ": " << w->objectName().toStdString();
            }
            EXPECT_EQ(f.program.design.ClientInfo(2), "UNSAVED STREET") << c.what;
        } else {
            ASSERT_EQ(f.ui.messages.shown.size(), 1u) << c.what;
            EXPECT_EQ(f.ui.messages.shown[0].text, "Save changes to the design before exiting?") << c.what;
            for (const auto &w : windows) EXPECT_FALSE(w->isVisible()) << c.what;
        }
        EXPECT_EQ(f.folder.read("OFFICE.DSG"), onDisk) << c.what;
    }
}

TEST(SaveChanges, ADesignThatCannotBeWrittenCountsAsChanged) {
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        ShellFixture f;
        openSaved(f, "OFFICE.DSG");
        const std::string onDisk = f.folder.read("OFFICE.DSG");
        // Neither value can be written to a design file, so there is no saved form that could
        // match the noted one. The design must then count as changed, or Exit would drop it
        // without a word.
        f.program.design.ModelAIGoal = bad;
        EXPECT_TRUE(designChanged(f.program)) << bad;

        // Yes: the save fails and says so; the program and the design stay.
        f.ui.messages.answers = {MsgAnswer::Yes};
        f.main->trigger("PickExit");
        // Exactly two boxes: the question and the failure message. An exact count also rules out a
        // saved note after the failure.
        ASSERT_EQ(f.ui.messages.shown.size(), 2u) << bad;
        EXPECT_EQ(f.ui.messages.shown[0].text, "Save changes to the design before exiting?") << bad;
        EXPECT_EQ(f.ui.messages.shown[1].text,
                  "Overflow occurred. File " + f.program.design.DesignPath + " was not saved.")
            << bad;
        EXPECT_EQ(f.ui.messages.shown[1].title, "File Error") << bad;
        EXPECT_TRUE(f.main->isVisible()) << bad;
        // The old file must come through the failed save unharmed, so the overflow may not leave a
        // half-written file in its place.
        EXPECT_EQ(f.folder.read("OFFICE.DSG"), onDisk) << bad;
        // Tested with isfinite because NaN never equals itself; an equality check against the bad
        // value would fail for NaN even when the design was kept.
        EXPECT_FALSE(std::isfinite(f.program.design.ModelAIGoal)) << bad;

        // No: the user lets it go.
        f.ui.messages.answers = {MsgAnswer::No};
        f.main->close();
        EXPECT_FALSE(f.main->isVisible()) << bad;
    }
}

namespace {

// The review as File / Review opens it, over a folder holding three analysed designs.
Review *openReview(ShellFixture &f) {
    // The three files are written before the review is opened, so they are in the folder when it
    // comes up. The result can be null when no review window is found, which is why each caller
    // asserts on it.
    for (int k = 1; k <= 3; ++k)
        test::writeDesign(f.folder.file("OFFICE" + std::to_string(k) + ".DSG"), test::analysedDesign(k));
    f.main->trigger("PickCompare");
    return test::openWindow<Review>("Review");
}

// Two separate questions, in this order when both apply: the first depends on the design having a
// title, the second on it having changed.
const char *const kFileConflict = "If you proceed, the currently open file will close. Ok?";
const char *const kSaveBeforeOpening = "Save changes to the design before opening another design?";

}  // namespace

TEST(SaveChanges, ReviewLeavesNothingToSave) {
    enum class Start { NothingOpen, SavedDesignOpen };
    enum class Action { Load, Preview };
    enum class Closing { Done, ByExit };
    struct Case {
        const char *what;
        Start start;
        Action action;
        Closing closing;
        // The defaults serve the cases with a loadable design, which end with one listing. The
        // broken file overrides both, with zero listings because its load fails.
        const char *file = "OFFICE1.DSG";
        int listings = 1;
    } cases[] = {
        {"a complete design listed, then Done", Start::NothingOpen, Action::Load, Closing::Done},
        {"a complete design listed, the review closed by Exit", Start::NothingOpen, Action::Load, Closing::ByExit},
        {"the open design closed by a load", Start::SavedDesignOpen, Action::Load, Closing::Done},
        {"the open design closed by a load that fails", Start::SavedDesignOpen, Action::Load, Closing::ByExit,
         "BROKEN.DSG", 0},
        {"the open design closed by a preview", Start::SavedDesignOpen, Action::Preview, Closing::ByExit},
    };
    for (const Case &c : cases) {
        ShellFixture f;
        if (c.start == Start::SavedDesignOpen) openSaved(f, "MINE.DSG");
        else noteDesignOnFile(f.program);  // as start-up leaves it
        f.folder.write("BROKEN.DSG", "\"only\",\"a\",\"header\"\r\n");
        Review *review = openReview(f);
        ASSERT_NE(review, nullptr) << c.what;
        // Taken after openReview, which itself writes three files; an earlier list would differ
        // from the final one for that reason alone.
        const auto filesBefore = designFileNames(f.program.folder);
        const std::string mine = c.start == Start::SavedDesignOpen ? f.folder.read("MINE.DSG") : std::string();
        f.ui.messages.answers = {MsgAnswer::Ok};  // the file conflict, where there is one
        if (c.action == Action::Load) {
            review->doubleClickFile(c.file);
            EXPECT_EQ(review->state().ListingCount, c.listings) << c.what;
        } else {
            review->clickFile(c.file);
        }
        if (c.closing == Closing::Done) {
            // Done may either hide or delete the window. The QPointer turns null on deletion, so
            // the check below works for both without touching a dead object.
            QPointer<Review> gone(review);
            QTest::mouseClick(review->findChild<QWidget *>("CmdDone"), Qt::LeftButton);
            EXPECT_TRUE(gone.isNull() || !gone->isVisible()) << c.what;
        }
        EXPECT_FALSE(designChanged(f.program)) << c.what;
        // In the ByExit cases the review is still open here, so this one trigger has to close it
        // and then leave without asking.
        f.main->trigger("PickExit");
        EXPECT_FALSE(f.main->isVisible()) << c.what;
        const int conflicts = c.start == Start::SavedDesignOpen ? 1 : 0;
        EXPECT_EQ(f.ui.messages.count(kFileConflict, "File Conflict"), conflicts) << c.what;
        for (const auto &box : f.ui.messages.shown)
            EXPECT_NE(box.buttons, MsgButtons::YesNoCancel) << c.what << ": asked " << box.text;
        // The failing load is left out of this exact count because it may show a message of its
        // own; the loop above still ensures that no save question was among the boxes.
        if (c.listings == 1) {
            EXPECT_EQ(f.ui.messages.shown.size(), static_cast<std::size_t>(conflicts))
                << c.what << ": only the review's own question";
        }
        EXPECT_EQ(designFileNames(f.program.folder), filesBefore) << c.what;
        if (c.start == Start::SavedDesignOpen) {
            EXPECT_EQ(f.folder.read("MINE.DSG"), mine) << c.what;
        }
    }
}

TEST(SaveChanges, ReviewOffersAChangedDesignForSavingBeforeItDropsIt) {
    enum class Action { Load, Preview };
    struct Case {
        const char *what;
        bool titled;  // a design file is open (the review asks its own question first)
        Action action;
        MsgAnswer answer;
    } cases[] = {
        {"load, cancel", true, Action::Load, MsgAnswer::Cancel},
        {"load, no", true, Action::Load, MsgAnswer::No},
        {"load, yes", true, Action::Load, MsgAnswer::Yes},
        {"preview, cancel", true, Action::Preview, MsgAnswer::Cancel},
        {"preview, yes", true, Action::Preview, MsgAnswer::Yes},
        {"load over an unnamed design, cancel", false, Action::Load, MsgAnswer::Cancel},
        {"load over an unnamed design, no", false, Action::Load, MsgAnswer::No},
    };
    for (const Case &c : cases) {
        ShellFixture f;
        if (c.titled) {
            openSaved(f, "MINE.DSG");
        } else {
            noteDesignOnFile(f.program);  // as start-up leaves it; nothing modelled, no title
        }
        f.program.design.ClientInfo(2) = "UNSAVED STREET";
        // Needed after the action as well: once the review has dropped the design, this copy is
        // the source for the content that Yes should have written and for the path named in the
        // saved note.
        const DesignRecord changed = f.program.design;
        const std::string mine = c.titled ? f.folder.read("MINE.DSG") : std::string();
        Review *review = openReview(f);
        ASSERT_NE(review, nullptr) << c.what;
        // The answers are used in the order the boxes appear: the file conflict, the save
        // question, then the saved note, which comes only after Yes. Without a title there is no
        // conflict box, so the save question takes the first answer.
        if (c.titled) f.ui.messages.answers = {MsgAnswer::Ok, c.answer, MsgAnswer::Ok};
        else f.ui.messages.answers = {c.answer};
        if (c.action == Action::Load) review->doubleClickFile("OFFICE2.DSG");
        else review->clickFile("OFFICE2.DSG");

        std::vector<std::string> asked;
        for (const auto &box : f.ui.messages.shown) asked.push_back(box.text);
        std::vector<std::string> want;
        if (c.titled) want.push_back(kFileConflict);
        want.push_back(kSaveBeforeOpening);
        if (c.answer == MsgAnswer::Yes) want.push_back("The file " + changed.DesignPath + " was saved.");
        EXPECT_EQ(asked, want) << c.what;
        EXPECT_TRUE(review->isVisible()) << c.what;
        if (c.answer == MsgAnswer::Cancel) {
            // Nothing changed: the design, its file and the review's list.
            EXPECT_TRUE(f.program.design == changed) << c.what;
            EXPECT_TRUE(designChanged(f.program)) << c.what;
            EXPECT_EQ(review->state().ListingCount, 0) << c.what;
        } else {
            EXPECT_EQ(f.program.design.DesignTitle, "") << c.what;
            EXPECT_EQ(review->state().ListingCount, c.action == Action::Load ? 1 : 0) << c.what;
            // A loaded or previewed design now sits in the program in place of the user's own, and
            // it must be taken as the noted state, or Exit would offer to save something the user
            // never made.
            EXPECT_FALSE(designChanged(f.program)) << c.what << ": what the review holds is no unsaved work";
        }
        if (c.titled) {
            const std::string want = c.answer == MsgAnswer::Yes ? writeDesignFile(changed) : mine;
            EXPECT_EQ(f.folder.read("MINE.DSG"), want) << c.what;
        }

        // Closing the review: a kept design is still offered for saving on Exit; a dropped
        // one leaves nothing to ask.
        review->close();
        f.ui.messages.shown.clear();
        // Cancel makes an unwanted question show up twice: a box would be recorded, and the
        // program would stay open where the test expects it to be gone.
        f.ui.messages.answers = {MsgAnswer::Cancel};
        f.main->trigger("PickExit");
        if (c.answer == MsgAnswer::Cancel) {
            ASSERT_EQ(f.ui.messages.shown.size(), 1u) << c.what;
            EXPECT_EQ(f.ui.messages.shown[0].text, "Save changes to the design before exiting?") << c.what;
            EXPECT_TRUE(f.program.design == changed) << c.what;
        } else {
            EXPECT_TRUE(f.ui.messages.shown.empty()) << c.what;
            EXPECT_FALSE(f.main->isVisible()) << c.what;
        }
    }
}

// Client data typed in or a model worked on without a file name is no open design file: the
// review asks about closing a file only when the design has a title. Work that changed is
// still offered for saving before a load replaces it.
TEST(SaveChanges, ReviewAsksAboutAnOpenFileOnlyWhenTheDesignHasATitle) {
    enum class Action { Load, Preview };
    struct Case {
        const char *what;
        bool titled;
        // Steps 1 and 4 give the same question for a load, so the modelling step has no say in it;
        // what counts is the title and whether the work changed.
        Integer step;  // the design's modelling step (untitled designs)
        bool changed;
        Action action;
        std::vector<std::string> asked;
    } cases[] = {
        {"client data typed in, then a load", false, 1, true, Action::Load, {kSaveBeforeOpening}},
        {"a model without a name, then a load", false, 4, true, Action::Load, {kSaveBeforeOpening}},
        {"an untitled model unchanged since, then a load", false, 4, false, Action::Load, {}},
        {"client data typed in, then a preview", false, 1, true, Action::Preview, {}},
        {"a titled design, unchanged, then a load", true, 0, false, Action::Load, {kFileConflict}},
        {"a titled design, changed, then a load", true, 0, true, Action::Load, {kFileConflict, kSaveBeforeOpening}},
        {"a titled design, then a preview", true, 0, false, Action::Preview, {kFileConflict}},
    };
    for (const Case &c : cases) {
        ShellFixture f;
        if (c.titled) {
            openSaved(f, "MINE.DSG");
            if (c.changed) f.program.design.ClientInfo(2) = "UNSAVED STREET";
        } else {
            noteDesignOnFile(f.program);  // as start-up leaves it
            f.program.design.ClientInfo(1) = "TYPED CLIENT";
            f.program.design.ModelingStep = c.step;
            // Noting again after the edits makes them the baseline. The design then holds a model
            // but has no change, and the load replaces it without a question.
            if (!c.changed) noteDesignOnFile(f.program);
        }
        Review *review = openReview(f);
        ASSERT_NE(review, nullptr) << c.what;
        // OK to the conflict, where there is one; the changes are not saved.
        f.ui.messages.answers = c.titled ? std::deque<MsgAnswer>{MsgAnswer::Ok, MsgAnswer::No}
                                         : std::deque<MsgAnswer>{MsgAnswer::No};
        if (c.action == Action::Load) review->doubleClickFile("OFFICE2.DSG");
        else review->clickFile("OFFICE2.DSG");

        std::vector<std::string> asked;
        for (const auto &box : f.ui.messages.shown) asked.push_back(box.text);
        EXPECT_EQ(asked, c.asked) << c.what;
        EXPECT_TRUE(review->isVisible()) << c.what;
        EXPECT_EQ(review->state().ListingCount, c.action == Action::Load ? 1 : 0) << c.what;
        // Without a title a preview neither asks nor replaces anything, whereas a load over the
        // same work must ask first. This check is what makes the empty list of questions
        // acceptable for the changed design.
        if (!c.titled && c.action == Action::Preview) {
            EXPECT_EQ(f.program.design.ClientInfo(1), "TYPED CLIENT") << c.what << ": a preview keeps the work";
        }
        review->close();
    }
}

// File / Delete, Delete Local File on the open design's own file, with the client data changed:
// the design goes with its file, and what is left, a cleared design, is nothing to save, so
// Exit and Open ask nothing. Deleting another file leaves the changed design to be saved.
TEST(SaveChanges, DeletingTheOpenDesignsFileLeavesNothingToSave) {
    enum class Next { MenuExit, CloseBox, Open };
    struct Case {
        const char *what;
        const char *deleted;
        Next next;
        bool asked;
    } cases[] = {
        {"its own file, then File / Exit", "MINE.DSG", Next::MenuExit, false},
        {"its own file, then the close box", "MINE.DSG", Next::CloseBox, false},
        {"its own file, then File / Open", "MINE.DSG", Next::Open, false},
        {"another file, then File / Exit", "OTHER.DSG", Next::MenuExit, true},
        {"another file, then File / Open", "OTHER.DSG", Next::Open, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ShellFixture f;
        openSaved(f, "MINE.DSG");
        f.designFile(f.folder.file("OTHER.DSG"), "OTHER", "X");
        f.program.design.ClientInfo(1) = "CHANGED COMPANY";
        // Guards the setup: without a pending change, the cases that expect no question would pass
        // whatever the deletion did.
        ASSERT_TRUE(designChanged(f.program));
        f.main->trigger("PickDelFile");
        GetFile *w = chooser();
        ASSERT_NE(w, nullptr);
        // The file is picked first and Done then deletes it. The chooser is closed afterwards with
        // Cancel, and the ASSERT that it is gone keeps the later Open check from finding this old
        // window.
        w->FileBoxOffice_Click(c.deleted);
        QTest::mouseClick(w->findChild<QWidget *>("CmdDone"), Qt::LeftButton);
        EXPECT_FALSE(f.folder.exists(c.deleted));
        QTest::mouseClick(w->findChild<QWidget *>("CmdCancel"), Qt::LeftButton);
        ASSERT_EQ(chooser(), nullptr);
        EXPECT_TRUE(f.ui.messages.shown.empty());

        f.ui.messages.answers = {MsgAnswer::No};
        if (c.next == Next::Open) f.main->trigger("PickGetFile");
        else leave(f, c.next == Next::MenuExit ? Way::MenuExit : Way::CloseBox);
        std::vector<std::string> asked;
        for (const auto &box : f.ui.messages.shown) asked.push_back(box.text);
        const std::string question = c.next == Next::Open ? kSaveBeforeOpening
                                                          : "Save changes to the design before exiting?";
        // The whole list is compared, so it fails on a missing question, a second one or one with
        // the wrong wording. As the answer is No, the program leaves or the chooser opens in every
        // case, asked or not.
        EXPECT_EQ(asked, c.asked ? std::vector<std::string>{question} : std::vector<std::string>{});
        if (c.next == Next::Open) {
            EXPECT_NE(chooser(), nullptr);
            if (GetFile *open = chooser()) open->close();
        } else {
            EXPECT_FALSE(f.main->isVisible());
        }
    }
}
