#pragma once
// What every data-file reader must do with any input whatsoever: read it or refuse it with
// a Fault, never crash, hang or allocate without bound; and what it reads must write back
// to a text that reads to the same record (a second write gives the same bytes). Shared by
// the fuzz targets and by the test that replays their regression inputs.

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/DataFile.h"
#include "core/Databases.h"
#include "core/DefaultData.h"
#include "core/DesignFile.h"
#include "core/SpectrumFiles.h"

namespace calyx::fuzz {

// Reads, writes, reads again and writes again; the two writes must agree.
template <typename Read, typename Write>
void roundTrip(const std::string &bytes, Read read, Write write) {
    std::string first;
    try {
        first = write(read(bytes));
    } catch (const Fault &) {
        return;  // refused: fine
    }
    const std::string second = write(read(first));
    if (second != first) throw std::logic_error("a written file does not read back to the same record");
}

inline const std::map<std::string, std::function<void(const std::string &)>> &readers() {
    static const std::map<std::string, std::function<void(const std::string &)>> table = {
        {"design_file",
         [](const std::string &b) {
             roundTrip(
                 b,
                 [](const std::string &s) {
                     auto d = std::make_unique<DesignRecord>();
                     readDesignFile(s, *d);
                     return d;
                 },
                 [](const std::unique_ptr<DesignRecord> &d) { return writeDesignFile(*d); });
         }},
        {"old_design_file",
         [](const std::string &b) {
             // An older file reads into the record; the record then writes in the current layout.
             auto d = std::make_unique<DesignRecord>();
             try {
                 readOldDesignFile(b, *d);
             } catch (const Fault &) {
                 return;
             }
             const std::string first = writeDesignFile(*d);
             auto e = std::make_unique<DesignRecord>();
             readDesignFile(first, *e);
             if (writeDesignFile(*e) != first) throw std::logic_error("imported design does not round-trip");
         }},
        {"furniture", [](const std::string &b) { roundTrip(b, readFurnitureDB, writeFurnitureDB); }},
        {"ceiling", [](const std::string &b) { roundTrip(b, readCeilingDB, writeCeilingDB); }},
        {"ceiling13", [](const std::string &b) { roundTrip(b, readCeiling13DB, writeCeiling13DB); }},
        {"wall", [](const std::string &b) { roundTrip(b, readWallDB, writeWallDB); }},
        {"masking_prices", [](const std::string &b) { roundTrip(b, readMaskingPrices, writeMaskingPrices); }},
        {"default_spectra",
         [](const std::string &b) {
             roundTrip(b, [](const std::string &s) { return readDefaultSpectra(s); }, writeDefaultSpectra);
         }},
        {"masking_spectra",
         [](const std::string &b) {
             roundTrip(b, [](const std::string &s) { return readMaskingSpectra(s); }, writeMaskingSpectra);
         }},
        {"owner", [](const std::string &b) { roundTrip(b, readOwnerData, writeOwnerData); }},
        {"source",
         [](const std::string &b) {
             struct Source {
                 Integer count = 0;
                 TestSpectra spectra;
             };
             roundTrip(
                 b,
                 [](const std::string &s) {
                     Source src;
                     readSourceData(s, src.count, src.spectra);
                     return src;
                 },
                 [](const Source &src) { return writeSourceData(src.count, src.spectra); });
         }},
        {"tl_data",
         [](const std::string &b) {
             roundTrip(b, [](const std::string &s) { return readTLData(s); }, writeTLData);
         }},
        {"default_data",
         [](const std::string &b) {
             roundTrip(
                 b,
                 [](const std::string &s) {
                     DefaultFactors f;
                     parseDefaultData(s, f);
                     return f;
                 },
                 formatDefaultData);
         }},
        {"client_preview",
         [](const std::string &b) {
             // The preview reads the head of any file it is shown; the nine texts it finds
             // write as a design file's first line.
             roundTrip(b, readClientHeader, [](const ClientRecord &c) {
                 DataWriter w;
                 for (int i = 1; i <= 9; ++i) w.item(c(i));
                 return w.endLine().str();
             });
         }},
    };
    return table;
}

}  // namespace calyx::fuzz
