#pragma once

// The fuzz targets' own reading of number texts, by the C library's strtod in the "C"
// locale (each target sets it at start). strtod also reads hex, inf, nan and the
// locale's forms and skips any white space; none of that is a number here. On a text of
// only the characters below its grammar is the plain one: sign, digits with at most one
// point, an exponent only with digits.

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace judge {

inline std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

inline constexpr std::string_view plainCharacters = "+-.0123456789eE";

struct Reading {
    enum Outcome { NotANumber, Overflow, Value } outcome;
    double value;  // for Value; underflow reads as the subnormal or zero strtod gives
};

inline Reading read(const std::string& text, bool whole) {
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || (whole && end != text.c_str() + text.size())) {
        return {Reading::NotANumber, 0.0};
    }
    if (errno == ERANGE && std::isinf(value)) {
        return {Reading::Overflow, 0.0};
    }
    return {Reading::Value, value};
}

/// The strict conversion: the whole text, blanks around it ignored.
inline Reading strict(std::string_view text) {
    const std::string_view t = trimBlanks(text);
    if (t.empty() || t.find_first_not_of(plainCharacters) != std::string_view::npos) {
        return {Reading::NotANumber, 0.0};
    }
    return read(std::string(t), true);
}

/// The lenient parse: the number at the start, after blanks; no number reads as 0.
inline Reading leading(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) {
        ++start;
    }
    const std::string_view rest = text.substr(start);
    const Reading r =
        read(std::string(rest.substr(0, rest.find_first_not_of(plainCharacters))), false);
    return r.outcome == Reading::NotANumber ? Reading{Reading::Value, 0.0} : r;
}

}  // namespace judge
