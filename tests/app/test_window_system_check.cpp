// A window system the program cannot start on (a display that does not answer, a platform that
// is not installed) is said in one line, with status 1, before the application object would
// abort the program.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/WindowSystemCheck.h"

using namespace calyx;
namespace fs = std::filesystem;

namespace {

// A machine with the minimal, offscreen and X platforms installed (and "custom" in the plugin
// folder /opt/platforms), on which the X displays ":0" and "host:1" answer.
WindowSystemProbe fakeMachine() {
    return {[](const QString &pluginFolder) {
                QStringList installed{"minimal", "offscreen", "xcb"};
                if (pluginFolder == "/opt/platforms") installed << "custom";
                return installed;
            },
            [](const QByteArray &display) { return display == ":0" || display == "host:1"; }};
}

std::optional<std::string> failureOn(const WindowSystemProbe &machine, const QStringList &arguments,
                                     const QStringList &environment) {
    QProcessEnvironment variables;
    for (const QString &pair : environment) variables.insert(pair.section('=', 0, 0), pair.section('=', 1));
    return windowSystemFailure(QStringList{"Calyx"} + arguments, variables, machine);
}

}  // namespace

// The platforms are read as the application object reads them (the command line before
// QT_QPA_PLATFORM before X, a list tried in its order, options after a colon, the values of
// its own options passed over) and the X display as the X platform reads it (-display before
// DISPLAY). Only when every platform tried fails is a line given, naming the display that did
// not answer or else the platform that is not installed.
TEST(WindowSystemCheck, SaysWhyNoPlatformTheApplicationWouldTryCanStart) {
    enum Outcome { Starts, Display, Platform };
    struct Case {
        QStringList arguments, environment;
        Outcome outcome;
        const char *named;  // the display or the platform the line names
    } cases[] = {
        {{}, {"DISPLAY=:0"}, Starts, ""},
        {{}, {"DISPLAY=:97"}, Display, ":97"},
        {{}, {"DISPLAY=host:1"}, Starts, ""},
        {{"-display", ":97"}, {"DISPLAY=:0"}, Display, ":97"},
        {{"--display", ":0"}, {"DISPLAY=:97"}, Starts, ""},
        {{}, {"DISPLAY=:97", "QT_QPA_PLATFORM=offscreen"}, Starts, ""},
        {{"-platform", "offscreen"}, {"DISPLAY=:97", "QT_QPA_PLATFORM=xcb"}, Starts, ""},
        {{"--platform", "xcb"}, {"DISPLAY=:97", "QT_QPA_PLATFORM=offscreen"}, Display, ":97"},
        {{"-platform", "xcb"}, {}, Display, ""},
        {{}, {"WAYLAND_DISPLAY=wayland-0"}, Display, ""},
        {{"-platform", "nosuch"}, {"DISPLAY=:0"}, Platform, "nosuch"},
        {{}, {"DISPLAY=:0", "QT_QPA_PLATFORM=NoSuch:size=2"}, Platform, "NoSuch"},
        {{"-platform", ""}, {"DISPLAY=:0"}, Platform, ""},
        {{"-platform", "XCB:nograb"}, {"DISPLAY=:0"}, Starts, ""},
        {{"-platform", "xcb;offscreen"}, {"DISPLAY=:97"}, Starts, ""},
        {{"-platform", "nosuch;xcb"}, {"DISPLAY=:97"}, Display, ":97"},
        {{"-platform", "nosuch;xcb"}, {"DISPLAY=:0"}, Starts, ""},
        // Wayland comes first in a Wayland session; it is not installed here.
        {{}, {"XDG_SESSION_TYPE=wayland", "DISPLAY=:97"}, Display, ":97"},
        {{"-platform", "custom"}, {}, Platform, "custom"},
        {{"-platformpluginpath", "/opt/platforms", "-platform", "custom"}, {}, Starts, ""},
        {{}, {"QT_QPA_PLATFORM_PLUGIN_PATH=/opt/platforms", "QT_QPA_PLATFORM=custom"}, Starts, ""},
        // The value of the application object's own option is no option, here or for X.
        {{"-qwindowtitle", "-platform", "--display", ":97"}, {"DISPLAY=:0"}, Display, ":97"},
        {{"-name", "-display", "x.dsg"}, {"DISPLAY=:0"}, Starts, ""},
    };
    const WindowSystemProbe machine = fakeMachine();
    for (const Case &c : cases) {
        const std::string what = (c.arguments + c.environment).join(' ').toStdString();
        const auto line = failureOn(machine, c.arguments, c.environment);
        if (c.outcome == Starts) {
            EXPECT_EQ(line, std::nullopt) << what;
            continue;
        }
        ASSERT_TRUE(line) << what;
        const std::string named = c.named;
        const std::string start = c.outcome == Platform ? "Calyx cannot start on the platform \"" + named + "\":"
                                  : !named.empty()      ? "Calyx could not open the display \"" + named + "\":"
                                                        : "Calyx could not open a display, as none is named:";
        EXPECT_EQ(line->rfind(start, 0), 0u) << what << "\n" << *line;
        EXPECT_EQ(line->find('\n'), std::string::npos) << what;
    }

    // The lines in full.
    EXPECT_EQ(failureOn(machine, {}, {"DISPLAY=:97"}),
              "Calyx could not open the display \":97\": set DISPLAY (or -display) to a display that is running, or "
              "run Calyx under Xvfb, or start it with -platform offscreen.");
    EXPECT_EQ(failureOn(machine, {"-platform", "nosuch"}, {}),
              "Calyx cannot start on the platform \"nosuch\": it is not installed; name one that is (minimal, "
              "offscreen, xcb) with -platform or QT_QPA_PLATFORM.");
}

// Where the application object may know better than the check, the start is left to it: a
// platform other than X that is installed (Wayland here), or no platform plugin found at all.
TEST(WindowSystemCheck, LeavesToTheApplicationObjectWhatItCannotTell) {
    WindowSystemProbe withWayland = fakeMachine();
    withWayland.installedPlatforms = [](const QString &) { return QStringList{"offscreen", "wayland", "xcb"}; };
    EXPECT_EQ(failureOn(withWayland, {}, {"XDG_SESSION_TYPE=wayland", "DISPLAY=:97"}), std::nullopt);
    EXPECT_EQ(failureOn(withWayland, {}, {"DISPLAY=:97"}),
              "Calyx could not open the display \":97\": set DISPLAY (or -display) to a display that is running, or "
              "run Calyx under Xvfb, or start it with -platform offscreen.");

    WindowSystemProbe noPlugins = fakeMachine();
    noPlugins.installedPlatforms = [](const QString &) { return QStringList{}; };
    EXPECT_EQ(failureOn(noPlugins, {"-platform", "nosuch"}, {}), std::nullopt);
}

namespace {

const QString kProgram = QStringLiteral(CALYX_EXECUTABLE);

// A display number on which no X server runs: no socket for it in the file system or in the
// abstract namespace, no lock file, no TCP port listening for it. -1 when there is none.
int freeDisplayNumber() {
    auto listed = [](const std::string &table, auto matches) {
        std::ifstream in(table);
        for (std::string line; std::getline(in, line);)
            if (matches(line)) return true;
        return false;
    };
    for (int n = 97; n < 1000; ++n) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        if (fs::exists(socket) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
        const bool hasSocket = listed("/proc/net/unix", [&](const std::string &line) {
            return line.size() >= socket.size() &&
                   line.compare(line.size() - socket.size(), socket.size(), socket) == 0;
        });
        std::ostringstream port;
        port << ':' << std::uppercase << std::hex << (6000 + n) << ' ';
        auto listening = [&](const std::string &line) {
            std::istringstream fields(line);
            std::string slot, local, remote, state;
            fields >> slot >> local >> remote >> state;
            return (local + ' ').find(port.str()) != std::string::npos && state == "0A";
        };
        if (hasSocket || listed("/proc/net/tcp", listening) || listed("/proc/net/tcp6", listening)) continue;
        return n;
    }
    return -1;
}

struct ProgramEnded {
    bool crashed = true;
    int status = -1;
    std::string out, err;
};

// Runs the program with these arguments, with no window-system variable but those given.
ProgramEnded runProgram(const QStringList &arguments, const QStringList &set) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_QPA_PLATFORM_PLUGIN_PATH",
                             "XDG_SESSION_TYPE"})
        environment.remove(name);
    for (const QString &pair : set) environment.insert(pair.section('=', 0, 0), pair.section('=', 1));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(kProgram, arguments);
    ProgramEnded ended;
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        return ended;
    }
    ended.crashed = program.exitStatus() != QProcess::NormalExit;
    ended.status = program.exitCode();
    ended.out = program.readAllStandardOutput().toStdString();
    ended.err = program.readAllStandardError().toStdString();
    return ended;
}

}  // namespace

// On this machine: the check finds Qt's platforms, and a display on which no server runs does
// not answer.
TEST(WindowSystemCheck, FindsThePlatformsAndDisplaysOfThisMachine) {
    const WindowSystemProbe machine = machineWindowSystem();
    const QStringList installed = machine.installedPlatforms(QString());
    EXPECT_TRUE(installed.contains("xcb")) << installed.join(' ').toStdString();
    EXPECT_TRUE(installed.contains("offscreen")) << installed.join(' ').toStdString();
    const int n = freeDisplayNumber();
    ASSERT_GT(n, 0);
    EXPECT_FALSE(machine.xDisplayAnswers(QByteArray(":") + QByteArray::number(n)));
}

// The program itself, with a display that does not answer or a platform that is not
// installed: the one line on standard error, status 1, no abort.
TEST(WindowSystemCheck, TheProgramSaysItInOneLineAndEndsWithStatusOne) {
    const int n = freeDisplayNumber();
    ASSERT_GT(n, 0);
    const QString display = ":" + QString::number(n);
    const std::string displayLine = "Calyx could not open the display \"" + display.toStdString() +
                                    "\": set DISPLAY (or -display) to a display that is running, or run Calyx under "
                                    "Xvfb, or start it with -platform offscreen.\n";
    const std::string platformStart = "Calyx cannot start on the platform \"nosuch\": it is not installed; name one "
                                      "that is (";
    struct Case {
        QStringList arguments, environment;
        bool display;  // the display's line, else the platform's
    } cases[] = {
        {{}, {"DISPLAY=" + display}, true},
        {{"-display", display}, {}, true},
        {{"--material-prices"}, {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb"}, true},
        {{"-platform", "nosuch"}, {}, false},
        {{}, {"QT_QPA_PLATFORM=nosuch", "DISPLAY=" + display}, false},
    };
    for (const Case &c : cases) {
        const std::string what = (c.arguments + c.environment).join(' ').toStdString();
        const ProgramEnded run = runProgram(c.arguments, c.environment);
        EXPECT_FALSE(run.crashed) << what << "\n" << run.err;
        EXPECT_EQ(run.status, 1) << what << "\n" << run.err;
        EXPECT_EQ(run.out, "") << what;
        if (c.display) {
            EXPECT_EQ(run.err, displayLine) << what;
        } else {
            EXPECT_EQ(run.err.rfind(platformStart, 0), 0u) << what << "\n" << run.err;
            EXPECT_NE(run.err.find("offscreen"), std::string::npos) << what << "\n" << run.err;
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << what << "\n" << run.err;
        }
    }
}
