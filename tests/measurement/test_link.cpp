// The sound level meter link: frames and check characters, the port set-up of the Load
// handler, and (SerialLink*, on the real clock against the fake meter on a pseudo-terminal)
// wake-up, identification, retries, time-outs, replies without a carriage return, junk and
// a chattering line.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "core/Fault.h"
#include "measurement/MeterLink.h"
#include "platform/QtSerialPort.h"
#include "platform/SystemClock.h"
#include "support/FakeMeter.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"

namespace calyx {
namespace {

using test::FakeMeter;
using test::MeterReply;
using test::ScriptedMessages;
using test::TempFolder;
using Seconds = std::chrono::duration<double>;

// What a test allows beyond the link's own time limits: a guard against a hang, not a speed
// figure.
constexpr double kLinkHangGuardSeconds = 5.0;

// Runs ten times as fast as the real clock: for waits on a meter that stays silent, where no
// reply can race the shortened time.
class FastClock : public Clock {
public:
    double secondsSinceMidnight() override {
        return 1000.0 + 10.0 * Seconds(std::chrono::steady_clock::now() - start_).count();
    }
    CalendarDate today() override { return {}; }
    void wait(double seconds) override {
        std::this_thread::sleep_for(Seconds(seconds / 10.0));
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// A program folder without a meter: scripted messages, the system clock and the folder's
// serial ports.
struct PortServices {
    PortServices() : ports(folder.path()) {
        services.messages = &messages;
        services.clock = &clock;
        services.serial = &ports;
    }
    TempFolder folder;
    ScriptedMessages messages;
    SystemClock clock;
    QtSerialPorts ports;
    Services services;
};

// A program folder whose COM7 is the fake meter, and one window's link to it.
struct LinkRig {
    explicit LinkRig(Clock *clockToUse = nullptr, bool wakes = true)
        : meter(wakes), ports(folder.path()) {
        messages.defaultAnswer = MsgAnswer::Cancel;  // an unexpected question ends a retry loop
        meter.linkAsPort(folder.path(), 7);
        services.messages = &messages;
        services.clock = clockToUse ? clockToUse : &clock;
        services.serial = &ports;
        link = std::make_unique<MeterLink>(services, LinkStyle::measurement(), [this] { ++eventRuns; });
        EXPECT_TRUE(link->setUpPort("9600", 7));
    }
    // Opens the port straight away, for exchanges without the wake-up.
    void openPort() {
        meter.setWakes(false);
        link->port()->setPortNumber(7);
        link->port()->open();
    }
    double timed(const std::function<void()> &f) {
        const auto t = std::chrono::steady_clock::now();
        f();
        return Seconds(std::chrono::steady_clock::now() - t).count();
    }

    TempFolder folder;
    FakeMeter meter;
    ScriptedMessages messages;
    SystemClock clock;
    QtSerialPorts ports;
    Services services;
    std::unique_ptr<MeterLink> link;
    int eventRuns = 0;
};

TEST(MeterProtocol, FramesCarryTheCheckCharacter) {
    EXPECT_EQ(commandFrame("R1"), std::string("R1C\r"));
    struct Case { const char *command; int check; } cases[] = {
        {"R1", 67},        // 131 mod 128 = 3, below 32: + 64
        {"R173", 87},      // 82+49+55+51 = 237, mod 128 = 109? no: 237 - 128 = 109
        {"", 64},          // nothing to add: 0 + 64
        {"\x01\x02", 64},  // characters below 32 add nothing
        {"@@", 0x80 % 128 + 64},
        {"~", 126},
    };
    cases[1].check = (82 + 49 + 55 + 51) % 128;
    for (const auto &k : cases) EXPECT_EQ(commandCheckCode(k.command), k.check) << k.command;
}

TEST(MeterProtocol, RepliesAreJudgedByTheirCheckCharacter) {
    const int r1 = commandCheckCode("R1");  // 67
    auto good = [&](const std::string &data) {
        int sum = r1;
        for (unsigned char ch : data)
            if (ch >= 32) sum += ch;
        int c = sum % 128;
        if (c < 32) c += 64;
        return data + char(c);
    };
    struct Case { std::string received; std::optional<std::string> data; } cases[] = {
        {good("Model 824") + "\r", "Model 824"},
        {good("") + "\r", ""},                               // the check alone: a good empty reply
        {"\r", std::nullopt},                                // a carriage return alone is none
        {"", std::nullopt},
        {good("Model") + "\rtrailing", "Model"},             // cut at the first carriage return
        {good("Model"), "Model"},                            // no carriage return: the last counts
        {"Model!\r", std::nullopt},                          // wrong check character
        {good("A\nB") + "\r", "AB"},                         // characters below 32 are dropped
        {"\r" + good("x"), "x"},                             // a leading CR: the whole text counts
    };
    for (const auto &k : cases) {
        const auto d = replyData(k.received, r1);
        EXPECT_EQ(d, k.data) << k.received;
    }
}

TEST(MeterProtocol, AttemptTimeouts) {
    EXPECT_DOUBLE_EQ(attemptTimeout("R1", 0), 0.3002);
    EXPECT_DOUBLE_EQ(attemptTimeout("R174,11", 0), 0.3007);
    EXPECT_DOUBLE_EQ(attemptTimeout("R1", 0.3), 0.3);
    EXPECT_DOUBLE_EQ(attemptTimeout("R173", 8), 8.0);
    EXPECT_DOUBLE_EQ(attemptTimeout("R1", 0.2), 0.3002);
}

TEST(MeterLinkLoad, RefusedSettingsAndPortNumberShowTheirMessages) {
    PortServices ps;
    ScriptedMessages &messages = ps.messages;
    Services &s = ps.services;
    struct Case { const char *baud; int port; const char *text; } cases[] = {
        {"96OO", 7, "The port settings are incorrect. Either enter data manually or press Cancel to exit."},
        {"", 7, "The port settings are incorrect. Either enter data manually or press Cancel to exit."},
        {"9600", 0, "The port number is invalid.  Either enter data manually or press Cancel and go to Databases/Default Data to correct."},
        {"9600", -3, "The port number is invalid.  Either enter data manually or press Cancel and go to Databases/Default Data to correct."},
    };
    for (const auto &k : cases) {
        messages.shown.clear();
        MeterLink link(s, LinkStyle::measurement());
        EXPECT_FALSE(link.setUpPort(k.baud, k.port)) << k.baud;
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, k.text);
        EXPECT_EQ(messages.shown[0].title, "Communications Error");
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Exclamation);
    }
    MeterLink link(s, LinkStyle::measurement());
    messages.shown.clear();
    EXPECT_TRUE(link.setUpPort("19200", 3));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(link.portOpen()) << "the port is not opened at load";
}

TEST(MeterLinkLoad, SettingsTextsThePortTakes) {
    EXPECT_TRUE(parseSerialSettings("9600,N,8,1"));
    EXPECT_TRUE(parseSerialSettings("115200,e,7,2"));
    EXPECT_TRUE(parseSerialSettings(" 4800 ,N,8,1.5"));
    for (const char *bad : {"9600,N,8", "9601,N,8,1", "9600,X,8,1", "9600,N,9,1", "9600,N,8,3",
                            "9600,N,8,1,1", "-9600,N,8,1", "9600.0,N,8,1", ",N,8,1"})
        EXPECT_FALSE(parseSerialSettings(bad)) << bad;
}

TEST(MeterLinkExchange, AFailureInsideTheExchangeIsReportedInEachWindowsWords) {
    PortServices ps;
    ScriptedMessages &messages = ps.messages;
    Services &s = ps.services;
    struct Case { LinkStyle style; const char *title; MsgIcon icon; } cases[] = {
        {LinkStyle::measurement(), "Communicatons Error", MsgIcon::Exclamation},
        {LinkStyle::equalization(), "Program Error", MsgIcon::Critical},
    };
    for (const auto &k : cases) {
        messages.shown.clear();
        MeterLink link(s, k.style);
        EXPECT_EQ(link.SMDCmd("R1", 0), "");  // the port is not open
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "The device is not open occurred in SMDCmd of Module TuneAvg.");
        EXPECT_EQ(messages.shown[0].title, k.title);
        EXPECT_EQ(messages.shown[0].icon, k.icon);
    }
}

TEST(SerialDevice, PortNumberNamesTheProgramFoldersLinkFirst) {
    TempFolder folder;
    EXPECT_EQ(serialDevicePath(folder.path(), 0), "");
    {
        // In a device folder of our own: the link, else ttyUSB<N-1>, else ttyS<N-1>; the
        // port factory names the same device for messages.
        TempFolder program, devices;
        const QtSerialPorts ports(program.path(), devices.path());
        EXPECT_EQ(serialDevicePath(program.path(), 3, devices.path()), devices.file("ttyS2")) << "neither";
        EXPECT_EQ(ports.devicePath(3), devices.file("ttyS2"));
        devices.write("ttyUSB2", "");
        EXPECT_EQ(serialDevicePath(program.path(), 3, devices.path()), devices.file("ttyUSB2")) << "ttyUSB present";
        EXPECT_EQ(ports.devicePath(3), devices.file("ttyUSB2"));
        EXPECT_EQ(serialDevicePath(program.path(), 1, devices.path()), devices.file("ttyS0")) << "another number";
        std::filesystem::create_symlink(devices.file("ttyACM0"), program.file("COM3"));
        EXPECT_EQ(serialDevicePath(program.path(), 3, devices.path()), program.file("COM3")) << "link present";
        EXPECT_EQ(ports.devicePath(3), program.file("COM3"));
        EXPECT_EQ(ports.devicePath(0), "");
    }
    const std::string fallback = serialDevicePath(folder.path(), 3);
    EXPECT_TRUE(fallback == "/dev/ttyUSB2" || fallback == "/dev/ttyS2") << fallback;
    FakeMeter meter;
    meter.linkAsPort(folder.path(), 3);
    EXPECT_EQ(serialDevicePath(folder.path(), 3), folder.file("COM3"));
    std::filesystem::rename(folder.file("COM3"), folder.file("com3"));
    EXPECT_EQ(serialDevicePath(folder.path(), 3), folder.file("com3"));
}

// ---- against the fake meter, on the real clock ----

TEST(SerialLink, ConnectWakesAndIdentifiesTheMeter) {
    LinkRig rig;
    ASSERT_TRUE(rig.meter.ok());
    rig.meter.setResponder([](const std::string &c) {
        return c == "R1" ? MeterReply::good("Model 824 Ver 4.283") : MeterReply::good("");
    });
    EXPECT_TRUE(rig.link->ConnectInstrument(7));
    EXPECT_TRUE(rig.link->portOpen());
    EXPECT_TRUE(rig.messages.shown.empty());
    const auto frames = rig.meter.frames();
    ASSERT_EQ(frames.size(), 7u);
    EXPECT_EQ(frames[0], "\xFF");
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(frames[static_cast<std::size_t>(i)], "@@");
    EXPECT_EQ(frames[6], "R1C");
    EXPECT_EQ(rig.meter.badFrames(), 0);
    rig.link->closePort();
    EXPECT_FALSE(rig.link->portOpen());
}

TEST(SerialLink, RepliesOfEveryKind) {
    struct Case {
        const char *what;
        std::vector<MeterReply> replies;  // one per attempt, the last repeated
        std::string result;
        std::size_t attempts;
    } cases[] = {
        {"good", {MeterReply::good("123.4")}, "123.4", 1},
        {"good without data", {MeterReply::good("")}, " ", 1},
        {"bad check, then good", {MeterReply::badCheck("77"), MeterReply::good("77")}, "77", 2},
        {"no carriage return", {MeterReply::noCarriageReturn("55.5")}, "55.5", 1},
        {"carriage return alone", {MeterReply::raw("\r"), MeterReply::good("9")}, "9", 2},
        {"junk", {MeterReply::raw("%%%junk\r"), MeterReply::raw("xx"), MeterReply::good("1")}, "1", 3},
        {"bad check always", {MeterReply::badCheck("77")}, "", 5},
        {"silent", {MeterReply::silent()}, "", 5},
    };
    for (const auto &k : cases) {
        LinkRig rig;
        rig.openPort();
        std::size_t n = 0;
        rig.meter.setResponder([&](const std::string &) {
            const auto &r = k.replies[std::min(n, k.replies.size() - 1)];
            ++n;
            return r;
        });
        std::string result;
        const double took = rig.timed([&] { result = rig.link->SMDCmd("R8", 0); });
        EXPECT_EQ(result, k.result) << k.what;
        const auto frames = rig.meter.frames();
        EXPECT_EQ(frames.size(), k.attempts) << k.what;
        for (const auto &f : frames) EXPECT_EQ(f, "R8J") << k.what << ": every attempt sends the same frame";
        EXPECT_EQ(rig.meter.badFrames(), 0);
        EXPECT_TRUE(rig.messages.shown.empty()) << k.what;
        if (k.replies.front().kind == MeterReply::Kind::Silent) {
            EXPECT_GE(took, 5 * 0.3) << k.what;
            EXPECT_LT(took, 5 * 0.3 + kLinkHangGuardSeconds) << k.what;
            EXPECT_GT(rig.eventRuns, 0) << "window events run while a reply is awaited";
        }
    }
}

TEST(SerialLink, CharactersWaitingBeforeACommandNeverCountTowardsItsReply) {
    LinkRig rig;
    rig.openPort();
    rig.meter.setResponder([](const std::string &) { return MeterReply::good("fresh"); });
    rig.meter.send("stale reply ");
    // The stale text without its carriage return would otherwise start the reply.
    ASSERT_TRUE(rig.link->port()->waitForInput(2.0));
    EXPECT_EQ(rig.link->SMDCmd("R7", 0), "fresh");
    EXPECT_EQ(rig.meter.frames().size(), 1u);
}

TEST(SerialLink, AChatteringLineEndsEachAttemptAtItsTimeLimit) {
    LinkRig rig;
    rig.openPort();
    rig.meter.setResponder([](const std::string &) { return MeterReply::silent(); });
    rig.meter.setChatter(true);
    std::string result = "unset";
    const double took = rig.timed([&] { result = rig.link->SMDCmd("R1", 0); });
    rig.meter.setChatter(false);
    EXPECT_EQ(result, "");
    // Each attempt flushes for at most its time and then waits at most its time again.
    EXPECT_LT(took, 5 * 2 * 0.3 + kLinkHangGuardSeconds);
    EXPECT_EQ(rig.meter.count("R1"), 5);
}

TEST(SerialLink, AMeterThatNeverWakesGivesASilentFalse) {
    FastClock fast;  // 6 s of pulses in 0.6 s: nothing answers, so nothing can race it
    for (bool chatter : {false, true}) {
        LinkRig rig(&fast, false);
        rig.meter.setChatter(chatter);
        bool connected = true;
        const double took = rig.timed([&] { connected = rig.link->ConnectInstrument(7); });
        rig.meter.setChatter(false);
        EXPECT_FALSE(connected) << chatter;
        EXPECT_FALSE(rig.link->portOpen());
        EXPECT_TRUE(rig.messages.shown.empty());
        EXPECT_LT(took, 5.0) << "the wake-up limit holds also while junk keeps coming";
        EXPECT_TRUE(rig.meter.frames().empty());
    }
}

TEST(SerialLink, AnInvalidIdentificationShowsTheReplyAndOkTriesAgain) {
    LinkRig rig;
    int r1 = 0;
    rig.meter.setResponder([&](const std::string &c) {
        if (c != "R1") return MeterReply::good("");
        return MeterReply::good(++r1 == 1 ? "LD 824 SLM" : "Model 824");
    });
    rig.messages.answers = {MsgAnswer::Ok};
    EXPECT_TRUE(rig.link->ConnectInstrument(7));
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, "Invalid response from instrument.\n\n[LD 824 SLM]\n\nRetry?");
    EXPECT_EQ(rig.messages.shown[0].title, "Instrument Error");
    EXPECT_EQ(rig.messages.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(rig.messages.shown[0].buttons, MsgButtons::OkCancel);
    int wake = 0, at = 0;
    for (const auto &f : rig.meter.frames()) {
        wake += f == "\xFF";
        at += f == "@@";
    }
    EXPECT_EQ(wake, 2);
    EXPECT_EQ(at, 10);
    EXPECT_EQ(rig.meter.count("R1"), 2);
}

TEST(SerialLink, AnUnansweredIdentificationAsksAndCancelGivesUp) {
    LinkRig rig;
    rig.meter.setResponder([](const std::string &) { return MeterReply::silent(); });
    rig.messages.answers = {MsgAnswer::Cancel};
    EXPECT_FALSE(rig.link->ConnectInstrument(7));
    EXPECT_FALSE(rig.link->portOpen());
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, "Unable to communicate with instrument.\n\nRetry?");
    EXPECT_EQ(rig.messages.shown[0].title, "Communications Error");
    EXPECT_EQ(rig.meter.count("R1"), 5);
}

// A fake meter whose replies nobody reads: 0 when a send from the test returned at once, what
// waited arrived whole once read, and the fake ended with a second reply still unread.
int fakeMeterWithUnreadReplies() {
    const std::string reply(64 * 1024, 'x'), sent(64 * 1024, 'y');
    FakeMeter meter(false);
    meter.setResponder([&](const std::string &) { return MeterReply::raw(reply); });
    const int fd = ::open(meter.portName().c_str(), O_RDWR | O_NOCTTY);
    const std::string frame = std::string("R1") + char(test::checkCode("R1")) + '\r';
    if (fd < 0 || ::write(fd, frame.data(), frame.size()) != static_cast<ssize_t>(frame.size())) return 2;
    if (!meter.waitForFrames(1, 5)) return 3;
    meter.send(sent);  // returns although nothing is read
    if (meter.pendingBytes() == 0) return 4;
    // Reading takes the whole reply and the sent bytes, each in one piece (the reply may still
    // have been on its way to the queue when the test sent, so either may come first).
    std::string got;
    char buf[4096];
    while (got.size() < reply.size() + sent.size()) {
        pollfd p = {fd, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0) return 5;
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) return 6;
        got.append(buf, static_cast<std::size_t>(n));
    }
    if (got != reply + sent && got != sent + reply) return 7;
    // A second reply nobody reads, then the end of the fake.
    if (::write(fd, frame.data(), frame.size()) != static_cast<ssize_t>(frame.size())) return 8;
    if (!meter.waitForFrames(2, 5)) return 9;
    return 0;
}

// The fake meter never blocks on its side of the line: a reply far larger than the line
// holds, never read, holds up neither a send from the test nor the fake's end. In a child
// process that an alarm ends, so that a fake that does block fails the test instead of
// hanging it.
TEST(FakeMeterLine, AReplyNobodyReadsNeverHoldsUpTheTest) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT((::alarm(20), std::_Exit(fakeMeterWithUnreadReplies())), ::testing::ExitedWithCode(0), "");
}

// Why a port did not open decides its message: a device that is not there, or is no serial
// port, makes the port number invalid; one that another program holds is already open. Each
// names the device tried, and the system's reason follows on a line of its own.
TEST(SerialLink, APortThatCannotOpenIsReportedByItsCause) {
    const std::string invalid = "The port number is invalid.  Either enter data manually or press Cancel and go to "
                                "Databases/Default Data to correct.\nCOM 7 (";
    const std::string inUse = "The Port COM 7 (";
    const std::string inUseEnd = ") is already open for another operation such as Active Sync.  Close "
                                 "that operation before continuing \n";
    enum class Device { Missing, NoTerminal, HeldByAnother };
    struct Case {
        const char *what;
        Device device;
        MsgIcon icon;
    } cases[] = {
        {"a link to nothing", Device::Missing, MsgIcon::Exclamation},
        {"a plain file", Device::NoTerminal, MsgIcon::Exclamation},
        {"the meter's line held by another port", Device::HeldByAnother, MsgIcon::Critical},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LinkRig rig;
        const std::string com7 = rig.folder.file("COM7");
        std::unique_ptr<QtSerialPort> other;
        switch (c.device) {
        case Device::Missing:
            std::filesystem::remove(com7);
            std::filesystem::create_symlink(rig.folder.file("gone"), com7);
            break;
        case Device::NoTerminal:
            std::filesystem::remove(com7);
            rig.folder.write("COM7", "not a serial port");
            break;
        case Device::HeldByAnother:
            other = std::make_unique<QtSerialPort>(rig.folder.path());
            other->setSettings("9600,N,8,1");
            other->setPortNumber(7);
            other->open();
            break;
        }
        EXPECT_FALSE(rig.link->ConnectInstrument(7));
        EXPECT_FALSE(rig.link->portOpen());
        ASSERT_EQ(rig.messages.shown.size(), 1u);
        const test::ShownBox &box = rig.messages.shown[0];
        EXPECT_EQ(box.title, "Communications Error");
        EXPECT_EQ(box.icon, c.icon);
        switch (c.device) {
        case Device::Missing:
            EXPECT_EQ(box.text, invalid + com7 + "): No such file or directory");
            break;
        case Device::NoTerminal:
            EXPECT_EQ(box.text, invalid + com7 + "): Inappropriate ioctl for device");
            break;
        case Device::HeldByAnother: {
            const std::string head = inUse + com7 + inUseEnd;
            ASSERT_EQ(box.text.rfind(head, 0), 0u) << box.text;
            const std::string reason = box.text.substr(head.size());
            EXPECT_FALSE(reason.empty()) << "the system's reason";
            EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
            EXPECT_TRUE(rig.meter.frames().empty()) << "nothing reached the meter";
            break;
        }
        }
    }
}

// The port control refuses a number beyond the devices the mapping names, before it tries one.
TEST(SerialDevice, APortNumberBeyondTheMappingNamesNoDevice) {
    TempFolder program, devices;
    const QtSerialPorts ports(program.path(), devices.path());
    devices.write("ttyUSB255", "");
    for (int port : {0, -1, 256, 1000, 32767}) {
        EXPECT_EQ(serialDevicePath(program.path(), port, devices.path()), "") << port;
        EXPECT_EQ(ports.devicePath(port), "") << port;
        QtSerialPort serial(program.path(), devices.path());
        try {
            serial.setPortNumber(port);
            ADD_FAILURE() << port << " was taken";
        } catch (const Fault &e) {
            EXPECT_EQ(e.code(), FaultCode::InvalidPort) << port;
        }
    }
    EXPECT_EQ(serialDevicePath(program.path(), 255, devices.path()), devices.file("ttyS254"));
    EXPECT_EQ(serialDevicePath(program.path(), 1, devices.path()), devices.file("ttyS0"));
}

}  // namespace
}  // namespace calyx
