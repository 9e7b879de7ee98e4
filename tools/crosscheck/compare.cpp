/*
 * Decides whether two listing lines report the same outcome, allowing for small numeric
 * differences. compareLines splits both lines at tabs, requires equal request columns, then equal
 * tags and messages, and hands only the result texts that differ to compareResultTexts. That
 * function turns each text into a digit string and subtracts digit by digit, so the absolute
 * distance is exact; doubles serve only the relative distance. LineComparison::agrees reduces the
 * collected verdicts to one answer.
 */
#include "tools/crosscheck/compare.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace crosscheck {

namespace {

// A result text as a sign and its count of 0.0001, in decimal digits without leading zeros
// ("0" for zero); the number of integer digits it shows. Values reach 10^308, so the count
// stays a digit string.
struct Units {
    bool negative = false;
    std::string digits;
    int integerDigits = 0;
};

// Accepts an optional minus, at least one integer digit, a point and exactly four decimals.
// "12.3456" gives digits "123456" and two integer digits; "0.0500" gives "500" and one. On false,
// units may be partly filled and must not be used.
bool parseResultText(std::string_view t, Units& units) {
    units.negative = !t.empty() && t.front() == '-';
    if (units.negative) {
        t.remove_prefix(1);
    }
    if (t.size() < 6 || t[t.size() - 5] != '.') {
        return false;
    }
    const std::size_t point = t.size() - 5;
    if (point > 1 && t.front() == '0') {
        return false;
    }
    std::string digits;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (i == point) {
            continue;
        }
        if (t[i] < '0' || t[i] > '9') {
            return false;
        }
        digits += t[i];
    }
    const std::size_t first = digits.find_first_not_of('0');
    units.digits = first == std::string::npos ? "0" : digits.substr(first);
    units.integerDigits = static_cast<int>(point);
    return true;
}

// Digit strings without leading zeros.
bool less(const std::string& x, const std::string& y) {
    // The longer string is the larger number, and equal lengths compare like text. Leading zeros
    // would make the length mislead.
    return x.size() != y.size() ? x.size() < y.size() : x < y;
}

std::string stripped(std::string s) {
    const std::size_t first = s.find_first_not_of('0');
    return first == std::string::npos ? "0" : s.substr(first);
}

std::string sum(const std::string& x, const std::string& y) {
    std::string out;
    int carry = 0;
    // Works from the last digit and takes one more round for a carry left over, as in 999 + 1 =
    // 1000.
    for (std::size_t i = 0; i < std::max(x.size(), y.size()) || carry; ++i) {
        const int dx = i < x.size() ? x[x.size() - 1 - i] - '0' : 0;
        const int dy = i < y.size() ? y[y.size() - 1 - i] - '0' : 0;
        const int d = dx + dy + carry;
        out += static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    std::reverse(out.begin(), out.end());
    return stripped(out);
}

// x − y for x ≥ y.
std::string difference(const std::string& x, const std::string& y) {
    std::string out;
    int borrow = 0;
    // A larger y would leave a borrow unpaid and give a wrong number, so the caller has to order
    // the two.
    for (std::size_t i = 0; i < x.size(); ++i) {
        const int dx = x[x.size() - 1 - i] - '0';
        const int dy = i < y.size() ? y[y.size() - 1 - i] - '0' : 0;
        int d = dx - dy - borrow;
        borrow = d < 0 ? 1 : 0;
        d += borrow * 10;
        out += static_cast<char>('0' + d);
    }
    std::reverse(out.begin(), out.end());
    return stripped(out);
}

std::string asText(const std::string& units) {
    // Padding to five digits guarantees an integer digit before the point: "1" becomes "00001" and
    // then "0.0001".
    const std::string padded = std::string(units.size() < 5 ? 5 - units.size() : 0, '0') + units;
    std::string text;
    for (std::size_t i = 0; i < padded.size(); ++i) {
        if (i == padded.size() - 4) {
            text += '.';
        }
        text += padded[i];
    }
    return text;
}

}  // namespace

TextComparison compareResultTexts(std::string_view a, std::string_view b) {
    TextComparison result;
    // Equal texts match even when they are no numbers; the parser sees only differing ones.
    if (a == b) {
        return result;
    }
    Units x;
    Units y;
    if (!parseResultText(a, x) || !parseResultText(b, y)) {
        result.match = TextMatch::Beyond;
        return result;
    }
    std::string distance;
    // With opposite signs the distance is the sum of the magnitudes: -0.0001 and 0.0002 lie 3
    // counts apart.
    if (x.negative == y.negative) {
        distance = less(x.digits, y.digits) ? difference(y.digits, x.digits)
                                            : difference(x.digits, y.digits);
    } else {
        distance = sum(x.digits, y.digits);
    }
    result.difference = asText(distance);
    double va = 0.0;
    double vb = 0.0;
    std::from_chars(a.data(), a.data() + a.size(), va);
    std::from_chars(b.data(), b.data() + b.size(), vb);
    result.relative = std::fabs(va - vb) / std::max(std::fabs(va), std::fabs(vb));

    // With k integer digits the fifteenth significant digit is worth 10^(k − 15); the text
    // of larger magnitude decides, and below 10^11 the fourth decimal is the larger unit.
    const int k = less(x.digits, y.digits) ? y.integerDigits : x.integerDigits;
    // Twelve integer digits give 1, so the tolerance is 10^-3 and unit becomes "10", ten counts of
    // 0.0001; up to eleven digits unit stays "1".
    const int unitExponent = std::max(0, k - 11);  // in counts of 0.0001
    result.toleranceExponent = unitExponent - 4;
    const std::size_t unitLength = static_cast<std::size_t>(unitExponent) + 1;
    std::string unit(unitLength, '0');
    unit.front() = '1';
    const bool within = !less(unit, distance);
    result.match = within                                 ? TextMatch::WithinTolerance
                   : result.relative <= relativeTolerance ? TextMatch::WithinRelative
                                                          : TextMatch::Beyond;
    return result;
}

bool LineComparison::agrees() const {
    return sameRequest && sameOutcome &&
           std::none_of(differences.begin(), differences.end(), [](const TextDifference& d) {
               return d.comparison.match == TextMatch::Beyond;
           });
}

namespace {

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> columns;
    std::stringstream stream(line);
    std::string column;
    // Empty columns between tabs are kept, so an empty input does not shift the tag; an empty
    // column after the last tab is dropped.
    while (std::getline(stream, column, '\t')) {
        columns.push_back(column);
    }
    return columns;
}

constexpr std::size_t tagColumn = 8;  // number, mode, category, five inputs, then the tag

}  // namespace

LineComparison compareLines(const std::string& a, const std::string& b) {
    LineComparison line;
    const std::vector<std::string> x = split(a);
    const std::vector<std::string> y = split(b);
    // The size tests must come first, since std::equal reads eight columns of y without a bound of
    // its own.
    line.sameRequest = x.size() > tagColumn && y.size() > tagColumn &&
                       std::equal(x.begin(), x.begin() + tagColumn, y.begin());
    if (!line.sameRequest) {
        return line;
    }
    line.results = x[tagColumn] == "ok" && y[tagColumn] == "ok" && x.size() == tagColumn + 5 &&
                   y.size() == tagColumn + 5;
    if (!line.results) {
        // Also reached when one line is ok and the other a message; the tags then differ and
        // sameOutcome stays false.
        line.sameOutcome = x == y;  // a message agrees only to the letter
        return line;
    }
    line.sameOutcome = true;
    for (std::size_t k = 0; k < 4; ++k) {
        const std::string& tx = x[tagColumn + 1 + k];
        const std::string& ty = y[tagColumn + 1 + k];
        if (tx != ty) {
            line.differences.push_back({k, tx, ty, compareResultTexts(tx, ty)});
        }
    }
    return line;
}

}  // namespace crosscheck
