// Number texts under arbitrary bytes: the parses either give a finite double or fail
// with one of the two classes a text can cause, the strict and lenient parses agree,
// and every result text is a number that reads back to the value it shows.
//
// Input: the whole byte string is the text. Its first eight bytes, when there are
// eight, are also taken as the bits of a double for formatResult.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "calc/calc_error.h"
#include "calc/number_text.h"

namespace {

void require(bool property) {
    if (!property) {
        __builtin_trap();
    }
}

bool isClass(const calc::CalcError& error, calc::ErrorClass errorClass) {
    return error.failureClass == errorClass;
}

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// "-?[0-9]+\.[0-9]{4}" with no leading zero in a longer integer part.
bool hasResultShape(const std::string& text) {
    std::string_view t = text;
    if (!t.empty() && t.front() == '-') {
        t.remove_prefix(1);
    }
    const std::size_t point = t.find('.');
    if (point == std::string_view::npos || point == 0 || t.size() - point != 5) {
        return false;
    }
    if (point > 1 && t.front() == '0') {
        return false;
    }
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (i != point && (t[i] < '0' || t[i] > '9')) {
            return false;
        }
    }
    return true;
}

void checkFormat(double x) {
    if (!std::isfinite(x)) {
        return;
    }
    const std::string text = calc::formatResult(x);
    require(hasResultShape(text));
    require(calc::textIsNumber(text));
    double back = 0.0;
    try {
        back = calc::convertNumber(text);
    } catch (const calc::CalcError&) {
        require(false);
    }
    // 15 significant digits lose at most half a unit of the 15th (5e-15 relative),
    // four decimals at most half of 0.0001; reading back adds one double rounding.
    const double allowed = 5.2e-15 * std::fabs(x) + 5.0001e-5;
    require(std::fabs(back - x) <= allowed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::optional<double> lenient;
    try {
        lenient = calc::parseLeadingNumber(text);
        require(std::isfinite(*lenient));
    } catch (const calc::CalcError& error) {
        // The lenient parse never rejects a text, only a number beyond the range.
        require(isClass(error, calc::ErrorClass::Overflow));
    }

    std::optional<double> strict;
    try {
        strict = calc::convertNumber(text);
        require(std::isfinite(*strict));
    } catch (const calc::CalcError& error) {
        require(isClass(error, calc::ErrorClass::NotANumber) ||
                isClass(error, calc::ErrorClass::Overflow));
        if (isClass(error, calc::ErrorClass::Overflow)) {
            // Only a number can be too large; so the lenient parse saw it too.
            require(!lenient.has_value());
        }
    }

    const bool numeric = calc::textIsNumber(text);
    if (strict) {
        require(numeric);
        require(lenient.has_value() && sameBits(*lenient, *strict));
        checkFormat(*strict);
    }
    if (lenient) {
        checkFormat(*lenient);
    }

    if (size >= sizeof(double)) {
        double bits = 0.0;
        std::memcpy(&bits, data, sizeof bits);
        checkFormat(bits);
    }
    return 0;
}
