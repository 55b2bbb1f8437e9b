#pragma once
// Masking spectra, default spectrum shapes, owner record, test-source spectra and the
// transmission-loss store read from and written to the program folder.

#include <string>

#include "core/DesignRecord.h"

namespace calyx {

struct Program;

// SPECDATA.DAT: the reference background and 20 named fixed masking spectra ("Empty" marks a
// free slot). Bands 22..39 are used.
struct MaskingSpectra {
    IndexedArray<std::string, 0, 20> SpecName;  // 0 "Background"
    BandSpectrum SpecBackground;
    IndexedArray<BandSpectrum, 1, 20> SpecLevel;  // SpecLevel(i)(band)
};

// DEFSPEC.DAT: six spectrum shapes in file column order; bands 22..39 are used.
struct DefaultShapes {
    BandSpectrum CeilingCACShape;     // dB
    BandSpectrum PanelSTCShape;       // dB
    BandSpectrum WallSTCShape;        // dB
    BandSpectrum MineralNRCShape;     // absorption coefficients
    BandSpectrum FiberglassNRCShape;  // absorption coefficients
    BandSpectrum PanelNRCShape;       // absorption coefficients
};

// TLDATA.DAT: the store of attenuation records, an overall value and bands 22..39 each.
constexpr int kMaxTLRecords = 100;
struct TLFile {
    IndexedArray<Single, 1, kMaxTLRecords> TLFileOverall;
    IndexedArray<IndexedArray<Single, 15, 42>, 1, kMaxTLRecords> TLFileBand;  // (record)(band)
    Integer TLFileCount = 0;                                                 // 0..100
};

// Test-source spectra of SOURCE.DAT: at most this many tests.
constexpr int kMaxTests = 10;

// ---- file contents ------------------------------------------------------------------------
// Readers parse a whole file and raise a Fault on any failure; writers give the whole text.

DefaultShapes readDefaultSpectra(const std::string &content, const DefaultShapes &start = {});
std::string writeDefaultSpectra(const DefaultShapes &shapes);
MaskingSpectra readMaskingSpectra(const std::string &content, const MaskingSpectra &start = {});
std::string writeMaskingSpectra(const MaskingSpectra &spectra);
OwnerRecord readOwnerData(const std::string &content);
std::string writeOwnerData(const OwnerRecord &owner);
// Count 0..10, then Count lines of 18 levels into Spectra(1..Count)(22..39); a count out of
// range raises "Subscript out of range".
void readSourceData(const std::string &content, Integer &Count, TestSpectra &Spectra);
std::string writeSourceData(Integer Count, const TestSpectra &Spectra);
// One record of 19 numbers after another, at least one, at most 100.
TLFile readTLData(const std::string &content, const TLFile &start = {});
std::string writeTLData(const TLFile &store);

// ---- procedures ---------------------------------------------------------------------------
// Every load changes memory only when the whole file was read.

// Reads DEFSPEC.DAT (DefaultSpectraPath, else the program folder) into p.shapes. Status 0/-1,
// no message.
void LoadDefaultSpectra(Program &p, Integer &Status);
// Writes DEFSPEC.DAT; a failure shows "The default spectrum database DEFSPEC.DAT could not be
// saved." and leaves the old file whole.
void SaveDefaultSpectra(Program &p);

// Reads <Folder>/SPECDATA.DAT into p.maskingSpectra. On failure: Status -1 and the message
// "The masking data file SPECDATA.DAT was not found in this directory or is corrupted.
// Program will end." ("File Error", critical), whoever calls.
void LoadMaskingSpectra(Program &p, const std::string &Folder, Integer &Status);
// Writes SPECDATA.DAT in the program folder; a failure shows "The file SPECDATA.DAT could not
// be saved. The drive or directory may be in error."
void SaveMaskingSpectra(Program &p);

// Reads <Folder>/DNAME.DAT into p.OwnerInfo. Status 0/-1, no message.
void LoadOwnerData(Program &p, const std::string &Folder, Integer &Status);
// Writes <Folder>/DNAME.DAT; a failure raises a Fault for the calling window to report.
void SaveOwnerData(const Program &p, const std::string &Folder);

// Reads <Folder>/SOURCE.DAT into Count and Spectra(1..Count)(22..39). Status 0/-1, no
// message; on failure Count and Spectra are as they were.
void LoadSourceData(const std::string &Folder, Integer &Count, TestSpectra &Spectra, Integer &Status);
// Writes <Folder>/SOURCE.DAT; a failure raises a Fault for the calling window to report.
void SaveSourceData(const std::string &Folder, Integer Count, const TestSpectra &Spectra);

// Reads TLDATA.DAT of the program folder into p.tlFile. Status 0; 1 when the file does not
// exist; 2 when it cannot be read whole (bad item, truncated or 101st record, empty file).
// On failure TLFileCount is 0 and the records are as they were.
void LoadTLData(Program &p, Integer &Status);
// Writes records 1..TLFileCount of p.tlFile to TLTEMP.DAT in the program folder; a failure
// raises a Fault.
void SaveTLTemp(const Program &p);
// Puts TLTEMP.DAT in the place of TLDATA.DAT in one rename; a failure (TLDATA.DAT marked
// read-only included) raises a Fault and leaves TLDATA.DAT as it was.
void ReplaceTLData(const Program &p);

}  // namespace calyx
