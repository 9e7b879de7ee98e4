// Pins the measured deviations of the steam properties from IAPWS-IF97. The reference
// holds IF97 values at every grid state with the deviations measured when it was written;
// a change to the core that moves any of them fails here, naming the state, until the
// figures are regenerated with them.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "steam/steam.h"
#include "tools/accuracy/grid.h"

namespace {

using accuracy::Kind;

// A relative 1e-6 of the IF97 value: far above last-place differences between math
// libraries, well below the three decimals the published tables show.
constexpr double marginPercentagePoints = 1e-4;

// Compared as a whole with the first line that is neither blank nor a # comment. The column order
// is also the field index in readReference, so a change here needs the same change to f[0] … f[8]
// there.
constexpr const char* header =
    "kind,t_C,p_MPa,psat_if97_MPa,rho_if97_kgm3,h_if97_kJkg,dev_psat_pct,dev_rho_pct,dev_h_pct";

// Marks an empty field. NaN compares unequal to everything, itself included, so test for it with
// std::isnan, not ==.
constexpr double absent = std::numeric_limits<double>::quiet_NaN();

struct ReferenceRow {
    Kind kind;
    int celsius;
    double pressure;  // MPa, 0 for saturated steam
    double psatIf97;  // MPa, saturated steam only
    double rhoIf97;   // kg/m³
    double hIf97;     // kJ/kg
    double devPsat;   // %, saturated steam only
    double devRho;    // %
    double devH;      // %
};

// Starts with one empty field, so n commas give n + 1 fields and empty ones keep their place:
// "a,,b" gives three, "a," gives two. Quotes have no special meaning.
std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// An empty text succeeds and yields absent; whether a column may be empty is decided by the
// caller. Otherwise from_chars must consume the whole text, so "1.5x" or a leading blank fails. It
// ignores the locale.
bool parseNumber(const std::string& text, double& value) {
    if (text.empty()) {
        value = absent;
        return true;
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && end == text.data() + text.size();
}

// Reads the reference; a malformed line is a test failure naming the line.
std::vector<ReferenceRow> readReference() {
    std::ifstream in(STEAMCALC_ACCURACY_REFERENCE);
    // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning void.
    // On an unopened stream the loop below does not run and the rows come back empty.
    EXPECT_TRUE(in) << "cannot open " << STEAMCALC_ACCURACY_REFERENCE;
    std::vector<ReferenceRow> rows;
    bool headerSeen = false;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        // getline strips only the line feed; a carriage return left behind would stick to the last
        // field and make its parse fail.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (!headerSeen) {
            EXPECT_EQ(line, header) << "reference columns changed";
            headerSeen = true;
            continue;
        }
        const std::vector<std::string> f = splitFields(line);
        ReferenceRow row{};
        double celsius = 0;
        // The size is tested first, so the short circuit keeps f[0] to f[8] in range.
        bool ok = f.size() == 9 && (f[0] == "superheated" || f[0] == "saturated") &&
                  parseNumber(f[1], celsius) && parseNumber(f[2], row.pressure) &&
                  parseNumber(f[3], row.psatIf97) && parseNumber(f[4], row.rhoIf97) &&
                  parseNumber(f[5], row.hIf97) && parseNumber(f[6], row.devPsat) &&
                  parseNumber(f[7], row.devRho) && parseNumber(f[8], row.devH);
        if (ok) {
            row.kind = f[0] == "saturated" ? Kind::Saturated : Kind::Superheated;
            row.celsius = static_cast<int>(celsius);
            const bool saturated = row.kind == Kind::Saturated;
            // The pressure field of a saturated row is discarded: 0 replaces it, even if it was
            // empty and read as NaN, which could never equal the grid's pressure.
            if (saturated) {
                row.pressure = 0.0;
            }
            // A fractional temperature is refused: 150.5 truncates to 150 and differs. The two
            // saturation columns must be filled on saturated rows and empty on superheated ones.
            ok = row.celsius == celsius && std::isnan(row.psatIf97) != saturated &&
                 std::isnan(row.devPsat) != saturated && !std::isnan(row.rhoIf97) &&
                 !std::isnan(row.hIf97) && !std::isnan(row.devRho) && !std::isnan(row.devH);
        }
        EXPECT_TRUE(ok) << "malformed reference line " << lineNumber << ": " << line;
        if (ok) {
            rows.push_back(row);
        }
    }
    EXPECT_TRUE(headerSeen) << "reference has no header";
    return rows;
}

std::string describe(Kind kind, int celsius, double pressure) {
    char text[64];
    if (kind == Kind::Saturated) {
        std::snprintf(text, sizeof text, "saturated %d ℃", celsius);
    } else {
        std::snprintf(text, sizeof text, "superheated %d ℃, %g MPa", celsius, pressure);
    }
    return text;
}

// Signed, positive when the core is above the reference: 1.01 against 1.00 gives about +1.
double percentDeviation(double core, double reference) {
    return 100.0 * (core / reference - 1.0);
}

TEST(AccuracyReference, ListsExactlyTheGridStates) {
    const std::vector<ReferenceRow> rows = readReference();
    const std::vector<accuracy::GridState> grid = accuracy::gridStates();
    ASSERT_EQ(rows.size(), grid.size()) << "the reference is stale: regenerate it";
    // The sizes are equal by now, so one index serves both lists. Order counts, and pressures are
    // compared without tolerance.
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const ReferenceRow& r = rows[i];
        const accuracy::GridState& g = grid[i];
        ASSERT_TRUE(r.kind == g.kind && r.celsius == g.celsius && r.pressure == g.pressure)
            << "state " << i << ": reference has " << describe(r.kind, r.celsius, r.pressure)
            << ", grid has " << describe(g.kind, g.celsius, g.pressure);
    }
}

TEST(AccuracyReference, DeviationsFromIf97StayAsMeasured) {
    const std::vector<ReferenceRow> rows = readReference();
    ASSERT_FALSE(rows.empty());
    std::string moved;
    int movedCount = 0;
    // The margin is an absolute difference in percentage points: 0.0500 measured and 0.05008 now
    // passes, 0.0502 fails. A NaN on either side fails the <= and counts as moved.
    const auto check = [&](const ReferenceRow& r, const char* quantity, double now,
                           double measured) {
        if (std::fabs(now - measured) <= marginPercentagePoints) {
            return;
        }
        // Every move is counted, but only the first 20 are described, to keep the message
        // readable.
        if (++movedCount <= 20) {
            char text[160];
            std::snprintf(text, sizeof text, "%s: %s deviation %.7f %% now, %.7f %% measured\n",
                          describe(r.kind, r.celsius, r.pressure).c_str(), quantity, now, measured);
            moved += text;
        }
    };
    for (const ReferenceRow& r : rows) {
        const steam::SteamState state = steam::computeSteamState(r.celsius + 273.15);
        const bool saturated = r.kind == Kind::Saturated;
        // At the state's own saturation pressure the p < saturationPressure test in steamDensity
        // is false, so saturated rows take the 1.05 density factor.
        const double p = saturated ? state.saturationPressure : r.pressure;
        if (saturated) {
            check(r, "saturation pressure", percentDeviation(p, r.psatIf97), r.devPsat);
        }
        check(r, "density", percentDeviation(steam::steamDensity(state, p), r.rhoIf97), r.devRho);
        // The core gives MJ/kg and the reference kJ/kg, hence the 1000.
        check(r, "enthalpy", percentDeviation(1000.0 * steam::specificEnthalpy(state, p), r.hIf97),
              r.devH);
    }
    EXPECT_EQ(movedCount, 0) << "deviations moved by more than " << marginPercentagePoints
                             << " percentage points (first 20):\n"
                             << moved;
}

// IF97's own check values for its saturation-temperature equation.
TEST(AccuracyGrid, SaturationLineAgreesWithIf97CheckValues) {
    const struct {
        double megapascal;
        double kelvin;
    } cases[] = {{0.1, 372.755919}, {1.0, 453.035632}, {10.0, 584.149488}};
    // The tolerance of 5e-7 K is half a unit in the sixth decimal, the last one the expected
    // values carry.
    for (const auto& c : cases) {
        EXPECT_NEAR(accuracy::if97SaturationTemperature(c.megapascal), c.kelvin, 5e-7)
            << c.megapascal << " MPa";
    }
}

}  // namespace
