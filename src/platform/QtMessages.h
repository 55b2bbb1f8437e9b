#pragma once
// Message boxes and input boxes shown with Qt: the exact text and title (an empty title shows
// "Calyx"), the icon and buttons asked for, and the answer the user gave.

#include "core/Ui.h"

class QWidget;

namespace calyx {

class QtMessages : public Messages {
public:
    // Boxes stay in front of parent; when parent is null, of the window being shown while its
    // first steps ask, else of the active window.
    explicit QtMessages(QWidget *parent = nullptr) : parent_(parent) {}
    MsgAnswer show(const std::string &text, MsgButtons buttons, MsgIcon icon,
                   const std::string &title) override;
    // A message box of its own, not modal: a window of the dialog type without a parent, so
    // that it stays in front of the program's windows (the window manager keeps such a box
    // above the whole program) and stays usable while the main window is disabled. Closing it
    // by its close box or Escape gives the answer Escape gives in show().
    std::unique_ptr<Notice> notify(const std::string &text, MsgButtons buttons, MsgIcon icon,
                                   const std::string &title, std::function<void(MsgAnswer)> answered) override;
    std::optional<std::string> input(const std::string &prompt, const std::string &title,
                                     const std::string &defaultText) override;
    void beep() override;

private:
    QWidget *parent_;
};

class QtFileChooser : public FileChooser {
public:
    explicit QtFileChooser(QWidget *parent = nullptr) : parent_(parent) {}
    std::optional<std::string> openFile(const std::string &title, const std::string &folder,
                                        const std::vector<FileFilter> &filters) override;
    std::optional<std::string> saveFile(const std::string &title, const std::string &folder,
                                        const std::string &suggestedName,
                                        const std::vector<FileFilter> &filters) override;
    std::optional<std::string> chooseFolder(const std::string &title,
                                            const std::string &folder) override;

private:
    QWidget *parent_;
};

// The title a box shows for a title text: "Calyx" when it is empty.
std::string boxTitle(const std::string &title);

}  // namespace calyx
