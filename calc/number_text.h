#pragma once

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

}  // namespace calc
