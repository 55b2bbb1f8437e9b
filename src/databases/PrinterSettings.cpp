/*
 * Reads a printer's properties into display lines, flips its page orientation, and prints one
 * centred line to prove the connection works. The listing and the orientation switch let a failure
 * pass to the caller. The test page catches its own failures, reports them through the program's
 * message service and still tries to close the document.
 */
#include "databases/PrinterSettings.h"

#include <cmath>

#include "core/Fault.h"
#include "core/Program.h"
#include "core/Utilities.h"
#include "platform/Printer.h"

namespace calyx {

void ShowPrinterData(Printer &printer, std::vector<std::string> &lines) {
    // Set before the list is cleared, so a failure here leaves the caller's old lines in place.
    // The font line further down reads the name back from the printer instead of repeating this
    // literal.
    printer.setFontName("Times New Roman");
    lines.clear();
    lines.push_back("   CURRENT PRINTER");
    const PrinterProperties p = printer.properties();
    if (p.deviceName) lines.push_back(*p.deviceName);
    lines.push_back("Font: " + printer.fontName());
    lines.push_back("Font Size: Variable");
    const int orientation = static_cast<int>(printer.orientation());
    // The name tables have an empty slot 0, so a code of 1 or 2 indexes them directly; the test
    // keeps other codes out of the three-element array.
    if (orientation == 1 || orientation == 2) lines.push_back(std::string("Orientation: ") + kOrientationName[orientation]);
    if (p.colorMode && (*p.colorMode == 1 || *p.colorMode == 2))
        lines.push_back(std::string("Mode: ") + kColorModeName[*p.colorMode]);
    if (p.printQuality) lines.push_back("Print Quality: " + std::to_string(*p.printQuality) + " DPI");
    if (p.port) lines.push_back("Port: " + *p.port);
}

void switchOrientation(Printer &printer) {
    printer.setOrientation(printer.orientation() == PageOrientation::Portrait ? PageOrientation::Landscape
                                                                             : PageOrientation::Portrait);
}

void printTestPage(Program &program, const std::function<void(const std::string &)> &setNote) {
    Printer *printer = program.services.printer;
    Messages *messages = program.services.messages;
    if (!printer) return;
    try {
        setNote("Printing to " + printer->properties().deviceName.value_or(""));
        if (program.services.clock) Pause(*program.services.clock, 2);
        // The size must be set before the text is measured, because its width and height depend on
        // it.
        printer->setFontSize(14);
        const double halfWidth = std::nearbyint(printer->textWidth(kTestPageLine) / 2);
        const double halfHeight = std::nearbyint(printer->textHeight(kTestPageLine) / 2);
        printer->setCurrentX(printer->scaleWidth() / 2 - halfWidth);
        printer->setCurrentY(printer->scaleHeight() / 2 - halfHeight);
        printer->print(kTestPageLine);
        printer->endDoc();
    } catch (const std::exception &e) {
        if (messages) messages->show(e.what(), MsgButtons::Ok, MsgIcon::None, "");
        // The page is ended all the same; a printer that fails at that again was reported once.
        try {
            printer->endFailedDoc();
        } catch (const std::exception &) {
        }
    }
    setNote("");
}

}  // namespace calyx
