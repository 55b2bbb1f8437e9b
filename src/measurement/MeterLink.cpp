/*
 * Drives the serial conversation with the meter, from the port settings through wake-up and
 * identification to single commands. ConnectInstrument opens the port, lets wakeUp send break
 * pulses until something answers, then lets identify ask the meter for its model through SMDCmd.
 * SMDCmd frames a command, sends it up to five times and accepts a reply only when replyData finds
 * that its check character fits. The port object, made in the constructor, is shared by these
 * steps and may be null, so the public entry points test it before the private helpers use it.
 * Port faults are caught in these entry points and become messages and a false or empty result.
 */
#include "measurement/MeterLink.h"

#include <algorithm>

#include "core/Fault.h"
#include "core/Utilities.h"

namespace calyx {

namespace {
constexpr double kDay = 86400.0;
constexpr int kAttempts = 5;
constexpr double kPollSlice = 0.01;  // longest wait for input before events run again

// The result lies between 32 and 127, so a check character can never be the carriage return that
// ends a frame. A sum of 131 leaves 3, which is raised to 67; a sum of 221 leaves 93 and stays.
int reduce(int sum) {
    int c = sum % 128;
    if (c < 32) c += 64;
    return c;
}

// The number the messages of the link put in front of a port number: one blank.
std::string blankNumber(int n) { return (n < 0 ? "" : " ") + std::to_string(n); }

// The port settings' message for a port number that names no serial port.
constexpr const char *kInvalidPort =
    "The port number is invalid.  Either enter data manually or press Cancel and go to Databases/Default Data to "
    "correct.";
}  // namespace

// For "R1" the codes 82 and 49 add up to 131, which reduces to 67, the letter C. The characters
// are read as unsigned, so codes above 127 add to the sum instead of lowering it.
int commandCheckCode(const std::string &command) {
    int sum = 0;
    for (unsigned char ch : command)
        if (ch >= 32) sum += ch;
    return reduce(sum);
}

// "R1" goes out as "R1C" and a carriage return.
std::string commandFrame(const std::string &command) {
    return command + static_cast<char>(commandCheckCode(command)) + '\r';
}

// The reply's sum starts from the command's check code, so a reply to a different command normally
// fails the test. After "R1" with code 67, the reply "OK]" is good: 67 + 79 + 75 is 221, which
// reduces to 93, the code of the bracket.
std::optional<std::string> replyData(const std::string &received, int commandCheck) {
    if (received.size() <= 1) return std::nullopt;
    const auto cr = received.find('\r');
    // n counts the characters before the carriage return, the last of them being the check
    // character. In "OK]" with its carriage return n is 3, so the loop takes two data characters
    // and position 2 is compared.
    const std::size_t n = (cr == std::string::npos || cr == 0) ? received.size() : cr;
    std::string data;
    int sum = commandCheck;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const auto ch = static_cast<unsigned char>(received[i]);
        // Control characters enter neither the data nor the sum, just as commandCheckCode leaves
        // them out.
        if (ch < 32) continue;
        data += static_cast<char>(ch);
        sum += ch;
    }
    if (static_cast<unsigned char>(received[n - 1]) != reduce(sum)) return std::nullopt;
    return data;
}

// A time-out of 0, as identify passes, gives "R1" 0.3002 s for each attempt.
double attemptTimeout(const std::string &command, double timeout) {
    if (timeout >= 0.3) return timeout;
    return 0.3 + 0.0001 * static_cast<double>(command.size());
}

// The values are matched to the fields by position: load title and icon, connect title, then
// exchange title and icon. A field added to LinkStyle must keep this order in both functions.
LinkStyle LinkStyle::measurement() {
    return {"Load Error", MsgIcon::Critical, "Communictions Error", "Communicatons Error",
            MsgIcon::Exclamation};
}

LinkStyle LinkStyle::equalization() {
    return {"Program Error", MsgIcon::Critical, "Communications Error", "Program Error",
            MsgIcon::Critical};
}

MeterLink::MeterLink(Services &services, LinkStyle style, std::function<void()> processEvents)
    : services_(services), style_(std::move(style)), processEvents_(std::move(processEvents)) {
    // Without a serial service port_ stays null, and setUpPort, ConnectInstrument and SMDCmd turn
    // that into an ObjectNotSet message.
    if (services_.serial) port_ = services_.serial->create();
}

MeterLink::~MeterLink() { closePort(); }

void MeterLink::closePort() {
    if (port_) port_->close();
}

bool MeterLink::portOpen() const { return port_ && port_->isOpen(); }

void MeterLink::pause(double seconds) { Pause(*services_.clock, static_cast<float>(seconds)); }

// Right for spans shorter than a day: from 86399.5 to 0.5 the difference is -86399, and adding a
// day gives 1 second.
double MeterLink::elapsedSince(double start) {
    double d = services_.clock->secondsSinceMidnight() - start;
    if (d < 0) d += kDay;  // the time of day started again at midnight
    return d;
}

// Each step has its own try block because each failure has its own message. The port is only
// configured here; ConnectInstrument opens it.
bool MeterLink::setUpPort(const std::string &baudRate, int portNumber) {
    Messages &m = *services_.messages;
    try {
        if (!port_) raise(FaultCode::ObjectNotSet);
    } catch (const Fault &e) {
        m.show(e.description() + "  occurred in loading TuneAvg. Press Cancel.", MsgButtons::Ok,
               style_.loadErrorIcon, style_.loadErrorTitle);
        return false;
    }
    try {
        port_->setSettings(baudRate + ",N,8,1");
    } catch (const Fault &) {
        m.show("The port settings are incorrect. Either enter data manually or press Cancel to "
               "exit.",
               MsgButtons::Ok, MsgIcon::Exclamation, "Communications Error");
        return false;
    }
    try {
        port_->setPortNumber(portNumber);
    } catch (const Fault &) {
        m.show(kInvalidPort, MsgButtons::Ok, MsgIcon::Exclamation, "Communications Error");
        return false;
    }
    return true;
}

void MeterLink::sendRaw(const std::string &bytes) { port_->write(bytes); }

// Needs an open port. The content of the answer is not checked, since a carriage return is enough
// to show that something is there; identify judges who it is.
bool MeterLink::wakeUp() {
    double t0 = services_.clock->secondsSinceMidnight();
    double limit = t0 + 6.0;
    for (;;) {
        port_->setBreak(true);
        pause(0.05);
        port_->setBreak(false);
        pause(0.05);
        if (port_->waiting() > 0) {
            if (port_->read().find('\r') != std::string::npos) return true;
        }
        // The limit holds on every pass, also while characters without a carriage return
        // keep coming.
        const double now = services_.clock->secondsSinceMidnight();
        if (now > limit) return false;
        if (now < t0) {  // midnight has passed
            t0 = now;
            limit = t0 + 3.0;
        }
    }
}

// Repeats the whole greeting until the meter names its model or the user cancels. Faults from
// sendRaw pass up to ConnectInstrument, while SMDCmd handles its own and returns an empty reply,
// which leads to the retry question here.
bool MeterLink::identify() {
    Messages &m = *services_.messages;
    for (;;) {
        sendRaw(std::string("\xFF\r"));
        pause(0.25);
        for (int i = 0; i < 5; ++i) {
            sendRaw("@@\r");
            pause(0.25);
        }
        // SMDCmd first discards waiting input, so answers to the greeting characters are not taken
        // for the reply to "R1".
        const std::string reply = SMDCmd("R1", 0);
        if (reply.empty()) {
            if (m.show("Unable to communicate with instrument.\n\nRetry?", MsgButtons::OkCancel,
                       MsgIcon::Exclamation, "Communications Error") == MsgAnswer::Cancel)
                return false;
        } else if (reply.find("Model") == std::string::npos) {
            if (m.show("Invalid response from instrument.\n\n[" + reply + "]\n\nRetry?",
                       MsgButtons::OkCancel, MsgIcon::Exclamation,
                       "Instrument Error") == MsgAnswer::Cancel)
                return false;
        } else {
            return true;
        }
        if (!portOpen()) return false;  // the line failed while the user was asked
    }
}

std::string MeterLink::deviceNote(int port) const {
    const std::string device = services_.serial ? services_.serial->devicePath(port) : std::string();
    return device.empty() ? std::string() : " (" + device + ")";
}

bool MeterLink::ConnectInstrument(int port) {
    Messages &m = *services_.messages;
    int step = 21;
    // Shows the message, closes the port and gives false, so that a failing step can return it
    // directly and leave no port open.
    auto fail = [&](const std::string &text, const std::string &title) {
        m.show(text, MsgButtons::Ok, MsgIcon::Critical, title);
        closePort();
        return false;
    };
    try {
        if (!port_) raise(FaultCode::ObjectNotSet);
        // A port still open from an earlier connection is closed before it gets its new number.
        port_->close();
        port_->setPortNumber(port);
    } catch (const Fault &e) {
        // A number that names no device is refused as the port settings refuse it.
        if (e.code() == FaultCode::InvalidPort) {
            m.show(kInvalidPort, MsgButtons::Ok, MsgIcon::Exclamation, "Communications Error");
            closePort();
            return false;
        }
        return fail(e.description() + " on line " + std::to_string(step), style_.connectErrorTitle);
    }
    try {
        port_->open();
    } catch (const Fault &e) {
        // The device tried, and on a line of its own the system's reason.
        if (e.code() == FaultCode::InvalidPort) {
            m.show(std::string(kInvalidPort) + "\nCOM" + blankNumber(port) + deviceNote(port) + ": " +
                       e.description(),
                   MsgButtons::Ok, MsgIcon::Exclamation, "Communications Error");
            closePort();
            return false;
        }
        return fail("The Port COM" + blankNumber(port) + deviceNote(port) +
                        " is already open for another operation such as Active Sync.  Close that "
                        "operation before continuing \n" + e.description(),
                    "Communications Error");
    }
    bool awake = false;
    try {
        awake = wakeUp();
    } catch (const Fault &) {
        return fail("The Port COM" + blankNumber(port) + deviceNote(port) + " is incorrect.  Choose another.",
                    "Communications Error");
    }
    // Running out of time in wakeUp shows no message, unlike a fault, which is reported above.
    if (!awake) {
        closePort();
        return false;
    }
    step = 24;
    try {
        if (identify()) return true;
    } catch (const Fault &e) {
        return fail(e.description() + " on line " + std::to_string(step), style_.connectErrorTitle);
    }
    closePort();
    return false;
}

void MeterLink::reportExchangeFailure(const std::string &description) {
    services_.messages->show(description + " occurred in SMDCmd of Module TuneAvg.", MsgButtons::Ok,
                             style_.exchangeErrorIcon, style_.exchangeErrorTitle);
}

std::string MeterLink::SMDCmd(const std::string &command, double timeout) {
    // Set first, so the return from inside the attempt loop needs no assignment; the two
    // unsuccessful endings overwrite it.
    lastExchange_ = Exchange::Replied;
    try {
        if (!port_) raise(FaultCode::ObjectNotSet);
        const int check = commandCheckCode(command);
        const std::string frame = commandFrame(command);
        const double wait = attemptTimeout(command, timeout);
        Clock &clock = *services_.clock;
        for (int attempt = 1; attempt <= kAttempts; ++attempt) {
            // What waits from before never counts towards this reply. A line that keeps
            // talking is flushed for no longer than one attempt's time.
            double start = clock.secondsSinceMidnight();
            while (port_->waiting() > 0) {
                port_->read();
                if (elapsedSince(start) > wait) break;
            }
            port_->write(frame);
            start = clock.secondsSinceMidnight();
            std::string received;
            for (;;) {
                if (port_->waiting() > 0) {
                    const std::string more = port_->read();
                    // Takes only what still fits: with 1000 characters received, at most 24 more
                    // are added.
                    received += more.substr(0, kInputBuffer - std::min<std::size_t>(received.size(), kInputBuffer));
                    if (received.find('\r') != std::string::npos) break;
                    if (received.size() >= static_cast<std::size_t>(kInputBuffer)) break;
                    if (elapsedSince(start) > wait) break;
                } else {
                    const double left = wait - elapsedSince(start);
                    if (left < 0) break;
                    // Window events run during the wait and may close this port, so the port is
                    // tested again before it is waited on.
                    if (processEvents_) processEvents_();
                    if (!port_->isOpen()) raise(FaultCode::DeviceIO);
                    port_->waitForInput(std::min(kPollSlice, left));
                }
            }
            // A reply that fails the check leads straight to the next attempt. Good but empty data
            // becomes a blank, because callers read an empty string as failure.
            if (const auto data = replyData(received, check)) return data->empty() ? " " : *data;
        }
        lastExchange_ = Exchange::NoReply;
        return {};
    } catch (const Fault &e) {
        lastExchange_ = Exchange::Failed;
        reportExchangeFailure(e.description());
        return {};
    }
}

}  // namespace calyx
