#include "calc/meter.h"

#include "arith/checked.h"

namespace calc {

namespace {

using arith::Checked;

// The 15-digit π of these formulas, 7 ulp below the double nearest to π.
constexpr double pi = 3.14159265358979;
constexpr double expansionPerKelvin = 1.3e-05;  // of the bore, per K above 0 ℃
// π·D·D / 4000000 is the pipe's cross-section in m² for D in mm: the 4 of π·D²/4 times
// 10⁶ mm² per m².
constexpr double crossSectionDivisor = 4000000;
constexpr double secondsPerHour = 3600;
constexpr double megajoulesPerGigajoule = 1000;
constexpr double tonnesPerHourPerKilogramPerSecond = 3.6;

Checked heatFlowOf(Checked h, Checked massFlow) {
    return ((h * massFlow) * secondsPerHour) / megajoulesPerGigajoule;
}

}  // namespace

double correctedBore(double bore, double absoluteTemperature) {
    // From the absolute temperature, not the entered one: they can differ in the last place.
    return ((1.0 + (Checked(absoluteTemperature) - celsiusZero) * expansionPerKelvin) * bore)
        .value();
}

FlowSteps solveFlowSteps(const CalculationRequest& request, double h, double density) {
    const Checked rho = density;
    const Checked D = request.correctedBore;
    const Checked q = Checked(request.modeInput) / rho;
    const Checked velocity = flowCoefficient * sqrt(q);
    const Checked massFlow = ((((velocity * pi) * D) * D) / crossSectionDivisor) * rho;
    const Checked heatFlow = heatFlowOf(h, massFlow);
    const Checked massFlowTonnes = massFlow * tonnesPerHourPerKilogramPerSecond;
    return {q.value(), velocity.value(), massFlow.value(), heatFlow.value(),
            massFlowTonnes.value()};
}

CalculationResult solveFlow(const CalculationRequest& request, double h, double density) {
    const FlowSteps s = solveFlowSteps(request, h, density);
    return {density, s.velocity, s.massFlowTonnes, s.heatFlow};
}

DifferentialPressureSteps solveDifferentialPressureSteps(const CalculationRequest& request,
                                                         double h, double density) {
    const Checked rho = density;
    const Checked D = request.correctedBore;
    const Checked massFlow = Checked(request.modeInput) / tonnesPerHourPerKilogramPerSecond;
    const Checked heatFlow = heatFlowOf(h, massFlow);
    const Checked velocity = (massFlow * crossSectionDivisor) / (((pi * D) * D) * rho);
    // Products, not pow(x, 2): the library's pow may miss the nearest double by one unit.
    const Checked velocitySquared = velocity * velocity;
    const Checked K = flowCoefficient;
    const Checked coefficientSquared = K * K;
    const Checked differentialPressure = (velocitySquared / coefficientSquared) * rho;
    return {massFlow.value(),        heatFlow.value(),           velocity.value(),
            velocitySquared.value(), coefficientSquared.value(), differentialPressure.value()};
}

CalculationResult solveDifferentialPressure(const CalculationRequest& request, double h,
                                            double density) {
    const DifferentialPressureSteps s = solveDifferentialPressureSteps(request, h, density);
    return {density, s.velocity, s.differentialPressure, s.heatFlow};
}

}  // namespace calc
