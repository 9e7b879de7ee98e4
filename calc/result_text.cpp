#include "calc/result_text.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "arith/calc_error.h"

namespace calc {

std::string formatResult(double x) {
    using arith::ErrorClass;
    if (!std::isfinite(x)) {
        arith::fail(std::isnan(x) ? ErrorClass::InvalidOperation : ErrorClass::Overflow);
    }
    constexpr std::size_t significant = 15;
    // "d.dddddddddddddde±XX": |x| rounded to 15 significant digits from its exact value.
    char scientific[32];
    const char* const end = std::to_chars(scientific, scientific + sizeof scientific, std::fabs(x),
                                          std::chars_format::scientific, significant - 1)
                                .ptr;
    std::string digits = scientific[0] + std::string(scientific + 2, significant - 1);
    const char* e = scientific + significant + 1;
    int exponent = 0;
    std::from_chars(e + 2, end, exponent);
    if (e[1] == '-') {
        exponent = -exponent;
    }
    const bool negative = std::signbit(x) && x != 0.0;

    // Decimal rounding of that 15-digit value to four decimals, ties away from zero.
    const int keep = exponent + 1 + 4;  // digits that lie before the fifth decimal
    if (keep <= 0) {
        const bool up = keep == 0 && digits[0] >= '5';
        return up ? (negative ? "-0.0001" : "0.0001") : "0.0000";
    }
    // For the few doubles next to the largest one the nearest 15-digit value lies beyond
    // the double range, and its text would read back as an overflow. The largest 15-digit
    // value inside the range keeps every result text a number.
    constexpr std::string_view largest = "179769313486231";
    if (exponent == 308 && digits > largest) {
        digits = largest;
    }
    const auto kept = static_cast<std::size_t>(keep);
    std::string text;  // round(|x| · 10^4) in decimal digits
    if (kept >= significant) {
        text = digits + std::string(kept - significant, '0');
    } else {
        text = digits.substr(0, kept);
        if (digits[kept] >= '5') {
            std::size_t j = kept;
            while (j > 0 && text[j - 1] == '9') {
                text[--j] = '0';
            }
            if (j == 0) {
                text.insert(0, 1, '1');
            } else {
                ++text[j - 1];
            }
        }
    }
    if (text.size() < 5) {
        text.insert(0, 5 - text.size(), '0');
    }
    text.insert(text.size() - 4, 1, '.');
    if (negative) {
        text.insert(0, 1, '-');
    }
    return text;
}

}  // namespace calc
