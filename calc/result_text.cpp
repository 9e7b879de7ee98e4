#include "calc/result_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "arith/calc_error.h"

namespace calc {

namespace {

constexpr int significant = 15;  // the value is rounded to these first
constexpr int decimals = 4;      // then to these: "##0.0000"
constexpr char roundsUp = '5';   // a first dropped digit from which the kept ones round up

// d.dddddddddddddd · 10^exponent, the first digit not 0 unless the value is 0.
struct Significant {
    std::array<char, significant> digits;
    int exponent;
};

// |x| rounded to 15 significant digits from its exact binary value, an exact tie to even.
Significant roundToSignificant(double magnitude) {
    char text[32];  // "d.dddddddddddddde±XXX"
    const char* const end = std::to_chars(text, text + sizeof text, magnitude,
                                          std::chars_format::scientific, significant - 1)
                                .ptr;
    Significant s{};
    s.digits[0] = text[0];
    std::copy_n(text + 2, significant - 1, s.digits.begin() + 1);  // those after the point
    const char* const e = text + 1 + significant;  // the "e", after "d." and 14 digits
    std::from_chars(e[1] == '+' ? e + 2 : e + 1, end, s.exponent);  // it takes '-', not '+'
    // For the few doubles next to the largest one the nearest 15-digit value lies beyond
    // the double range, and its text would read back as an overflow. The largest 15-digit
    // value inside the range keeps every result text a number.
    constexpr std::string_view largest = "179769313486231";
    if (s.exponent == 308 && std::string_view(s.digits.data(), significant) > largest) {
        std::copy(largest.begin(), largest.end(), s.digits.begin());
    }
    return s;
}

// The digits of that value · 10^4 rounded to an integer, ties away from zero, with zeros in
// front up to at least five digits (so "0.0000" and a carry out of the first digit fit).
std::string roundToDecimals(const Significant& s) {
    std::string scaled(decimals + 1, '0');
    const int kept = s.exponent + 1 + decimals;  // digits that lie before the fifth decimal
    if (kept <= 0) {
        // Below 0.0001: only a first digit at the fifth decimal can round up.
        if (kept == 0 && s.digits[0] >= roundsUp) {
            scaled.back() = '1';
        }
        return scaled;
    }
    const std::string_view digits(s.digits.data(), significant);
    scaled.append(digits.substr(0, std::min(kept, significant)));
    if (kept > significant) {
        scaled.append(static_cast<std::size_t>(kept - significant), '0');
    } else if (kept < significant && digits[static_cast<std::size_t>(kept)] >= roundsUp) {
        auto digit = scaled.end() - 1;
        while (*digit == '9') {
            *digit-- = '0';
        }
        ++*digit;  // a carry out of the first digit lands on a zero in front
    }
    return scaled;
}

// "##0.0000": the minus sign unless the text shows zero, the integer digits without the zeros
// in front but at least one, the point and the four decimals.
std::string layOut(bool negative, std::string_view scaled) {
    std::string_view integer = scaled.substr(0, scaled.size() - decimals);
    integer.remove_prefix(std::min(integer.find_first_not_of('0'), integer.size() - 1));
    const bool zero = scaled.find_first_not_of('0') == std::string_view::npos;
    std::string text = negative && !zero ? "-" : "";
    text.append(integer);
    text += '.';
    text.append(scaled.substr(scaled.size() - decimals));
    return text;
}

}  // namespace

std::string formatResult(double x) {
    if (!std::isfinite(x)) {
        arith::fail(std::isnan(x) ? arith::ErrorClass::InvalidOperation
                                  : arith::ErrorClass::Overflow);
    }
    return layOut(std::signbit(x), roundToDecimals(roundToSignificant(std::fabs(x))));
}

}  // namespace calc
