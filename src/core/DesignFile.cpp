/*
 * Turns the design record into the text of a design file and back, and tells whether the design
 * differs from the text last noted. One templated list of items serves both directions: run with
 * ItemWriter it emits the record, run with ItemReader it fills it, so the order of the calls is
 * the file format. Loading reads into a copy and replaces p.design only at the end, while saving
 * builds the whole text before it touches the disk. Program::designOnFile links the two: a save or
 * load sets it, and designChanged compares a freshly written text with it.
 */
#include "core/DesignFile.h"

#include <exception>
#include <new>

#include "core/DataFile.h"
#include "core/DataPaths.h"
#include "core/Program.h"
#include "core/Utilities.h"

namespace calyx {

namespace {

using analysed::kFirst;
using analysed::kLast;

// One pass over the items of a design file, in file order, either writing them from a record
// or reading them into it. `code` items are numbers that later serve as an index, a count or
// a code: the reader checks their range.
class ItemWriter {
public:
    void I(const Integer &v) { w_.item(v); }
    // The bounds are ignored when writing; only the reader enforces them, so both classes need the
    // same signature for the shared templates.
    void code(const Integer &v, int, int) { w_.item(v); }
    void L(const Long &v) { w_.item(v); }
    void S(const Single &v) { w_.item(v); }
    void B(const bool &v) { w_.item(v); }
    void T(const std::string &v) { w_.item(v); }
    // Spare items hold a place in the line with a zero, false or empty value, so the items after
    // them keep their positions.
    void spareI() { w_.item(Integer{0}); }
    void spareS() { w_.item(Single{0}); }
    void spareB() { w_.item(false); }
    void spareT() { w_.item(std::string()); }
    void eol() { w_.endLine(); }
    std::string text() const { return w_.str(); }

private:
    DataWriter w_;
};

// Offers the same member names as ItemWriter, but takes references it can fill. A fault from the
// DataReader passes straight through and leaves the items read so far in the record.
class ItemReader {
public:
    explicit ItemReader(const std::string &content) : r_(content) {}
    void I(Integer &v) { v = r_.readInteger(); }
    // Checks the value before storing it, so a refused item leaves v as it was. With bounds 0 to
    // 8, a stored 9 raises SubscriptRange and 8 is accepted.
    void code(Integer &v, int lo, int hi) {
        const Integer x = r_.readInteger();
        if (x < lo || x > hi) raise(FaultCode::SubscriptRange);
        v = x;
    }
    void L(Long &v) { v = r_.readLong(); }
    void S(Single &v) { v = r_.readSingle(); }
    void B(bool &v) { v = r_.readBoolean(); }
    void T(std::string &v) { v = r_.readString(); }
    // The value is thrown away, but the item must still be read, or each later item would land in
    // the wrong member.
    void spareI() { r_.readInteger(); }
    void spareS() { r_.readSingle(); }
    void spareB() { r_.readBoolean(); }
    void spareT() { r_.readString(); }
    // Line ends have no step of their own in reading: items are taken purely in sequence.
    void eol() {}

private:
    DataReader r_;
};

// Lowest record number a product index may hold is unbounded below (0 or less means none).
constexpr int kNoIndexFloor = -32768;

// Rec is deduced as a const DesignRecord when writing and a mutable one when reading, so one body
// serves both. A change to the order, type or number of items here changes both file layouts,
// since the older one starts with these lines too.
template <typename IO, typename Rec>
void headerLines1to15(IO &io, Rec &d) {
    for (int i = 1; i <= 9; ++i) io.T(d.ClientInfo(i));
    io.eol();
    // 2
    io.L(d.TalkerX); io.L(d.TalkerY); io.L(d.TalkerHeight);
    io.L(d.ListenerX); io.L(d.ListenerY); io.L(d.ListenerHeight);
    io.code(d.TalkerFacing, 0, 8);
    io.S(d.ClosedArea); io.S(d.OpenArea); io.S(d.TotalArea);
    io.S(d.DesignCost); io.S(d.OpenAreaCost); io.S(d.ClosedAreaCost);
    io.eol();
    // 3: talker left, talker rear, talker right, separating, listener left, rear, right
    io.I(d.TalkerLeftPanelHeight); io.I(d.TalkerRearPanelHeight); io.I(d.TalkerRightPanelHeight);
    io.I(d.SeparatingPanelHeight); io.I(d.ListenerLeftPanelHeight);
    io.I(d.ListenerRearPanelHeight); io.I(d.ListenerRightPanelHeight);
    io.L(d.SuspendedHeight); io.L(d.StructuralHeight);
    io.eol();
    // 4
    io.I(d.TalkerLeftClearHeight); io.I(d.TalkerRearClearHeight); io.I(d.TalkerRightClearHeight);
    io.I(d.SeparatingClearHeight); io.I(d.ListenerLeftClearHeight);
    io.I(d.ListenerRearClearHeight); io.I(d.ListenerRightClearHeight);
    io.eol();
    // 5
    io.code(d.OfficeType, 0, 12); io.code(d.LightType, 0, 3);
    io.I(d.TalkerLength); io.I(d.ListenerLength); io.I(d.TalkerWidth); io.I(d.ListenerWidth);
    io.I(d.HallWallPosition);
    io.L(d.LeftGapWidth); io.L(d.RightGapWidth);
    io.I(d.TalkerDoorDistance); io.I(d.ListenerDoorDistance); io.I(d.LightX); io.I(d.LightY);
    io.eol();
    // 6
    io.I(d.TalkerGrilleX); io.I(d.TalkerGrilleY); io.I(d.ListenerGrilleX); io.I(d.ListenerGrilleY);
    io.code(d.CriticalPath, 0, 46);
    for (int i = 0; i < 4; ++i) io.spareI();
    io.eol();
    // 7
    io.code(d.CeilingIndex, kNoIndexFloor, 400); io.T(d.CeilingMaker); io.T(d.CeilingProduct);
    io.S(d.CeilingCost); io.S(d.CeilingNRC); io.I(d.CeilingCAC);
    // The lower bound is the smallest 16-bit Integer, so only the limit of 400 can refuse an
    // index; zero and negative values pass as "none".
    io.code(d.PanelIndex, kNoIndexFloor, 400); io.T(d.PanelMaker); io.T(d.PanelProduct);
    io.S(d.PanelCost); io.S(d.PanelNRC); io.I(d.PanelSTC);
    io.eol();
    // 8
    io.code(d.WallIndex, kNoIndexFloor, 400); io.T(d.WallMaker); io.T(d.WallProduct);
    io.S(d.WallCost); io.S(d.WallNRC); io.I(d.WallSTC); io.code(d.CarpetType, 0, 3);
    io.S(d.CarpetCost); io.S(d.CarpetNRC); io.S(d.MaskingPrice); io.S(d.ClearPanelPrice);
    io.eol();
    // 9
    io.S(d.ModelBackgroundLevel); io.S(d.ModelMaskingLevel); io.I(d.PrivacyIndex);
    io.S(d.ModelAIGoal); io.I(d.ModelLevelGoal); io.code(d.ListenerFacing, 0, 8); io.spareI();
    io.S(d.ZwickerLoudness); io.S(d.ReservedRating);
    io.T(d.RCRating); io.T(d.NCBRating); io.T(d.NC40Rating); io.I(d.EffectiveSpeechLoss);
    io.eol();
    // 10
    io.code(d.TalkerLeftKind, 0, 4); io.code(d.TalkerRearKind, 0, 4); io.code(d.TalkerRightKind, 0, 4);
    io.code(d.SeparatingKind, 0, 4); io.code(d.ListenerLeftKind, 0, 4);
    io.code(d.ListenerRearKind, 0, 4); io.code(d.ListenerRightKind, 0, 4);
    io.code(d.HallWall, 0, 1);
    io.eol();
    // 11
    io.code(d.ModelSpectrumChoice, 0, 20); io.code(d.ModelBackgroundKind, 0, 3);
    io.B(d.BookShelves); io.B(d.SuspendedCeiling); io.B(d.ClearPanels);
    io.code(d.ModelingStep, 0, 9); io.code(d.TalkerDoor, 0, 3); io.code(d.ListenerDoor, 0, 3);
    io.eol();
    // 12
    io.code(d.CeilingDataType, 0, 2);
    io.B(d.LeftSideGap); io.B(d.RightSideGap); io.B(d.Grilles); io.B(d.LightFixture);
    io.code(d.OfficeClass, 0, 6); io.code(d.ModelPrivacyGoal, 0, 5); io.code(d.ModelVoice, 0, 6);
    io.eol();
    // 13
    io.code(d.BoundingWalls, 0, 4);
    io.B(d.StructureHigh); io.B(d.WindowWalls(1)); io.B(d.WindowWalls(2)); io.B(d.WindowWalls(3));
    io.B(d.ListenerOpen);
    io.eol();
    // 14, 15
    for (int i = 1; i <= 5; ++i) io.I(d.ConditionPI(i));
    io.eol();
    for (int i = 1; i <= 5; ++i) io.S(d.ConditionCost(i));
    io.eol();
}

// Lines 16 to 24. The older layout has them too but takes neither ModelNIC nor line 20.
template <typename IO, typename Rec>
void headerLines16to24(IO &io, Rec &d, bool older) {
    // 16
    io.I(d.InitialPrivacyIndex);
    // Only the first four radii stand together; the fifth follows three other items at the end of
    // the line. Folding it into the loop would shift those items.
    for (int i = 1; i <= 4; ++i) io.I(d.DistractionRadius(i));
    io.I(d.ModelSpeechLoss); io.I(d.MeasNIC); io.I(d.MeasSpeechLoss); io.I(d.DistractionRadius(5));
    // The older layout has an item in this place but no ModelNIC, so it is skipped and the member
    // keeps the value it had before the import.
    if (older) io.spareI(); else io.I(d.ModelNIC);
    io.eol();
    // 17, 18
    for (int line = 0; line < 2; ++line) {
        for (int i = 0; i < 10; ++i) io.spareI();
        io.eol();
    }
    // 19
    io.T(d.NRRating);
    for (int i = 0; i < 9; ++i) io.spareT();
    io.eol();
    // 20
    if (older) {
        // Two spares stand in for the two levels, so either branch brings the line to ten items
        // with the eight spares below.
        io.spareS(); io.spareS();
    } else {
        io.S(d.ModelSpeechLevel); io.S(d.ModelWeightedMasking);
    }
    for (int i = 0; i < 8; ++i) io.spareS();
    io.eol();
    // 21
    io.B(d.TalkerOpen);
    for (int i = 0; i < 9; ++i) io.spareB();
    io.eol();
    // 22
    io.code(d.SourceTestCount, 0, 10); io.code(d.ReceivedTestCount, 0, 10);
    io.S(d.MeasAIGoal); io.I(d.MeasLevelGoal); io.code(d.MeasSpectrumChoice, 0, 20);
    io.S(d.MeasBackgroundLevel); io.S(d.MeasMaskingLevel);
    io.code(d.MaskTestCount, 0, 10); io.I(d.LowPassCorner); io.I(d.HighPassCorner);
    io.eol();
    // 23
    io.code(d.MeasurementStep, 0, 3); io.code(d.MeasVoice, 0, 6); io.code(d.MeasPrivacyGoal, 0, 5);
    io.code(d.MeasBackgroundKind, 0, 3); io.B(d.MeasOpenOffice);
    io.code(d.EqualizeMode, 0, 3); io.code(d.EqualizationStep, 0, 3); io.code(d.NICStep, 0, 2);
    io.code(d.NICSourceTestCount, 0, 10); io.code(d.NICReceivedTestCount, 0, 10);
    io.eol();
    // 24
    for (int i = 0; i < 4; ++i) io.spareB();
    for (int i = 0; i < 4; ++i) io.spareS();
    for (int i = 0; i < 2; ++i) io.spareI();
    io.eol();
}

// The eight surface spectra for one band, which both layouts store as a whole line.
template <typename IO, typename Rec>
void bandLineA(IO &io, Rec &d, int b) {
    io.S(d.LightReflLoss(b)); io.S(d.CeilingTL(b)); io.S(d.CeilingReflLoss(b)); io.S(d.PanelTL(b));
    io.S(d.PanelReflLoss(b)); io.S(d.WallTL(b)); io.S(d.WallReflLoss(b)); io.S(d.FloorReflLoss(b));
    io.eol();
}

// The five model spectra that end line B of either layout.
template <typename IO, typename Rec>
void modelSpectra(IO &io, Rec &d, int b) {
    io.S(d.ModelBackground(b)); io.S(d.ModelMasking(b)); io.S(d.ModelMaskingOctave(b));
    io.S(d.ModelSpeech(b)); io.S(d.ModelAttenuation(b));
    io.eol();
}

// One line of measured spectra for a band. The current layout puts it among the band's other
// lines, the older one in a separate block after the header.
template <typename IO, typename Rec>
void bandLineC(IO &io, Rec &d, int b) {
    io.S(d.MeasMasking(b)); io.S(d.MeasMaskingOctave(b)); io.S(d.MeasBackground(b));
    io.S(d.MeasSpeech(b)); io.S(d.MeasAttenuation(b)); io.S(d.EqFixed(b)); io.S(d.SourceAvg(b));
    io.S(d.ReceivedAvg(b)); io.S(d.EqFixedOctave(b));
    io.eol();
}

// Leaves the line open because the layouts end it differently: the current one adds two spares,
// the older one a single spare.
template <typename IO, typename Rec>
void testItems(IO &io, Rec &d, int k, int b) {
    io.S(d.SourceTest(k)(b)); io.S(d.ReceivedTest(k)(b)); io.S(d.MaskTest(k)(b));
    io.S(d.NICSourceTest(k)(b)); io.S(d.NICReceivedTest(k)(b));
}

// Each band takes 22 lines: three of spectra, two of spares, ten of tests and seven of clear
// panels. With 24 header lines and the 18 bands 22 to 39 that gives 24 + 18 * 22 = 420 lines.
template <typename IO, typename Rec>
void currentLayout(IO &io, Rec &d) {
    headerLines1to15(io, d);
    headerLines16to24(io, d, false);
    for (int b = kFirst; b <= kLast; ++b) {
        bandLineA(io, d, b);
        // These two averages open line B. The older layout keeps its single clear-panel spectrum
        // in the same two places, which is why modelSpectra covers only the rest of the line.
        io.S(d.NICSourceAvg(b)); io.S(d.NICReceivedAvg(b));
        modelSpectra(io, d, b);
        bandLineC(io, d, b);
        for (int i = 0; i < 10; ++i) io.spareI();
        io.eol();
        for (int i = 0; i < 10; ++i) io.spareS();
        io.eol();
        for (int k = 1; k <= 10; ++k) {
            testItems(io, d, k, b);
            io.spareS(); io.spareS();
            io.eol();
        }
        for (int k = 1; k <= 7; ++k) {
            io.S(d.ClearPanelTL(k)(b)); io.S(d.ClearPanelReflLoss(k)(b));
            io.spareS(); io.spareS();
            io.eol();
        }
    }
}

// Separates faults reported with the caller's "not found" text from those reported by their own
// description. A file over the size limit belongs to the first group.
bool cannotOpen(const Fault &f) {
    switch (f.code()) {
        case FaultCode::FileNotFound:
        case FaultCode::PathNotFound:
        case FaultCode::PermissionDenied:
        case FaultCode::DeviceIO:
        case FaultCode::FileTooLarge:
            return true;
        default:
            return false;
    }
}

// Without a message service the warning is dropped silently; callers still learn of the failure
// through their status.
void warn(Program &p, const std::string &text, const std::string &title) {
    if (p.services.messages) p.services.messages->warn(text, title);
}

// The wording is fixed, its number included, and does not tell where in the file reading stopped.
std::string retrievingMessage(const Fault &f, const std::string &Path) {
    return f.description() + " occurred on line 37 in retrieving " + Path + ".";
}

}  // namespace

// Besides producing the file, this text serves as the fingerprint for designChanged, so the same
// record must always give the same text.
std::string writeDesignFile(const DesignRecord &d) {
    ItemWriter w;
    currentLayout(w, d);
    return w.text();
}

void readDesignFile(const std::string &content, DesignRecord &d) {
    ItemReader r(content);
    currentLayout(r, d);
}

// The order differs from the current layout: 15 header lines, two lines for each of 18 bands, 9
// more header lines, 18 lines of measured spectra and 180 test lines, 258 in all. Members without
// an item here, such as ModelNIC and the NIC averages, are left as they were.
void readOldDesignFile(const std::string &content, DesignRecord &d) {
    ItemReader r(content);
    headerLines1to15(r, d);
    // Held aside until the end, because the file gives one value per band and the record wants
    // seven.
    BandSpectrum clearTL, clearRefl;
    for (int b = kFirst; b <= kLast; ++b) {
        bandLineA(r, d, b);
        r.S(clearTL(b));
        r.S(clearRefl(b));
        modelSpectra(r, d, b);
    }
    headerLines16to24(r, d, true);
    for (int b = kFirst; b <= kLast; ++b) bandLineC(r, d, b);
    // Tests run outermost here and bands innermost, the reverse of the current layout; swapping
    // the loops would mix up tests and bands.
    for (int k = 1; k <= 10; ++k) {
        for (int b = kFirst; b <= kLast; ++b) {
            testItems(r, d, k, b);
            r.spareS();
        }
    }
    // The older layout held one clear-panel spectrum for every surface.
    for (int b = kFirst; b <= kLast; ++b) {
        for (int k = 1; k <= 7; ++k) {
            d.ClearPanelTL(k)(b) = clearTL(b);
            d.ClearPanelReflLoss(k)(b) = clearRefl(b);
        }
    }
}

// Nine strings open both layouts, so the client can be read without knowing which layout the text
// has and without checking anything after them.
ClientRecord readClientHeader(const std::string &content) {
    DataReader r(content);
    ClientRecord client;
    for (int i = 1; i <= 9; ++i) client(i) = r.readString();
    return client;
}

// Given "jobs/plan.dsg" this returns "PLAN.DSG". A path without a separator is used whole, and one
// that ends in a separator gives an empty title.
std::string designFileTitle(const std::string &Path) {
    const auto cut = Path.find_last_of("/\\");
    return upperCase(cut == std::string::npos ? Path : Path.substr(cut + 1));
}

// The text is built before the assignment, so if building it throws, the previously noted text
// stays.
void noteDesignOnFile(Program &p) { p.designOnFile = writeDesignFile(p.design); }

// No design is written as an empty text: whatever the design holds differs from it.
void noteDesignFileGone(Program &p) { p.designOnFile = std::string(); }

// An unset designOnFile means nothing was noted and gives false, while an empty text means the
// file is gone and gives true. Members that are not written, such as LightHit or PageSpectrum,
// never count as a change.
bool designChanged(const Program &p) {
    if (!p.designOnFile) return false;
    try {
        return *p.designOnFile != writeDesignFile(p.design);
    } catch (const std::exception &) {
        // A design whose text cannot be built (a value that is not finite, memory that ran
        // out) is not the one on file: the question to save it is asked, and a save then
        // reports its own failure.
        return true;
    }
}

bool SaveDesignFile(Program &p, const std::string &Path, std::string &Title) {
    std::string text;
    try {
        // memoryChecked turns exhausted memory into a Fault, so the handler below covers it
        // together with write errors.
        memoryChecked([&] {
            text = writeDesignFile(p.design);
            writeFileAtomically(Path, text);
        });
    } catch (const Fault &f) {
        if (p.services.messages)
            p.services.messages->critical(f.description() + " occurred. File " + Path + " was not saved.",
                                          "File Error");
        return false;
    }
    // Reached only after the write succeeded, so a failed save leaves both the title and the noted
    // text alone.
    Title = designFileTitle(Path);
    // Keeps the very text that was written instead of building it a second time.
    p.designOnFile = std::move(text);
    return true;
}

namespace {
// Reads a design file of either layout into a copy of the record and replaces the record only
// when the whole file was read, so a failed load keeps the design that was open.
template <typename Reader>
bool loadDesignInto(Program &p, const std::string &Path, const std::string &missingText, Reader read,
                    Integer &Status) {
    Status = 0;
    std::string content;
    try {
        // The size limit bounds how much is read into memory; exceeding it is handled like a file
        // that cannot be opened.
        content = readWholeFile(dataFileAt(Path), kMaxDesignFileBytes);
    } catch (const Fault &f) {
        if (cannotOpen(f)) warn(p, missingText, " File Error");
        else warn(p, retrievingMessage(f, Path), "File Error");
        Status = -1;
        return false;
    }
    try {
        memoryChecked([&] {
            // Starting from the open design, not an empty record, is what lets members absent from
            // the file keep their values.
            DesignRecord loaded = p.design;
            read(content, loaded);
            // Must stay after read returns: a fault part-way then discards only the copy.
            p.design = std::move(loaded);
        });
    } catch (const Fault &f) {
        warn(p, retrievingMessage(f, Path), "File Error");
        Status = -1;
        return false;
    }
    return true;
}
}  // namespace

// The noted text is rebuilt from the loaded record, not taken from the file's content, so
// differences in number formatting or in spare items do not make a newly opened design count as
// changed.
void LoadDesignFile(Program &p, const std::string &Path, std::string &Title, Integer &Status) {
    if (loadDesignInto(p, Path, "File " + Path + " was not found.", readDesignFile, Status)) {
        Title = designFileTitle(Path);
        noteDesignOnFile(p);
    }
}

// Takes no title and notes nothing, so an imported design is still compared with whatever text was
// noted before it.
void ImportOldDesignFile(Program &p, const std::string &Path, Integer &Status) {
    loadDesignInto(p, Path, "The old file " + Path + " was not found.", readOldDesignFile, Status);
}

}  // namespace calyx
