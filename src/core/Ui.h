#pragma once
// What the program core and the computation ask of the user interface, as plain C++
// interfaces. The Qt forms live in platform/, the test doubles in tests/support/.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Formats.h"

namespace calyx {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgAnswer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// A message left on screen while the program goes on (see Messages::notify). The handle
// takes the notice down, unanswered, when it goes.
class Notice {
public:
    virtual ~Notice() = default;
    // Still on screen: neither answered nor taken down.
    virtual bool shown() const = 0;
    // Brings the notice in front again, for a user who asks a second time.
    virtual void raise() = 0;
};

// Message boxes, questions and input boxes. An empty title shows "Calyx".
class Messages {
public:
    virtual ~Messages() = default;
    virtual MsgAnswer show(const std::string &text, MsgButtons buttons, MsgIcon icon,
                           const std::string &title) = 0;
    // A box that holds nothing up: it returns as soon as the box is on screen, the program and
    // its running work go on while the box is on screen, and the user's answer comes later,
    // through `answered`, once (never after the handle has gone). A seam that can show no such
    // box returns null.
    virtual std::unique_ptr<Notice> notify(const std::string &text, MsgButtons buttons, MsgIcon icon,
                                           const std::string &title,
                                           std::function<void(MsgAnswer)> answered) {
        (void)text, (void)buttons, (void)icon, (void)title, (void)answered;
        return nullptr;
    }
    // An input box; nullopt when the user cancels.
    virtual std::optional<std::string> input(const std::string &prompt, const std::string &title,
                                             const std::string &defaultText) = 0;
    // The system's warning sound, as a refused entry gives it.
    virtual void beep() {}

    // Shorthands for the most common boxes.
    void inform(const std::string &text, const std::string &title = {}) {
        show(text, MsgButtons::Ok, MsgIcon::Information, title);
    }
    void warn(const std::string &text, const std::string &title = {}) {
        show(text, MsgButtons::Ok, MsgIcon::Exclamation, title);
    }
    void critical(const std::string &text, const std::string &title = {}) {
        show(text, MsgButtons::Ok, MsgIcon::Critical, title);
    }
};

// File choosers. Each returns the chosen path, or nullopt when the user cancels.
struct FileFilter {
    std::string description;  // "Design Files (*.DSG)"
    std::string pattern;      // "*.DSG"
};
class FileChooser {
public:
    virtual ~FileChooser() = default;
    virtual std::optional<std::string> openFile(const std::string &title, const std::string &folder,
                                                const std::vector<FileFilter> &filters) = 0;
    virtual std::optional<std::string> saveFile(const std::string &title, const std::string &folder,
                                                const std::string &suggestedName,
                                                const std::vector<FileFilter> &filters) = 0;
    virtual std::optional<std::string> chooseFolder(const std::string &title,
                                                    const std::string &folder) = 0;
};

// The system clock and timed waits.
class Clock {
public:
    virtual ~Clock() = default;
    // Time of day in seconds since midnight.
    virtual double secondsSinceMidnight() = 0;
    // Today's date.
    virtual CalendarDate today() = 0;
    // Waits the given number of seconds (a test double only advances its time).
    virtual void wait(double seconds) = 0;
};

// Opens a document (the user manual, cover pages) for the user in the word processor.
class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    // Opens Path; wordFolder is the default factors' word-processor folder (may be empty).
    // False when neither the word processor nor the desktop could open the document. The
    // desktop's opener may still fail after that, once the application it started gives up on
    // the document: when it ends with a failure status, however late, failedLater is called
    // (from the event loop, once); when it succeeds, nothing is.
    virtual bool openDocument(const std::string &path, const std::string &wordFolder,
                              std::function<void()> failedLater) = 0;
};

// What an export says went wrong when the spreadsheet application it started gave up on the
// workbook.
inline constexpr const char *kWorkbookNotShown = "The spreadsheet application could not open the workbook";

// Plays a wave file (the voice samples) to its end before it returns.
enum class PlayOutcome {
    Played,         // played to its end (or to the bound of its length plus one second)
    NoAudioOutput,  // the machine has no sound output; nothing was played
    Unplayable,     // the file is missing, not a wave file, or the player failed on it
};
class WavePlayer {
public:
    virtual ~WavePlayer() = default;
    // Plays the file at path; on Unplayable, error says why.
    virtual PlayOutcome playWave(const std::string &path, std::string &error) = 0;
};

// One serial port of the sound level meter, driven by polling: no events, no handshaking,
// DTR raised and RTS low while open. Every failure raises a Fault whose description says
// what failed; the caller builds its own message around it.
class SerialPort {
public:
    virtual ~SerialPort() = default;
    // "9600,N,8,1": baud rate, parity (N, E, O, M, S), data bits (5 to 8) and stop bits (1,
    // 1.5, 2). A text the port cannot take raises a Fault and changes nothing.
    virtual void setSettings(const std::string &settings) = 0;
    // The port number N of COM<N>; a number that names no device raises an InvalidPort Fault,
    // setting the number of an open port another Fault.
    virtual void setPortNumber(int port) = 0;
    virtual int portNumber() const = 0;
    // Opens the port's device with the settings. When it cannot, raises a Fault whose
    // description is the system's reason: InvalidPort for a device that does not exist or
    // cannot be a serial port, PortInUse for one that another program holds (or that the
    // user may not open).
    virtual void open() = 0;
    // Closes the port; closing a closed port does nothing.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Characters waiting in the input buffer (at most its 1024); raises when the port is not
    // open or the line failed.
    virtual int waiting() = 0;
    // Takes every waiting character out of the input buffer.
    virtual std::string read() = 0;
    // Sends the characters; raises when the port is not open or the line failed.
    virtual void write(const std::string &text) = 0;
    // Holds the transmit line in the break state (true) or releases it.
    virtual void setBreak(bool on) = 0;
    // Waits until characters are waiting, at most the given seconds; lets no window events
    // run. False when none came.
    virtual bool waitForInput(double seconds) = 0;
};

// Makes the serial port controls of the windows that talk to the sound level meter.
class SerialPorts {
public:
    virtual ~SerialPorts() = default;
    virtual std::unique_ptr<SerialPort> create() = 0;
    // The device a port number opens, for messages that name the port; empty when the number
    // names none.
    virtual std::string devicePath(int port) const = 0;
};

// A place on the screen in twips: the left and top edge, the width and the height.
struct TwipsPlace {
    int left = 0, top = 0, width = 0, height = 0;
};

// Shows a window of another folder modally, for a window that borrows it (the equalization
// window borrows the file chooser to pick an equalization file). The shell provides it.
class ModalWindows {
public:
    virtual ~ModalWindows() = default;
    // Shows the named window at the place and returns when it has closed. False when no
    // window of that name exists.
    virtual bool showModal(const std::string &window, const TwipsPlace &place) = 0;
};

// The printer seam; its interface and forms live in platform/ (it works with pictures).
class Printer;
// The main window as the windows and the core see it (core/MainWindowPort.h).
class MainWindowPort;

// The services a Program works with; any of them may be null in pure computation tests.
struct Services {
    Messages *messages = nullptr;
    FileChooser *files = nullptr;
    Clock *clock = nullptr;
    MainWindowPort *mainWindow = nullptr;
    Printer *printer = nullptr;
    DocumentOpener *documents = nullptr;
    WavePlayer *sound = nullptr;
    SerialPorts *serial = nullptr;
    ModalWindows *windows = nullptr;
};

}  // namespace calyx
