/*
 * Turns a failure class into its report number and text through two parallel switches; a new class
 * needs a case in both.
 */
#include "calc/calc_error.h"

namespace calc {

int errorNumber(ErrorClass errorClass) {
    switch (errorClass) {
        case ErrorClass::NotANumber:
            return 1;
        case ErrorClass::Overflow:
            return 2;
        case ErrorClass::DivisionByZero:
            return 3;
        case ErrorClass::InvalidOperation:
            return 4;
    }
    // Reached only by a value outside the enumerators, which then counts as InvalidOperation.
    return 4;
}

// Each view refers to a string literal, so it never dangles.
std::string_view errorDescription(ErrorClass errorClass) {
    switch (errorClass) {
        case ErrorClass::NotANumber:
            return "输入的不是数值";
        case ErrorClass::Overflow:
            return "数值溢出";
        case ErrorClass::DivisionByZero:
            return "除数为零";
        case ErrorClass::InvalidOperation:
            return "无效运算";
    }
    return "无效运算";
}

}  // namespace calc
