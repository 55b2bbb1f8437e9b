#include "platform/DocumentOpener.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QObject>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace calyx {

namespace {

bool isExecutableFile(const std::string &path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Starts program with the one argument, as a child of this process in a session of its own
// (a terminal closing, or the program ending, does not end it), reading nothing. It starts
// as a program started afresh would: every signal at its default and none blocked (what
// this process ignores, such as the file-size signal, would otherwise stay ignored in it
// and in what it starts; the C library's own signals, which its spawn sets aside, are the
// library's business), and with no descriptor but the standard three (those this process
// was given by whoever started it would otherwise stay open in it). The process id, or -1
// when the program could not be started (missing, not a program).
pid_t startProgram(const std::string &program, const std::string &argument) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, every;
    sigemptyset(&none);
    sigfillset(&every);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &every);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
    char *argv[] = {const_cast<char *>(program.c_str()), const_cast<char *>(argument.c_str()), nullptr};
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// Watches a started program until it ends, collects it, and says whether it failed (a
// failure status or a signal). The kernel says when it ends through a process descriptor
// where there is one; else the watch looks every tenth of a second. A watch destroyed first
// lets the program go: it is neither ended nor waited for.
// A watch that outlives what it tells passes to a longer-lived parent and tells nobody: it
// still collects the program when it ends, so that no ended program stays behind as a
// zombie until this process ends.
class EndWatch : public QObject {
public:
    EndWatch(pid_t pid, std::function<void(bool failed)> ended, QObject *parent)
        : QObject(parent), pid_(pid), ended_(std::move(ended)) {
#ifdef SYS_pidfd_open
        descriptor_ = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#endif
        if (descriptor_ >= 0) {
            auto *notifier = new QSocketNotifier(descriptor_, QSocketNotifier::Read, this);
            connect(notifier, &QSocketNotifier::activated, this, [this] { look(); });
        } else {
            auto *poll = new QTimer(this);
            connect(poll, &QTimer::timeout, this, [this] { look(); });
            poll->start(100);
        }
    }
    ~EndWatch() override {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    EndWatch(const EndWatch &) = delete;
    EndWatch &operator=(const EndWatch &) = delete;

    // Nobody is told how the program ends any more; the watch goes on under parent.
    void tellNobody(QObject *parent) {
        ended_ = nullptr;
        setParent(parent);
    }

private:
    void look() {
        if (done_) return;
        int status = 0;
        pid_t got;
        do got = ::waitpid(pid_, &status, WNOHANG);
        while (got < 0 && errno == EINTR);
        if (got == 0) return;  // still running
        done_ = true;
        // No more looks: a descriptor stays readable once its process has ended.
        if (auto *notifier = findChild<QSocketNotifier *>()) notifier->setEnabled(false);
        if (auto *poll = findChild<QTimer *>()) poll->stop();
        // Collected elsewhere (got < 0): how it ended is unknown, and nothing is said.
        const bool failed = got > 0 && (!WIFEXITED(status) || WEXITSTATUS(status) != 0);
        auto ended = std::move(ended_);
        deleteLater();
        if (ended) ended(failed);
    }

    pid_t pid_;
    int descriptor_ = -1;
    bool done_ = false;
    std::function<void(bool failed)> ended_;
};

}  // namespace

std::string wordProcessorIn(const std::string &wordFolder) {
    if (wordFolder.empty()) return {};
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(wordFolder, error);
    if (error) return {};
    for (const char *name : {"soffice", "libreoffice", "lowriter", "swriter", "abiword", "WINWORD.EXE", "winword"}) {
        const std::string program = (folder / name).string();
        if (isExecutableFile(program)) return program;
    }
    return {};
}

QtDocumentOpener::QtDocumentOpener(std::string desktopOpener)
    : desktopOpener_(std::move(desktopOpener)), watched_(std::make_unique<QObject>()) {}

// The programs still running go on, and nobody is told of them any more. Their watches pass
// to the application object, which outlives every opener, and collect each program when it
// ends; without one there is no event loop to watch from, and they go with watched_.
QtDocumentOpener::~QtDocumentOpener() {
    QObject *application = QCoreApplication::instance();
    if (!application) return;
    const QObjectList watches = watched_->children();  // a copy: each leaves the list
    for (QObject *child : watches)
        if (auto *watch = dynamic_cast<EndWatch *>(child)) watch->tellNobody(application);
}

bool QtDocumentOpener::openDocument(const std::string &path, const std::string &wordFolder,
                                    std::function<void()> failedLater) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const std::string wordProcessor = wordProcessorIn(wordFolder);
    if (!wordProcessor.empty()) {
        // Collected when it ends; what becomes of the document is its own business.
        const pid_t pid = startProgram(wordProcessor, path);
        if (pid < 0) return false;
        new EndWatch(pid, nullptr, watched_.get());
        return true;
    }

    const std::string opener =
        desktopOpener_.empty()
            ? QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("xdg-open"))).toStdString()
            : desktopOpener_;
    if (opener.empty()) {
        // The path's bytes, percent-encoded, so that a name that is not UTF-8 stays as it is.
        const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
        return QDesktopServices::openUrl(QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/")));
    }

    // The opener can run as long as the application it starts: it reads nothing and writes
    // where the program writes.
    const pid_t pid = startProgram(opener, path);
    if (pid < 0) return false;
    new EndWatch(
        pid,
        [failedLater = std::move(failedLater)](bool failed) {
            if (failed && failedLater) failedLater();
        },
        watched_.get());
    return true;
}

}  // namespace calyx
