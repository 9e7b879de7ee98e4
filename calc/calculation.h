#pragma once

#include <string>

#include "calc/calc_error.h"
#include "calc/number_text.h"

namespace calc {

/// The two calculation modes: "求流量" (solve flow) and "求差压" (solve differential pressure).
enum class Mode { SolveFlow, SolveDifferentialPressure };

/// Indices of the window's eleven fields.
namespace field {
inline constexpr int bore = 0;                        ///< mm, input
inline constexpr int temperature = 1;                 ///< ℃, input
inline constexpr int gaugePressure = 2;               ///< MPa, input
inline constexpr int density = 3;                     ///< kg/m3, result
inline constexpr int velocity = 4;                    ///< m/s, result
inline constexpr int massFlowInput = 5;               ///< t/h, input of "求差压"
inline constexpr int differentialPressureResult = 6;  ///< Pa, result of "求差压"
inline constexpr int differentialPressureInput = 7;   ///< Pa, input of "求流量"
inline constexpr int massFlowResult = 8;              ///< t/h, result of "求流量"
inline constexpr int heatFlow = 9;                    ///< GJ/h, result
inline constexpr int atmosphericPressure = 10;        ///< MPa, input
inline constexpr int count = 11;
}  // namespace field

/// What a calculation needs of the window. All texts are UTF-8.
class WindowPort {
  public:
    virtual ~WindowPort() = default;
    /// Text of field `index` (0 … 10).
    virtual std::string fieldText(int index) const = 0;
    /// Writes field `index`; the window's field check runs before this returns.
    virtual void setFieldText(int index, const std::string& text) = 0;
    /// Text of the selected category item, empty when none is selected.
    virtual std::string selectedCategory() const = 0;
    /// A modal message box with one OK button; returns when it is closed.
    virtual void showMessage(const std::string& text) = 0;
};

/// K of velocity = K · sqrt(ΔP / ρ): the double nearest to sqrt(1.5), times 0.945.
inline constexpr double flowCoefficient = 1.1573839034650515;

/// The category text that selects saturated steam.
inline constexpr const char* saturatedCategory = "饱和";

/// The converted inputs of one request.
struct CalculationRequest {
    Mode mode;
    double bore;                 ///< mm
    double temperatureCelsius;   ///< ℃
    double atmosphericPressure;  ///< MPa
    double gaugePressure;        ///< MPa
    double modeInput;            ///< Pa ("求流量") or t/h ("求差压")
    std::string category;        ///< selected category, possibly empty
    double absoluteTemperature;  ///< K
    double absolutePressure;     ///< MPa
    double correctedBore;        ///< mm, corrected for thermal expansion
};

/// What a mode's formulas give.
struct CalculationResult {
    double density;     ///< kg/m3
    double velocity;    ///< m/s
    double modeResult;  ///< t/h ("求流量") or Pa ("求差压")
    double heatFlow;    ///< GJ/h
};

/// Field the mode reads its input from: 7 for "求流量", 5 for "求差压".
int inputField(Mode mode);
/// Field the mode writes its own result into: 8 for "求流量", 6 for "求差压".
int resultField(Mode mode);
/// Message shown when the mode's input has no leading non-zero number.
std::string guardMessage(Mode mode);
/// Text of the one message box that reports a failed request.
std::string errorReport(const CalcError& error);

/// Converts fields 0, 1, 10, 2 and the mode's input, in this order, and reads the category.
/// Throws CalcError from the first conversion or step that fails.
CalculationRequest readCalculationRequest(Mode mode, const WindowPort& port);

/// "求流量": velocity, mass flow (t/h) and heat flow (GJ/h) from ΔP in the request.
/// h in MJ/kg, density in kg/m3.
CalculationResult solveFlow(const CalculationRequest& request, double h, double density);

/// "求差压": velocity, ΔP (Pa) and heat flow (GJ/h) from the mass flow in the request.
CalculationResult solveDifferentialPressure(const CalculationRequest& request, double h,
                                            double density);

/// Steam state, category choice, enthalpy, density and the mode's formulas for a request.
CalculationResult calculate(const CalculationRequest& request);

/// Writes fields 3, 4, the mode's result field and 9, in this order.
void writeResults(Mode mode, const CalculationResult& result, WindowPort& port);

/// One click of a compute button: the four result writes, or exactly one message.
void runCalculation(Mode mode, WindowPort& port);

}  // namespace calc
