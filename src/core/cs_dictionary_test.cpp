/*
 * Checks the order in which CsDictionary enumerates after adds, removals and clears, and the
 * results of its single-key operations.
 */
#include "core/cs_dictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Goes through the iterator, because the order it yields is what is under test.
std::vector<int> Keys(const CsDictionary<int, std::string>& d) {
  std::vector<int> keys;
  for (const auto& [k, v] : d) keys.push_back(k);
  return keys;
}

// Freed slots are reused last in, first out. In the fourth case, removing 1 and then 3 frees slots
// 0 and 2; 7 takes slot 2 and 8 takes slot 0, which gives 8, 2, 7.
TEST(CsDictionaryTest, EnumerationOrder) {
  struct Case {
    const char* name;
    std::function<void(CsDictionary<int, std::string>&)> ops;
    std::vector<int> order;
  } cases[] = {
      {"insertion order", [](auto& d) { d.Add(3, "c"), d.Add(1, "a"), d.Add(2, "b"); }, {3, 1, 2}},
      {"set keeps the place", [](auto& d) { d.Add(3, "c"), d.Add(1, "a"), d.Set(3, "C"); }, {3, 1}},
      {"added after a removal takes its place",
       [](auto& d) { d.Add(1, "a"), d.Add(2, "b"), d.Add(3, "c"), d.Remove(1), d.Add(4, "d"); }, {4, 2, 3}},
      {"most recently freed first",
       [](auto& d) { d.Add(1, ""), d.Add(2, ""), d.Add(3, ""), d.Remove(1), d.Remove(3), d.Add(7, ""), d.Add(8, ""); },
       {8, 2, 7}},
      {"clear starts over", [](auto& d) { d.Add(1, ""), d.Remove(1), d.Clear(), d.Add(5, ""), d.Add(6, ""); }, {5, 6}},
  };
  for (const auto& c : cases) {
    CsDictionary<int, std::string> d;
    c.ops(d);
    EXPECT_EQ(Keys(d), c.order) << c.name;
    // Asserted before the next line dereferences it; no case may therefore end with an empty
    // dictionary.
    ASSERT_NE(d.First(), nullptr) << c.name;
    EXPECT_EQ(d.First()->first, c.order.front()) << c.name;
  }
}

TEST(CsDictionaryTest, Lookups) {
  CsDictionary<std::string, int> d;
  EXPECT_EQ(d.First(), nullptr);
  EXPECT_TRUE(d.Add("a", 1));
  EXPECT_FALSE(d.Add("a", 2));
  // The refused Add must leave the first value in place.
  EXPECT_EQ(*d.Find("a"), 1);
  EXPECT_EQ(d.Find("b"), nullptr);
  // The key is new here, so Set adds an entry and the count becomes 2.
  d.Set("b", 5);
  EXPECT_EQ(d.Count(), 2u);
  EXPECT_TRUE(d.Remove("a"));
  EXPECT_FALSE(d.Remove("a"));
  EXPECT_FALSE(d.ContainsKey("a"));
  EXPECT_EQ(d.Count(), 1u);
}

}  // namespace
