#pragma once

// The IFC-67 constants this program computes with: the saturation line (K-function) and
// the sub-region 2 volume and enthalpy series cut off after the fifth pressure term,
// rounded as listed, in the formulation's order and with their signs.

#include <array>

namespace steam::if67 {

inline constexpr double referenceTemperature = 647.3;  ///< K; θ = T / 647.3
inline constexpr double referencePressure = 22.12;     ///< MPa; β = p / 22.12
inline constexpr double b = 0.763333333333;            ///< twelve decimals, not 0.7633…

// Saturation line: ln(ps / 22.12) = n / d − c with
// n = ((((k5·τ + k4)·τ + k3)·τ + k2)·τ + k1)·τ, d = (1 + τ·(k6 + k7·τ))·θ,
// c = τ / ((k8·τ)·τ + k9).
inline constexpr double k1 = -7.6912346;
inline constexpr double k2 = -26.080237;
inline constexpr double k3 = -168.170655;
inline constexpr double k4 = 64.23286;
inline constexpr double k5 = -118.964623;
inline constexpr double k6 = 4.1671173;
inline constexpr double k7 = 20.9750676;
inline constexpr double k8 = 1000000000;
inline constexpr double k9 = 6;

inline constexpr double gasConstant = 461.51;  ///< J/(kg·K), of water vapour
inline constexpr double pascalsPerMegapascal = 1000000;
/// Density factor of steam at or above its saturation pressure.
inline constexpr double saturatedDensityFactor = 1.05;
/// MJ/kg per unit of the reduced enthalpy ε: 22.12 MPa · 0.00317 m³/kg.
inline constexpr double enthalpyScale = 0.0701204;

/// One term of the volume sum: coefficient · X^z · P^(μ−1), P in Pa, added to v.
struct VolumeTerm {
    int mu;
    double coefficient;  ///< m³/kg · Pa^−(μ−1), with the sign it enters the sum with
    int z;
};

inline constexpr std::array<VolumeTerm, 12> volumeTerms = {{
    {1, -0.000211450916, 13},
    {1, -0.00440307865, 3},
    {2, -2.404759e-11, 18},
    {2, -7.494129e-12, 2},
    {2, 9.668899689e-12, 1},
    {3, -8.786926387e-18, 18},
    {3, -2.07779574e-18, 10},
    {4, 7.000455e-25, 25},
    {4, 1.03654038e-25, 14},
    {5, -3.94450977e-32, 32},
    {5, 3.415701e-32, 28},
    {5, -1.3737614e-32, 24},
}};

/// The largest exponent of X in the volume terms (and, term by term, the enthalpy terms).
inline constexpr int largestZ = [] {
    int z = 0;
    for (const VolumeTerm& term : volumeTerms) {
        z = term.z > z ? term.z : z;
    }
    return z;
}();

/// One term of the enthalpy series: B · (1 + z·b·θ) · X^z, in the group of β^μ.
struct EnthalpyTerm {
    int mu;
    double B;
    int z;
};

inline constexpr std::array<EnthalpyTerm, 12> enthalpyTerms = {{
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

// Temperature polynomial of the enthalpy, the coefficients of θ^0 … θ^4 in the order
// they are evaluated: A = a0 + θ·(a1 + θ·(a2 + θ·((a3·2) + (θ·a4)·3))), that is
// A = −28.5607 + θ·(−16.836 + θ·(0.433066 + θ·((−0.65477·2) + (θ·0.08565182)·3))).
inline constexpr double a0 = -28.5607;
inline constexpr double a1 = -16.836;
inline constexpr double a2 = 0.433066;
inline constexpr double a3 = -0.65477;
inline constexpr double a4 = 0.08565182;

}  // namespace steam::if67
