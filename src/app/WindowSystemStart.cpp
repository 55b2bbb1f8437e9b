#include "app/WindowSystemStart.h"

#include <QString>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace calyx {

namespace {

// A message Qt gave while the window system started, kept whole to be passed on later: the
// context Qt gave points into Qt's own storage, which a platform plugin that failed to start
// may take with it as it is unloaded.
struct HeldMessage {
    QtMsgType type;
    std::optional<std::string> file, function, category;
    int line;
    QString text;
};

std::optional<std::string> copied(const char *text) {
    if (!text) return std::nullopt;
    return std::string(text);
}

const char *pointerTo(const std::optional<std::string> &text) { return text ? text->c_str() : nullptr; }

// Qt's message handler is a plain function, one for the whole program: what it holds back
// lives beside it, for the one start there is.
std::mutex heldMutex;
bool holding = false;
std::vector<HeldMessage> heldMessages;
QtMessageHandler passOnTo = nullptr;

std::string inLocalText(const QString &text) { return text.toLocal8Bit().toStdString(); }

void holdBackOrEnd(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    std::unique_lock lock(heldMutex);
    // Debug messages are asked for, one by one; they are no reason for anything.
    if (!holding || type == QtDebugMsg) {
        const QtMessageHandler to = passOnTo;
        lock.unlock();
        if (to) to(type, context, message);
        return;
    }
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, copied(context.file), copied(context.function), copied(context.category),
                                context.line, message});
        return;
    }
    // Qt's last word: after it Qt aborts the program. It is told in one line instead, and the
    // program ends here, before anything else of the half-made application object runs.
    std::vector<std::string> saidBefore;
    for (const HeldMessage &held : heldMessages) saidBefore.push_back(inLocalText(held.text));
    const std::string line = windowSystemFailureLine(saidBefore, inLocalText(message)) + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(nullptr);
    std::_Exit(1);
}

// A message on one line: its lines, trimmed, one after the other; empty ones left out.
std::string onOneLine(const std::string &text) {
    std::string line;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t to = text.find_first_of("\r\n", from);
        if (to == std::string::npos) to = text.size();
        const std::size_t first = text.find_first_not_of(" \t", from);
        if (first != std::string::npos && first < to) {
            const std::size_t last = text.find_last_not_of(" \t", to - 1);
            if (!line.empty()) line += ' ';
            line += text.substr(first, last - first + 1);
        }
        from = to + 1;
    }
    return line;
}

}  // namespace

std::string windowSystemFailureLine(const std::vector<std::string> &saidBefore, const std::string &lastWord) {
    std::vector<std::string> parts;
    for (const std::string &said : saidBefore)
        if (std::string part = onOneLine(said); !part.empty()) parts.push_back(std::move(part));
    std::string last = lastWord;
    static const std::string kReinstall = "Reinstalling the application may fix this problem.";
    if (const std::size_t at = last.find(kReinstall); at != std::string::npos) last.erase(at, kReinstall.size());
    if (std::string part = onOneLine(last); !part.empty()) parts.push_back(std::move(part));
    if (parts.empty()) return "Calyx could not start.";
    std::string line = "Calyx could not start: ";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string part = parts[i];
        const bool lastPart = i + 1 == parts.size();
        if (!lastPart && part.back() == '.') part.pop_back();
        line += part;
        line += lastPart ? "" : "; ";
    }
    if (line.back() != '.') line += '.';
    return line;
}

const char *const kDisplayWaitLine =
    "Calyx is waiting for the display: it has not answered in 10 s, and Calyx stops if it has not answered in 30 s.";

StartWaits machineStartWaits() {
    using namespace std::chrono_literals;
    return {10s, 30s,
            [] {
                std::fprintf(stderr, "%s\n", kDisplayWaitLine);
                std::fflush(stderr);
            },
            [] {
                std::fflush(nullptr);
                std::_Exit(1);
            }};
}

// A thread that waits beside the start, told to stop once the start is over.
class WindowSystemStart::Watch {
public:
    explicit Watch(StartWaits waits) : waits_(std::move(waits)), thread_([this] { run(); }) {}
    ~Watch() {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        woken_.notify_all();
        thread_.join();
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        const auto over = [this] { return stopped_; };
        if (woken_.wait_until(lock, started_ + waits_.tellAfter, over)) return;
        lock.unlock();
        if (waits_.tell) waits_.tell();
        lock.lock();
        if (woken_.wait_until(lock, started_ + waits_.endAfter, over)) return;
        lock.unlock();
        if (waits_.end) waits_.end();
    }

    const StartWaits waits_;
    const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::mutex mutex_;
    std::condition_variable woken_;
    bool stopped_ = false;
    std::thread thread_;  // last: it starts once the rest is there
};

WindowSystemStart::WindowSystemStart(StartWaits waits) {
    {
        const std::lock_guard lock(heldMutex);
        heldMessages.clear();
        holding = true;
        previous_ = qInstallMessageHandler(holdBackOrEnd);
        passOnTo = previous_;
    }
    watch_ = std::make_unique<Watch>(std::move(waits));
}

WindowSystemStart::~WindowSystemStart() {
    watch_.reset();
    std::vector<HeldMessage> held;
    {
        const std::lock_guard lock(heldMutex);
        holding = false;
        held.swap(heldMessages);
        qInstallMessageHandler(previous_);
    }
    // The start went on: what Qt said on the way is said as Qt would have said it.
    for (const HeldMessage &m : held) {
        const QMessageLogContext context(pointerTo(m.file), m.line, pointerTo(m.function), pointerTo(m.category));
        previous_(m.type, context, m.text);
    }
}

}  // namespace calyx
