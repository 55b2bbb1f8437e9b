/*
 * Drives start-up's Main with replaceable step callbacks and a message service that keeps what it
 * was asked to show, then checks the return value, the order of the steps, the messages and the
 * Program left behind. The first four tests put fake steps in place of the loaders. The last one
 * runs the real loaders on a temporary copy of the shipped folder and replaces just the agreement
 * and the main window. Program, messages and steps are built anew for each run, so no case sees
 * another's state.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Fault.h"
#include "core/Program.h"
#include "shell/Startup.h"
#include "shell/StartupLoaders.h"
#include "support/TempFolder.h"
#include "support/FakeUi.h"

using namespace calyx;

namespace {
// Steps that record the order they ran in and succeed unless told otherwise.
struct StepLog {
    // Names are appended before a step returns or throws, so the last entry is the step that ended
    // the run.
    std::vector<std::string> ran;
    // Zero lets start-up go on; the failure table below uses 1 and 2, which both end it with the
    // same message.
    int defaultStatus = 0;
    bool accept = true, owner = true, masking = true, databases = true, spectra = true;
    bool throwInDatabases = false;

    // The callbacks capture this, so the StepLog must outlive the returned steps and stay at the
    // same address. Flags are read when a step runs, not when steps() is called.
    StartupSteps steps() {
        StartupSteps s;
        s.loadDefaultData = [this](Program &) { ran.push_back("defaults"); return defaultStatus; };
        s.showAgreement = [this](Program &) { ran.push_back("agreement"); return accept; };
        s.loadOwnerData = [this](Program &) { ran.push_back("owner"); return owner; };
        s.loadMaskingSpectra = [this](Program &) { ran.push_back("masking"); return masking; };
        s.loadDatabases = [this](Program &) {
            ran.push_back("databases");
            if (throwInDatabases) throw Fault(FaultCode::TypeMismatch);
            return databases;
        };
        s.loadDefaultSpectra = [this](Program &) { ran.push_back("spectra"); return spectra; };
        s.showMainWindow = [this](Program &) { ran.push_back("main"); };
        return s;
    }
};
}  // namespace

TEST(Startup, RunsItsStepsInOrderAndShowsTheMainWindow) {
    Program program;
    program.folder = "/opt/calyx";
    // Non-zero values go in beforehand, so that the zeros checked below come from Main's reset and
    // not from fresh members.
    program.design.ModelingStep = 5;
    program.design.NICStep = 2;
    program.design.MeasurementStep = 3;
    program.design.EqualizationStep = 1;
    program.design.GetFileMode = -1;
    program.windowStates.get<int>() = 7;
    test::ScriptedMessages messages;
    StepLog log;
    EXPECT_TRUE(Main(program, messages, log.steps()));
    EXPECT_EQ(log.ran, (std::vector<std::string>{"defaults", "agreement", "owner", "masking", "databases",
                                                 "spectra", "main"}));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(program.design.ModelingStep, 0);
    EXPECT_EQ(program.design.NICStep, 0);
    EXPECT_EQ(program.design.MeasurementStep, 0);
    EXPECT_EQ(program.design.EqualizationStep, 0);
    EXPECT_EQ(program.design.GetFileMode, 0);
    EXPECT_EQ(program.design.DefaultDataPath, "/opt/calyx/ZIDE95.DAT");
    EXPECT_EQ(program.design.DefaultSpectraPath, "/opt/calyx/DEFSPEC.DAT");
    // Entry 42 still reads 0 when the agreement is declined, as a later test checks, so 16000
    // shows that the filling ran.
    EXPECT_EQ(program.constants.BandFrequency(42), 16000) << "tables filled";
    EXPECT_EQ(program.defaults.DefaultTalkerFacing, 1);
    EXPECT_EQ(program.windowStates.get<int>(), 0) << "what windows kept is dropped";
}

TEST(Startup, EachFailingFileGivesItsMessageAndEndsOrGoesOn) {
    struct Case {
        const char *what;
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // each changes one flag of an otherwise succeeding StepLog.
        void (*breakIt)(StepLog &);
        // Main's expected return value: a missing owner file is reported but start-up still
        // reaches the main window, while the other cases stop at the step that failed.
        bool proceeds;
        std::string lastStep;
        std::string text, title;
        MsgIcon icon;
    };
    // Texts are compared character for character, double spaces included, so rewording a message
    // means changing its row too. In the last row the step throws, and Main is expected to turn
    // the fault into a message and false instead of letting it escape.
    const std::vector<Case> cases = {
        {"default data missing", [](StepLog &l) { l.defaultStatus = 1; }, false, "defaults",
         "The default data file may be corrupted, or not in the folder /opt/calyx. Program will end.",
         "IMPORTANT NOTE 1", MsgIcon::Critical},
        {"default data damaged", [](StepLog &l) { l.defaultStatus = 2; }, false, "defaults",
         "The default data file may be corrupted, or not in the folder /opt/calyx. Program will end.",
         "IMPORTANT NOTE 1", MsgIcon::Critical},
        {"owner missing", [](StepLog &l) { l.owner = false; }, true, "main",
         "The owner data file DNAME.DAT was not found.  Imformation will not be printed in reports.",
         "File Error", MsgIcon::Information},
        {"masking spectra", [](StepLog &l) { l.masking = false; }, false, "masking",
         "The program cannot proceed without the masking spectrum file SPECDATA.DAT.", "File Error",
         MsgIcon::Critical},
        {"databases", [](StepLog &l) { l.databases = false; }, false, "databases",
         "The program cannot proceed without funriture, ceiling, or wall data files.", "File Error",
         MsgIcon::Critical},
        {"default spectra", [](StepLog &l) { l.spectra = false; }, false, "spectra",
         "The program cannot proceed without the default spectrum data file DEFSPEC.DAT.", "File Error",
         MsgIcon::Critical},
        {"a failure in the loading steps", [](StepLog &l) { l.throwInDatabases = true; }, false, "databases",
         "Type mismatch on line 88 occurred in loading program. Program will end.", "File Error",
         MsgIcon::Critical},
    };
    for (const auto &c : cases) {
        Program program;
        program.folder = "/opt/calyx";
        test::ScriptedMessages messages;
        StepLog log;
        c.breakIt(log);
        EXPECT_EQ(Main(program, messages, log.steps()), c.proceeds) << c.what;
        // For a stopped run this shows that no later step was started; for the owner case, that
        // start-up went on to the end.
        EXPECT_EQ(log.ran.back(), c.lastStep) << c.what;
        // ASSERT leaves the test when the count is wrong, since shown[0] below would read past an
        // empty list.
        ASSERT_EQ(messages.shown.size(), 1u) << c.what;
        EXPECT_EQ(messages.shown[0].text, c.text) << c.what;
        EXPECT_EQ(messages.shown[0].title, c.title) << c.what;
        EXPECT_EQ(messages.shown[0].icon, c.icon) << c.what;
    }
}

TEST(Startup, LeavingTheAgreementEndsBeforeAnyOtherFileIsRead) {
    Program program;
    test::ScriptedMessages messages;
    StepLog log;
    log.accept = false;
    EXPECT_FALSE(Main(program, messages, log.steps()));
    // Default data comes before the agreement, so that step has already run when the user
    // declines. Declining is a normal end and shows no message.
    EXPECT_EQ(log.ran, (std::vector<std::string>{"defaults", "agreement"}));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(program.constants.BandFrequency(42), 0) << "tables not filled";
}

TEST(Startup, FailuresOutsideTheLoadersNameTheirStage) {
    struct Case {
        const char *what;
        int stage;  // 0 agreement, 1 constants to spectra, 2 main window
        std::string text;
    } cases[] = {
        {"agreement window", 0, "Overflow on line 0 occurred in loading program. Program will end."},
        {"loading", 1, "Overflow on line 88 occurred in loading program. Program will end."},
        {"main window", 2, "Overflow on line 89 occurred in loading program. Program will end."},
    };
    for (const auto &c : cases) {
        Program program;
        test::ScriptedMessages messages;
        StepLog log;
        // The callbacks still write to log; one of them is overwritten below, depending on the
        // stage.
        StartupSteps steps = log.steps();
        const int stage = c.stage;
        auto fail = [] { throw Fault(FaultCode::Overflow); };
        // fail() always throws, so the return is not reached; it is there for the bool result the
        // step's type asks for.
        if (stage == 0) steps.showAgreement = [fail](Program &) -> bool { fail(); return true; };
        // The owner step represents its whole stage: a fault here gives 88, the same number as a
        // fault in the databases step in the table test above.
        if (stage == 1) steps.loadOwnerData = [fail](Program &) -> bool { fail(); return true; };
        // By now the loading steps have all succeeded, yet Main must still return false and show
        // the message.
        if (stage == 2) steps.showMainWindow = [fail](Program &) { fail(); };
        EXPECT_FALSE(Main(program, messages, steps)) << c.what;
        ASSERT_EQ(messages.shown.size(), 1u) << c.what;
        EXPECT_EQ(messages.shown[0].text, c.text) << c.what;
        EXPECT_EQ(messages.shown[0].title, "File Error") << c.what;
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical) << c.what;
    }
}

// The real loaders over a copy of the shipped program folder, with one file missing or
// damaged at a time: the loaders' own messages come first, then start-up's, in order.
TEST(Startup, ShippedFilesMissingOrDamagedInTurn) {
    struct Case {
        const char *what;
        // nullptr leaves the copied folder untouched, and content is then ignored.
        const char *file;
        const char *content;  // nullptr: the file is removed
        bool proceeds;
        // Expected messages in order of appearance; "<folder>" marks where the temporary path
        // goes, which is not known when the table is built.
        std::vector<std::string> texts;
    };
    const std::vector<Case> cases = {
        {"everything there", nullptr, nullptr, true, {}},
        {"default data missing", "ZIDE95.DAT", nullptr, false,
         {"The default data file may be corrupted, or not in the folder <folder>. Program will end."}},
        {"default data damaged", "ZIDE95.DAT", "12,\"x\"\r\n", false,
         {"The default data file may be corrupted, or not in the folder <folder>. Program will end."}},
        {"owner missing", "DNAME.DAT", nullptr, true,
         {"The owner data file DNAME.DAT was not found.  Imformation will not be printed in reports."}},
        {"masking prices missing", "MASK30.DAT", nullptr, false,
         {"Could not open the masking database(s).  ",
          "The program cannot proceed without funriture, ceiling, or wall data files."}},
        {"furniture damaged", "FURN30.DAT", "\"only a name\"\r\n", false,
         {"Could not open the furniture database(s).  ",
          "The program cannot proceed without funriture, ceiling, or wall data files."}},
        {"masking spectra missing", "SPECDATA.DAT", nullptr, false,
         {"*", "The program cannot proceed without the masking spectrum file SPECDATA.DAT."}},
        {"default spectra missing", "DEFSPEC.DAT", nullptr, false,
         {"The program cannot proceed without the default spectrum data file DEFSPEC.DAT."}},
    };
    for (const auto &c : cases) {
        // A new folder for each case keeps one case's damage out of the next.
        test::TempFolder folder;
        folder.copyShippedData();
        if (c.file) {
            if (c.content) folder.write(c.file, c.content);
            else std::remove(folder.file(c.file).c_str());
        }
        Program program;
        program.folder = folder.path();
        test::ScriptedMessages messages;
        // The loaders receive just the Program and report through its services, while Main reports
        // through its argument. Pointing both at one object puts the messages in a single ordered
        // list.
        program.services.messages = &messages;
        StartupSteps steps = realStartupSteps();
        bool mainShown = false;
        // Both windows are replaced so that the run needs no user: the agreement accepts at once
        // and the main window just sets a flag.
        steps.showAgreement = [](Program &) { return true; };
        steps.showMainWindow = [&](Program &) { mainShown = true; };
        EXPECT_EQ(Main(program, messages, steps), c.proceeds) << c.what;
        EXPECT_EQ(mainShown, c.proceeds) << c.what;
        // "*" stands for the loader's own words, which the loader's tests check.
        ASSERT_EQ(messages.shown.size(), c.texts.size()) << c.what;
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            std::string want = c.texts[i];
            // The entry was still counted above, so a loader that stays silent or speaks twice
            // fails the case.
            if (want == "*") continue;
            // The marker is 8 characters long: with the path /tmp/x, "folder <folder>. Program"
            // becomes "folder /tmp/x. Program". Texts without the marker stay as they are.
            if (const auto at = want.find("<folder>"); at != std::string::npos) want.replace(at, 8, folder.path());
            EXPECT_EQ(messages.shown[i].text, want) << c.what;
        }
    }
}
