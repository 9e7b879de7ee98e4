#pragma once

// Steam properties after IFC-67: the saturation line (K-function) and the sub-region 2
// volume and enthalpy equations, cut off after the fifth pressure term and evaluated
// with this program's rounded constants. Every step is checked arithmetic: a failure
// throws calc::CalcError.

namespace steam {

/// Reduced temperature, exponential term and saturation pressure at one temperature.
struct SteamState {
    double temperature;         ///< T, K
    double theta;               ///< θ = T / 647.3
    double tau;                 ///< τ = 1 − θ
    double expTerm;             ///< X = exp(b·τ)
    double saturationPressure;  ///< MPa
};

/// State at absolute temperature T in K.
SteamState computeSteamState(double T);

/// Saturation pressure in MPa at absolute temperature T in K.
double saturationPressure(double T);

/// Specific volume in m³/kg at the state's temperature and absolute pressure p in MPa.
double specificVolume(const SteamState& state, double p);

/// Density in kg/m³ at absolute pressure p in MPa; ×1.05 when p is not below saturation.
double steamDensity(const SteamState& state, double p);

/// Specific enthalpy in MJ/kg at the state's temperature and absolute pressure p in MPa.
double specificEnthalpy(const SteamState& state, double p);

}  // namespace steam
