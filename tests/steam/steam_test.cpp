/*
 * Checks the steam formulas against stated values, at their edges and for repeatability. A
 * temperature in kelvin goes into computeSteamState, and the resulting state is handed on with a
 * pressure in MPa to specificVolume, steamDensity and specificEnthalpy. Stated values are compared
 * to a number of significant digits, boundaries and repeated evaluations exactly. Failures are
 * expected as thrown errors of a given class.
 */
#include "steam/steam.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iomanip>
#include <map>
#include <utility>
#include <vector>

#include "expect_calc_error.h"

namespace {

using arith::ErrorClass;

// The tables state degrees Celsius, but the steam functions take kelvin: 250 becomes 523.15.
double kelvin(double celsius) {
    return celsius + 273.15;
}

// The stated numbers fit theta = T / 647.3 and tau = 1 - theta: 523.15 / 647.3 gives 0.808203,
// which leaves 0.191797.
TEST(SteamState, WorkedValuesAt250Celsius) {
    const steam::SteamState s = steam::computeSteamState(523.15);
    EXPECT_EQ(s.temperature, 523.15);
    EXPECT_TRUE(agreesToDigits(s.theta, 0.808203, 6));
    EXPECT_TRUE(agreesToDigits(s.tau, 0.191797, 6));
    EXPECT_TRUE(agreesToDigits(s.expTerm, 1.15766, 6));
    EXPECT_TRUE(agreesToDigits(s.saturationPressure, 3.97760231917330, 15));
}

// Exact comparison works here because T / 647.3 is exactly 1. That makes tau 0 and the exponential
// 1, so the pressure must come out as 22.12 with no rounding error.
TEST(SteamState, CriticalReferenceTemperatureIsExact) {
    const steam::SteamState s = steam::computeSteamState(647.3);
    EXPECT_EQ(s.theta, 1.0);
    EXPECT_EQ(s.tau, 0.0);
    EXPECT_EQ(s.expTerm, 1.0);
    EXPECT_EQ(s.saturationPressure, 22.12);
}

TEST(SaturationPressure, AlongTheSaturationLine) {
    struct Case {
        double celsius;
        double megapascal;
    };
    // The last row lies above 647.3 K (400 ℃ is 673.15 K), where the function must go on giving
    // values instead of failing.
    const Case cases[] = {
        {0, 0.000610801}, {100, 0.101325}, {150, 0.475997}, {200, 1.55488},
        {250, 3.97760},   {300, 8.59269},  {350, 16.5351},  {400, 30.0564},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.celsius);
        EXPECT_TRUE(agreesToDigits(steam::saturationPressure(kelvin(c.celsius)), c.megapascal, 6));
    }
}

TEST(SaturationPressure, Failures) {
    // At 0 K the class must be DivisionByZero, not Overflow, so callers can tell the two apart.
    EXPECT_TRUE(throwsCalcError([] { steam::computeSteamState(0.0); }, ErrorClass::DivisionByZero));
    EXPECT_TRUE(throwsCalcError([] { steam::computeSteamState(8000.0); }, ErrorClass::Overflow));
    // Far outside the formulation's range but still finite: no failure.
    EXPECT_NO_THROW(steam::computeSteamState(7000.0));
    // Even a negative absolute temperature passes, so a caller that needs a sensible range has to
    // check it first.
    EXPECT_NO_THROW(steam::computeSteamState(-100.0));
}

// 0 for a value the case does not state.
struct PropertyCase {
    const char* what;
    double celsius;
    bool saturated;   // pressure is the state's saturation pressure
    double pressure;  // MPa absolute, when not saturated
    double volume;
    // The reciprocal of the volume, times 1.05 from the saturation pressure on. At 150 ℃ and 1.0
    // MPa, 1 / 0.175517 is 5.69745, and the factor makes it 5.98231. At 250 ℃ and 1.101325 MPa the
    // plain reciprocal 4.75100 stands.
    double density;
    double enthalpy;
};

const PropertyCase propertyCases[] = {
    {"superheated 250 C", 250, false, 1.101325, 0.210482, 4.75100, 2.93922},
    {"superheated 400 C", 400, false, 4.1, 0.0714782, 13.9903, 3.21403},
    {"saturated 100 C", 100, true, 0, 0, 0, 2.67601},
    {"saturated 150 C", 150, true, 0, 0.392448, 2.67552, 2.74537},
    {"saturated 200 C", 200, true, 0, 0.127170, 8.25665, 2.79099},
    {"above saturation 150 C", 150, false, 1.0, 0.175517, 5.98231, 2.69415},
    {"start-up values", 0, false, 0.101325, 1.15502, 0.909079, 0},
    {"negative pressure", 250, false, -0.05, -4.83701, -0.206739, 0},
};

TEST(SteamProperties, StatedStates) {
    for (const PropertyCase& c : propertyCases) {
        SCOPED_TRACE(c.what);
        const steam::SteamState s = steam::computeSteamState(kelvin(c.celsius));
        // Saturated cases take the computed pressure itself. A rounded figure such as 0.475997
        // could fall just below it and lose the density factor.
        const double p = c.saturated ? s.saturationPressure : c.pressure;
        // An unstated value has to be skipped, because agreesToDigits accepts nothing but 0 when
        // it expects 0.
        if (c.volume != 0) {
            EXPECT_TRUE(agreesToDigits(steam::specificVolume(s, p), c.volume, 6));
        }
        if (c.density != 0) {
            EXPECT_TRUE(agreesToDigits(steam::steamDensity(s, p), c.density, 6));
        }
        if (c.enthalpy != 0) {
            EXPECT_TRUE(agreesToDigits(steam::specificEnthalpy(s, p), c.enthalpy, 6));
        }
    }
}

TEST(SteamDensity, FactorAppliesFromTheSaturationPressureOn) {
    const steam::SteamState s = steam::computeSteamState(kelvin(250));
    const double ps = s.saturationPressure;
    // The nearest double below the saturation pressure shows that the limit itself already belongs
    // to the side with the factor.
    const double below = std::nextafter(ps, 0.0);
    EXPECT_EQ(steam::steamDensity(s, below), 1.0 / steam::specificVolume(s, below));
    // The order of operations matters for exact equality: 1.05 / volume may round differently from
    // (1 / volume) * 1.05.
    EXPECT_EQ(steam::steamDensity(s, ps), (1.0 / steam::specificVolume(s, ps)) * 1.05);
}

TEST(SteamProperties, ZeroPressure) {
    const steam::SteamState s = steam::computeSteamState(kelvin(250));
    EXPECT_TRUE(
        throwsCalcError([&] { steam::specificVolume(s, 0.0); }, ErrorClass::DivisionByZero));
    EXPECT_TRUE(throwsCalcError([&] { steam::steamDensity(s, 0.0); }, ErrorClass::DivisionByZero));
    // Without pressure only the temperature polynomial is left.
    EXPECT_TRUE(agreesToDigits(steam::specificEnthalpy(s, 0.0), 2.97776, 6));
}

TEST(SteamProperties, OverflowFarOutsideTheRange) {
    // At 1 K, X = exp(b·τ) is about 2.1 and X^32 times huge pressures leaves the double range.
    const steam::SteamState s = steam::computeSteamState(1.0);
    EXPECT_TRUE(throwsCalcError([&] { steam::specificVolume(s, 1e80); }, ErrorClass::Overflow));
    EXPECT_TRUE(throwsCalcError([&] { steam::specificEnthalpy(s, 1e80); }, ErrorClass::Overflow));
}

::testing::AssertionResult sameBits(double again, double before) {
    // Comparing bits tells 0.0 from -0.0 and lets a NaN match itself, which == would not do.
    if (std::bit_cast<std::uint64_t>(again) == std::bit_cast<std::uint64_t>(before)) {
        return ::testing::AssertionSuccess();
    }
    // Seventeen significant digits are enough to show two different doubles as different texts.
    return ::testing::AssertionFailure()
           << std::setprecision(17) << again << " now, " << before << " before";
}

// The properties depend on the state and the pressure alone: nothing is kept from one
// evaluation, or from the last state made, for the next. A grid of states walked temperature
// first, on states made ahead, and then pressure first, backwards, on states made the other
// way round, gives the same bits.
TEST(SteamProperties, EqualArgumentsGiveEqualResults) {
    // The grid covers both density branches: at 423.15 K saturation is near 0.476 MPa, so 0.101325
    // lies below it and 1.0 above.
    const std::array temperatures{373.15, 423.15, 523.15, 600.0, 673.15};
    const std::array pressures{0.101325, 1.0, 2.0, 4.1};
    struct Values {
        double saturationPressure, volume, density, enthalpy;
    };
    const auto values = [](const steam::SteamState& s, double p) {
        return Values{s.saturationPressure, steam::specificVolume(s, p), steam::steamDensity(s, p),
                      steam::specificEnthalpy(s, p)};
    };
    std::vector<steam::SteamState> states;
    for (const double T : temperatures) {
        states.push_back(steam::computeSteamState(T));
    }
    // Exact doubles can serve as keys because both rounds take them from the same arrays and a
    // state keeps its temperature unchanged.
    std::map<std::pair<double, double>, Values> first;
    for (const steam::SteamState& s : states) {
        for (const double p : pressures) {
            first[{s.temperature, p}] = values(s, p);
        }
    }
    states.clear();
    for (auto T = temperatures.rbegin(); T != temperatures.rend(); ++T) {
        // Inserting at the front restores ascending order although the states are made from hot to
        // cold. The last one made is now 373.15 K instead of 673.15 K, so a value kept from it
        // would show.
        states.insert(states.begin(), steam::computeSteamState(*T));
    }
    for (auto p = pressures.rbegin(); p != pressures.rend(); ++p) {
        // The state now changes at every step, where the first round kept one state for four
        // pressures.
        for (auto s = states.rbegin(); s != states.rend(); ++s) {
            char where[40];
            std::snprintf(where, sizeof where, "%g K, %g MPa", s->temperature, *p);
            SCOPED_TRACE(where);
            const Values again = values(*s, *p);
            // A key not found would be inserted with zeros, and the comparison would then fail.
            const Values& before = first[{s->temperature, *p}];
            EXPECT_TRUE(sameBits(again.saturationPressure, before.saturationPressure));
            EXPECT_TRUE(sameBits(again.volume, before.volume));
            EXPECT_TRUE(sameBits(again.density, before.density));
            EXPECT_TRUE(sameBits(again.enthalpy, before.enthalpy));
        }
    }
}

}  // namespace
