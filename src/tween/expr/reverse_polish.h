#pragma once
// A numeric statement in infix form, parsed once into postfix items and
// evaluated any number of times to a double. Numbers, variables, + - * / % ^
// (three levels, all left-associative), a leading sign at the start of the
// statement or of a group or argument, brackets, 23 named functions and the
// constants E, PI and rand.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/cs_dictionary.h"

// Answers a variable's value; NaN when it does not know the name.
using VariableGetterDelegate = std::function<double(const std::string& variableName)>;
using VariablesDouble = CsDictionary<std::string, double>;
using VariablesFloat = CsDictionary<std::string, float>;

// A parse fault: the message, the whole statement and the 0-based position
// of the fault (-1 for faults found at the end).
class ReversePolishException : public std::runtime_error {
 public:
  ReversePolishException(const std::string& message, std::string statement, int32_t index);
  const std::string& statement() const { return mStatement; }
  int32_t index() const { return mIndex; }

 private:
  std::string mStatement;
  int32_t mIndex;
};

class ReversePolish {
 public:
  enum class eType : int32_t { None = 0, Number = 1, Operator = 2, Variable = 3, Function = 4 };

  // One postfix item; the fields that matter follow its kind.
  struct _ItemBase {
    eType mType = eType::None;
    double mNum = 0;            // Number
    char mOperator = 0;         // Operator ('(' while it waits on the stack)
    std::string mVariable;      // Variable
    int32_t mFunction = -1;     // Function: its index in the function table
    int32_t param = 1;          // arguments written so far
    int32_t numParam = 0;       // arguments required, -1 for any number
    int32_t mConstant = 0;      // Variable: 1 E, 2 PI, 3 rand, 0 other
    std::string ToString() const;
  };

  static constexpr char operator_chars[6] = {'+', '-', '*', '/', '%', '^'};
  static const int32_t priority[6][6];
  static const char* const functions[23];
  static const int32_t function_params[23];
  static const char illegal_chars[22];
  // Counts uses of rand in the process; wraps to 0 after 1048576.
  static inline int32_t random_seed = 0;

  ReversePolish() = default;
  // Parses at once; faults throw ReversePolishException.
  explicit ReversePolish(const std::string& statement);
  void init(const std::string& statement);

  VariableGetterDelegate variableGetterFunction;

  double calculate();
  double calculate(const std::vector<VariablesDouble>& variables);
  double calculate(const std::vector<VariablesFloat>& variables);
  double calc(const std::unordered_map<std::string, double>* variables);
  // Variable sets merged once for many evaluations: each gives what
  // calculate(sets) gives, which merges them anew, faults included.
  class MergedVariables {
   public:
    explicit MergedVariables(const std::vector<VariablesDouble>& sets);
    explicit MergedVariables(const std::vector<VariablesFloat>& sets);

   private:
    friend class ReversePolish;
    std::unordered_map<std::string, double> mValues;
    std::string mFault;  // the merge's, thrown by every evaluation
    bool mFailed = false;
  };

  // The same with `getter` in place of variableGetterFunction, used where it is (not copied).
  double calculate(const VariableGetterDelegate& getter);
  double calculate(const VariableGetterDelegate& getter, const std::vector<VariablesDouble>& variables);
  double calculate(const VariableGetterDelegate& getter, const std::vector<VariablesFloat>& variables);
  double calculate(const VariableGetterDelegate& getter, const MergedVariables& variables);

  // Throws for E, PI, rand or a function name.
  static void checkVariableKey(const std::string& key);
  static int operatorIndex(char chr);
  static int functionIndex(const std::string& str);
  static bool isNumber(char chr) { return chr >= '0' && chr <= '9'; }
  // The next value of rand.
  static double random();

  const std::vector<_ItemBase>& items() const { return mItems; }
  const std::string& statement() const { return mStatement; }
  // The postfix items' texts, for logs.
  std::string ToString() const;

 private:
  double Variable(const _ItemBase& item, const std::unordered_map<std::string, double>* variables,
                  const VariableGetterDelegate& getter) const;
  double Calc(const std::unordered_map<std::string, double>* variables, const VariableGetterDelegate& getter);

  std::string mStatement;
  std::vector<_ItemBase> mItems;
  size_t mDepth = 0;  // the deepest the value stack gets
};
