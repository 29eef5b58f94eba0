#pragma once
// The six binary operators both evaluators share. The power is computed in
// double precision (and narrowed for floats); the remainder keeps the sign
// of the left operand.
#include <cmath>
#include <stdexcept>
#include <string>

namespace tween_expr {

template <class T>
T ApplyOperator(char op, T l, T r) {
  switch (op) {
    case '+': return l + r;
    case '-': return l - r;
    case '*': return l * r;
    case '/': return l / r;
    case '%': return std::fmod(l, r);
    case '^': return static_cast<T>(std::pow(static_cast<double>(l), static_cast<double>(r)));
    default: throw std::runtime_error(std::string("operator not OK : ") + op);
  }
}

}  // namespace tween_expr
