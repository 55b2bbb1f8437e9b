/*
 * Loads and saves the default factors as one text file of items in a fixed order. Loading finds
 * the file, reads it whole, parses it into a copy of program.defaults and moves the copy in at the
 * end; saving formats the factors in memory and replaces the file. parseDefaultData and
 * formatDefaultData mirror each other: items have no names, so a factor added or moved in one must
 * be added or moved at the same place in the other.
 */
#include "core/DefaultData.h"

#include <optional>

#include "core/DataFile.h"
#include "core/Fault.h"
#include "core/Program.h"

namespace calyx {

namespace {

// The file named by a full path, found as written or with its name in any case.
std::optional<std::string> locate(const std::string &path) {
    if (path.empty()) return std::nullopt;
    const auto slash = path.find_last_of("/\\");
    // A bare file name is looked for in the current folder. Otherwise the last separator of either
    // kind splits the path, so "\ZIDE95.DAT" at the end works like "/ZIDE95.DAT".
    if (slash == std::string::npos) return findFile(".", path);
    return findFile(path.substr(0, slash), path.substr(slash + 1));
}

// The same path with its file name joined by '/', whichever separator it was written with
// (the path is the program folder followed by "\ZIDE95.DAT").
std::string savePath(const std::string &path) {
    const auto slash = path.find_last_of("/\\");
    // The last separator decides. "/app\ZIDE95.DAT" splits into "/app" and "ZIDE95.DAT"; left as
    // it stands, a system that takes '\' as an ordinary character would see a single file name
    // "app\ZIDE95.DAT".
    if (slash == std::string::npos || path[slash] == '/') return path;
    return joinPath(path.substr(0, slash), path.substr(slash + 1));
}

}  // namespace

// Writes into f item by item, so a Fault half-way leaves f partly overwritten; a caller that needs
// the old values must pass a copy.
void parseDefaultData(const std::string &content, DefaultFactors &f) {
    DataReader r(content);
    // Line 1
    f.DefaultTalkerX = r.readInteger();
    f.DefaultTalkerY = r.readInteger();
    f.DefaultTalkerHeight = r.readInteger();
    f.DefaultListenerX = r.readInteger();
    f.DefaultListenerY = r.readInteger();
    f.DefaultListenerHeight = r.readInteger();
    f.DefaultTalkerWidth = r.readInteger();
    f.DefaultListenerWidth = r.readInteger();
    f.DefaultTalkerLength = r.readInteger();
    f.DefaultListenerLength = r.readInteger();
    f.PrintScale = r.readSingle();
    // Line 2
    f.DefaultHallWidth = r.readInteger();
    f.DefaultSittingHeight = r.readInteger();
    f.DefaultStandingHeight = r.readInteger();
    f.DefaultPanelHeight = r.readInteger();
    f.DefaultSuspendedHeight = r.readInteger();
    f.DefaultStructuralHeight = r.readInteger();
    f.WordFolder = r.readString();
    // Line 3: each acceptable level before its unacceptable one.
    f.DefaultTalkerDoorDistance = r.readInteger();
    f.DefaultListenerDoorDistance = r.readInteger();
    f.OpenAcceptableLevel = r.readInteger();
    f.OpenUnacceptableLevel = r.readInteger();
    f.ClosedAcceptableLevel = r.readInteger();
    f.ClosedUnacceptableLevel = r.readInteger();
    f.DistractionPI = r.readInteger();
    f.NoNegativeCeilings = r.readInteger();
    f.NoNegativeFurniture = r.readInteger();
    // Line 4
    f.PanelNRCPrice = r.readSingle();
    f.PanelHeightPrice = r.readSingle();
    f.WallPanelPrice = r.readSingle();
    f.WallMultiplier = r.readSingle();
    f.CeilingMultiplier = r.readSingle();
    // Line 5
    f.ClearPanelPrice = r.readSingle();
    f.CarpetPrices(1) = r.readSingle();
    f.CarpetPrices(2) = r.readSingle();
    for (int i = 1; i <= 4; ++i) f.PanelWidthPrice(i) = r.readSingle();
    f.WallSTCPrice = r.readSingle();
    f.PanelSTCPrice = r.readSingle();
    f.CarpetNRCPrice = r.readSingle();
    // Lines 6 to 10
    f.BaudRate = r.readString();
    f.CACDegradation = r.readInteger();
    f.STCDegradation = r.readInteger();
    f.PortNumber = r.readInteger();
    f.QuickSpectrumChoice = r.readInteger();
    f.QuickGoalKind = r.readInteger();
    // Lines 11 and 12
    for (int n = 22; n <= 39; ++n) f.QuickSpectrum(n) = r.readSingle();

    // Derived prices per square foot, and the quick-analysis choices brought into range.
    for (int i = 1; i <= 2; ++i)
        f.CarpetPricesSqFt(i) = toSingle(roundHalfEven(f.CarpetPrices(i) / 9.0f, 2));
    // Choices out of range are replaced, not rejected: 20 is kept, 0 and 21 become 2. The load
    // still succeeds, and a later save writes the replaced value.
    if (f.QuickSpectrumChoice < 1 || f.QuickSpectrumChoice > 20) f.QuickSpectrumChoice = 2;
    if (f.QuickGoalKind < 1 || f.QuickGoalKind > 2) f.QuickGoalKind = 1;
}

// CarpetPricesSqFt is not written, because parseDefaultData derives it from CarpetPrices: 18 in
// the file gives 18 / 9 = 2.
std::string formatDefaultData(const DefaultFactors &f) {
    DataWriter w;
    w.item(f.DefaultTalkerX).item(f.DefaultTalkerY).item(f.DefaultTalkerHeight);
    w.item(f.DefaultListenerX).item(f.DefaultListenerY).item(f.DefaultListenerHeight);
    w.item(f.DefaultTalkerWidth).item(f.DefaultListenerWidth);
    w.item(f.DefaultTalkerLength).item(f.DefaultListenerLength).item(f.PrintScale).endLine();
    w.item(f.DefaultHallWidth).item(f.DefaultSittingHeight).item(f.DefaultStandingHeight);
    w.item(f.DefaultPanelHeight).item(f.DefaultSuspendedHeight).item(f.DefaultStructuralHeight);
    w.item(f.WordFolder).endLine();
    w.item(f.DefaultTalkerDoorDistance).item(f.DefaultListenerDoorDistance);
    w.item(f.OpenAcceptableLevel).item(f.OpenUnacceptableLevel);
    w.item(f.ClosedAcceptableLevel).item(f.ClosedUnacceptableLevel);
    w.item(f.DistractionPI).item(f.NoNegativeCeilings).item(f.NoNegativeFurniture).endLine();
    w.item(f.PanelNRCPrice).item(f.PanelHeightPrice).item(f.WallPanelPrice);
    w.item(f.WallMultiplier).item(f.CeilingMultiplier).endLine();
    w.item(f.ClearPanelPrice).item(f.CarpetPrices(1)).item(f.CarpetPrices(2));
    for (int i = 1; i <= 4; ++i) w.item(f.PanelWidthPrice(i));
    w.item(f.WallSTCPrice).item(f.PanelSTCPrice).item(f.CarpetNRCPrice).endLine();
    w.item(f.BaudRate).endLine();
    w.item(f.CACDegradation).item(f.STCDegradation).endLine();
    w.item(f.PortNumber).endLine();
    w.item(f.QuickSpectrumChoice).endLine();
    w.item(f.QuickGoalKind).endLine();
    // The spectrum is split into 22 to 30 and 31 to 39, nine values a line; the parser reads the
    // 18 values in one loop.
    for (int n = 22; n <= 30; ++n) w.item(f.QuickSpectrum(n));
    w.endLine();
    for (int n = 31; n <= 39; ++n) w.item(f.QuickSpectrum(n));
    w.endLine();
    return w.str();
}

void LoadDefaultData(Program &program, int16_t &Status) {
    Status = 0;
    std::string content;
    try {
        const auto path = locate(program.design.DefaultDataPath);
        if (!path) {
            Status = 1;
            return;
        }
        content = readWholeFile(*path, kMaxSmallFileBytes);
    } catch (const Fault &f) {
        // Too large for the file or for memory: it opened, but cannot be read.
        Status = f.code() == FaultCode::FileTooLarge || f.code() == FaultCode::OutOfMemory ? 2 : 1;
        return;
    }
    // Read into a copy, so that a file that fails part-way leaves the factors as they were.
    try {
        memoryChecked([&] {
            // The copy starts from the current factors, so a field that the file does not carry
            // keeps its value. The move back into program.defaults is reached after a complete
            // parse.
            DefaultFactors read = program.defaults;
            parseDefaultData(content, read);
            program.defaults = std::move(read);
        });
    } catch (const Fault &) {
        // The file was opened and read by now, so a Fault from parsing counts as 2, not 1.
        Status = 2;
    }
}

void SaveDefaultData(Program &program, int16_t &Status) {
    Status = 0;
    try {
        memoryChecked([&] {
            // savePath does no lookup by case, so the file is written under the name in
            // DefaultDataPath even when loading matched another spelling.
            writeFileAtomically(savePath(program.design.DefaultDataPath), formatDefaultData(program.defaults));
        });
    } catch (const Fault &f) {
        // The Fault ends here. Status is set before the box is shown, so the caller learns of the
        // failure without a message service too.
        Status = -1;
        if (program.services.messages) {
            program.services.messages->critical(
                f.description() + " occurred in Module SaveDefaultData.", "File Error");
        }
    }
}

}  // namespace calyx
