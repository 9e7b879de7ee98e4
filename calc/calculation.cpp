#include "calc/calculation.h"

#include "calc/checked.h"
#include "steam/steam.h"

namespace calc {

namespace {

// The 15-digit π the formulas were made with, a few ulp below the nearest double to π.
constexpr double pi = 3.14159265358979;

}  // namespace

int inputField(Mode mode) {
    return mode == Mode::SolveFlow ? field::differentialPressureInput : field::massFlowInput;
}

int resultField(Mode mode) {
    return mode == Mode::SolveFlow ? field::massFlowResult : field::differentialPressureResult;
}

std::string guardMessage(Mode mode) {
    return mode == Mode::SolveFlow ? "请输入差压值!" : "请输入流量值!";
}

std::string errorReport(const CalcError& error) {
    return "错误码" + std::to_string(error.number) + "  原因:" + error.description + "\r\n" +
           "请输入正确数值!!";
}

CalculationRequest readCalculationRequest(Mode mode, const WindowPort& port) {
    CalculationRequest r{};
    r.mode = mode;
    r.bore = convertNumber(port.fieldText(field::bore));
    r.temperatureCelsius = convertNumber(port.fieldText(field::temperature));
    r.absoluteTemperature = (Checked(r.temperatureCelsius) + 273.15).value();
    r.atmosphericPressure = convertNumber(port.fieldText(field::atmosphericPressure));
    r.gaugePressure = convertNumber(port.fieldText(field::gaugePressure));
    r.absolutePressure = (Checked(r.gaugePressure) + r.atmosphericPressure).value();
    r.modeInput = convertNumber(port.fieldText(inputField(mode)));
    // From the absolute temperature, not the entered one: they can differ in the last place.
    r.correctedBore =
        ((1.0 + (Checked(r.absoluteTemperature) - 273.15) * 1.3e-05) * r.bore).value();
    r.category = port.selectedCategory();
    return r;
}

CalculationResult solveFlow(const CalculationRequest& request, double h, double density) {
    const Checked rho = density;
    const Checked D = request.correctedBore;
    const Checked q = Checked(request.modeInput) / rho;
    const Checked velocity = flowCoefficient * sqrt(q);
    const Checked massFlow = ((((velocity * pi) * D) * D) / 4000000.0) * rho;  // kg/s
    const Checked heatFlow = ((Checked(h) * massFlow) * 3600.0) / 1000.0;
    const Checked massFlowTonnes = massFlow * 3.6;
    return {density, velocity.value(), massFlowTonnes.value(), heatFlow.value()};
}

CalculationResult solveDifferentialPressure(const CalculationRequest& request, double h,
                                            double density) {
    const Checked rho = density;
    const Checked D = request.correctedBore;
    const Checked massFlow = Checked(request.modeInput) / 3.6;  // kg/s
    const Checked heatFlow = ((Checked(h) * massFlow) * 3600.0) / 1000.0;
    const Checked velocity = (massFlow * 4000000.0) / (((pi * D) * D) * rho);
    const Checked differentialPressure =
        (pow(velocity, 2) / pow(Checked(flowCoefficient), 2)) * rho;
    return {density, velocity.value(), differentialPressure.value(), heatFlow.value()};
}

CalculationResult calculate(const CalculationRequest& request) {
    const steam::SteamState state = steam::computeSteamState(request.absoluteTemperature);
    const double p =
        request.category == saturatedCategory ? state.saturationPressure : request.absolutePressure;
    const double h = steam::specificEnthalpy(state, p);
    const double density = steam::steamDensity(state, p);
    return request.mode == Mode::SolveFlow ? solveFlow(request, h, density)
                                           : solveDifferentialPressure(request, h, density);
}

void writeResults(Mode mode, const CalculationResult& result, WindowPort& port) {
    port.setFieldText(field::density, formatResult(result.density));
    port.setFieldText(field::velocity, formatResult(result.velocity));
    port.setFieldText(resultField(mode), formatResult(result.modeResult));
    port.setFieldText(field::heatFlow, formatResult(result.heatFlow));
}

void runCalculation(Mode mode, WindowPort& port) {
    try {
        if (parseLeadingNumber(port.fieldText(inputField(mode))) == 0.0) {
            port.showMessage(guardMessage(mode));
            return;
        }
        const CalculationRequest request = readCalculationRequest(mode, port);
        writeResults(mode, calculate(request), port);
    } catch (const CalcError& error) {
        port.showMessage(errorReport(error));
    }
}

}  // namespace calc
