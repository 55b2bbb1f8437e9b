#pragma once
// Message boxes and input boxes shown with Qt: the exact text and title (an empty title shows
// "Calyx"), the icon and buttons asked for, and the answer the user gave.

#include <QPointer>

#include "core/Ui.h"

class QWidget;

namespace calyx {

// While it lives, the boxes and notices shown without a window of their own belong to window:
// they stay in front of it and show over it, where they would otherwise belong to the window
// being shown or to the active window. For a notice about a window that need not be the
// active one (the exit's, about the window whose run it waits for).
class BoxesBelongTo {
public:
    explicit BoxesBelongTo(QWidget *window);
    ~BoxesBelongTo();
    BoxesBelongTo(const BoxesBelongTo &) = delete;
    BoxesBelongTo &operator=(const BoxesBelongTo &) = delete;

private:
    QPointer<QWidget> window_;
};

class QtMessages : public Messages {
public:
    // Boxes stay in front of parent; when parent is null, of the window they belong to (see
    // BoxesBelongTo), else of the window being shown while its first steps ask, else of the
    // active window.
    explicit QtMessages(QWidget *parent = nullptr) : parent_(parent) {}
    MsgAnswer show(const std::string &text, MsgButtons buttons, MsgIcon icon,
                   const std::string &title) override;
    // A message box of its own, not modal: a window of the dialog type without a parent, so
    // that it stays usable while the main window is disabled and outlives the window it is
    // about. It stays in front of that window and shows centred over it (without such a
    // window, above the whole program, centred on the screen), drawn whole from its first
    // frame on and with the keyboard, its first button focused: the call returns once the
    // window system has it on screen (half a second at most) and it is painted, since the
    // program may handle no events for a while after (a run lets them through only at its
    // own points). Other events than input are handled meanwhile. Closing it by its close box
    // or Escape gives the answer Escape gives in show().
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
