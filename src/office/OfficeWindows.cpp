/*
 * Registers the office-design window under the name by which it is opened.
 */
#include "office/OfficeWindows.h"

#include "office/Office.h"
#include "windowkit/WindowRegistry.h"

namespace calyx {

void registerOfficeWindows(WindowRegistry &windows, Program &) { windows.add("Office", windowOf<Office>()); }

}  // namespace calyx
