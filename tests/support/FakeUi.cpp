#include "support/FakeUi.h"

#include <cmath>

namespace calyx::test {

MsgAnswer ScriptedMessages::show(const std::string &text, MsgButtons buttons, MsgIcon icon,
                                 const std::string &title) {
    shown.push_back(ShownBox{text, title, icon, buttons, false, {}});
    if (answers.empty()) return defaultAnswer;
    const MsgAnswer a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<std::string> ScriptedMessages::input(const std::string &prompt, const std::string &title,
                                                   const std::string &defaultText) {
    shown.push_back(ShownBox{prompt, title, MsgIcon::None, MsgButtons::OkCancel, true, defaultText});
    if (inputs.empty()) return defaultText;
    auto a = inputs.front();
    inputs.pop_front();
    return a;
}

int ScriptedMessages::count(const std::string &text, const std::string &title) const {
    int n = 0;
    for (const ShownBox &b : shown)
        if (b.text == text && b.title == title) ++n;
    return n;
}

std::optional<std::string> ScriptedFileChooser::next() {
    if (paths.empty()) return std::nullopt;
    auto p = paths.front();
    paths.pop_front();
    return p;
}

std::optional<std::string> ScriptedFileChooser::openFile(const std::string &title, const std::string &folder,
                                                         const std::vector<FileFilter> &filters) {
    calls.push_back(Call{"open", title, folder, {}, filters});
    return next();
}

std::optional<std::string> ScriptedFileChooser::saveFile(const std::string &title, const std::string &folder,
                                                         const std::string &suggestedName,
                                                         const std::vector<FileFilter> &filters) {
    calls.push_back(Call{"save", title, folder, suggestedName, filters});
    return next();
}

std::optional<std::string> ScriptedFileChooser::chooseFolder(const std::string &title,
                                                             const std::string &folder) {
    calls.push_back(Call{"folder", title, folder, {}, {}});
    return next();
}

void FakeClock::advance(double seconds) {
    now = std::fmod(now + seconds, 86400.0);
    if (now < 0) now += 86400.0;
}

void FakeClock::wait(double seconds) {
    waits.push_back(seconds);
    if (seconds > 0) advance(seconds);
}

}  // namespace calyx::test
