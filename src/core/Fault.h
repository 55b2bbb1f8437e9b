#pragma once
// Run-time faults that the computation raises explicitly (C++ traps none of them), each with
// the description users have always seen, so a trapping procedure can build its message.

#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

namespace calyx {

enum class FaultCode : int {
    InvalidCall = 5,       // "Invalid procedure call or argument"
    Overflow = 6,          // "Overflow"
    OutOfMemory = 7,       // "Out of memory"
    SubscriptRange = 9,    // "Subscript out of range"
    DivisionByZero = 11,   // "Division by zero"
    TypeMismatch = 13,     // "Type mismatch"
    DeviceTimeout = 24,    // "Device timeout"
    InputPastEnd = 62,     // "Input past end of file"
    FileNotFound = 53,     // "File not found"
    DiskFull = 61,         // "Disk full"
    PathNotFound = 76,     // "Path not found"
    PermissionDenied = 70, // "Permission denied"
    DeviceIO = 57,         // "Device I/O error"
    ObjectNotSet = 91,     // "Object variable or With block variable not set"
    PrinterError = 482,    // "Printer error"
    FileTooLarge = 1027,   // "File too large": more than any file of its kind can hold
    InvalidPort = 8002,    // "Invalid port number": a serial device that is missing or no serial port
    PortInUse = 8005,      // "Port already open": a serial device that another program holds
};

const char *faultDescription(FaultCode code);

class Fault : public std::runtime_error {
public:
    explicit Fault(FaultCode code) : std::runtime_error(faultDescription(code)), code_(code) {}
    Fault(FaultCode code, const std::string &description)
        : std::runtime_error(description), code_(code) {}
    FaultCode code() const { return code_; }
    // The text shown to the user ("Division by zero", ...).
    std::string description() const { return what(); }

private:
    FaultCode code_;
};

[[noreturn]] inline void raise(FaultCode code) { throw Fault(code); }

// Runs f and gives back what it returns; running out of memory in it raises "Out of memory",
// so that a load's handling of faults covers that too.
template <typename F>
decltype(auto) memoryChecked(F &&f) {
    try {
        return std::forward<F>(f)();
    } catch (const std::bad_alloc &) {
        raise(FaultCode::OutOfMemory);
    }
}

// ---- checked arithmetic -------------------------------------------------------------------

inline double checkedDiv(double a, double b) {
    if (b == 0.0) raise(FaultCode::DivisionByZero);
    const double r = a / b;
    if (!std::isfinite(r)) raise(FaultCode::Overflow);
    return r;
}
inline float checkedDiv(float a, float b) {
    if (b == 0.0f) raise(FaultCode::DivisionByZero);
    const float r = a / b;
    if (!std::isfinite(r)) raise(FaultCode::Overflow);
    return r;
}
inline double checkedSqrt(double x) {
    if (!(x >= 0.0)) raise(FaultCode::InvalidCall);
    return std::sqrt(x);
}
inline double checkedLog(double x) {  // natural logarithm
    if (!(x > 0.0)) raise(FaultCode::InvalidCall);
    return std::log(x);
}
inline double checkedLog10(double x) { return checkedLog(x) / std::log(10.0); }
inline double checkedExp(double x) {
    const double r = std::exp(x);
    if (!std::isfinite(r)) raise(FaultCode::Overflow);
    return r;
}
inline double checkedPow(double base, double e) {
    const double r = std::pow(base, e);
    if (std::isnan(r)) raise(FaultCode::InvalidCall);
    if (!std::isfinite(r)) raise(FaultCode::Overflow);
    return r;
}
// A result that must stay finite (sums, products).
inline double checkedFinite(double x) {
    if (std::isnan(x)) raise(FaultCode::InvalidCall);
    if (!std::isfinite(x)) raise(FaultCode::Overflow);
    return x;
}
// Storing a double into a Single: out of the float range is an overflow.
inline float toSingle(double x) {
    checkedFinite(x);
    if (std::fabs(x) > std::numeric_limits<float>::max()) raise(FaultCode::Overflow);
    return static_cast<float>(x);
}

// Conversion to a 16-bit Integer: halves to even, out of range raises "Overflow".
inline int16_t toInteger(double x) {
    if (!std::isfinite(x)) raise(FaultCode::Overflow);
    const double r = std::nearbyint(x);
    if (r < -32768.0 || r > 32767.0) raise(FaultCode::Overflow);
    return static_cast<int16_t>(r);
}
// Conversion to a 32-bit Long: halves to even, out of range raises "Overflow".
inline int32_t toLong(double x) {
    if (!std::isfinite(x)) raise(FaultCode::Overflow);
    const double r = std::nearbyint(x);
    if (r < -2147483648.0 || r > 2147483647.0) raise(FaultCode::Overflow);
    return static_cast<int32_t>(r);
}
// Integer arithmetic whose result must stay a 16-bit Integer.
inline int16_t int16Checked(long long v) {
    if (v < -32768 || v > 32767) raise(FaultCode::Overflow);
    return static_cast<int16_t>(v);
}
// Integer arithmetic whose result must stay a 32-bit Long.
inline int32_t int32Checked(long long v) {
    if (v < INT32_MIN || v > INT32_MAX) raise(FaultCode::Overflow);
    return static_cast<int32_t>(v);
}
// Whole-number sums, differences and products of 32-bit values: leaving the 32-bit range is
// an overflow, as it always was.
inline int32_t add32(long long a, long long b) { return int32Checked(a + b); }
inline int32_t sub32(long long a, long long b) { return int32Checked(a - b); }
inline int32_t mul32(long long a, long long b) { return int32Checked(a * b); }

// a / b worked in double whatever the operands' types (so a float argument never picks the
// float division), checked. singleQuotient stores the result as a Single.
inline double quotient(double a, double b) { return checkedDiv(a, b); }
inline float singleQuotient(double a, double b) { return toSingle(checkedDiv(a, b)); }

// Rounds to n decimals with an exact half going to the even neighbour.
double roundHalfEven(double x, int decimals);

}  // namespace calyx
