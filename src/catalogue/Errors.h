#pragma once
// The errors of the unit catalogue and of floating-point arithmetic.
//
// Every failure in the program is an exception whose what() is the exact text
// the user sees (the error box adds a final period, see the window). They all
// derive from std::runtime_error so that one catch at the event loop shows any
// of them.

#include <cmath>
#include <stdexcept>
#include <string>

namespace tv {

// EConversionError is the registry's (a unit or family); EConvertError a value's (a date).
// Raised by the conversion registry: duplicate or unknown families and units,
// incompatible conversions.
class EConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised when a value has no place in the calendar (Julian dates).
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised for a division by zero, and for a factor unit whose factor is zero.
class EZeroDivide : public std::runtime_error {
public:
    explicit EZeroDivide(const std::string& message = "Floating point division by zero")
        : std::runtime_error(message) {}
};

// Raised when a result lies beyond the double range. Arithmetic never traps:
// callers test results with CheckFinite() instead.
class EOverflow : public std::runtime_error {
public:
    EOverflow() : std::runtime_error("Floating point overflow") {}
};

// Raised for an operation without a defined result, such as a NaN, or a value
// that must become an integer and does not fit one.
class EInvalidOp : public std::runtime_error {
public:
    EInvalidOp() : std::runtime_error("Invalid floating point operation") {}
};

// Returns x when it is finite. An infinity is an overflow and a NaN an invalid
// operation, as they would have trapped on a machine that signals them.
inline double CheckFinite(double x) {
    if (std::isinf(x)) {
        throw EOverflow();
    }
    if (std::isnan(x)) {
        throw EInvalidOp();
    }
    return x;
}

} // namespace tv
