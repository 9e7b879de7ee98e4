#include "steam/steam.h"

#include <array>
#include <cstddef>

#include "arith/checked.h"
#include "steam/if67.h"

namespace steam {

namespace {

using arith::Checked;
using namespace if67;

// The enthalpy takes its powers of X from those the volume terms name, and sums its terms
// into one group per μ: every μ from 1 to 5 has terms, in order, so every group is written.
constexpr bool seriesAgree() {
    int previous = 0;
    for (std::size_t i = 0; i < volumeTerms.size(); ++i) {
        const int mu = enthalpyTerms[i].mu;
        const bool inOrder = i == 0 ? mu == 1 : mu == previous || mu == previous + 1;
        if (enthalpyTerms[i].z != volumeTerms[i].z || !inOrder) {
            return false;
        }
        previous = mu;
    }
    return volumeTerms.size() == enthalpyTerms.size() && previous == 5;
}
static_assert(seriesAgree());

// The z of 3 and more that the terms raise X to, each once.
constexpr std::array<bool, largestZ + 1> xPowerUsed = [] {
    std::array<bool, largestZ + 1> used{};
    for (const VolumeTerm& term : volumeTerms) {
        used[static_cast<std::size_t>(term.z)] = term.z >= 3;
    }
    return used;
}();

// c · X^z: X and X·X as products, higher powers by pow, made once in the state.
Checked timesXPower(Checked c, const SteamState& state, int z) {
    const Checked X = state.expTerm;
    if (z == 1) {
        return c * X;
    }
    if (z == 2) {
        return (c * X) * X;
    }
    return c * state.xPowers[static_cast<std::size_t>(z)];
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
    SteamState state{T, s.theta, s.tau, s.expTerm, s.saturationPressure, {}};
    // Made here, before the enthalpy asks for them: X^z leaves the double range only where
    // the saturation pressure above has left it already, so no request ends otherwise.
    for (int z = 3; z <= largestZ; ++z) {
        if (xPowerUsed[static_cast<std::size_t>(z)]) {
            state.xPowers[static_cast<std::size_t>(z)] = pow(Checked(s.expTerm), z).value();
        }
    }
    return state;
}

double saturationPressure(double T) {
    return saturationSteps(T).saturationPressure;
}

VolumeSteps volumeSteps(const SteamState& state, double p) {
    VolumeSteps steps;  // every member is written below
    const Checked P = Checked(p) * pascalsPerMegapascal;
    const Checked gasTerm = (gasConstant * Checked(state.temperature)) / P;
    // Made once rather than at each term: every step after the gas term can only fail by
    // overflow, so the order does not change how an evaluation ends.
    const Checked P3 = pow(P, 3);
    const Checked P4 = pow(P, 4);
    Checked v = gasTerm;
    for (std::size_t i = 0; i < volumeTerms.size(); ++i) {
        const VolumeTerm& term = volumeTerms[i];
        const Checked t = timesXPower(term.coefficient, state, term.z);
        Checked value = t;
        switch (term.mu) {
            case 1:
                break;
            case 2:
                value = t * P;
                break;
            case 3:
                value = (t * P) * P;
                break;
            case 4:
                value = t * P3;
                break;
            default:
                value = t * P4;
                break;
        }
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
    EnthalpySteps steps;  // every member is written below
    const Checked theta = state.theta;
    const Checked beta = Checked(p) / referencePressure;

    const Checked A = a0 + theta * (a1 + theta * (a2 + theta * ((a3 * 2.0) + (theta * a4) * 3.0)));

    for (std::size_t i = 0; i < enthalpyTerms.size(); ++i) {
        const EnthalpyTerm& term = enthalpyTerms[i];
        const Checked w = term.z == 1 ? Checked(b) : Checked(term.z) * b;
        const Checked f = 1.0 + w * theta;
        steps.terms[i] = timesXPower(term.B * f, state, term.z).value();
    }
    // The terms of one μ summed from left to right.
    for (std::size_t i = 0; i < enthalpyTerms.size(); ++i) {
        const int mu = enthalpyTerms[i].mu;
        double& group = steps.groups[static_cast<std::size_t>(mu - 1)];
        const bool first = i == 0 || enthalpyTerms[i - 1].mu != mu;
        group = first ? steps.terms[i] : (Checked(group) + steps.terms[i]).value();
    }
    const auto E = [&steps](int mu) {
        return Checked(steps.groups[static_cast<std::size_t>(mu - 1)]);
    };
    const Checked epsilon =
        (-A) - beta * (E(1) + beta * (E(2) + beta * (E(3) + beta * (E(4) + beta * E(5)))));

    steps.beta = beta.value();
    steps.A = A.value();
    steps.epsilon = epsilon.value();
    steps.enthalpy = (epsilon * enthalpyScale).value();
    return steps;
}

double specificEnthalpy(const SteamState& state, double p) {
    return enthalpySteps(state, p).enthalpy;
}

}  // namespace steam
