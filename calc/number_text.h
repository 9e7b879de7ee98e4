#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace calc {

/// Lenient parse: the value of the plain decimal number at the start of the text
/// (after blanks), 0 when there is none. Throws CalcError (overflow) beyond the double range.
double parseLeadingNumber(std::string_view text);

/// Strict conversion of a whole text (blanks around allowed) into the nearest double.
/// Throws CalcError: not a number for any other text, overflow beyond the double range.
double convertNumber(std::string_view text);

/// A text that the guard parses leniently and the request later converts strictly, read in
/// one pass: leading() is parseLeadingNumber(text), converted() is convertNumber(text).
class GuardedNumber {
  public:
    /// Throws CalcError (overflow) where parseLeadingNumber does.
    explicit GuardedNumber(std::string_view text);
    double leading() const { return leading_; }
    /// Throws CalcError (not a number) where convertNumber does; an overflow has been
    /// thrown already, since the whole text is then its leading number.
    double converted() const;

  private:
    double leading_;
    bool whole_;  // nothing but blanks around the leading number
};

/// Field check: true for every text convertNumber accepts and for the unfinished forms
/// met while typing one ("-", ".", "-.", "1e", "1e-"); false for the empty text.
bool textIsNumber(std::string_view text);

/// Result text: x rounded to 15 significant digits, then laid out as "##0.0000".
/// Throws CalcError for a value that is not finite.
class ResultText {
  public:
    explicit ResultText(double x);
    std::string_view view() const { return {chars_.data() + first_, size_}; }

  private:
    // Five places for a carry and the sign, the longest integer part, point, four decimals.
    std::array<char, 5 + 309 + 1 + 4> chars_;
    std::size_t first_;
    std::size_t size_;
};

/// The same text as a string.
std::string formatResult(double x);

}  // namespace calc
