#pragma once

// Steam properties after IFC-67: the saturation line (K-function) and the sub-region 2
// volume and enthalpy equations, cut off after the fifth pressure term and evaluated
// with this program's rounded constants (steam/if67.h). Every step is checked
// arithmetic: a failure throws arith::CalcError.
//
// The *Steps functions give the intermediates of one evaluation as well, so that tests
// can hold every rounding; the others return what the requests use.

#include <array>

#include "steam/if67.h"

namespace steam {

/// Reduced temperature, exponential term and saturation pressure at one temperature.
struct SteamState {
    double temperature;         ///< T, K
    double theta;               ///< θ = T / 647.3
    double tau;                 ///< τ = 1 − θ
    double expTerm;             ///< X = exp(b·τ)
    double saturationPressure;  ///< MPa
    /// X^z by pow for each z of 3 and more that the series use, indexed by z: made once here
    /// for the volume and the enthalpy, which share them term by term.
    std::array<double, if67::largestZ + 1> xPowers;
};

/// The saturation line at one temperature, step by step.
struct SaturationSteps {
    double theta;
    double tau;
    double expTerm;
    double numerator;           ///< n, the Horner polynomial in τ
    double denominator;         ///< d = (1 + τ·(k6 + k7·τ))·θ
    double correction;          ///< c = τ / ((k8·τ)·τ + k9)
    double exponent;            ///< n / d − c
    double saturationPressure;  ///< exp(n / d − c) · 22.12, MPa
};

/// The volume sum, step by step; P in Pa.
struct VolumeSteps {
    double pressure;               ///< P = p · 1000000, Pa
    double gasTerm;                ///< (461.51 · T) / P, m³/kg
    std::array<double, 12> terms;  ///< signed, in the order they are added
    double volume;                 ///< m³/kg
};

/// The enthalpy, step by step.
struct EnthalpySteps {
    double beta;                   ///< β = p / 22.12
    double A;                      ///< temperature polynomial
    std::array<double, 12> terms;  ///< (B · (1 + z·b·θ)) · X^z
    std::array<double, 5> groups;  ///< E1 … E5, the terms of each power of β summed
    double epsilon;                ///< reduced enthalpy ε
    double enthalpy;               ///< MJ/kg
};

/// Saturation line at absolute temperature T in K.
SaturationSteps saturationSteps(double T);

/// State at absolute temperature T in K.
SteamState computeSteamState(double T);

/// Saturation pressure in MPa at absolute temperature T in K.
double saturationPressure(double T);

/// Volume sum at the state's temperature and absolute pressure p in MPa.
VolumeSteps volumeSteps(const SteamState& state, double p);

/// Specific volume in m³/kg at the state's temperature and absolute pressure p in MPa.
double specificVolume(const SteamState& state, double p);

/// Density in kg/m³ at absolute pressure p in MPa; ×1.05 when p is not below saturation.
double steamDensity(const SteamState& state, double p);

/// Enthalpy at the state's temperature and absolute pressure p in MPa.
EnthalpySteps enthalpySteps(const SteamState& state, double p);

/// Specific enthalpy in MJ/kg at the state's temperature and absolute pressure p in MPa.
double specificEnthalpy(const SteamState& state, double p);

}  // namespace steam
