/*
 * Finds the main window among the application's top-level widgets by object name; without one,
 * enabling or disabling does nothing.
 */
#include "shell/MainWindowLink.h"

#include <QApplication>
#include <QWidget>

namespace calyx {

QWidget *mainWindowWidget() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("MainMenu")) return w;
    return nullptr;
}

void setMainWindowEnabled(bool on) {
    if (QWidget *main = mainWindowWidget()) main->setEnabled(on);
}

}  // namespace calyx
