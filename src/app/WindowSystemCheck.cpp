#include "app/WindowSystemCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QProcessEnvironment>

#include <ostream>

#include <xcb/xcb.h>

namespace calyx {

namespace {

// An option as the application object reads it: "--name" as "-name".
QString qtOptionName(const QString &argument) {
    return argument.startsWith(QLatin1String("--")) ? argument.mid(1) : argument;
}

// What the application object would start on.
struct PlatformChoice {
    QString platforms;      // "name[:options]", several separated by ';', tried in their order
    QString pluginFolder;   // a further folder of platform plugins; empty for none
    QByteArray display;     // the X display; empty when none is named
};

// Read as the application object reads them: the last -platform option, else QT_QPA_PLATFORM,
// else the platform of the build (X), with Wayland before it where the session or a Wayland
// display says so (the Qt of this system asks the session, later ones the display too; the
// check then only leaves more to the application object). The X platform then takes -display
// from the arguments the application object left, else DISPLAY.
PlatformChoice platformChoiceOf(const QStringList &arguments, const QProcessEnvironment &environment) {
    PlatformChoice choice;
    choice.platforms = QStringLiteral("xcb");
    if (environment.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland") ||
        !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty())
        choice.platforms = QStringLiteral("wayland;xcb");
    const QString named = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    if (!named.isEmpty()) choice.platforms = named;
    choice.pluginFolder = environment.value(QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH"));

    // The options the application object takes with their values before it starts a platform;
    // the X platform's aliases only while X comes first.
    static const QStringList kWithValue{"-platformpluginpath", "-platform",     "-platformtheme",
                                        "-qwindowgeometry",    "-qwindowtitle", "-qwindowicon"};
    static const QStringList kXAliases{"-geometry", "-title", "-icon"};
    QStringList left;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const QString option = qtOptionName(argument);
        const bool xFirst = choice.platforms.startsWith(QLatin1String("xcb"));
        if (!argument.startsWith(QLatin1Char('-')) ||
            !(kWithValue.contains(option) || (xFirst && kXAliases.contains(option)))) {
            left << argument;
            continue;
        }
        if (++i == arguments.size()) break;
        if (option == QLatin1String("-platform"))
            choice.platforms = arguments[i];
        else if (option == QLatin1String("-platformpluginpath"))
            choice.pluginFolder = arguments[i];
    }

    choice.display = environment.value(QStringLiteral("DISPLAY")).toLocal8Bit();
    for (qsizetype i = 0; i + 1 < left.size(); ++i) {
        const QString option = qtOptionName(left[i]);
        if (option == QLatin1String("-display"))
            choice.display = left[++i].toLocal8Bit();
        else if (option == QLatin1String("-name") || option == QLatin1String("-visual"))
            ++i;
    }
    return choice;
}

std::string displayFailureLine(const QByteArray &display) {
    const std::string which =
        display.isEmpty() ? "a display, as none is named" : "the display \"" + display.toStdString() + "\"";
    return "Calyx could not open " + which +
           ": set DISPLAY (or -display) to a display that is running, or run Calyx under Xvfb, or start it "
           "with -platform offscreen.";
}

std::string missingPlatformLine(const QString &platform, const QStringList &installed) {
    return "Calyx cannot start on the platform \"" + platform.toStdString() +
           "\": it is not installed; name one that is (" + installed.join(QLatin1String(", ")).toStdString() +
           ") with -platform or QT_QPA_PLATFORM.";
}

// The names a plugin's description gives when it is a platform plugin.
void takePlatformNames(const QJsonObject &description, QStringList &names) {
    if (!description.value(QLatin1String("IID"))
             .toString()
             .startsWith(QLatin1String("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface")))
        return;
    const QJsonArray keys =
        description.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray();
    for (const QJsonValue &key : keys) names << key.toString().toLower();
}

// The platforms of the plugins in the folders the application object looks in: the given
// one, "platforms" in each of Qt's plugin folders and in the program's folder, and those
// built into the program. A plugin's description is read without loading it.
QStringList installedPlatformsIn(const QString &pluginFolder) {
    QStringList folders;
    if (!pluginFolder.isEmpty()) folders << pluginFolder;
    for (const QString &path : QCoreApplication::libraryPaths()) folders << path + QLatin1String("/platforms");
    folders << QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QLatin1String("/platforms");
    QStringList names;
    for (const QString &folder : folders) {
        const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files);
        for (const QFileInfo &file : files)
            if (QLibrary::isLibrary(file.fileName()))
                takePlatformNames(QPluginLoader(file.filePath()).metaData(), names);
    }
    const auto builtIn = QPluginLoader::staticPlugins();
    for (const QStaticPlugin &plugin : builtIn) takePlatformNames(plugin.metaData(), names);
    names.removeDuplicates();
    names.sort();
    return names;
}

bool xDisplayAnswersHere(const QByteArray &display) {
    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

}  // namespace

WindowSystemProbe machineWindowSystem() { return {installedPlatformsIn, xDisplayAnswersHere}; }

std::optional<std::string> windowSystemFailure(const QStringList &arguments, const QProcessEnvironment &environment,
                                               const WindowSystemProbe &probe) {
    const PlatformChoice choice = platformChoiceOf(arguments, environment);
    const QStringList installed = probe.installedPlatforms(choice.pluginFolder);
    std::optional<QString> notInstalled;
    bool displayFailed = false;
    for (const QString &item : choice.platforms.split(QLatin1Char(';'))) {
        const QString name = item.section(QLatin1Char(':'), 0, 0);
        // With no plugin found at all, the application object may know better.
        if (!installed.isEmpty() && !installed.contains(name.toLower())) {
            if (!notInstalled) notInstalled = name;
            continue;
        }
        if (name.toLower() != QLatin1String("xcb")) return std::nullopt;
        if (!choice.display.isEmpty() && probe.xDisplayAnswers(choice.display)) return std::nullopt;
        displayFailed = true;
    }
    if (displayFailed) return displayFailureLine(choice.display);
    if (notInstalled) return missingPlatformLine(*notInstalled, installed);
    return std::nullopt;
}

std::optional<int> answerUnreachableWindowSystem(int argc, const char *const *argv,
                                                 const QProcessEnvironment &environment, std::ostream &err) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const auto line = windowSystemFailure(arguments, environment, machineWindowSystem());
    if (!line) return std::nullopt;
    err << *line << "\n" << std::flush;
    return 1;
}

}  // namespace calyx
