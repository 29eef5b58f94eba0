/*
 * Turns console formulas and conditions into postfix item lists in the constructors and evaluates
 * those lists later on a value stack. PolishCondition cuts its text at "&&", "||", "!" and
 * brackets and hands each comparison to a PolishLogic, which splits it into two Polish formulas;
 * checkCondition runs down the same chain to calculate. Some faults, such as an unclosed bracket
 * or an unknown variable, show up only in evaluation. Evaluating leaves the parsed items as they
 * are, but formulas that use rand advance the one random_count they share.
 */
#include "tween/expr/polish.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "core/textutil/cs_number.h"
#include "tween/expr/arithmetic.h"
#include "tween/expr/subtractive_random.h"

namespace {

[[noreturn]] void EmptyStack() { throw std::runtime_error("Stack empty."); }

// Takes the top off an evaluation or operator stack; an empty one means a
// malformed formula.
template <class T>
T Pop(std::vector<T>& stack) {
  if (stack.empty()) EmptyStack();
  // The local must be a T, not auto: back() of a std::vector<bool> is a proxy into the vector, so
  // the value has to be copied out before pop_back.
  T top = std::move(stack.back());
  stack.pop_back();
  return top;
}

// The platform's float parser over a segment that starts with a digit.
float ParseFloat(const std::string& text) {
  // strtof would also take hexadecimal text such as 0x1F, so text with an x or p is turned away
  // first.
  bool ok = !text.empty() && text.find_first_of("xXpP") == std::string::npos;
  char* end = nullptr;
  float v = ok ? std::strtof(text.c_str(), &end) : 0;
  // Parsing has to reach the end of the text. "1e-5" faults here, because the constructor cuts it
  // at the minus and passes only "1e".
  if (!ok || end != text.c_str() + text.size()) throw std::runtime_error("Input string was not in a correct format.");
  return v;
}

}  // namespace

// ---- Polish ----

const int32_t Polish::priority[6][6] = {
    {0, 0, 1, 1, 1, 1},   {0, 0, 1, 1, 1, 1},   {-1, -1, 0, 0, 0, 1},
    {-1, -1, 0, 0, 0, 1}, {-1, -1, 0, 0, 0, 1}, {-1, -1, -1, -1, -1, 0},
};

// The result is a row and column number in priority. The loop stops at 6, before the terminating
// zero of operators; brackets give -1.
int Polish::operatorIndex(char chr) {
  for (int k = 0; k < 6; ++k)
    if (operators[k] == chr) return k;
  return -1;
}

std::string Polish::PolishItem::ToString() const {
  switch (mType) {
    case PolishType::Number: return "[PolishNumber: value=" + textutil::FormatSingle(mNumber) + "]";
    case PolishType::Operator: return std::string("[PolishOperator: value=") + mOperator + "]";
    case PolishType::Variable: return "[PolishVariable: value=" + mVariable + "]";
    default: return "[PolishItem]";
  }
}

std::string Polish::PolishItem::ShortForm() const {
  switch (mType) {
    case PolishType::Number: return textutil::FormatSingle(mNumber);
    case PolishType::Operator: return std::string(1, mOperator);
    default: return mVariable;
  }
}

// Operands go straight to the output, while operators wait on the stack until one arrives that
// binds no tighter. "a+2*3" becomes a,2,3,*,+.
Polish::Polish(const std::string& str) {
  std::vector<char> stack;
  std::string pending;
  char last = 0;  // the last character that is not a blank
  auto op_item = [](char c) {
    PolishItem it;
    it.mType = PolishType::Operator;
    it.mOperator = c;
    return it;
  };
  // Ends the operand gathered so far. Its first character decides the kind, so "2x" is a malformed
  // number and not a name.
  auto flush = [&] {
    if (pending.empty()) return;
    PolishItem it;
    if (isNumber(pending[0])) {
      it.mType = PolishType::Number;
      it.mNumber = ParseFloat(pending);
    } else {
      it.mType = PolishType::Variable;
      it.mVariable = pending;
    }
    mPolishItems.push_back(std::move(it));
    pending.clear();
  };
  for (char c : str) {
    // A blank does not end an operand: "1 2+3" reads as 12+3.
    if (c == ' ' || c == '\t') continue;
    int oi = operatorIndex(c);
    if (c == '(') {
      flush();
      stack.push_back(c);
    } else if (c == ')') {
      flush();
      for (;;) {
        char top = Pop(stack);
        if (top == '(') break;
        mPolishItems.push_back(op_item(top));
      }
    } else if (oi >= 0) {
      // Has to be read before flush, which empties pending.
      bool operand_before = !pending.empty();
      flush();
      if ((c == '+' || c == '-') && last != ')' && !operand_before) {
        // A sign: at the start, after "(" or after another operator.
        PolishItem zero;
        // The sign becomes a subtraction from zero and is pushed without popping anything. "2*-3"
        // gives 2,0,3,-,* so the waiting * receives the finished 0-3.
        zero.mType = PolishType::Number;
        mPolishItems.push_back(zero);
        stack.push_back(c);
      } else {
        // The table is indexed by the waiting operator, then the new one; 0 or less sends the
        // waiting one out. Equal rank therefore groups to the left, even for ^: 2^3^2 is 64. A "("
        // has index -1 and ends the loop.
        while (!stack.empty() && operatorIndex(stack.back()) >= 0 &&
               priority[operatorIndex(stack.back())][oi] <= 0) {
          mPolishItems.push_back(op_item(stack.back()));
          stack.pop_back();
        }
        stack.push_back(c);
      }
    } else {
      pending += c;
    }
    last = c;
  }
  flush();
  // An unclosed "(" is moved to the output as well, and calculate faults when it meets it.
  while (!stack.empty()) {
    mPolishItems.push_back(op_item(stack.back()));
    stack.pop_back();
  }
}

// Takes the first draw for the current counter value, then advances it, so the sequence repeats
// after the 1025 seeds 0 to 1024.
float Polish::random() {
  int32_t seed = random_count;
  ++random_count;
  if (random_count > 1024) random_count = 0;
  return static_cast<float>(tween_expr::SubtractiveFirstDraw(seed)) * 4.656612873077393e-10f;  // 2^-31
}

float Polish::calculate(const PolishVariables& variables) const {
  std::vector<float> stack;
  for (const PolishItem& it : mPolishItems) {
    switch (it.mType) {
      case PolishType::Number:
        stack.push_back(it.mNumber);
        break;
      case PolishType::Operator: {
        // The right operand was pushed last and comes off first; swapping the two would change -,
        // /, % and ^.
        float r = Pop(stack);
        float l = Pop(stack);
        stack.push_back(tween_expr::ApplyOperator(it.mOperator, l, r));
        break;
      }
      case PolishType::Variable: {
        // Answered before the maps are consulted, so a variable named rand is never read.
        if (it.mVariable == "rand") {
          stack.push_back(random());
          break;
        }
        if (variables.empty()) throw std::runtime_error("no variables specified");
        const float* found = nullptr;
        for (const auto& map : variables) {
          // The first map that holds the name wins and hides later ones.
          if ((found = map.Find(it.mVariable))) break;
        }
        if (!found) throw std::runtime_error("variable not found exception  " + it.mVariable);
        stack.push_back(*found);
        break;
      }
      default:
        break;
    }
  }
  if (stack.empty()) EmptyStack();
  return stack.back();
}

std::string Polish::ToString() const {
  std::string text;
  for (const PolishItem& it : mPolishItems) {
    if (!text.empty()) text += ",";
    text += it.ShortForm();
  }
  return "[Polish: [" + text + "]]";
}

// ---- PolishLogic ----

const char* const PolishLogic::operators[6] = {"==", ">=", "<=", ">", "<", "!="};

namespace {
// Empty pieces are dropped, so "==5" yields one part and "1==2==3" yields three; the constructor
// below accepts neither.
std::vector<std::string> SplitDroppingEmpty(const std::string& text, const std::string& sep) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (;;) {
    size_t at = text.find(sep, from);
    std::string part = text.substr(from, at == std::string::npos ? std::string::npos : at - from);
    if (!part.empty()) parts.push_back(part);
    if (at == std::string::npos) break;
    from = at + sep.size();
  }
  return parts;
}
}  // namespace

PolishLogic::PolishLogic(const std::string& str) {
  // ">=" and "<=" have to be tried before ">" and "<": otherwise "hp>=60" would split into "hp"
  // and "=60".
  for (const char* op : operators) {
    auto parts = SplitDroppingEmpty(str, op);
    if (parts.size() == 2) {
      mOperator = op;
      mPolishLeft = std::make_unique<Polish>(parts[0]);
      mPolishRight = std::make_unique<Polish>(parts[1]);
      return;
    }
  }
  throw std::runtime_error("invalid polish condition : " + str);
}

bool PolishLogic::checkCondition(const PolishVariables& variables) const {
  // Left runs before right, which fixes the order in which the two sides use up rand seeds.
  float l = mPolishLeft->calculate(variables);
  float r = mPolishRight->calculate(variables);
  if (mOperator == "==") return l == r;
  if (mOperator == ">=") return l >= r;
  if (mOperator == "<=") return l <= r;
  if (mOperator == ">") return l > r;
  if (mOperator == "<") return l < r;
  if (mOperator == "!=") return l != r;
  throw std::runtime_error("operator error : " + mOperator);
}

// ---- PolishCondition ----

const char* const PolishCondition::operators[3] = {"&&", "||", "!"};
// "&&" and "||" share one rank and group left to right, so a||b&&c means (a||b)&&c. Only "!" binds
// tighter.
const int32_t PolishCondition::priority[3][3] = {{0, 0, 1}, {0, 0, 1}, {-1, -1, 0}};

int PolishCondition::operatorIndex(const std::string& op) {
  for (int k = 0; k < 3; ++k)
    if (op == operators[k]) return k;
  return -1;
}

std::string PolishCondition::PolishItem::ToString() const {
  if (mType == PolishType::Operator) return "[PolishOperator: value=" + mOperator + "]";
  if (mType == PolishType::Statement) return "[PolishStatement: value=" + mLogic + "]";
  return "[PolishItem]";
}

// A bracket may group comparisons or belong to arithmetic, which is settled only at its ")". If a
// logical operator or an inner ")" came after the "(", it groups; otherwise the text inside goes
// back into pending.
PolishCondition::PolishCondition(const std::string& str) {
  std::string text;
  for (char c : str)
    if (c != ' ' && c != '\t') text += c;

  struct Open {
    int statement_before;  // index in the output of the comparison made at this "(", or -1
  };
  std::vector<std::string> stack;  // operators and "("
  std::vector<Open> opens;         // one per "(" on the stack
  std::string pending;
  bool bracket = false;  // no logical operator since the last "("

  auto statement = [](std::string logic) {
    PolishItem it;
    it.mType = PolishType::Statement;
    it.mLogic = std::move(logic);
    return it;
  };
  auto op_item = [](std::string op) {
    PolishItem it;
    it.mType = PolishType::Operator;
    it.mOperator = std::move(op);
    return it;
  };
  // Pending text becomes a comparison; returns its index or -1.
  auto flush = [&]() -> int {
    if (pending.empty()) return -1;
    mPolishItems.push_back(statement(pending));
    pending.clear();
    return static_cast<int>(mPolishItems.size()) - 1;
  };

  for (size_t i = 0; i < text.size(); ++i) {
    std::string token;
    if (text.compare(i, 2, "&&") == 0 || text.compare(i, 2, "||") == 0) {
      token = text.substr(i, 2);
      ++i;
    } else if (text[i] == '!' || text[i] == '(' || text[i] == ')') {
      token = std::string(1, text[i]);
    } else {
      pending += text[i];
      continue;
    }
    int made = flush();
    if (token == "(") {
      stack.push_back(token);
      opens.push_back({made});
      bracket = true;
    } else if (token == ")") {
      if (!bracket) {
        for (;;) {
          std::string top = Pop(stack);
          if (top == "(") {
            opens.pop_back();
            break;
          }
          mPolishItems.push_back(op_item(top));
        }
      } else {
        // Brackets around arithmetic inside one comparison: undo them.
        Pop(stack);
        Open open = opens.back();
        opens.pop_back();
        std::string inner;
        if (made >= 0) {
          inner = mPolishItems.back().mLogic;
          mPolishItems.pop_back();
        }
        // Only the comparison written directly before this "(" joins it.
        int last = static_cast<int>(mPolishItems.size()) - 1;
        if (open.statement_before >= 0 && open.statement_before == last) {
          // In "2*(1+2)>5" the output holds "2*" and inner is "1+2". Pending becomes "2*(1+2)",
          // and the ">5" that follows is appended to it.
          pending = mPolishItems.back().mLogic + "(" + inner + ")";
          mPolishItems.pop_back();
        } else {
          pending = inner;
        }
      }
      bracket = false;
    } else {
      int oi = operatorIndex(token);
      while (!stack.empty() && stack.back() != "(" && priority[operatorIndex(stack.back())][oi] <= 0) {
        mPolishItems.push_back(op_item(stack.back()));
        stack.pop_back();
      }
      stack.push_back(token);
      bracket = false;
    }
  }
  flush();
  while (!stack.empty()) {
    mPolishItems.push_back(op_item(stack.back()));
    stack.pop_back();
  }
  // Comparisons are parsed only now, because fragments such as "2*" stand in the output for a
  // while and would fault in PolishLogic.
  for (PolishItem& it : mPolishItems)
    if (it.mType == PolishType::Statement) it.logic = std::make_shared<PolishLogic>(it.mLogic);
}

bool PolishCondition::checkCondition(const PolishVariables& variables) const {
  // The initial false is the result of an empty condition, and it gives "!" a second value to pop
  // when only one comparison has been pushed.
  std::vector<bool> stack{false};
  for (const PolishItem& it : mPolishItems) {
    if (it.mType == PolishType::Statement) {
      // Each comparison runs when it is reached. "&&" and "||" do not skip their right side, so an
      // unknown variable there still faults.
      stack.push_back(it.logic->checkCondition(variables));
      continue;
    }
    bool a = Pop(stack);
    bool b = Pop(stack);
    if (it.mOperator == "&&") {
      stack.push_back(a && b);
    } else if (it.mOperator == "||") {
      stack.push_back(a || b);
    } else if (it.mOperator == "!") {
      // "!" uses only a, so b goes back underneath the result.
      stack.push_back(b);
      stack.push_back(!a);
    } else {
      throw std::runtime_error("operator not OK : " + it.mOperator);
    }
  }
  return stack.back();
}
