// Whole requests over a recording window: whatever the fields hold, a click ends in
// exactly one message and no write, or in the mode's four writes, in order, of texts
// that are numbers, and no message. Inputs are never written.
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

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/calculation.h"
#include "recording_port.h"

namespace {

void require(bool property) {
    if (!property) {
        __builtin_trap();
    }
}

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
    for (int index = 0; index < calc::field::count && more; ++index) {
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
            request.port.category = calc::saturatedCategory;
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

bool isKnownMessage(calc::Mode mode, const std::string& message) {
    if (message == calc::guardMessage(mode)) {
        return true;
    }
    for (calc::ErrorClass errorClass :
         {calc::ErrorClass::NotANumber, calc::ErrorClass::Overflow,
          calc::ErrorClass::DivisionByZero, calc::ErrorClass::InvalidOperation}) {
        if (message == calc::errorReport(errorClass)) {
            return true;
        }
    }
    return false;
}

void checkOutcome(calc::Mode mode, const RecordingPort& before, const RecordingPort& after) {
    const bool stopped = after.messages.size() == 1 && after.writes.empty();
    const bool succeeded = after.messages.empty() && after.writes.size() == 4;
    require(stopped != succeeded);

    if (stopped) {
        require(isKnownMessage(mode, after.messages.front()));
        require(after.fields == before.fields);
        return;
    }

    const int order[] = {calc::field::density, calc::field::velocity, calc::resultField(mode),
                         calc::field::heatFlow};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& [index, text] = after.writes[i];
        require(index == order[i]);
        require(calc::textIsNumber(text));
        try {
            (void)calc::convertNumber(text);
        } catch (const calc::CalcError&) {
            require(false);
        }
    }
    for (int index = 0; index < calc::field::count; ++index) {
        const bool written =
            index == order[0] || index == order[1] || index == order[2] || index == order[3];
        const auto i = static_cast<std::size_t>(index);
        require(written || after.fields[i] == before.fields[i]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Request request = decode(bytes);
    const RecordingPort before = request.port;

    calc::runCalculation(request.mode, request.port);
    checkOutcome(request.mode, before, request.port);

    // The guard alone decides on its message, before anything else is read.
    bool guardStops = false;
    try {
        guardStops =
            calc::parseLeadingNumber(before.fieldText(calc::inputField(request.mode))) == 0.0;
    } catch (const calc::CalcError&) {
    }
    require(guardStops == (request.port.messages.size() == 1 &&
                           request.port.messages.front() == calc::guardMessage(request.mode)));

    // A request keeps nothing, and every category but "饱和" means superheated steam:
    // the same fields with no selection give the same outcome.
    RecordingPort again = before;
    if (again.category != calc::saturatedCategory) {
        again.category.clear();
    }
    calc::runCalculation(request.mode, again);
    require(again.writes == request.port.writes);
    require(again.messages == request.port.messages);
    return 0;
}
