#include "databases/ImportFiles.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "core/DataFile.h"
#include "core/Databases.h"
#include "core/Fault.h"
#include "core/Program.h"
#include "core/SpectrumFiles.h"
#include "core/Utilities.h"

namespace calyx {

namespace fs = std::filesystem;

namespace {

const ImportBox kBoxes[9] = {
    {},
    {"Ceilings - 1 Octave Band", "CEIL30.DAT", "1 octave ceiling"},
    {"Ceilings - 1/3 Octave Band", "CEIL31.DAT", "1/3 octave ceiling"},
    {"Walls", "WALL30.DAT", "wall"},
    {"Furniture Systems", "FURN30.DAT", "furniture"},
    {"Masking Costs", "MASK30.DAT", "masking cost"},
    {"Your Company ID", "DNAME.DAT", "your ID"},
    {"Fixed Masking Spectra", "SPECDATA.DAT", "fixed masking spectra"},
    {"Equalization Test Source", "SOURCE.DAT", "test source"},
};

fs::path canonicalOr(const std::string &path) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::path(path), ec);
    if (ec) p = fs::path(path).lexically_normal();
    std::string s = p.string();
    while (s.size() > 1 && (s.back() == '/' || s.back() == '\\')) s.pop_back();
    return fs::path(s);
}

// Runs box k's loader on a folder into the given program's tables.
bool load(Program &p, int box, const std::string &folder, Integer &Count, TestSpectra &Spectra) {
    Integer status = 0;
    switch (box) {
    case 1: LoadCeilingDB(p.databases, folder, status); break;
    case 2: LoadCeiling13DB(p.databases, folder, status); break;
    case 3: LoadWallDB(p.databases, folder, status); break;
    case 4: LoadFurnitureDB(p.databases, folder, status); break;
    case 5: LoadMaskingPrices(p.databases, folder, status); break;
    case 6: LoadOwnerData(p, folder, status); break;
    case 7: LoadMaskingSpectra(p, folder, status); break;
    case 8: LoadSourceData(folder, Count, Spectra, status); break;
    default: raise(FaultCode::SubscriptRange);
    }
    return status == 0;
}

// Whether a folder holds an entry of a name, matched as data files are (exactly, else in any
// case), of any kind: a folder or a link that leads nowhere counts, since a file of that name
// could not be written beside it. A folder that cannot be listed is taken to hold one.
bool hasEntryNamed(const std::string &folder, const std::string &name) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(joinPath(folder, name), ec))) return true;
    const std::string wanted = upperCase(name);
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (upperCase(it->path().filename().string()) == wanted) return true;
    return static_cast<bool>(ec);
}

}  // namespace

const ImportBox &importBox(int box) {
    if (box < 1 || box > 8) raise(FaultCode::SubscriptRange);
    return kBoxes[box];
}

bool sameFolder(const std::string &a, const std::string &b) { return canonicalOr(a) == canonicalOr(b); }

std::string chosenFolder(const std::string &path) {
    std::string s = path;
    while (s.size() > 1 && (s.back() == '/' || s.back() == '\\')) s.pop_back();
    return s;
}

bool testLoad(int box, const std::string &folder, Messages *messages) {
    // Scratch tables: a listing never touches what the program works with.
    auto scratch = std::make_unique<Program>();
    scratch->services.messages = messages;
    Integer count = 0;
    auto spectra = std::make_unique<TestSpectra>();
    return load(*scratch, box, folder, count, *spectra);
}

bool reloadImported(Program &program, int box, Integer &Count, TestSpectra &Spectra) {
    // The test-source file is written only once spectra are stored: until then there is
    // nothing to reload, which is no failure.
    if (box == 8 && !hasEntryNamed(program.folder, importBox(box).file)) return true;
    return load(program, box, program.folder, Count, Spectra);
}

bool copyImportFile(int box, const std::string &fromFolder, const std::string &programFolder) {
    const char *name = importBox(box).file;
    const auto source = findFile(fromFolder, name);
    if (!source) raise(FaultCode::FileNotFound);
    const std::string target = joinPath(programFolder, name);
    std::error_code ec;
    if (fs::exists(target, ec) && fs::equivalent(*source, target, ec)) return false;  // never onto itself
    writeFileAtomically(target, readWholeFile(*source));
    return true;
}

std::string importedNote(int count) {
    if (count == 0) return "No files have been imported.";
    return " " + std::to_string(count) + (count == 1 ? " file has been imported." : " files have been imported.");
}

std::string failedImportList(const std::array<bool, 9> &failed) {
    std::string list;
    for (int k = 1; k <= 8; ++k) {
        if (!failed[static_cast<std::size_t>(k)]) continue;
        if (!list.empty()) list += ", ";
        list += kBoxes[k].failName;
    }
    return list;
}

std::vector<std::string> designFilesIn(const std::string &folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string name = it->path().filename().string();
        if (name.size() > 4 && upperCase(name.substr(name.size() - 4)) == ".DSG") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace calyx
