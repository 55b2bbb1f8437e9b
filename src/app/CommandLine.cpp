#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <ostream>

#include "core/MainWindowPort.h"
#include "core/Program.h"
#include "shell/Startup.h"

namespace calyx {

namespace {

constexpr int kUsageStatus = 2;

struct WindowOption {
    const char *name;
    const char *description;
    const char *window;  // the registry's name of the window
};

const WindowOption kWindowOptions[] = {
    {"material-prices",
     "Open the material-price editor (the installed prices of the ceiling, wall, masking and "
     "carpet tables) after start-up.",
     "MatData"},
    {"import-files",
     "Open the import window (data files copied in from another folder, design files of the "
     "older layout converted) after start-up.",
     "ImportFile"},
};

}  // namespace

CommandLine parseCommandLine(const QStringList &arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Calyx: the acoustical design of offices for speech privacy. Without options it starts "
        "with its main window.");
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    for (const WindowOption &o : kWindowOptions) parser.addOption(QCommandLineOption(o.name, o.description));

    CommandLine command;
    auto mistake = [&](const QString &what) {
        command.window.clear();
        command.exitNow = true;
        command.exitStatus = kUsageStatus;
        command.err = ("Calyx: " + what + "\n\n" + parser.helpText()).toStdString();
        return command;
    };
    if (!parser.parse(arguments)) return mistake(parser.errorText());
    // Qt's --help-all would list Qt's own options too; the program's help covers its options.
    if (parser.isSet(help) || parser.isSet("help-all")) {
        command.exitNow = true;
        command.out = parser.helpText().toStdString();
        return command;
    }
    if (parser.isSet(version)) {
        command.exitNow = true;
        command.out = "Calyx " CALYX_VERSION "\n";
        return command;
    }
    if (!parser.positionalArguments().isEmpty())
        return mistake("Unexpected argument '" + parser.positionalArguments().constFirst() + "'.");
    for (const WindowOption &o : kWindowOptions) {
        if (!parser.isSet(o.name)) continue;
        // One window at a time: the editor writes the tables the import window copies in.
        if (!command.window.empty())
            return mistake("--material-prices and --import-files open one window each; give one of them.");
        command.window = o.window;
    }
    return command;
}

std::optional<int> startFromCommandLine(const QStringList &arguments, Program &program, Messages &messages,
                                        StartupSteps steps, std::ostream &out, std::ostream &err) {
    const CommandLine command = parseCommandLine(arguments);
    if (command.exitNow) {
        out << command.out << std::flush;
        err << command.err << std::flush;
        return command.exitStatus;
    }
    if (!command.window.empty()) {
        // In place of a menu command: the window opens over the main window once it is shown.
        auto showMainWindow = std::move(steps.showMainWindow);
        steps.showMainWindow = [showMainWindow, window = command.window](Program &p) {
            if (showMainWindow) showMainWindow(p);
            if (p.services.mainWindow) p.services.mainWindow->openWindow(window);
        };
    }
    if (!Main(program, messages, steps)) return 0;
    return std::nullopt;
}

}  // namespace calyx
