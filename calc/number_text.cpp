#include "calc/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

#include "calc/calc_error.h"

namespace calc {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view skipLeadingBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

std::string_view trimBlanks(std::string_view text) {
    text = skipLeadingBlanks(text);
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The longest plain decimal number at the start of a text: sign, digits with at
// most one point, and an exponent only when it carries at least one digit.
struct NumberScan {
    std::size_t length = 0;  // characters taken
    bool hasMantissaDigit = false;
    bool hasExponentLetter = false;     // a letter follows the mantissa (taken or not)
    bool exponentComplete = false;      // the exponent has digits and was taken
    std::size_t exponentLetterEnd = 0;  // end of letter and optional sign, if any
};

NumberScan scanNumber(std::string_view text) {
    NumberScan scan;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    bool seenPoint = false;
    while (i < text.size()) {
        if (isDigit(text[i])) {
            scan.hasMantissaDigit = true;
        } else if (text[i] == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
        ++i;
    }
    scan.length = i;
    if (scan.hasMantissaDigit && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        scan.hasExponentLetter = true;
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        scan.exponentLetterEnd = j;
        std::size_t k = j;
        while (k < text.size() && isDigit(text[k])) {
            ++k;
        }
        if (k > j) {
            scan.exponentComplete = true;
            scan.length = k;
        }
    }
    return scan;
}

// from_chars reports overflow and underflow alike as out of range; the number's
// decimal magnitude tells them apart (any out-of-range value is far from 1).
// `number` is unsigned: digits, point and exponent.
bool magnitudeAtLeastOne(std::string_view number) {
    std::size_t i = 0;
    long long magnitude = 0;  // decimal exponent of the leading non-zero digit
    bool found = false;
    long long integerDigits = 0;
    long long leadingFractionZeros = 0;
    bool inFraction = false;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        const char c = number[i];
        if (c == '.') {
            inFraction = true;
            continue;
        }
        if (!found && c == '0') {
            if (inFraction) {
                ++leadingFractionZeros;
            }
            continue;
        }
        if (!found) {
            found = true;
            if (inFraction) {
                magnitude = -leadingFractionZeros - 1;
            }
        }
        if (!inFraction) {
            ++integerDigits;
        }
    }
    if (integerDigits > 0) {
        magnitude = integerDigits - 1;
    }
    long long exponent = 0;
    bool negativeExponent = false;
    if (i < number.size()) {
        ++i;
        if (i < number.size() && (number[i] == '+' || number[i] == '-')) {
            negativeExponent = number[i] == '-';
            ++i;
        }
        constexpr long long cap = 1'000'000'000'000LL;
        for (; i < number.size(); ++i) {
            if (exponent < cap) {
                exponent = exponent * 10 + (number[i] - '0');
            }
        }
    }
    return magnitude + (negativeExponent ? -exponent : exponent) >= 0;
}

// Value of a text that scanNumber has fully taken, with at least one digit.
double valueOf(std::string_view number) {
    bool negative = false;
    std::string_view digits = number;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                           std::chars_format::general);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        if (magnitudeAtLeastOne(digits)) {
            arith::fail(ErrorClass::Overflow);
        }
        value = 0.0;  // underflow is no failure
    } else if (std::isinf(value)) {
        arith::fail(ErrorClass::Overflow);  // a runtime that saturates instead of reporting
    }
    return negative ? -value : value;
}

}  // namespace

double parseLeadingNumber(std::string_view text) {
    text = skipLeadingBlanks(text);
    const NumberScan scan = scanNumber(text);
    if (!scan.hasMantissaDigit) {
        return 0.0;
    }
    return valueOf(text.substr(0, scan.length));
}

double convertNumber(std::string_view text) {
    text = trimBlanks(text);
    const NumberScan scan = scanNumber(text);
    if (!scan.hasMantissaDigit || scan.length != text.size()) {
        arith::fail(ErrorClass::NotANumber);
    }
    return valueOf(text);
}

bool textIsNumber(std::string_view text) {
    text = trimBlanks(text);
    if (text.empty()) {
        return false;
    }
    const NumberScan scan = scanNumber(text);
    if (!scan.hasMantissaDigit) {
        // a sign, a point, or both, still waiting for a digit
        return scan.length == text.size();
    }
    if (scan.hasExponentLetter && !scan.exponentComplete) {
        // exponent letter and perhaps its sign typed, digits still to come
        return scan.exponentLetterEnd == text.size();
    }
    if (scan.length != text.size()) {
        return false;
    }
    try {
        (void)valueOf(text);
    } catch (const CalcError&) {
        return false;
    }
    return true;
}

std::string formatResult(double x) {
    if (!std::isfinite(x)) {
        arith::fail(std::isnan(x) ? ErrorClass::InvalidOperation : ErrorClass::Overflow);
    }
    // 15 significant digits, correctly rounded from the exact binary value:
    // "d.dddddddddddddde±X".
    std::array<char, 40> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                         std::chars_format::scientific, 14);
    (void)ec;
    const std::string_view sci(buffer.data(), static_cast<std::size_t>(end - buffer.data()));

    const bool negative = sci.front() == '-';
    const std::size_t first = negative ? 1 : 0;
    std::string digits;  // the 15 significant digits
    std::size_t i = first;
    for (; sci[i] != 'e'; ++i) {
        if (sci[i] != '.') {
            digits.push_back(sci[i]);
        }
    }
    int exponent = 0;
    std::from_chars(sci.data() + i + 1 + (sci[i + 1] == '+' ? 1 : 0), sci.data() + sci.size(),
                    exponent);
    // For the few doubles next to the largest one the nearest 15-digit value lies beyond
    // the double range, and its text would read back as an overflow. The largest 15-digit
    // value inside the range keeps every result text a number.
    if (exponent == 308 && digits > "179769313486231") {
        digits = "179769313486231";
    }

    // Decimal rounding of that 15-digit value to four decimals, ties away from zero.
    // scaled holds round(value · 10^4) as decimal digits behind one spare digit that
    // takes a carry out of the top; it has at least five digits (0.0000).
    const int keep = exponent + 1 + 4;  // digits that lie before the fifth decimal
    const std::size_t width = static_cast<std::size_t>(std::max(keep, 5));
    std::string scaled(width + 1, '0');
    for (int d = 0; d < keep && d < static_cast<int>(digits.size()); ++d) {
        scaled[width - static_cast<std::size_t>(keep) + 1 + static_cast<std::size_t>(d)] =
            digits[static_cast<std::size_t>(d)];
    }
    const bool roundUp = keep >= 0 && keep < static_cast<int>(digits.size()) &&
                         digits[static_cast<std::size_t>(keep)] >= '5';
    if (roundUp) {
        std::size_t j = scaled.size();
        while (scaled[j - 1] == '9') {
            scaled[--j] = '0';
        }
        ++scaled[j - 1];
    }
    const bool isZero = scaled.find_first_not_of('0') == std::string::npos;
    std::size_t lead = 0;  // drop leading zeros of the integer part, keep one
    while (lead + 5 < scaled.size() && scaled[lead] == '0') {
        ++lead;
    }
    std::string out;
    out.reserve(scaled.size() + 2);
    if (negative && !isZero) {
        out.push_back('-');
    }
    out.append(scaled, lead, scaled.size() - 4 - lead);
    out.push_back('.');
    out.append(scaled, scaled.size() - 4, 4);
    return out;
}

}  // namespace calc
