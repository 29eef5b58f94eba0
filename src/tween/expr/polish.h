#pragma once
// The console's small evaluators, in single precision: Polish evaluates a
// formula, PolishLogic compares two formulas, PolishCondition combines
// comparisons with "&&", "||", "!" and brackets. Faults throw
// std::runtime_error with the texts the console shows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/cs_dictionary.h"

using PolishVariables = std::vector<CsDictionary<std::string, float>>;

class Polish {
 public:
  enum class PolishType : int32_t { None = 0, Number = 1, Operator = 2, Variable = 3 };
  struct PolishItem {
    PolishType mType = PolishType::None;
    float mNumber = 0;     // PolishNumber
    char mOperator = 0;    // PolishOperator
    std::string mVariable; // PolishVariable
    std::string ToString() const;
    std::string ShortForm() const;
  };

  static constexpr char operators[7] = "+-*/%^";
  static const int32_t priority[6][6];
  // Counts uses of rand; wraps to 0 after 1024.
  static inline int32_t random_count = 0;

  explicit Polish(const std::string& str);
  // Maps are searched in order; rand needs none.
  float calculate(const PolishVariables& variables = {}) const;
  static int operatorIndex(char chr);
  static bool isNumber(char chr) { return chr >= '0' && chr <= '9'; }
  static float random();

  const std::vector<PolishItem>& items() const { return mPolishItems; }
  std::string ToString() const;

 private:
  std::vector<PolishItem> mPolishItems;
};

class PolishLogic {
 public:
  // Tried in this order; the first that splits the text in two non-empty parts wins.
  static const char* const operators[6];

  explicit PolishLogic(const std::string& str);
  bool checkCondition(const PolishVariables& variables = {}) const;

  const Polish& polishLeft() const { return *mPolishLeft; }
  const Polish& PolishRight() const { return *mPolishRight; }
  const std::string& Operator() const { return mOperator; }

 private:
  std::unique_ptr<Polish> mPolishLeft;
  std::unique_ptr<Polish> mPolishRight;
  std::string mOperator;
};

class PolishCondition {
 public:
  enum class PolishType : int32_t { None = 0, Operator = 1, Statement = 2 };
  struct PolishItem {
    PolishType mType = PolishType::None;
    std::string mOperator;  // PolishOperator: "&&", "||", "!" or "("
    std::string mLogic;     // PolishStatement: the comparison text
    std::shared_ptr<PolishLogic> logic;
    std::string ToString() const;
  };

  static const char* const operators[3];
  static const int32_t priority[3][3];

  explicit PolishCondition(const std::string& str);
  bool checkCondition(const PolishVariables& variables = {}) const;
  static int operatorIndex(const std::string& op);

  const std::vector<PolishItem>& items() const { return mPolishItems; }

 private:
  std::vector<PolishItem> mPolishItems;
};
