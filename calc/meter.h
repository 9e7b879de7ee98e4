#pragma once

// The differential-pressure meter's formulas: velocity = K · sqrt(ΔP / ρ), the mass flow
// through the pipe's cross-section, the heat it carries, and the bore's thermal expansion.

#include "calc/request.h"

namespace calc {

/// K of velocity = K · sqrt(ΔP / ρ): the double nearest to sqrt(1.5), times 0.945.
inline constexpr double flowCoefficient = 1.1573839034650515;

/// 0 ℃ in K.
inline constexpr double celsiusZero = 273.15;

/// "求流量" step by step.
struct FlowSteps {
    double quotient;        ///< q = ΔP / ρ
    double velocity;        ///< m/s
    double massFlow;        ///< kg/s
    double heatFlow;        ///< GJ/h
    double massFlowTonnes;  ///< t/h
};

/// "求差压" step by step.
struct DifferentialPressureSteps {
    double massFlow;              ///< kg/s
    double heatFlow;              ///< GJ/h
    double velocity;              ///< m/s
    double velocitySquared;       ///< velocity · velocity
    double coefficientSquared;    ///< K · K
    double differentialPressure;  ///< Pa
};

/// Bore in mm at absolute temperature T in K, from the bore at 0 ℃.
double correctedBore(double bore, double absoluteTemperature);

/// "求流量" from ΔP (the request's mode input), h in MJ/kg and the density in kg/m3.
FlowSteps solveFlowSteps(const CalculationRequest& request, double h, double density);

/// "求流量": velocity, mass flow (t/h) and heat flow (GJ/h) from ΔP in the request.
/// h in MJ/kg, density in kg/m3.
CalculationResult solveFlow(const CalculationRequest& request, double h, double density);

/// "求差压" from the mass flow in t/h (the request's mode input), h and the density.
DifferentialPressureSteps solveDifferentialPressureSteps(const CalculationRequest& request,
                                                         double h, double density);

/// "求差压": velocity, ΔP (Pa) and heat flow (GJ/h) from the mass flow in the request.
CalculationResult solveDifferentialPressure(const CalculationRequest& request, double h,
                                            double density);

}  // namespace calc
