// Cost of one calculation request next to the transcendental calls it cannot avoid.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>

#include "calc/calculation.h"
#include "steam/steam.h"

namespace {

// Eleven fields in memory; writes replace the text, messages are counted.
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
// implementation of these formulas can go below.
void BM_FloorTranscendentals(benchmark::State& state) {
    const steam::SteamState s = steam::computeSteamState(523.15);
    const double bTau = 0.763333333333 * s.tau;
    const double exponent = std::log(s.saturationPressure / 22.12);
    const double P = 1.101325 * 1000000.0;
    constexpr std::array<double, 10> z = {13, 3, 18, 18, 10, 25, 14, 32, 28, 24};
    constexpr std::array<double, 5> pressurePowers = {3, 3, 4, 4, 4};
    double X = s.expTerm;
    double p = P;
    double velocity = 53.099;
    double K = calc::flowCoefficient;
    for (auto _ : state) {
        benchmark::DoNotOptimize(X);
        benchmark::DoNotOptimize(p);
        double sum = std::exp(bTau) + std::exp(exponent);
        for (int pass = 0; pass < 2; ++pass) {  // enthalpy, then volume
            for (double e : z) {
                sum += std::pow(X, e);
            }
        }
        for (double e : pressurePowers) {
            sum += std::pow(p, e);
        }
        sum += std::pow(velocity, 2.0) + std::pow(K, 2.0);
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
