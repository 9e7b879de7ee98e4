/*
 * Builds the list of steam states in two passes. The superheated pass pairs each pressure with
 * temperatures from 100 to 550 ℃ and keeps those hotter than the saturation temperature that the
 * region 4 equation gives for that pressure. The saturated pass then adds one state per degree
 * from 100 to 310 ℃.
 */
#include "tools/accuracy/grid.h"

#include <array>
#include <cmath>

namespace accuracy {

namespace {

// Renard R20 preferred numbers ×100: log-uniform steps of about 12 %, round values.
constexpr std::array<int, 20> r20 = {100, 112, 125, 140, 160, 180, 200, 224, 250, 280,
                                     315, 355, 400, 450, 500, 560, 630, 710, 800, 900};

// 0.1 … 10 MPa; integer quotients so each pressure is the double nearest its decimal.
std::vector<double> superheatedPressures() {
    std::vector<double> p;
    for (const double decade : {1000.0, 100.0}) {
        for (const int m : r20) {
            p.push_back(m / decade);
        }
    }
    // The loops end at 900 / 100 = 9 MPa, so the upper end is appended here, which keeps the list
    // ascending.
    p.push_back(10.0);
    return p;
}

constexpr int superheatedFrom = 100;  // ℃, below the saturation temperature at 0.1 MPa
constexpr int superheatedTo = 550;
constexpr int superheatedStep = 5;
constexpr int saturatedFrom = 100;
constexpr int saturatedTo = 310;
constexpr int saturatedStep = 1;

}  // namespace

std::vector<GridState> gridStates() {
    std::vector<GridState> states;
    for (const double p : superheatedPressures()) {
        const double saturation = if97SaturationTemperature(p);
        for (int t = superheatedFrom; t <= superheatedTo; t += superheatedStep) {
            // At 1 MPa saturation is about 453.04 K, so 175 ℃ (448.15 K) is dropped and 180 ℃
            // (453.15 K) is the first kept.
            if (t + 273.15 > saturation) {
                states.push_back({Kind::Superheated, t, p});
            }
        }
    }
    for (int t = saturatedFrom; t <= saturatedTo; t += saturatedStep) {
        states.push_back({Kind::Saturated, t, 0.0});
    }
    return states;
}

double if97SaturationTemperature(double p) {
    // Element 0 is a filler that lets the indices follow the equation's numbering from 1.
    constexpr std::array<double, 11> n = {
        0.0,
        0.11670521452767e4,
        -0.72421316703206e6,
        -0.17073846940092e2,
        0.12020824702470e5,
        -0.32325550322333e7,
        0.14915108613530e2,
        -0.48232657361591e4,
        0.40511340542057e6,
        -0.23855557567849,
        0.65017534844798e3,
    };
    const double beta = std::pow(p, 0.25);
    const double e = beta * beta + n[3] * beta + n[6];
    const double f = n[1] * beta * beta + n[4] * beta + n[7];
    const double g = n[2] * beta * beta + n[5] * beta + n[8];
    // This form of the quadratic's root avoids dividing by e, which changes sign between 0.71 and
    // 0.8 MPa.
    const double d = 2 * g / (-f - std::sqrt(f * f - 4 * e * g));
    const double s = n[10] + d;
    return (s - std::sqrt(s * s - 4 * (n[9] + n[10] * d))) / 2;
}

}  // namespace accuracy
