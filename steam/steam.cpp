#include "steam/steam.h"

#include <cstddef>

#include "arith/checked.h"
#include "steam/if67.h"

namespace steam {

namespace {

using arith::Checked;
using namespace if67;

// c · X^z: X and X·X as products, higher powers by pow.
Checked timesXPower(Checked c, Checked X, int z) {
    if (z == 1) {
        return c * X;
    }
    if (z == 2) {
        return (c * X) * X;
    }
    return c * pow(X, z);
}

// t · P^(μ−1): P and P·P as products, P^3 and P^4 by pow.
Checked timesPressurePower(Checked t, Checked P, int mu) {
    switch (mu) {
        case 1:
            return t;
        case 2:
            return t * P;
        case 3:
            return (t * P) * P;
        default:
            return t * pow(P, mu - 1);
    }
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
    VolumeSteps steps{};
    const Checked X = state.expTerm;
    const Checked P = Checked(p) * pascalsPerMegapascal;
    const Checked gasTerm = (gasConstant * Checked(state.temperature)) / P;
    Checked v = gasTerm;
    for (std::size_t i = 0; i < volumeTerms.size(); ++i) {
        const VolumeTerm& term = volumeTerms[i];
        const Checked value =
            timesPressurePower(timesXPower(term.coefficient, X, term.z), P, term.mu);
        steps.terms[i] = value.value();
        v = v + value;
    }
    steps.pressure = P.value();
    steps.gasTerm = gasTerm.value();
    steps.volume = v.value();
    return steps;
}

double specificVolume(const SteamState& state, double p) {
    return volumeSteps(state, p).volume;
}

double steamDensity(const SteamState& state, double p) {
    const Checked rho = 1.0 / Checked(specificVolume(state, p));
    if (p < state.saturationPressure) {
        return rho.value();
    }
    return (rho * saturatedDensityFactor).value();
}

EnthalpySteps enthalpySteps(const SteamState& state, double p) {
    EnthalpySteps steps{};
    const Checked theta = state.theta;
    const Checked X = state.expTerm;
    const Checked beta = Checked(p) / referencePressure;

    const Checked A = a0 + theta * (a1 + theta * (a2 + theta * ((a3 * 2.0) + (theta * a4) * 3.0)));

    std::array<Checked, 12> t{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (std::size_t i = 0; i < enthalpyTerms.size(); ++i) {
        const EnthalpyTerm& term = enthalpyTerms[i];
        const Checked w = term.z == 1 ? Checked(b) : Checked(term.z) * b;
        const Checked f = 1.0 + w * theta;
        t[i] = timesXPower(term.B * f, X, term.z);
        steps.terms[i] = t[i].value();
    }
    const Checked E1 = t[0] + t[1];
    const Checked E2 = (t[2] + t[3]) + t[4];
    const Checked E3 = t[5] + t[6];
    const Checked E4 = t[7] + t[8];
    const Checked E5 = (t[9] + t[10]) + t[11];

    const Checked epsilon =
        (-A) - beta * (E1 + beta * (E2 + beta * (E3 + beta * (E4 + beta * E5))));

    steps.beta = beta.value();
    steps.A = A.value();
    steps.groups = {E1.value(), E2.value(), E3.value(), E4.value(), E5.value()};
    steps.epsilon = epsilon.value();
    steps.enthalpy = (epsilon * enthalpyScale).value();
    return steps;
}

double specificEnthalpy(const SteamState& state, double p) {
    return enthalpySteps(state, p).enthalpy;
}

}  // namespace steam
