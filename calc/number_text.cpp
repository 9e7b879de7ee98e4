#include "calc/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>
#include <utility>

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

// The plain decimal number at the start of a text in one pass: from_chars takes the longest
// number there, the same one scanNumber takes. It would take "inf" and "nan" as well, so a
// digit or a point must come first.
struct LeadingNumber {
    std::size_t length = 0;  // characters taken, sign included; 0 when there is no number
    double value = 0.0;      // 0 for an underflow and for an overflow
    bool overflow = false;
};

LeadingNumber leadingNumber(std::string_view text) {
    LeadingNumber number;
    const std::size_t sign = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (sign == text.size() || !(isDigit(text[sign]) || text[sign] == '.')) {
        return number;
    }
    const char* const first = text.data() + sign;
    double value = 0.0;
    const auto [end, ec] =
        std::from_chars(first, text.data() + text.size(), value, std::chars_format::general);
    if (ec == std::errc::invalid_argument) {
        return number;  // a point without a digit
    }
    number.length = static_cast<std::size_t>(end - text.data());
    if (ec == std::errc::result_out_of_range) {
        number.overflow =
            magnitudeAtLeastOne(std::string_view(first, static_cast<std::size_t>(end - first)));
        value = 0.0;  // underflow is no failure
    } else if (std::isinf(value)) {
        number.overflow = true;  // a runtime that saturates instead of reporting
    }
    number.value = text[0] == '-' ? -value : value;
    return number;
}

}  // namespace

double parseLeadingNumber(std::string_view text) {
    const LeadingNumber number = leadingNumber(skipLeadingBlanks(text));
    if (number.overflow) {
        arith::fail(ErrorClass::Overflow);
    }
    return number.value;
}

double convertNumber(std::string_view text) {
    text = trimBlanks(text);
    const LeadingNumber number = leadingNumber(text);
    if (number.length == 0 || number.length != text.size()) {
        arith::fail(ErrorClass::NotANumber);
    }
    if (number.overflow) {
        arith::fail(ErrorClass::Overflow);
    }
    return number.value;
}

GuardedNumber::GuardedNumber(std::string_view text) {
    text = skipLeadingBlanks(text);
    const LeadingNumber number = leadingNumber(text);
    if (number.overflow) {
        arith::fail(ErrorClass::Overflow);
    }
    leading_ = number.value;
    whole_ = number.length != 0 && trimBlanks(text.substr(number.length)).empty();
}

double GuardedNumber::converted() const {
    if (!whole_) {
        arith::fail(ErrorClass::NotANumber);
    }
    return leading_;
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
    return !leadingNumber(text).overflow;
}

namespace {

// The exponent of a scientific text, from its 'e' to its end.
int scientificExponent(const char* e, const char* end) {
    int exponent = 0;
    for (const char* c = e + 2; c != end; ++c) {
        exponent = exponent * 10 + (*c - '0');
    }
    return e[1] == '-' ? -exponent : exponent;
}

// |x| rounded to 15 significant digits, written to digits[0, 15); returns the decimal exponent
// of the first. The shortest text that reads back as x is exact where it has 15 digits or
// fewer and decides the rounding where it has more, except when it is itself a tie: no
// shorter or nearer text lies between it and x, so x cannot be on the other side of a
// 15-digit midpoint. Only that tie needs the exact expansion, which is twice as slow.
int fifteenDigits(double magnitude, char* digits) {
    constexpr int significant = 15;
    // "d.ddd…e±X" written from digits − 1; the first digit then moves onto the point, so
    // that the digits lie in a row. One digit alone comes without a point.
    const auto written = [magnitude, digits](auto... precision) {
        char* const end = std::to_chars(digits - 1, digits + 23, magnitude,
                                        std::chars_format::scientific, precision...)
                              .ptr;
        const char* const e = digits[0] == 'e' ? digits : std::find(digits + 1, end, 'e');
        const int exponent = scientificExponent(e, end);
        digits[0] = digits[-1];
        return std::pair{e == digits ? 1 : static_cast<int>(e - digits), exponent};
    };
    auto [count, exponent] = written();
    if (count == significant + 1 && digits[significant] == '5') {
        // Its exponent, not the shortest one's: rounding up may reach the next power of ten.
        return written(significant - 1).second;
    }
    if (count < significant) {
        std::fill(digits + count, digits + significant, '0');
    } else if (count > significant && digits[significant] >= '5') {
        char* j = digits + significant - 1;
        while (j != digits && *j == '9') {
            *j-- = '0';
        }
        if (*j == '9') {  // 9.99…9 became 10.0…0
            *j = '1';
            ++exponent;
        } else {
            ++*j;
        }
    }
    return exponent;
}

}  // namespace

ResultText::ResultText(double x) {
    if (!std::isfinite(x)) {
        arith::fail(std::isnan(x) ? ErrorClass::InvalidOperation : ErrorClass::Overflow);
    }
    // Everything happens in one buffer, byte by byte: r[pad, pad + keep) becomes
    // round(|x| · 10^4) in decimal digits, the zeros before it take a carry out of the top
    // and give at least five digits (0.0000), and the point goes in last.
    constexpr int significant = 15;
    constexpr int pad = 5;
    char* const r = chars_.data();
    char* const digits = r + pad;
    const int exponent = fifteenDigits(std::fabs(x), digits);
    const bool negative = std::signbit(x) && x != 0.0;

    // Decimal rounding of that 15-digit value to four decimals, ties away from zero.
    const int keep = exponent + 1 + 4;  // digits that lie before the fifth decimal
    if (keep <= 0) {
        const bool up = keep == 0 && digits[0] >= '5';
        const std::string_view text = up ? (negative ? "-0.0001" : "0.0001") : "0.0000";
        first_ = 0;
        size_ = text.size();
        std::copy(text.begin(), text.end(), r);
        return;
    }
    std::fill_n(r, pad, '0');
    // For the few doubles next to the largest one the nearest 15-digit value lies beyond
    // the double range, and its text would read back as an overflow. The largest 15-digit
    // value inside the range keeps every result text a number.
    constexpr std::string_view largest = "179769313486231";
    if (exponent == 308 && std::string_view(digits, significant) > largest) {
        std::copy(largest.begin(), largest.end(), digits);
    }
    char* const end = digits + keep;
    if (keep > significant) {
        std::fill(digits + significant, end, '0');
    } else if (keep < significant && digits[keep] >= '5') {
        char* j = end - 1;
        while (*j == '9') {
            *j-- = '0';
        }
        ++*j;
    }
    // With x ≠ 0 the first digit is not 0, so the rounded value is 1 or more.
    char* first = std::min(r[pad - 1] == '0' ? digits : digits - 1, end - 5);
    if (negative) {
        *--first = '-';
    }
    end[0] = end[-1];
    end[-1] = end[-2];
    end[-2] = end[-3];
    end[-3] = end[-4];
    end[-4] = '.';
    first_ = static_cast<std::size_t>(first - r);
    size_ = static_cast<std::size_t>(end + 1 - first);
}

std::string formatResult(double x) {
    return std::string(ResultText(x).view());
}

}  // namespace calc
