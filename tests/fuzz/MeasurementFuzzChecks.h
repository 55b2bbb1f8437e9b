#pragma once
// What the instrument file readers of the measurement windows must do with any input
// whatsoever: read it or refuse it with a Fault, never crash, hang or allocate without bound,
// and never deliver a level that is not finite; an equalization file read must write back to
// a text that reads to the same setting. Shared by their fuzz targets and by the measurement
// test that replays the kept inputs.

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "core/Constants.h"
#include "core/Fault.h"
#include "measurement/EqualizeFile.h"
#include "measurement/InstrumentFiles.h"
#include "measurement/Workbook.h"

namespace calyx::fuzz {

inline void requireFinite(const DownloadSpectrum &s) {
    for (int i = 1; i <= kGridSlots; ++i)
        if (!std::isfinite(s(i))) throw std::logic_error("a level that is not finite");
}

template <typename F>
void refusedOrDone(F f) {
    try {
        f();
    } catch (const Fault &) {
    }
}

inline const std::map<std::string, std::function<void(const std::string &)>> &measurementReaders() {
    static const std::map<std::string, std::function<void(const std::string &)>> table = {
        {"ivie",
         [](const std::string &b) {
             static const Constants c = [] {
                 Constants k;
                 InitConstants(k);
                 return k;
             }();
             for (LevelRounding r : {LevelRounding::WholeDecibel, LevelRounding::Tenth})
                 refusedOrDone([&] { requireFinite(readIvieFile(b, c, r)); });
         }},
        {"dsp30",
         [](const std::string &b) {
             DownloadSpectrum s;
             refusedOrDone([&] { ReadDSP30File(b, s); });
             requireFinite(s);
         }},
        {"equalization_file",
         [](const std::string &b) {
             std::string first;
             try {
                 first = equalizationFileText(readEqualizationFile(b));
             } catch (const Fault &) {
                 return;  // refused: fine
             }
             if (equalizationFileText(readEqualizationFile(first)) != first)
                 throw std::logic_error("a written equalization file does not read back to the same setting");
         }},
        {"workbook",
         [](const std::string &b) {
             // One workbook: each worksheet read through a block and then cell by cell, then
             // each import's block (the first reads the first worksheet again, further down)
             // and the B&K rows.
             refusedOrDone([&] {
                 const Workbook w = Workbook::fromXlsx(b);
                 for (int sheet = 0; sheet <= w.sheetCount() + 1 && sheet <= 4; ++sheet) {
                     try {
                         w.readBlock(sheet, 1, 1, 12, 164);
                     } catch (const Fault &) {
                         continue;
                     }
                     for (int row = 0; row <= 12; ++row)
                         for (int column : {0, 1, 2, 14, 147, 164, 16385})
                             refusedOrDone([&] { (void)cellNumber(w.cell(sheet, row, column)); });
                 }
                 for (SheetBlock block : {measurementBlock(false, true), measurementBlock(true, false),
                                          equalizationBlock()})
                     refusedOrDone([&] {
                         for (const auto &s : readSpreadsheetBlock(w, block)) requireFinite(s);
                     });
                 refusedOrDone([&] {
                     for (const auto &s : readBKWorkbook(w)) requireFinite(s);
                 });
             });
         }},
    };
    return table;
}

}  // namespace calyx::fuzz
