#include "steam/steam.h"

#include <array>

#include "calc/checked.h"

namespace steam {

namespace {

using calc::Checked;

constexpr double referenceTemperature = 647.3;  // K
constexpr double referencePressure = 22.12;     // MPa
constexpr double b = 0.763333333333;            // twelve decimals, not 0.7633…

// Saturation line coefficients k1 … k9.
constexpr std::array<double, 9> k = {
    -7.6912346, -26.080237, -168.170655, 64.23286, -118.964623,
    4.1671173,  20.9750676, 1000000000,  6,
};

// One term of the pressure series; μ is the group, the term carries P^(μ−1) (β^μ in
// the enthalpy), z the exponent of X.
struct VolumeTerm {
    int mu;
    bool added;  // sign of the term in the volume sum
    double coefficient;
    int z;
};

constexpr std::array<VolumeTerm, 12> volumeTerms = {{
    {1, false, 0.000211450916, 13},
    {1, false, 0.00440307865, 3},
    {2, false, 2.404759e-11, 18},
    {2, false, 7.494129e-12, 2},
    {2, true, 9.668899689e-12, 1},
    {3, false, 8.786926387e-18, 18},
    {3, false, 2.07779574e-18, 10},
    {4, true, 7.000455e-25, 25},
    {4, true, 1.03654038e-25, 14},
    {5, false, 3.94450977e-32, 32},
    {5, true, 3.415701e-32, 28},
    {5, false, 1.3737614e-32, 24},
}};

struct EnthalpyTerm {
    int mu;
    double B;
    int z;
};

constexpr std::array<EnthalpyTerm, 12> enthalpyTerms = {{
    {1, 0.06670376, 13},
    {1, 1.388984, 3},
    {2, 0.083901, 18},
    {2, 0.0261467, 2},
    {2, -0.0337344, 1},
    {3, 0.452092, 18},
    {3, 0.106904, 10},
    {4, -0.5975337, 25},
    {4, -0.08847536, 14},
    {5, 0.59580516, 32},
    {5, -0.51593034, 28},
    {5, 0.20750211, 24},
}};

// Temperature polynomial A, constants for θ^0 … θ^4 as stored.
constexpr std::array<double, 5> a = {-28.5607, 16.836, 0.433066, -0.65477, 0.08565182};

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

double saturationPressure(double T) {
    return computeSteamState(T).saturationPressure;
}

SteamState computeSteamState(double T) {
    const Checked theta = Checked(T) / referenceTemperature;
    const Checked tau = 1.0 - theta;
    const Checked X = exp(b * tau);

    const Checked n = ((((k[4] * tau + k[3]) * tau + k[2]) * tau + k[1]) * tau + k[0]) * tau;
    const Checked d = (1.0 + tau * (k[5] + k[6] * tau)) * theta;
    const Checked c = tau / ((k[7] * tau) * tau + k[8]);
    const Checked ps = exp(n / d - c) * referencePressure;

    return {T, theta.value(), tau.value(), X.value(), ps.value()};
}

double specificVolume(const SteamState& state, double p) {
    const Checked X = state.expTerm;
    const Checked P = Checked(p) * 1000000.0;
    Checked v = (461.51 * Checked(state.temperature)) / P;
    for (const VolumeTerm& term : volumeTerms) {
        const Checked value =
            timesPressurePower(timesXPower(term.coefficient, X, term.z), P, term.mu);
        v = term.added ? v + value : v - value;
    }
    return v.value();
}

double steamDensity(const SteamState& state, double p) {
    const Checked rho = 1.0 / Checked(specificVolume(state, p));
    if (p < state.saturationPressure) {
        return rho.value();
    }
    return (rho * 1.05).value();
}

double specificEnthalpy(const SteamState& state, double p) {
    const Checked theta = state.theta;
    const Checked X = state.expTerm;
    const Checked beta = Checked(p) / referencePressure;

    const Checked A =
        a[0] + theta * (-a[1] + theta * (a[2] + theta * ((a[3] * 2.0) + (theta * a[4]) * 3.0)));

    std::array<Checked, 12> t{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (std::size_t i = 0; i < enthalpyTerms.size(); ++i) {
        const EnthalpyTerm& term = enthalpyTerms[i];
        const Checked w = term.z == 1 ? Checked(b) : Checked(term.z) * b;
        const Checked f = 1.0 + w * theta;
        t[i] = timesXPower(term.B * f, X, term.z);
    }
    const Checked E1 = t[0] + t[1];
    const Checked E2 = (t[2] + t[3]) + t[4];
    const Checked E3 = t[5] + t[6];
    const Checked E4 = t[7] + t[8];
    const Checked E5 = (t[9] + t[10]) + t[11];

    const Checked epsilon =
        (-A) - beta * (E1 + beta * (E2 + beta * (E3 + beta * (E4 + beta * E5))));
    return (epsilon * 0.0701204).value();
}

}  // namespace steam
