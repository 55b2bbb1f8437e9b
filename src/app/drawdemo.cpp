// Shows the office drawings in the stand-in window, renders every office type's three views
// to PNG files, or takes a picture of the whole screen with the window on it:
// calyx_drawdemo [--type N] [--folder DATA] [--out FOLDER] [--screenshot FILE]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QTextStream>

#include "core/Constants.h"
#include "officedraw/StandInWindow.h"

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    QString folder = QCoreApplication::applicationDirPath();
    QString out, screenshot;
    int type = 1;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--folder") folder = args[++i];
        else if (args[i] == "--out") out = args[++i];
        else if (args[i] == "--type") type = args[++i].toInt();
        else if (args[i] == "--screenshot") screenshot = args[++i];
    }
    calyx::Constants constants;
    calyx::InitConstants(constants);
    calyx::DrawingStandIn window(constants, folder.toStdString());
    if (!screenshot.isEmpty()) {
        window.showDesign(calyx::sampleDrawingDesign(type));
        window.move(0, 0);
        window.show();
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 1500) QApplication::processEvents(QEventLoop::AllEvents, 50);
        const QPixmap shot = window.screen()->grabWindow(0);
        return shot.save(screenshot) ? 0 : 1;
    }
    if (out.isEmpty()) {
        window.showDesign(calyx::sampleDrawingDesign(type));
        window.show();
        return app.exec();
    }
    QDir().mkpath(out);
    window.show();
    for (int t = 1; t <= 12; ++t) {
        window.showDesign(calyx::sampleDrawingDesign(t));
        QApplication::processEvents();  // lets the captions take their room before the grab
        const QString stem = QDir(out).filePath(QStringLiteral("type%1_").arg(t, 2, 10, QChar('0')));
        bool ok = window.plan()->renderImage().save(stem + "plan.png") &&
                  window.elevation()->renderImage().save(stem + "elevation.png") &&
                  window.sketch()->renderImage().save(stem + "sketch.png") &&
                  window.grab().save(stem + "window.png");
        if (!ok) {
            QTextStream(stderr) << "cannot write the images of type " << t << " into " << out << "\n";
            return 1;
        }
    }
    return 0;
}
