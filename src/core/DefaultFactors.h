/*
 * Gathers the installation's default dimensions, levels, prices and choices in one plain value
 * type whose only behaviour is comparison. Its scalars start at zero and its strings empty, so a
 * fresh object says nothing about the installation until it is filled.
 */
#pragma once
// The settings of the installation, kept in ZIDE95.DAT in the program folder.

#include <string>

#include "core/DesignRecord.h"

namespace calyx {

// Integer is 16 bits wide, while the design record keeps talker and listener positions as 32-bit
// Long. Copying a position from the record into these members needs a range check such as
// int16Checked.
struct DefaultFactors {
    Integer DefaultTalkerX = 0, DefaultTalkerY = 0, DefaultTalkerHeight = 0;
    Integer DefaultListenerX = 0, DefaultListenerY = 0, DefaultListenerHeight = 0;
    Integer DefaultTalkerWidth = 0;
    Integer DefaultListenerWidth = 0;
    Integer DefaultTalkerLength = 0, DefaultListenerLength = 0;
    Integer DefaultSittingHeight = 0, DefaultStandingHeight = 0;
    Integer DefaultHallWidth = 0;
    Integer DefaultPanelHeight = 0;
    Integer DefaultSuspendedHeight = 0, DefaultStructuralHeight = 0;
    Integer DefaultTalkerDoorDistance = 0, DefaultListenerDoorDistance = 0;
    Integer DefaultTalkerFacing = 0;  // set to 1 by InitConstants, not in the file
    Integer OpenUnacceptableLevel = 0, OpenAcceptableLevel = 0;
    Integer ClosedUnacceptableLevel = 0, ClosedAcceptableLevel = 0;
    Integer DistractionPI = 0;
    Integer CACDegradation = 0;
    Integer STCDegradation = 0;
    Single PanelNRCPrice = 0;
    Single PanelHeightPrice = 0;
    IndexedArray<Single, 1, 4> PanelWidthPrice;
    Single WallMultiplier = 0;
    Single CeilingMultiplier = 0;
    Single WallPanelPrice = 0;
    Single ClearPanelPrice = 0;
    Single WallSTCPrice = 0;
    Single PanelSTCPrice = 0;
    Single CarpetNRCPrice = 0;
    IndexedArray<Single, 1, 2> CarpetPrices;      // dollars per square yard
    IndexedArray<Single, 1, 2> CarpetPricesSqFt;  // derived on reading
    Single PrintScale = 0;
    std::string WordFolder;
    Integer NoNegativeCeilings = 0, NoNegativeFurniture = 0;
    Integer QuickSpectrumChoice = 0;
    Integer QuickGoalKind = 0;
    BandSpectrum QuickSpectrum;
    Integer PortNumber = 0;
    std::string BaudRate;

    // Compares member by member, including DefaultTalkerFacing and the derived CarpetPricesSqFt,
    // so two objects with equal stored settings can still differ.
    bool operator==(const DefaultFactors &) const = default;
};

}  // namespace calyx
