// Cost of one calculation request next to the work it cannot avoid.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calculation.h"
#include "steam/if67.h"
#include "steam/steam.h"
#include "worked_examples.h"

namespace {

// The window's fields in memory; writes replace the text, messages are counted.
class MemoryPort : public calc::WindowPort {
  public:
    explicit MemoryPort(calc::Mode mode) {
        fields.fill("0");
        for (const worked::Input& input : worked::inputs) {
            fields[std::size_t(input.field)] = input.text;
        }
        fields[calc::field::atmosphericPressure] = "0.101325";
        fields[calc::inputField(mode)] =
            (mode == calc::Mode::SolveFlow ? worked::A : worked::D).modeInput;
    }
    std::string fieldText(int index) const override { return fields[std::size_t(index)]; }
    void setFieldText(int index, std::string_view text) override {
        fields[std::size_t(index)] = text;
    }
    std::string selectedCategory() const override { return "过热"; }
    void showMessage(const std::string&) override { ++messages; }

    std::array<std::string, calc::field::count> fields;
    int messages = 0;
};

void runRequest(benchmark::State& state, calc::Mode mode) {
    MemoryPort port(mode);
    for (auto _ : state) {
        calc::runCalculation(mode, port);
        benchmark::DoNotOptimize(port.fields);
    }
    if (port.messages != 0) {
        state.SkipWithError("the request failed");
    }
}

void BM_RequestSolveFlow(benchmark::State& state) {
    runRequest(state, calc::Mode::SolveFlow);
}
void BM_RequestSolveDifferentialPressure(benchmark::State& state) {
    runRequest(state, calc::Mode::SolveDifferentialPressure);
}

// The arguments of what a request cannot avoid, taken from a "求流量" request on the worked
// inputs: its exp and pow calls (each distinct one once: X^z for every z of 3 and more and
// P^(μ−1) for every μ of 4 and more, from the core's own tables), its five input texts and
// its four results.
struct FloorArguments {
    double bTau;      // b·τ, whose exp is X
    double exponent;  // n / d − c, whose exp gives the saturation pressure
    double X;
    double P;  // Pa
    std::vector<double> xExponents;
    std::vector<double> pressureExponents;
    std::array<std::string, 5> texts;  // bore, temperature, atmospheric, gauge, ΔP
    std::array<double, 4> results;     // in writing order
};

template <typename Terms, typename Exponent>
std::vector<double> distinctExponents(const Terms& terms, Exponent exponentOf,
                                      std::vector<double> into = {}) {
    for (const auto& term : terms) {
        const double e = exponentOf(term);
        if (e >= 3 && std::find(into.begin(), into.end(), e) == into.end()) {
            into.push_back(e);
        }
    }
    return into;
}

FloorArguments floorArguments() {
    namespace if67 = steam::if67;
    const calc::Mode mode = calc::Mode::SolveFlow;
    const MemoryPort port(mode);
    const calc::CalculationRequest request = calc::readCalculationRequest(mode, port);
    const steam::SaturationSteps s = steam::saturationSteps(request.absoluteTemperature);
    const calc::CalculationResult r = calc::calculate(request);

    FloorArguments a;
    a.bTau = if67::b * s.tau;
    a.exponent = s.exponent;
    a.X = s.expTerm;
    a.P = request.absolutePressure * if67::pascalsPerMegapascal;
    const auto z = [](const auto& term) { return static_cast<double>(term.z); };
    a.xExponents =
        distinctExponents(if67::enthalpyTerms, z, distinctExponents(if67::volumeTerms, z));
    a.pressureExponents = distinctExponents(
        if67::volumeTerms, [](const if67::VolumeTerm& t) { return static_cast<double>(t.mu - 1); });
    const int fields[] = {calc::field::bore, calc::field::temperature,
                          calc::field::atmosphericPressure, calc::field::gaugePressure,
                          calc::inputField(mode)};
    for (std::size_t i = 0; i < a.texts.size(); ++i) {
        a.texts[i] = port.fieldText(fields[i]);
    }
    a.results = {r.density, r.velocity, r.modeResult, r.heatFlow};
    return a;
}

std::size_t transcendentalCalls(const FloorArguments& a) {
    return 2 + a.xExponents.size() + a.pressureExponents.size();
}

// The calls on laundered arguments, so that none is folded or hoisted out of the loop.
double transcendentals(FloorArguments& a) {
    benchmark::DoNotOptimize(a.bTau);
    benchmark::DoNotOptimize(a.exponent);
    benchmark::DoNotOptimize(a.X);
    benchmark::DoNotOptimize(a.P);
    double sum = std::exp(a.bTau) + std::exp(a.exponent);
    for (const double e : a.xExponents) {
        sum += std::pow(a.X, e);
    }
    for (const double e : a.pressureExponents) {
        sum += std::pow(a.P, e);
    }
    return sum;
}

// Only the distinct exp and pow calls of one request.
void BM_FloorTranscendentals(benchmark::State& state) {
    FloorArguments a = floorArguments();
    for (auto _ : state) {
        benchmark::DoNotOptimize(transcendentals(a));
    }
    state.counters["calls"] = static_cast<double>(transcendentalCalls(a));
}

// What no implementation of a request can go below: those calls, from_chars of its five
// input texts and to_chars of its four results with 15 significant digits.
void BM_FloorRequest(benchmark::State& state) {
    FloorArguments a = floorArguments();
    std::array<std::array<char, 32>, 4> out{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(transcendentals(a));
        for (const std::string& text : a.texts) {
            const char* first = text.data();
            benchmark::DoNotOptimize(first);
            double value = 0;
            std::from_chars(first, first + text.size(), value);
            benchmark::DoNotOptimize(value);
        }
        for (std::size_t i = 0; i < a.results.size(); ++i) {
            benchmark::DoNotOptimize(a.results[i]);
            char* const to = out[i].data();
            const auto written = std::to_chars(to, to + out[i].size(), a.results[i],
                                               std::chars_format::scientific, 14);
            benchmark::DoNotOptimize(written.ptr);
        }
        benchmark::ClobberMemory();
    }
    state.counters["calls"] = static_cast<double>(transcendentalCalls(a));
}

void BM_ComputeSteamState(benchmark::State& state) {
    double T = 523.15;
    for (auto _ : state) {
        benchmark::DoNotOptimize(T);
        benchmark::DoNotOptimize(steam::computeSteamState(T));
    }
}

void BM_SpecificVolume(benchmark::State& state) {
    const steam::SteamState s = steam::computeSteamState(523.15);
    double p = 1.101325;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(steam::specificVolume(s, p));
    }
}

void BM_SpecificEnthalpy(benchmark::State& state) {
    const steam::SteamState s = steam::computeSteamState(523.15);
    double p = 1.101325;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(steam::specificEnthalpy(s, p));
    }
}

void BM_FormatResult(benchmark::State& state) {
    double x = 10000.0673972776;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(calc::formatResult(x));
    }
}

void BM_ConvertNumber(benchmark::State& state) {
    const std::string text = "0.101325";
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc::convertNumber(text));
    }
}

}  // namespace

BENCHMARK(BM_RequestSolveFlow);
BENCHMARK(BM_RequestSolveDifferentialPressure);
BENCHMARK(BM_FloorRequest);
BENCHMARK(BM_FloorTranscendentals);
BENCHMARK(BM_ComputeSteamState);
BENCHMARK(BM_SpecificVolume);
BENCHMARK(BM_SpecificEnthalpy);
BENCHMARK(BM_FormatResult);
BENCHMARK(BM_ConvertNumber);

BENCHMARK_MAIN();
