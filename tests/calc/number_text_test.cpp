#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "calc/result_text.h"
#include "expect_calc_error.h"

namespace {

using arith::ErrorClass;

// What one reading of a text gives: its value, bit for bit (so -0 is not 0), or the class of
// its failure.
struct Outcome {
    constexpr Outcome(double v) : value(v) {}
    constexpr Outcome(ErrorClass e) : fails(true), error(e) {}
    bool fails = false;
    double value = 0.0;
    ErrorClass error = ErrorClass::NotANumber;
};

std::string describe(const Outcome& o) {
    if (o.fails) {
        return std::string("fails: ") + className(o.error);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", o.value);
    return text;
}

// What `read` gives, described as an Outcome.
template <typename Read>
std::string outcomeOf(Read&& read) {
    try {
        return describe(Outcome(read()));
    } catch (const arith::CalcError& error) {
        return describe(Outcome(error.errorClass));
    }
}

constexpr ErrorClass notANumber = ErrorClass::NotANumber;
constexpr ErrorClass overflow = ErrorClass::Overflow;
constexpr double largest = std::numeric_limits<double>::max();
constexpr double smallest = std::numeric_limits<double>::denorm_min();

std::string nines(std::size_t count) {
    return std::string(count, '9');
}
std::string zeros(std::size_t count) {
    return std::string(count, '0');
}

// The three readings of a text side by side: the strict conversion of the fields, the guard's
// lenient parse of the mode input, and the field check while typing.
struct Reading {
    std::string text;
    Outcome converted;  // convertNumber
    Outcome leading;    // parseLeadingNumber
    bool isNumber;      // textIsNumber
};

const Reading readings[] = {
    // Plain decimal numbers, blanks (spaces and tabs) around them ignored.
    {"0", 0.0, 0.0, true},
    {"5", 5.0, 5.0, true},
    {" 5 ", 5.0, 5.0, true},
    {" 5", 5.0, 5.0, true},
    {"5 ", 5.0, 5.0, true},
    {"3 ", 3.0, 3.0, true},
    {"\t5\t", 5.0, 5.0, true},
    {"+5", 5.0, 5.0, true},
    {"-5", -5.0, -5.0, true},
    {".5", 0.5, 0.5, true},
    {"5.", 5.0, 5.0, true},
    {"-.5", -0.5, -0.5, true},
    {"-0.05", -0.05, -0.05, true},
    {"1e5", 1e5, 1e5, true},
    {"1E5", 1e5, 1e5, true},
    {"1e+5", 1e5, 1e5, true},
    {"1e0005", 1e5, 1e5, true},
    {"2.5e-3", 2.5e-3, 2.5e-3, true},
    {"1E-2", 0.01, 0.01, true},
    {"\t-2.5e3\t", -2500.0, -2500.0, true},
    {"007", 7.0, 7.0, true},
    {"0.1", 0.1, 0.1, true},  // the nearest double, not a sum of tenths
    {"0.101325", 0.101325, 0.101325, true},
    {"10000", 10000.0, 10000.0, true},
    {"7.1793", 7.1793, 7.1793, true},
    {" 7.1793 ", 7.1793, 7.1793, true},
    {"1.7976931348623157e308", largest, largest, true},
    {"4.9e-324", smallest, smallest, true},
    // Zeros, and values below half the smallest subnormal: 0 with the sign written.
    {"0.000", 0.0, 0.0, true},
    {"0e5", 0.0, 0.0, true},
    {"0e999999", 0.0, 0.0, true},
    {"-0", -0.0, -0.0, true},
    {"-0.", -0.0, -0.0, true},
    {"-0.0", -0.0, -0.0, true},
    {"1e-400", 0.0, 0.0, true},
    {"-1e-400", -0.0, -0.0, true},
    // Unfinished: no number yet, but one more digit makes one.
    {"-", notANumber, 0.0, true},
    {"+", notANumber, 0.0, true},
    {".", notANumber, 0.0, true},
    {"-.", notANumber, 0.0, true},
    {"+.", notANumber, 0.0, true},
    {" - ", notANumber, 0.0, true},
    {"1e", notANumber, 1.0, true},
    {"1e-", notANumber, 1.0, true},
    {"1e+", notANumber, 1.0, true},
    {"2.5E+", notANumber, 2.5, true},
    {"5.e", notANumber, 5.0, true},
    // Nothing but blanks.
    {"", notANumber, 0.0, false},
    {" ", notANumber, 0.0, false},
    {"   ", notANumber, 0.0, false},
    {"\t", notANumber, 0.0, false},
    {"\t \t", notANumber, 0.0, false},
    // A number and then something that is no part of one: the guard takes the number.
    {"5a", notANumber, 5.0, false},
    {"5abc", notANumber, 5.0, false},
    {"5 abc", notANumber, 5.0, false},
    {"1e5x", notANumber, 1e5, false},
    {" \t-2.5e3x", notANumber, -2500.0, false},
    {"1e-400x", notANumber, 0.0, false},
    {"+7 8", notANumber, 7.0, false},
    {"1 2", notANumber, 1.0, false},
    {"1 000", notANumber, 1.0, false},
    {"1..2", notANumber, 1.0, false},
    {"1.2.3", notANumber, 1.2, false},
    {".5.", notANumber, 0.5, false},
    {"1e5.5", notANumber, 1e5, false},
    {"1ee", notANumber, 1.0, false},
    {"1e--", notANumber, 1.0, false},
    {"1e+-", notANumber, 1.0, false},
    {"0x10", notANumber, 0.0, false},
    {"0x1", notANumber, 0.0, false},
    {"5\n", notANumber, 5.0, false},  // a line break is no blank
    // What people type for an exponent, a decimal comma, full-width digits, a second point.
    {"1d5", notANumber, 1.0, false},
    {"1D5", notANumber, 1.0, false},
    {"1,5", notANumber, 1.0, false},
    {"2,5", notANumber, 2.0, false},
    {"2５", notANumber, 2.0, false},
    {"2.5.", notANumber, 2.5, false},
    {"2.5.1", notANumber, 2.5, false},
    // No number at the start.
    {"abc", notANumber, 0.0, false},
    {"e5", notANumber, 0.0, false},
    {"inf", notANumber, 0.0, false},
    {"nan", notANumber, 0.0, false},
    {"--5", notANumber, 0.0, false},
    {"--", notANumber, 0.0, false},
    {"-+", notANumber, 0.0, false},
    {"..", notANumber, 0.0, false},
    {".e", notANumber, 0.0, false},
    {"-e", notANumber, 0.0, false},
    {"汉", notANumber, 0.0, false},
    {"５", notANumber, 0.0, false},
    {"１２", notANumber, 0.0, false},
    // Beyond the double range: an overflow for both parses, and the check warns. A text with
    // more after the number is no number to the conversion first.
    {"1e400", overflow, overflow, false},
    {"-1e309", overflow, overflow, false},
    {"1.8e308", overflow, overflow, false},
    {"0.001e312", overflow, overflow, false},
    {" 1e99999999999999999999 ", overflow, overflow, false},
    {"  -2e400", overflow, overflow, false},
    {"-1e400 ", overflow, overflow, false},
    {"1e999abc", notANumber, overflow, false},
    // Long texts, up to all of the 32767 characters a field holds: hundreds of digits on the
    // way to an exponent, the leading digit's place far from the point, long blanks.
    {nines(300) + "e", notANumber, 1e300, true},
    {nines(300) + "E-", notANumber, 1e300, true},
    {nines(300) + "." + nines(300) + "e+", notANumber, 1e300, true},
    {nines(400) + "e-", notANumber, overflow, true},
    {nines(400) + "e-100", 1e300, 1e300, true},
    {nines(310) + "e-0", overflow, overflow, false},
    {nines(310) + "e-10", 1e300, 1e300, true},
    {nines(300) + "e5x", notANumber, 1e305, false},
    {"1" + zeros(400) + "e-400", 1.0, 1.0, true},
    {"-0." + zeros(400) + "1e", notANumber, -0.0, true},
    {"-" + zeros(400) + ".", -0.0, -0.0, true},
    {"1e" + zeros(400) + "5", 1e5, 1e5, true},
    {"1e-" + zeros(400), 1.0, 1.0, true},
    {"0." + zeros(32000) + "1e32001", 1.0, 1.0, true},
    {"1" + zeros(32765) + "e", notANumber, overflow, true},
    {"0." + zeros(32763) + "e", notANumber, 0.0, true},
    {std::string(16383, ' ') + "5" + std::string(16383, '\t'), 5.0, 5.0, true},
    {std::string(32767, ' '), notANumber, 0.0, false},
    {nines(32766) + "x", notANumber, overflow, false},
};

// The text as a C++ literal would write it, so that tabs and line breaks show; a run of more
// than eight of one character as the character and its count.
std::string literal(std::string_view text) {
    std::string shown = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t run = std::min(text.find_first_not_of(text[i], i), text.size()) - i;
        const char c = text[i];
        const std::string one = c == '\t' ? "\\t" : c == '\n' ? "\\n" : std::string(1, c);
        shown += run > 8 ? "\" + " + std::to_string(run) + " × '" + one + "' + \"" : one;
        i += run > 8 ? run : 1;
    }
    return shown + '"';
}

TEST(NumberText, ThreeReadingsOfEachText) {
    for (const Reading& r : readings) {
        SCOPED_TRACE(literal(r.text));
        EXPECT_EQ(outcomeOf([&] { return calc::convertNumber(r.text); }), describe(r.converted));
        EXPECT_EQ(outcomeOf([&] { return calc::parseLeadingNumber(r.text); }), describe(r.leading));
        EXPECT_EQ(calc::textIsNumber(r.text), r.isNumber);
    }
}

// The request reads its mode input once, for the guard and for the conversion after it.
TEST(GuardedNumber, OnePassGivesBothParses) {
    for (const Reading& r : readings) {
        SCOPED_TRACE(literal(r.text));
        EXPECT_EQ(outcomeOf([&] { return calc::GuardedNumber(r.text).leading(); }),
                  describe(r.leading));
        if (!r.leading.fails) {
            EXPECT_EQ(outcomeOf([&] { return calc::GuardedNumber(r.text).converted(); }),
                      describe(r.converted));
        }
    }
}

TEST(ConvertNumber, ManyDigitsRoundToTheNearestDouble) {
    const std::string longOne = "0." + std::string(400, '0') + "1e400";
    EXPECT_EQ(calc::convertNumber(longOne), 0.1);
    const std::string manyDigits = std::string(300, '9') + ".5";
    EXPECT_EQ(calc::convertNumber(manyDigits), 1e300);
    EXPECT_TRUE(
        throwsCalcError([] { calc::convertNumber(std::string(400, '9')); }, ErrorClass::Overflow));
}

// A character typed after the digits of a number: the check warns exactly where the conversion
// fails, except after an e or E, which may begin an exponent ("5e" on the way to "5e3").
TEST(TextIsNumber, AgreesWithTheConversionOnWhatFollowsDigits) {
    struct Case {
        std::string text;
        bool passesWhileTyping;
    };
    std::vector<Case> cases;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        for (const char c : {letter, static_cast<char>(letter - 'a' + 'A')}) {
            cases.push_back({std::string("25") + c, c == 'e' || c == 'E'});
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(calc::textIsNumber(c.text), c.passesWhileTyping);
        EXPECT_TRUE(throwsCalcError([&] { calc::convertNumber(c.text); }, ErrorClass::NotANumber));
    }
}

TEST(TextIsNumber, EveryPrefixOfANumberPasses) {
    // What a person passes through when typing a number character by character.
    for (const std::string number : {"-0.05", "1e5", "-2.5E+12", "+.5e-3", "0.101325"}) {
        for (std::size_t n = 1; n <= number.size(); ++n) {
            SCOPED_TRACE(number.substr(0, n));
            EXPECT_TRUE(calc::textIsNumber(number.substr(0, n)));
        }
    }
}

TEST(FormatResult, DecimalLayout) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {4.750999251520034, "4.7510"},
        {53.098830643310194, "53.0988"},
        {0.00001, "0.0000"},
        {123456789012.34567, "123456789012.3460"},
        {1e20, "100000000000000000000.0000"},
        {0.0, "0.0000"},
        {-0.0, "0.0000"},
        {-0.00001, "0.0000"},  // no minus on a value shown as zero
        {-73.9612630463138, "-73.9613"},
        {10000.0673972776, "10000.0674"},
        {0.5, "0.5000"},
        {0.00005, "0.0001"},  // a tie at the fourth decimal goes away from zero
        {-0.00005, "-0.0001"},
        {2.00005, "2.0001"},  // tie in the 15-digit value, not in the binary one
        {0.000049999, "0.0000"},
        {9.99995, "10.0000"},
        {999999.99995, "1000000.0000"},
        {9.999999999999998, "10.0000"},  // the 15-digit rounding carries into the next power
        {std::numeric_limits<double>::denorm_min(), "0.0000"},
        // Doubles that are exactly halfway between two 15-digit values go to the even one.
        {100000000000000.5, "100000000000000.0000"},
        {100000000000001.5, "100000000000002.0000"},
        {999999999999999.5, "1000000000000000.0000"},
        {99999999999999.95, "100000000000000.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(calc::formatResult(c.value), c.text);
    }
    // All 309 integer digits, zeros after the fifteenth significant one. The nearest
    // 15-digit value of the largest doubles, 1.79769313486232e308, is beyond the double
    // range; the text shows the largest one inside it, so that it still reads back.
    const double max = std::numeric_limits<double>::max();
    const std::string largest = "179769313486231" + std::string(294, '0') + ".0000";
    EXPECT_EQ(calc::formatResult(max), largest);
    EXPECT_EQ(calc::formatResult(-max), "-" + largest);
    EXPECT_EQ(calc::formatResult(std::nextafter(max, 0.0)), largest);
    EXPECT_EQ(calc::convertNumber(largest), 1.79769313486231e308);
    EXPECT_EQ(calc::formatResult(1.79769313486231e308), largest);
    EXPECT_EQ(calc::formatResult(1.7976931348622e308),
              "179769313486220" + std::string(294, '0') + ".0000");
}

// The text the exactly rounded 15-digit value gives where it needs no second rounding
// (|x| of 10^10 and more): its digits, zeros up to the point, four decimals.
std::string exactlyRoundedText(double x) {
    std::array<char, 32> s{};
    char* const end = std::to_chars(s.data(), s.data() + s.size(), std::fabs(x),
                                    std::chars_format::scientific, 14)
                          .ptr;
    const std::string digits = std::string(1, s[0]) + std::string(s.data() + 2, 14);
    const int exponent = std::stoi(std::string(s.data() + 17, end));
    std::string text = exponent >= 14
                           ? digits + std::string(std::size_t(exponent - 14), '0') + ".0000"
                           : digits.substr(0, std::size_t(exponent + 1)) + "." +
                                 digits.substr(std::size_t(exponent + 1)) +
                                 std::string(std::size_t(exponent - 10), '0');
    return x < 0 ? "-" + text : text;
}

TEST(FormatResult, FifteenDigitsNextToTheirMidpoints) {
    // These doubles lie at and next to the points halfway between two 15-digit values, where
    // rounding from a 16- or 17-digit text could go the other way than the exact value.
    std::mt19937_64 random(20261223);
    std::uniform_int_distribution<std::uint64_t> mantissa(100000000000000, 999999999999999);
    std::uniform_int_distribution<int> decade(10, 40);
    for (int i = 0; i < 20000; ++i) {
        const std::string midpoint =
            std::to_string(mantissa(random)) + "5e" + std::to_string(decade(random) - 15);
        double x = 0.0;
        std::from_chars(midpoint.data(), midpoint.data() + midpoint.size(), x);
        for (int step = -2; step <= 2; ++step) {
            double y = x;
            for (int k = 0; k < std::abs(step); ++k) {
                y = std::nextafter(y, step < 0 ? 0.0 : HUGE_VAL);
            }
            y = i % 2 == 0 ? y : -y;
            ASSERT_EQ(calc::formatResult(y), exactlyRoundedText(y)) << midpoint << " " << step;
        }
    }
}

TEST(FormatResult, NonFiniteValuesNeverBecomeText) {
    EXPECT_TRUE(throwsCalcError([] { calc::formatResult(std::numeric_limits<double>::infinity()); },
                                ErrorClass::Overflow));
    EXPECT_TRUE(
        throwsCalcError([] { calc::formatResult(std::nan("")); }, ErrorClass::InvalidOperation));
}

// Shortest round-trip text of x, as std::to_chars writes it.
std::string shortest(double x) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x);
    return std::string(buffer.data(), result.ptr);
}

TEST(NumberTexts, RandomValuesRoundTrip) {
    std::mt19937_64 random(20261222);
    std::uniform_int_distribution<std::uint64_t> bits;
    std::uniform_real_distribution<double> decade(-8.0, 20.0);
    int checked = 0;
    while (checked < 40000) {
        // Every other value from the magnitudes results usually have, the rest from all doubles.
        const double x = checked % 2 == 0
                             ? std::bit_cast<double>(bits(random))
                             : (bits(random) % 2 ? -1.0 : 1.0) * std::pow(10.0, decade(random));
        if (!std::isfinite(x)) {
            continue;
        }
        ++checked;
        const std::string text = shortest(x);
        ASSERT_EQ(calc::convertNumber(text), x) << text;
        ASSERT_EQ(calc::parseLeadingNumber(text + "z"), x) << text;
        ASSERT_TRUE(calc::textIsNumber(text)) << text;

        const std::string result = calc::formatResult(x);
        ASSERT_TRUE(calc::textIsNumber(result)) << result;
        const double shown = calc::convertNumber(result);
        ASSERT_LE(std::fabs(shown - x), 0.00005 + std::fabs(x) * 1e-14) << x << " -> " << result;
    }
}

}  // namespace
