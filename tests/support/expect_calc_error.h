#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

#include "calc/calc_error.h"

// Runs `call` and checks that it throws the failure of class `expected`.
template <typename Call>
::testing::AssertionResult throwsCalcError(Call&& call, calc::ErrorClass expected) {
    try {
        call();
    } catch (const calc::CalcError& error) {
        if (error.failureClass == expected) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "threw error " << calc::errorNumber(error.failureClass) << ", expected "
               << calc::errorNumber(expected);
    }
    return ::testing::AssertionFailure()
           << "threw nothing, expected error " << calc::errorNumber(expected);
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
