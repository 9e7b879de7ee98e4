#include "steam/steam.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "arith/checked.h"
#include "steam/if67.h"

namespace steam {

namespace {

using arith::Checked;
using namespace if67;

// Unrolled, each term's exponent and coefficient are constants of the code, and the choice
// between product and power goes away.
#if defined(__GNUC__)
#define UNROLL_TERMS _Pragma("GCC unroll 12")
#else
#define UNROLL_TERMS
#endif

// Small integer powers of one base by pow, each made when first asked for and then kept:
// pow of the same arguments gives the same bits, so the volume and the enthalpy can share
// X^z. A lone volume or enthalpy asks for each X^z where its term needs it.
template <int maxExponent>
class Powers {
  public:
    explicit Powers(Checked base) : base_(base) {}

    Checked operator()(int exponent) {
        const std::uint64_t bit = std::uint64_t{1} << exponent;
        if ((made_ & bit) == 0) {
            values_[static_cast<std::size_t>(exponent)] = pow(base_, exponent).value();
            made_ |= bit;
        }
        return values_[static_cast<std::size_t>(exponent)];
    }

  private:
    static_assert(maxExponent < 64);
    Checked base_;
    std::uint64_t made_ = 0;
    std::array<double, maxExponent + 1> values_;
};

constexpr int largestZ() {
    int z = 0;
    for (const VolumeTerm& term : volumeTerms) {
        z = term.z > z ? term.z : z;
    }
    for (const EnthalpyTerm& term : enthalpyTerms) {
        z = term.z > z ? term.z : z;
    }
    return z;
}

constexpr int largestMu() {
    int mu = 0;
    for (const VolumeTerm& term : volumeTerms) {
        mu = term.mu > mu ? term.mu : mu;
    }
    return mu;
}

using XPowers = Powers<largestZ()>;
using PressurePowers = Powers<largestMu() - 1>;

// c · X^z: X and X·X as products, higher powers by pow.
Checked timesXPower(Checked c, Checked X, XPowers& xPowers, int z) {
    if (z == 1) {
        return c * X;
    }
    if (z == 2) {
        return (c * X) * X;
    }
    return c * xPowers(z);
}

// t · P^(μ−1): P and P·P as products, P^3 and P^4 by pow.
Checked timesPressurePower(Checked t, Checked P, PressurePowers& pPowers, int mu) {
    switch (mu) {
        case 1:
            return t;
        case 2:
            return t * P;
        case 3:
            return (t * P) * P;
        default:
            return t * pPowers(mu - 1);
    }
}

VolumeSteps volumeOf(const SteamState& state, double p, XPowers& xPowers) {
    VolumeSteps steps;  // every member is written below
    const Checked X = state.expTerm;
    const Checked P = Checked(p) * pascalsPerMegapascal;
    const Checked gasTerm = (gasConstant * Checked(state.temperature)) / P;
    // Made here rather than at their first use: every step after the gas term can only fail
    // by overflow, so the order does not change how an evaluation ends.
    PressurePowers pPowers(P);
    UNROLL_TERMS
    for (const VolumeTerm& term : volumeTerms) {
        if (term.mu >= 4) {
            pPowers(term.mu - 1);
        }
    }
    Checked v = gasTerm;
    UNROLL_TERMS
    for (std::size_t i = 0; i < volumeTerms.size(); ++i) {
        const VolumeTerm& term = volumeTerms[i];
        const Checked value = timesPressurePower(timesXPower(term.coefficient, X, xPowers, term.z),
                                                 P, pPowers, term.mu);
        steps.terms[i] = value.value();
        v = v + value;
    }
    steps.pressure = P.value();
    steps.gasTerm = gasTerm.value();
    steps.volume = v.value();
    return steps;
}

double densityOf(const SteamState& state, double p, XPowers& xPowers) {
    const Checked rho = 1.0 / Checked(volumeOf(state, p, xPowers).volume);
    if (p < state.saturationPressure) {
        return rho.value();
    }
    return (rho * saturatedDensityFactor).value();
}

EnthalpySteps enthalpyOf(const SteamState& state, double p, XPowers& xPowers) {
    EnthalpySteps steps;  // every member is written below
    const Checked theta = state.theta;
    const Checked X = state.expTerm;
    const Checked beta = Checked(p) / referencePressure;

    const Checked A = a0 + theta * (a1 + theta * (a2 + theta * ((a3 * 2.0) + (theta * a4) * 3.0)));

    UNROLL_TERMS
    for (std::size_t i = 0; i < enthalpyTerms.size(); ++i) {
        const EnthalpyTerm& term = enthalpyTerms[i];
        const Checked w = term.z == 1 ? Checked(b) : Checked(term.z) * b;
        const Checked f = 1.0 + w * theta;
        steps.terms[i] = timesXPower(term.B * f, X, xPowers, term.z).value();
    }
    const auto t = [&steps](std::size_t i) { return Checked(steps.terms[i]); };
    const Checked E1 = t(0) + t(1);
    const Checked E2 = (t(2) + t(3)) + t(4);
    const Checked E3 = t(5) + t(6);
    const Checked E4 = t(7) + t(8);
    const Checked E5 = (t(9) + t(10)) + t(11);

    const Checked epsilon =
        (-A) - beta * (E1 + beta * (E2 + beta * (E3 + beta * (E4 + beta * E5))));

    steps.beta = beta.value();
    steps.A = A.value();
    steps.groups = {E1.value(), E2.value(), E3.value(), E4.value(), E5.value()};
    steps.epsilon = epsilon.value();
    steps.enthalpy = (epsilon * enthalpyScale).value();
    return steps;
}

}  // namespace

SaturationSteps saturationSteps(double T) {
    const Checked theta = Checked(T) / referenceTemperature;
    const Checked tau = 1.0 - theta;
    const Checked X = exp(b * tau);

    const Checked n = ((((k5 * tau + k4) * tau + k3) * tau + k2) * tau + k1) * tau;
    const Checked d = (1.0 + tau * (k6 + k7 * tau)) * theta;
    const Checked c = tau / ((k8 * tau) * tau + k9);
    const Checked exponent = n / d - c;
    const Checked ps = exp(exponent) * referencePressure;

    return {theta.value(), tau.value(), X.value(),        n.value(),
            d.value(),     c.value(),   exponent.value(), ps.value()};
}

SteamState computeSteamState(double T) {
    const SaturationSteps s = saturationSteps(T);
    return {T, s.theta, s.tau, s.expTerm, s.saturationPressure};
}

double saturationPressure(double T) {
    return saturationSteps(T).saturationPressure;
}

VolumeSteps volumeSteps(const SteamState& state, double p) {
    XPowers xPowers(state.expTerm);
    return volumeOf(state, p, xPowers);
}

double specificVolume(const SteamState& state, double p) {
    return volumeSteps(state, p).volume;
}

double steamDensity(const SteamState& state, double p) {
    XPowers xPowers(state.expTerm);
    return densityOf(state, p, xPowers);
}

EnthalpySteps enthalpySteps(const SteamState& state, double p) {
    XPowers xPowers(state.expTerm);
    return enthalpyOf(state, p, xPowers);
}

double specificEnthalpy(const SteamState& state, double p) {
    return enthalpySteps(state, p).enthalpy;
}

EnthalpyAndDensity enthalpyAndDensity(const SteamState& state, double p) {
    // The powers one after the other, before the terms that wait for them, run faster than
    // each at its first use. The enthalpy can only fail by overflow, so making them first
    // does not change how a request ends.
    XPowers xPowers(state.expTerm);
    UNROLL_TERMS
    for (const EnthalpyTerm& term : enthalpyTerms) {
        if (term.z >= 3) {
            xPowers(term.z);
        }
    }
    const double h = enthalpyOf(state, p, xPowers).enthalpy;
    return {h, densityOf(state, p, xPowers)};
}

}  // namespace steam
