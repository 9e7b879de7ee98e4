// Number texts under arbitrary bytes: the parses either give a finite double or fail
// with one of the two classes a text can cause, the strict and lenient parses agree,
// and every result text is a number that reads back to the value it shows. Against
// independent judges: both parses are the C library's strtod restricted to plain decimals,
// and the field check accepts exactly the numbers and the unfinished numbers (texts that one
// more digit makes a number).
//
// Input: the whole byte string is the text; build.sh gives texts as long as a field holds.
// Its first eight bytes, when there are eight, are also taken as the bits of a double for
// formatResult.

#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "arith/calc_error.h"
#include "calc/number_text.h"
#include "calc/result_text.h"
#include "strtod_judge.h"

namespace {

void require(bool property) {
    if (!property) {
        __builtin_trap();
    }
}

bool isClass(const arith::CalcError& error, arith::ErrorClass errorClass) {
    return error.errorClass == errorClass;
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
    } catch (const arith::CalcError&) {
        require(false);
    }
    // 15 significant digits lose at most half a unit of the 15th (5e-15 relative),
    // four decimals at most half of 0.0001; reading back adds one double rounding.
    const double allowed = 5.2e-15 * std::fabs(x) + 5.0001e-5;
    require(std::fabs(back - x) <= allowed);
}

void checkAgainstStrtod(std::string_view text, const std::optional<double>& lenient,
                        const std::optional<double>& strict, bool strictOverflowed) {
    const judge::Reading lead = judge::leading(text);
    require(lead.outcome == judge::Reading::Overflow
                ? !lenient.has_value()
                : lenient.has_value() && sameBits(*lenient, lead.value));

    const judge::Reading judged = judge::strict(text);
    switch (judged.outcome) {
        case judge::Reading::NotANumber:
            require(!strict.has_value() && !strictOverflowed);
            break;
        case judge::Reading::Overflow:
            require(strictOverflowed);
            break;
        case judge::Reading::Value:
            require(strict.has_value() && sameBits(*strict, judged.value));
            break;
    }
}

// 1 a number, 0 not a number, -1 a number beyond the double range.
int converts(const std::string& text) {
    try {
        (void)calc::convertNumber(text);
        return 1;
    } catch (const arith::CalcError& error) {
        return isClass(error, arith::ErrorClass::Overflow) ? -1 : 0;
    }
}

// The field check accepts the numbers and the texts one digit short of a number, and
// nothing else.
void checkFieldCheck(std::string_view text, bool strictAccepted, bool numeric) {
    const std::string_view trimmed = judge::trimBlanks(text);
    if (strictAccepted || trimmed.empty()) {
        return;  // numbers: checked above; the empty text: not a number, checked by the tests
    }
    const int completed = converts(std::string(trimmed) + "1");
    if (numeric) {
        require(completed != 0);  // beyond the range is still a number, one too large
    } else if (converts(std::string(trimmed)) != -1) {
        // A text that one digit makes a number, in the range or beyond it, must not warn
        // while it is typed ("9…9e-" of 400 digits, on the way to "9…9e-100"). A number
        // beyond the range does warn, though another exponent digit can bring it back
        // ("9…9e-0" of 310 digits, then "9…9e-01").
        require(completed == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // strtod reads the decimal point of the C locale.
    std::setlocale(LC_ALL, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::optional<double> lenient;
    try {
        lenient = calc::parseLeadingNumber(text);
        require(std::isfinite(*lenient));
    } catch (const arith::CalcError& error) {
        // The lenient parse never rejects a text, only a number beyond the range.
        require(isClass(error, arith::ErrorClass::Overflow));
    }

    std::optional<double> strict;
    bool strictOverflowed = false;
    try {
        strict = calc::convertNumber(text);
        require(std::isfinite(*strict));
    } catch (const arith::CalcError& error) {
        require(isClass(error, arith::ErrorClass::NotANumber) ||
                isClass(error, arith::ErrorClass::Overflow));
        if (isClass(error, arith::ErrorClass::Overflow)) {
            // Only a number can be too large; so the lenient parse saw it too.
            require(!lenient.has_value());
            strictOverflowed = true;
        }
    }
    checkAgainstStrtod(text, lenient, strict, strictOverflowed);

    const bool numeric = calc::textIsNumber(text);
    checkFieldCheck(text, strict.has_value(), numeric);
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
