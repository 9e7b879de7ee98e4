// Prints the outcome of a fixed list of seeded random requests, so that builds for
// different C runtimes can be compared text for text, and compares two such listings.
//
//   steamcalc_crosscheck [FILE]              the listing, to FILE or standard output
//   steamcalc_crosscheck --compare A B       the texts that differ between two listings;
//                                            fails on a difference above 0.0001
//
// A listing line holds, separated by tabs: the request number, mode, category, the
// texts of fields 0, 1, 2, 10 and the mode's input, then "ok" and the four result texts
// in writing order, or "message" and the message with CR and LF escaped.
//
// The inputs are drawn with an integer generator and written as decimal texts by
// integer arithmetic, so that every runtime computes from the same texts.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/calculation.h"
#include "recording_port.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr int requestCount = 4000;
constexpr std::uint64_t seed = 0x5eed'57ea'3f10'3c4bULL;

class SplitMix64 {
  public:
    explicit SplitMix64(std::uint64_t state) : state_(state) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // lo … hi inclusive; the slight bias of the modulo does not matter here.
    std::uint64_t between(std::uint64_t lo, std::uint64_t hi) {
        return lo + next() % (hi - lo + 1);
    }

  private:
    std::uint64_t state_;
};

// units · 10^-decimals as a plain decimal text.
std::string decimalText(std::uint64_t units, int decimals) {
    const auto d = static_cast<std::size_t>(decimals);
    std::string digits = std::to_string(units);
    if (digits.size() <= d) {
        digits = std::string(d + 1 - digits.size(), '0') + digits;
    }
    const std::size_t point = digits.size() - d;
    std::string text = digits.substr(0, point);
    if (d > 0) {
        text += '.';
        text += digits.substr(point);
    }
    return text;
}

// A value spread evenly over the decades from 10^lowDecade to `cap`, in steps of
// 10^-decimals, so that small values are drawn as often as large ones.
std::string spreadText(SplitMix64& rng, int lowDecade, int decadeCount, std::uint64_t cap,
                       int decimals) {
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10;
    }
    const int decade = lowDecade + static_cast<int>(rng.between(0, decadeCount - 1));
    std::uint64_t lo = scale;
    for (int i = 0; i < decade; ++i) {
        lo *= 10;
    }
    for (int i = 0; i > decade; --i) {
        lo /= 10;
    }
    const std::uint64_t hi = std::min(lo * 10, cap * scale);
    return decimalText(rng.between(lo, hi), decimals);
}

struct Request {
    calc::Mode mode;
    RecordingPort port;
};

Request drawRequest(SplitMix64& rng) {
    Request r{
        rng.between(0, 1) == 0 ? calc::Mode::SolveFlow : calc::Mode::SolveDifferentialPressure,
        RecordingPort()};
    const std::uint64_t category = rng.between(0, 19);
    r.port.category = category < 9 ? "过热" : category < 18 ? calc::saturatedCategory : "";

    namespace field = calc::field;
    r.port.set(field::bore, decimalText(rng.between(100, 10000), 1));           // 10–1000 mm
    r.port.set(field::temperature, decimalText(rng.between(10000, 55000), 2));  // 100–550 ℃
    r.port.set(field::gaugePressure, decimalText(rng.between(0, 100000), 4));   // 0–10 MPa
    if (rng.between(0, 2) != 0) {
        r.port.set(field::atmosphericPressure, decimalText(rng.between(95000, 105000), 6));
    }
    if (r.mode == calc::Mode::SolveFlow) {
        r.port.set(field::differentialPressureInput, spreadText(rng, 0, 5, 100000, 2));
    } else {
        r.port.set(field::massFlowInput, spreadText(rng, -1, 4, 500, 4));  // 0.1–500 t/h
    }

    // One request in fifty has one of the inputs that end in a message.
    if (rng.between(0, 49) == 0) {
        const int input = calc::inputField(r.mode);
        const std::pair<int, const char*> bad[] = {
            {field::bore, ""},
            {input, "5abc"},
            {field::temperature, "1e400"},
            {field::bore, "0"},
            {input, "-10000"},
            {field::temperature, "-273.15"},
            {input, "0"},
            {field::gaugePressure, "x"},
        };
        const auto& [index, text] = bad[rng.between(0, std::size(bad) - 1)];
        r.port.set(index, text);
    }
    return r;
}

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

int writeListing(std::ostream& out) {
    SplitMix64 rng(seed);
    int messages = 0;
    for (int n = 0; n < requestCount; ++n) {
        Request r = drawRequest(rng);
        const RecordingPort& p = r.port;
        const std::string category = p.category.empty() ? "(none)" : p.category;
        out << n << '\t' << (r.mode == calc::Mode::SolveFlow ? "求流量" : "求差压") << '\t'
            << category;
        for (int index : {calc::field::bore, calc::field::temperature, calc::field::gaugePressure,
                          calc::field::atmosphericPressure, calc::inputField(r.mode)}) {
            out << '\t' << p.fieldText(index);
        }
        calc::runCalculation(r.mode, r.port);
        if (p.messages.empty()) {
            out << "\tok";
            for (const auto& write : p.writes) {
                out << '\t' << write.second;
            }
        } else {
            ++messages;
            out << "\tmessage";
            for (const std::string& message : p.messages) {
                out << '\t' << escaped(message);
            }
        }
        out << '\n';
    }
    std::cerr << requestCount << " requests: " << requestCount - messages << " with results, "
              << messages << " ended in a message\n";
    return out ? 0 : 1;
}

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> columns;
    std::stringstream stream(line);
    std::string column;
    while (std::getline(stream, column, '\t')) {
        columns.push_back(column);
    }
    return columns;
}

// A result text "-?digits.dddd" as a count of 0.0001; false when it is no such text
// or too long for the count.
bool units(const std::string& text, long long& value) {
    std::string_view t = text;
    const bool negative = !t.empty() && t.front() == '-';
    if (negative) {
        t.remove_prefix(1);
    }
    if (t.size() < 6 || t.size() > 19 || t[t.size() - 5] != '.') {
        return false;
    }
    long long v = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (i == t.size() - 5) {
            continue;
        }
        if (t[i] < '0' || t[i] > '9') {
            return false;
        }
        v = v * 10 + (t[i] - '0');
    }
    value = negative ? -v : v;
    return true;
}

bool readLines(const char* path, std::vector<std::string>& lines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << path << '\n';
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return true;
}

int compareListings(const char* pathA, const char* pathB) {
    std::vector<std::string> a;
    std::vector<std::string> b;
    if (!readLines(pathA, a) || !readLines(pathB, b)) {
        return 2;
    }
    if (a.size() != b.size()) {
        std::cout << "the listings have " << a.size() << " and " << b.size() << " lines\n";
        return 1;
    }
    const char* fieldNames[] = {"density", "velocity", "mode result", "heat flow"};
    constexpr std::size_t firstResult = 9;  // number, mode, category, five inputs, tag
    int texts = 0;
    int differ = 0;
    int outcomes = 0;
    int beyondLastDecimal = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::vector<std::string> x = split(a[i]);
        const std::vector<std::string> y = split(b[i]);
        const bool sameRequest = x.size() >= firstResult && y.size() >= firstResult &&
                                 std::equal(x.begin(), x.begin() + firstResult - 1, y.begin(),
                                            y.begin() + firstResult - 1);
        if (!sameRequest) {
            std::cout << "line " << i + 1 << ": the requests differ, the listings do not match\n";
            return 1;
        }
        if (x != y && (x[firstResult - 1] != "ok" || y[firstResult - 1] != "ok" ||
                       x.size() != firstResult + 4 || y.size() != firstResult + 4)) {
            ++outcomes;
            std::cout << "request " << x[0] << ": outcome differs\n  " << a[i] << "\n  " << b[i]
                      << '\n';
            continue;
        }
        if (x[firstResult - 1] != "ok") {
            continue;
        }
        for (std::size_t k = 0; k < 4; ++k) {
            ++texts;
            const std::string& tx = x[firstResult + k];
            const std::string& ty = y[firstResult + k];
            if (tx == ty) {
                continue;
            }
            ++differ;
            long long ux = 0;
            long long uy = 0;
            const bool comparable = units(tx, ux) && units(ty, uy);
            const long long distance = comparable ? (ux > uy ? ux - uy : uy - ux) : -1;
            const bool oneUnit = comparable && distance <= 1;
            if (!oneUnit) {
                ++beyondLastDecimal;
            }
            std::cout << "request " << x[0] << " " << fieldNames[k] << ": " << tx << " vs " << ty
                      << (oneUnit ? "  (one unit in the last decimal)" : "  (BEYOND one unit)")
                      << '\n';
        }
    }
    std::cout << a.size() << " requests, " << outcomes << " with a different outcome; " << texts
              << " result texts compared, " << differ << " differ, " << beyondLastDecimal
              << " by more than 0.0001\n";
    return outcomes == 0 && beyondLastDecimal == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--compare") {
        return compareListings(argv[2], argv[3]);
    }
    if (argc == 2) {
        std::ofstream out(argv[1], std::ios::binary);
        if (!out) {
            std::cerr << "cannot write " << argv[1] << '\n';
            return 2;
        }
        return writeListing(out);
    }
    if (argc == 1) {
#ifdef _WIN32
        _setmode(_fileno(stdout), _O_BINARY);  // LF line ends, as on Linux
#endif
        return writeListing(std::cout);
    }
    std::cerr << "usage: steamcalc_crosscheck [FILE] | --compare A B\n";
    return 2;
}
