#pragma once
// The main window: the menu bar with every command, the two status bars that tell what is
// done and what comes next, the cover-document list and the logos. It holds no design data:
// what it shows comes from the design record and the workflow state.

#include <QMainWindow>
#include <map>
#include <string>

#include "shell/MenuModel.h"
#include "shell/WindowCommands.h"

class QAction;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;

namespace calyx {

struct Program;

class MainMenu : public QMainWindow {
    Q_OBJECT
public:
    MainMenu(Program &program, WindowRegistry &windows, QWidget *parent = nullptr);

    // What the window does when it gets the focus back: caption, menus and status texts.
    void GotFocus();
    // Recomputes the menus and status bars from the workflow state.
    void SetMenus();
    // The caption from the owner's company and the current design title.
    void updateCaption();
    void hideStatusBars();
    // Lists the cover documents (COVER*.DOC of the program folder) in the cover list.
    void refreshCoverFile();

    // Runs a menu command by item name, as a click on it does.
    void trigger(const std::string &item);
    QAction *action(const std::string &item) const;
    const MenuState &menuState() const { return menus_; }
    MenuState &menuState() { return menus_; }
    // Applies the menu model to the widgets (after a change made outside SetMenus).
    void applyMenus();

    // Handlers that other subsystems provide (file commands, reports...). An item without a
    // handler and without a window says that it is not available yet.
    void setHandler(const std::string &item, std::function<void()> handler);

signals:
    void closing();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildStatusBars();
    void activateLogos();
    void openWindowCommand(const WindowCommand &command);
    void unloadWindow();
    QMenu *addMenu(QWidget *parent, const char *name, const char *caption);
    QAction *addItem(QWidget *menu, const char *name, const char *caption);

    Program &program_;
    WindowRegistry &windows_;
    MenuState menus_;
    std::map<std::string, QAction *> actions_;
    std::map<std::string, std::function<void()>> handlers_;
    QFrame *bar1_ = nullptr;
    QFrame *bar2_ = nullptr;
    QLabel *bar1Icon_ = nullptr;
    QLabel *bar1Text_ = nullptr;
    QLabel *panels_[4] = {nullptr, nullptr, nullptr, nullptr};
    QLabel *image1_ = nullptr;
    QLabel *image2_ = nullptr;
    QListWidget *coverFile_ = nullptr;
    bool shownOnce_ = false;
};

// Menu inputs from the program state.
MenuInputs menuInputsOf(const Program &program);

}  // namespace calyx
