#include "core/Fault.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace calyx {

const char *faultDescription(FaultCode code) {
    switch (code) {
    case FaultCode::InvalidCall: return "Invalid procedure call or argument";
    case FaultCode::Overflow: return "Overflow";
    case FaultCode::OutOfMemory: return "Out of memory";
    case FaultCode::SubscriptRange: return "Subscript out of range";
    case FaultCode::DivisionByZero: return "Division by zero";
    case FaultCode::TypeMismatch: return "Type mismatch";
    case FaultCode::DeviceTimeout: return "Device timeout";
    case FaultCode::InputPastEnd: return "Input past end of file";
    case FaultCode::FileNotFound: return "File not found";
    case FaultCode::DiskFull: return "Disk full";
    case FaultCode::PathNotFound: return "Path not found";
    case FaultCode::PermissionDenied: return "Permission denied";
    case FaultCode::DeviceIO: return "Device I/O error";
    case FaultCode::ObjectNotSet: return "Object variable or With block variable not set";
    case FaultCode::PrinterError: return "Printer error";
    case FaultCode::FileTooLarge: return "File too large";
    case FaultCode::InvalidPort: return "Invalid port number";
    case FaultCode::PortInUse: return "Port already open";
    }
    return "Application-defined or object-defined error";
}

double roundHalfEven(double x, int decimals) {
    checkedFinite(x);
    // Away from a half the scaled value decides alone; only values within rounding noise of
    // a half need their decimal digits looked at.
    if (decimals >= 0 && decimals <= 15) {
        double scale = 1.0;
        for (int i = 0; i < decimals; ++i) scale *= 10.0;
        const double scaled = x * scale;
        if (std::fabs(scaled) < 1e15) {
            const double lower = std::floor(scaled);
            const double frac = scaled - lower;
            if (std::fabs(frac - 0.5) > 1e-13 * (std::fabs(scaled) + 1.0)) {
                const double r = frac < 0.5 ? lower : lower + 1.0;
                return r == 0.0 ? 0.0 : r / scale;
            }
        }
    }
    // Rounds the decimal number the value stands for: its first 15 significant digits, the
    // precision a double holds for certain. So 2.675 (stored as 2.67499..) is the exact half
    // it was written as, while a value a little off a half keeps its side of the half.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", x);
    const bool negative = buf[0] == '-';
    const char *p = buf + (negative ? 1 : 0);
    std::string digits;
    digits += p[0];
    digits.append(p + 2, 14);
    const int exponent = std::atoi(p + 17);  // after "d.dddddddddddddde"
    const int keep = exponent + 1 + decimals;  // digits before the rounding position
    if (keep >= 15) return x;
    if (keep < 0) return 0.0;
    long long kept = keep > 0 ? std::stoll(digits.substr(0, static_cast<std::size_t>(keep))) : 0;
    const std::string rest = digits.substr(static_cast<std::size_t>(keep));
    const std::string half = "5" + std::string(rest.size() - 1, '0');
    if (rest > half || (rest == half && (kept % 2) != 0)) ++kept;
    if (kept == 0) return 0.0;
    // The nearest double to kept / 10^decimals.
    std::snprintf(buf, sizeof buf, "%s%llde%d", negative ? "-" : "", kept, -decimals);
    return std::strtod(buf, nullptr);
}

}  // namespace calyx
