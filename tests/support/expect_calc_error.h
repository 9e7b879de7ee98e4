#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

#include "arith/calc_error.h"

inline const char* className(arith::ErrorClass errorClass) {
    switch (errorClass) {
        case arith::ErrorClass::NotANumber:
            return "not a number";
        case arith::ErrorClass::Overflow:
            return "overflow";
        case arith::ErrorClass::DivisionByZero:
            return "division by zero";
        case arith::ErrorClass::InvalidOperation:
            return "invalid operation";
    }
    return "?";
}

// Runs `call` and checks that it throws the failure of class `expected`.
template <typename Call>
::testing::AssertionResult throwsCalcError(Call&& call, arith::ErrorClass expected) {
    try {
        call();
    } catch (const arith::CalcError& error) {
        if (error.errorClass == expected) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "threw " << className(error.errorClass) << ", expected " << className(expected);
    }
    return ::testing::AssertionFailure() << "threw nothing, expected " << className(expected);
}

// |actual − expected| within half a unit of the last of `digits` significant digits of
// `expected`: the check for values stated to so many digits.
inline ::testing::AssertionResult agreesToDigits(double actual, double expected, int digits) {
    if (expected == 0.0) {
        return actual == 0.0 ? ::testing::AssertionSuccess()
                             : ::testing::AssertionFailure() << actual << " is not 0";
    }
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - (digits - 1));
    // A hair over half a unit: the expected text is itself rounded from a double.
    if (std::fabs(actual - expected) <= 0.5000001 * unit) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << std::setprecision(17) << actual << " differs from "
                                         << expected << " in the first " << digits << " digits";
}
