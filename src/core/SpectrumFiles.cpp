/*
 * Converts spectrum, owner and attenuation tables to and from data files, with a pure text layer
 * under a file layer. The read and write functions work on strings alone and match items purely by
 * position, so each pair must keep the same item order. The Load and Save procedures add paths,
 * file access and error reporting around them. A load builds its result aside and stores it after
 * the last item has parsed, so a Fault midway leaves no half-read table. Failures surface as a
 * Status, a message box or a Fault passed to the caller, depending on the procedure.
 */
#include "core/SpectrumFiles.h"

#include <new>

#include "core/DataFile.h"
#include "core/DataPaths.h"
#include "core/Program.h"

namespace calyx {

namespace {

using analysed::kFirst;
using analysed::kLast;

std::string defaultSpectraPath(const Program &p) {
    return p.design.DefaultSpectraPath.empty() ? joinPath(p.folder, "DEFSPEC.DAT")
                                               : p.design.DefaultSpectraPath;
}

// Without a message service the text is dropped, so callers can run with null services.
void showCritical(const Program &p, const std::string &text) {
    if (p.services.messages) p.services.messages->critical(text, "File Error");
}

}  // namespace

// ---- DEFSPEC.DAT --------------------------------------------------------------------------

DefaultShapes readDefaultSpectra(const std::string &content, const DefaultShapes &start) {
    DataReader r(content);
    // Starting from the caller's shapes keeps whatever they hold outside bands 22..39, which the
    // file does not carry.
    DefaultShapes s = start;
    // The file runs band by band, not shape by shape: six values for band 22, then six for band
    // 23, up to band 39, 108 numbers in all.
    for (int n = kFirst; n <= kLast; ++n) {
        s.CeilingCACShape(n) = r.readSingle();
        s.PanelSTCShape(n) = r.readSingle();
        s.WallSTCShape(n) = r.readSingle();
        s.MineralNRCShape(n) = r.readSingle();
        s.FiberglassNRCShape(n) = r.readSingle();
        s.PanelNRCShape(n) = r.readSingle();
    }
    return s;
}

std::string writeDefaultSpectra(const DefaultShapes &s) {
    DataWriter w;
    for (int n = kFirst; n <= kLast; ++n) {
        w.item(s.CeilingCACShape(n)).item(s.PanelSTCShape(n)).item(s.WallSTCShape(n));
        w.item(s.MineralNRCShape(n)).item(s.FiberglassNRCShape(n)).item(s.PanelNRCShape(n)).endLine();
    }
    return w.str();
}

void LoadDefaultSpectra(Program &p, Integer &Status) {
    Status = 0;
    try {
        // p.shapes is both the starting value and the target; it is assigned only once the reader
        // has returned, so a Fault keeps the old shapes.
        p.shapes = memoryChecked([&] {
            return readDefaultSpectra(readWholeFile(dataFileAt(defaultSpectraPath(p)), kMaxSmallFileBytes), p.shapes);
        });
    } catch (const Fault &) {
        Status = -1;
    }
}

void SaveDefaultSpectra(Program &p) {
    try {
        // The whole text is built before writeFileAtomically is entered, so a Fault while
        // formatting never reaches the file.
        memoryChecked([&] { writeFileAtomically(defaultSpectraPath(p), writeDefaultSpectra(p.shapes)); });
    } catch (const Fault &) {
        showCritical(p, "The default spectrum database DEFSPEC.DAT could not be saved.");
    }
}

// ---- SPECDATA.DAT -------------------------------------------------------------------------

MaskingSpectra readMaskingSpectra(const std::string &content, const MaskingSpectra &start) {
    DataReader r(content);
    MaskingSpectra m = start;
    // Slot 0 pairs its name with SpecBackground rather than with a SpecLevel entry, which is why
    // it is read ahead of the loop over slots 1 to 20.
    m.SpecName(0) = r.readString();
    for (int n = kFirst; n <= kLast; ++n) m.SpecBackground(n) = r.readSingle();
    for (int i = 1; i <= 20; ++i) {
        m.SpecName(i) = r.readString();
        for (int n = kFirst; n <= kLast; ++n) m.SpecLevel(i)(n) = r.readSingle();
    }
    return m;
}

std::string writeMaskingSpectra(const MaskingSpectra &m) {
    // One line per spectrum, a name and then 18 levels: the background first, then the 20 slots in
    // order, 21 lines in all. Free slots are written too, since the reader expects every one.
    DataWriter w;
    w.item(m.SpecName(0));
    for (int n = kFirst; n <= kLast; ++n) w.item(m.SpecBackground(n));
    w.endLine();
    for (int i = 1; i <= 20; ++i) {
        w.item(m.SpecName(i));
        for (int n = kFirst; n <= kLast; ++n) w.item(m.SpecLevel(i)(n));
        w.endLine();
    }
    return w.str();
}

void LoadMaskingSpectra(Program &p, const std::string &Folder, Integer &Status) {
    Status = 0;
    try {
        p.maskingSpectra = memoryChecked([&] {
            return readMaskingSpectra(readWholeFile(dataFileIn(Folder, "SPECDATA.DAT"), kMaxSmallFileBytes),
                                      p.maskingSpectra);
        });
    } catch (const Fault &) {
        showCritical(p, "The masking data file SPECDATA.DAT was not found in this directory or is "
                        "corrupted.  Program will end.");
        Status = -1;
    }
}

void SaveMaskingSpectra(Program &p) {
    try {
        memoryChecked([&] {
            writeFileAtomically(joinPath(p.folder, "SPECDATA.DAT"), writeMaskingSpectra(p.maskingSpectra));
        });
    } catch (const Fault &) {
        showCritical(p, "The file SPECDATA.DAT could not be saved. The drive or directory may be in error.");
    }
}

// ---- DNAME.DAT ----------------------------------------------------------------------------

OwnerRecord readOwnerData(const std::string &content) {
    DataReader r(content);
    OwnerRecord o;
    for (int i = 1; i <= 8; ++i) o(i) = r.readString();
    return o;
}

std::string writeOwnerData(const OwnerRecord &o) {
    DataWriter w;
    for (int i = 1; i <= 8; ++i) w.item(o(i));
    w.endLine();
    return w.str();
}

void LoadOwnerData(Program &p, const std::string &Folder, Integer &Status) {
    Status = 0;
    try {
        p.OwnerInfo = memoryChecked(
            [&] { return readOwnerData(readWholeFile(dataFileIn(Folder, "DNAME.DAT"), kMaxSmallFileBytes)); });
    } catch (const Fault &) {
        Status = -1;
    }
}

void SaveOwnerData(const Program &p, const std::string &Folder) {
    // No catch here, unlike the spectrum saves: a Fault goes on to the caller.
    memoryChecked([&] { writeFileAtomically(joinPath(Folder, "DNAME.DAT"), writeOwnerData(p.OwnerInfo)); });
}

// ---- SOURCE.DAT ---------------------------------------------------------------------------

void readSourceData(const std::string &content, Integer &Count, TestSpectra &Spectra) {
    DataReader r(content);
    const Integer count = r.readInteger();
    // The count says how many spectra follow and indexes them: it must fit the ten tests.
    if (count < 0 || count > kMaxTests) raise(FaultCode::SubscriptRange);
    // Filling a copy keeps Spectra unchanged if an item fails, and lets spectra beyond count keep
    // their earlier values. With a count of 3, tests 4 to 10 stay as they were.
    TestSpectra s = Spectra;
    for (int i = 1; i <= count; ++i)
        for (int n = kFirst; n <= kLast; ++n) s(i)(n) = r.readSingle();
    // Both outputs are set last, after every read that can raise, so Count and Spectra always
    // change together.
    Count = count;
    Spectra = s;
}

std::string writeSourceData(Integer Count, const TestSpectra &Spectra) {
    // Checked before any formatting, because Count also indexes Spectra and the reader refuses the
    // same range.
    if (Count < 0 || Count > kMaxTests) raise(FaultCode::SubscriptRange);
    DataWriter w;
    w.item(Count).endLine();
    for (int i = 1; i <= Count; ++i) {
        for (int n = kFirst; n <= kLast; ++n) w.item(Spectra(i)(n));
        w.endLine();
    }
    return w.str();
}

void LoadSourceData(const std::string &Folder, Integer &Count, TestSpectra &Spectra, Integer &Status) {
    Status = 0;
    try {
        memoryChecked([&] {
            readSourceData(readWholeFile(dataFileIn(Folder, "SOURCE.DAT"), kMaxSmallFileBytes), Count, Spectra);
        });
    } catch (const Fault &) {
        Status = -1;
    }
}

void SaveSourceData(const std::string &Folder, Integer Count, const TestSpectra &Spectra) {
    memoryChecked([&] { writeFileAtomically(joinPath(Folder, "SOURCE.DAT"), writeSourceData(Count, Spectra)); });
}

// ---- TLDATA.DAT / TLTEMP.DAT --------------------------------------------------------------

TLFile readTLData(const std::string &content, const TLFile &start) {
    DataReader r(content);
    TLFile t = start;
    int i = 0;
    // The file holds no record count, so records are read until the end. The end is tested after a
    // record, not before, so an empty file fails on its first number instead of giving an empty
    // store.
    for (;;) {
        // Reached only when more data follows the previous record: a file of exactly 100 records
        // leaves through the break below, while a 101st raises here before it can index past the
        // arrays.
        if (i == kMaxTLRecords) raise(FaultCode::SubscriptRange);
        ++i;
        t.TLFileOverall(i) = r.readSingle();
        for (int n = kFirst; n <= kLast; ++n) t.TLFileBand(i)(n) = r.readSingle();
        if (r.atEnd()) break;
    }
    // Records above the new count still hold what start had there; TLFileCount alone tells which
    // ones are valid.
    t.TLFileCount = static_cast<Integer>(i);
    return t;
}

std::string writeTLData(const TLFile &t) {
    if (t.TLFileCount < 0 || t.TLFileCount > kMaxTLRecords) raise(FaultCode::SubscriptRange);
    DataWriter w;
    for (int i = 1; i <= t.TLFileCount; ++i) {
        w.item(t.TLFileOverall(i));
        for (int n = kFirst; n <= kLast; ++n) w.item(t.TLFileBand(i)(n));
        w.endLine();
    }
    return w.str();
}

void LoadTLData(Program &p, Integer &Status) {
    Status = 0;
    // Finding, reading and parsing are separate steps because each failure means a different
    // Status: 1 lets a caller treat the store as absent, 2 says that one exists but is unusable.
    const auto found = findFile(p.folder, "TLDATA.DAT");
    if (!found) {
        // No store yet: it holds no records.
        p.tlFile.TLFileCount = 0;
        Status = 1;
        return;
    }
    std::string content;
    try {
        content = readWholeFile(*found, kMaxSmallFileBytes);
    } catch (const Fault &f) {
        // A file too large for the store, or one that does not fit in memory, opened but
        // cannot be read: it is not taken for a missing store that a save may start afresh.
        p.tlFile.TLFileCount = 0;
        Status = f.code() == FaultCode::FileTooLarge || f.code() == FaultCode::OutOfMemory ? 2 : 1;
        return;
    }
    try {
        // On a parse failure the assignment never happens, so the old records remain in memory,
        // but the zero count below hides them.
        p.tlFile = memoryChecked([&] { return readTLData(content, p.tlFile); });
    } catch (const Fault &) {
        p.tlFile.TLFileCount = 0;
        Status = 2;
    }
}

void SaveTLTemp(const Program &p) {
    // First half of a two-step save: the full store goes to TLTEMP.DAT while TLDATA.DAT stays
    // untouched, and ReplaceTLData then swaps it in. Call them in that order, and the second only
    // if this one raised nothing.
    memoryChecked([&] { writeFileAtomically(joinPath(p.folder, "TLTEMP.DAT"), writeTLData(p.tlFile)); });
}

void ReplaceTLData(const Program &p) {
    const std::string from = joinPath(p.folder, "TLTEMP.DAT");
    const std::string to = joinPath(p.folder, "TLDATA.DAT");
    replaceFile(from, to);
}

}  // namespace calyx
