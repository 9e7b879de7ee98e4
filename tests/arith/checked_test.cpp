/*
 * Runs single steps of checked arithmetic and holds them to one rule: a step whose result is not
 * finite throws the error class naming the cause, while underflow passes as 0 or a subnormal.
 * Failing steps sit in a table of callables, so that each runs inside throwsCalcError; passing
 * ones are compared through value().
 */
#include "arith/checked.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "expect_calc_error.h"

namespace {

using arith::Checked;
using arith::ErrorClass;

constexpr double maxDouble = std::numeric_limits<double>::max();

TEST(Checked, FailingStepsRaiseTheirClass) {
    struct Case {
        const char* what;
        std::function<Checked()> step;
        ErrorClass expected;
    };
    // Overflow means past about 1.8e308: exp(710) is near 2.2e308 and 1e103 cubed is 1e309. A zero
    // divisor splits by its dividend, since 0 / 0 has no value at all while 1 / 0 is a division by
    // zero.
    const Case cases[] = {
        {"non-zero / 0", [] { return Checked(1.0) / 0.0; }, ErrorClass::DivisionByZero},
        {"negative / 0", [] { return Checked(-2.0) / 0.0; }, ErrorClass::DivisionByZero},
        {"non-zero / -0", [] { return Checked(1.0) / -0.0; }, ErrorClass::DivisionByZero},
        {"0 / 0", [] { return Checked(0.0) / 0.0; }, ErrorClass::InvalidOperation},
        {"sqrt of a negative", [] { return sqrt(Checked(-1e-300)); }, ErrorClass::InvalidOperation},
        {"sum overflow", [] { return Checked(maxDouble) + maxDouble; }, ErrorClass::Overflow},
        {"difference overflow", [] { return Checked(-maxDouble) - maxDouble; },
         ErrorClass::Overflow},
        {"product overflow", [] { return Checked(1e200) * 1e200; }, ErrorClass::Overflow},
        {"quotient overflow", [] { return Checked(1e300) / 1e-300; }, ErrorClass::Overflow},
        {"exp overflow", [] { return exp(Checked(710.0)); }, ErrorClass::Overflow},
        {"pow overflow", [] { return pow(Checked(1e103), 3); }, ErrorClass::Overflow},
        {"pow of a negative overflow", [] { return pow(Checked(-1e155), 2); },
         ErrorClass::Overflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(throwsCalcError(c.step, c.expected));
    }
}

TEST(Checked, UnderflowAndSubnormalsPass) {
    EXPECT_EQ((Checked(1e-200) * 1e-200).value(), 0.0);
    const double subnormal = std::numeric_limits<double>::denorm_min();
    // Half the smallest subnormal is a tie between 0 and that subnormal; rounding to even gives 0.
    EXPECT_EQ((Checked(subnormal) / 2.0).value(), 0.0);
    EXPECT_EQ((Checked(subnormal) * 1.0).value(), subnormal);
    EXPECT_EQ(exp(Checked(-1000.0)).value(), 0.0);
    EXPECT_EQ(pow(Checked(1e-200), 4).value(), 0.0);
    // The square root of -0 is -0, which EXPECT_EQ takes as equal to 0.0, so the zero's sign is
    // not tested.
    EXPECT_EQ(sqrt(Checked(-0.0)).value(), 0.0);
}

TEST(Checked, OneRoundingPerOperation) {
    // With a fused multiply-add 0.1·10 − 1 would give the rounding error of 0.1 (5.55e-17)
    // instead of 0; the core must see the product rounded first.
    const Checked tenth = 0.1;
    EXPECT_EQ((tenth * 10.0 - 1.0).value(), 0.0);
    EXPECT_EQ(pow(Checked(-3.0), 3).value(), -27.0);
    EXPECT_EQ((-Checked(2.5)).value(), -2.5);
}

}  // namespace
