#include <QApplication>
#include <QProcessEnvironment>
#include <clocale>
#include <iostream>

#include "app/CalyxApplication.h"
#include "app/CommandLine.h"
#include "app/Run.h"
#include "app/WindowSystemCheck.h"
#include "core/DataFile.h"

int main(int argc, char **argv) {
    // --help, --version and a mistake only print: answered before the application object
    // connects to the window system, so they work without a display.
    if (const auto status = calyx::answerPrintOnlyOptions(argc, argv, std::cout, std::cerr)) return *status;
    // Without a display the application object would abort the program: say what it needs.
    if (const auto status =
            calyx::answerMissingDisplay(argc, argv, QProcessEnvironment::systemEnvironment(), std::cerr))
        return *status;
    // Nor a display that does not answer, or a platform that is not installed: say which.
    if (const auto status = calyx::answerUnreachableWindowSystem(argc, argv, QProcessEnvironment::systemEnvironment(),
                                                                 std::cerr))
        return *status;
    calyx::CalyxApplication app(argc, argv);
    // Qt takes the user's locale for the C library too; numbers in data files and on screen
    // are written and read with a point whatever the locale.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("Calyx");
    // A write beyond the file-size limit fails with its message instead of ending the program.
    calyx::ignoreFileSizeSignal();
    return calyx::runCalyx(app);
}
