#include <QApplication>

#include "app/Run.h"

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Calyx");
    return calyx::runCalyx(app);
}
