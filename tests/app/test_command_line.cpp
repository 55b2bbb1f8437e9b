// The command line: the two options that open the material-price editor and the import
// window after the usual start-up (over the main window, on the program folder), --help,
// --version, and a command line the program cannot take (usage, status 2, nothing started).

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppWindows.h"
#include "app/CommandLine.h"
#include "core/Databases.h"
#include "databases/ImportFile.h"
#include "databases/MatData.h"
#include "shell/MainMenu.h"
#include "shell/Startup.h"
#include "shell/StartupLoaders.h"
#include "support/qt_WindowFixture.h"

using namespace calyx;

namespace {

// The program's name goes in first, as in the argument list a real start receives, so args({})
// stands for a start without options.
QStringList args(std::initializer_list<const char *> list) {
    QStringList out{"Calyx"};
    for (const char *a : list) out << a;
    return out;
}

bool contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

// The options that both the help text and the usage after a mistake have to name; an option added
// to the program belongs here too.
const char *const kOptions[] = {"--material-prices", "--import-files", "--help", "--version"};

// A window option only names the window to open and lets the start go on. The help and version
// options ask for an exit with status 0, and no row here puts anything in the error text.
TEST(CommandLine, ReadsTheWindowOptionsHelpAndVersion) {
    struct Case {
        QStringList arguments;
        const char *window;
        bool exitNow;
        int status;
    } cases[] = {
        {args({}), "", false, 0},
        {args({"--material-prices"}), "MatData", false, 0},
        {args({"--import-files"}), "ImportFile", false, 0},
        {args({"--help"}), "", true, 0},
        {args({"-h"}), "", true, 0},
        {args({"--help-all"}), "", true, 0},
        {args({"--version"}), "", true, 0},
    };
    for (const Case &c : cases) {
        const std::string what = c.arguments.join(' ').toStdString();
        const CommandLine command = parseCommandLine(c.arguments);
        EXPECT_EQ(command.window, c.window) << what;
        EXPECT_EQ(command.exitNow, c.exitNow) << what;
        EXPECT_EQ(command.exitStatus, c.status) << what;
        EXPECT_EQ(command.err, "") << what;
    }
    const std::string help = parseCommandLine(args({"--help"})).out;
    for (const char *option : kOptions) EXPECT_TRUE(contains(help, option)) << option << " in\n" << help;
    EXPECT_TRUE(contains(help, "material-price editor"));
    EXPECT_TRUE(contains(help, "import window"));
    // The whole output is compared, line end included, so a new version number has to be changed
    // here and in the start-up test below.
    EXPECT_EQ(parseCommandLine(args({"--version"})).out, "Calyx 3.0\n");
}

// A mistake wins over a valid option beside it: "--material-prices -platform" names a window
// correctly, yet the result has no window, status 2 and nothing for standard output.
TEST(CommandLine, AMistakeEndsWithTheUsageAndStatusTwo) {
    struct Case {
        QStringList arguments;
        const char *said;
    } cases[] = {
        {args({"--material-price"}), "Calyx: Unknown option 'material-price'."},
        {args({"-x"}), "Calyx: Unknown option 'x'."},
        {args({"--import-files=yes"}), "Calyx: Unexpected value after '--import-files'."},
        {args({"design.dsg"}), "Calyx: Unexpected argument 'design.dsg'."},
        {args({"--material-prices", "--import-files"}),
         "Calyx: --material-prices and --import-files open one window each; give one of them."},
        // A window-system option whose value is missing is named, not read as letters.
        {args({"-style"}), "Calyx: the option -style needs a value."},
        {args({"--style"}), "Calyx: the option --style needs a value."},
        {args({"--material-prices", "-platform"}), "Calyx: the option -platform needs a value."},
    };
    for (const Case &c : cases) {
        const std::string what = c.arguments.join(' ').toStdString();
        const CommandLine command = parseCommandLine(c.arguments);
        EXPECT_TRUE(command.exitNow) << what;
        EXPECT_EQ(command.exitStatus, 2) << what;
        EXPECT_EQ(command.window, "") << what;
        EXPECT_EQ(command.out, "") << what;
        // Searching backwards from position 0 can only match at the start, so this checks that the
        // text begins with the message, a blank line and the usage.
        EXPECT_EQ(command.err.rfind(std::string(c.said) + "\n\nUsage: ", 0), 0u) << command.err;
        for (const char *option : kOptions) EXPECT_TRUE(contains(command.err, option)) << what << ": " << option;
    }
}

// A program over a temporary copy of the shipped data with every window registered, started
// as the program starts: the real loaders, an agreement that is accepted or not, and a real
// main window.
struct Startup : test::WindowFixture {
    Startup() : WindowFixture(Data::DefaultsOnly) {
        // The loaders and the editor work on this copy, so a test may change the tables without
        // touching the shipped ones.
        folder.copyShippedData();
        program.design.DefaultSpectraPath = folder.file("DEFSPEC.DAT");
        // Has to come before start(), because a window option is carried out by opening a
        // registered window by its name.
        registerAllWindows(windows, program);
    }
    // Returns no value when the program would go on to its event loop, and the exit status when it
    // would end. Output and errors go to the two streams of the fixture.
    std::optional<int> start(const QStringList &arguments, bool accept = true) {
        // Only the agreement and the main window are replaced below; the other steps stay the real
        // ones, so the tables are loaded as in a normal start.
        StartupSteps steps = realStartupSteps();
        // Answers at once instead of waiting for a user, and counts the calls so a test can tell
        // "declined" from "not asked".
        steps.showAgreement = [this, accept](Program &) {
            ++agreementShown;
            return accept;
        };
        steps.showMainWindow = [this](Program &p) {
            main = new MainMenu(p, windows);
            // The window deletes itself when closed; the QPointer that holds it then turns null
            // instead of dangling.
            main->setAttribute(Qt::WA_DeleteOnClose);
            main->show();
            (void)QTest::qWaitForWindowExposed(main);
        };
        auto status = startFromCommandLine(arguments, program, *program.services.messages, steps, out, err);
        // Lets events posted during the start be handled before a test looks at the windows.
        QApplication::processEvents();
        return status;
    }
    template <typename W>
    W *shown(const char *name) {
        W *w = test::openWindow<W>(name);
        // Null when no such window is open, which the caller checks. An open one is made active
        // first, since keys and focus need an active window; the result of that wait is not
        // checked here.
        if (w) {
            w->activateWindow();
            (void)test::waitUntilActive(w);
        }
        return w;
    }
    // Counts over the whole application and not only this fixture, so it is useful only as a
    // comparison of two readings.
    static int visibleWindows() {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets()) n += w->isVisible();
        return n;
    }

    int agreementShown = 0;
    // Stays null when the start ends before the main window step, which is how a test sees that no
    // main window was made.
    QPointer<MainMenu> main;
    std::ostringstream out, err;
};

TEST(CommandLineStartup, EachWindowOptionOpensItsWindowOverTheMainWindowAfterStartUp) {
    struct Case {
        const char *option, *window, *title;
    } cases[] = {
        {"--material-prices", "MatData", "Material Databases"},
        {"--import-files", "ImportFile", "Import Files "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.option);
        // A new program for each option, so neither the agreement count nor an open window carries
        // over from the row before.
        Startup f;
        EXPECT_EQ(f.start(args({c.option})), std::nullopt) << "the program goes on to its event loop";
        EXPECT_EQ(f.agreementShown, 1);
        ASSERT_TRUE(f.main);
        QWidget *w = f.shown<QWidget>(c.window);
        ASSERT_NE(w, nullptr);
        // Compared exactly: the import window's title ends with a space.
        EXPECT_EQ(w->windowTitle().toStdString(), c.title);
        EXPECT_FALSE(f.main->isEnabled()) << "the main window waits while the window is open";
        EXPECT_TRUE(f.ui.messages.shown.empty());
        EXPECT_EQ(f.out.str() + f.err.str(), "");
        // The tables it shows are the program folder's, as start-up loaded them.
        EXPECT_GT(f.program.databases.CeilingDB.CeilDBCount, 0);
    }
}

TEST(CommandLineStartup, TheImportWindowWorksOnTheProgramFolder) {
    Startup f;
    f.start(args({"--import-files"}));
    auto *w = f.shown<ImportFile>("ImportFile");
    ASSERT_NE(w, nullptr);
    // The program folder is the one folder it refuses to import from.
    w->Dir1_Click(f.folder.path());
    // The refusal shows that the window compares the chosen folder with the fixture's program
    // folder, not with some other default.
    ASSERT_EQ(f.ui.messages.shown.size(), 1u);
    EXPECT_EQ(f.ui.messages.shown[0].text, "The import folder is the same as the present folder. Try another.");
    w->close();
    // The main window is checked only after the events that follow the close have been handled.
    QApplication::processEvents();
    EXPECT_TRUE(f.main->isEnabled());
}

TEST(CommandLineStartup, DoneInTheEditorWritesItsTablesToTheProgramFolder) {
    Startup f;
    // Read before the start, so that the comparison at the end also covers anything start-up
    // itself might write.
    const std::string ceilings = f.folder.read("CEIL30.DAT"), walls = f.folder.read("WALL30.DAT");
    f.start(args({"--material-prices"}));
    // A QPointer, because Done deletes the window and the test then asks whether it is gone.
    QPointer<MatData> w = f.shown<MatData>("MatData");
    ASSERT_TRUE(w);
    // The price field lies on the page with index 3, which has to be in front before the field can
    // take the focus and the keys.
    w->findChild<QTabWidget *>("SSTab1")->setCurrentIndex(3);
    auto *price = w->findChild<QLineEdit *>("DatMask3");
    ASSERT_NE(price, nullptr);
    price->setFocus(Qt::MouseFocusReason);
    // The old price is selected and erased first, so the typed digits replace it instead of being
    // added to it.
    price->selectAll();
    QTest::keyClick(price, Qt::Key_Backspace);
    QTest::keyClicks(price, "4.75");
    w->findChild<QPushButton *>("CmdCancel")->setFocus(Qt::OtherFocusReason);  // leave the field
    QTest::mouseClick(w->findChild<QPushButton *>("CmdDone"), Qt::LeftButton);
    // Deletions asked for with deleteLater are not carried out by a plain processEvents call at
    // this level, so they are sent explicitly; otherwise the pointer below would not yet be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull()) << "Done closes the editor";
    // Field DatMask3 is entry 3 of the table. 4.75 is exact in binary, so the value read back from
    // the text can be compared for equality.
    EXPECT_EQ(readMaskingPrices(f.folder.read("MASK30.DAT"))(3), 4.75f);
    EXPECT_EQ(f.folder.read("CEIL30.DAT"), ceilings) << "an unchanged table is not written";
    EXPECT_EQ(f.folder.read("WALL30.DAT"), walls);
    EXPECT_TRUE(f.main->isEnabled());
    EXPECT_TRUE(f.ui.messages.shown.empty());
}

// Help and a mistake end the start before the agreement is asked for. A declined agreement ends it
// afterwards, with status 0 and nothing printed, although a window option was given.
TEST(CommandLineStartup, HelpAMistakeOrADeclinedAgreementStartsNoWindow) {
    struct Case {
        QStringList arguments;
        bool accept;
        int status;
        bool agreementAsked;
        const char *printedOut, *printedErr;  // a part of what is printed; null: nothing
    } cases[] = {
        {args({"--help"}), true, 0, false, "--material-prices", nullptr},
        {args({"--version"}), true, 0, false, "Calyx 3.0", nullptr},
        {args({"--prices"}), true, 2, false, nullptr, "Unknown option 'prices'."},
        {args({"--material-prices"}), false, 0, true, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        const std::string what = c.arguments.join(' ').toStdString();
        Startup f;
        // Windows that were already visible are taken into account, so only new ones make the
        // check fail.
        const int before = Startup::visibleWindows();
        // Compared with a filled optional, so a start that goes on to the event loop fails even
        // where the expected status is 0.
        EXPECT_EQ(f.start(c.arguments, c.accept), std::optional<int>(c.status)) << what;
        EXPECT_EQ(f.agreementShown, c.agreementAsked ? 1 : 0) << what;
        EXPECT_FALSE(f.main) << what;
        EXPECT_EQ(Startup::visibleWindows(), before) << what;
        // With an expected text the stream has to contain it; with null it has to be empty, so
        // output in the wrong stream is noticed.
        EXPECT_EQ(c.printedOut ? contains(f.out.str(), c.printedOut) : f.out.str().empty(), true) << what << f.out.str();
        EXPECT_EQ(c.printedErr ? contains(f.err.str(), c.printedErr) : f.err.str().empty(), true) << what << f.err.str();
        if (c.status == 2) {
            EXPECT_TRUE(contains(f.err.str(), "--import-files")) << "the usage follows";
        }
    }
}

}  // namespace
