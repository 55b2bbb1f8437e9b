#pragma once
// Test doubles of the user-interface seams, plain C++ so that any test can use them:
// scripted message boxes that record what was shown, scripted file choosers, a clock that
// moves only when told, and a recording main window.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/MainWindowPort.h"
#include "core/Ui.h"

namespace calyx::test {

struct ShownBox {
    std::string text;
    std::string title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    bool isInput = false;       // an input box (icon and buttons unused)
    std::string defaultText;    // of an input box
    bool isNotice = false;      // a notice: shown without holding anything up
};

// A notice on the scripted screen: it stays up until a test answers it (as the user's click
// would) or its handle takes it down.
struct ScriptedNotice {
    ShownBox box;
    std::function<void(MsgAnswer)> answered;
    bool up = true;
    int raised = 0;  // times brought in front again
};

class ScriptedMessages : public Messages {
public:
    MsgAnswer show(const std::string &text, MsgButtons buttons, MsgIcon icon,
                   const std::string &title) override;
    std::optional<std::string> input(const std::string &prompt, const std::string &title,
                                     const std::string &defaultText) override;
    // Records the notice among the boxes shown and keeps it up for a test to answer later.
    std::unique_ptr<Notice> notify(const std::string &text, MsgButtons buttons, MsgIcon icon,
                                   const std::string &title, std::function<void(MsgAnswer)> answered) override;

    // Every notice shown, in order, answered or not.
    std::vector<std::shared_ptr<ScriptedNotice>> notices;
    // The notices still up.
    int noticesUp() const;
    // Answers the newest notice still up, as the user's click on a button would; false when
    // none is up.
    bool answerNotice(MsgAnswer answer);

    // Answers given in order; when the script is empty, defaultAnswer (boxes) or the default
    // text (input boxes) is given.
    std::deque<MsgAnswer> answers;
    MsgAnswer defaultAnswer = MsgAnswer::Ok;
    std::deque<std::optional<std::string>> inputs;

    std::vector<ShownBox> shown;  // every box, in order
    void beep() override { ++beeps; }
    int beeps = 0;  // warning sounds given
    // Boxes whose text and title match, for short assertions.
    int count(const std::string &text, const std::string &title) const;
};

class ScriptedFileChooser : public FileChooser {
public:
    std::optional<std::string> openFile(const std::string &title, const std::string &folder,
                                        const std::vector<FileFilter> &filters) override;
    std::optional<std::string> saveFile(const std::string &title, const std::string &folder,
                                        const std::string &suggestedName,
                                        const std::vector<FileFilter> &filters) override;
    std::optional<std::string> chooseFolder(const std::string &title,
                                            const std::string &folder) override;

    // Paths given in order, one per call of any kind; nullopt (cancel) when empty.
    std::deque<std::optional<std::string>> paths;
    struct Call {
        std::string kind;  // "open", "save", "folder"
        std::string title, folder, suggestedName;
        std::vector<FileFilter> filters;
    };
    std::vector<Call> calls;

private:
    std::optional<std::string> next();
};

class FakeClock : public Clock {
public:
    double secondsSinceMidnight() override { return now; }
    CalendarDate today() override { return date; }
    // Moves the time on by the seconds waited (a wait of 0 or less does nothing), wrapping
    // at midnight as the time of day does.
    void wait(double seconds) override;
    void advance(double seconds);

    double now = 0.0;
    CalendarDate date{2009, 3, 5};  // a fixed day, set as a test needs
    std::vector<double> waits;  // every wait asked for
};

// The main window's port, recording what a window or the core asked of it.
class RecordingMainWindow : public MainWindowPort {
public:
    void enableMainWindow(bool on) override {
        enabled = on;
        enabledCalls.push_back(on);
    }
    void setMainCaption(const std::string &caption) override { captions.push_back(caption); }
    void updateCaption() override { ++captionUpdates; }
    void hideStatusBars() override { ++statusBarsHidden; }
    void showStatusBars() override { ++statusBarsShown; }
    void SetMenus() override { ++menusSet; }
    void setMenuItemEnabled(const std::string &item, bool on) override { menuItems.emplace_back(item, on); }
    void GotFocus() override { ++gotFocus; }
    void minimizeMainWindow() override { windowStates.push_back("minimized"); }
    void maximizeMainWindow() override { windowStates.push_back("maximized"); }
    // Records the name; answers `opens` (no window is made).
    bool openWindow(const std::string &window) override {
        opened.push_back(window);
        return opens;
    }

    bool enabled = true;               // as the last enableMainWindow left it
    std::vector<bool> enabledCalls;    // every enableMainWindow, in order
    std::vector<std::string> captions; // every caption set
    int captionUpdates = 0;
    int statusBarsHidden = 0;
    int statusBarsShown = 0;
    int menusSet = 0;
    std::vector<std::pair<std::string, bool>> menuItems;
    int gotFocus = 0;
    std::vector<std::string> windowStates;  // "minimized", "maximized", in order
    std::vector<std::string> opened;
    bool opens = true;
};

// Records the documents it was asked to open; answers `succeed`. failLater(i) plays the
// desktop opener of the i-th document ending with a failure status after it was started.
class RecordingDocumentOpener : public DocumentOpener {
public:
    bool openDocument(const std::string &path, const std::string &wordFolder,
                      std::function<void()> failedLater) override {
        opened.push_back(path);
        folders.push_back(wordFolder);
        lateFailures.push_back(succeed ? std::move(failedLater) : nullptr);
        return succeed;
    }
    // False when the document was not opened or has no one to tell.
    bool failLater(std::size_t i) {
        if (i >= lateFailures.size() || !lateFailures[i]) return false;
        auto failed = std::exchange(lateFailures[i], nullptr);
        failed();
        return true;
    }
    bool succeed = true;
    std::vector<std::string> opened;
    std::vector<std::string> folders;
    std::vector<std::function<void()>> lateFailures;
};

// Records the wave files it was asked to play and answers `outcome` (with `error`).
class RecordingWavePlayer : public WavePlayer {
public:
    PlayOutcome playWave(const std::string &path, std::string &errorText) override {
        played.push_back(path);
        if (onPlay) onPlay(path);
        errorText = error;
        return outcome;
    }
    PlayOutcome outcome = PlayOutcome::Played;
    std::string error;
    std::vector<std::string> played;
    std::function<void(const std::string &)> onPlay;  // runs while "playing"
};

// Records the windows shown modally; onShow runs while one is "open" (it plays the user).
class RecordingModalWindows : public ModalWindows {
public:
    bool showModal(const std::string &window, const TwipsPlace &place) override {
        shown.push_back(window);
        places.push_back(place);
        if (onShow) onShow(window);
        return exists;
    }
    bool exists = true;
    std::vector<std::string> shown;
    std::vector<TwipsPlace> places;
    std::function<void(const std::string &)> onShow;
};

// One of each double, wired into a Services value for a Program.
struct TestServices {
    ScriptedMessages messages;
    ScriptedFileChooser files;
    FakeClock clock;
    RecordingMainWindow mainWindow;
    RecordingDocumentOpener documents;
    RecordingWavePlayer sound;
    RecordingModalWindows windows;

    // The printer is left out: it is a Qt seam (support/qt_RecordingPrinter.h).
    Services services() {
        Services s;
        s.messages = &messages;
        s.files = &files;
        s.clock = &clock;
        s.mainWindow = &mainWindow;
        s.documents = &documents;
        s.sound = &sound;
        s.windows = &windows;
        return s;
    }
};

}  // namespace calyx::test
