#pragma once
// The transmission-loss store of the sound-attenuation window: appending the overall
// attenuation of the last analysis run to TLDATA.DAT, deleting the store, and handing a
// workbook of it to the user's spreadsheet application.

#include <string>

namespace calyx {

struct Program;

// The sheet the workbook of the store holds.
inline constexpr const char *kTLSheetName = "Sound Attenuation Spectrum";

// Appends the working copy's overall attenuation (bands 22..39 to 0.1 dB) and its
// speech-weighted loss (whole dB), both rounded with halves to even. Refuses, with its
// message, a store that cannot be read or already holds 100 records; a failed write leaves
// the old store in place and says so. Returns whether the record was stored.
bool SaveToTLFile(Program &program);

// Deletes the store's file; a missing file is no failure. The store in memory is kept.
void DeleteTLFile(Program &program);

// Writes the store to a new workbook kept in the program folder's Exports/ ("Sound
// attenuation spectra <date>-<time>.xlsx") and opens it in the user's spreadsheet
// application. Messages for a missing or unreadable store and for a failure, the failure
// message naming the kept workbook when one was written; returns the workbook's path, empty
// when none was handed over.
inline constexpr const char *kTLExportName = "Sound attenuation spectra";
std::string CreateExcelFile(Program &program);

}  // namespace calyx
