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

// Writes the store to a new workbook in the temporary folder and opens it in the user's
// spreadsheet application. Messages for a missing or unreadable store and for a failure;
// returns the workbook's path, empty when none was handed over.
std::string CreateExcelFile(Program &program);

}  // namespace calyx
