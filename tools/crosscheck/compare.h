#pragma once

// Comparing the listings of two runtimes. exp and pow differ in their last bits between C
// runtimes; in a result of 12 and more integer digits that reaches the fifteenth significant
// digit of its text. So a result text may differ by one unit in the fifteenth significant
// digit or in the fourth decimal, whichever is larger; outcomes and every other digit agree.
// Where a volume is the small remainder of far larger terms (states that are no steam) those
// last bits are magnified up to a million times: there a text may differ by up to a
// billionth of its value, and the comparison counts and lists it apart.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace crosscheck {

enum class TextMatch {
    Same,
    WithinTolerance,  // one unit in the fifteenth significant digit or the fourth decimal
    WithinRelative,   // farther apart, but within relativeTolerance of the value
    Beyond,           // farther apart, or not both result texts
};

inline constexpr double relativeTolerance = 1e-9;

struct TextComparison {
    TextMatch match = TextMatch::Same;
    std::string difference;  // |a − b| as a decimal text with four decimals; empty if no number
    int toleranceExponent = -4;  // the tolerance is 10^toleranceExponent
    double relative = 0.0;       // |a − b| / max(|a|, |b|), for the summary
};

/// Two result texts ("-?digits.dddd") of the same request on two runtimes.
TextComparison compareResultTexts(std::string_view a, std::string_view b);

/// A differing result text of a line.
struct TextDifference {
    std::size_t field;  // 0 … 3: density, velocity, mode result, heat flow
    std::string a;
    std::string b;
    TextComparison comparison;
};

struct LineComparison {
    bool sameRequest = false;  // number, mode, category and the five inputs
    bool sameOutcome = false;  // the same message, or results both
    bool results = false;      // both lines hold four result texts
    std::vector<TextDifference> differences;

    bool agrees() const;
};

/// Two listing lines, tab-separated: number, mode, category, five inputs, then "ok" and the
/// four result texts or "message" and the message.
LineComparison compareLines(const std::string& a, const std::string& b);

}  // namespace crosscheck
