#pragma once
// Locating the data files that the loaders read: the exact name first, then a
// case-insensitive match of the last component in the same folder.

#include <string>

#include "core/DataFile.h"

namespace calyx {

// The file of a folder to read: the exact name, else a case-insensitive match, else the
// exact name (whose opening then fails).
inline std::string dataFileIn(const std::string &folder, const std::string &name) {
    if (auto found = findFile(folder, name)) return *found;
    return joinPath(folder, name);
}

// The same for a full path; both '/' and '\' separate its folder from its name.
inline std::string dataFileAt(const std::string &path) {
    const auto cut = path.find_last_of("/\\");
    if (cut == std::string::npos) return dataFileIn("", path);
    if (cut + 1 == path.size()) return path;
    return dataFileIn(path.substr(0, cut == 0 ? 1 : cut), path.substr(cut + 1));
}

}  // namespace calyx
