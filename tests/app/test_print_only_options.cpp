// The options that only print (--help, --version, a command line the program cannot take)
// are answered before the application object connects to the window system: the program
// itself, run with no display at all, prints what it prints with one and ends with its status.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

using namespace calyx;

namespace {

const QString kCalyx = QStringLiteral(CALYX_EXECUTABLE);

struct Finished {
    int status = -1;
    bool crashed = true;
    std::string out, err;
};

// Runs the program with these arguments in an environment without the given variables and
// with the others set.
Finished runCalyx(const QStringList &arguments, const QStringList &unset, const QStringList &set) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : unset) environment.remove(name);
    for (const QString &pair : set) environment.insert(pair.section('=', 0, 0), pair.section('=', 1));
    QProcess calyx;
    calyx.setProcessEnvironment(environment);
    calyx.start(kCalyx, arguments);
    Finished result;
    if (!calyx.waitForFinished(30000)) {
        calyx.kill();
        calyx.waitForFinished();
        return result;
    }
    result.crashed = calyx.exitStatus() != QProcess::NormalExit;
    result.status = calyx.exitCode();
    result.out = calyx.readAllStandardOutput().toStdString();
    result.err = calyx.readAllStandardError().toStdString();
    return result;
}

TEST(PrintOnlyOptions, TheProgramAnswersThemWithAndWithoutADisplay) {
    const QStringList displayVariables{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    struct Setting {
        const char *what;
        QStringList unset, set;
    } settings[] = {
        {"no display variable at all", displayVariables, {}},
        {"a display that cannot be reached", displayVariables, {"DISPLAY=:987", "QT_QPA_PLATFORM=xcb"}},
        {"the offscreen platform", displayVariables, {"QT_QPA_PLATFORM=offscreen"}},
    };
    struct Case {
        QStringList arguments;
        int status;
        QStringList same;  // the command line whose in-process answer is printed, the program first
    } cases[] = {
        {{"--help"}, 0, {"--help"}},
        {{"-h"}, 0, {"--help"}},
        {{"--version"}, 0, {"--version"}},
        {{"--bogus"}, 2, {"--bogus"}},
        {{"--material-prices", "--import-files"}, 2, {"--material-prices", "--import-files"}},
        // The window system's own options with their values are no mistake.
        {{"-platform", "xcb", "--help"}, 0, {"--help"}},
        {{"--display", ":5", "-style=fusion", "-reverse", "--version"}, 0, {"--version"}},
        {{"-platform", "xcb", "design.dsg"}, 2, {"design.dsg"}},
        // A window-system option without its value.
        {{"-style"}, 2, {"-style"}},
        {{"--style"}, 2, {"--style"}},
        {{"-platform"}, 2, {"-platform"}},
    };
    for (const Setting &s : settings) {
        for (const Case &c : cases) {
            const std::string what = std::string(s.what) + ": " + c.arguments.join(' ').toStdString();
            const Finished run = runCalyx(c.arguments, s.unset, s.set);
            ASSERT_FALSE(run.crashed) << what << "\n" << run.err;
            EXPECT_EQ(run.status, c.status) << what << "\n" << run.err;
            const CommandLine expected = parseCommandLine(QStringList{kCalyx} + c.same);
            ASSERT_TRUE(expected.exitNow) << what;
            EXPECT_EQ(run.out, expected.out) << what;
            EXPECT_EQ(run.err, expected.err) << what;
        }
    }
}

TEST(PrintOnlyOptions, HelpAndVersionGoToStandardOutputAMistakeToStandardError) {
    const CommandLine help = parseCommandLine({kCalyx, "--help"});
    EXPECT_EQ(help.out.rfind("Usage: " + kCalyx.toStdString() + " [options]\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("--material-prices"), std::string::npos);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(parseCommandLine({kCalyx, "--version"}).out, "Calyx 3.0\n");
    const CommandLine mistake = parseCommandLine({kCalyx, "--bogus"});
    EXPECT_EQ(mistake.out, "");
    EXPECT_EQ(mistake.err.rfind("Calyx: Unknown option 'bogus'.\n\nUsage: " + kCalyx.toStdString() + " [options]\n", 0),
              0u)
        << mistake.err;
}

TEST(PrintOnlyOptions, TheWindowSystemsOwnOptionsAreLeftToTheApplicationObject) {
    struct Case {
        QStringList arguments, kept;
    } cases[] = {
        {{"Calyx"}, {"Calyx"}},
        {{"Calyx", "--material-prices"}, {"Calyx", "--material-prices"}},
        {{"Calyx", "-platform", "offscreen", "--import-files"}, {"Calyx", "--import-files"}},
        {{"Calyx", "--platform", "xcb", "-display", ":1", "-name", "x"}, {"Calyx"}},
        {{"Calyx", "-style=fusion", "-stylesheet", "a.qss", "-reverse", "--nograb", "-h"}, {"Calyx", "-h"}},
        {{"Calyx", "-qwindowgeometry", "640x480", "-qwindowtitle", "T", "x.dsg"}, {"Calyx", "x.dsg"}},
        {{"Calyx", "-plat", "xcb"}, {"Calyx", "-plat", "xcb"}},
        {{"Calyx", "-platform"}, {"Calyx", "-platform"}},
        {{"Calyx", "--import-files", "--style"}, {"Calyx", "--import-files", "--style"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(withoutWindowSystemOptions(c.arguments), c.kept) << c.arguments.join(' ').toStdString();
}

// Qt's own options, as Qt 6.4 takes them from the command line of every widget application:
// those its documentation lists for all applications (QGuiApplication, QApplication) and for
// X11, and those the GUI module and the X11 platform take besides (-testability, -name,
// -visual, -nograb, -dograb). Written out here, not taken from the program's table, so that
// the table is checked against Qt and not against itself.
struct QtOption {
    const char *name;
    enum Form {
        Alone,         // takes no value
        Next,          // the next argument is its value; "-name=value" is not Qt's
        NextOrJoined,  // the same, or written "-name=value"
    } form;
};
constexpr QtOption kQtsOwnOptions[] = {
    {"platform", QtOption::Next},        {"platformpluginpath", QtOption::Next},
    {"platformtheme", QtOption::Next},   {"plugin", QtOption::Next},
    {"qwindowgeometry", QtOption::Next}, {"qwindowtitle", QtOption::Next},
    {"qwindowicon", QtOption::Next},     {"session", QtOption::Next},
    {"reverse", QtOption::Alone},        {"testability", QtOption::Alone},
    {"qmljsdebugger", QtOption::NextOrJoined},
    // QApplication's.
    {"style", QtOption::NextOrJoined},   {"stylesheet", QtOption::NextOrJoined},
    {"widgetcount", QtOption::Alone},
    // The X11 platform's.
    {"display", QtOption::Next},         {"geometry", QtOption::Next},
    {"title", QtOption::Next},           {"icon", QtOption::Next},
    {"name", QtOption::Next},            {"visual", QtOption::Next},
    {"nograb", QtOption::Alone},         {"dograb", QtOption::Alone},
};

// The program's table of the window system's options names Qt's options and no others, each
// taking its value as Qt takes it.
TEST(PrintOnlyOptions, TheWindowSystemOptionsAreQtsOwn) {
    auto formOf = [](WindowSystemOption::Takes takes) {
        switch (takes) {
        case WindowSystemOption::Alone: return QtOption::Alone;
        case WindowSystemOption::Next: return QtOption::Next;
        case WindowSystemOption::NextOrJoined: return QtOption::NextOrJoined;
        }
        return QtOption::Alone;
    };
    std::map<std::string, QtOption::Form> table, qts;
    for (const WindowSystemOption &o : windowSystemOptions()) table.emplace(o.name, formOf(o.takes));
    for (const QtOption &o : kQtsOwnOptions) qts.emplace(o.name, o.form);
    for (const auto &[name, form] : qts) {
        const auto found = table.find(name);
        if (found == table.end()) {
            ADD_FAILURE() << "Qt's option -" << name << " is missing from the table";
            continue;
        }
        EXPECT_EQ(found->second, form) << "-" << name << " takes its value otherwise than Qt";
    }
    for (const auto &[name, form] : table)
        EXPECT_TRUE(qts.count(name)) << "-" << name << " is no option of Qt's: the program's own options would never see it";
}

// Every one of Qt's options, with one dash and with two, is left to the application object
// with its value, a value joined to it where Qt takes it so; a missing value is named as
// missing. Arguments much like them that Qt does not take stay for the program's own options.
TEST(PrintOnlyOptions, QtsOwnOptionsGoWithTheirValues) {
    for (const QtOption &o : kQtsOwnOptions) {
        for (const QString dashes : {"-", "--"}) {
            const QString option = dashes + o.name;
            const std::string what = option.toStdString();
            if (o.form == QtOption::Alone) {
                EXPECT_EQ(withoutWindowSystemOptions({"Calyx", option, "x.dsg"}), QStringList({"Calyx", "x.dsg"}))
                    << what;
                continue;
            }
            EXPECT_EQ(withoutWindowSystemOptions({"Calyx", option, "value", "x.dsg"}),
                      QStringList({"Calyx", "x.dsg"}))
                << what;
            EXPECT_EQ(withoutWindowSystemOptions({"Calyx", option + "=value", "x.dsg"}),
                      o.form == QtOption::NextOrJoined ? QStringList({"Calyx", "x.dsg"})
                                                       : QStringList({"Calyx", option + "=value", "x.dsg"}))
                << what;
            const CommandLine missing = parseCommandLine(withoutWindowSystemOptions({"Calyx", option}));
            EXPECT_EQ(missing.exitStatus, 2) << what;
            EXPECT_EQ(missing.err.rfind("Calyx: the option " + what + " needs a value.\n\nUsage: ", 0), 0u)
                << missing.err;
        }
    }
    // Older toolkits' options and near names: Qt 6.4 leaves each of them in the arguments.
    for (const QString notQts :
         {"-plat", "-styles", "-Style", "---style", "-reverse=1", "-sync", "-cmap", "-noxim", "-dialogs=xp",
          "-fontengine=freetype"})
        EXPECT_EQ(withoutWindowSystemOptions({"Calyx", notQts, "x.dsg"}), QStringList({"Calyx", notQts, "x.dsg"}))
            << notQts.toStdString();
}

TEST(PrintOnlyOptions, ACommandLineThatStartsTheProgramIsLeftToStartUp) {
    const char *const plain[] = {"Calyx"};
    const char *const window[] = {"Calyx", "--material-prices"};
    const char *const platform[] = {"Calyx", "-platform", "offscreen", "--import-files"};
    struct Case {
        int argc;
        const char *const *argv;
    } cases[] = {{1, plain}, {2, window}, {4, platform}};
    for (const Case &c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(answerPrintOnlyOptions(c.argc, c.argv, out, err), std::nullopt) << c.argv[c.argc - 1];
        EXPECT_EQ(out.str() + err.str(), "");
    }
    const char *const help[] = {"Calyx", "--help"};
    std::ostringstream out, err;
    EXPECT_EQ(answerPrintOnlyOptions(2, help, out, err), std::optional<int>(0));
    EXPECT_EQ(out.str(), parseCommandLine({"Calyx", "--help"}).out);
    EXPECT_EQ(err.str(), "");
}

}  // namespace
