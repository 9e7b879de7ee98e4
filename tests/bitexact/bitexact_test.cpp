// Every rounding of a handful of requests, held against an independent step-by-step
// transcription of the formulas (transcription.py beside this file, which generates the
// table). A regrouped sum or product, a power where a product belongs or a constant folded
// differently moves at least one of these values. On glibc, whose exp and pow the
// transcription called, every value must match bit for bit; other C runtimes differ from it
// in the last bits of exp and pow, so there the values must agree to `otherRuntimeDigits`.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/calculation.h"
#include "expect_calc_error.h"
#include "recording_port.h"
#include "steam/steam.h"
#include "worked_examples.h"

namespace {

using calc::Mode;

#if defined(__GLIBC__)
constexpr bool sameRuntime = true;
#else
constexpr bool sameRuntime = false;
#endif
constexpr int otherRuntimeDigits = 13;

struct Row {
    const char* what;
    Mode mode;
    const char* category;
    std::array<const char*, 5> texts;  // bore, temperature, gauge, atmospheric, mode input
    // absolute temperature, absolute pressure, corrected bore, pressure after the category
    std::array<double, 4> frame;
    // θ, τ, X, n, d, c, n / d − c, saturation pressure
    std::array<double, 8> saturation;
    std::array<double, 2> volumeStart;  // P, gas term
    std::array<double, 12> volumeTerms;
    std::array<double, 2> volume;         // specific volume, density
    std::array<double, 2> enthalpyStart;  // β, A
    std::array<double, 12> enthalpyTerms;
    std::array<double, 5> groups;    // E1 … E5
    std::array<double, 2> enthalpy;  // ε, h
    // "求流量": q, velocity, mass flow kg/s, heat flow, mass flow t/h
    std::array<double, 5> flow;
    // "求差压": mass flow kg/s, heat flow, velocity, velocity², K², ΔP
    std::array<double, 6> differentialPressure;
    std::array<const char*, 4> writes;
};

const Row rows[] = {
#include "bitexact_table.inc"
};

std::string hex(double x) {
    char text[40];
    std::snprintf(text, sizeof text, "%a", x);
    return text;
}

::testing::AssertionResult matches(double actual, double expected) {
    const bool same =
        sameRuntime ? std::bit_cast<std::uint64_t>(actual) == std::bit_cast<std::uint64_t>(expected)
                    : static_cast<bool>(agreesToDigits(actual, expected, otherRuntimeDigits));
    if (same) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << hex(actual) << " instead of " << hex(expected);
}

template <std::size_t N>
void expectValues(const char* what, const std::array<double, N>& actual,
                  const std::array<double, N>& expected) {
    for (std::size_t i = 0; i < N; ++i) {
        EXPECT_TRUE(matches(actual[i], expected[i])) << what << " [" << i << "]";
    }
}

RecordingPort portFor(const Row& row) {
    RecordingPort port;
    const int fields[] = {calc::field::bore, calc::field::temperature, calc::field::gaugePressure,
                          calc::field::atmosphericPressure, worked::inputField(row.mode)};
    for (std::size_t i = 0; i < row.texts.size(); ++i) {
        port.set(fields[i], row.texts[i]);
    }
    port.category = row.category;
    return port;
}

TEST(BitExact, EveryStepOfTheTabledRequests) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RecordingPort port = portFor(row);
        const calc::CalculationRequest request = calc::readCalculationRequest(row.mode, port);
        const steam::SteamState state = steam::computeSteamState(request.absoluteTemperature);
        const double p =
            request.category == "饱和" ? state.saturationPressure : request.absolutePressure;
        expectValues("frame",
                     std::array{request.absoluteTemperature, request.absolutePressure,
                                request.correctedBore, p},
                     row.frame);

        const steam::SaturationSteps s = steam::saturationSteps(request.absoluteTemperature);
        expectValues("saturation",
                     std::array{s.theta, s.tau, s.expTerm, s.numerator, s.denominator, s.correction,
                                s.exponent, s.saturationPressure},
                     row.saturation);
        expectValues(
            "state", std::array{state.theta, state.tau, state.expTerm, state.saturationPressure},
            std::array{row.saturation[0], row.saturation[1], row.saturation[2], row.saturation[7]});

        const steam::VolumeSteps v = steam::volumeSteps(state, p);
        expectValues("volume P, gas term", std::array{v.pressure, v.gasTerm}, row.volumeStart);
        expectValues("volume terms", v.terms, row.volumeTerms);
        const double density = steam::steamDensity(state, p);
        expectValues("volume, density", std::array{v.volume, density}, row.volume);

        const steam::EnthalpySteps e = steam::enthalpySteps(state, p);
        expectValues("β, A", std::array{e.beta, e.A}, row.enthalpyStart);
        expectValues("enthalpy terms", e.terms, row.enthalpyTerms);
        expectValues("E1 … E5", e.groups, row.groups);
        expectValues("ε, h", std::array{e.epsilon, e.enthalpy}, row.enthalpy);

        const double h = row.enthalpy[1];
        const calc::CalculationResult result = calc::calculate(request);
        if (row.mode == Mode::SolveFlow) {
            const calc::FlowSteps f = calc::solveFlowSteps(request, h, density);
            expectValues(
                "求流量",
                std::array{f.quotient, f.velocity, f.massFlow, f.heatFlow, f.massFlowTonnes},
                row.flow);
            expectValues(
                "result",
                std::array{result.density, result.velocity, result.modeResult, result.heatFlow},
                std::array{row.volume[1], row.flow[1], row.flow[4], row.flow[3]});
        } else {
            const calc::DifferentialPressureSteps d =
                calc::solveDifferentialPressureSteps(request, h, density);
            expectValues("求差压",
                         std::array{d.massFlow, d.heatFlow, d.velocity, d.velocitySquared,
                                    d.coefficientSquared, d.differentialPressure},
                         row.differentialPressure);
            expectValues(
                "result",
                std::array{result.density, result.velocity, result.modeResult, result.heatFlow},
                std::array{row.volume[1], row.differentialPressure[2], row.differentialPressure[5],
                           row.differentialPressure[1]});
        }

        calc::runCalculation(row.mode, port);
        EXPECT_TRUE(port.messages.empty());
        const std::vector<std::pair<int, std::string>> writes = {
            {calc::field::density, row.writes[0]},
            {calc::field::velocity, row.writes[1]},
            {worked::resultField(row.mode), row.writes[2]},
            {calc::field::heatFlow, row.writes[3]},
        };
        EXPECT_EQ(port.writes, writes);
    }
}

}  // namespace
