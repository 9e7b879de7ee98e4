#pragma once

// The request frame: guard, conversions, category choice, writes and the one catch.
// This header gives the whole core API: the request records, the meter's formulas, the
// number texts, the result texts and the error table.

#include <string>
#include <string_view>

#include "arith/calc_error.h"
#include "calc/error_table.h"
#include "calc/meter.h"
#include "calc/number_text.h"
#include "calc/request.h"
#include "calc/result_text.h"

namespace calc {

/// What a calculation needs of the window. All texts are UTF-8.
class WindowPort {
  public:
    virtual ~WindowPort() = default;
    /// Text of field `index` (0 … 10).
    virtual std::string fieldText(int index) const = 0;
    /// Writes field `index`; the window's field check runs before this returns. The text
    /// lives only for the call.
    virtual void setFieldText(int index, std::string_view text) = 0;
    /// Text of the selected category item, empty when none is selected.
    virtual std::string selectedCategory() const = 0;
    /// A modal message box with one OK button; returns when it is closed.
    virtual void showMessage(const std::string& text) = 0;
};

/// The category text that selects saturated steam.
inline constexpr const char* saturatedCategory = "饱和";

/// Field the mode reads its input from: 7 for "求流量", 5 for "求差压".
int inputField(Mode mode);
/// Field the mode writes its own result into: 8 for "求流量", 6 for "求差压".
int resultField(Mode mode);
/// Message shown when the mode's input has no leading non-zero number.
std::string guardMessage(Mode mode);
/// Text of the one message box that reports a failed request.
std::string errorReport(arith::ErrorClass errorClass);

/// Converts fields 0, 1, 10, 2 and the mode's input, in this order, and reads the category.
/// Throws CalcError from the first conversion or step that fails.
CalculationRequest readCalculationRequest(Mode mode, const WindowPort& port);

/// Steam state, category choice, enthalpy, density and the mode's formulas for a request.
CalculationResult calculate(const CalculationRequest& request);

/// Writes fields 3, 4, the mode's result field and 9, in this order.
void writeResults(Mode mode, const CalculationResult& result, WindowPort& port);

/// One click of a compute button: the four result writes, or exactly one message.
void runCalculation(Mode mode, WindowPort& port);

}  // namespace calc
