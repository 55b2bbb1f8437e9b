#pragma once
// What a window keeps across its closings (a choice the user made, a snapshot of a design
// taken on entry): one state struct per window, owned by the Program, so that a window built
// afresh at each opening finds it again.
//
// A window defines its state struct in its own folder and gets it by type:
//     OfficeWindowState &state = program.windowStates.get<OfficeWindowState>();
// The first get of a type makes a value-initialised one. clear() drops every state: start-up
// and New Design do so. A reference from get() lives until the next clear(); hold it no longer
// than the window is open.

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace calyx {

class WindowStates {
public:
    template <typename State>
    State &get() {
        std::unique_ptr<Slot> &slot = states_[std::type_index(typeid(State))];
        if (!slot) slot = std::make_unique<Holder<State>>();
        return static_cast<Holder<State> &>(*slot).value;
    }
    void clear() { states_.clear(); }

private:
    struct Slot {
        virtual ~Slot() = default;
    };
    template <typename State>
    struct Holder : Slot {
        State value{};
    };
    std::unordered_map<std::type_index, std::unique_ptr<Slot>> states_;
};

}  // namespace calyx
