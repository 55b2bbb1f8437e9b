#pragma once
// Returning the design record to its start state.

namespace calyx {

struct Program;
struct DesignRecord;

// Clears the geometry, material, result and model-masking members, then reloads the default
// factors; a failed reload shows "File Error" and leaves the record reset. True when the
// default factors were reloaded.
bool ResetDesign(Program &program);
// Empties the client record except its analysis date, and the three floor areas.
void ClearClientData(DesignRecord &design);
void ClearClientData(Program &program);
// Clears the measurements, the measured masking design and the masking results.
void ClearTuneData(DesignRecord &design);
void ClearTuneData(Program &program);
// Starts a new, unnamed design: client, tune and design data cleared, no current file, what
// the windows kept dropped, the main window's caption set and its status bars hidden.
void NewDesign(Program &program);

}  // namespace calyx
