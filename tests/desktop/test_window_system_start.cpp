// The program itself on a live X server: a screen the display does not have is said in one
// line with status 1, as Qt names it, not with Qt's abort; the display itself starts the
// program, whose window comes up on it.

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "desktop/DesktopRig.h"

namespace calyx::test {
namespace {

const QString kCalyxProgram = QStringLiteral(CALYX_EXECUTABLE);

// The program on this display (the rig's own, with its cookie), on the X platform.
QProcessEnvironment onDisplay(const QString &display) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("DISPLAY", display);
    return environment;
}

TEST_F(DesktopTest, AScreenTheDisplayLacksIsSaidInOneLineAndTheDisplayItselfStartsTheProgram) {
    const QString display = qEnvironmentVariable("DISPLAY");
    {
        QProcess program;
        program.setProcessEnvironment(onDisplay(display + ".5"));
        program.start(kCalyxProgram, {});
        ASSERT_TRUE(program.waitForFinished(60000)) << "a guard against a hang";
        const std::string err = program.readAllStandardError().toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << err;
        EXPECT_EQ(program.exitCode(), 1) << err;
        EXPECT_EQ(program.readAllStandardOutput().toStdString(), "");
        EXPECT_EQ(err.rfind("Calyx could not start: ", 0), 0u) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
        EXPECT_NE(err.find("display " + display.toStdString() + ".5"), std::string::npos) << err;
        EXPECT_NE(err.find("offscreen"), std::string::npos) << err;
    }
    {
        desktop::Desktop x;
        QProcess program;
        program.setProcessEnvironment(onDisplay(display));
        program.start(kCalyxProgram, {});
        ASSERT_TRUE(program.waitForStarted());
        const auto pid = static_cast<uint32_t>(program.processId());
        auto itsWindowIsUp = [&] {
            for (xcb_window_t w : x.stacking())
                if (x.processOf(w) == pid && x.onScreen(w)) return true;
            return false;
        };
        // Generous: the program loads its data files before its first window.
        EXPECT_TRUE(QTest::qWaitFor(itsWindowIsUp, 60000)) << program.readAllStandardError().toStdString();
        EXPECT_EQ(program.state(), QProcess::Running);
        program.kill();
        program.waitForFinished();
        EXPECT_EQ(program.readAllStandardError().toStdString().find("Calyx"), std::string::npos);
    }
}

}  // namespace
}  // namespace calyx::test
