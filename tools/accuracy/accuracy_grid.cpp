// Prints the core's steam properties at every state of the accuracy grid as CSV, each
// number in its shortest round-trip form, so that the comparison script sees the exact
// doubles. Saturated steam takes the core's own saturation pressure, as a request of
// category "饱和" does.

#include <charconv>
#include <cstdio>
#include <string>
#include <system_error>

#include "arith/calc_error.h"
#include "steam/steam.h"
#include "tools/accuracy/grid.h"

namespace {

std::string shortest(double x) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, x);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("nan");
}

}  // namespace

int main() {
    std::string out = "kind,t_C,T_K,p_MPa,psat_MPa,v_m3kg,rho_kgm3,h_MJkg\n";
    try {
        for (const accuracy::GridState& g : accuracy::gridStates()) {
            const double T = g.celsius + 273.15;
            const steam::SteamState state = steam::computeSteamState(T);
            const bool saturated = g.kind == accuracy::Kind::Saturated;
            const double p = saturated ? state.saturationPressure : g.pressure;
            const double h = steam::specificEnthalpy(state, p);
            const double rho = steam::steamDensity(state, p);
            const double v = steam::specificVolume(state, p);
            out += saturated ? "saturated," : "superheated,";
            out += std::to_string(g.celsius) + ',' + shortest(T) + ',' + shortest(p) + ',' +
                   shortest(state.saturationPressure) + ',' + shortest(v) + ',' + shortest(rho) +
                   ',' + shortest(h) + '\n';
        }
    } catch (const arith::CalcError& error) {
        std::fprintf(stderr, "core failed with error class %d\n",
                     static_cast<int>(error.errorClass));
        return 1;
    }
    std::fputs(out.c_str(), stdout);
    return 0;
}
