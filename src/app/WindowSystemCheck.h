#pragma once
// Before the application object exists: whether the window system it would start on can be
// reached. The application object aborts the program (with a core where cores are kept) when
// no platform it tries can start, as with a display that does not answer (a stale DISPLAY over
// a remote shell) or a platform that is not installed; the program says so in one line and
// ends with status 1 instead.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

class QProcessEnvironment;

namespace calyx {

// What the check asks of the machine.
struct WindowSystemProbe {
    // The names of the installed platforms, in lower case, those in the given folder of
    // platform plugins included (empty for none); empty when none is found at all.
    std::function<QStringList(const QString &pluginFolder)> installedPlatforms;
    // Whether the X display of this name answers: a connection is made and closed again.
    std::function<bool(const QByteArray &display)> xDisplayAnswers;
};

// This machine: the platform plugins in the folders the application object looks in, and a
// connection to the X server.
WindowSystemProbe machineWindowSystem();

// The one line (without its line end) that says why the application object, given these
// arguments (the program's name first) and this environment, could start on none of the
// platforms it would try, in its order; nothing when one of them starts or may. Only the X
// platform's display is tried; any other installed platform is left to the application
// object. A display that does not answer is named before a platform that is not installed:
// with the display answering, the program starts.
std::optional<std::string> windowSystemFailure(const QStringList &arguments, const QProcessEnvironment &environment,
                                               const WindowSystemProbe &probe);

// The same for main, on this machine: prints the line on err and gives 1; gives nothing when
// the program may go on to create the application object.
std::optional<int> answerUnreachableWindowSystem(int argc, const char *const *argv,
                                                 const QProcessEnvironment &environment, std::ostream &err);

}  // namespace calyx
