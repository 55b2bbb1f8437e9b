#pragma once
// A fake sound level meter on a pseudo-terminal pair, for tests of the serial link. The code
// under test opens portName() (or a COM<N> link to it) as it opens a real port; a thread of
// the fake plays the meter on the master side in real time: it verifies the check character
// of every frame it receives and answers as its responder says, with good or bad checks,
// silence, replies without a carriage return, raw junk, a line that chatters on and on, or a
// meter unplugged in the middle of a download.
//
// The fake never blocks on its side of the line: what it sends waits in a bounded queue that
// the thread writes out as the other side reads, so a reply nobody reads can hold up neither
// the test nor the fake's end.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace calyx::test {

// The meter protocol's reduction of a character-code sum: modulo 128, plus 64 below 32.
int reduceCheckCode(int sum);
// The check code of a text: start plus the codes of its characters of 32 or more, reduced.
int checkCode(const std::string &text, int start = 0);

struct MeterReply {
    enum class Kind { Good, BadCheck, NoCarriageReturn, Silent, Raw, Unplug };
    Kind kind = Kind::Good;
    std::string text;  // data characters, or the exact bytes of a Raw reply

    static MeterReply good(std::string data) { return {Kind::Good, std::move(data)}; }
    static MeterReply badCheck(std::string data) { return {Kind::BadCheck, std::move(data)}; }
    static MeterReply noCarriageReturn(std::string data) {
        return {Kind::NoCarriageReturn, std::move(data)};
    }
    static MeterReply silent() { return {Kind::Silent, {}}; }
    static MeterReply raw(std::string bytes) { return {Kind::Raw, std::move(bytes)}; }
    // No reply: the meter is unplugged (FakeMeter::unplug) instead.
    static MeterReply unplug() { return {Kind::Unplug, {}}; }
};

class FakeMeter {
public:
    // Gets each command whose frame had a good check character (the text without check).
    using Responder = std::function<MeterReply(const std::string &command)>;

    // A meter that wakes answers the break pulses (see setWakes).
    explicit FakeMeter(bool wakes = true);
    ~FakeMeter();
    FakeMeter(const FakeMeter &) = delete;
    FakeMeter &operator=(const FakeMeter &) = delete;

    bool ok() const { return master_ >= 0; }
    // The slave device, /dev/pts/N.
    const std::string &portName() const { return name_; }
    // Makes <folder>/COM<port> a symbolic link to the slave device.
    void linkAsPort(const std::string &folder, int port) const;

    void setResponder(Responder r);
    // While asleep and wakes (the default), the meter sends a carriage return every 50 ms,
    // until the first character reaches it; a meter that does not wake stays silent.
    void setWakes(bool wakes);
    // A chattering line: noise without carriage returns that never forms a good reply, sent
    // every millisecond or two.
    void setChatter(bool on);
    // Sends bytes at once, as far as the line takes them; the rest follows as it is read.
    // Never waits for the other side.
    void send(const std::string &bytes);
    // Unplugs the meter: the fake closes its side of the line, so the port under test sees
    // the line fail, and hears and answers nothing more. Returns once it is done.
    void unplug();
    bool unplugged() const { return unplugged_; }
    // Bytes queued for the line and not yet taken by the other side.
    std::size_t pendingBytes() const;

    // The most bytes waiting to be sent; more is dropped, as a line nobody reads drops it.
    static constexpr std::size_t kQueueLimit = std::size_t{1} << 20;

    // Every frame received (the text in front of each carriage return, check included).
    std::vector<std::string> frames() const;
    // The commands of the frames with a good check character, in order.
    std::vector<std::string> commands() const;
    // How often a command was received.
    int count(const std::string &command) const;
    // Frames whose check character was wrong (the wake-up texts carry none and never count).
    int badFrames() const;
    // Waits until the given number of frames has arrived; false after the seconds.
    bool waitForFrames(std::size_t n, double seconds) const;

private:
    void run();
    void received(const std::string &frame);
    // Queues bytes for the line and writes out what the line takes now.
    void writeAll(const std::string &bytes);
    void flush();  // with outMutex_ held
    void closeLine();

    int master_ = -1, slave_ = -1;
    mutable std::mutex outMutex_;
    std::string out_;  // bytes waiting for the line
    std::atomic<bool> unplugRequested_{false}, unplugged_{false};
    int stop_[2] = {-1, -1};
    std::string name_;
    std::thread thread_;
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    Responder responder_;
    std::atomic<bool> wakes_{true}, awake_{false}, chatter_{false};
    std::string partial_;
    std::vector<std::string> frames_, commands_;
    int badFrames_ = 0;
};

// Answers as `answer` until the nth arrival of `command`; that one and every later command
// get `then` (MeterReply::unplug(), or silent() for a meter that falls silent for good).
FakeMeter::Responder lostAt(FakeMeter::Responder answer, std::string command, int nth, MeterReply then);
// Answers as `answer`, except that the nth arrival of `command` gets its reply with a wrong
// check character (the next attempt is answered well again).
FakeMeter::Responder badOnceAt(FakeMeter::Responder answer, std::string command, int nth);

// A Larson Davis LD824 as far as the download speaks to it: stored files of 33 band levels
// (band numbers 11 to 43), the file count, the selection of a file and its spectrum reply.
class Ld824 {
public:
    // A file whose bands 22..39 hold the given levels and every other band `other`.
    static std::vector<double> spectrum(const std::vector<double> &bands22to39, double other = 0);

    std::vector<std::vector<double>> files;  // file n is files[n - 1], 33 levels each
    std::string model = "Model 824 Ver 4.283";
    std::string r31 = "0S";  // second character P or R asks for M4
    std::string m4 = " ";    // "p": no data available
    std::string r34 = "1";
    std::map<std::string, MeterReply> overrides;  // a fixed reply for a command

    // The responder for a FakeMeter.
    FakeMeter::Responder responder();
    // The spectrum reply of a file: 33 columns of 6 characters.
    static std::string spectrumReply(const std::vector<double> &levels);

private:
    int selected_ = 0;
};

}  // namespace calyx::test
