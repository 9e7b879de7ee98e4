#pragma once

// Checked double arithmetic: every operator is one IEEE operation whose result is
// tested; a result that is not finite throws the CalcError of its class. Underflow
// and inexact results pass. Failures are read off the results, not the FP status
// flags, because not every runtime raises those flags reliably.

#include <cmath>
#include <limits>

#include "arith/calc_error.h"

namespace arith {

class Checked {
  public:
    // Implicit so that constants and converted inputs read like the formulas.
    constexpr Checked(double value) : value_(value) {}

    constexpr double value() const { return value_; }

    friend Checked operator+(Checked a, Checked b) { return finite(a.value_ + b.value_); }
    friend Checked operator-(Checked a, Checked b) { return finite(a.value_ - b.value_); }
    friend Checked operator*(Checked a, Checked b) { return finite(a.value_ * b.value_); }
    // A zero divisor gives an infinity or, for 0 / 0, a NaN: only then is it looked at.
    friend Checked operator/(Checked a, Checked b) {
        const double q = a.value_ / b.value_;
        if (!isFinite(q)) [[unlikely]] {
            if (b.value_ == 0.0) {
                fail(a.value_ == 0.0 ? ErrorClass::InvalidOperation : ErrorClass::DivisionByZero);
            }
            failNonFinite(q);
        }
        return Checked(q);
    }
    // Negation is exact and cannot fail.
    friend constexpr Checked operator-(Checked a) { return Checked(-a.value_); }

    friend bool operator<(Checked a, Checked b) { return a.value_ < b.value_; }
    friend bool operator==(Checked a, Checked b) { return a.value_ == b.value_; }

    friend Checked sqrt(Checked a) {
        if (a.value_ < 0.0) {
            fail(ErrorClass::InvalidOperation);
        }
        return Checked(std::sqrt(a.value_));
    }
    friend Checked exp(Checked a) { return finite(std::exp(a.value_)); }
    // The exponent is a small integer, passed to the platform's pow as a double.
    friend Checked pow(Checked base, int exponent) {
        return finite(std::pow(base.value_, static_cast<double>(exponent)));
    }

  private:
    // Operands are always finite, so a NaN result means an operation with no real
    // result and an infinite one means the double range was left.
    // One test on the way through; NaN fails it as well.
    static bool isFinite(double result) {
        return std::fabs(result) <= std::numeric_limits<double>::max();
    }
    [[noreturn]] static void failNonFinite(double result) {
        fail(std::isnan(result) ? ErrorClass::InvalidOperation : ErrorClass::Overflow);
    }
    static Checked finite(double result) {
        if (!isFinite(result)) [[unlikely]] {
            failNonFinite(result);
        }
        return Checked(result);
    }

    double value_;
};

}  // namespace arith
