#pragma once

#include <string>

namespace calc {

/// The four ways a calculation step can fail.
enum class ErrorClass { NotANumber, Overflow, DivisionByZero, InvalidOperation };

/// A failed calculation request: a fixed number and a one-line description per class.
struct CalcError {
    int number;
    std::string description;
};

/// The error of a class, with its number and description.
CalcError makeCalcError(ErrorClass errorClass);

/// Throws the error of a class.
[[noreturn]] void raise(ErrorClass errorClass);

}  // namespace calc
