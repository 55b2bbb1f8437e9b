/*
 * Supplies the text tests and capitals conversion for field filters, working on the whole text a
 * field would hold.
 */
#include "windowkit/FieldFilter.h"

#include <QString>

#include "core/Utilities.h"

namespace calyx {

bool lastCharacterAllowed(const std::string &text, const std::string &allowed) {
    const std::string trimmed = trimBlanks(text);
    // Blank text must pass, or the filter would refuse to let the user empty the field.
    if (trimmed.empty()) return true;
    int16_t result = 0;
    CheckCharacters(trimmed, allowed, result);
    return result != 0;
}

bool lastCharacterNotQuote(const std::string &text) {
    const std::string trimmed = trimBlanks(text);
    return trimmed.empty() || trimmed.back() != '"';
}

std::string toCapitals(const std::string &text) { return QString::fromStdString(text).toUpper().toStdString(); }

}  // namespace calyx
