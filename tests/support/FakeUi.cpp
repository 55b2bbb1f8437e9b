/*
 * Answers message boxes, file choosers and waits without a user or real time: each request is
 * recorded, then answered from a queue the test filled, or with a default once it is empty.
 * Notices return at once instead; their state is shared between the test's list and the caller's
 * handle, so either side can take one down.
 */
#include "support/FakeUi.h"

#include <cmath>
#include <utility>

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
    // Only an empty queue gives the default text; a queued nullopt is handed on as it is.
    if (inputs.empty()) return defaultText;
    auto a = inputs.front();
    inputs.pop_front();
    return a;
}

namespace {

class NoticeHandle : public Notice {
public:
    explicit NoticeHandle(std::shared_ptr<ScriptedNotice> notice) : notice_(std::move(notice)) {}
    ~NoticeHandle() override {
        // Dropping the callback with the handle keeps a later answer from reaching an owner that
        // may be gone. The record itself stays in the test's list.
        notice_->up = false;
        notice_->answered = nullptr;
    }
    bool shown() const override { return notice_->up; }
    void raise() override {
        if (notice_->up) ++notice_->raised;
    }

private:
    std::shared_ptr<ScriptedNotice> notice_;
};

}  // namespace

std::unique_ptr<Notice> ScriptedMessages::notify(const std::string &text, MsgButtons buttons, MsgIcon icon,
                                                 const std::string &title, std::function<void(MsgAnswer)> answered) {
    ShownBox box{text, title, icon, buttons, false, {}, true};
    shown.push_back(box);
    auto notice = std::make_shared<ScriptedNotice>();
    notice->box = box;
    notice->answered = std::move(answered);
    notices.push_back(notice);
    return std::make_unique<NoticeHandle>(notice);
}

int ScriptedMessages::noticesUp() const {
    int n = 0;
    for (const auto &notice : notices) n += notice->up;
    return n;
}

bool ScriptedMessages::answerNotice(MsgAnswer answer) {
    for (auto it = notices.rbegin(); it != notices.rend(); ++it) {
        // A copy of the pointer, not a reference: the callback may show another notice, and the
        // growing vector would move its elements.
        const std::shared_ptr<ScriptedNotice> notice = *it;
        if (!notice->up) continue;
        // Taken down before the callback runs, so a nested answerNotice() goes to the next notice
        // and noticesUp() no longer counts this one.
        notice->up = false;
        // The answer may take the handle, and with it the callback, away.
        auto answered = std::exchange(notice->answered, nullptr);
        if (answered) answered(answer);
        return true;
    }
    return false;
}

int ScriptedMessages::count(const std::string &text, const std::string &title) const {
    int n = 0;
    for (const ShownBox &b : shown)
        if (b.text == text && b.title == title) ++n;
    return n;
}

std::optional<std::string> ScriptedFileChooser::next() {
    // Running out of paths acts as a cancel, the same as a queued nullopt.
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
    // Keeps the time within one day: 86390 plus 20 gives 10. fmod keeps the sign, so 5 minus 10
    // gives -5, and the next line makes it 86395. The date does not change.
    now = std::fmod(now + seconds, 86400.0);
    if (now < 0) now += 86400.0;
}

void FakeClock::wait(double seconds) {
    // Recorded even when it is 0 or negative and the clock stays put.
    waits.push_back(seconds);
    if (seconds > 0) advance(seconds);
}

}  // namespace calyx::test
