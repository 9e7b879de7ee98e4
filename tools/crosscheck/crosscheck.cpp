// Prints the outcome of a fixed list of seeded random requests, so that builds for
// different C runtimes can be compared text for text, and compares two such listings.
//
//   steamcalc_crosscheck [--requests N] [FILE]  the listing of the first N requests (4000),
//                                               to FILE or standard output
//   steamcalc_crosscheck --compare A B          the texts that differ between two listings;
//                                               fails on a different outcome or a text
//                                               beyond the tolerance (compare.h)
//
// A listing line holds, separated by tabs: the request number, mode, category, the
// texts of fields 0, 1, 2, 10 and the mode's input, then "ok" and the four result texts
// in writing order, or "message" and the message with CR and LF escaped.
//
// The inputs are drawn with an integer generator and written as decimal texts by
// integer arithmetic, so that every runtime computes from the same texts.

#include <algorithm>
#include <charconv>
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
#include "tools/crosscheck/compare.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr long long defaultRequestCount = 4000;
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

int writeListing(std::ostream& out, long long requestCount) {
    SplitMix64 rng(seed);
    long long messages = 0;
    for (long long n = 0; n < requestCount; ++n) {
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

// Line by line: a soak's listings are hundreds of MB.
int compareListings(const char* pathA, const char* pathB) {
    std::ifstream inA(pathA, std::ios::binary);
    std::ifstream inB(pathB, std::ios::binary);
    for (const auto& [in, path] : {std::pair{&inA, pathA}, std::pair{&inB, pathB}}) {
        if (!*in) {
            std::cerr << "cannot read " << path << '\n';
            return 2;
        }
    }
    const char* fieldNames[] = {"density", "velocity", "mode result", "heat flow"};
    long long texts = 0;
    long long differ = 0;
    long long outcomes = 0;
    long long beyondTolerance = 0;
    long long relativeOnly = 0;
    long long beyondLastDecimal = 0;
    std::string largest = "0.0000";  // the largest difference, and where
    std::string largestAt;
    double largestRelative = 0.0;
    std::string largestRelativeAt;
    std::string lineA;
    std::string lineB;
    long long lines = 0;
    for (;;) {
        const bool gotA = static_cast<bool>(std::getline(inA, lineA));
        const bool gotB = static_cast<bool>(std::getline(inB, lineB));
        if (gotA != gotB) {
            std::cout << "the listings differ in length after line " << lines << '\n';
            return 1;
        }
        if (!gotA) {
            break;
        }
        ++lines;
        const crosscheck::LineComparison line = crosscheck::compareLines(lineA, lineB);
        if (!line.sameRequest) {
            std::cout << "line " << lines << ": the requests differ, the listings do not match\n";
            return 1;
        }
        const std::string number = lineA.substr(0, lineA.find('\t'));
        if (!line.sameOutcome) {
            ++outcomes;
            std::cout << "request " << number << ": outcome differs\n  " << lineA << "\n  " << lineB
                      << '\n';
            continue;
        }
        if (!line.results) {
            continue;
        }
        texts += 4;
        for (const crosscheck::TextDifference& d : line.differences) {
            ++differ;
            const crosscheck::TextComparison& c = d.comparison;
            const bool within = c.match == crosscheck::TextMatch::WithinTolerance;
            if (c.match == crosscheck::TextMatch::WithinRelative) {
                ++relativeOnly;
            } else if (!within) {
                ++beyondTolerance;
            }
            if (c.difference != "0.0001") {
                ++beyondLastDecimal;
            }
            const std::string at =
                "request " + number + " " + fieldNames[d.field] + ": " + d.a + " vs " + d.b;
            if (!c.difference.empty() &&
                (c.difference.size() > largest.size() ||
                 (c.difference.size() == largest.size() && c.difference > largest))) {
                largest = c.difference;
                largestAt = at;
            }
            if (c.relative > largestRelative) {
                largestRelative = c.relative;
                largestRelativeAt = at;
            }
            std::cout << at << "  (by " << (c.difference.empty() ? "?" : c.difference)
                      << (within ? ", within 1e" : ", beyond 1e") << c.toleranceExponent
                      << (c.match == crosscheck::TextMatch::WithinRelative
                              ? ", within a billionth of the value"
                              : (within ? "" : ", BEYOND a billionth of the value"))
                      << ")\n";
        }
    }
    std::cout << lines << " requests, " << outcomes << " with a different outcome; " << texts
              << " result texts compared, " << differ << " differ, " << beyondLastDecimal
              << " by more than 0.0001, " << relativeOnly
              << " beyond one unit of the coarser digit but within a billionth of the value, "
              << beyondTolerance << " beyond both\n";
    if (differ > 0) {
        std::cout << "largest difference " << largest << ", " << largestAt << '\n';
        std::cout << "largest relative difference " << largestRelative << ", " << largestRelativeAt
                  << '\n';
    }
    return outcomes == 0 && beyondTolerance == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--compare") {
        return compareListings(argv[2], argv[3]);
    }
    long long requestCount = defaultRequestCount;
    int next = 1;
    if (argc >= 3 && std::string_view(argv[1]) == "--requests") {
        const std::string_view n = argv[2];
        const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), requestCount);
        if (ec != std::errc() || end != n.data() + n.size() || requestCount < 1) {
            std::cerr << "--requests wants a positive count, not " << n << '\n';
            return 2;
        }
        next = 3;
    }
    if (argc == next + 1) {
        std::ofstream out(argv[next], std::ios::binary);
        if (!out) {
            std::cerr << "cannot write " << argv[next] << '\n';
            return 2;
        }
        return writeListing(out, requestCount);
    }
    if (argc == next) {
#ifdef _WIN32
        _setmode(_fileno(stdout), _O_BINARY);  // LF line ends, as on Linux
#endif
        return writeListing(std::cout, requestCount);
    }
    std::cerr << "usage: steamcalc_crosscheck [--requests N] [FILE] | --compare A B\n";
    return 2;
}
