/*
 * Plays a meter on the master end of a pseudo-terminal: one thread gathers bytes up to each
 * carriage return, checks the frame, asks the responder for a reply and queues it for the line.
 * Two mutexes split the shared state: mutex_ guards the records and the responder, outMutex_ the
 * output queue and the closing of the line. Switches such as unplugging or chatter are atomic
 * flags that the thread looks at on each pass of its loop. The functions after the class build
 * responders: two wrappers that spoil a chosen command, and a model of stored files.
 */
#include "support/FakeMeter.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>

namespace calyx::test {

// For sums of 0 or more the result lies in 32 to 127, so a check character is never a carriage
// return that would cut the frame. "R1" sums to 82 + 49 = 131, leaves 3 and becomes 67, 'C'.
int reduceCheckCode(int sum) {
    int c = sum % 128;
    if (c < 32) c += 64;
    return c;
}

int checkCode(const std::string &text, int start) {
    int sum = start;
    // Read as unsigned, bytes above 127 add their full code instead of a negative number.
    for (unsigned char ch : text)
        if (ch >= 32) sum += ch;
    return reduceCheckCode(sum);
}

FakeMeter::FakeMeter(bool wakes) : wakes_(wakes) {
    char name[256] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
        master_ = slave_ = -1;
        return;
    }
    name_ = name;
    // Raw before anyone opens the slave: no echo, no line-end translation. The slave stays
    // open in the fake so the master never sees a hang-up between the test's openings.
    termios t{};
    tcgetattr(slave_, &t);
    cfmakeraw(&t);
    tcsetattr(slave_, TCSANOW, &t);
    // The fake's side never blocks (see writeAll).
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    // The pipe comes before the thread, which polls its read end from the first pass.
    if (pipe(stop_) != 0) return;
    // Started in the body, when the members declared after thread_, which run() uses, are
    // constructed too.
    thread_ = std::thread([this] { run(); });
}

FakeMeter::~FakeMeter() {
    // The byte ends the thread's poll at once; joining before the closing keeps the thread off
    // closed descriptors.
    if (thread_.joinable()) {
        (void)!::write(stop_[1], "x", 1);
        thread_.join();
    }
    for (int fd : {master_, slave_, stop_[0], stop_[1]})
        if (fd >= 0) ::close(fd);
}

void FakeMeter::linkAsPort(const std::string &folder, int port) const {
    const auto link = std::filesystem::path(folder) / ("COM" + std::to_string(port));
    std::error_code ec;
    // A link left from an earlier call would make create_symlink throw; a missing one is no error
    // here.
    std::filesystem::remove(link, ec);
    std::filesystem::create_symlink(name_, link);
}

void FakeMeter::setResponder(Responder r) {
    std::lock_guard<std::mutex> lock(mutex_);
    responder_ = std::move(r);
}

void FakeMeter::setWakes(bool wakes) { wakes_ = wakes; }
void FakeMeter::setChatter(bool on) { chatter_ = on; }

void FakeMeter::send(const std::string &bytes) { writeAll(bytes); }

void FakeMeter::unplug() {
    // The thread does the closing on its next pass. The wait is capped, so a fake whose thread
    // never started cannot hang the test.
    unplugRequested_ = true;
    std::unique_lock<std::mutex> lock(mutex_);
    arrived_.wait_for(lock, std::chrono::seconds(5), [&] { return unplugged_.load(); });
}

std::size_t FakeMeter::pendingBytes() const {
    std::lock_guard<std::mutex> lock(outMutex_);
    return out_.size();
}

void FakeMeter::writeAll(const std::string &bytes) {
    std::lock_guard<std::mutex> lock(outMutex_);
    if (unplugged_) return;
    // Keeps only what still fits: with 6 bytes of room, a text of 10 loses its last 4. The min
    // keeps the subtraction from wrapping around.
    out_ += bytes.substr(0, kQueueLimit - std::min(out_.size(), kQueueLimit));
    flush();
}

void FakeMeter::flush() {
    // A write may take only part of the queue. When the line is full the rest stays in out_, and
    // run() calls again once poll reports room.
    while (!out_.empty()) {
        const ssize_t n = ::write(master_, out_.data(), out_.size());
        if (n > 0) {
            out_.erase(0, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) out_.clear();  // the line is gone
            return;
        }
    }
}

// Only the meter's thread closes the line, so no other call of the fake uses a closed
// descriptor: the others see unplugged_ first.
void FakeMeter::closeLine() {
    {
        // Setting the flag and closing under one lock means a writer either finishes first or sees
        // unplugged_.
        std::lock_guard<std::mutex> lock(outMutex_);
        unplugged_ = true;
        out_.clear();
        for (int *fd : {&master_, &slave_}) {
            if (*fd >= 0) ::close(*fd);
            *fd = -1;
        }
    }
    { std::lock_guard<std::mutex> lock(mutex_); }
    // The flag was set under the other mutex. Taking mutex_ once before notifying ensures that a
    // waiter which just found the flag false is already asleep and hears this.
    arrived_.notify_all();
}

std::vector<std::string> FakeMeter::frames() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return frames_;
}

std::vector<std::string> FakeMeter::commands() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return commands_;
}

int FakeMeter::count(const std::string &command) const {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (const auto &c : commands_) n += c == command;
    return n;
}

int FakeMeter::badFrames() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return badFrames_;
}

// Counts all frames since construction, wake-up texts and bad ones included, so n is a total and
// not a number of new frames.
bool FakeMeter::waitForFrames(std::size_t n, double seconds) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::duration<double>(seconds),
                             [&] { return frames_.size() >= n; });
}

void FakeMeter::received(const std::string &frame) {
    MeterReply reply = MeterReply::silent();
    std::string command;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        frames_.push_back(frame);
        // Wake-up texts and empty frames are recorded but not judged, and they get no reply.
        const bool wakeText = frame == "\xFF" || frame == "@@";
        if (!wakeText && !frame.empty()) {
            // The last character is the check: "R1C" splits into the command "R1" and 'C'.
            command = frame.substr(0, frame.size() - 1);
            const bool good = static_cast<unsigned char>(frame.back()) == checkCode(command);
            if (!good) {
                ++badFrames_;
            } else {
                commands_.push_back(command);
                // Runs with mutex_ held, so a responder must not call methods that lock it, such
                // as commands() or count().
                if (responder_) reply = responder_(command);
            }
        }
    }
    // Comes before the reply is written, so a test woken by waitForFrames() may run before the
    // answer is on the line.
    arrived_.notify_all();
    // The reply's check carries on from the command's: after "R1" (67), the reply "1" gives 67 +
    // 49 = 116 and goes out as "1t" and a carriage return.
    const int start = checkCode(command);
    switch (reply.kind) {
        case MeterReply::Kind::Silent: break;
        // Only the flag is set, since unplug() would make this thread wait for itself.
        case MeterReply::Kind::Unplug: unplugRequested_ = true; break;
        case MeterReply::Kind::Good:
            writeAll(reply.text + char(checkCode(reply.text, start)) + '\r');
            break;
        case MeterReply::Kind::BadCheck:
            // One more, reduced again, always differs from the right check and stays in range: 116
            // becomes 117, and 127 becomes 64.
            writeAll(reply.text + char(reduceCheckCode(checkCode(reply.text, start) + 1)) + '\r');
            break;
        case MeterReply::Kind::NoCarriageReturn:
            writeAll(reply.text + char(checkCode(reply.text, start)));
            break;
        case MeterReply::Kind::Raw: writeAll(reply.text); break;
    }
}

void FakeMeter::run() {
    using Clock = std::chrono::steady_clock;
    // Set back a second so that the first wake-up pulse goes out at once.
    auto lastWake = Clock::now() - std::chrono::seconds(1);
    for (;;) {
        if (unplugRequested_ && !unplugged_) closeLine();
        if (unplugged_) {
            // Nothing more on the line; only the end of the fake is awaited.
            pollfd stop = {stop_[0], POLLIN, 0};
            if (::poll(&stop, 1, 10) > 0) return;
            continue;
        }
        if (!awake_ && wakes_ && Clock::now() - lastWake >= std::chrono::milliseconds(50)) {
            writeAll("\r");
            lastWake = Clock::now();
        }
        // Line noise of bytes above the check characters' range (32 to 127): however the
        // reader cuts it, it never ends in a check character that matches, so it never passes
        // for a good reply. Printable noise would, now and then, where a cut happens to fall.
        if (chatter_) writeAll("\xA3\xA7\xB6\xBF\xF7");
        // Room to write is asked for only while bytes wait; otherwise poll would return at once on
        // every pass and the loop would spin.
        const bool pending = pendingBytes() > 0;
        pollfd fds[2] = {{master_, static_cast<short>(POLLIN | (pending ? POLLOUT : 0)), 0},
                         {stop_[0], POLLIN, 0}};
        // The timeout bounds how long a changed flag goes unnoticed on a quiet line.
        const int ready = ::poll(fds, 2, chatter_ ? 1 : 10);
        if (ready < 0) continue;
        if (fds[1].revents & POLLIN) return;
        if (fds[0].revents & POLLOUT) {
            std::lock_guard<std::mutex> lock(outMutex_);
            flush();
        }
        if (!(fds[0].revents & POLLIN)) continue;
        char buf[512];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) continue;
        // Any byte wakes the meter, and nothing puts it back to sleep.
        awake_ = true;
        // partial_ outlives the read, so a frame split over two reads is joined. After an unplug
        // request the rest of the buffer is ignored.
        for (ssize_t i = 0; i < n && !unplugRequested_; ++i) {
            if (buf[i] == '\r') {
                received(partial_);
                partial_.clear();
            } else {
                partial_ += buf[i];
            }
        }
    }
}

FakeMeter::Responder lostAt(FakeMeter::Responder answer, std::string command, int nth, MeterReply then) {
    // Shared, because copies of a std::function must go on with the same count.
    auto seen = std::make_shared<int>(0);
    return [=](const std::string &cmd) {
        // The count stops at nth and so stays "lost" for every later command; answer is no longer
        // called then.
        if (*seen < nth && cmd == command) ++*seen;
        return *seen >= nth ? then : answer(cmd);
    };
}

FakeMeter::Responder badOnceAt(FakeMeter::Responder answer, std::string command, int nth) {
    auto seen = std::make_shared<int>(0);
    return [=](const std::string &cmd) {
        MeterReply reply = answer(cmd);
        // The count runs past nth, so only one reply is spoilt, and only if it was a good one.
        if (cmd == command && ++*seen == nth && reply.kind == MeterReply::Kind::Good)
            reply.kind = MeterReply::Kind::BadCheck;
        return reply;
    };
}

std::vector<double> Ld824::spectrum(const std::vector<double> &bands22to39, double other) {
    std::vector<double> levels(33, other);
    // Index 0 is band 11, so band 22 lands at 11 and band 39 at 28. Missing levels keep `other`;
    // those past 18 are ignored.
    for (std::size_t i = 0; i < bands22to39.size() && i < 18; ++i) levels[11 + i] = bands22to39[i];
    return levels;
}

std::string Ld824::spectrumReply(const std::vector<double> &levels) {
    std::string s;
    for (double v : levels) {
        char col[32];
        std::snprintf(col, sizeof col, "%5.1f ", v);
        // Holds the column width: 45.3 gives " 45.3 ", while 1234.5 would take seven characters
        // and loses its trailing space.
        s += std::string(col).substr(0, 6);
    }
    return s;
}

FakeMeter::Responder Ld824::responder() {
    // Holds a pointer to this object, which must outlive the responder.
    return [this](const std::string &cmd) -> MeterReply {
        // Overrides win over everything below, so an overridden selection command leaves selected_
        // as it was.
        if (const auto it = overrides.find(cmd); it != overrides.end()) return it->second;
        if (cmd == "R1") return MeterReply::good(model);
        if (cmd == "R3,1") return MeterReply::good(r31);
        if (cmd == "M4") return MeterReply::good(m4);
        if (cmd == "R3,4") return MeterReply::good(r34);
        if (cmd == "R181") return MeterReply::good(std::to_string(files.size()));
        if (cmd.size() > 3 && cmd[0] == 'F' && cmd.substr(cmd.size() - 2) == ",6") {
            // atoi stops at the comma: "F2,6" selects file 2. The number is checked only when the
            // spectrum is asked for.
            selected_ = std::atoi(cmd.c_str() + 1);
            return MeterReply::good("");
        }
        if (cmd == "R173") {
            if (selected_ < 1 || selected_ > static_cast<int>(files.size()))
                return MeterReply::good("");
            return MeterReply::good(spectrumReply(files[static_cast<std::size_t>(selected_ - 1)]));
        }
        return MeterReply::good("");
    };
}

}  // namespace calyx::test
