// A window system the program cannot start on (no display, a display that does not answer or
// has no such screen, a platform that is not installed) is said in one line, as Qt said it,
// with status 1 instead of Qt's abort; a display that keeps the start waiting is told of after
// 10 s and ends it after 30 s; a start that Qt makes goes on, with what Qt said on the way.

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/WindowSystemStart.h"

using namespace calyx;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Qt 6.4's words, as it says them when it cannot start.
const std::string kNoPluginCouldStart =
    "This application failed to start because no Qt platform plugin could be initialized. Reinstalling the "
    "application may fix this problem.\n\nAvailable platform plugins are: minimal, offscreen, xcb.\n";

}  // namespace

// What Qt said on the way and its last word, each on one line, in their order; the installed
// platforms named; Qt's advice to reinstall left out.
TEST(WindowSystemStart, QtsReasonsMakeOneLine) {
    struct Case {
        std::vector<std::string> saidBefore;
        std::string lastWord, line;
    } cases[] = {
        {{"could not connect to display :97",
          "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found."},
         kNoPluginCouldStart,
         "Calyx could not start: could not connect to display :97; Could not load the Qt platform plugin \"xcb\" in "
         "\"\" even though it was found; This application failed to start because no Qt platform plugin could be "
         "initialized. Available platform plugins are: minimal, offscreen, xcb."},
        // No display named at all: Qt names none.
        {{"could not connect to display "},
         kNoPluginCouldStart,
         "Calyx could not start: could not connect to display; This application failed to start because no Qt "
         "platform plugin could be initialized. Available platform plugins are: minimal, offscreen, xcb."},
        {{"Could not find the Qt platform plugin \"nosuch\" in \"\""},
         kNoPluginCouldStart,
         "Calyx could not start: Could not find the Qt platform plugin \"nosuch\" in \"\"; This application failed to "
         "start because no Qt platform plugin could be initialized. Available platform plugins are: minimal, "
         "offscreen, xcb."},
        // Any other last word, lines and blanks round them folded.
        {{}, "  Cannot open the screen\n\n\tof the device  \n", "Calyx could not start: Cannot open the screen of the device."},
        {{"", "\n"}, "", "Calyx could not start."},
    };
    for (const Case &c : cases) EXPECT_EQ(windowSystemFailureLine(c.saidBefore, c.lastWord), c.line) << c.lastWord;
}

namespace {

struct Heard {
    QtMsgType type;
    std::string category, text;
    bool operator==(const Heard &) const = default;
};
std::vector<Heard> heard;

void hear(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    heard.push_back({type, context.category ? context.category : "", message.toStdString()});
}

StartWaits neverWaiting() {
    return {1h, 1h, [] { ADD_FAILURE() << "told of a wait"; }, [] { ADD_FAILURE() << "ended"; }};
}

}  // namespace

// While the window system starts, Qt's messages wait (debug messages, which are asked for, do
// not); once it has started they reach the handler there was before, in their order, and that
// handler is back in place.
TEST(WindowSystemStart, QtsMessagesWaitUntilTheStartIsOverAndThenGoOn) {
    heard.clear();
    const QtMessageHandler before = qInstallMessageHandler(hear);
    {
        const WindowSystemStart start(neverWaiting());
        QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO, "qt.qpa.xcb").warning("could not connect to display :97");
        QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO, "qt.qpa.plugin").info("could not load \"xcb\"");
        QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO, "qt.qpa.plugin").debug("asked for");
        QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO, "default").critical("critical");
        EXPECT_EQ(heard, (std::vector<Heard>{{QtDebugMsg, "qt.qpa.plugin", "asked for"}}));
    }
    EXPECT_EQ(heard, (std::vector<Heard>{{QtDebugMsg, "qt.qpa.plugin", "asked for"},
                                         {QtWarningMsg, "qt.qpa.xcb", "could not connect to display :97"},
                                         {QtInfoMsg, "qt.qpa.plugin", "could not load \"xcb\""},
                                         {QtCriticalMsg, "default", "critical"}}));
    QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO, "default").warning("after");
    EXPECT_EQ(heard.back(), (Heard{QtWarningMsg, "default", "after"}));
    EXPECT_EQ(qInstallMessageHandler(before), hear);
}

// The watch beside the start: it tells of the wait once its time has come and ends the start
// at its time, in that order; once the start is over it does neither, and lets the start go
// at once.
TEST(WindowSystemStart, AWaitIsToldThenEndedAndAStartThatIsOverIsLeftAlone) {
    struct Case {
        const char *what;
        std::chrono::milliseconds tellAfter, endAfter;
        bool told, ended;
    } cases[] = {
        {"a start over before either", 1h, 1h, false, false},
        {"a start over after the wait was told", 0ms, 1h, true, false},
        {"a start that never ends", 0ms, 0ms, true, true},
    };
    for (const Case &c : cases) {
        std::atomic<int> told = 0, ended = 0, order = 0;
        QElapsedTimer over;
        {
            const WindowSystemStart start({c.tellAfter, c.endAfter, [&] { told = ++order; }, [&] { ended = ++order; }});
            const auto deadline = std::chrono::steady_clock::now() + 60s;  // a guard against a hang
            while ((c.ended ? ended == 0 : c.told && told == 0) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(1ms);
            over.start();
        }
        EXPECT_LT(over.elapsed(), 30000) << c.what << ": the start waited for the watch";  // a guard
        EXPECT_EQ(told != 0, c.told) << c.what;
        EXPECT_EQ(ended != 0, c.ended) << c.what;
        if (c.told && c.ended) {
            EXPECT_LT(told, ended) << c.what;
        }
    }
}

namespace {

const QString kProgram = QStringLiteral(CALYX_EXECUTABLE);

// A display number on which no X server runs: no socket for it in the file system or in the
// abstract namespace, no lock file, no TCP port listening for it. -1 when there is none.
int freeDisplayNumber(int from = 97) {
    auto listed = [](const std::string &table, auto matches) {
        std::ifstream in(table);
        for (std::string line; std::getline(in, line);)
            if (matches(line)) return true;
        return false;
    };
    for (int n = from; n < 1000; ++n) {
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

QProcessEnvironment environmentWith(const QStringList &set) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_QPA_PLATFORM_PLUGIN_PATH",
                             "XDG_SESSION_TYPE"})
        environment.remove(name);
    for (const QString &pair : set) environment.insert(pair.section('=', 0, 0), pair.section('=', 1));
    return environment;
}

struct ProgramEnded {
    bool crashed = true;
    int status = -1;
    std::string out, err;
};

// Runs the program with these arguments, with no window-system variable but those given.
ProgramEnded runProgram(const QStringList &arguments, const QStringList &set) {
    QProcess program;
    program.setProcessEnvironment(environmentWith(set));
    program.start(kProgram, arguments);
    ProgramEnded ended;
    if (!program.waitForFinished(60000)) {  // a guard against a hang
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

// The program itself where Qt cannot start: no display at all, a display where no server runs
// (named in DISPLAY or with -display), a platform that is not installed (named either way).
// One line on standard error, with what Qt named and the installed platforms; status 1; no
// abort.
TEST(WindowSystemStart, TheProgramSaysInOneLineWhyQtCouldNotStartAndEndsWithStatusOne) {
    const int n = freeDisplayNumber();
    ASSERT_GT(n, 0);
    const QString display = ":" + QString::number(n);
    struct Case {
        QStringList arguments, environment;
        std::string named;
    } cases[] = {
        {{}, {}, "could not connect to display;"},
        {{}, {"DISPLAY="}, "could not connect to display;"},
        {{}, {"DISPLAY=" + display}, "display " + display.toStdString() + ";"},
        {{"-display", display}, {}, "display " + display.toStdString() + ";"},
        {{"--material-prices"}, {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb"}, "display " + display.toStdString()},
        {{"-platform", "nosuch"}, {"DISPLAY=" + display}, "plugin \"nosuch\""},
        {{}, {"QT_QPA_PLATFORM=nosuch"}, "plugin \"nosuch\""},
    };
    for (const Case &c : cases) {
        const std::string what = (c.arguments + c.environment).join(' ').toStdString();
        const ProgramEnded run = runProgram(c.arguments, c.environment);
        EXPECT_FALSE(run.crashed) << what << "\n" << run.err;
        EXPECT_EQ(run.status, 1) << what << "\n" << run.err;
        EXPECT_EQ(run.out, "") << what;
        EXPECT_EQ(run.err.rfind("Calyx could not start: ", 0), 0u) << what << "\n" << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << what << "\n" << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << what << "\n" << run.err;
        EXPECT_NE(run.err.find("Available platform plugins are: "), std::string::npos) << what << "\n" << run.err;
        EXPECT_NE(run.err.find("offscreen"), std::string::npos) << what << "\n" << run.err;
        EXPECT_EQ(run.err.find("Reinstalling"), std::string::npos) << what << "\n" << run.err;
    }
}

namespace {

// A display that takes connections and never answers, as an X server that is stopped: a
// socket where the X clients of this system look for display n first, listening, never read.
class SilentDisplay {
public:
    explicit SilentDisplay(int n) : fd_(socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string name = "/tmp/.X11-unix/X" + std::to_string(n);
        std::memcpy(address.sun_path + 1, name.data(), name.size());  // abstract: the path starts with a zero
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        if (fd_ >= 0 && (bind(fd_, reinterpret_cast<const sockaddr *>(&address), length) != 0 || listen(fd_, 16) != 0)) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~SilentDisplay() {
        if (fd_ >= 0) close(fd_);
    }
    SilentDisplay(const SilentDisplay &) = delete;
    SilentDisplay &operator=(const SilentDisplay &) = delete;
    bool listening() const { return fd_ >= 0; }

private:
    int fd_;
};

// A run of the program that the test watches as it goes; killed at the end if still running.
class Running {
public:
    Running(const QStringList &arguments, const QStringList &set) {
        program_.setProcessEnvironment(environmentWith(set));
        started_.start();
        program_.start(kProgram, arguments);
        program_.waitForStarted();
    }
    ~Running() {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished();
        }
    }
    // Waits until standard error holds the text or the program has ended, at most until the
    // given time since the start (a guard against a hang); the time since the start when the
    // text came, or -1.
    qint64 waitForError(const std::string &text, qint64 guard) {
        while (err_.find(text) == std::string::npos && started_.elapsed() < guard) {
            if (program_.state() == QProcess::NotRunning) break;
            program_.waitForReadyRead(1000);
            err_ += program_.readAllStandardError().toStdString();
        }
        err_ += program_.readAllStandardError().toStdString();
        return err_.find(text) == std::string::npos ? -1 : started_.elapsed();
    }
    // Waits for the end, at most until the given time since the start (a guard against a
    // hang); the time since the start when it came, or -1 when it did not come.
    qint64 waitForEnd(qint64 guard) {
        if (!program_.waitForFinished(static_cast<int>(std::max<qint64>(guard - started_.elapsed(), 0)))) return -1;
        const qint64 at = started_.elapsed();
        err_ += program_.readAllStandardError().toStdString();
        return at;
    }
    // Whether it still runs: the process is asked, not what was last heard of it.
    bool running() {
        const bool ended = program_.waitForFinished(200);
        err_ += program_.readAllStandardError().toStdString();
        return !ended && program_.state() == QProcess::Running;
    }
    QProcess &process() { return program_; }
    const std::string &err() const { return err_; }

private:
    QProcess program_;
    QElapsedTimer started_;
    std::string err_;
};

}  // namespace

// A display that takes the connection and never answers (an X server that is stopped): one
// line no sooner than 10 s after the start, and status 1 no sooner than 30 s after it. Beside
// it two starts that Qt makes go on past that time, saying nothing of a wait: the offscreen
// platform, and a list of platforms whose first cannot start, where what Qt said of it is
// passed on as Qt says it. Takes a little over 30 s.
TEST(WindowSystemStart, ADisplayThatNeverAnswersIsToldAndEndedWhileAStartQtMakesGoesOn) {
    // Numbers of their own, apart from those where other tests look for no server at all.
    const int n = freeDisplayNumber(600 + getpid() % 300);
    ASSERT_GT(n, 0);
    const int other = freeDisplayNumber(n + 1);
    ASSERT_GT(other, 0);
    const SilentDisplay silent(n);
    ASSERT_TRUE(silent.listening());
    const std::string unreached = "could not connect to display :" + std::to_string(other);

    Running offscreen({"-platform", "offscreen"}, {});
    Running secondChoice({}, {"QT_QPA_PLATFORM=xcb;offscreen", "DISPLAY=:" + QString::number(other)});
    Running waiting({}, {"DISPLAY=:" + QString::number(n)});

    // Guards against a hang, below the test's own time limit.
    const qint64 told = waiting.waitForError("\n", 60000);
    const qint64 ended = waiting.waitForEnd(90000);
    EXPECT_EQ(waiting.err(), std::string(kDisplayWaitLine) + "\n");
    EXPECT_GE(told, 10000) << waiting.err();
    EXPECT_GE(ended, 30000);
    EXPECT_EQ(waiting.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(waiting.process().exitCode(), 1);

    EXPECT_NE(secondChoice.waitForError(unreached, 100000), -1) << secondChoice.err();
    for (Running *start : {&offscreen, &secondChoice}) {
        EXPECT_TRUE(start->running()) << start->err();
        EXPECT_EQ(start->err().find("Calyx"), std::string::npos) << start->err();
    }
}
