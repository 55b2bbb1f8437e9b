/*
 * Converts through the primary screen's logical resolution, asked anew at each call.
 */
#include "platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace calyx {

double logicalDpi() {
    if (auto *screen = QGuiApplication::primaryScreen()) {
        const double dpi = screen->logicalDotsPerInch();
        if (dpi > 0) return dpi;
    }
    return 96.0;
}

// At 96 dpi, 37.5 twips make 2.5 pixels, which nearbyint by default rounds to the even 2.
int twipsToPixels(double twips) { return static_cast<int>(std::nearbyint(twips * logicalDpi() / 1440.0)); }

double pixelsToTwips(double pixels) { return pixels * 1440.0 / logicalDpi(); }

}  // namespace calyx
