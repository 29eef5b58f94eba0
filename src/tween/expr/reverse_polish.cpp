/*
 * Parses a statement into postfix items and evaluates them in double precision, with functions,
 * constants and caller-supplied variables. Parser walks the text once as a small state machine and
 * writes into mItems; init then works out the deepest value stack those items need, and Calc
 * relies on that figure for its storage. The calculate overloads differ only in where variables
 * come from, and all end in Calc. Syntax faults carry the statement and a position, while
 * evaluation faults are plain std::runtime_error. Draws of rand advance random_seed from one use
 * to the next.
 */
#include "tween/expr/reverse_polish.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "core/textutil/cs_number.h"
#include "utf16/utf16.h"
#include "tween/expr/arithmetic.h"
#include "tween/expr/subtractive_random.h"
#include "engine/rounding.h"

namespace {

constexpr double kE = 2.718281828459045;
constexpr double kPi = 3.141592653589793;

// Parse-time working state.
struct Parser {
  const std::string& s;
  std::vector<ReversePolish::_ItemBase>& out;
  std::vector<ReversePolish::_ItemBase> ops;
  std::vector<int> calls;  // per open bracket: index of its function item in `ops`, or -1
  size_t i = 0;
  int state = 0;  // 0 start, 1 number, 2 operator, 3 variable or group, 4 function
  // Close compares this with '(' to detect empty brackets; blanks leave it unchanged, so "( )" is
  // caught too.
  char prev = '#';

  [[noreturn]] void Fault(const std::string& message, int32_t index) const {
    throw ReversePolishException(message, s, index);
  }
  // Scanning goes by bytes; faults report positions in UTF-16 units, as the
  // game's strings count them.
  int32_t Units(size_t index) const { return utf16::Length(std::string_view(s).substr(0, index)); }
  [[noreturn]] void FaultAt(const std::string& message, size_t index) const {
    int32_t at = Units(index);
    Fault(message + ", at index : " + std::to_string(at), at);
  }
  // An open bracket is stored as an operator item as well, so it has to be told apart before its
  // character is used to index priority.
  static bool Arithmetic(const ReversePolish::_ItemBase& it) {
    return it.mType == ReversePolish::eType::Operator && it.mOperator != '(';
  }
  static bool Marker(const ReversePolish::_ItemBase& it) {
    return it.mType == ReversePolish::eType::Operator && it.mOperator == '(';
  }
  void PopToOutput() {
    out.push_back(std::move(ops.back()));
    ops.pop_back();
  }
  static ReversePolish::_ItemBase Op(char c) {
    ReversePolish::_ItemBase it;
    it.mType = ReversePolish::eType::Operator;
    it.mOperator = c;
    return it;
  }
  static ReversePolish::_ItemBase Number(double v) {
    ReversePolish::_ItemBase it;
    it.mType = ReversePolish::eType::Number;
    it.mNum = v;
    return it;
  }

  // Sends out waiting operators that bind at least as tightly as b, then queues b. For "1+2*3-4"
  // the minus releases * and then +, giving 1,2,3,*,+,4,-. The function item or "(" below stops
  // the loop.
  void Binary(char b) {
    int bi = ReversePolish::operatorIndex(b);
    if (!ops.empty() && Arithmetic(ops.back()) &&
        ReversePolish::priority[ReversePolish::operatorIndex(ops.back().mOperator)][bi] <= 0) {
      PopToOutput();
      while (!ops.empty() && Arithmetic(ops.back()) &&
             ReversePolish::priority[bi][ReversePolish::operatorIndex(ops.back().mOperator)] >= 0)
        PopToOutput();
    }
    ops.push_back(Op(b));
    ++i;
    state = 2;
    prev = b;
  }

  void Comma() {
    // A comma is valid only directly inside a function's own brackets and after a complete
    // argument; in "max((1,2))" the inner bracket has -1 in calls and faults.
    if (state == 0 || state == 2 || calls.empty() || calls.back() < 0) FaultAt("unexpected ','", i);
    while (!ops.empty() && !Marker(ops.back())) PopToOutput();
    // The marker stays on the stack for the next argument. The count starts at 1 in Segment, so
    // "max(1,2,3)" ends with 3.
    ++ops[static_cast<size_t>(calls.back())].param;
    ++i;
    // Back to the start state, so the next argument may begin with a sign.
    state = 0;
    prev = ',';
  }

  void Close() {
    if (prev == '(') FaultAt("therw is nothing between '(' and ')'", i);
    if (state == 0 || state == 2) FaultAt("unexpected ')'", i);
    for (;;) {
      // Reaching the bottom means that no "(" matches. Once a marker is found, calls has an entry
      // too, because Open pushes both together.
      if (ops.empty()) FaultAt("unexpected ')'", i);
      bool marker = Marker(ops.back());
      if (marker) {
        ops.pop_back();
        break;
      }
      PopToOutput();
    }
    int call = calls.back();
    calls.pop_back();
    // Segment accepts a function name only if "(" follows, so a function directly below the
    // removed marker owns this bracket.
    if (!ops.empty() && ops.back().mType == ReversePolish::eType::Function) {
      // Copied first, since PopToOutput moves the item away and the check below still needs its
      // counts.
      ReversePolish::_ItemBase fn = ops.back();
      PopToOutput();
      state = 4;
      // A numParam of -1, as for max and min, allows any count. "atan2(1)" has param 1 against 2
      // and faults at the closing bracket.
      if (call >= 0 && fn.numParam >= 1 && fn.numParam != fn.param)
        Fault("function '" + std::string(ReversePolish::functions[fn.mFunction]) + "' requires " +
                  std::to_string(fn.numParam) + " parameters.",
              Units(i));
    } else {
      state = 3;
    }
    ++i;
    prev = ')';
  }

  void Open() {
    if (state == 4) {
      if (ops.empty()) throw std::runtime_error("Stack empty.");
      // Stored as an index, which stays valid when ops reallocates. It is taken before the marker
      // is pushed, while the function is still the last item.
      calls.push_back(ops.back().mType == ReversePolish::eType::Function ? static_cast<int>(ops.size()) - 1 : -1);
    } else {
      calls.push_back(-1);
    }
    ops.push_back(Op('('));
    ++i;
    state = 0;
    prev = '(';
  }

  static bool Ends(char c) {
    return c == ' ' || c == '\t' || c == '(' || c == ')' || c == ',' || ReversePolish::operatorIndex(c) >= 0;
  }
  static bool Illegal(char c) {
    return std::find(std::begin(ReversePolish::illegal_chars), std::end(ReversePolish::illegal_chars), c) !=
           std::end(ReversePolish::illegal_chars);
  }

  // Digits, an optional fraction and an optional exponent with digits.
  static bool ReadNumber(const std::string& seg, double& value) {
    size_t k = 0;
    while (k < seg.size() && ReversePolish::isNumber(seg[k])) ++k;
    if (k < seg.size() && seg[k] == '.') {
      ++k;
      while (k < seg.size() && ReversePolish::isNumber(seg[k])) ++k;
    }
    if (k < seg.size() && (seg[k] == 'e' || seg[k] == 'E')) {
      size_t digits = ++k;
      while (k < seg.size() && ReversePolish::isNumber(seg[k])) ++k;
      if (k == digits) return false;
    }
    if (k != seg.size()) return false;
    value = std::strtod(seg.c_str(), nullptr);
    return true;
  }

  void Segment() {
    size_t j = i;
    while (j < s.size() && (s[j] == ' ' || s[j] == '\t')) ++j;
    size_t start = j;
    while (j < s.size() && !Ends(s[j])) {
      unsigned char c = static_cast<unsigned char>(s[j]);
      if (c > 0x7F) {
        // Collects the UTF-8 continuation bytes that follow, so the message shows the whole
        // character and not its first byte.
        size_t len = 1;
        while (j + len < s.size() && (static_cast<unsigned char>(s[j + len]) & 0xC0) == 0x80) ++len;
        FaultAt("unexpected char '" + s.substr(j, len) + "'", j);
      }
      if (Illegal(s[j])) FaultAt("unexpected char '" + std::string(1, s[j]) + "'", j);
      ++j;
    }
    i = j;
    // Only blanks were skipped; state and prev stay as they were.
    if (j == start) return;
    std::string seg = s.substr(start, j - start);
    // Two operands in a row, as in "2 3", fault here, since a segment may only follow the start,
    // an operator, a "(" or a comma.
    if (state == 1 || state == 3 || state == 4) FaultAt("an operator is expected", j);
    // Function names are tested before numbers and variables, so a variable cannot share a
    // function's name.
    int fi = ReversePolish::functionIndex(seg);
    if (fi >= 0) {
      size_t k = j;
      while (k < s.size() && (s[k] == ' ' || s[k] == '\t')) ++k;
      if (k >= s.size() || s[k] != '(') FaultAt("no '(' followed by function : " + seg, j);
      ReversePolish::_ItemBase fn;
      fn.mType = ReversePolish::eType::Function;
      fn.mFunction = fi;
      fn.param = 1;
      fn.numParam = ReversePolish::function_params[fi];
      ops.push_back(std::move(fn));
      state = 4;
    } else if (ReversePolish::isNumber(seg[0])) {
      double v = 0;
      if (!ReadNumber(seg, v)) FaultAt("unparsable number : " + seg, start);
      out.push_back(Number(v));
      state = 1;
    } else {
      ReversePolish::_ItemBase var;
      var.mType = ReversePolish::eType::Variable;
      var.mVariable = seg;
      // The reserved names are resolved to a code once, so evaluation does not compare strings for
      // them. Zero means an ordinary variable.
      var.mConstant = seg == "E" ? 1 : seg == "PI" ? 2 : seg == "rand" ? 3 : 0;
      out.push_back(std::move(var));
      state = 3;
    }
    prev = seg.back();
  }

  void Run() {
    while (i < s.size()) {
      char c = s[i];
      switch (c) {
        case '+':
        case '-':
          // A sign directly after an operator is refused, so "2*-3" has to be written "2*(-3)".
          if (state == 2) FaultAt(std::string("unexpected operator '") + c + "'", i);
          if (state == 0) {
            // A leading sign subtracts from or adds to zero: "-2^2" becomes 0,2,2,^,- and gives
            // -4. Nothing needs popping, as the stack is empty or ends in a marker in state 0.
            out.push_back(Number(0));
            ops.push_back(Op(c));
            ++i;
            state = 2;
            prev = c;
          } else {
            Binary(c);
          }
          break;
        case '*':
        case '/':
        case '%':
        case '^':
          if (state == 0 || state == 2) FaultAt(std::string("unexpected operator '") + c + "'", i);
          Binary(c);
          break;
        case ',':
          Comma();
          break;
        case ')':
          Close();
          break;
        case '(':
          Open();
          break;
        default:
          Segment();
          break;
      }
    }
    if (state == 2) Fault("statement end with operator", -1);
    // With calls empty no marker is left in ops, and what remains can simply be moved out. The
    // index -1 says that the fault has no position.
    if (!calls.empty()) Fault("one or more ')' required in the statement", -1);
    while (!ops.empty()) PopToOutput();
  }
};

// The special cases come before the division because the quotient would mislead: base 1 would
// divide by zero, and an infinite base would turn a finite value into 0. LogBase(8, 2) is 3.
double LogBase(double a, double base) {
  if (std::isnan(a)) return a;
  if (std::isnan(base)) return base;
  if (base == 1) return NAN;
  if (a != 1 && (base == 0 || std::isinf(base))) return NAN;
  return std::log(a) / std::log(base);
}

// fn is the position in functions, so the two orders must change together. Reading a[1] is in
// range because Close has enforced the argument count.
double Apply(int fn, const double* a, int n) {
  switch (fn) {
    case 0: return std::fabs(a[0]);
    case 1: return std::acos(a[0]);
    case 2: return std::asin(a[0]);
    case 3: return std::atan(a[0]);
    case 4: return std::atan2(a[0], a[1]);
    case 5: return std::ceil(a[0]);
    case 6: return std::cos(a[0]);
    case 7: return std::cosh(a[0]);
    case 8: return std::exp(a[0]);
    case 9: return std::floor(a[0]);
    case 10: return std::log10(a[0]);
    case 11: return std::log(a[0]);
    case 12: return LogBase(a[0], a[1]);
    case 13: {
      // A NaN argument fails the comparison and is passed over.
      double best = -DBL_MAX;
      for (int k = 0; k < n; ++k)
        if (a[k] > best) best = a[k];
      return best;
    }
    case 14: {
      double best = DBL_MAX;
      for (int k = 0; k < n; ++k)
        if (a[k] < best) best = a[k];
      return best;
    }
    case 15: return std::pow(a[0], a[1]);
    case 16: return engine::RoundHalfAwayFromZero(a[0]);
    case 17:
      // Both comparisons below are false for NaN, which would otherwise come out as 0.
      if (std::isnan(a[0])) throw std::runtime_error("Function does not accept floating point Not-a-Number values.");
      return a[0] > 0 ? 1 : (a[0] < 0 ? -1 : 0);
    case 18: return std::sin(a[0]);
    case 19: return std::sinh(a[0]);
    case 20: return std::sqrt(a[0]);
    case 21: return std::tan(a[0]);
    case 22: return std::tanh(a[0]);
    default: return NAN;
  }
}

}  // namespace

ReversePolishException::ReversePolishException(const std::string& message, std::string statement, int32_t index)
    : std::runtime_error(message), mStatement(std::move(statement)), mIndex(index) {}

// The row is the left operator and the column the right one; 1 means the right one binds tighter,
// 0 groups to the left. Binary reads the table both ways round, so mirrored entries must keep
// opposite signs.
const int32_t ReversePolish::priority[6][6] = {
    {0, 0, 1, 1, 1, 1},     {0, 0, 1, 1, 1, 1},     {-1, -1, 0, 0, 0, 1},
    {-1, -1, 0, 0, 0, 1},   {-1, -1, 0, 0, 0, 1},   {-1, -1, -1, -1, -1, 0},
};

// The position in this list is the function's id, shared with function_params and the cases in
// Apply.
const char* const ReversePolish::functions[23] = {"abs",  "acos", "asin", "atan", "atan2", "ceil", "cos",  "cosh",
                                                  "exp",  "floor", "lg",  "ln",   "log",   "max",  "min",  "pow",
                                                  "round", "sign", "sin", "sinh", "sqrt",  "tan",  "tanh"};
const int32_t ReversePolish::function_params[23] = {1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1,
                                                    2, -1, -1, 2, 1, 1, 1, 1, 1, 1, 1};
// The array has no terminating zero, so it is searched by its bounds. Letters, '.' and '_' are
// absent and may occur in names.
const char ReversePolish::illegal_chars[22] = {'~', '`', '!', '@', '#', '$', '&', '=', ';', ':', '\'',
                                               '"', '?', ',', '<', '>', '\\', '|', '[', ']', '{', '}'};

std::string ReversePolish::_ItemBase::ToString() const {
  switch (mType) {
    case eType::Number: return "[_ItemNumber: value=" + textutil::FormatDouble(mNum) + "]";
    case eType::Operator: return std::string("[_ItemOperator: value=") + mOperator + "]";
    case eType::Variable: return "[_ItemVariable: value=" + mVariable + "]";
    case eType::Function:
      return "[_ItemFunction: value=" + std::string(mFunction >= 0 ? functions[mFunction] : "") +
             ", param=" + std::to_string(param) + "]";
    default: return "[_ItemBase]";
  }
}

ReversePolish::ReversePolish(const std::string& statement) { init(statement); }

void ReversePolish::init(const std::string& statement) {
  mStatement = statement;
  mItems = {};
  mDepth = 0;
  Parser p{statement, mItems, {}, {}};
  p.Run();
  // Replays the items by size alone. "1+2*3" is 1,2,3,*,+ with depths 1,2,3,2,1, so mDepth is 3. A
  // function replaces its param values with one result.
  size_t depth = 0;
  for (const _ItemBase& it : mItems) {
    if (it.mType == eType::Operator) {
      depth = depth >= 2 ? depth - 1 : 1;
    } else if (it.mType == eType::Function) {
      size_t n = static_cast<size_t>(std::max(it.param, 0));
      depth = depth >= n ? depth - n + 1 : 1;
    } else {
      ++depth;
    }
    mDepth = std::max(mDepth, depth);
  }
}

int ReversePolish::operatorIndex(char chr) {
  for (int k = 0; k < 6; ++k)
    if (operator_chars[k] == chr) return k;
  return -1;
}

int ReversePolish::functionIndex(const std::string& str) {
  // Built on the first call and kept for later ones.
  static const std::unordered_map<std::string, int> index = [] {
    std::unordered_map<std::string, int> m;
    for (int k = 0; k < 23; ++k) m.emplace(functions[k], k);
    return m;
  }();
  auto it = index.find(str);
  return it == index.end() ? -1 : it->second;
}

// These names would never be looked up: Variable answers the constants first, and the parser takes
// function names for calls.
void ReversePolish::checkVariableKey(const std::string& key) {
  if (key == "E" || key == "PI" || key == "rand" || functionIndex(key) >= 0)
    throw std::runtime_error("invalid variable name : " + key);
}

// The seed advances with each use and returns to 0 after 1048576.
double ReversePolish::random() {
  int32_t seed = random_seed;
  ++random_seed;
  if (random_seed > 1048576) random_seed = 0;
  return tween_expr::SubtractiveFirstDraw(seed) / static_cast<double>(tween_expr::kSubtractiveModulus);
}

namespace {
// Joins the sets into one map of doubles. A name found in two sets is a fault, not a matter of
// order as in Polish.
template <class Map>
std::unordered_map<std::string, double> Merge(const std::vector<Map>& variables) {
  std::unordered_map<std::string, double> merged;
  for (const Map& map : variables) {
    for (const auto& [key, value] : map) {
      ReversePolish::checkVariableKey(key);
      if (!merged.emplace(key, static_cast<double>(value)).second)
        throw std::runtime_error("An item with the same key has already been added. Key: " + key);
    }
  }
  return merged;
}
}  // namespace

double ReversePolish::calculate() { return calc(nullptr); }

double ReversePolish::calculate(const std::vector<VariablesDouble>& variables) {
  auto merged = Merge(variables);
  return calc(&merged);
}

double ReversePolish::calculate(const std::vector<VariablesFloat>& variables) {
  auto merged = Merge(variables);
  return calc(&merged);
}

namespace {
// Keeps a merge fault as text instead of throwing, so building MergedVariables succeeds and the
// calculate overload that takes it throws the fault.
template <class Map>
void MergeInto(const std::vector<Map>& sets, std::unordered_map<std::string, double>& values, std::string& fault,
               bool& failed) {
  try {
    values = Merge(sets);
  } catch (const std::runtime_error& e) {
    values.clear();
    fault = e.what();
    failed = true;
  }
}
}  // namespace

ReversePolish::MergedVariables::MergedVariables(const std::vector<VariablesDouble>& sets) {
  MergeInto(sets, mValues, mFault, mFailed);
}

ReversePolish::MergedVariables::MergedVariables(const std::vector<VariablesFloat>& sets) {
  MergeInto(sets, mValues, mFault, mFailed);
}

double ReversePolish::calculate(const VariableGetterDelegate& getter, const MergedVariables& variables) {
  if (variables.mFailed) throw std::runtime_error(variables.mFault);
  return Calc(&variables.mValues, getter);
}

double ReversePolish::calculate(const VariableGetterDelegate& getter) { return Calc(nullptr, getter); }

double ReversePolish::calculate(const VariableGetterDelegate& getter, const std::vector<VariablesDouble>& variables) {
  auto merged = Merge(variables);
  return Calc(&merged, getter);
}

double ReversePolish::calculate(const VariableGetterDelegate& getter, const std::vector<VariablesFloat>& variables) {
  auto merged = Merge(variables);
  return Calc(&merged, getter);
}

double ReversePolish::calc(const std::unordered_map<std::string, double>* variables) {
  return Calc(variables, variableGetterFunction);
}

// Constants come first, then the getter, then the map. The getter returns NaN to say that it has
// no value, which lets the map answer.
double ReversePolish::Variable(const _ItemBase& item, const std::unordered_map<std::string, double>* variables,
                               const VariableGetterDelegate& getter) const {
  switch (item.mConstant) {
    case 1: return kE;
    case 2: return kPi;
    case 3: return random();
    default: break;
  }
  if (getter) {
    double v = getter(item.mVariable);
    if (!std::isnan(v)) return v;
  }
  if (variables) {
    auto it = variables->find(item.mVariable);
    if (it != variables->end()) return it->second;
  }
  throw std::runtime_error("variable not found ...  " + item.mVariable);
}

double ReversePolish::Calc(const std::unordered_map<std::string, double>* variables,
                           const VariableGetterDelegate& getter) {
  // A blank statement parses to no items and counts as 0.
  if (mItems.empty()) return 0;
  constexpr size_t kInline = 32;
  double inline_stack[kInline];
  std::vector<double> heap;
  double* stack = inline_stack;
  // Up to 32 values fit in the local array, which avoids an allocation per call. The pushes below
  // have no bounds check, so mDepth must match mItems.
  if (mDepth > kInline) {
    heap.resize(mDepth);
    stack = heap.data();
  }
  size_t top = 0;  // values on the stack
  auto need = [&top](size_t n) {
    // top is unsigned; without this check a missing operand would wrap it round.
    if (top < n) throw std::runtime_error("Stack empty.");
  };
  for (const _ItemBase& it : mItems) {
    switch (it.mType) {
      case eType::Number:
        stack[top++] = it.mNum;
        break;
      case eType::Variable:
        stack[top++] = Variable(it, variables, getter);
        break;
      case eType::Operator: {
        need(2);
        double r = stack[--top];
        stack[top - 1] = tween_expr::ApplyOperator(it.mOperator, stack[top - 1], r);
        break;
      }
      case eType::Function: {
        size_t n = static_cast<size_t>(std::max(it.param, 0));
        need(n);
        // Lowering top first leaves the arguments at stack + top in written order. For "pow(2,3)"
        // a[0] is 2 and a[1] is 3, and the 8 replaces the 2.
        top -= n;
        double v = Apply(it.mFunction, stack + top, static_cast<int>(n));
        stack[top++] = v;
        break;
      }
      default:
        break;
    }
  }
  need(1);
  return stack[top - 1];
}

std::string ReversePolish::ToString() const {
  std::string text;
  for (const _ItemBase& it : mItems) {
    if (!text.empty()) text += ",";
    text += it.ToString();
  }
  return text;
}
