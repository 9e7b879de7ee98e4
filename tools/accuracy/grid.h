#pragma once

// The states at which the steam properties are measured against IAPWS-IF97. The grid
// program prints the core's values there; the accuracy test checks that its committed
// reference covers exactly these states.

#include <vector>

namespace accuracy {

enum class Kind { Superheated, Saturated };

struct GridState {
    Kind kind;
    int celsius;      ///< steam temperature, ℃; the core gets celsius + 273.15 K
    double pressure;  ///< absolute pressure, MPa; 0 for saturated steam (the core's own)
};

/// Superheated states first (pressure ascending, then temperature), then saturated ones.
std::vector<GridState> gridStates();

/// IAPWS-IF97 saturation temperature in K at pressure p in MPa (its region 4 backward
/// equation), used only to keep the superheated grid on the vapour side of the line.
double if97SaturationTemperature(double p);

}  // namespace accuracy
