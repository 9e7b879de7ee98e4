// Whole requests over a recording window: whatever the fields hold, a click ends in
// exactly one message and no write, or in the mode's four writes, in order, and no
// message; inputs are never written. The target judges by itself: its own table of input
// fields, result fields, guard texts and error reports; the strict and lenient readings
// of the fields by strtod; and the formulas once more, step by step, which decide the
// outcome (guard, which error class, or results) and the values written.
//
// Input layout, lines separated by '\n':
//   line 0        selector; its first byte (0 when the line is empty):
//                   bit 0     mode: 0 "求流量", 1 "求差压"
//                   bits 1-2  category: 0 "过热", 1 "饱和", 2 none selected (empty),
//                             3 the text after line 11
//   lines 1-11    the texts of fields 0 to 10; fields without a line keep the start-up
//                 values ("0", field 10 "0.101325")
//   the rest      the category text for selector category 3, newlines included
// So the selector digits '0' to '7' read: even "求流量", odd "求差压"; 0/1 过热, 2/3 饱和,
// 4/5 none, 6/7 other.

#include <array>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/calculation.h"
#include "recording_port.h"
#include "strtod_judge.h"

namespace {

void require(bool property) {
    if (!property) {
        __builtin_trap();
    }
}

// What the fuzz target expects, written down here and not taken from the code under test.
constexpr int fieldCount = 11;
constexpr const char* saturated = "饱和";

struct ModeRow {
    int input;
    int result;
    const char* guard;
};
// Indexed by the selector's mode bit: "求流量", "求差压".
constexpr ModeRow modeRows[] = {
    {7, 8, "请输入差压值!"},
    {5, 6, "请输入流量值!"},
};
constexpr int densityField = 3;
constexpr int velocityField = 4;
constexpr int heatFlowField = 9;

enum class Failure { NotANumber, Overflow, DivisionByZero, InvalidOperation };
// The error report of each class, in the order of the enumeration.
constexpr const char* errorReports[] = {
    "错误码1  原因:输入的不是数值\r\n请输入正确数值!!",
    "错误码2  原因:数值溢出\r\n请输入正确数值!!",
    "错误码3  原因:除数为零\r\n请输入正确数值!!",
    "错误码4  原因:无效运算\r\n请输入正确数值!!",
};

struct Request {
    calc::Mode mode = calc::Mode::SolveFlow;
    RecordingPort port;
};

Request decode(std::string_view bytes) {
    Request request;
    const std::size_t end = bytes.find('\n');
    const std::string_view selectorLine = bytes.substr(0, end);
    const unsigned selector =
        selectorLine.empty() ? 0U : static_cast<unsigned char>(selectorLine.front());
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);

    bool more = end != std::string_view::npos;
    for (int index = 0; index < fieldCount && more; ++index) {
        const std::size_t lineEnd = bytes.find('\n');
        request.port.set(index, std::string(bytes.substr(0, lineEnd)));
        more = lineEnd != std::string_view::npos;
        bytes.remove_prefix(more ? lineEnd + 1 : bytes.size());
    }

    request.mode =
        (selector & 1U) == 0 ? calc::Mode::SolveFlow : calc::Mode::SolveDifferentialPressure;
    switch ((selector >> 1) & 3U) {
        case 0:
            request.port.category = "过热";
            break;
        case 1:
            request.port.category = saturated;
            break;
        case 2:
            request.port.category.clear();
            break;
        default:
            request.port.category = std::string(bytes);
            break;
    }
    return request;
}

struct Failed {
    Failure failure;
};

// The formulas once more, step by step as the formulation groups them, each step judged
// by its result: no infinity or NaN goes on.
double step(double result) {
    if (std::isnan(result)) {
        throw Failed{Failure::InvalidOperation};
    }
    if (std::isinf(result)) {
        throw Failed{Failure::Overflow};
    }
    return result;
}
double add(double a, double b) {
    return step(a + b);
}
double sub(double a, double b) {
    return step(a - b);
}
double mul(double a, double b) {
    return step(a * b);
}
double divide(double a, double b) {
    if (b == 0.0) {
        throw Failed{a == 0.0 ? Failure::InvalidOperation : Failure::DivisionByZero};
    }
    return step(a / b);
}
double root(double a) {
    if (a < 0.0) {
        throw Failed{Failure::InvalidOperation};
    }
    return std::sqrt(a);
}
double expOf(double a) {
    return step(std::exp(a));
}
double power(double a, int n) {
    return step(std::pow(a, static_cast<double>(n)));
}

double converted(const std::string& text) {
    const judge::Reading r = judge::strict(text);
    if (r.outcome == judge::Reading::NotANumber) {
        throw Failed{Failure::NotANumber};
    }
    if (r.outcome == judge::Reading::Overflow) {
        throw Failed{Failure::Overflow};
    }
    return r.value;
}

struct Expected {
    enum { Guard, Report, Results } outcome;
    Failure failure;
    std::array<double, 4> results;  // density, velocity, the mode's result, heat flow
};

// X^z times c, for the volume and enthalpy terms: X and X·X as products.
double timesX(double c, double X, int z) {
    if (z == 1) {
        return mul(c, X);
    }
    if (z == 2) {
        return mul(mul(c, X), X);
    }
    return mul(c, power(X, z));
}

std::array<double, 4> expectedResults(bool solveFlow, double bore, double input, double T,
                                      double pAbs, bool isSaturated) {
    const double D = mul(add(1.0, mul(sub(T, 273.15), 1.3e-05)), bore);

    // Saturation line.
    const double b = 0.763333333333;
    const double theta = divide(T, 647.3);
    const double tau = sub(1.0, theta);
    const double X = expOf(mul(b, tau));
    double n = mul(-118.964623, tau);
    n = mul(add(n, 64.23286), tau);
    n = mul(add(n, -168.170655), tau);
    n = mul(add(n, -26.080237), tau);
    n = mul(add(n, -7.6912346), tau);
    const double d = mul(add(1.0, mul(tau, add(4.1671173, mul(20.9750676, tau)))), theta);
    const double c = divide(tau, add(mul(mul(1000000000.0, tau), tau), 6.0));
    const double ps = mul(expOf(sub(divide(n, d), c)), 22.12);

    const double p = isSaturated ? ps : pAbs;

    // Enthalpy.
    const double beta = divide(p, 22.12);
    const double inner = add(mul(-0.65477, 2.0), mul(mul(theta, 0.08565182), 3.0));
    const double A =
        add(-28.5607, mul(theta, add(-16.836, mul(theta, add(0.433066, mul(theta, inner))))));
    struct Term {
        double B;
        int z;
    };
    const Term terms[] = {{0.06670376, 13},  {1.388984, 3},    {0.083901, 18},    {0.0261467, 2},
                          {-0.0337344, 1},   {0.452092, 18},   {0.106904, 10},    {-0.5975337, 25},
                          {-0.08847536, 14}, {0.59580516, 32}, {-0.51593034, 28}, {0.20750211, 24}};
    double e[12];
    for (int i = 0; i < 12; ++i) {
        const double w = terms[i].z == 1 ? b : mul(static_cast<double>(terms[i].z), b);
        e[i] = timesX(mul(terms[i].B, add(1.0, mul(w, theta))), X, terms[i].z);
    }
    const double E1 = add(e[0], e[1]);
    const double E2 = add(add(e[2], e[3]), e[4]);
    const double E3 = add(e[5], e[6]);
    const double E4 = add(e[7], e[8]);
    const double E5 = add(add(e[9], e[10]), e[11]);
    const double series = mul(
        beta, add(E1, mul(beta, add(E2, mul(beta, add(E3, mul(beta, add(E4, mul(beta, E5)))))))));
    const double h = mul(sub(-A, series), 0.0701204);

    // Volume, terms with their sign, P in Pa; then the density.
    const double P = mul(p, 1000000.0);
    double v = divide(mul(461.51, T), P);
    v = sub(v, timesX(0.000211450916, X, 13));
    v = sub(v, timesX(0.00440307865, X, 3));
    v = sub(v, mul(timesX(2.404759e-11, X, 18), P));
    v = sub(v, mul(timesX(7.494129e-12, X, 2), P));
    v = add(v, mul(timesX(9.668899689e-12, X, 1), P));
    v = sub(v, mul(mul(timesX(8.786926387e-18, X, 18), P), P));
    v = sub(v, mul(mul(timesX(2.07779574e-18, X, 10), P), P));
    v = add(v, mul(timesX(7.000455e-25, X, 25), power(P, 3)));
    v = add(v, mul(timesX(1.03654038e-25, X, 14), power(P, 3)));
    v = sub(v, mul(timesX(3.94450977e-32, X, 32), power(P, 4)));
    v = add(v, mul(timesX(3.415701e-32, X, 28), power(P, 4)));
    v = sub(v, mul(timesX(1.3737614e-32, X, 24), power(P, 4)));
    const double inverse = divide(1.0, v);
    const double rho = p < ps ? inverse : mul(inverse, 1.05);

    const double K = 1.1573839034650515;
    const double pi = 3.14159265358979;
    if (solveFlow) {
        const double velocity = mul(K, root(divide(input, rho)));
        const double massFlow = mul(divide(mul(mul(mul(velocity, pi), D), D), 4000000.0), rho);
        const double heatFlow = divide(mul(mul(h, massFlow), 3600.0), 1000.0);
        return {rho, velocity, mul(massFlow, 3.6), heatFlow};
    }
    const double massFlow = divide(input, 3.6);
    const double heatFlow = divide(mul(mul(h, massFlow), 3600.0), 1000.0);
    const double velocity = divide(mul(massFlow, 4000000.0), mul(mul(mul(pi, D), D), rho));
    const double dp = mul(divide(mul(velocity, velocity), mul(K, K)), rho);
    return {rho, velocity, dp, heatFlow};
}

Expected expected(bool solveFlow, const RecordingPort& port) {
    const ModeRow& mode = modeRows[solveFlow ? 0 : 1];
    try {
        const judge::Reading guard = judge::leading(port.fieldText(mode.input));
        if (guard.outcome == judge::Reading::Overflow) {
            throw Failed{Failure::Overflow};
        }
        if (guard.value == 0.0) {
            return {Expected::Guard, Failure::NotANumber, {}};
        }
        const double bore = converted(port.fieldText(0));
        const double t = converted(port.fieldText(1));
        const double T = add(t, 273.15);
        const double atmospheric = converted(port.fieldText(10));
        const double gauge = converted(port.fieldText(2));
        const double pAbs = add(gauge, atmospheric);
        const double input = converted(port.fieldText(mode.input));
        return {Expected::Results, Failure::NotANumber,
                expectedResults(solveFlow, bore, input, T, pAbs, port.category == saturated)};
    } catch (const Failed& failed) {
        return {Expected::Report, failed.failure, {}};
    }
}

void checkOutcome(bool solveFlow, const RecordingPort& before, const RecordingPort& after) {
    const ModeRow& mode = modeRows[solveFlow ? 0 : 1];
    const Expected want = expected(solveFlow, before);
    if (want.outcome != Expected::Results) {
        require(after.writes.empty());
        require(after.fields == before.fields);
        require(after.messages.size() == 1);
        require(after.messages.front() == (want.outcome == Expected::Guard
                                               ? mode.guard
                                               : errorReports[static_cast<int>(want.failure)]));
        return;
    }

    require(after.messages.empty());
    const int order[] = {densityField, velocityField, mode.result, heatFlowField};
    require(after.writes.size() == 4);
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& [index, text] = after.writes[i];
        require(index == order[i]);
        require(text == calc::formatResult(want.results[i]));
        require(calc::textIsNumber(text));  // the window's check stays silent
    }
    for (int index = 0; index < fieldCount; ++index) {
        const bool written =
            index == order[0] || index == order[1] || index == order[2] || index == order[3];
        const auto i = static_cast<std::size_t>(index);
        require(written || after.fields[i] == before.fields[i]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setlocale(LC_ALL, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Request request = decode(bytes);
    const RecordingPort before = request.port;

    const bool solveFlow = request.mode == calc::Mode::SolveFlow;
    calc::runCalculation(request.mode, request.port);
    checkOutcome(solveFlow, before, request.port);

    // A request keeps nothing, and every category but "饱和" means superheated steam:
    // the same fields with no selection give the same outcome.
    RecordingPort again = before;
    if (again.category != saturated) {
        again.category.clear();
    }
    calc::runCalculation(request.mode, again);
    require(again.writes == request.port.writes);
    require(again.messages == request.port.messages);
    return 0;
}
