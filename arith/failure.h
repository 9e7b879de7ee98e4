#pragma once

// Why a checked step failed. The classes carry no number and no text: the layer that
// reports a failure gives them those.

namespace arith {

/// The ways a step can fail: a text that is no number, a result beyond the double
/// range, a non-zero number divided by zero, an operation with no real result.
enum class FailureClass { NotANumber, Overflow, DivisionByZero, InvalidOperation };

/// What a failing step throws.
struct Failure {
    FailureClass failureClass;
};

/// Throws the failure of a class.
[[noreturn]] inline void fail(FailureClass failureClass) {
    throw Failure{failureClass};
}

}  // namespace arith
