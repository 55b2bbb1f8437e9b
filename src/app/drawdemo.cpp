// Shows the office drawings in the stand-in window, or renders every office type's three
// views to PNG files: calyx_drawdemo [--type N] [--folder DATA] [--out FOLDER]
#include <QApplication>
#include <QDir>
#include <QStringList>
#include <QTextStream>

#include "core/Constants.h"
#include "officedraw/StandInWindow.h"

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    QString folder = QCoreApplication::applicationDirPath();
    QString out;
    int type = 1;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--folder") folder = args[++i];
        else if (args[i] == "--out") out = args[++i];
        else if (args[i] == "--type") type = args[++i].toInt();
    }
    calyx::Constants constants;
    calyx::InitConstants(constants);
    calyx::DrawingStandIn window(constants, folder.toStdString());
    if (out.isEmpty()) {
        window.showDesign(calyx::sampleDrawingDesign(type));
        window.show();
        return app.exec();
    }
    QDir().mkpath(out);
    window.show();
    for (int t = 1; t <= 12; ++t) {
        window.showDesign(calyx::sampleDrawingDesign(t));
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
