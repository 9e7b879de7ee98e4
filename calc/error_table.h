#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "arith/calc_error.h"

namespace calc {

/// What the error report shows for a class of failure.
struct ErrorText {
    int number;
    std::string_view description;
};

/// Indexed by arith::ErrorClass, in the order of its classes.
inline constexpr std::array<ErrorText, 4> errorTable = {{
    {1, "输入的不是数值"},
    {2, "数值溢出"},
    {3, "除数为零"},
    {4, "无效运算"},
}};
static_assert(errorTable.size() ==
              static_cast<std::size_t>(arith::ErrorClass::InvalidOperation) + 1);

constexpr const ErrorText& errorText(arith::ErrorClass errorClass) {
    return errorTable[static_cast<std::size_t>(errorClass)];
}

}  // namespace calc
