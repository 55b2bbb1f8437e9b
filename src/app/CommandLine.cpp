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

// The option of the window system that an argument names, written with one dash or two,
// alone (not name=value); nullptr when it names none.
const WindowSystemOption *windowSystemOptionNamed(const QString &argument) {
    if (!argument.startsWith(QLatin1Char('-'))) return nullptr;
    const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    for (const WindowSystemOption &o : windowSystemOptions())
        if (name == QLatin1String(o.name)) return &o;
    return nullptr;
}

// Whether the argument is a window-system option written with its value joined to it
// ("-style=fusion").
bool isJoinedWindowSystemOption(const QString &argument) {
    if (!argument.startsWith(QLatin1Char('-'))) return false;
    const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    for (const WindowSystemOption &o : windowSystemOptions())
        if (o.takes == WindowSystemOption::NextOrJoined && name.startsWith(QLatin1String(o.name) + '='))
            return true;
    return false;
}

// Qt's help text names the program after the application object's first argument, and
// "<executable_name>" while there is none; the usage line names it after the arguments read,
// so that it is the same before the application object exists and after.
QString helpText(const QCommandLineParser &parser, const QStringList &arguments) {
    const QString text = parser.helpText();
    const qsizetype usageEnd = text.indexOf(QLatin1Char('\n'));
    if (arguments.isEmpty() || usageEnd < 0) return text;
    return "Usage: " + arguments.constFirst() + " [options]" + text.mid(usageEnd);
}

int printAndGiveStatus(const CommandLine &command, std::ostream &out, std::ostream &err) {
    out << command.out << std::flush;
    err << command.err << std::flush;
    return command.exitStatus;
}

}  // namespace

std::span<const WindowSystemOption> windowSystemOptions() {
    // The options the application object takes for itself (Qt's and its window system's).
    static constexpr WindowSystemOption kOptions[] = {
        {"platform", WindowSystemOption::Next},
        {"platformpluginpath", WindowSystemOption::Next},
        {"platformtheme", WindowSystemOption::Next},
        {"plugin", WindowSystemOption::Next},
        {"qwindowgeometry", WindowSystemOption::Next},
        {"geometry", WindowSystemOption::Next},
        {"qwindowtitle", WindowSystemOption::Next},
        {"title", WindowSystemOption::Next},
        {"qwindowicon", WindowSystemOption::Next},
        {"icon", WindowSystemOption::Next},
        {"session", WindowSystemOption::Next},
        {"style", WindowSystemOption::NextOrJoined},
        {"stylesheet", WindowSystemOption::NextOrJoined},
        {"display", WindowSystemOption::Next},
        {"name", WindowSystemOption::Next},
        {"visual", WindowSystemOption::Next},
        {"qmljsdebugger", WindowSystemOption::NextOrJoined},
        {"reverse", WindowSystemOption::Alone},
        {"testability", WindowSystemOption::Alone},
        {"widgetcount", WindowSystemOption::Alone},
        {"nograb", WindowSystemOption::Alone},
        {"dograb", WindowSystemOption::Alone},
    };
    return kOptions;
}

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
        command.err = ("Calyx: " + what + "\n\n" + helpText(parser, arguments)).toStdString();
        return command;
    };
    // A window-system option that takes a value is left here only when none follows it.
    if (arguments.size() > 1) {
        const WindowSystemOption *last = windowSystemOptionNamed(arguments.constLast());
        if (last && last->takes != WindowSystemOption::Alone)
            return mistake("the option " + arguments.constLast() + " needs a value.");
    }
    if (!parser.parse(arguments)) return mistake(parser.errorText());
    // Qt's --help-all would list Qt's own options too; the program's help covers its options.
    if (parser.isSet(help) || parser.isSet("help-all")) {
        command.exitNow = true;
        command.out = helpText(parser, arguments).toStdString();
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

QStringList withoutWindowSystemOptions(const QStringList &arguments) {
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (i == 0) {
            kept << argument;
            continue;
        }
        if (isJoinedWindowSystemOption(argument)) continue;
        const WindowSystemOption *option = windowSystemOptionNamed(argument);
        if (!option) {
            kept << argument;
        } else if (option->takes != WindowSystemOption::Alone) {
            if (i + 1 < arguments.size())
                ++i;  // its value goes with it
            else
                kept << argument;  // no value: the program's own options say so
        }
    }
    return kept;
}

std::optional<int> answerPrintOnlyOptions(int argc, const char *const *argv, std::ostream &out,
                                          std::ostream &err) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine command = parseCommandLine(withoutWindowSystemOptions(arguments));
    if (!command.exitNow) return std::nullopt;
    return printAndGiveStatus(command, out, err);
}

std::optional<int> startFromCommandLine(const QStringList &arguments, Program &program, Messages &messages,
                                        StartupSteps steps, std::ostream &out, std::ostream &err) {
    const CommandLine command = parseCommandLine(arguments);
    if (command.exitNow) return printAndGiveStatus(command, out, err);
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
