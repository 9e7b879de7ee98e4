// Cost of one calculation request next to the transcendental calls it cannot avoid.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "calc/calculation.h"
#include "steam/if67.h"
#include "steam/steam.h"

namespace {

// The window's fields in memory; writes replace the text, messages are counted.
class MemoryPort : public calc::WindowPort {
  public:
    explicit MemoryPort(calc::Mode mode) {
        fields.fill("0");
        fields[calc::field::bore] = "100";
        fields[calc::field::temperature] = "250";
        fields[calc::field::gaugePressure] = "1.0";
        fields[calc::field::atmosphericPressure] = "0.101325";
        fields[calc::inputField(mode)] = mode == calc::Mode::SolveFlow ? "10000" : "7.1793";
    }
    std::string fieldText(int index) const override { return fields[std::size_t(index)]; }
    void setFieldText(int index, const std::string& text) override {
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

// Only the exp and pow calls of one "求差压" request, on the same arguments: what no
// implementation of these formulas can go below. The exponents come from the core's own
// tables: X^z for every z of 3 and more, P^(μ−1) for every volume term with μ of 4 and more.
void BM_FloorTranscendentals(benchmark::State& state) {
    namespace if67 = steam::if67;
    const steam::SaturationSteps s = steam::saturationSteps(523.15);
    std::vector<double> xPowers;
    for (const auto& term : if67::enthalpyTerms) {
        if (term.z >= 3) {
            xPowers.push_back(term.z);
        }
    }
    for (const auto& term : if67::volumeTerms) {
        if (term.z >= 3) {
            xPowers.push_back(term.z);
        }
    }
    std::vector<double> pressurePowers;
    for (const auto& term : if67::volumeTerms) {
        if (term.mu >= 4) {
            pressurePowers.push_back(term.mu - 1);
        }
    }
    const double bTau = if67::b * s.tau;
    double exponent = s.exponent;
    double X = s.expTerm;
    double p = 1.101325 * if67::pascalsPerMegapascal;
    for (auto _ : state) {
        benchmark::DoNotOptimize(exponent);
        benchmark::DoNotOptimize(X);
        benchmark::DoNotOptimize(p);
        double sum = std::exp(bTau) + std::exp(exponent);
        for (double e : xPowers) {
            sum += std::pow(X, e);
        }
        for (double e : pressurePowers) {
            sum += std::pow(p, e);
        }
        benchmark::DoNotOptimize(sum);
    }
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
BENCHMARK(BM_FloorTranscendentals);
BENCHMARK(BM_ComputeSteamState);
BENCHMARK(BM_SpecificVolume);
BENCHMARK(BM_SpecificEnthalpy);
BENCHMARK(BM_FormatResult);
BENCHMARK(BM_ConvertNumber);

BENCHMARK_MAIN();
