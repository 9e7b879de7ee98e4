#pragma once

// What a failing step throws. It carries its class only: the request frame that reports it
// gives the class its number and text.

namespace arith {

/// The ways a step can fail: a text that is no number, a result beyond the double
/// range, a non-zero number divided by zero, an operation with no real result.
enum class ErrorClass { NotANumber, Overflow, DivisionByZero, InvalidOperation };

/// What every failing step throws.
struct CalcError {
    ErrorClass errorClass;
};

/// Throws the CalcError of a class.
[[noreturn]] inline void fail(ErrorClass errorClass) {
    throw CalcError{errorClass};
}

}  // namespace arith
