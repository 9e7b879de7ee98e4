#pragma once

#include <array>

#include "calc/calculation.h"

// The worked examples the README shows, as the window's texts: one line, bore 100 mm, 250 ℃
// and 1.0 MPa gauge with the atmospheric pressure at its start text, and requests on it.
namespace worked {

struct Input {
    int field;
    const char* text;
};

inline constexpr std::array<Input, 3> inputs{{
    {calc::field::bore, "100"},
    {calc::field::temperature, "250"},
    {calc::field::gaugePressure, "1.0"},
}};

struct Example {
    calc::Mode mode;
    const char* category;                // the list's selected text, "" with none picked
    const char* modeInput;               // field 7 in 求流量, field 5 in 求差压
    std::array<const char*, 4> results;  // fields 3, 4, the mode's result (8 or 6) and 9
};

inline constexpr Example A{
    calc::Mode::SolveFlow, "过热", "10000", {"4.7510", "53.0988", "7.1793", "21.1015"}};
inline constexpr Example B{
    calc::Mode::SolveFlow, "饱和", "10000", {"20.9443", "25.2897", "15.0737", "42.2312"}};
inline constexpr Example C{
    calc::Mode::SolveFlow, "", "10000", {"4.7510", "53.0988", "7.1793", "21.1015"}};
// A's and B's flows solved back for their differential pressures.
inline constexpr Example D{calc::Mode::SolveDifferentialPressure,
                           "过热",
                           "7.1793",
                           {"4.7510", "53.0990", "10000.0674", "21.1015"}};
inline constexpr Example E{calc::Mode::SolveDifferentialPressure,
                           "饱和",
                           "15.0737",
                           {"20.9443", "25.2897", "9999.9421", "42.2310"}};
// A negative flow: the velocity and the heat flow keep its sign, the pressure drop does not.
inline constexpr Example F{calc::Mode::SolveDifferentialPressure,
                           "过热",
                           "-10",
                           {"4.7510", "-73.9613", "19401.6526", "-29.3922"}};

// The field each mode reads its input from and writes its own result into, stated apart from
// calc::inputField and calc::resultField, so that a mode on the wrong field fails the tests.
constexpr int inputField(calc::Mode mode) {
    return mode == calc::Mode::SolveFlow ? calc::field::differentialPressureInput
                                         : calc::field::massFlowInput;
}
constexpr int resultField(calc::Mode mode) {
    return mode == calc::Mode::SolveFlow ? calc::field::massFlowResult
                                         : calc::field::differentialPressureResult;
}

}  // namespace worked
