#pragma once

#include <string>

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

}  // namespace calc
