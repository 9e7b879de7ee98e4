/*
 * Runs one request of the window: guard the mode's input, convert the fields, compute, then write
 * four results or show one message. runCalculation drives these steps in that order, and a
 * CalcError thrown on the way ends the request in its single catch. Nothing is kept between
 * requests; the CalculationRequest carries the converted inputs to the formulas.
 */
#include "calc/calculation.h"

#include "arith/checked.h"
#include "steam/steam.h"

namespace calc {

int inputField(Mode mode) {
    return mode == Mode::SolveFlow ? field::differentialPressureInput : field::massFlowInput;
}

int resultField(Mode mode) {
    return mode == Mode::SolveFlow ? field::massFlowResult : field::differentialPressureResult;
}

std::string guardMessage(Mode mode) {
    return mode == Mode::SolveFlow ? "请输入差压值!" : "请输入流量值!";
}

std::string errorReport(arith::ErrorClass errorClass) {
    const ErrorText& error = errorText(errorClass);
    return "错误码" + std::to_string(error.number) + "  原因:" + std::string(error.description) +
           "\r\n" + "请输入正确数值!!";
}

namespace {

// Fields 0, 1, 10, 2 and then the mode's input, which `convertModeInput` converts.
template <typename ModeInput>
CalculationRequest readRequest(Mode mode, const WindowPort& port, ModeInput convertModeInput) {
    using arith::Checked;
    CalculationRequest r;  // every member is written below
    r.mode = mode;
    // The first step to throw picks the error shown, so a bad bore hides a bad temperature and
    // reordering these lines changes the report.
    r.bore = convertNumber(port.fieldText(field::bore));
    r.temperatureCelsius = convertNumber(port.fieldText(field::temperature));
    r.absoluteTemperature = (Checked(r.temperatureCelsius) + celsiusZero).value();
    r.atmosphericPressure = convertNumber(port.fieldText(field::atmosphericPressure));
    r.gaugePressure = convertNumber(port.fieldText(field::gaugePressure));
    r.absolutePressure = (Checked(r.gaugePressure) + r.atmosphericPressure).value();
    r.modeInput = convertModeInput();
    // Must follow the absolute temperature: at 20 ℃ the factor is 1.00026, so a bore of 100 mm
    // becomes 100.026 mm.
    r.correctedBore = correctedBore(r.bore, r.absoluteTemperature);
    r.category = port.selectedCategory();
    return r;
}

}  // namespace

CalculationRequest readCalculationRequest(Mode mode, const WindowPort& port) {
    // No guard here: a zero input is converted and passed on like other numbers.
    return readRequest(mode, port, [&] { return convertNumber(port.fieldText(inputField(mode))); });
}

CalculationResult calculate(const CalculationRequest& request) {
    const steam::SteamState state = steam::computeSteamState(request.absoluteTemperature);
    // An exact match; any other category, the empty one included, computes with the entered
    // pressures.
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
        // The mode's input is read once, for the guard and for its conversion.
        const GuardedNumber input(port.fieldText(inputField(mode)));
        // True for an empty text, "abc" and "1e-400", which underflows to 0. "12abc" passes with
        // 12 and fails later in converted(), while "1e999" has already thrown in the constructor.
        if (input.leading() == 0.0) {
            port.showMessage(guardMessage(mode));
            return;
        }
        const CalculationRequest request =
            readRequest(mode, port, [&input] { return input.converted(); });
        // calculate returns before the first write, so a failure in it leaves the fields as they
        // were.
        writeResults(mode, calculate(request), port);
    } catch (const arith::CalcError& error) {
        port.showMessage(errorReport(error.errorClass));
    }
}

}  // namespace calc
