#pragma once
// The program's command line: the options that open a window no menu command opens (the
// material-price editor and the import window), --help and --version.

#include <QStringList>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>

namespace calyx {

struct Program;
class Messages;
struct StartupSteps;

// What the command line asks for.
struct CommandLine {
    // The window to open once start-up has shown the main window; empty for none.
    std::string window;
    // The program ends at once, with this status, after printing `out` (to standard output)
    // and `err` (to standard error): for --help, --version and a command line it cannot take.
    bool exitNow = false;
    int exitStatus = 0;
    std::string out, err;
};

// Reads the arguments (the program's name first). A mistake (an unknown option, an argument
// that is no option, both windows at once) asks to end with status 2 and the usage text.
CommandLine parseCommandLine(const QStringList &arguments);

// An option the application object takes for itself (Qt's and its window system's), written
// with one dash or two.
struct WindowSystemOption {
    enum Takes {
        Alone,         // it has no value
        Next,          // the next argument is its value
        NextOrJoined,  // the same, or it is written name=value
    };
    const char *name;
    Takes takes;
};

// Every such option.
std::span<const WindowSystemOption> windowSystemOptions();

// The arguments without those the application object takes for itself (the window system's
// options such as -platform, -display or -style, with their values), as the program's own
// options see them once it exists. An option whose value is missing (the last argument) is
// kept, for the program's own options to say so.
QStringList withoutWindowSystemOptions(const QStringList &arguments);

// Answers a command line that only prints (--help, --version, a mistake) from the program's
// raw arguments, before the application object exists, so that it needs no display: prints
// and gives the exit status. Gives nothing when the program is to start.
std::optional<int> answerPrintOnlyOptions(int argc, const char *const *argv, std::ostream &out,
                                          std::ostream &err);

// Starts the program as its command line asks: prints and gives the exit status when it is
// to end at once; otherwise runs start-up (Main) and, once the main window is shown, opens
// the window an option names over it, on the program folder. Gives nothing when the program
// goes on to its event loop, 0 when start-up ended it.
std::optional<int> startFromCommandLine(const QStringList &arguments, Program &program, Messages &messages,
                                        StartupSteps steps, std::ostream &out, std::ostream &err);

}  // namespace calyx
