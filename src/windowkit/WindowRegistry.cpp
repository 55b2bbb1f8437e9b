/*
 * Keeps window factories with their sizes in one map and menu handlers in another, so the same
 * name may stand in both. Adding under a name already present replaces the earlier entry. Lookups
 * go through find, so asking for an unknown name never adds an entry.
 */
#include "windowkit/WindowRegistry.h"

namespace calyx {

void WindowRegistry::add(const std::string &window, WindowFactory factory, TwipsSize size) {
    windows_[window] = Entry{std::move(factory), size};
}

QWidget *WindowRegistry::make(const std::string &window, Program &program) const {
    const auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : it->second.factory(program);
}

TwipsSize WindowRegistry::size(const std::string &window) const {
    const auto it = windows_.find(window);
    // A zero size has two causes: the name is unknown, or its window was added without a size.
    return it == windows_.end() ? TwipsSize{} : it->second.size;
}

std::vector<std::string> WindowRegistry::names() const {
    std::vector<std::string> all;
    for (const auto &[name, entry] : windows_) all.push_back(name);
    return all;
}

void WindowRegistry::addHandler(const std::string &item, MenuHandler handler) {
    handlers_[item] = std::move(handler);
}

bool WindowRegistry::runHandler(const std::string &item) const {
    const auto it = handlers_.find(item);
    if (it == handlers_.end()) return false;
    // A copy: the handler may replace itself while it runs.
    const MenuHandler handler = it->second;
    handler();
    return true;
}

}  // namespace calyx
