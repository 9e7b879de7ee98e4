/*
 * Requests are run through `calc::runCalculation` against a `RecordingPort`, which supplies the
 * field texts and the category and keeps the writes and messages to be compared. The table tests
 * give each case a fresh port, so one case's results can't satisfy the next. Successful requests
 * must produce four writes in a fixed order and no message; stopped or failed ones must produce
 * one message and no write. The last tests go below the port: they check the error texts, then
 * hold `calc::calculate` and the per-mode step functions against stated intermediates, with the
 * steam functions supplying enthalpy and density.
 */
#include "calc/calculation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "expect_calc_error.h"
#include "recording_port.h"
#include "steam/steam.h"
#include "worked_examples.h"

namespace {

using arith::ErrorClass;
using calc::Mode;
namespace field = calc::field;
using Writes = std::vector<std::pair<int, std::string>>;

using Inputs = std::vector<std::pair<int, const char*>>;

// The decided number and description of each class, and the report's text around them.
struct StatedError {
    ErrorClass errorClass;
    int number;
    const char* description;
};
// Written out here instead of being taken from `calc::errorText`, so that a changed number or
// wording there fails a test. A further error class needs a row here before `statedReport` can
// build its text.
const StatedError statedErrors[] = {
    {ErrorClass::NotANumber, 1, "输入的不是数值"},
    {ErrorClass::Overflow, 2, "数值溢出"},
    {ErrorClass::DivisionByZero, 3, "除数为零"},
    {ErrorClass::InvalidOperation, 4, "无效运算"},
};

// Builds the expected message from the table alone: `DivisionByZero` gives "错误码3", two blanks, the
// reason, then a CR LF and the closing request. The line break is part of the comparison.
std::string statedReport(ErrorClass errorClass) {
    for (const StatedError& e : statedErrors) {
        if (e.errorClass == errorClass) {
            return "错误码" + std::to_string(e.number) + "  原因:" + e.description +
                   "\r\n请输入正确数值!!";
        }
    }
    // Reached only for a class without a row. The returned text differs from every report built
    // above, so a comparison with a real report fails and shows the gap.
    return "no such class";
}

// Converted once into the pair form the case tables use. The pairs hold pointers to the texts, not
// copies, so the texts in `worked::inputs` must outlive this list.
const Inputs workedInputs = [] {
    Inputs inputs;
    for (const worked::Input& input : worked::inputs) {
        inputs.emplace_back(input.field, input.text);
    }
    return inputs;
}();

// An example's writes, in the order the request makes them: density, velocity, the mode's
// result, heat flow.
Writes workedWrites(const worked::Example& example) {
    // `worked::resultField` picks the target of the third write by mode, so the same four result
    // texts serve both directions of the calculation.
    return {{field::density, example.results[0]},
            {field::velocity, example.results[1]},
            {worked::resultField(example.mode), example.results[2]},
            {field::heatFlow, example.results[3]}};
}

// Leaves the mode input to the caller: each test sets the differential pressure or the flow
// itself, after this call, along with any field it wants to differ.
RecordingPort workedExamplePort(const std::string& category) {
    RecordingPort port;
    for (const auto& [index, text] : workedInputs) {
        port.set(index, text);
    }
    port.category = category;
    return port;
}

// Compares the written texts, so the rounding to four decimals is tested along with the formulas.
// The list comparison also fixes the order of the writes and rules out additional ones.
TEST(RunCalculation, WorkedExamples) {
    struct Case {
        const char* name;
        Inputs inputs;  // over the start-up values of the window
        Mode mode;
        const char* category;
        const char* input;
        Writes expected;
    };
    // Takes inputs, category and expected texts from the shared example, so that a worked example
    // is stated in one place only. The cases written out below cover requests that no example
    // describes.
    const auto example = [](const char* name, const worked::Example& e) {
        return Case{name, workedInputs, e.mode, e.category, e.modeInput, workedWrites(e)};
    };
    // The results can be followed by hand. For a flow of 10 t/h the heat flow is 10 · 2.939219 =
    // 29.3922, the enthalpy being that of examples A, D and F. In the last case the density is
    // negative: the velocity, flow over density and area, turns negative too, and the pressure
    // difference, v² / K² · ρ, takes the sign of the density because the square has lost that of
    // the velocity.
    const Case cases[] = {
        example("A", worked::A),
        example("B", worked::B),
        example("C", worked::C),
        example("D", worked::D),
        example("E", worked::E),
        example("F", worked::F),
        {"Q = 10",
         workedInputs,
         Mode::SolveDifferentialPressure,
         "过热",
         "10",
         {{field::density, "4.7510"},
          {field::velocity, "73.9613"},
          {field::differentialPressureResult, "19401.6526"},
          {field::heatFlow, "29.3922"}}},
        // Category text compared exactly: anything but "饱和" is superheated.
        {"category with a blank", workedInputs, Mode::SolveFlow, "饱和 ", "10000",
         workedWrites(worked::A)},
        // Bore 0 gives no mass flow and no heat flow; density and velocity are still computed.
        {"start-up values",
         {},
         Mode::SolveFlow,
         "",
         "10000",
         {{field::density, "0.9091"},
          {field::velocity, "121.3882"},
          {field::massFlowResult, "0.0000"},
          {field::heatFlow, "0.0000"}}},
        // Saturated steam takes the saturation pressure, so absolute pressure 0 gives
        // the saturated worked example ("B").
        {"absolute pressure 0, saturated",
         {{field::bore, "100"}, {field::temperature, "250"}, {field::gaugePressure, "-0.101325"}},
         Mode::SolveFlow,
         "饱和",
         "10000",
         workedWrites(worked::B)},
        // No range test: water, below the saturation line, gets what the steam formulas give.
        {"water at 150 ℃ and 1.0 MPa",
         {{field::bore, "100"}, {field::temperature, "150"}, {field::gaugePressure, "1.0"}},
         Mode::SolveFlow,
         "过热",
         "10000",
         {{field::density, "6.6814"},
          {field::velocity, "44.7759"},
          {field::massFlowResult, "8.4917"},
          {field::heatFlow, "22.7840"}}},
        {"water at 194.99 ℃ and 8.2953 MPa, a negative density",
         {{field::bore, "100"}, {field::temperature, "194.99"}, {field::gaugePressure, "8.2953"}},
         Mode::SolveDifferentialPressure,
         "过热",
         "10",
         {{field::density, "-17.9861"},
          {field::velocity, "-19.5646"},
          {field::differentialPressureResult, "-5139.5574"},
          {field::heatFlow, "-1.0065"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPort port;
        for (const auto& [index, text] : c.inputs) {
            port.set(index, text);
        }
        port.category = c.category;
        port.set(worked::inputField(c.mode), c.input);
        // Taken after the last input is set and before the run, so any difference found below
        // comes from the request itself.
        const auto before = port.fields;
        calc::runCalculation(c.mode, port);
        EXPECT_TRUE(port.messages.empty());
        EXPECT_EQ(port.writes, c.expected);
        // Only the four fields this mode writes are exempt. The result field of the other mode is
        // therefore checked too: solving for the flow must leave an earlier pressure difference
        // standing, and the reverse.
        for (int i = 0; i < field::count; ++i) {
            if (i != field::density && i != field::velocity && i != field::heatFlow &&
                i != worked::resultField(c.mode)) {
                EXPECT_EQ(port.fields[static_cast<std::size_t>(i)],
                          before[static_cast<std::size_t>(i)])
                    << "field " << i;
            }
        }
    }
}

// The guard has messages of its own, one per mode, without an error number. It comes before the
// conversions, so a bad text in another field must not change which message appears.
TEST(RunCalculation, GuardStopsBeforeAnyConversion) {
    struct Case {
        Mode mode;
        const char* input;
        const char* message;
    };
    // Every input here counts as zero: blank or empty text, letters with no number in front, and
    // "-0e5", which is negative zero. A text such as "5abc" starts with a nonzero number, so it
    // passes the guard and fails later as `NotANumber`; the next test has that case.
    const Case cases[] = {
        {Mode::SolveFlow, "0", "请输入差压值!"},
        {Mode::SolveFlow, "0.000", "请输入差压值!"},
        {Mode::SolveFlow, "", "请输入差压值!"},
        {Mode::SolveFlow, "   ", "请输入差压值!"},
        {Mode::SolveFlow, "abc", "请输入差压值!"},
        {Mode::SolveFlow, "-0e5", "请输入差压值!"},
        {Mode::SolveDifferentialPressure, "0", "请输入流量值!"},
        {Mode::SolveDifferentialPressure, "", "请输入流量值!"},
        {Mode::SolveDifferentialPressure, "x1", "请输入流量值!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        RecordingPort port = workedExamplePort("过热");
        // Would be reported as `NotANumber` if the bore were converted first, so the expected
        // guard message proves the order.
        port.set(field::bore, "not even looked at");
        port.set(worked::inputField(c.mode), c.input);
        calc::runCalculation(c.mode, port);
        EXPECT_EQ(port.messages, std::vector<std::string>{c.message});
        EXPECT_TRUE(port.writes.empty());
    }
}

// The steps are checked one by one and the first to fail decides the class. Since the writes must
// stay empty, the results have to be complete before the first one goes to the port.
TEST(RunCalculation, FailuresShowOneReportAndWriteNothing) {
    struct Case {
        const char* what;
        Mode mode;
        // Laid over the worked example's inputs and a mode input of "10", so a case names only the
        // fields that make it fail.
        Inputs inputs;
        const char* category;
        ErrorClass expected;
        bool glibcOnly = false;  // inputs that hold only with glibc's exp and pow
    };
    // Some numbers behind the classes. Absolute zero makes θ and with it the saturation line's
    // denominator 0, while the numerator is not, hence `DivisionByZero`. At 8000 ℃ the saturation
    // exponent is about 779, and exp overflows above about 709.8. A flow of 1.7e153 gives a
    // velocity near 1.257e154, whose square, 1.58e308, still fits; divided by K² it is 1.18e308,
    // and only the product with the density 4.751 overflows. Change such inputs only after tracing
    // them again, or an earlier step may fail instead.
    const Case cases[] = {
        {"mode input 5abc",
         Mode::SolveFlow,
         {{field::differentialPressureInput, "5abc"}},
         "过热",
         ErrorClass::NotANumber},
        {"empty bore", Mode::SolveFlow, {{field::bore, ""}}, "过热", ErrorClass::NotANumber},
        {"letters in temperature",
         Mode::SolveFlow,
         {{field::temperature, "abc"}},
         "过热",
         ErrorClass::NotANumber},
        {"empty atmospheric",
         Mode::SolveFlow,
         {{field::atmosphericPressure, ""}},
         "过热",
         ErrorClass::NotANumber},
        {"gauge 1..0",
         Mode::SolveFlow,
         {{field::gaugePressure, "1..0"}},
         "过热",
         ErrorClass::NotANumber},
        {"unfinished '-' as bore",
         Mode::SolveDifferentialPressure,
         {{field::bore, "-"}},
         "过热",
         ErrorClass::NotANumber},
        // The first bad field in the order 0, 1, 10, 2, IN decides.
        {"bore before temperature",
         Mode::SolveFlow,
         {{field::bore, "x"}, {field::temperature, "1e999"}},
         "过热",
         ErrorClass::NotANumber},
        {"temperature overflows before bad atmospheric",
         Mode::SolveFlow,
         {{field::temperature, "1e999"},
          {field::atmosphericPressure, "x"},
          {field::gaugePressure, "y"}},
         "过热",
         ErrorClass::Overflow},
        {"atmospheric before gauge",
         Mode::SolveFlow,
         {{field::atmosphericPressure, "x"}, {field::gaugePressure, "1e999"}},
         "过热",
         ErrorClass::NotANumber},
        {"gauge before mode input",
         Mode::SolveFlow,
         {{field::gaugePressure, "1e999"}, {field::differentialPressureInput, "5abc"}},
         "过热",
         ErrorClass::Overflow},
        {"bore 0 solving ΔP",
         Mode::SolveDifferentialPressure,
         {{field::bore, "0"}},
         "过热",
         ErrorClass::DivisionByZero},
        {"absolute pressure 0",
         Mode::SolveFlow,
         {{field::gaugePressure, "-0.101325"}},
         "过热",
         ErrorClass::DivisionByZero},
        {"absolute pressure 0, no category",
         Mode::SolveFlow,
         {{field::gaugePressure, "-0.101325"}},
         "",
         ErrorClass::DivisionByZero},
        {"absolute zero",
         Mode::SolveFlow,
         {{field::temperature, "-273.15"}},
         "过热",
         ErrorClass::DivisionByZero},
        {"negative ΔP",
         Mode::SolveFlow,
         {{field::differentialPressureInput, "-10000"}},
         "过热",
         ErrorClass::InvalidOperation},
        {"negative density, positive ΔP",
         Mode::SolveFlow,
         {{field::temperature, "194.99"}, {field::gaugePressure, "8.2953"}},
         "过热",
         ErrorClass::InvalidOperation},
        // The smallest subnormal flow over 3.6 is 0, and bore 0 makes the velocity 0 / 0.
        {"vanishing flow, bore 0",
         Mode::SolveDifferentialPressure,
         {{field::bore, "0"}, {field::massFlowInput, "5e-324"}},
         "过热",
         ErrorClass::InvalidOperation},
        {"temperature too high",
         Mode::SolveFlow,
         {{field::temperature, "8000"}},
         "过热",
         ErrorClass::Overflow},
        // Each makes one step the first of the request to fail, so that a request that went
        // on past it would write fields before failing (inputs from first_failing_step.py).
        // Exactly 0 with glibc's exp and pow, which the script called; the Windows C runtime's
        // differ in the last bits, and the same inputs give a volume near 0 there.
        {"density of a volume sum of exactly 0",
         Mode::SolveFlow,
         {{field::temperature, "102.8"}, {field::gaugePressure, "2.4959012189679375"}},
         "过热",
         ErrorClass::DivisionByZero,
         true},
        {"ΔP over a thin steam's density",
         Mode::SolveFlow,
         {{field::gaugePressure, "-0.1"}, {field::differentialPressureInput, "1e308"}},
         "过热",
         ErrorClass::Overflow},
        {"heat flow's × 3600 solving the flow",
         Mode::SolveFlow,
         {{field::bore, "4.3e+79"},
          {field::temperature, "23.10"},
          {field::differentialPressureInput, "1e300"}},
         "过热",
         ErrorClass::Overflow},
        {"heat flow's × 3600 solving ΔP",
         Mode::SolveDifferentialPressure,
         {{field::massFlowInput, "1e305"}},
         "过热",
         ErrorClass::Overflow},
        {"velocity's quotient",
         Mode::SolveDifferentialPressure,
         {{field::bore, "1e-150"}, {field::massFlowInput, "1e10"}},
         "过热",
         ErrorClass::Overflow},
        {"ΔP's last step, × density",
         Mode::SolveDifferentialPressure,
         {{field::massFlowInput, "1.7e153"}},
         "过热",
         ErrorClass::Overflow},
        {"huge bore", Mode::SolveFlow, {{field::bore, "1e300"}}, "过热", ErrorClass::Overflow},
        {"huge flow",
         Mode::SolveDifferentialPressure,
         {{field::massFlowInput, "1e300"}},
         "过热",
         ErrorClass::Overflow},
    };
    for (const Case& c : cases) {
#if !defined(__GLIBC__)
        if (c.glibcOnly) {
            // Passes over this one case and not the whole test, so the remaining cases still run
            // on other runtimes.
            continue;
        }
#endif
        SCOPED_TRACE(c.what);
        RecordingPort port = workedExamplePort(c.category);
        // Set before the case's own inputs, which may replace it: "5abc" and "1e300" arrive that
        // way. In the other order they would be overwritten and the request would succeed.
        port.set(worked::inputField(c.mode), "10");
        for (const auto& [index, text] : c.inputs) {
            port.set(index, text);
        }
        calc::runCalculation(c.mode, port);
        EXPECT_EQ(port.messages, std::vector<std::string>{statedReport(c.expected)});
        EXPECT_TRUE(port.writes.empty());
    }
}

TEST(RunCalculation, FailedRequestKeepsEarlierResults) {
    RecordingPort port = workedExamplePort("过热");
    port.set(field::differentialPressureInput, "10000");
    port.set(field::massFlowInput, "10");
    // Both modes have to run, since each fills only its own result field; together they give all
    // five result fields a value to lose.
    calc::runCalculation(Mode::SolveFlow, port);
    calc::runCalculation(Mode::SolveDifferentialPressure, port);
    // An assertion that ends the test: without two successful requests the snapshot below would
    // hold nothing worth comparing.
    ASSERT_TRUE(port.messages.empty());
    const auto afterSuccess = port.fields;

    // Drops the writes of the two successes, so that the check for no writes covers only the
    // failing requests. The messages need no clearing, having just been found empty.
    port.writes.clear();
    port.set(field::bore, "0");
    calc::runCalculation(Mode::SolveDifferentialPressure, port);
    // Restores the bore, which leaves the negative pressure difference as the only cause of the
    // second failure.
    port.set(field::bore, "100");
    port.set(field::differentialPressureInput, "-1");
    calc::runCalculation(Mode::SolveFlow, port);

    EXPECT_EQ(port.messages,
              (std::vector<std::string>{statedReport(ErrorClass::DivisionByZero),
                                        statedReport(ErrorClass::InvalidOperation)}));
    EXPECT_TRUE(port.writes.empty());
    // Only results are compared, because the snapshot also holds the inputs, two of which have
    // been changed since.
    for (int i : {field::density, field::velocity, field::differentialPressureResult,
                  field::massFlowResult, field::heatFlow}) {
        EXPECT_EQ(port.fields[static_cast<std::size_t>(i)],
                  afterSuccess[static_cast<std::size_t>(i)]);
    }
}

TEST(ErrorReport, OneTextPerClass) {
    for (const StatedError& e : statedErrors) {
        SCOPED_TRACE(e.number);
        EXPECT_EQ(calc::errorText(e.errorClass).number, e.number);
        EXPECT_EQ(calc::errorText(e.errorClass).description, e.description);
        EXPECT_EQ(calc::errorReport(e.errorClass), statedReport(e.errorClass));
    }
}

// Intermediates of the worked examples, to the 15 digits they are stated with: what
// calculate() gives for the request, and the mode's steps from the enthalpy and density at the
// pressure the example states (the absolute one, or the saturation pressure for "饱和"), which
// are what calculate() must have used.
TEST(ModeFormulas, WorkedIntermediates) {
    RecordingPort port = workedExamplePort("过热");
    port.set(field::differentialPressureInput, worked::A.modeInput);
    const calc::CalculationRequest flow = calc::readCalculationRequest(Mode::SolveFlow, port);
    // Exact comparison: 250 + 273.15 and 1.0 + 0.101325 must give the very doubles of these
    // literals. The corrected bore is held to 15 digits instead.
    EXPECT_EQ(flow.absoluteTemperature, 523.15);
    EXPECT_EQ(flow.absolutePressure, 1.101325);
    EXPECT_TRUE(agreesToDigits(flow.correctedBore, 100.325, 15));
    EXPECT_EQ(flow.category, "过热");
    EXPECT_EQ(flow.modeInput, 10000.0);

    // One state serves all the cases, as they share the temperature and differ only in category
    // and mode input.
    const steam::SteamState state = steam::computeSteamState(flow.absoluteTemperature);
    EXPECT_TRUE(agreesToDigits(state.saturationPressure, 3.97760231917330, 15));

    struct Case {
        const char* name;
        const worked::Example& example;
        bool saturated;
        double h, density;
        // The 0 in the rows that solve for the pressure difference fills the column and is not
        // compared.
        double quotient;  // ΔP / ρ, "求流量" only
        double massFlow;  // kg/s
        // `modeResult` is in t/h when solving for the flow and in Pa when solving for the pressure
        // difference. In A, 1.99424 kg/s · 3.6 = 7.17928 t/h, and times the enthalpy 2.93922 that
        // is the heat flow 21.1015.
        double velocity, modeResult, heatFlow;
    };
    // D and E feed back the flows of A and B rounded to four decimals, 7.1793 and 15.0737 t/h, so
    // they return 10000.067 and 9999.942 and not exactly 10000.
    const Case cases[] = {
        {"A", worked::A, false, 2.93921907858483, 4.75099925152003, 2104.82036948345,
         1.99424327968293, 53.0988306433102, 7.17927580685855, 21.1014644219412},
        {"B", worked::B, true, 2.80163767052196, 20.9443042037104, 477.456777877989,
         4.18715101705551, 25.2897461157034, 15.0737436613998, 42.2311680775695},
        {"D", worked::D, false, 2.93921907858483, 4.75099925152003, 0, 1.99425, 53.0990095788401,
         10000.0673972776, 21.1015355308841},
        {"E", worked::E, true, 2.80163767052196, 20.9443042037104, 0, 4.18713888888889,
         25.2896728634483, 9999.94206968409, 42.2310457541469},
        // A negative flow: ΔP from the velocity's square stays positive.
        {"F", worked::F, false, 2.93921907858483, 4.75099925152003, 0, -2.77777777777778,
         -73.9612630463138, 19401.6526026511, -29.3921907858483},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        port.category = c.example.category;
        port.set(worked::inputField(c.example.mode), c.example.modeInput);
        const calc::CalculationRequest request = calc::readCalculationRequest(c.example.mode, port);
        const calc::CalculationResult result = calc::calculate(request);
        EXPECT_TRUE(agreesToDigits(result.density, c.density, 15));
        EXPECT_TRUE(agreesToDigits(result.velocity, c.velocity, 15));
        EXPECT_TRUE(agreesToDigits(result.modeResult, c.modeResult, 15));
        EXPECT_TRUE(agreesToDigits(result.heatFlow, c.heatFlow, 15));

        // At exactly the saturation pressure `steamDensity` applies its factor 1.05, since only a
        // pressure below it is exempt: B's 20.9443 is 1.05 · 19.9470. At 1.101325 MPa, under the
        // 3.9776 of saturation, the factor stays out.
        const double p = c.saturated ? state.saturationPressure : 1.101325;
        const double h = steam::specificEnthalpy(state, p);
        const double density = steam::steamDensity(state, p);
        EXPECT_TRUE(agreesToDigits(h, c.h, 15));
        // Bit-for-bit equality, because the same functions run on the same inputs. Any difference
        // means `calculate` used another pressure or state than the one chosen here.
        EXPECT_EQ(density, result.density);
        if (c.example.mode == Mode::SolveFlow) {
            const calc::FlowSteps f = calc::solveFlowSteps(request, h, density);
            EXPECT_TRUE(agreesToDigits(f.quotient, c.quotient, 15));
            EXPECT_TRUE(agreesToDigits(f.massFlow, c.massFlow, 15));
            // The outer parentheses are needed: the preprocessor would otherwise split the braced
            // lists at their commas into additional macro arguments.
            EXPECT_EQ((std::array{f.velocity, f.massFlowTonnes, f.heatFlow}),
                      (std::array{result.velocity, result.modeResult, result.heatFlow}));
        } else {
            const calc::DifferentialPressureSteps d =
                calc::solveDifferentialPressureSteps(request, h, density);
            EXPECT_TRUE(agreesToDigits(d.massFlow, c.massFlow, 15));
            EXPECT_EQ((std::array{d.velocity, d.differentialPressure, d.heatFlow}),
                      (std::array{result.velocity, result.modeResult, result.heatFlow}));
        }
    }
}

TEST(FlowCoefficient, IsNearestSqrtOnePointFiveTimes0945) {
    EXPECT_EQ(calc::flowCoefficient, 1.1573839034650515);
    // The root is taken before the multiplication; moving 0.945 under the root could round to a
    // neighbouring double. The square, 1.5 · 0.945² = 1.3395375, is the K² that divides the
    // squared velocity when solving for the pressure difference.
    EXPECT_EQ(calc::flowCoefficient, std::sqrt(1.5) * 0.945);
}

}  // namespace
