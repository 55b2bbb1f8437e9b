#pragma once
// The serial link to the Larson Davis LD824 sound level meter, as the measurement and the
// equalization window speak it: the port set-up when the window loads, the wake-up and
// identification of the meter, and the exchange of one command and its reply.
//
// A command goes out as its text, one check character and a carriage return; a reply comes
// back as data characters, a check character and a carriage return. Every wait on the line
// ends at its time limit, also while characters keep coming without a carriage return, and a
// reply is never longer than the port's 1024-character input buffer.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Ui.h"

namespace calyx {

// The check code of a command: the sum of its character codes of 32 or more, modulo 128,
// plus 64 when below 32. The check character is the character with that code.
int commandCheckCode(const std::string &command);
// The frame SMDCmd sends for a command: the command, its check character, a carriage return.
std::string commandFrame(const std::string &command);
// The data part of a received text when its check character fits the command's check code;
// nullopt when the text is no good reply (the empty data part is "").
std::optional<std::string> replyData(const std::string &received, int commandCheck);
// The time one attempt waits for a reply: the caller's time-out from 0.3 s on, otherwise
// 0.3 s plus 0.0001 s per character of the command.
double attemptTimeout(const std::string &command, double timeout);

// The titles and icons in which the two windows' copies of the link differ.
struct LinkStyle {
    std::string loadErrorTitle;      // any other failure of the Load handler
    MsgIcon loadErrorIcon = MsgIcon::Critical;
    std::string connectErrorTitle;   // any other failure of ConnectInstrument
    std::string exchangeErrorTitle;  // a failure inside SMDCmd
    MsgIcon exchangeErrorIcon = MsgIcon::Critical;

    static LinkStyle measurement();
    static LinkStyle equalization();
};

class MeterLink {
public:
    static constexpr int kInputBuffer = 1024;

    // The link of one window: its own port control, the clock and messages of the services,
    // and what lets pending window events run while a reply is awaited.
    MeterLink(Services &services, LinkStyle style, std::function<void()> processEvents = {});
    ~MeterLink();

    // The port steps of the window's Load handler: the settings text of the baud rate, then
    // the port number. False after the step that failed has shown its message (the Load
    // handler's later steps are then skipped).
    bool setUpPort(const std::string &baudRate, int portNumber);

    // Opens the port, wakes the meter with break pulses and checks that it identifies itself.
    // True: the meter answered and the port stays open for the caller. False: the port is
    // closed (a silent false means no wake-up reply came within 6 s).
    bool ConnectInstrument(int port);

    // Sends one command and returns the data of the first good reply, " " for a good reply
    // without data, "" when no good reply came in 5 attempts or the exchange failed.
    std::string SMDCmd(const std::string &command, double timeout);

    // How the last SMDCmd ended: a good reply, no good reply in its attempts (nothing shown),
    // or a fault of the port or the line (its message shown).
    enum class Exchange { Replied, NoReply, Failed };
    Exchange lastExchange() const { return lastExchange_; }
    // Shows an exchange failure as SMDCmd shows its own faults: the description followed by
    // " occurred in SMDCmd of Module TuneAvg.", with the window's title and icon.
    void reportExchangeFailure(const std::string &description);
    // What follows a port's name in a message, so that the user can find the device Calyx
    // tried: " (/dev/ttyUSB0)" for port 1 on a machine with that device; empty when the port
    // number names no device.
    std::string deviceNote(int port) const;

    void closePort();
    bool portOpen() const;
    SerialPort *port() { return port_.get(); }

private:
    void pause(double seconds);
    double elapsedSince(double start);
    bool wakeUp();
    bool identify();
    void sendRaw(const std::string &bytes);

    Services &services_;
    LinkStyle style_;
    std::function<void()> processEvents_;
    std::unique_ptr<SerialPort> port_;
    Exchange lastExchange_ = Exchange::Replied;
};

}  // namespace calyx
