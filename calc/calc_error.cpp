#include "calc/calc_error.h"

namespace calc {

CalcError makeCalcError(ErrorClass errorClass) {
    switch (errorClass) {
        case ErrorClass::NotANumber:
            return {1, "输入的不是数值"};
        case ErrorClass::Overflow:
            return {2, "数值溢出"};
        case ErrorClass::DivisionByZero:
            return {3, "除数为零"};
        case ErrorClass::InvalidOperation:
            return {4, "无效运算"};
    }
    return {4, "无效运算"};
}

void raise(ErrorClass errorClass) {
    throw makeCalcError(errorClass);
}

}  // namespace calc
