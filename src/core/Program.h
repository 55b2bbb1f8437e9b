#pragma once
// The one program state: the design record and its working copy, the default factors, the
// material databases, spectra and shapes, the owner record, the constant tables, the program
// folder and what the windows keep across their closings. Windows and procedures get it by reference; there are no other globals.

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

    // Path of a data file of the program folder.
    std::string filePath(const std::string &name) const { return joinPath(folder, name); }
};

}  // namespace calyx
