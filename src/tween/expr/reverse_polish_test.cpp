/*
 * Runs ReversePolish through its public interface: a statement is parsed by the constructor or
 * init, then calculate is called with a getter, with variable sets or with neither. Parse faults
 * are expected while constructing, variable faults while calculating, so the tests keep the two
 * steps apart. Tables of statements cover values and fault texts, and the later tests cover name
 * lookup, reuse, nesting, rand and the log text. The rand seed is a static shared by the whole
 * process, so the test that needs known draws sets it first.
 */
#include "tween/expr/reverse_polish.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct ValueRow {
  const char* statement;
  double expected;
};

// The rows fix grouping as well as arithmetic. "2^3^2" is (2^3)^2 = 64, not 2^9, and "-2^2" is
// -(2^2) = -4, so the leading sign binds more loosely than the power. "2(3)" gives 3: there is no
// implied multiplication. A remainder takes the sign of its dividend, and round moves halves away
// from zero.
TEST(ReversePolishTest, StatementsToValues) {
  const ValueRow rows[] = {
      {"", 0},
      {"   ", 0},
      {"1+2", 3},
      {"2^3^2", 64},
      {"2-3-4", -5},
      {"1+2*3^2", 19},
      {"-2^2", -4},
      {"-7%2", -1},
      {"(-3)", -3},
      {"max(-1,-2)", -1},
      {"7%2", 1},
      {"(0-7)%2", -1},
      {"max(3,1,2)", 3},
      {"min(4)", 4},
      {"min(4, 2 ,9)", 2},
      {"sin (0)", 0},
      {"1e3", 1000},
      {"2.5*2", 5},
      {"round(2.5)", 3},
      {"round(-2.5)", -3},
      {"sign(-0.5)", -1},
      {"sign(0)", 0},
      {"log(8,2)", 3},
      {"atan2(1,0)", 1.5707963267948966},
      {"PI", 3.141592653589793},
      {"E", 2.718281828459045},
      {"2(3)", 3},
      {"abs(-2)+ceil(1.2)+floor(1.8)", 5},
      {"lg(1000)+ln(E)", 4},
      {"sqrt(16)*pow(2,3)", 32},
      {"exp(0)+cos(0)+cosh(0)+tan(0)+tanh(0)+sinh(0)+asin(0)+acos(1)+atan(0)", 3},
      {"max(1,pow(2,max(2,3)))", 8},
      {" 1 +\t2 ", 3},
      {"-(2+3)*2", -10},
      {"+4", 4},
  };
  for (const ValueRow& r : rows) {
    ReversePolish rp(r.statement);
    EXPECT_DOUBLE_EQ(rp.calculate(), r.expected) << "'" << r.statement << "'";
  }
}

TEST(ReversePolishTest, DivisionByZeroIsNoFault) {
  EXPECT_EQ(ReversePolish("1/0").calculate(), std::numeric_limits<double>::infinity());
  // NaN compares unequal to itself, so EXPECT_EQ could not check this result.
  EXPECT_TRUE(std::isnan(ReversePolish("0/0").calculate()));
}

struct StatementFaultRow {
  const char* statement;
  const char* message;
  int index;
};

// Positions count UTF-16 units, not bytes, from 0. "1 2" and a bare "sin" report the statement's
// length, since the fault shows only when the end is reached. One literal is split before "b"
// because a hex escape would otherwise take the b as another digit.
TEST(ReversePolishTest, ParseFaultsWithPositions) {
  const StatementFaultRow rows[] = {
      {"2*-3", "unexpected operator '-', at index : 2", 2},
      {"7%-2", "unexpected operator '-', at index : 2", 2},
      {"*2", "unexpected operator '*', at index : 0", 0},
      {"pow(2)", "function 'pow' requires 2 parameters.", 5},
      {"max()", "therw is nothing between '(' and ')', at index : 4", 4},
      {"max( )", "therw is nothing between '(' and ')', at index : 5", 5},
      {"sin 1", "no '(' followed by function : sin, at index : 3", 3},
      {"sin", "no '(' followed by function : sin, at index : 3", 3},
      {"1 2", "an operator is expected, at index : 3", 3},
      {"1,2", "unexpected ',', at index : 1", 1},
      {"(1,2)", "unexpected ',', at index : 2", 2},
      {"max(1,)", "unexpected ')', at index : 6", 6},
      {"(1+2", "one or more ')' required in the statement", -1},
      {"1+", "statement end with operator", -1},
      {")", "unexpected ')', at index : 0", 0},
      {"1+2)", "unexpected ')', at index : 3", 3},
      {"a#b", "unexpected char '#', at index : 1", 1},
      {"x\xc3\xa9", "unexpected char '\xc3\xa9', at index : 1", 1},
      // A character beyond ASCII is itself the fault, shown whole, at its
      // UTF-16 position.
      {"2 * \xe9\x9f\xb3" "b", "unexpected char '\xe9\x9f\xb3', at index : 4", 4},
      {"1+\xf0\x9f\x94\x94", "unexpected char '\xf0\x9f\x94\x94', at index : 2", 2},
      {"1e-3", "unparsable number : 1e, at index : 0", 0},
      {"2+3x", "unparsable number : 3x, at index : 2", 2},
      {"1.2.3", "unparsable number : 1.2.3, at index : 0", 0},
  };
  for (const StatementFaultRow& r : rows) {
    try {
      ReversePolish rp(r.statement);
      // Reached only when the constructor returns, that is, when a faulty statement was accepted.
      ADD_FAILURE() << "'" << r.statement << "' parsed";
    } catch (const ReversePolishException& e) {
      // The full text is compared, so changing the wording, spacing or spelling of a message fails
      // this test.
      EXPECT_STREQ(e.what(), r.message) << "'" << r.statement << "'";
      EXPECT_EQ(e.index(), r.index) << "'" << r.statement << "'";
      EXPECT_EQ(e.statement(), r.statement);
    }
  }
}

TEST(ReversePolishTest, BracketAfterACallWithNothingStackedIsAGeneralError) {
  try {
    ReversePolish rp("max(1)(2)");
    ADD_FAILURE();
  } catch (const ReversePolishException&) {
    // ReversePolishException derives from std::runtime_error, so its handler has to come first;
    // after the general one it would never run and a parse fault would pass.
    ADD_FAILURE() << "not a parse fault";
  } catch (const std::runtime_error&) {
  }
}

// Names may hold dots, underscores and digits, and ".5" is a name too: with .5 = 1 and a_b.c1 = 3
// the sum is 1 + 3*2 = 7, where a number .5 would give 6.5.
TEST(ReversePolishTest, NamesAndVariables) {
  ReversePolish rp(".5+a_b.c1*2");
  VariablesDouble vars;
  vars.Add(".5", 1);
  vars.Add("a_b.c1", 3);
  EXPECT_EQ(rp.calculate({vars}), 7);
  try {
    // An unknown name parses without complaint; the throw comes from calculate.
    ReversePolish("x").calculate();
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "variable not found ...  x");
  }
}

// The getter's NaN for x sends the lookup on to the map (1.5), while its 10 for y hides the map's
// 99, giving 11.5. It is asked once for each variable.
TEST(ReversePolishTest, GetterFirstThenTheMaps) {
  ReversePolish rp("x+y");
  int asked = 0;
  rp.variableGetterFunction = [&](const std::string& name) {
    ++asked;
    return name == "y" ? 10.0 : std::nan("");
  };
  VariablesFloat vars;
  vars.Add("x", 1.5f);
  vars.Add("y", 99);
  EXPECT_EQ(rp.calculate({vars}), 11.5);
  EXPECT_EQ(asked, 2);
  // Constants win over both.
  ReversePolish pi("PI");
  pi.variableGetterFunction = [](const std::string&) { return 1.0; };
  EXPECT_EQ(pi.calculate(), 3.141592653589793);
}

TEST(ReversePolishTest, MapsAreMergedAndCheckedForBadKeys) {
  ReversePolish rp("a+b");
  VariablesDouble one, two;
  one.Add("a", 1);
  two.Add("b", 2);
  EXPECT_EQ(rp.calculate({one, two}), 3);
  // The same key in two sets is a fault even though each set is valid alone.
  two.Add("a", 5);
  EXPECT_THROW(rp.calculate({one, two}), std::runtime_error);
  for (const char* bad : {"PI", "E", "rand", "sqrt"}) {
    VariablesDouble m;
    m.Add(bad, 1);
    try {
      // The set lacks a and b as well, yet the bad key is what gets reported, so keys are checked
      // before any variable is looked up.
      rp.calculate({m});
      ADD_FAILURE() << bad;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("invalid variable name : ") + bad);
    }
  }
}

// Parsed items are kept between evaluations but values are not: the getter is asked again each
// time, so v = 4 turns 2 into 8. init replaces the statement and leaves the getter in place,
// giving 4+1 = 5.
TEST(ReversePolishTest, ReparsedAndReevaluated) {
  ReversePolish rp("v*2");
  double v = 1;
  rp.variableGetterFunction = [&v](const std::string&) { return v; };
  EXPECT_EQ(rp.calculate(), 2);
  v = 4;
  EXPECT_EQ(rp.calculate(), 8);
  rp.init("v+1");
  EXPECT_EQ(rp.calculate(), 5);
}

// Each of the 40 levels leaves a 1 waiting until its bracket is worked out, so 41 values are
// stacked before the first addition.
TEST(ReversePolishTest, DeepStatementsUseAGrowingStack) {
  std::string s;
  for (int i = 0; i < 40; ++i) s += "1+(";
  s += "1";
  for (int i = 0; i < 40; ++i) s += ")";
  EXPECT_EQ(ReversePolish(s).calculate(), 41);
}

TEST(ReversePolishTest, RandSeedsRunAndWrap) {
  ReversePolish::random_seed = 0;
  ReversePolish rp("rand");
  EXPECT_DOUBLE_EQ(rp.calculate(), 0.920463917274244);   // seed 0
  EXPECT_DOUBLE_EQ(rp.calculate(), 0.3668545910002918);  // seed 1
  EXPECT_EQ(ReversePolish::random_seed, 2);
  ReversePolish two("rand+rand");
  EXPECT_DOUBLE_EQ(two.calculate(), 0.8132452647263395 + 0.2596359384523872);  // seeds 2 and 3
  // 1048576 is still used as a seed before the counter returns to 0, and the following draw then
  // repeats the very first one.
  ReversePolish::random_seed = 1048576;
  EXPECT_DOUBLE_EQ(rp.calculate(), 0.46755688147039937);
  EXPECT_EQ(ReversePolish::random_seed, 0);
  EXPECT_DOUBLE_EQ(rp.calculate(), 0.920463917274244);
}

// Items print in postfix order: both arguments come before max, whose param is the count of
// arguments written.
TEST(ReversePolishTest, TextForms) {
  ReversePolish rp("max(a,2)+1");
  EXPECT_EQ(rp.ToString(),
            "[_ItemVariable: value=a],[_ItemNumber: value=2],[_ItemFunction: value=max, param=2],"
            "[_ItemNumber: value=1],[_ItemOperator: value=+]");
}

}  // namespace
