#include <QApplication>
#include <clocale>
#include <iostream>
#include <memory>

#include "app/CalyxApplication.h"
#include "app/CommandLine.h"
#include "app/Run.h"
#include "app/WindowSystemStart.h"
#include "core/DataFile.h"

int main(int argc, char **argv) {
    // --help, --version and a mistake only print: answered before the application object
    // connects to the window system, so they work without a display.
    if (const auto status = calyx::answerPrintOnlyOptions(argc, argv, std::cout, std::cerr)) return *status;
    // The application object starts the window system; where it cannot (no display, one that
    // does not answer, a platform that is not installed), the program says why in one line.
    std::unique_ptr<calyx::CalyxApplication> app;
    {
        const calyx::WindowSystemStart start;
        app = std::make_unique<calyx::CalyxApplication>(argc, argv);
    }
    // Qt takes the user's locale for the C library too; numbers in data files and on screen
    // are written and read with a point whatever the locale.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("Calyx");
    // A write beyond the file-size limit fails with its message instead of ending the program.
    calyx::ignoreFileSizeSignal();
    return calyx::runCalyx(*app);
}
