#pragma once
// The one program state: the design record and its working copy, the default factors, the
// material databases, spectra and shapes, the owner record, the constant tables, the program
// folder and what the windows keep across their closings. Windows and procedures get it by reference; there are no other globals.

#include <optional>
#include <string>

#include "core/Constants.h"
#include "core/DataFile.h"
#include "core/Databases.h"
#include "core/DefaultFactors.h"
#include "core/DesignRecord.h"
#include "core/SpectrumFiles.h"
#include "core/Ui.h"
#include "core/WindowStates.h"
#include "core/WorkingCopy.h"

namespace calyx {

struct Program {
    std::string folder;  // the program folder, joined with '/'
    DesignRecord design;
    TempDesignRecord temp;
    DefaultFactors defaults;
    Constants constants;
    MaterialDatabases databases;
    MaskingSpectra maskingSpectra;
    DefaultShapes shapes;
    TLFile tlFile;  // the transmission-loss store
    OwnerRecord OwnerInfo;
    Services services;
    WindowStates windowStates;  // what windows keep across their closings
    // The design as it was last read from or written to its file, or as it was started afresh
    // (start-up, New), in the form the file holds it: the design in memory has unsaved changes
    // when it would be written differently. Unset until start-up takes the first; empty once
    // its file was deleted while it stayed open.
    std::optional<std::string> designOnFile;

    // Path of a data file of the program folder.
    std::string filePath(const std::string &name) const { return joinPath(folder, name); }
};

}  // namespace calyx
