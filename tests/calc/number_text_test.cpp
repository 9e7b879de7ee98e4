#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "calc/result_text.h"
#include "expect_calc_error.h"

namespace {

using arith::ErrorClass;

TEST(ConvertNumber, AcceptsThePlainForms) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"0", 0.0},
        {"5", 5.0},
        {" 5 ", 5.0},
        {"\t5\t", 5.0},
        {"+5", 5.0},
        {"-5", -5.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"-.5", -0.5},
        {"1e5", 1e5},
        {"1E5", 1e5},
        {"1e+5", 1e5},
        {"2.5e-3", 2.5e-3},
        {"0.101325", 0.101325},
        {"007", 7.0},
        {"1e0005", 1e5},
        {"0.1", 0.1},  // nearest double, not a sum of tenths
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"4.9e-324", std::numeric_limits<double>::denorm_min()},
        {"1e-400", 0.0},  // underflow is no failure
        {"0e999999", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(calc::convertNumber(c.text), c.value);
        EXPECT_TRUE(calc::textIsNumber(c.text));
    }
    EXPECT_TRUE(std::signbit(calc::convertNumber("-1e-400")));
    EXPECT_TRUE(std::signbit(calc::convertNumber("-0")));
}

TEST(ConvertNumber, RejectsEverythingElse) {
    struct Case {
        const char* text;
        ErrorClass expected;
    };
    const Case cases[] = {
        {"", ErrorClass::NotANumber},
        {" ", ErrorClass::NotANumber},
        {"\t \t", ErrorClass::NotANumber},
        {"-", ErrorClass::NotANumber},
        {"+", ErrorClass::NotANumber},
        {".", ErrorClass::NotANumber},
        {"-.", ErrorClass::NotANumber},
        {"1e", ErrorClass::NotANumber},
        {"1e-", ErrorClass::NotANumber},
        {"2.5E+", ErrorClass::NotANumber},
        {"5a", ErrorClass::NotANumber},
        {"5abc", ErrorClass::NotANumber},
        {"1..2", ErrorClass::NotANumber},
        {"1.2.3", ErrorClass::NotANumber},
        {"e5", ErrorClass::NotANumber},
        {"1e5x", ErrorClass::NotANumber},
        {"1 000", ErrorClass::NotANumber},
        {"1,5", ErrorClass::NotANumber},
        {"0x10", ErrorClass::NotANumber},
        {"inf", ErrorClass::NotANumber},
        {"nan", ErrorClass::NotANumber},
        {"--5", ErrorClass::NotANumber},
        {"1d5", ErrorClass::NotANumber},
        {"５", ErrorClass::NotANumber},
        {"1e5.5", ErrorClass::NotANumber},
        {"5\n", ErrorClass::NotANumber},
        {"1e400", ErrorClass::Overflow},
        {"-1e309", ErrorClass::Overflow},
        {"1.8e308", ErrorClass::Overflow},
        {"0.001e312", ErrorClass::Overflow},
        {" 1e99999999999999999999 ", ErrorClass::Overflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(throwsCalcError([&] { calc::convertNumber(c.text); }, c.expected));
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

TEST(ParseLeadingNumber, TakesTheLeadingNumberOnly) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"", 0.0},        {"   ", 0.0},       {"abc", 0.0},   {"0", 0.0},
        {"0.000", 0.0},   {"-0", 0.0},        {"0e5", 0.0},   {".", 0.0},
        {"-", 0.0},       {"e5", 0.0},        {"5abc", 5.0},  {" \t-2.5e3x", -2500.0},
        {"1e", 1.0},      {"1e+", 1.0},       {"1E-2", 0.01}, {"1.2.3", 1.2},
        {".5.", 0.5},     {"10000", 10000.0}, {"+7 8", 7.0},  {"1,5", 1.0},
        {"1e-400x", 0.0}, {"7.1793", 7.1793}, {"3 ", 3.0},    {"５", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(calc::parseLeadingNumber(c.text), c.value);
    }
}

TEST(ParseLeadingNumber, OverflowIsTheOnlyFailure) {
    EXPECT_TRUE(
        throwsCalcError([] { calc::parseLeadingNumber("1e999abc"); }, ErrorClass::Overflow));
    EXPECT_TRUE(
        throwsCalcError([] { calc::parseLeadingNumber("  -2e400"); }, ErrorClass::Overflow));
}

// What a call gives: its value's bits, or the class it throws.
template <typename Call>
std::string outcome(Call&& call) {
    try {
        return "value " + std::to_string(std::bit_cast<std::uint64_t>(call()));
    } catch (const arith::CalcError& error) {
        return "error " + std::to_string(static_cast<int>(error.errorClass));
    }
}

TEST(GuardedNumber, OnePassGivesBothParses) {
    const char* const texts[] = {
        "",      " ",    "0",    "-0",    "10000", " 7.1793 ", "\t-2.5e3\t", "5abc",   "5 abc",
        "5 ",    " 5",   ".",    "-.",    "1e",    "1e-",      "1e5x",       "1.2.3",  "1,5",
        "inf",   "nan",  "0x10", "e5",    "1e400", "-1e400 ",  "1e999abc",   "1e-400", "-1e-400",
        "0.000", "+7 8", "５",   "1e5.5", "5\n",   "0e999999", "1e0005",     "007",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const std::string guard = outcome([&] { return calc::parseLeadingNumber(text); });
        EXPECT_EQ(outcome([&] { return calc::GuardedNumber(text).leading(); }), guard);
        // The conversion comes after the guard, so only for texts that pass its parse.
        if (guard.starts_with("value")) {
            EXPECT_EQ(outcome([&] { return calc::GuardedNumber(text).converted(); }),
                      outcome([&] { return calc::convertNumber(text); }));
        }
    }
}

TEST(TextIsNumber, UnfinishedFormsPassWhileTyping) {
    for (const char* text : {"-", "+", ".", "-.", "+.", "1e", "1e-", "2.5E+", "5.e", " - ", "-0",
                             "-0.", "-0.0", "-0.05"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(calc::textIsNumber(text));
    }
}

TEST(TextIsNumber, RejectsTheRest) {
    for (const char* text : {"", " ", "\t", "5a", "1..2", "e5", "1e5x", "1ee", "1e--", "--", "-+",
                             "..", ".e", "-e", "1e+-", "1 2", "1e400", "汉", "0x1"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(calc::textIsNumber(text));
    }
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
    // What people type for an exponent, a decimal comma, full-width digits, a second point.
    for (const char* text : {"1d5", "1D5", "2,5", "2５", "１２", "2.5.", "2.5.1"}) {
        cases.push_back({text, false});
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
