#pragma once
// The shell's way of showing a registered window modally for a window of another folder
// (the equalization window picks an equalization file in the file chooser this way). The
// main window puts it into Program::services.windows while it exists.

#include "core/Ui.h"

namespace calyx {

struct Program;
class WindowRegistry;

class ModalWindowOpener : public ModalWindows {
public:
    ModalWindowOpener(const WindowRegistry &windows, Program &program) : windows_(windows), program_(program) {}
    bool showModal(const std::string &window, const TwipsPlace &place) override;

private:
    const WindowRegistry &windows_;
    Program &program_;
};

}  // namespace calyx
