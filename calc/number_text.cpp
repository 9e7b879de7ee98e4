#include "calc/number_text.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

#include "arith/calc_error.h"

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

// The plain decimal number at the start of a text, in one pass: sign, digits with at most one
// point, and an exponent only when it carries at least one digit.
struct LeadingNumber {
    std::size_t length = 0;  // characters of the number, sign included; 0 when it has no digit
    // Also counting what could still become a number while it is typed: a sign or point
    // waiting for a digit, or an exponent letter and its sign waiting for digits.
    std::size_t unfinishedLength = 0;
    double value = 0.0;  // 0 for an underflow and for an overflow
    bool overflow = false;
};

LeadingNumber leadingNumber(std::string_view text) {
    LeadingNumber number;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    const std::size_t mantissa = i;
    bool digit = false;
    bool point = false;
    // from_chars reports overflow and underflow alike as out of range; the decimal exponent
    // of the leading non-zero digit tells them apart (any out-of-range value is far from 1).
    long long integerDigits = 0;  // from the first non-zero one
    long long fractionZeros = 0;  // after the point and before the first non-zero digit
    bool nonZero = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
        } else if (isDigit(c)) {
            digit = true;
            if (!point && (nonZero || c != '0')) {
                nonZero = true;
                ++integerDigits;
            } else if (point && !nonZero) {
                if (c == '0') {
                    ++fractionZeros;
                } else {
                    nonZero = true;
                }
            }
        } else {
            break;
        }
    }
    number.unfinishedLength = i;
    if (!digit) {
        return number;
    }
    number.length = i;
    long long magnitude = integerDigits > 0 ? integerDigits - 1 : -fractionZeros - 1;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        const bool negativeExponent = j < text.size() && text[j] == '-';
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        number.unfinishedLength = j;
        long long exponent = 0;
        constexpr long long cap = 1'000'000'000'000LL;
        std::size_t k = j;
        for (; k < text.size() && isDigit(text[k]); ++k) {
            if (exponent < cap) {
                exponent = exponent * 10 + (text[k] - '0');
            }
        }
        if (k > j) {
            number.length = number.unfinishedLength = k;
            magnitude += negativeExponent ? -exponent : exponent;
        }
    }
    const char* const first = text.data() + mantissa;
    double value = 0.0;
    const auto ec = std::from_chars(first, text.data() + number.length, value).ec;
    if (ec == std::errc::result_out_of_range) {
        number.overflow = magnitude >= 0;
        value = 0.0;  // underflow is no failure
    } else if (std::isinf(value)) {
        number.overflow = true;  // a runtime that saturates instead of reporting
    }
    number.value = text[0] == '-' ? -value : value;
    return number;
}

}  // namespace

double parseLeadingNumber(std::string_view text) {
    return GuardedNumber(text).leading();
}

double convertNumber(std::string_view text) {
    text = trimBlanks(text);
    const LeadingNumber number = leadingNumber(text);
    if (number.length == 0 || number.length != text.size()) {
        arith::fail(arith::ErrorClass::NotANumber);
    }
    if (number.overflow) {
        arith::fail(arith::ErrorClass::Overflow);
    }
    return number.value;
}

GuardedNumber::GuardedNumber(std::string_view text) {
    text = skipLeadingBlanks(text);
    const LeadingNumber number = leadingNumber(text);
    if (number.overflow) {
        arith::fail(arith::ErrorClass::Overflow);
    }
    leading_ = number.value;
    whole_ = number.length != 0 && trimBlanks(text.substr(number.length)).empty();
}

double GuardedNumber::converted() const {
    if (!whole_) {
        arith::fail(arith::ErrorClass::NotANumber);
    }
    return leading_;
}

bool textIsNumber(std::string_view text) {
    text = trimBlanks(text);
    const LeadingNumber number = leadingNumber(text);
    if (text.empty() || number.unfinishedLength != text.size()) {
        return false;
    }
    // Only a finished number can be out of range.
    return number.length != text.size() || !number.overflow;
}

}  // namespace calc
