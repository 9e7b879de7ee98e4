#include "calc/result_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "arith/calc_error.h"

namespace calc {

std::string formatResult(double x) {
    if (!std::isfinite(x)) {
        arith::fail(std::isnan(x) ? arith::ErrorClass::InvalidOperation
                                  : arith::ErrorClass::Overflow);
    }
    constexpr int significant = 15;
    // |x| rounded to 15 significant digits from its exact value: "d.dddddddddddddde±XX".
    char scientific[32];
    const char* const end = std::to_chars(scientific, scientific + sizeof scientific, std::fabs(x),
                                          std::chars_format::scientific, significant - 1)
                                .ptr;
    const char* const e = scientific + significant + 1;  // the exponent letter
    int exponent = 0;
    std::from_chars(e + 2, end, exponent);
    exponent = e[1] == '-' ? -exponent : exponent;
    const bool negative = std::signbit(x) && x != 0.0;

    // Decimal rounding of that 15-digit value to four decimals, ties away from zero.
    const int keep = exponent + 1 + 4;  // digits that lie before the fifth decimal
    if (keep <= 0) {
        const bool up = keep == 0 && scientific[0] >= '5';
        return up ? (negative ? "-0.0001" : "0.0001") : "0.0000";
    }
    // digits[0, keep) becomes round(|x| · 10^4) in decimal digits; the zeros before it take a
    // carry out of the top and give at least five digits (0.0000).
    constexpr int pad = 5;
    std::array<char, pad + 309 + 4> r;
    std::fill_n(r.begin(), pad, '0');
    char* const digits = r.data() + pad;
    digits[0] = scientific[0];
    std::copy(scientific + 2, scientific + significant + 1, digits + 1);
    // For the few doubles next to the largest one the nearest 15-digit value lies beyond
    // the double range, and its text would read back as an overflow. The largest 15-digit
    // value inside the range keeps every result text a number.
    constexpr std::string_view largest = "179769313486231";
    if (exponent == 308 && std::string_view(digits, significant) > largest) {
        std::copy(largest.begin(), largest.end(), digits);
    }
    char* const last = digits + keep;
    if (keep > significant) {
        std::fill(digits + significant, last, '0');
    } else if (keep < significant && digits[keep] >= '5') {
        char* j = last - 1;
        while (*j == '9') {
            *j-- = '0';
        }
        ++*j;
    }
    // With x ≠ 0 the first digit is not 0, so the rounded value is 1 or more.
    const char* const first =
        std::min<const char*>(r[pad - 1] == '0' ? digits : digits - 1, last - 5);
    const char* const point = last - 4;
    std::string text = negative ? "-" : "";
    text.append(first, point);
    text += '.';
    text.append(point, 4);
    return text;
}

}  // namespace calc
