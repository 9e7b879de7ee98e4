#pragma once

#include <string_view>

#include "arith/failure.h"

namespace calc {

/// The classes a step of a request can fail with.
using ErrorClass = arith::FailureClass;

/// What every failing step of a request throws: its class only. runCalculation catches it
/// and reports the class's number and description.
using CalcError = arith::Failure;

/// The number the error report shows for a class.
int errorNumber(ErrorClass errorClass);

/// The one-line description the error report shows for a class.
std::string_view errorDescription(ErrorClass errorClass);

}  // namespace calc
