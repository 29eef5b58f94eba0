/*
 * Pins the values, text forms and fault messages of the formula and condition evaluators. Fault
 * rows parse and evaluate in one go, so the expected message may come from either step. Draws of
 * rand depend on a static counter, which the test that checks them sets first.
 */
#include "tween/expr/polish.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct FormulaRow {
  const char* formula;
  float expected;
};

TEST(PolishTest, FormulasToValues) {
  // The values fix the grouping: "8/2^2/2" is 8/4/2, "-2^2" is 0-(2^2) and "-7%2" is 0-(7%2).
  const FormulaRow rows[] = {
      {"2-3*4-5", -15}, {"8/2^2/2", 1}, {"2^-2", 0.25f}, {"-2^2", -4}, {"2*-3", -6}, {"1 2+3", 15},
      {"(1+2)*3", 9},   {"7%2", 1},     {"-7%2", -1},    {"1.5*2", 3},  {"-(1+1)", -2},
  };
  for (const FormulaRow& r : rows) EXPECT_FLOAT_EQ(Polish(r.formula).calculate(), r.expected) << r.formula;
}

struct FormulaFaultRow {
  const char* formula;
  const char* message;
};

TEST(PolishTest, Faults) {
  // In "5*(1+2" the leftover "(" finds two values, 5 and 3, and is refused as an operator. In
  // "(1+2" it finds only 3, so the stack runs out first.
  const FormulaFaultRow rows[] = {
      {"5*(1+2", "operator not OK : ("},
      {"(1+2", "Stack empty."},
      {"1+2)", "Stack empty."},
      {"", "Stack empty."},
      {"x+1", "no variables specified"},
      {"2x", "Input string was not in a correct format."},
  };
  for (const FormulaFaultRow& r : rows) {
    try {
      Polish(r.formula).calculate();
      // Reached only when nothing was thrown; the remaining rows still run.
      ADD_FAILURE() << r.formula;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), r.message) << r.formula;
    }
  }
}

TEST(PolishTest, VariablesAreSearchedInOrder) {
  CsDictionary<std::string, float> a, b;
  a.Add("x", 1);
  b.Add("x", 5);
  b.Add("y", 2);
  Polish p("x+y");
  // x comes from a and y from b, 1+2. With b searched first the sum would be 7.
  EXPECT_FLOAT_EQ(p.calculate({a, b}), 3);
  try {
    Polish("z").calculate({a});
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "variable not found exception  z");
  }
  // Names beyond ASCII are kept whole, in lookups and in messages.
  CsDictionary<std::string, float> cjk;
  cjk.Add("\xe7\x94\x9f\xe5\x91\xbd", 4);
  // None of these bytes is a blank, bracket or operator, so the parser gathers them into one name
  // up to the "*".
  EXPECT_FLOAT_EQ(Polish("\xe7\x94\x9f\xe5\x91\xbd*2").calculate({cjk}), 8);
  try {
    Polish("\xe9\xad\x94+1").calculate({cjk});
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "variable not found exception  \xe9\xad\x94");
  }
}

TEST(PolishTest, RandSeedsWrapAfter1024) {
  Polish::random_count = 0;
  Polish p("rand");
  EXPECT_FLOAT_EQ(p.calculate(), 0.9204639196395874f);
  EXPECT_FLOAT_EQ(p.calculate(), 0.36685457825660706f);
  // The next two uses take seeds 1023 and 1024; the second raises the counter to 1025, which
  // resets it.
  Polish::random_count = 1023;
  EXPECT_FLOAT_EQ(p.calculate(), 0.578123152256012f);
  EXPECT_FLOAT_EQ(p.calculate(), 0.024513812735676765f);  // seed 1024
  EXPECT_EQ(Polish::random_count, 0);
}

TEST(PolishTest, TextForm) {
  EXPECT_EQ(Polish("a+2*3").ToString(), "[Polish: [a,2,3,*,+]]");
}

struct ConditionRow {
  const char* condition;
  bool expected;
};

TEST(PolishConditionTest, ConditionsToTruth) {
  // "1<2||2<1&&2<1" is false because it groups as (true||false)&&false.
  const ConditionRow rows[] = {
      {"1+1==2", true},        {"2>=3", false},         {"1<2&&!2<1", true},   {"!(1<2)", false},
      {"1<2||2<1&&2<1", false}, {"(1<2)&&3<4", true},   {"(1+2)*3>8", false},  {"2*(1+2)>5", true},
      {"", false},             {"1<2&&(2<1)", false},   {"(1<2)&&(3<4)", true}, {"2<=2||1>5", true},
      {"1 < 2 && 3 > 4", false},
  };
  for (const ConditionRow& r : rows)
    EXPECT_EQ(PolishCondition(r.condition).checkCondition(), r.expected) << "'" << r.condition << "'";
}

TEST(PolishConditionTest, Faults) {
  // In a condition "!" is split off as an operator, so "1!=2" leaves "1" as a comparison of its
  // own.
  const FormulaFaultRow rows[] = {
      {"1=1", "invalid polish condition : 1=1"},
      {"1!=2", "invalid polish condition : 1"},
      {"1<2)", "Stack empty."},
  };
  for (const FormulaFaultRow& r : rows) {
    try {
      PolishCondition(r.formula).checkCondition();
      ADD_FAILURE() << r.formula;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), r.message) << r.formula;
    }
  }
}

TEST(PolishLogicTest, ComparisonsAndVariables) {
  CsDictionary<std::string, float> vars;
  vars.Add("hp", 30);
  EXPECT_TRUE(PolishLogic("hp*2>=60").checkCondition({vars}));
  EXPECT_TRUE(PolishLogic("1!=2").checkCondition());
  PolishLogic l("3<=4");
  EXPECT_EQ(l.Operator(), "<=");
  EXPECT_FLOAT_EQ(l.polishLeft().calculate(), 3);
  EXPECT_FLOAT_EQ(l.PolishRight().calculate(), 4);
}

}  // namespace
