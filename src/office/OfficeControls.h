#pragma once
// The controls of the office-design window as plain state: what each one shows, whether it
// is enabled and visible, and which of the window's handlers its change runs. The editor
// (OfficeEditor.h) owns them and sets them; the widget mirrors them with its signals
// blocked, so only the editor decides which handler runs and in which order.
//
// A change made from code behaves as a user's change: a scroll bar holds its value within its
// minimum and maximum and runs its change handler when the value differs; a check box or an
// option button runs its click handler when its state changes.

#include <functional>
#include <string>
#include <vector>

#include "core/DesignRecord.h"

namespace calyx {

struct ControlBase {
    std::string name;
    bool enabled = true;
    bool visible = true;
};

struct ScrollBar : ControlBase {
    Integer value = 0, min = 0, max = 32767;
    Integer largeChange = 1;
    std::function<void()> onChange;
};

struct CheckBox : ControlBase {
    std::string caption;
    bool checked = false;
    std::function<void()> onClick;
};

// A set of option buttons of which at most one is selected; selected is 1-based, 0 none.
struct OptionGroup : ControlBase {
    std::vector<std::string> captions;
    int selected = 0;
    std::function<void(int)> onClick;
};

struct TextLabel : ControlBase {
    std::string text;
};

struct Button : ControlBase {
    std::string caption;
    std::string toolTip;
};

// A frame or picture area; the pop-up frames carry their place in twips of the window.
struct Frame : ControlBase {
    std::string caption;
    int left = 0, top = 0, width = 0, height = 0;
};

// A picture showing a bitmap of the program folder (empty: nothing).
struct PictureBox : ControlBase {
    std::string file;
    int left = 0, top = 0, width = 0, height = 0;  // twips of the window
};

// An up-down button pair beside a position label.
struct UpDown : ControlBase {
    Integer value = 0, min = 0, max = 100;
};

// A drop-down list with an edit field: its items, the text in the field and the chosen item
// (0-based, -1 none).
struct ComboBox : ControlBase {
    std::vector<std::string> items;
    std::string text;
    int index = -1;
};

struct TextBox : ControlBase {
    std::string text;
};

struct ListBox : ControlBase {
    std::vector<std::string> items;
    int index = -1;  // the selected entry, -1 none
};

}  // namespace calyx
