#include "core/Fault.h"

#include <cstdio>
#include <cstdlib>

namespace calyx {

const char *faultDescription(FaultCode code) {
    switch (code) {
    case FaultCode::InvalidCall: return "Invalid procedure call or argument";
    case FaultCode::Overflow: return "Overflow";
    case FaultCode::SubscriptRange: return "Subscript out of range";
    case FaultCode::DivisionByZero: return "Division by zero";
    case FaultCode::TypeMismatch: return "Type mismatch";
    case FaultCode::InputPastEnd: return "Input past end of file";
    case FaultCode::FileNotFound: return "File not found";
    case FaultCode::PathNotFound: return "Path not found";
    case FaultCode::PermissionDenied: return "Permission denied";
    case FaultCode::DeviceIO: return "Device I/O error";
    case FaultCode::ObjectNotSet: return "Object variable or With block variable not set";
    case FaultCode::PrinterError: return "Printer error";
    }
    return "Application-defined or object-defined error";
}

double roundHalfEven(double x, int decimals) {
    checkedFinite(x);
    // Scale through the decimal text of the value so that 2.675 (stored as 2.67499..) is
    // treated as the decimal number the user sees, as the rounding of the original did
    // on its decimal representation.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", x);
    const double v = std::strtod(buf, nullptr);
    double scale = 1.0;
    for (int i = 0; i < decimals; ++i) scale *= 10.0;
    const double scaled = v * scale;
    // Snap scaled values that are within rounding noise of a half to the exact half.
    double r = std::nearbyint(scaled);
    const double frac = scaled - std::floor(scaled);
    if (std::fabs(frac - 0.5) < 1e-9) {
        const double lo = std::floor(scaled);
        r = (std::fmod(lo, 2.0) == 0.0) ? lo : lo + 1.0;
    }
    return r / scale;
}

}  // namespace calyx
