#pragma once
// The main window: the menu bar with every command, the two status bars that tell what is
// done and what comes next, the cover-document list and the logos. It holds no design data:
// what it shows comes from the design record and the workflow state. It is the windows' port
// to the main window (Program::services.mainWindow) while it exists.

#include <QMainWindow>
#include <QPointer>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/MainWindowPort.h"
#include "core/Ui.h"
#include "shell/ModalWindowOpener.h"
#include "shell/MenuModel.h"
#include "shell/WindowCommands.h"
#include "windowkit/WindowRegistry.h"

class QAction;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;

namespace calyx {

struct Program;

class MainMenu : public QMainWindow, public MainWindowPort {
    Q_OBJECT
public:
    // Menu commands open the windows of the registry and run its handlers.
    MainMenu(Program &program, const WindowRegistry &windows, QWidget *parent = nullptr);
    ~MainMenu() override;

    // The port to the main window.
    void enableMainWindow(bool on) override;
    void setMainCaption(const std::string &caption) override;
    // The caption from the owner's company and the current design title.
    void updateCaption() override;
    void hideStatusBars() override;
    void showStatusBars() override;
    // Recomputes the menus and status bars from the workflow state.
    void SetMenus() override;
    void setMenuItemEnabled(const std::string &item, bool on) override;
    // What the window does when it gets the focus back: caption, menus and status texts.
    void GotFocus() override;
    bool openWindow(const std::string &window) override;
    void minimizeMainWindow() override;
    void maximizeMainWindow() override;

    // Lists the cover documents (COVER*.DOC of the program folder) in the cover list.
    void refreshCoverFile();
    // The Reports menu's cover commands: status bars hidden, the list's mode set (0 choose
    // the report's cover document, -1 open one for editing) and the list shown, read afresh.
    void showCoverList(Integer mode);

    // Runs a menu command by item name, as a click on it does.
    void trigger(const std::string &item);
    QAction *action(const std::string &item) const;
    const MenuState &menuState() const { return menus_; }
    MenuState &menuState() { return menus_; }
    // Applies the menu model to the widgets (after a change made outside SetMenus).
    void applyMenus();

signals:
    void closing();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildStatusBars();
    void activateLogos();
    bool openWindowCommand(const WindowCommand &command);
    // The window a new window stays in front of.
    QWidget *opener();
    // Closes the other windows, newest first, each as its own close box does; false when one
    // of them stays open. A window that stays open only until its run has ended is handed
    // back in putOff.
    bool closeOtherWindows(QPointer<QWidget> &putOff);
    // The newest other window busy with a run, if any.
    QWidget *windowWithRun() const;
    // The exit waits for a window's run to end (or for a window that closes when its run has
    // ended) and tells the user so in a notice that holds nothing up; it goes on (once) when
    // the run has ended, unless the user withdrew it meanwhile (Cancel at the notice), and
    // ends when the window's own close, asked for during the run, left it open.
    void waitToExitAfter(QWidget *window);
    // The notice stands over the window the exit waits for, in front of it, with the keyboard.
    void tellWhatExitWaitsFor();
    void exitAfterWait();
    void withdrawExit();
    void endExitWait();
    void unloadWindow();
    // A request to quit the program that does not come from this window's close (see the
    // filter in MainMenu.cpp); true when it is taken here.
    bool takeQuitRequest(QEvent *event);
    // The windows left on screen while this window is minimised go back in front of it.
    void keepLeftWindowsInFront();
    // Activated while disabled (a click on it, or the window manager): the activation goes on
    // to the window the user was working in, else to the newest shown window of the program.
    void handActivationOn();
    void coverFileClicked(const QString &entry);
    QMenu *addMenu(QWidget *parent, const char *name, const char *caption);
    QAction *addItem(QWidget *menu, const char *name, const char *caption);

    Program &program_;
    const WindowRegistry &windows_;
    ModalWindowOpener modal_;
    MenuState menus_;
    std::map<std::string, QAction *> actions_;
    QFrame *bar1_ = nullptr;
    QFrame *bar2_ = nullptr;
    QLabel *bar1Icon_ = nullptr;
    QLabel *bar1Text_ = nullptr;
    QLabel *panels_[4] = {nullptr, nullptr, nullptr, nullptr};
    QLabel *image1_ = nullptr;
    QLabel *image2_ = nullptr;
    QListWidget *coverFile_ = nullptr;
    bool shownOnce_ = false;
    // The windows that stood in front of this one when it was minimised on purpose.
    std::vector<QPointer<QWidget>> leftShown_;
    // The program's other windows in the order they were last active, the latest first.
    std::vector<QPointer<QWidget>> recentlyActive_;
    // The window an exit waits for, while it waits.
    QPointer<QWidget> exitWaitsFor_;
    bool exitWaiting_ = false;
    // The window's own close was put off until the end of its run meanwhile.
    bool waitedWindowCloses_ = false;
    // What the exit waits for, told the user.
    std::unique_ptr<Notice> exitNotice_;
    // The notice is being put on the screen (events are handled meanwhile).
    bool noticeComing_ = false;
    // This window's close is being handled: the exit is under way (the other windows close,
    // each with its questions, then the design's own question).
    int exitsUnderWay_ = 0;
    // This window has closed: the program ends.
    bool closed_ = false;
};

// Menu inputs from the program state.
MenuInputs menuInputsOf(const Program &program);

}  // namespace calyx
