#pragma once
// The measurement, equalization and paging windows opened as their menu commands open them,
// over a temporary program folder with the serial ports of that folder.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "EqualizeRig.h"
#include "MeasurementRig.h"
#include "measurement/Equalize.h"
#include "measurement/MeasurementWindows.h"
#include "measurement/Paging.h"
#include "measurement/TuneAvg.h"
#include "platform/ShowForm.h"
#include "platform/QtSerialPort.h"
#include "support/qt_WindowFixture.h"

namespace calyx::test {

// The measurement windows registered, with the serial ports of the temporary folder (where a
// fake meter links itself as a port) and the meter's settings on port 7 at 9600 baud.
struct MeterWindowFixture : WindowFixture {
    MeterWindowFixture() : ports(folder.path()) {
        program.services.serial = &ports;
        registerMeasurementWindows(windows, program);
        program.defaults.PortNumber = 7;
        program.defaults.BaudRate = "9600";
    }
    QtSerialPorts ports;
};

struct MeasurementWindowFixture : MeterWindowFixture {
    // Opens the window as a MEASUREMENTS command does: mode flags, then the registered window.
    TuneAvg *open(MeasurementMode mode, int width = 6400, int height = 8400) {
        setMode(program.design, mode);
        auto *w = openRegistered<TuneAvg>("TuneAvg", width, height);
        QApplication::processEvents();
        return w;
    }
    QLineEdit *cell(QWidget *w, int i) { return child<QLineEdit>(w, QStringLiteral("Test1(%1)").arg(i)); }
};

struct EqualizeWindowFixture : MeterWindowFixture {
    EqualizeWindowFixture() {
        program.design.ClientInfo(1) = "QUIET OFFICES";
        program.design.ModelMasking = maskingTarget();
        program.design.MaskTestCount = 2;
        for (int b = 22; b <= 39; ++b) {
            program.design.MaskTest(1)(b) = maskingTarget(44)(b);
            program.design.MaskTest(2)(b) = maskingTarget(46)(b);
        }
    }
    // Opens the window as an EQUALIZATION command does: the mode, then the registered window.
    Equalize *open(Integer mode, bool expose = true) {
        program.design.EqualizeMode = mode;
        auto *w = qobject_cast<Equalize *>(windows.make("Equalize", program));
        EXPECT_NE(w, nullptr);
        ShowFormAt(w, 8000, 8200);
        if (expose) (void)QTest::qWaitForWindowExposed(w);
        QApplication::processEvents();
        return w;
    }
    void click(QWidget *w, const char *name) {
        auto *b = child<QPushButton>(w, name);
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    QString note(QWidget *w) { return child<QLabel>(w, "LabNote")->text(); }
};

struct PageFixture : WindowFixture {
    PageFixture() { registerMeasurementWindows(windows, program); }
    Page *open(bool expose = true) {
        auto *w = qobject_cast<Page *>(windows.make("Page", program));
        EXPECT_NE(w, nullptr);
        ShowFormAt(w, 8200, 5625);
        if (expose) (void)QTest::qWaitForWindowExposed(w);
        QApplication::processEvents();
        return w;
    }
};

// Starts a download with Enter on its button and, the first time the button reads "Stop" (the
// download running), calls next with the widget that has the focus at that moment, as the
// user's next key or click would meet it. False when the button never read "Stop".
inline bool startWithEnterThenAtStop(QPushButton *button, const std::function<void(QWidget *focused)> &next) {
    bool reached = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (reached || button->text() != "Stop") return;
        reached = true;
        next(QApplication::focusWidget());
    });
    poll.start();
    QTest::keyClick(button, Qt::Key_Return);  // the download runs until this returns
    poll.stop();
    return reached;
}

}  // namespace calyx::test
