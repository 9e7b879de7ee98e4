#pragma once

#include <string>

namespace calc {

/// Result text: x rounded to 15 significant digits, then laid out as "##0.0000".
/// Throws CalcError for a value that is not finite.
std::string formatResult(double x);

}  // namespace calc
