#include <QApplication>
#include <clocale>

#include "app/CalyxApplication.h"
#include "app/Run.h"
#include "core/DataFile.h"

int main(int argc, char **argv) {
    calyx::CalyxApplication app(argc, argv);
    // Qt takes the user's locale for the C library too; numbers in data files and on screen
    // are written and read with a point whatever the locale.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("Calyx");
    // A write beyond the file-size limit fails with its message instead of ending the program.
    calyx::ignoreFileSizeSignal();
    return calyx::runCalyx(app);
}
