#pragma once
// The printer of the run as the default-factors window sets it: its characteristics list, the
// orientation switch and the test page.

#include <functional>
#include <string>
#include <vector>

namespace calyx {

class Printer;
struct Program;

// Names of the orientation codes 1, 2 and the colour-mode codes 1, 2.
inline const char *const kOrientationName[3] = {"", "Portrait", "Landscape"};
inline const char *const kColorModeName[3] = {"", "Black and White", "Color"};

// The characteristics of the current printer, one line each, after its font is made "Times
// New Roman". A property the printer does not give, or a code outside 1 and 2, drops its line.
// A failure that ends the listing raises its Fault; `lines` then holds the lines made before.
void ShowPrinterData(Printer &printer, std::vector<std::string> &lines);

// Portrait becomes landscape, anything else portrait.
void switchOrientation(Printer &printer);

// The test page: the note names the printer, a two-second wait, then one line in 14 points
// centred on the page, and the document ended. A failure shows its description in a plain
// box once; the document is ended all the same and the note emptied.
void printTestPage(Program &program, const std::function<void(const std::string &)> &setNote);

// The line the test page prints.
inline const char *const kTestPageLine = "This is a test print to check printer connection.";

}  // namespace calyx
