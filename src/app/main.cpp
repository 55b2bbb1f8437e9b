#include <QApplication>
#include <clocale>

#include "app/Run.h"

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    // Qt takes the user's locale for the C library too; numbers in data files and on screen
    // are written and read with a point whatever the locale.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("Calyx");
    return calyx::runCalyx(app);
}
