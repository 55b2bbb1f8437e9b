#pragma once
// A Messages double for the data-file tests: records every box shown and answers OK.

#include <string>
#include <vector>

#include "core/Ui.h"

namespace calyx::test {

struct ShownMessage {
    std::string text;
    MsgIcon icon;
    std::string title;
};

class RecordingMessages : public Messages {
public:
    std::vector<ShownMessage> shown;
    MsgAnswer show(const std::string &text, MsgButtons, MsgIcon icon, const std::string &title) override {
        shown.push_back({text, icon, title});
        return MsgAnswer::Ok;
    }
    std::optional<std::string> input(const std::string &, const std::string &, const std::string &) override {
        return std::nullopt;
    }
};

}  // namespace calyx::test
