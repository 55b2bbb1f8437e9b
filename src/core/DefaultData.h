#pragma once
// Reading and writing the default factors (ZIDE95.DAT, at the design's DefaultDataPath).

#include <cstdint>
#include <string>

#include "core/DefaultFactors.h"

namespace calyx {

struct Program;

// Status 0 success, 1 the file could not be opened, 2 it was opened but could not be read.
// The factors in memory change only when the whole file was read; no message is shown.
void LoadDefaultData(Program &program, int16_t &Status);
// Status 0 success, -1 failure ("File Error" box, the previous file left as it was).
void SaveDefaultData(Program &program, int16_t &Status);

// The file's contents for a set of factors, and the factors a file's contents give
// (raises the reader's Fault when the contents are incomplete or do not convert).
std::string formatDefaultData(const DefaultFactors &f);
void parseDefaultData(const std::string &content, DefaultFactors &f);

}  // namespace calyx
